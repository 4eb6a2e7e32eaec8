/*
 * Builds export file-name pieces: it cleans the typed prefix and suffix, maps a format index to
 * its extension, and composes the bold preview line the options dialog shows.
 */
#include "ExportFileName.h"

#include <QCoreApplication>

namespace {

bool allowedInName(QChar c)
{
    static const QString kOthers = QStringLiteral("-+()_ #");
    // Only ASCII letters and digits pass the range tests, so "ä" or "é" also become "_".
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
           kOthers.contains(c);
}

} // namespace

QString cleanExportNamePart(const QString& text)
{
    QString cleaned = text;
    for (QChar& c : cleaned) {
        if (!allowedInName(c))
            c = QLatin1Char('_');
    }
    return cleaned;
}

QString exportExtension(int formatIndex)
{
    static const char* const kExtensions[] = {".tif", ".jpg", ".tiff"};
    // Indices outside 0..2, including -1 from an empty combo box, give an empty extension.
    if (formatIndex < 0 || formatIndex > 2)
        return QString();
    return QLatin1String(kExtensions[formatIndex]);
}

QString exportFileNamePreview(const QString& prefix, const QString& suffix, int formatIndex)
{
    QString name = QStringLiteral("-> <b>");
    // Prefix "Foto", an empty suffix and index 1 give "-> <b>Foto_Dateiname.jpg</b>", with
    // "Dateiname" translated.
    if (!prefix.isEmpty())
        name += prefix + QLatin1Char('_');
    name += QCoreApplication::translate("HDROptionsWindow", "Dateiname");
    if (!suffix.isEmpty())
        name += QLatin1Char('_') + suffix;
    return name + exportExtension(formatIndex) + QStringLiteral("</b>");
}
