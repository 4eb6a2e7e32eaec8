/*
 * Tells of a file that could not be written: a translated text naming the path in native
 * separators, a modal warning box with that text, and a log line on a given stream or on standard
 * output.
 */
#include "UnwrittenFile.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>

namespace {

// Exists only to give tr() the translation context "UnwrittenFile" for these free functions.
struct SUnwrittenFileText {
    Q_DECLARE_TR_FUNCTIONS(UnwrittenFile)
};

}  // namespace

QString unwrittenFileText(const QString& path)
{
    return SUnwrittenFileText::tr("Die Datei %1 konnte nicht geschrieben werden.")
        .arg(QDir::toNativeSeparators(path));
}

void warnUnwrittenFile(QWidget* parent, const QString& path)
{
    HDRMessageBox box(parent, QMessageBox::Warning, SUnwrittenFileText::tr("Warnung"), unwrittenFileText(path),
                      QString(), SUnwrittenFileText::tr("Ok"));
    box.exec();
}

void logUnwrittenFile(const QString& path, const QString& why) { logUnwrittenFile(std::cout, path, why); }

void logUnwrittenFile(std::ostream& log, const QString& path, const QString& why)
{
    log << "File not written: " << QDir::toNativeSeparators(path).toStdString() << " (" << why.toStdString()
        << "); the previous file is kept" << std::endl;
}
