// Photo files cut short, opened through the real window: a TIFF whose later
// strips are missing and a JPEG that ends early decode in part. The picture
// is shown, and the progress window says which file it is and what the image
// library found, and waits until the user read it; the whole files open
// without a word.
#include "EditedPhoto.h"
#include "ExifPhotos.h"

#include "app/EngineStartup.h"
#include "app/StartupLog.h"

#include <QtEndian>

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

// The coffee photo as a camera would store it: a baseline JPEG.
QByteArray photoJpeg()
{
    FIBITMAP* photo = FreeImage_Load(FIF_PNG, MP_SOURCE_DIR "/tests/data/coffee.png", 0);
    FIMEMORY* memory = FreeImage_OpenMemory();
    QByteArray jpeg;
    if (photo && FreeImage_SaveToMemory(FIF_JPEG, photo, memory, 90)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &data, &size);
        jpeg = QByteArray(reinterpret_cast<const char*>(data), int(size));
    }
    FreeImage_CloseMemory(memory);
    if (photo)
        FreeImage_Unload(photo);
    return jpeg;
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

// Files that hold the whole picture open without a word, whatever the image
// library warns of: stray bytes before the end marker (as some cameras and
// copying programs leave them; the decoder reads a few bytes ahead, so only
// those past its reach draw its warning) and bytes after the end marker
// decode to the clean file's pixels. Only a file that lost picture data is
// told.
TEST(MainWindowDamagedFiles, OnlyAJpegThatLostPictureDataIsToldAsReadInPart)
{
    registerFreeImageMessages();
    QTemporaryDir dir;
    const QByteArray clean = photoJpeg();
    ASSERT_TRUE(clean.endsWith("\xff\xd9"));
    const QByteArray end("\xff\xd9", 2);
    struct SCase {
        const char* name;
        QByteArray bytes;
        bool told;
        const char* logged;  // the library's warning, in its log only
    };
    const SCase cases[] = {
        {"sauber", clean, false, nullptr},
        {"streubytes", clean.left(clean.size() - 2) + QByteArray(16, '\0') + end, false,
         "extraneous bytes before marker 0xd9"},
        {"anhang", clean + QByteArray(64, 'x'), false, nullptr},
        {"halb", clean.left(clean.size() / 2), true, nullptr},
    };
    CTestMainWindow window;
    window.show();
    CBoxAnswerer boxes(EAnswer::Nein);
    QByteArray cleanPixels;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString(c.name) + ".jpg");
        ASSERT_TRUE(writeFile(path, c.bytes));
        const CContinueClicker clicker;
        window.documents()->loadImage(path, true);
        ASSERT_EQ(documentState(window).master, path);
        if (c.told) {
            EXPECT_GE(clicker.clicks(), 1);
            EXPECT_TRUE(clicker.log().contains(QString(c.name) + ".jpg: Die Bildbibliothek hat die Datei nur "
                                                                   "teilweise oder fehlerhaft gelesen"))
                << clicker.log().toStdString();
            EXPECT_TRUE(clicker.log().contains("Premature end of JPEG file")) << clicker.log().toStdString();
            continue;
        }
        EXPECT_EQ(clicker.clicks(), 0) << clicker.log().toStdString();
        if (c.logged) {
            QFile log(freeImageLogPath());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(log.readAll().contains(c.logged));
        }
        if (cleanPixels.isEmpty())
            cleanPixels = masterPixels(window);
        EXPECT_FALSE(cleanPixels.isEmpty());
        EXPECT_TRUE(masterPixels(window) == cleanPixels) << "not the clean file's picture";
    }
    EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
}
