/*
 * Writes the program's ini files whole, creating the folder first, and routes failure texts to the
 * shared unwritten-file wording.
 */
#include "FileWrites.h"

#include "GUI/UnwrittenFile.h"

#include <QDir>
#include <QFileInfo>

#include <ostream>

bool writeIniFile(const QString& path, const std::function<void(QSettings&)>& fill,
                  MP_IniStart start, QString* why)
{
    // mkpath also succeeds when the folder already exists; only when the folder cannot be made is
    // the write skipped and the reason set.
    if (QDir().mkpath(QFileInfo(path).absolutePath()))
        return MP_WriteIniWhole(path, fill, start, why);
    if (why)
        *why = QStringLiteral("the folder could not be created");
    return false;
}

bool writeIniFileLogged(const QString& path, const std::function<void(QSettings&)>& fill,
                        MP_IniStart start, std::ostream& log)
{
    QString why;
    if (writeIniFile(path, fill, start, &why))
        return true;
    logFileNotWritten(log, path, why);
    return false;
}

QString fileNotWrittenText(const QString& path) { return unwrittenFileText(path); }

void logFileNotWritten(std::ostream& log, const QString& path, const QString& why)
{
    logUnwrittenFile(log, path, why);
}
