// The exposure's metadata: one caption and one HTML table per metadata
// section, and the values the program itself uses.
#include "CExposure.h"

#include "ExifText.h"
#include "ExposureTexts.h"
#include "ImageLoader.h"
#include "ModelTiming.h"

#include <QFile>

#include <cstdio>

namespace {

// A null text from FreeImage becomes an empty QString, so callers can test emptiness without
// checking for null.
QString tagText(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Reads one tag of the main EXIF section by key and returns its display text. The result is empty
// when the bitmap carries no such tag.
QString mainTagValue(FIBITMAP* bitmap, const char* key)
{
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, key, &tag) || !tag)
        return QString();
    return tagText(FreeImage_TagToString(FIMD_EXIF_MAIN, tag, nullptr));
}

// For any other format LoadExif opens nothing and leaves the caption and table maps as they were.
bool isExifReadable(FREE_IMAGE_FORMAT format)
{
    return format == FIF_JPEG || format == FIF_PNG || format == FIF_TIFF || format == FIF_GIF || format == FIF_RAW;
}

// The metadata come with the header: the pixels are not decoded where the
// format can leave them out (a RAW file's embedded preview otherwise).
int exifLoadFlags(FREE_IMAGE_FORMAT format)
{
    if (format == FIF_RAW)
        return RAW_PREVIEW;
    // A format that cannot skip its pixels gets flags 0, so it is decoded in full just to read its
    // tags.
    return FreeImage_FIFSupportsNoPixels(format) ? FIF_LOAD_NOPIXELS : 0;
}

}  // namespace

// The file is read on the first call only. LoadExif sets the flag even when the file could not be
// opened, so an unreadable file is not tried again. The map is keyed by FREE_IMAGE_MDMODEL values.
const QMap<int, QString>& CExposure::Exif()
{
    if (!m_bExifLoaded)
        LoadExif();
    return m_ExifCaptions;
}

void CExposure::LoadExif()
{
    const CTimingLine timing;
    // QFile::encodeName turns the path into the local 8-bit file-name encoding that FreeImage's
    // char-based API expects.
    const QByteArray name = QFile::encodeName(m_sFilePath);
    const FREE_IMAGE_FORMAT format = readableImageType(name);
    if (isExifReadable(format)) {
        FIBITMAP* bitmap = FreeImage_Load(format, name.constData(), exifLoadFlags(format));
        if (bitmap) {
            ExifSectionsHtml(bitmap);
            // The tables hold copied text only, so the bitmap can be freed as soon as every
            // section has been read.
            FreeImage_Unload(bitmap);
        }
    }
    m_bExifLoaded = true;
    timing.print("LoadExif()");
}

// Each call stores one caption and table pair under its section's model.
void CExposure::ExifSectionsHtml(FIBITMAP* bitmap)
{
    ExifHtml(QStringLiteral("Comments"), bitmap, FIMD_COMMENTS);
    // The captions the EXIF dock shows, in the window's language.
    ExifHtml(SExposureText::tr("Exif - main info"), bitmap, FIMD_EXIF_MAIN);
    ExifHtml(SExposureText::tr("Exif - advanced info"), bitmap, FIMD_EXIF_EXIF);
    ExifHtml(QStringLiteral("Exif GPS"), bitmap, FIMD_EXIF_GPS);
    ExifHtml(SExposureText::tr("Exif interoperability"), bitmap, FIMD_EXIF_INTEROP);
    // The maker is read straight from the bitmap rather than from m_sCameraMaker, so this does not
    // depend on the main section's walk. When there is no Make tag, the makernote section is not
    // visited and keeps whatever entry it had before.
    const QString make = mainTagValue(bitmap, "Make");
    if (!make.isEmpty())
        ExifHtml(make + QStringLiteral(" Makernote"), bitmap, FIMD_EXIF_MAKERNOTE);
    ExifHtml(QStringLiteral("IPTC/NAA"), bitmap, FIMD_IPTC);
    ExifHtml(QStringLiteral("GEOTIFF"), bitmap, FIMD_GEOTIFF);
}

// Walks every tag of one section with FreeImage's find-first and find-next iteration and adds one
// row per tag. On the way it copies selected tags into the fields the program uses. A section with
// no tags gets an empty caption and table.
void CExposure::ExifHtml(const QString& caption, FIBITMAP* bitmap, FREE_IMAGE_MDMODEL model)
{
    FITAG* tag = nullptr;
    FIMETADATA* search = FreeImage_FindFirstMetadata(model, bitmap, &tag);
    if (!search) {
        m_ExifCaptions[model] = QString();
        m_ExifTables[model] = QString();
        return;
    }
    QString table = QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">");
    do {
        const QString key = tagText(FreeImage_GetTagKey(tag));
        QString value = tagText(FreeImage_TagToString(model, tag, nullptr));
        if (key == QLatin1String("ExposureTime")) {
            // The table shows exposureTimeText's formatted text instead of FreeImage's, and the
            // seconds are kept as a number.
            const SExposureTimeText time = exposureTimeText(value);
            value = time.shown;
            m_fExposureTime = time.seconds;
        } else if (key == QLatin1String("XResolution") || key == QLatin1String("YResolution")) {
            // Either resolution tag sets both fields, so whichever comes last in the walk wins.
            // Text that is not a whole number gives 0.
            m_iResolutionX = m_iResolutionY = value.toInt();
            if (MP_GetTimingLog())
                std::printf("%s found: %s|%d\n", key.toUtf8().constData(), value.toUtf8().constData(), m_iResolutionX);
        } else if (key == QLatin1String("ISOSpeedRatings") || key == QLatin1String("Tag 0x8832")) {
            // When both ISO keys occur, the later one in the walk wins.
            m_iISO = value.toInt();
        } else if (key == QLatin1String("Make")) {
            m_sCameraMaker = value;
        } else if (key == QLatin1String("Model")) {
            m_sCameraModel = value;
        } else if (key == QLatin1String("DateTime")) {
            m_sDateTime = value;
        } else if (key == QLatin1String("DateTimeOriginal")) {
            m_sDateTimeOriginal = value;
        } else if (key == QLatin1String("GPSLatitudeRef")) {
            // Each GPS tag passes only its own value; SetGpsTexts ignores the empty ones, so the
            // four fields build up over separate calls.
            SetGpsTexts(value, QString(), QString(), QString());
        } else if (key == QLatin1String("GPSLongitudeRef")) {
            SetGpsTexts(QString(), value, QString(), QString());
        } else if (key == QLatin1String("GPSLatitude")) {
            SetGpsTexts(QString(), QString(), value, QString());
        } else if (key == QLatin1String("GPSLongitude")) {
            SetGpsTexts(QString(), QString(), QString(), value);
        }
        // Every tag gets a row, including the ones matched above, with the value as it may have
        // been rewritten.
        table += exifTableRow(key, value, tagText(FreeImage_GetTagDescription(tag)));
    } while (FreeImage_FindNextMetadata(search, &tag));
    // The search handle is closed only on this path, where FindFirst returned one.
    FreeImage_FindCloseMetadata(search);
    table += QStringLiteral("</table>");
    m_ExifCaptions[model] = caption;
    m_ExifTables[model] = table;
}

// An empty argument means keep the current text, so no call can clear a field.
void CExposure::SetGpsTexts(const QString& latitudeRef, const QString& longitudeRef, const QString& latitude,
                            const QString& longitude)
{
    if (!latitudeRef.isEmpty())
        m_sGpsLatitudeRef = latitudeRef;
    if (!longitudeRef.isEmpty())
        m_sGpsLongitudeRef = longitudeRef;
    if (!latitude.isEmpty())
        m_sGpsLatitude = latitude;
    if (!longitude.isEmpty())
        m_sGpsLongitude = longitude;
}

QString CExposure::GpsLatitudeDecimal() const
{
    // The flag is true only for exactly "S". Any other text, an empty one included, passes false.
    return gpsDecimalDegrees(m_sGpsLatitude, m_sGpsLatitudeRef == QLatin1String("S"));
}

QString CExposure::GpsLongitudeDecimal() const
{
    // The flag is true only for exactly "W".
    return gpsDecimalDegrees(m_sGpsLongitude, m_sGpsLongitudeRef == QLatin1String("W"));
}

// Stores -1 when the bitmap has no DateTime tag.
void CExposure::ReadCaptureTime(FIBITMAP* bitmap) { m_iCaptureTime = captureTimeOf(bitmap); }

int captureTimeOf(FIBITMAP* bitmap)
{
    FITAG* tag = nullptr;
    // A null bitmap or a missing DateTime tag gives -1. Otherwise the result is whatever
    // captureTimeFromDateTime makes of the tag's text.
    if (!bitmap || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "DateTime", &tag) || !tag)
        return -1;
    return captureTimeFromDateTime(tagText(FreeImage_TagToString(FIMD_EXIF_MAIN, tag, nullptr)));
}

int exifOrientationOf(FIBITMAP* bitmap)
{
    FITAG* tag = nullptr;
    // The tag must be a SHORT with at least one value and a value pointer. Every other case gives
    // 0.
    if (!bitmap || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &tag) || !tag ||
        FreeImage_GetTagType(tag) != FIDT_SHORT || FreeImage_GetTagCount(tag) < 1 ||
        !FreeImage_GetTagValue(tag))
        return 0;
    // Only the first WORD is read.
    const int orientation = *static_cast<const WORD*>(FreeImage_GetTagValue(tag));
    // Values 1 to 8 are passed through and anything else gives 0; for example, 6 gives 6 and 9
    // gives 0.
    return orientation >= 1 && orientation <= 8 ? orientation : 0;
}
