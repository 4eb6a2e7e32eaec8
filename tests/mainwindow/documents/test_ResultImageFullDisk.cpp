// Every format the result save offers, written over a good file while the
// disk fills up at one byte after another (the first byte, inside the
// header, inside the pixels, just before the end): the writer says the file
// was not written, the good file keeps its bytes, no partial file is left,
// and the process goes on with a sound heap. The image libraries are never
// told of a failed write: told, libtiff wrote the thumbnail's rows through
// the main picture's row size past FreeImage's buffer (a crash a few saves
// later), and OpenJPEG waited for ever for its bytes.
#include "FakeDocumentHost.h"
#include "FileContents.h"

#include "FileSizeLimit.h"

#include "mainwindow/documents/ResultImageWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using DocTest::FakeDocumentHost;

namespace {

struct SEncoderCase {
    const char* ending;
    int tiffCompression;  // the options' choice; -1 where the format has none
    unsigned bpp;         // as FreeImage reads the file back
};

// The six offered types; TIFF with each compression the options offer.
const SEncoderCase kCases[] = {
    {".tif", 0, 24},  {".tif", 1, 24},  {".tif", 2, 24},  {".tif", 3, 24},
    {".tiff", 0, 48}, {".tiff", 1, 48}, {".tiff", 2, 48}, {".tiff", 3, 48},
    {".jpg", -1, 24}, {".png", -1, 48}, {".ppm", -1, 48}, {".jp2", -1, 48},
};

std::string caseName(const SEncoderCase& c)
{
    return std::string(c.ending) +
           (c.tiffCompression >= 0 ? " compression " + std::to_string(c.tiffCompression) : "");
}

void PrintTo(const SEncoderCase& c, std::ostream* out) { *out << caseName(c); }

// A picture with detail, so that no encoder makes it tiny.
std::vector<uint16_t> detailedImage(int width, int height)
{
    std::vector<uint16_t> image(size_t(width) * height * 3);
    uint32_t state = 12345;
    for (size_t i = 0; i < image.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        image[i] = uint16_t((i % 3) * 12000 + (state >> 20));
    }
    return image;
}

// Where the disk fills: the first byte, inside the header, at quarters of
// the file, and just before its end.
std::vector<qint64> failurePoints(qint64 size)
{
    return {0, 1, 8, 100, size / 4, size / 2, 3 * size / 4, size - 100, size - 1};
}

class ResultImageFullDisk : public ::testing::TestWithParam<SEncoderCase> {
protected:
    bool write(const QString& path, const std::vector<uint16_t>& image)
    {
        return writeResultImage(&host, path, image.data(), 0, false, kWidth, kHeight, master,
                                nullptr);
    }

    static constexpr int kWidth = 300, kHeight = 200;
    QTemporaryDir dir;
    FakeDocumentHost host;
    // A master photo, so that the files carry metadata, program tags and
    // (TIFF, JPEG) a thumbnail as the program writes them.
    QString master = dir.filePath("master.png");
};

}  // namespace

TEST_P(ResultImageFullDisk, AFailedWriteAtAnyByteIsToldAndKeepsTheGoodFile)
{
    const SEncoderCase& c = GetParam();
    SCOPED_TRACE(caseName(c));
    QImage photo(64, 48, QImage::Format_RGB888);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(master));
    host.options.tiffCompression = std::max(c.tiffCompression, 0);
    const QString path = dir.filePath(QStringLiteral("result") + c.ending);

    // With room: the whole file, as FreeImage reads it back.
    const std::vector<uint16_t> good = detailedImage(kWidth, kHeight);
    ASSERT_TRUE(write(path, good));
    const QByteArray goodBytes = fileBytes(path);
    FIBITMAP* bitmap = FreeImage_Load(FreeImage_GetFileType(QFile::encodeName(path).constData(), 0),
                                      QFile::encodeName(path).constData(), 0);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(bitmap), unsigned(kWidth));
    EXPECT_EQ(FreeImage_GetHeight(bitmap), unsigned(kHeight));
    EXPECT_EQ(FreeImage_GetBPP(bitmap), c.bpp);
    FreeImage_Unload(bitmap);

    // Another picture over it, on a disk that fills at each point.
    std::vector<uint16_t> other = good;
    for (uint16_t& value : other) {
        value = uint16_t(65535 - value);
    }
    ASSERT_TRUE(write(dir.filePath(QStringLiteral("probe") + c.ending), other));
    const qint64 size = QFile(dir.filePath(QStringLiteral("probe") + c.ending)).size();
    ASSERT_GT(size, 1000);
    for (const qint64 limit : failurePoints(size)) {
        SCOPED_TRACE("the disk fills at byte " + std::to_string(limit) + " of " +
                     std::to_string(size));
        bool written = true;
        {
            const CFileSizeLimit full{rlim_t(limit)};
            written = write(path, other);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(fileBytes(path), goodBytes);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    // The heap is sound: the same picture is written whole again.
    ASSERT_TRUE(write(path, other));
    EXPECT_EQ(QFile(path).size(), size);
}

INSTANTIATE_TEST_SUITE_P(OfferedTypes, ResultImageFullDisk, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SEncoderCase>& info) {
                             std::string name = info.param.ending + 1;
                             if (info.param.tiffCompression >= 0) {
                                 name += "Compression" + std::to_string(info.param.tiffCompression);
                             }
                             return name;
                         });
