/*
 * Tests the result-image path: crop frames turned into pixel bounds, the format chosen from the
 * file ending and its FreeImage save flags, writeResultImage for each format read back through
 * FreeImage and compared with the source samples, file saves against FreeImage's in-memory
 * encoding, JPEG quality, cropping and subtitle burning, refused writes that leave earlier files
 * intact, and metadata for DPI, program tags and EXIF orientation. Source pictures come from
 * testImage, a fixed pattern, and files are read back with load, which identifies the type from
 * the contents. FreeImage stores rows bottom-up, so source row y is compared with scanline h - 1 -
 * y throughout.
 */
#include "FakeDocumentHost.h"
#include "mainwindow/ExifPhotos.h"

#include "mainwindow/documents/CropFrame.h"
#include "mainwindow/documents/ImageFileSave.h"
#include "mainwindow/documents/ImageMetadata.h"
#include "mainwindow/documents/ResultBitmaps.h"
#include "mainwindow/documents/ResultImageFormats.h"
#include "mainwindow/documents/ResultImageWriter.h"

#include "engine/image/MP_FreeImage.h"
#include "views/ViewTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using DocTest::FakeDocumentHost;

namespace {

// A W x H RGB48 image with distinct values per pixel and channel.
std::vector<uint16_t> testImage(int w, int h)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (size_t i = 0; i < img.size(); ++i) {
        // Multiplying the index by 7919 and keeping 16 bits gives neighbouring samples far-apart
        // values, e.g. i = 0 gives 1234 and i = 1 gives 9153, so a swapped channel or shifted row
        // changes the comparison.
        img[i] = uint16_t((i * 7919u + 1234u) & 0xffffu);
    }
    return img;
}

FIBITMAP* load(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // The type comes from the file's signature, not its ending, so the checks below see what was
    // actually encoded.
    return FreeImage_Load(FreeImage_GetFileType(name.constData(), 0), name.constData(), 0);
}

// One crop case: the image size, the frame as fractions of width and height, the aspect ratio
// (negative for a free frame), and the expected bounds, where x1 and y1 lie one past the last
// pixel.
struct SCropCase
{
    int w, h;
    float left, top, right, bottom, ratio;
    int x0, x1, y0, y1;
};

}  // namespace

TEST(ResultImageCrop, FrameInPixels)
{
    // For 300 x 300 at ratio 1.5 the full width stays and the height becomes 300 / 1.5 = 200,
    // centred at rows 50 to 250; a ratio of 1.0005 is expected to act as exactly square, and the
    // thin strip keeps its 10 columns and gets 10 / 2 = 5 rows centred at 47 to 52.
    const SCropCase cases[] = {
        {300, 300, 0, 0, 1, 1, 1.5f, 0, 300, 50, 250},
        {3000, 3000, 0, 0, 1, 1, 1.5f, 0, 3000, 500, 2500},
        {400, 300, 0, 0, 1, 1, 1.0005f, 50, 350, 0, 300},     // as square
        {300, 400, 0, 0, 1, 1, 1.0005f, 0, 300, 50, 350},
        {400, 300, 0, 0, 1, 1, -1.0f, 0, 400, 0, 300},        // free frame
        {400, 200, 0, 0, 1, 1, 2.0f, 0, 400, 0, 200},         // exact match stays
        {100, 100, 0.9f, 0, 1, 1, 2.0f, 90, 100, 47, 52},     // thin strip at the edge
        {100, 100, -0.5f, -0.5f, 2, 2, -1.0f, 0, 100, 0, 100}, // clamped fractions
        {100, 100, 0.5f, 0, 0.5f, 1, -1.0f, 50, 50, 0, 100},  // empty
    };
    for (const SCropCase& c : cases) {
        const SCropPixels p = cropFramePixels(c.w, c.h, c.left, c.top, c.right, c.bottom, c.ratio);
        EXPECT_EQ(p.x0, c.x0) << c.w << "x" << c.h << " r " << c.ratio;
        EXPECT_EQ(p.x1, c.x1) << c.w << "x" << c.h << " r " << c.ratio;
        EXPECT_EQ(p.y0, c.y0) << c.w << "x" << c.h << " r " << c.ratio;
        EXPECT_EQ(p.y1, c.y1) << c.w << "x" << c.h << " r " << c.ratio;
        // Whatever the fractions, the bounds must stay inside the image; the case with -0.5 and 2
        // checks the clamping.
        EXPECT_GE(p.x0, 0);
        EXPECT_LE(p.x1, c.w);
        EXPECT_GE(p.y0, 0);
        EXPECT_LE(p.y1, c.h);
    }
}

TEST(ResultImageFormats, EndingsAndFlags)
{
    // endings without regard to case
    EXPECT_EQ(resultFormatFor("a.TIF"), resultFormatFor("a.tif"));
    EXPECT_EQ(resultFormatFor("a.JPG"), resultFormatFor("a.jpg"));
    EXPECT_EQ(resultFormatFor("a.Tiff")->depth, EResultDepth::Bits16);
    // The depth is carried by the ending: .tif gives 8 bits, .tiff 16 and .tif32 float.
    EXPECT_EQ(resultFormatFor("a.TIF32")->depth, EResultDepth::Float);
    EXPECT_EQ(resultFormatFor("a.bmp"), nullptr);
    // Only the last ending counts, so a.tif.bak is not taken for a TIFF.
    EXPECT_EQ(resultFormatFor("a.tif.bak"), nullptr);
    ASSERT_NE(resultFormatFor("a.tif32"), nullptr);
    EXPECT_EQ(resultFormatFor("a.tif32")->depth, EResultDepth::Float);
    EXPECT_EQ(resultFormatFor("a.tiff")->depth, EResultDepth::Bits16);
    EXPECT_EQ(resultFormatFor("a.tif")->depth, EResultDepth::Bits8);
    // only the ending is replaced
    EXPECT_EQ(resultFileName("/x.pn8/y.PN8.pn8", *resultFormatFor("y.pn8")), "/x.pn8/y.PN8.png");
    // Only the final ending is swapped for the one the format writes, .pn8 becoming .png and
    // .tif32 becoming .tif; folder names and earlier parts stay even when they hold the same
    // ending.
    EXPECT_EQ(resultFileName("/x.tif32/y.tif32", *resultFormatFor("y.tif32")), "/x.tif32/y.tif");

    SImageWriteOptions o;
    const SResultFormat& jpg = *resultFormatFor("a.jpg");
    // jpegQuality is a 0 to 1 slider, and at 0 the flags come out as 10; a requested quality of 99
    // is passed through, while 100 and 0 give the options' value instead.
    o.jpegQuality = 0.0f;
    EXPECT_EQ(resultSaveFlags(jpg, o, 100), 10);
    EXPECT_EQ(resultSaveFlags(jpg, o, 0), 10);
    EXPECT_EQ(resultSaveFlags(jpg, o, 99), 99);
    o.jpegQuality = 1.0f;
    o.jpegOptimize = o.jpegProgressive = true;
    // Optimize and progressive are OR-ed into the quality as FreeImage's JPEG flags.
    EXPECT_EQ(resultSaveFlags(jpg, o, 100), 100 | JPEG_OPTIMIZE | JPEG_PROGRESSIVE);
    o.tiffCompression = 3;
    // tiffCompression is an index where 3 selects LZW; an index the table does not hold, such as
    // 7, falls back to flags 0, FreeImage's default TIFF compression.
    EXPECT_EQ(resultSaveFlags(*resultFormatFor("a.tiff"), o, 0), TIFF_LZW);
    o.tiffCompression = 7;
    EXPECT_EQ(resultSaveFlags(*resultFormatFor("a.tiff"), o, 0), 0);
    o.pngCompression = 2;
    o.pngInterlace = true;
    // pngCompression 2 maps to zlib's default level, and interlace adds PNG_INTERLACED.
    EXPECT_EQ(resultSaveFlags(*resultFormatFor("a.png"), o, 0), PNG_Z_DEFAULT_COMPRESSION | PNG_INTERLACED);
    // EXR takes none of these options and is saved uncompressed.
    EXPECT_EQ(resultSaveFlags(*resultFormatFor("a.exr"), o, 0), EXR_NONE);
}

// Upper-case endings are the same formats; other endings write nothing.
TEST(ResultImageWriter, EndingsDecideWithoutRegardToCase)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    const auto img = testImage(8, 6);
    // Endings without a result format are refused before any file is created; the listing counts
    // hidden files too, so a left-over temporary file would also fail it.
    for (const char* name : {"a.bmp", "a.tif.bak"}) {
        EXPECT_FALSE(writeResultImage(&host, dir.filePath(name), img.data(), 0, false, 8, 6, {}, nullptr));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Upper case changes nothing: .TIF is still written with 8 bits a channel and .TIFF with 16.
    const struct {
        const char* name;
        FREE_IMAGE_FORMAT format;
        unsigned bpp;
    } cases[] = {{"a.TIF", FIF_TIFF, 24},
                 {"b.JPG", FIF_JPEG, 24},
                 {"c.Png", FIF_PNG, 48},
                 {"d.TIFF", FIF_TIFF, 48}};
    for (const auto& c : cases) {
        ASSERT_TRUE(
            writeResultImage(&host, dir.filePath(c.name), img.data(), 0, false, 8, 6, {}, nullptr))
            << c.name;
        FIBITMAP* b = load(dir.filePath(c.name));
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(FreeImage_GetFileType(QFile::encodeName(dir.filePath(c.name)).constData(), 0),
                  c.format)
            << c.name;
        EXPECT_EQ(FreeImage_GetBPP(b), c.bpp) << c.name;
        FreeImage_Unload(b);
    }
}

namespace {

struct SFormatCase
{
    const char* name;
    const char* written;
    FREE_IMAGE_TYPE type;
    unsigned bpp;
    float floatTolerance;  // float formats: relative tolerance; -1: lossy, values not compared
};

// Expected float sample from the engine's conversion of the same image.
std::vector<float> floatReference(const std::vector<uint16_t>& img, int w, int h)
{
    // The reference is the engine's own 16-bit to float conversion, so the test checks that the
    // writer uses it without fixing a scale factor here.
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGBF, w, h);
    MP_RGB48ToFreeImageFloat(w, h, b, img.data());
    std::vector<float> out(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const float* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(b, h - 1 - y));
        std::copy(line, line + w * 3, out.begin() + size_t(y) * w * 3);
    }
    FreeImage_Unload(b);
    return out;
}

// Mismatching samples are counted over the whole image and reported once per case rather than once
// per sample.
void expectPixels(FIBITMAP* b, const SFormatCase& c, const std::vector<uint16_t>& img, int w, int h)
{
    const std::vector<float> ref = floatReference(img, w, h);
    int bad = 0;
    for (int y = 0; y < h; ++y) {
        const BYTE* line = FreeImage_GetScanLine(b, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const uint16_t* p = &img[(size_t(y) * w + x) * 3];
            for (int k = 0; k < 3; ++k) {
                bool ok = true;
                if (c.type == FIT_BITMAP) {
                    // 8-bit files keep only the high byte of each sample, e.g. 9153 becomes 35;
                    // the channel order within a pixel is taken from FreeImage's FI_RGBA indices.
                    const int idx[3] = {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE};
                    ok = line[x * 3 + idx[k]] == (p[k] >> 8);
                } else if (c.type == FIT_RGB16) {
                    ok = reinterpret_cast<const uint16_t*>(line)[x * 3 + k] == p[k];
                } else {
                    const float v = reinterpret_cast<const float*>(line)[x * 3 + k];
                    const float* e = &ref[(size_t(y) * w + x) * 3];
                    // The tolerance is relative to the pixel's brightest channel, floored at 1e-3
                    // so a near-black pixel does not demand an exact match; with the HDR tolerance
                    // 1.6e-2 and a top of 0.5, each channel may differ by 0.008.
                    const float top = std::max({e[0], e[1], e[2], 1e-3f});  // RGBE shares one exponent
                    ok = std::fabs(v - e[k]) <= c.floatTolerance * top;
                }
                bad += ok ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(bad, 0) << c.name;
}

}  // namespace

TEST(ResultImageWriter, EachFormatReadsBack)
{
    // name is the path requested and written the file that must appear, so .pn8 becomes an 8-bit
    // .png and .tif32 a float .tif; a tolerance of 0 demands exact values and -1 skips the pixel
    // comparison.
    const SFormatCase cases[] = {
        {"r.tiff", "r.tiff", FIT_RGB16, 48, 0},   {"r.png", "r.png", FIT_RGB16, 48, 0},
        {"r.ppm", "r.ppm", FIT_RGB16, 48, 0},     {"r.jp2", "r.jp2", FIT_RGB16, 48, -1},
        {"r.tif", "r.tif", FIT_BITMAP, 24, 0},    {"r.pn8", "r.png", FIT_BITMAP, 24, 0},
        {"r.tif32", "r.tif", FIT_RGBF, 96, 0},    {"r.pfm", "r.pfm", FIT_RGBF, 96, 0},
        {"r.exr", "r.exr", FIT_RGBF, 96, 1e-3f},  {"r.hdr", "r.hdr", FIT_RGBF, 96, 1.6e-2f},
    };
    const int w = 40, h = 33;  // JPEG 2000 needs 32 pixels a side
    const auto img = testImage(w, h);
    FakeDocumentHost host;
    for (const SFormatCase& c : cases) {
        // A fresh folder per case lets the listing prove that exactly one file, under the expected
        // name, was left.
        QTemporaryDir dir;
        ASSERT_TRUE(writeResultImage(&host, dir.filePath(c.name), img.data(), 0, false, w, h, {}, nullptr))
            << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{c.written}) << c.name;
        FIBITMAP* b = load(dir.filePath(c.written));
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(FreeImage_GetImageType(b), c.type) << c.name;
        EXPECT_EQ(FreeImage_GetBPP(b), c.bpp) << c.name;
        EXPECT_EQ(int(FreeImage_GetWidth(b)), w);
        EXPECT_EQ(int(FreeImage_GetHeight(b)), h);
        if (c.floatTolerance >= 0) {
            expectPixels(b, c, img, w, h);
        }
        FreeImage_Unload(b);
    }
}

// Files written straight from the encoders hold the same bytes as FreeImage's
// encoding in memory; the 16-bit PPM is our own encoder.
TEST(ResultImageWriter, StreamedFilesMatchTheEncoders)
{
    QTemporaryDir dir;
    // With a width of 7, a row of 16-bit RGB is 42 bytes, not a multiple of 4, while FreeImage
    // pads scanlines to 4 bytes, so row padding must not leak into the written file.
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, 7, 5);
    ASSERT_NE(bitmap, nullptr);
    for (unsigned y = 0; y < 5; ++y) {
        auto* row = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(bitmap, int(y)));
        for (unsigned i = 0; i < 21; ++i) {
            // The 0x0102 offset gives each sample different high and low bytes, so a swapped byte
            // order changes the output.
            row[i] = uint16_t(y * 13107 + i * 3001 + 0x0102);
        }
    }
    struct SCase
    {
        FREE_IMAGE_FORMAT format;
        int flags;
        const char* name;
    };
    const SCase cases[] = {{FIF_PPMRAW, 0, "a.ppm"}, {FIF_TIFF, TIFF_NONE, "a.tiff"},
                           {FIF_TIFF, TIFF_LZW, "b.tiff"}, {FIF_PNG, PNG_Z_BEST_SPEED, "a.png"}};
    for (const SCase& c : cases) {
        FIMEMORY* memory = FreeImage_OpenMemory();
        ASSERT_TRUE(FreeImage_SaveToMemory(c.format, bitmap, memory, c.flags));
        BYTE* data = nullptr;
        DWORD size = 0;
        FreeImage_AcquireMemory(memory, &data, &size);
        const QByteArray expected(reinterpret_cast<const char*>(data), int(size));
        FreeImage_CloseMemory(memory);
        // The file written directly must hold exactly the bytes of FreeImage_SaveToMemory for the
        // same format and flags.
        ASSERT_TRUE(saveBitmapToFile(bitmap, c.format, c.flags, dir.filePath(c.name))) << c.name;
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expected) << c.name;
    }
    FreeImage_Unload(bitmap);

    // the result writer's PPM goes without a bitmap: the same bytes as through one
    std::vector<uint16_t> image(7 * 5 * 3);
    for (size_t i = 0; i < image.size(); ++i) {
        image[i] = uint16_t(i * 2731 + 0x0304);
    }
    // The reference goes through a FreeImage bitmap, while writeResultImage is called with a null
    // host and must still write the PPM.
    FIBITMAP* converted = makeBitmap16(image.data(), 7, 5, false);
    FIMEMORY* memory = FreeImage_OpenMemory();
    ASSERT_TRUE(FreeImage_SaveToMemory(FIF_PPMRAW, converted, memory, 0));
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    const QByteArray expected(reinterpret_cast<const char*>(data), int(size));
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(converted);
    ASSERT_TRUE(writeResultImage(nullptr, dir.filePath("w.ppm"), image.data(), 0, false, 7, 5, {}, nullptr));
    QFile written(dir.filePath("w.ppm"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected);
}

TEST(ResultImageWriter, JpegQualityAndThumbnail)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    const int w = 64, h = 48;
    const auto img = testImage(w, h);
    host.options.jpegQuality = 0.0f;  // slider at its minimum: quality 10
    // The requested quality 100 lets the options' value apply, 10 here, while 99 is used directly;
    // the low-quality file must be under half the size of the other.
    ASSERT_TRUE(writeResultImage(&host, dir.filePath("low.jpg"), img.data(), 100, false, w, h, {}, nullptr));
    ASSERT_TRUE(writeResultImage(&host, dir.filePath("high.jpg"), img.data(), 99, false, w, h, {}, nullptr));
    EXPECT_LT(QFileInfo(dir.filePath("low.jpg")).size() * 2, QFileInfo(dir.filePath("high.jpg")).size());
    FIBITMAP* b = load(dir.filePath("high.jpg"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(b), 24u);
    EXPECT_EQ(FreeImage_GetWidth(b), unsigned(w));
    FreeImage_Unload(b);
}

TEST(ResultImageWriter, CropThroughTheWriter)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    const int w = 300, h = 300;
    const auto img = testImage(w, h);
    SCropData crop;
    // The full frame at ratio 1.5 cuts the 300 x 300 image to source rows 50 to 249, as in the
    // first crop case.
    crop.rFrame.setValues(0, 0, 1, 1);
    crop.fAspectRatio = 1.5f;
    ASSERT_TRUE(writeResultImage(&host, dir.filePath("c.ppm"), img.data(), 0, false, w, h, {}, &crop));
    FIBITMAP* b = load(dir.filePath("c.ppm"));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(FreeImage_GetWidth(b), 300u);
    ASSERT_EQ(FreeImage_GetHeight(b), 200u);
    for (int y : {0, 100, 199}) {
        // Row y of the file must equal source row y + 50; 900 samples are 300 pixels of three
        // channels.
        const auto* line = reinterpret_cast<const uint16_t*>(FreeImage_GetScanLine(b, 199 - y));
        EXPECT_TRUE(std::equal(line, line + 900, img.begin() + size_t(y + 50) * 900)) << y;
    }
    FreeImage_Unload(b);
    // A crop without text must not ask the host for a subtitle.
    EXPECT_EQ(host.subtitleCalls, 0);
}

TEST(ResultImageWriter, SubtitleBurnsWhiteTextAndBackground)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    // The fake host reports the text at this rectangle, columns 40 to 59 and rows 40 to 49.
    host.subtitleRect = QRect(40, 40, 20, 10);
    const int w = 100, h = 100;
    std::vector<uint16_t> img(size_t(w) * h * 3, 40000);
    SCropData crop;
    crop.rFrame.setValues(0, 0, 1, 1);
    crop.fAspectRatio = -1.0f;
    crop.strText = "Titel";
    crop.bTextBackground = true;
    ASSERT_TRUE(writeResultImage(&host, dir.filePath("s.ppm"), img.data(), 0, false, w, h, {}, &crop));
    EXPECT_EQ(host.subtitleCalls, 1);
    EXPECT_EQ(img[0], 40000);  // the caller's image is untouched
    FIBITMAP* b = load(dir.filePath("s.ppm"));
    ASSERT_NE(b, nullptr);
    auto at = [&](int x, int y) {
        return reinterpret_cast<const uint16_t*>(FreeImage_GetScanLine(b, h - 1 - y))[x * 3];
    };
    // Text pixels must reach at least 180/256 of full scale, (65535 * 180) >> 8 = 46079, and the
    // background box reaches past the text rectangle, darkening (38, 45) two columns to its left.
    EXPECT_GE(at(50, 45), (65535 * 180) >> 8);  // text pixel
    EXPECT_EQ(at(5, 5), 40000);                 // far outside: untouched
    EXPECT_LT(at(38, 45), 40000);               // background box beyond the text
    FreeImage_Unload(b);
}

TEST(ResultImageWriter, FailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    // Each refused write must leave things as they were: no file in the missing folder, the link
    // target's old bytes, and the old bytes of the file in the read-only folder.
    const auto img = testImage(4, 4);
    // a missing folder
    EXPECT_FALSE(writeResultImage(&host, dir.filePath("none/a.ppm"), img.data(), 0, false, 4, 4, {}, nullptr));
    // an existing link is refused and its target left as it was
    const QString target = dir.filePath("target.ppm");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // link.ppm is a symbolic link to target.ppm; writing to the link path must fail rather than
    // replace the target's contents.
    ASSERT_TRUE(QFile::link(target, dir.filePath("link.ppm")));
    EXPECT_FALSE(writeResultImage(&host, dir.filePath("link.ppm"), img.data(), 0, false, 4, 4, {}, nullptr));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    f.close();
    if (geteuid() != 0) {  // root writes into read-only folders
        QDir().mkpath(dir.filePath("ro"));
        QFile::copy(target, dir.filePath("ro/a.ppm"));
        // Only the folder loses its write permission; the write is expected to fail and the old
        // bytes to stay.
        QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(writeResultImage(&host, dir.filePath("ro/a.ppm"), img.data(), 0, false, 4, 4, {}, nullptr));
        QFile ro(dir.filePath("ro/a.ppm"));
        ASSERT_TRUE(ro.open(QIODevice::ReadOnly));
        EXPECT_EQ(ro.readAll(), QByteArray("old"));
        // Write permission is given back so that QTemporaryDir can remove the folder.
        QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
    }
}

TEST(ResultImageWriter, Jpeg8OnlyForJpgPaths)
{
    QTemporaryDir dir;
    const auto img = testImage(16, 8);
    // writeJpeg8 accepts only .jpg paths; for any other ending it fails without creating the file.
    EXPECT_TRUE(writeJpeg8(dir.filePath("a.jpg"), img.data(), 90, 16, 8));
    EXPECT_FALSE(writeJpeg8(dir.filePath("a.png"), img.data(), 90, 16, 8));
    EXPECT_FALSE(QFile::exists(dir.filePath("a.png")));
    FIBITMAP* b = load(dir.filePath("a.jpg"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(b), 16u);
    EXPECT_EQ(FreeImage_GetHeight(b), 8u);
    FreeImage_Unload(b);
}

TEST(ImageMetadata, DpiAndProgramTags)
{
    FIBITMAP* b = FreeImage_Allocate(4, 4, 24);
    setBitmapDpi(b, 300);
    // 300 dots per inch is 300 / 0.0254 = 11811.02 dots per metre, stored as 11811.
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(b), 11811u);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(b), 11811u);
    // A null bitmap must be accepted without effect.
    setBitmapDpi(nullptr, 300);
    setProgramMetadata(b);
    FITAG* tag = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_IPTC, b, "ProgramVersion", &tag));
    EXPECT_EQ(FreeImage_GetTagType(tag), FIDT_ASCII);
    const QString version = static_cast<const char*>(FreeImage_GetTagValue(tag));
    EXPECT_TRUE(version.endsWith(" V1.21.02653")) << version.toStdString();
    // The tag length counts the terminating NUL, one more than the text's length.
    EXPECT_EQ(FreeImage_GetTagLength(tag), DWORD(version.size() + 1));
    EXPECT_TRUE(FreeImage_GetMetadata(FIMD_IPTC, b, "OriginatingProgram", &tag));
    FreeImage_Unload(b);
}

// Each orientation, the mirrored ones too, is turned upright once: the
// marks land where a viewer shows them, the metadata then says "upright",
// and a second pass leaves the picture alone. Without automatic rotation
// the picture stays as stored.
TEST(ImageMetadata, EachExifOrientationIsTurnedUprightOnce)
{
    using namespace ExifPhotos;
    QTemporaryDir dir;
    // EXIF orientations run from 1 to 8, the mirrored ones included; some of them swap width and
    // height when turned upright.
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        const QString path = dir.filePath(QString("o%1.jpg").arg(o));
        ASSERT_TRUE(writeMarkedJpeg(path, uint16_t(o), 40, 24));

        // Without automatic rotation the size, the red mark and the stored orientation must all
        // come back unchanged.
        FIBITMAP* kept = applyExifOrientation(load(path), false);
        EXPECT_EQ(FreeImage_GetWidth(kept), 40u);
        EXPECT_EQ(findMarks(kept).red, eTopLeft);
        EXPECT_EQ(exifOrientation(kept), o);
        FreeImage_Unload(kept);

        FIBITMAP* upright = applyExifOrientation(load(path), true);
        ASSERT_NE(upright, nullptr);
        const SUprightView view = uprightView(o);
        EXPECT_EQ(FreeImage_GetHeight(upright) > FreeImage_GetWidth(upright), view.portrait);
        const SMarks marks = findMarks(upright);
        EXPECT_STREQ(cornerName(marks.red), cornerName(view.red));
        EXPECT_STREQ(cornerName(marks.green), cornerName(view.green));
        EXPECT_EQ(exifOrientation(upright), 1);
        // Once upright, a second call must return the same bitmap and leave the marks where they
        // are.
        EXPECT_EQ(applyExifOrientation(upright, true), upright);
        EXPECT_EQ(findMarks(upright).red, view.red);
        FreeImage_Unload(upright);
    }
}

// Every form the orientation takes in a bitmap's metadata says "upright"
// afterwards: the EXIF tag, the EXIF block a JPEG is written with, and the
// XMP packet; a written JPEG reads back upright.
TEST(ImageMetadata, MarkUprightSetsEveryStoredOrientation)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("o8.jpg");
    ASSERT_TRUE(ExifPhotos::writeMarkedJpeg(path, 8, 40, 24));
    FIBITMAP* b = load(path);
    ASSERT_NE(b, nullptr);
    // An XMP packet with orientation 8 is added so that the EXIF tag and the XMP packet both hold
    // a value other than upright before markUpright.
    const QByteArray xmp = "<x:xmpmeta><rdf:Description tiff:Orientation=\"8\"/></x:xmpmeta>";
    setMetadataTag(FIMD_XMP, b, "XMLPacket", xmp);
    markUpright(b);
    EXPECT_EQ(ExifPhotos::exifOrientation(b), 1);
    FITAG* tag = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_XMP, b, "XMLPacket", &tag));
    EXPECT_STREQ(static_cast<const char*>(FreeImage_GetTagValue(tag)),
                 "<x:xmpmeta><rdf:Description tiff:Orientation=\"1\"/></x:xmpmeta>");
    const QString written = dir.filePath("written.jpg");
    // 90 is the JPEG quality; the file read back must show orientation 1 and still carry the Make
    // tag, so markUpright changed the orientation without dropping the rest of the EXIF block.
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, b, QFile::encodeName(written).constData(), 90));
    FreeImage_Unload(b);
    FIBITMAP* back = load(written);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ExifPhotos::exifOrientation(back), 1);
    EXPECT_TRUE(FreeImage_GetMetadata(FIMD_EXIF_MAIN, back, "Make", &tag));
    FreeImage_Unload(back);
}
