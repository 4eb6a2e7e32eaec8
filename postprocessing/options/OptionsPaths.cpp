#include "OptionsPaths.h"

#include <QDir>
#include <QFileInfo>

QString standardFolderPath(const QString& text)
{
    if (text.isEmpty() || QDir(text).exists())
        return text;
    return QDir::currentPath();
}

QString usableEditorPath(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const QFileInfo info(text);
    return info.isFile() && info.isExecutable() ? text : QString();
}

bool isOwnProgram(const QString& path, const QString& programPath)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(programPath).canonicalFilePath();
}
