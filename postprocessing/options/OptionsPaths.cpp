/*
 * Compares canonical paths. A nonexistent path has an empty canonical form and never matches.
 */
#include "OptionsPaths.h"

#include <QFileInfo>

bool isOwnProgram(const QString& path, const QString& programPath)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(programPath).canonicalFilePath();
}
