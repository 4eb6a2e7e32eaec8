/*
 * Tests how CExposure reads EXIF metadata. Tags are attached to bitmaps with FreeImage's metadata
 * calls and passed to ExifHtml or ExifSectionsHtml, which fill the escaped HTML tables, the
 * section captions and fields such as exposure time, ISO, GPS, date and camera maker.
 * snapShutterReciprocal and captureTimeOf are checked on their own. Finally, a hand-built
 * little-endian EXIF block is saved into a JPEG to show that Exif() reads the metadata from
 * m_sFilePath, gives the same tables as a full decode, and is not read again once m_bExifLoaded is
 * set.
 */
#include "ModelTestSupport.h"

#include "model/CExposure.h"
#include "model/ExifText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ModelTest;

namespace {

// count is the number of values and length the number of bytes; FreeImage_SetMetadata stores the
// tag under key in the given model.
void setTag(FIBITMAP* b, FREE_IMAGE_MDMODEL model, const char* key, WORD id, FREE_IMAGE_MDTYPE type,
            const void* value, DWORD count, DWORD length)
{
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagID(tag, id);
    FreeImage_SetTagType(tag, type);
    FreeImage_SetTagCount(tag, count);
    FreeImage_SetTagLength(tag, length);
    FreeImage_SetTagValue(tag, value);
    FreeImage_SetMetadata(model, b, key, tag);
    FreeImage_DeleteTag(tag);
}

void setRationals(FIBITMAP* b, FREE_IMAGE_MDMODEL model, const char* key, WORD id, std::vector<DWORD> v)
{
    // Rationals are numerator/denominator DWORD pairs, so {48, 1, 8, 1, 2250, 100} gives count 3
    // and length 24.
    setTag(b, model, key, id, FIDT_RATIONAL, v.data(), DWORD(v.size() / 2), DWORD(v.size() * 4));
}

void setAscii(FIBITMAP* b, FREE_IMAGE_MDMODEL model, const char* key, WORD id, const char* text)
{
    // The terminating NUL is counted, so count and length are both strlen + 1 bytes.
    const DWORD n = DWORD(std::strlen(text) + 1);
    setTag(b, model, key, id, FIDT_ASCII, text, n, n);
}

}  // namespace

TEST(Exif, ExposureTimeIsShownInShutterSteps)
{
    struct Case { DWORD numerator, denominator; const char* shown; float seconds; };
    // Reciprocals are snapped to shutter steps (98 gives 1/100, and 10/2980 gives 1/300). Times of
    // a second or more are shown in whole seconds, so 2.5 s reads "2 sec", while m_fExposureTime
    // keeps the exact quotient.
    const Case cases[] = {
        {1, 4000, "1/4000 sec", 0.00025f},  // 1/0.00025f truncates to 3999, snapped to 4000
        {1, 98, "1/100 sec", 1.0f / 98.0f},
        {1, 62, "1/60 sec", 1.0f / 62.0f},
        {1, 30, "1/30 sec", 1.0f / 30.0f},
        {10, 2980, "1/300 sec", 10.0f / 2980.0f},
        {2, 1, "2 sec", 2.0f},
        {5, 2, "2 sec", 2.5f},
    };
    for (const Case& c : cases) {
        Bitmap b = solidBitmap(4, 4, 0, 0, 0);
        setRationals(b.get(), FIMD_EXIF_EXIF, "ExposureTime", 0x829A, {c.numerator, c.denominator});
        CExposure e;
        e.ExifHtml("Exif - advanced info", b.get(), FIMD_EXIF_EXIF);
        // The shown value is expected in a value cell of exactly this form.
        EXPECT_TRUE(e.ExifTables()[FIMD_EXIF_EXIF].contains(QString("<TD width=\"200\">%1</TD>").arg(c.shown)))
            << c.numerator << "/" << c.denominator << ": " << e.ExifTables()[FIMD_EXIF_EXIF].toStdString();
        EXPECT_FLOAT_EQ(e.m_fExposureTime, c.seconds) << c.numerator << "/" << c.denominator;
    }
}

TEST(Exif, ShutterSnappingGrids)
{
    struct Case { int in, out; };
    // Each pass works on the result of the one before: 776 snaps to 800, then
    // the last grid takes 800 to 1000.
    const Case cases[] = {{98, 100}, {62, 60}, {3999, 4000}, {13, 15}, {7, 7}, {117, 120}, {236, 225},
                          {488, 500}, {776, 1000}, {1249, 1000}, {1251, 1500}, {12000, 12000}};
    for (const Case& c : cases)
        EXPECT_EQ(snapShutterReciprocal(c.in), c.out) << c.in;
}

TEST(Exif, GpsPositionAsDecimalDegrees)
{
    Bitmap b = solidBitmap(4, 4, 0, 0, 0);
    // 48 + 8/60 + 22.5/3600 degrees, printed with eight decimals after float arithmetic.
    setRationals(b.get(), FIMD_EXIF_GPS, "GPSLatitude", 0x0002, {48, 1, 8, 1, 2250, 100});
    setRationals(b.get(), FIMD_EXIF_GPS, "GPSLongitude", 0x0004, {10, 1, 10, 1, 5, 1});
    setAscii(b.get(), FIMD_EXIF_GPS, "GPSLatitudeRef", 0x0001, "N");
    setAscii(b.get(), FIMD_EXIF_GPS, "GPSLongitudeRef", 0x0003, "W");
    CExposure e;
    e.ExifHtml("Exif GPS", b.get(), FIMD_EXIF_GPS);
    EXPECT_EQ(e.m_sGpsLatitude, "48:8:22.50");
    EXPECT_EQ(e.GpsLatitudeDecimal(), "48.13958359");
    // degrees equal to minutes: the parts come from their positions
    EXPECT_EQ(e.GpsLongitudeDecimal(), QString::asprintf("%.8f", -double(10.0f + 10.0f / 60.0f + 5.0f / 3600.0f)));
    // Changing the latitude reference to "S" flips the decimal sign; the other three arguments are
    // empty.
    e.SetGpsTexts("S", "", "", "");
    EXPECT_EQ(e.GpsLatitudeDecimal(), "-48.13958359");
    EXPECT_EQ(e.m_sGpsLongitudeRef, "W");  // empty arguments keep their field
    CExposure none;
    // An exposure with no GPS data gives an empty string.
    EXPECT_EQ(none.GpsLatitudeDecimal(), "");
}

TEST(Exif, CaptureTimeFromDateTime)
{
    struct Case { const char* text; int seconds; };
    // Seconds counted from 1980-01-01 00:00:00. March 1 1980 is 31 + 29 = 60 days on because 1980
    // is a leap year; 1984-12-31 23:59:59 is one second before 1980..1984, 366 + 3 * 365 + 366
    // days. Years out of range, months 0 or 13, or a missing time part give -1.
    const Case cases[] = {
        {"1980:01:01 00:00:00", 0},
        {"1980:03:01 00:00:00", 60 * 86400},
        {"1981:03:01 00:00:00", (366 + 59) * 86400},
        {"1984:12:31 23:59:59", (4 * 365 + 1 + 366) * 86400 - 1},
        {"1980:01:02 01:02:03", 86400 + 3723},
        {"2055:01:01 00:00:00", -1},
        {"1979:12:31 23:59:59", -1},
        {"2001:13:01 00:00:00", -1},
        {"2001:00:01 00:00:00", -1},
        {"2001:05:01", -1},
        {"2054:06:01 00:00:00", -1},  // past the int range of the field
    };
    for (const Case& c : cases) {
        Bitmap b = solidBitmap(4, 4, 0, 0, 0);
        setAscii(b.get(), FIMD_EXIF_MAIN, "DateTime", 0x0132, c.text);
        EXPECT_EQ(captureTimeOf(b.get()), c.seconds) << c.text;
        CExposure e;
        // ReadCaptureTime must agree with captureTimeOf in every case.
        e.ReadCaptureTime(b.get());
        EXPECT_EQ(e.m_iCaptureTime, c.seconds) << c.text;
    }
    Bitmap none = solidBitmap(4, 4, 0, 0, 0);
    // A missing DateTime tag also gives -1.
    EXPECT_EQ(captureTimeOf(none.get()), -1);
}

TEST(Exif, SectionsPickValuesAndEscapeText)
{
    Bitmap b = solidBitmap(4, 4, 0, 0, 0);
    setAscii(b.get(), FIMD_EXIF_MAIN, "Make", 0x010F, "Maker & Co");
    setAscii(b.get(), FIMD_EXIF_MAIN, "Model", 0x0110, "<b>x</b>");
    setAscii(b.get(), FIMD_EXIF_MAIN, "DateTime", 0x0132, "2020:02:03 04:05:06");
    const WORD iso = 800;
    setTag(b.get(), FIMD_EXIF_EXIF, "ISOSpeedRatings", 0x8827, FIDT_SHORT, &iso, 1, 2);
    setAscii(b.get(), FIMD_EXIF_MAKERNOTE, "Lens", 0x0001, "35mm");
    CExposure e;
    e.ExifSectionsHtml(b.get());
    // The fields keep the raw text, and only the HTML tables are escaped.
    EXPECT_EQ(e.m_sCameraMaker, "Maker & Co");
    EXPECT_EQ(e.CameraModel(), "<b>x</b>");
    EXPECT_EQ(e.m_sDateTime, "2020:02:03 04:05:06");
    EXPECT_EQ(e.m_iISO, 800);
    const QString main = e.ExifTables()[FIMD_EXIF_MAIN];
    EXPECT_TRUE(main.startsWith("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">"));
    EXPECT_TRUE(main.endsWith("</table>"));
    EXPECT_TRUE(main.contains("&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_FALSE(main.contains("<b>"));
    EXPECT_TRUE(main.contains("Maker &amp; Co"));
    // At least one empty value cell in the main table is written as &nbsp;.
    EXPECT_TRUE(main.contains("<TD width=\"200\">&nbsp;</TD></TR>"));
    EXPECT_EQ(e.m_ExifCaptions[FIMD_EXIF_MAIN], "Exif - main info");
    // The makernote caption is built from the maker's raw name.
    EXPECT_EQ(e.m_ExifCaptions[FIMD_EXIF_MAKERNOTE], "Maker & Co Makernote");
    // sections without tags get empty entries
    EXPECT_TRUE(e.m_ExifCaptions.contains(FIMD_EXIF_GPS));
    // The GPS section has no tags here but still gets an entry, whose caption is empty.
    EXPECT_EQ(e.m_ExifCaptions[FIMD_EXIF_GPS], "");
}

// Without a Make tag the makernote section gets no caption entry at all, unlike the empty GPS
// entry above.
TEST(Exif, MakernoteNeedsAMake)
{
    Bitmap b = solidBitmap(4, 4, 0, 0, 0);
    setAscii(b.get(), FIMD_EXIF_MAKERNOTE, "Lens", 0x0001, "35mm");
    CExposure e;
    e.ExifSectionsHtml(b.get());
    EXPECT_FALSE(e.m_ExifCaptions.contains(FIMD_EXIF_MAKERNOTE));
}

namespace {

// A little-endian TIFF directory for an EXIF block: entries in tag order,
// values of more than four bytes in a data area right after the directory.
struct SIfdEntry
{
    // type uses the TIFF codes 2 ASCII, 3 SHORT, 4 LONG and 5 RATIONAL; count is the number of
    // values and data the little-endian value bytes.
    uint16_t tag, type;
    uint32_t count;
    QByteArray data;
};

// Low byte first, as the "II" TIFF header requires.
void put16(QByteArray& out, uint16_t v) { out.append(char(v & 0xFF)).append(char(v >> 8)); }
void put32(QByteArray& out, uint32_t v) { put16(out, uint16_t(v)); put16(out, uint16_t(v >> 16)); }

QByteArray longValue(uint32_t v) { QByteArray b; put32(b, v); return b; }
QByteArray rationals(std::vector<uint32_t> v) { QByteArray b; for (uint32_t x : v) put32(b, x); return b; }
QByteArray ascii(const char* text) { return QByteArray(text, int(std::strlen(text)) + 1); }

int ifdSize(const std::vector<SIfdEntry>& entries)
{
    // 2 bytes for the entry count, 12 per entry and 4 for the next-directory offset, plus every
    // value longer than 4 bytes. For main, 2 + 60 + 4 + 6 + 9 + 20 = 101 bytes. This must match
    // the layout ifd writes.
    int size = 2 + 12 * int(entries.size()) + 4;
    for (const SIfdEntry& e : entries)
        size += e.data.size() > 4 ? e.data.size() : 0;
    return size;
}

QByteArray ifd(const std::vector<SIfdEntry>& entries, uint32_t offset)
{
    QByteArray out, data;
    // Offsets are counted from the start of the TIFF header, and the data area starts right after
    // the directory's closing offset.
    uint32_t dataOffset = offset + 2 + 12 * uint32_t(entries.size()) + 4;
    put16(out, uint16_t(entries.size()));
    for (const SIfdEntry& e : entries) {
        put16(out, e.tag);
        put16(out, e.type);
        put32(out, e.count);
        if (e.data.size() > 4) {
            // Long values are appended in entry order, each pointing at its place in the data
            // area.
            put32(out, dataOffset + uint32_t(data.size()));
            data += e.data;
        } else {
            // Values of up to 4 bytes sit in the entry itself, zero-padded to 4 bytes.
            out += e.data + QByteArray(4 - e.data.size(), '\0');
        }
    }
    // A next-directory offset of 0 ends the chain.
    put32(out, 0);
    return out + data;
}

// "Exif\0\0", the TIFF header and three directories: main, EXIF and GPS.
QByteArray exifBlock()
{
    // The ISO bytes are the little-endian SHORT 0x0190, that is 400, which
    // LoadExifReadsTheFileOnce expects as m_iISO.
    std::vector<SIfdEntry> exif = {{0x829A, 5, 1, rationals({1, 4000})}, {0x8827, 3, 1, QByteArray("\x90\x01", 2)}};
    std::vector<SIfdEntry> gps = {{0x0001, 2, 2, ascii("N")}, {0x0002, 5, 3, rationals({48, 1, 8, 1, 2250, 100})}};
    std::vector<SIfdEntry> main = {{0x010F, 2, 6, ascii("Maker")},
                                   {0x0110, 2, 9, ascii("<b>x</b>")},
                                   {0x0132, 2, 20, ascii("1980:03:01 00:00:00")},
                                   {0x8769, 4, 1, longValue(0)},
                                   {0x8825, 4, 1, longValue(0)}};
    // The main directory starts at offset 8, so EXIF starts at 8 + 101 = 109 and GPS at 109 + 38 =
    // 147.
    const uint32_t exifOffset = 8 + uint32_t(ifdSize(main));
    const uint32_t gpsOffset = exifOffset + uint32_t(ifdSize(exif));
    // The two pointer entries existed as placeholders so that ifdSize counted them; only their
    // values change now.
    main[3].data = longValue(exifOffset);
    main[4].data = longValue(gpsOffset);
    // Little-endian TIFF magic 42, with the first directory at offset 8.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += ifd(main, 8) + ifd(exif, exifOffset) + ifd(gps, gpsOffset);
    // The "Exif\0\0" prefix precedes the TIFF data in a JPEG's EXIF segment.
    return QByteArray("Exif\0\0", 6) + tiff;
}

void saveJpeg(const QString& path, bool withExif)
{
    Bitmap b = gradientBitmap(32, 24);
    if (withExif) {
        const QByteArray block = exifBlock();
        FITAG* tag = FreeImage_CreateTag();
        // A FIMD_EXIF_RAW tag keyed "ExifRaw" is how FreeImage takes a raw EXIF block to write
        // into a JPEG.
        FreeImage_SetTagKey(tag, "ExifRaw");
        FreeImage_SetTagType(tag, FIDT_BYTE);
        FreeImage_SetTagCount(tag, DWORD(block.size()));
        FreeImage_SetTagLength(tag, DWORD(block.size()));
        FreeImage_SetTagValue(tag, block.constData());
        FreeImage_SetMetadata(FIMD_EXIF_RAW, b.get(), "ExifRaw", tag);
        FreeImage_DeleteTag(tag);
    }
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, b.get(), QFile::encodeName(path).constData(), 90));
}

}  // namespace

TEST(Exif, LoadExifReadsTheFileOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bild ü.jpg");
    saveJpeg(path, true);
    CExposure e;
    e.m_sFilePath = path;
    // Exif() reads the file named by m_sFilePath, fills the tables and fields, and returns the
    // captions by section.
    const QMap<int, QString>& captions = e.Exif();
    EXPECT_EQ(captions.value(FIMD_EXIF_MAIN), "Exif - main info");
    EXPECT_EQ(captions.value(FIMD_EXIF_EXIF), "Exif - advanced info");
    EXPECT_EQ(e.m_sCameraMaker, "Maker");
    EXPECT_TRUE(e.ExifTables()[FIMD_EXIF_MAIN].contains("&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_FLOAT_EQ(e.m_fExposureTime, 0.00025f);
    EXPECT_TRUE(e.ExifTables()[FIMD_EXIF_EXIF].contains("1/4000 "));
    EXPECT_EQ(e.m_iISO, 400);
    EXPECT_EQ(e.GpsLatitudeDecimal(), "48.13958359");
    EXPECT_EQ(e.m_sDateTime, "1980:03:01 00:00:00");
    // The header read gives the tables of a full decode.
    CExposure decoded;
    Bitmap full(FreeImage_Load(FIF_JPEG, QFile::encodeName(path).constData(), 0));
    decoded.ExifSectionsHtml(full.get());
    // The tables built from the file's header must equal those built from a fully decoded bitmap.
    EXPECT_EQ(decoded.ExifTables(), e.ExifTables());

    // A file without metadata gives empty tables and is not read again.
    const QString plain = dir.filePath("plain.jpg");
    saveJpeg(plain, false);
    CExposure bare;
    bare.m_sFilePath = plain;
    for (const QString& caption : bare.Exif())
        EXPECT_EQ(caption, "");
    // The flag is set even when the file holds no metadata.
    EXPECT_TRUE(bare.m_bExifLoaded);
    QFile::remove(plain);
    // The file now carries EXIF, but captions and maker stay empty, which shows Exif() returns its
    // earlier result instead of reading the file again.
    saveJpeg(plain, true);
    for (const QString& caption : bare.Exif())
        EXPECT_EQ(caption, "");
    EXPECT_EQ(bare.m_sCameraMaker, "");
}
