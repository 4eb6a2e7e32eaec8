/*
 * Builds the path of a locale's help PDF, falling back to the en_GB document when that file is
 * missing, and opens it with the desktop's handler after logging the path.
 */
#include "HelpDocument.h"

#include "app/UrlOpener.h"

#include <QFileInfo>
#include <QUrl>

#include <iostream>

namespace {

QString documentOf(const QString& programFolder, const QString& locale)
{
    QString path = programFolder + QStringLiteral("/help/") + QStringLiteral("mireval") +
                   QStringLiteral("help%1_") + locale + QStringLiteral(".pdf");
    return path.replace(QStringLiteral("%1"), QStringLiteral("2"));
}

}  // namespace

QString helpDocumentPath(const QString& programFolder, const QString& locale)
{
    const QString path = documentOf(programFolder, locale);
    if (QFileInfo::exists(path))
        return path;
    // The fallback path is returned without checking that it exists, so a missing English document
    // is still handed to the opener.
    return documentOf(programFolder, QStringLiteral("en_GB"));
}

bool openHelpDocument(const QString& programFolder, const QString& locale)
{
    const QString path = helpDocumentPath(programFolder, locale);
    std::cout << "Öffne: " << path.toStdString() << std::endl;
    return openExternalUrl(QUrl::fromLocalFile(path));
}
