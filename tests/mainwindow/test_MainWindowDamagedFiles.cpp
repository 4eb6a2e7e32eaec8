// Photo files cut short, opened through the real window: a TIFF whose later
// strips are missing and a JPEG that ends early decode in part. The picture
// is shown, and the progress window says which file it is and what the image
// library found, and waits until the user read it; the whole files open
// without a word.
#include "EditedPhoto.h"
#include "ExifPhotos.h"

#include "app/EngineStartup.h"
#include "app/StartupLog.h"

#include <QMap>
#include <QtEndian>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

// An uncompressed 8-bit RGB TIFF as many writers lay it out: the directory
// first, then the rows in strips of 16, so that a cut leaves a file whose
// directory still names every strip.
QByteArray tiffWithDirectoryFirst(int width, int height)
{
    QByteArray file("II*\0\x08\0\0\0", 8);
    auto put16 = [&](uint32_t v) { file.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    auto put32 = [&](uint32_t v) { put16(v & 0xffff), put16(v >> 16); };
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        put16(tag), put16(type), put32(count), put32(value);
    };
    const uint32_t rowsPerStrip = 16, strips = (uint32_t(height) + rowsPerStrip - 1) / rowsPerStrip;
    const uint32_t entries = 10, bitsAt = 8 + 2 + entries * 12 + 4, offsetsAt = bitsAt + 6;
    const uint32_t countsAt = offsetsAt + 4 * strips, pixelsAt = countsAt + 4 * strips;
    const uint32_t stripBytes = rowsPerStrip * uint32_t(width) * 3;
    put16(entries);
    entry(256, 3, 1, uint32_t(width));
    entry(257, 3, 1, uint32_t(height));
    entry(258, 3, 3, bitsAt);  // 8 bits per sample
    entry(259, 3, 1, 1);       // no compression
    entry(262, 3, 1, 2);       // RGB
    entry(273, 4, strips, offsetsAt);
    entry(277, 3, 1, 3);
    entry(278, 3, 1, rowsPerStrip);
    entry(279, 4, strips, countsAt);
    entry(284, 3, 1, 1);  // samples interleaved
    put32(0);
    put16(8), put16(8), put16(8);
    for (uint32_t s = 0; s < strips; ++s)
        put32(pixelsAt + s * stripBytes);
    for (uint32_t s = 0; s < strips; ++s)
        put32(std::min(rowsPerStrip, uint32_t(height) - s * rowsPerStrip) * uint32_t(width) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            file.append(char(40 + x * 150 / width))
                .append(char(40 + y * 150 / height))
                .append(char(90));
    return file;
}

QByteArray markedJpeg(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("marked.jpg");
    EXPECT_TRUE(ExifPhotos::writeMarkedJpeg(path, 0, 600, 400));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The picture as a JPEG, saved with the flags (quality, progressive).
QByteArray jpegOf(FIBITMAP* picture, int flags)
{
    FIMEMORY* memory = FreeImage_OpenMemory();
    QByteArray jpeg;
    if (picture && FreeImage_SaveToMemory(FIF_JPEG, picture, memory, flags)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &data, &size);
        jpeg = QByteArray(reinterpret_cast<const char*>(data), int(size));
    }
    FreeImage_CloseMemory(memory);
    return jpeg;
}

// The coffee photo as a camera would store it: a baseline JPEG.
QByteArray photoJpeg()
{
    FIBITMAP* photo = FreeImage_Load(FIF_PNG, MP_SOURCE_DIR "/tests/data/coffee.png", 0);
    const QByteArray jpeg = jpegOf(photo, 90);
    if (photo)
        FreeImage_Unload(photo);
    return jpeg;
}

// Seeded noise over gradients as a progressive JPEG: every frequency of its
// blocks holds picture data, so a scan that is missing shows in the pixels.
QByteArray texturedProgressiveJpeg(int width, int height)
{
    std::mt19937 random(91);
    std::uniform_int_distribution<int> noise(-50, 50);
    FIBITMAP* picture = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(picture, y);
        for (int x = 0; x < width; ++x) {
            row[x * 3 + FI_RGBA_RED] = BYTE(std::clamp(60 + x * 130 / width + noise(random), 0, 255));
            row[x * 3 + FI_RGBA_GREEN] = BYTE(std::clamp(60 + y * 130 / height + noise(random), 0, 255));
            row[x * 3 + FI_RGBA_BLUE] = BYTE(std::clamp(120 + noise(random), 0, 255));
        }
    }
    const QByteArray jpeg = jpegOf(picture, 90 | JPEG_PROGRESSIVE);
    FreeImage_Unload(picture);
    return jpeg;
}

uint8_t byteAt(const QByteArray& bytes, qsizetype at) { return uint8_t(bytes[at]); }

// Where the segment after the one at `at` starts: a marker segment gives its
// length; the coded data of a scan runs on to the next marker that is neither
// a stuffed 0xff byte (0xff00) nor a restart marker (0xffd0 to 0xffd7).
qsizetype nextSegment(const QByteArray& jpeg, qsizetype at)
{
    qsizetype next = at + 2 + ((byteAt(jpeg, at + 2) << 8) | byteAt(jpeg, at + 3));
    if (byteAt(jpeg, at + 1) == 0xda)
        for (; next + 1 < jpeg.size(); ++next) {
            const uint8_t after = byteAt(jpeg, next + 1);
            if (byteAt(jpeg, next) == 0xff && after != 0 && (after < 0xd0 || after > 0xd7))
                break;
        }
    return next;
}

// Where the nth segment (counting from 1) with the marker starts, walking the
// segments up to the end marker; -1 when there is none.
qsizetype segmentAt(const QByteArray& jpeg, uint8_t marker, int nth)
{
    for (qsizetype at = 2; at + 3 < jpeg.size() && byteAt(jpeg, at) == 0xff && byteAt(jpeg, at + 1) != 0xd9;
         at = nextSegment(jpeg, at))
        if (byteAt(jpeg, at + 1) == marker && --nth == 0)
            return at;
    return -1;
}

// The file with eight stray bytes before its first quantisation table
// (0xffdb), cut at half.
QByteArray strayBytesBeforeTablesThenCut(const QByteArray& jpeg)
{
    const qsizetype tables = segmentAt(jpeg, 0xdb, 1);
    EXPECT_GT(tables, 0);
    const QByteArray stray = jpeg.left(tables) + QByteArray(8, '\0') + jpeg.mid(tables);
    return stray.left(stray.size() / 2);
}

// The progressive file without its second scan (the first one of the
// brightness's lower frequencies): its header and coded data.
QByteArray withoutSecondScan(const QByteArray& jpeg)
{
    const qsizetype scan = segmentAt(jpeg, 0xda, 2);
    EXPECT_GT(scan, 0);
    return jpeg.left(scan) + jpeg.mid(nextSegment(jpeg, scan));
}

// A JFXX segment (a thumbnail extension, here with a thumbnail type the
// library skips) after the JFIF segment of revision 1.01, which predates it.
QByteArray withThumbnailExtension(const QByteArray& jpeg)
{
    EXPECT_EQ(jpeg.mid(2, 6), QByteArray("\xff\xe0\x00\x10JF", 6)) << "no JFIF segment first";
    const qsizetype after = 4 + ((byteAt(jpeg, 4) << 8) | byteAt(jpeg, 5));
    return jpeg.left(after) + QByteArray("\xff\xe0\x00\x08JFXX\x00\x13", 10) + jpeg.mid(after);
}

// The opened photo's pixels as the series holds them.
QByteArray masterPixels(const CTestMainWindow& window)
{
    const CExposureSeries* series = window.m_pExposureSeries;
    if (!series || !series->m_pMaster || !series->m_pMaster->m_pImage)
        return QByteArray();
    const CExposure* master = series->m_pMaster;
    return QByteArray(reinterpret_cast<const char*>(master->m_pImage),
                      qsizetype(master->m_iWidth) * master->m_iHeight * 6);
}

}  // namespace

TEST(MainWindowDamagedFiles, APictureReadOnlyInPartIsShownWithAWarningNamingTheFile)
{
    registerFreeImageMessages();
    QTemporaryDir dir;
    struct SCase {
        const char* extension;
        QByteArray whole;
        const char* library;  // the image library's words in the warning
    };
    const SCase cases[] = {
        {"tif", tiffWithDirectoryFirst(600, 400), "Image may be incomplete"},
        {"jpg", markedJpeg(dir), "Premature end of JPEG file"},
    };
    CTestMainWindow window;
    window.show();
    CBoxAnswerer boxes(EAnswer::Nein);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.extension);
        const QString whole = dir.filePath(QString("ganz.") + c.extension);
        const QString cut = dir.filePath(QString("abgeschnitten.") + c.extension);
        ASSERT_TRUE(writeFile(whole, c.whole));
        ASSERT_TRUE(writeFile(cut, c.whole.left(c.whole.size() / 3)));
        {
            const CContinueClicker clicker;
            window.documents()->loadImage(whole, true);
            EXPECT_EQ(documentState(window).master, whole);
            EXPECT_EQ(clicker.clicks(), 0) << clicker.log().toStdString();
        }
        const CContinueClicker clicker;
        window.documents()->loadImage(cut, true);
        // Shown, at the size the file announces ...
        const SDocumentState shown = documentState(window);
        EXPECT_EQ(shown.master, cut);
        EXPECT_EQ(window.m_pExposureSeries->m_pMaster->m_iWidth, 600);
        EXPECT_EQ(window.m_pExposureSeries->m_pMaster->m_iHeight, 400);
        // ... and told: the progress window waited with the file's name and
        // what the library found.
        EXPECT_GE(clicker.clicks(), 1);
        const QString warning =
            QString("abgeschnitten.") + c.extension +
            ": Die Bildbibliothek hat die Datei nur teilweise oder fehlerhaft gelesen, "
            "das Bild kann unvollständig sein. Meldung der Bildbibliothek: ";
        EXPECT_TRUE(clicker.log().contains(warning)) << clicker.log().toStdString();
        EXPECT_TRUE(clicker.log().contains(c.library)) << clicker.log().toStdString();
    }
    EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
}

// JPEGs chosen with File > Open. The JPEG decoder passes on only its first
// warning of a file, so a file that lost picture data after stray bytes
// before an early marker says only that; every file with a warning is told,
// save those whose only warning is stray bytes before the end marker (as
// some cameras and copying programs leave them), found once all picture data
// was read. The decoder reads a few bytes ahead, so a single stray byte
// there draws no warning at all; a run of 16 does. Bytes after the end
// marker are never read, and FreeImage's own note on a thumbnail segment is
// no warning of the decoder. The whole files show the clean file's pixels,
// the damaged ones are shown (not the clean file's pixels) and told by name
// with the decoder's words.
TEST(MainWindowDamagedFiles, AJpegIsToldUnlessEveryWarningLeavesItsPictureWhole)
{
    registerFreeImageMessages();
    QTemporaryDir dir;
    const QByteArray clean = photoJpeg(), progressive = texturedProgressiveJpeg(320, 240);
    ASSERT_TRUE(clean.endsWith("\xff\xd9"));
    ASSERT_TRUE(progressive.endsWith("\xff\xd9"));
    const QByteArray end("\xff\xd9", 2);
    const QByteArray beforeEnd = clean.left(clean.size() - 2);
    struct SCase {
        const char* name;
        QByteArray bytes;
        const char* clean;   // the row of the clean file of the same picture
        const char* told;    // the decoder's words in the warning; none for a whole file
        const char* logged;  // for a whole file: the library's warning, in its log only
    };
    const SCase cases[] = {
        {"sauber", clean, "sauber", nullptr, nullptr},
        {"halb", clean.left(clean.size() / 2), "sauber", "Premature end of JPEG file", nullptr},
        {"streubytes-halb", strayBytesBeforeTablesThenCut(clean), "sauber",
         "Corrupt JPEG data: 8 extraneous bytes before marker 0xdb", nullptr},
        {"progressiv", progressive, "progressiv", nullptr, nullptr},
        {"progressiv-streubytes-halb", strayBytesBeforeTablesThenCut(progressive), "progressiv",
         "Corrupt JPEG data: 8 extraneous bytes before marker 0xdb", nullptr},
        {"progressiv-ohne-scan", withoutSecondScan(progressive), "progressiv",
         "Inconsistent progression sequence for component 0 coefficient 1", nullptr},
        {"ein-streubyte", beforeEnd + QByteArray(1, '\0') + end, "sauber", nullptr, nullptr},
        {"streubytes-ende", beforeEnd + QByteArray(16, '\0') + end, "sauber", nullptr,
         "extraneous bytes before marker 0xd9"},
        {"anhang", clean + QByteArray(64, 'x'), "sauber", nullptr, nullptr},
        {"vorschausegment", withThumbnailExtension(clean), "sauber", nullptr, "non-standard JFXX segment"},
    };
    CTestMainWindow window;
    window.show();
    CBoxAnswerer boxes(EAnswer::Nein);
    QMap<QString, QByteArray> cleanPixels;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString(c.name) + ".jpg");
        ASSERT_TRUE(writeFile(path, c.bytes));
        const CContinueClicker clicker;
        {
            CFileDialogAnswerer dialog(path);
            window.loadImageFromAction();
        }
        ASSERT_EQ(documentState(window).master, path);
        const QByteArray pixels = masterPixels(window);
        ASSERT_FALSE(pixels.isEmpty());
        if (QString(c.name) == c.clean)
            cleanPixels[c.clean] = pixels;
        ASSERT_TRUE(cleanPixels.contains(c.clean));
        if (c.told) {
            EXPECT_GE(clicker.clicks(), 1);
            EXPECT_TRUE(clicker.log().contains(QString(c.name) + ".jpg: Die Bildbibliothek hat die Datei nur "
                                                                   "teilweise oder fehlerhaft gelesen"))
                << clicker.log().toStdString();
            EXPECT_TRUE(clicker.log().contains(c.told)) << clicker.log().toStdString();
            EXPECT_FALSE(pixels == cleanPixels[c.clean]) << "the damage does not show in the pixels";
            continue;
        }
        EXPECT_EQ(clicker.clicks(), 0) << clicker.log().toStdString();
        EXPECT_TRUE(pixels == cleanPixels[c.clean]) << "not the clean file's picture";
        if (c.logged) {
            QFile log(freeImageLogPath());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(log.readAll().contains(c.logged));
        }
    }
    EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
}
