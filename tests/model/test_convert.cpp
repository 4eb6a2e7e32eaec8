/*
 * Tests the conversion of decoded FreeImage bitmaps into interleaved 16-bit RGB buffers. Small
 * builders make 6 x 4 bitmaps whose top row differs from the rest, and cases() pairs each builder
 * with a file name, a save format and the expected top and rest pixels for the one-thread and
 * parallel forms. EveryPixelTypeFromItsFile saves every bitmap, loads them all through
 * CImageLoader, converts each loaded bitmap directly with own_FreeImage_ConvertToRGB16 and a clone
 * of it through CExposure::Load, then compares whole rows. The other tests cover bitmaps without
 * pixels and the negative samples that the normalising forms clear in the source bitmap.
 */
#include "ModelTestSupport.h"

#include "model/CExposure.h"
#include "model/FreeImageConvert.h"
#include "model/ImageLoader.h"

#include "MP_State.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

using namespace ModelTest;

namespace {

// Pictures are kept tiny so that expectRows can check every pixel; each converted buffer holds W *
// H * 3 uint16 samples.
constexpr int W = 6, H = 4;
using Pixel = std::array<uint16_t, 3>;

// Fills scan line y (FreeImage's rows, bottom up) of a bitmap.
template <typename T>
T* line(FIBITMAP* b, int y) { return reinterpret_cast<T*>(FreeImage_GetScanLine(b, y)); }

// Every picture has one value in its top row and another in the rest, so the
// row order shows.
template <typename T, int N>
Bitmap twoRowBitmap(FREE_IMAGE_TYPE type, int bpp, std::array<T, N> top, std::array<T, N> rest)
{
    // FreeImage scan line H - 1 is the top row of the picture, while expectRows wants the top
    // value in row 0 of the converted buffer, so the conversion must write its rows top down.
    Bitmap b(FreeImage_AllocateT(type, W, H, bpp));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < N; ++c)
                line<T>(b.get(), y)[x * N + c] = y == H - 1 ? top[c] : rest[c];
    return b;
}

Bitmap rgb8(std::array<BYTE, 3> top, std::array<BYTE, 3> rest)
{
    // The FI_RGBA_* offsets put each value into FreeImage's own byte order for the platform, so v
    // always reads as red, green, blue.
    Bitmap b(FreeImage_Allocate(W, H, 24));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const auto& v = y == H - 1 ? top : rest;
            BYTE* p = line<BYTE>(b.get(), y) + x * 3;
            p[FI_RGBA_RED] = v[0];
            p[FI_RGBA_GREEN] = v[1];
            p[FI_RGBA_BLUE] = v[2];
        }
    return b;
}

// With grey set, the palette is the identity and the top row uses index 128; otherwise entry 1
// becomes red 200, green 100, blue 50 and the top row uses index 1. Index 0 is black in both
// cases.
Bitmap palette8(bool grey)
{
    Bitmap b(FreeImage_Allocate(W, H, 8));
    RGBQUAD* pal = FreeImage_GetPalette(b.get());
    for (int i = 0; i < 256; ++i)
        pal[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    if (!grey)
        pal[1] = RGBQUAD{50, 100, 200, 0};  // blue, green, red
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            line<BYTE>(b.get(), y)[x] = y == H - 1 ? (grey ? 128 : 1) : 0;
    return b;
}

// The top row has every bit set; the expected 65280 equals that of 8-bit white, 255 * 256.
Bitmap packed565()
{
    Bitmap b(FreeImage_Allocate(W, H, 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            line<WORD>(b.get(), y)[x] = y == H - 1 ? 0xFFFF : 0x0000;
    return b;
}

// gammaSample gives the one-thread result for a float in 0..1: v^(1/gamma) * 65535, capped at
// 65535 and truncated. normalisedSample gives t^exponent * 65535, truncated and not capped.
uint16_t gammaSample(float v) { return uint16_t(int32_t(std::min(std::pow(v, 1.0f / MP_GetGamma()) * 65535.0f, 65535.0f))); }
uint16_t normalisedSample(double t, float exponent) { return uint16_t(int32_t(float(std::pow(t, double(exponent))) * 65535.0f)); }

struct Case
{
    const char* file;
    FREE_IMAGE_FORMAT format;
    std::function<Bitmap()> make;
    // top is the expected first row and rest the expected rows below it, both for a conversion
    // without the parallel flag.
    Pixel top, rest;            // expected, one-thread form
    Pixel parallelRest;         // expected rest with the parallel flag (top is the same)
    // A refused case expects MP_CONVERT_UNSUPPORTED and a failed Load.
    bool refused = false;
};

std::vector<Case> cases()
{
    // The rgbaf samples already lie in 0..1, so their exponent is just 1/gamma: for example, green
    // 0.5 is expected to become 0.5^e * 65535.
    const float e = 1.0f / MP_GetGamma();  // range 0..1: no addition to the gamma
    const float eHalf = 1.0f / (MP_GetGamma() + std::log(std::log(1.5f) + 1.0f));
    (void)eHalf;
    // 8-bit samples are expected to be multiplied by 256 rather than stretched to 65535: 255 gives
    // 65280 and 10 gives 2560. The JPEG uses all-white rows and quality 100 so that lossy coding
    // does not change the expected values, and its non-ASCII name exercises QFile::encodeName.
    return {
        {"rgb8.png", FIF_PNG, [] { return rgb8({255, 255, 255}, {10, 20, 30}); },
         {65280, 65280, 65280}, {2560, 5120, 7680}, {2560, 5120, 7680}},
        {"weiß ü.jpg", FIF_JPEG, [] { return rgb8({255, 255, 255}, {255, 255, 255}); },
         {65280, 65280, 65280}, {65280, 65280, 65280}, {65280, 65280, 65280}},
        {"rgb16.png", FIF_PNG, [] { return twoRowBitmap<WORD, 3>(FIT_RGB16, 48, {1000, 2000, 3000}, {7, 8, 9}); },
         {1000, 2000, 3000}, {7, 8, 9}, {7, 8, 9}},
        {"palette.png", FIF_PNG, [] { return palette8(false); },
         {51200, 25600, 12800}, {0, 0, 0}, {0, 0, 0}},
        {"grey.png", FIF_PNG, [] { return palette8(true); },
         {32768, 32768, 32768}, {0, 0, 0}, {0, 0, 0}},
        {"packed565.bmp", FIF_BMP, packed565, {65280, 65280, 65280}, {0, 0, 0}, {0, 0, 0}},
        {"rgb16.tif", FIF_TIFF, [] { return twoRowBitmap<WORD, 3>(FIT_RGB16, 48, {11, 22, 33}, {44, 55, 66}); },
         {11, 22, 33}, {44, 55, 66}, {44, 55, 66}},
        {"rgba16.tif", FIF_TIFF, [] { return twoRowBitmap<WORD, 4>(FIT_RGBA16, 64, {1, 2, 3, 4}, {5, 6, 7, 8}); },
         {1, 2, 3}, {5, 6, 7}, {5, 6, 7}},
        {"uint16.tif", FIF_TIFF, [] { return twoRowBitmap<WORD, 1>(FIT_UINT16, 16, {4321}, {9}); },
         {4321, 4321, 4321}, {9, 9, 9}, {9, 9, 9}},
        // all samples equal: the range becomes 0.001 and everything is black
        {"flat.tif", FIF_TIFF, [] { return twoRowBitmap<float, 1>(FIT_FLOAT, 32, {0.5f}, {0.5f}); },
         {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // negative samples count as 0 for the minimum
        {"float.tif", FIF_TIFF, [] { return twoRowBitmap<float, 1>(FIT_FLOAT, 32, {1.0f}, {-3.0f}); },
         {65535, 65535, 65535}, {0, 0, 0}, {0, 0, 0}},
        // above 1: clipped in one thread, normalised to 0.5..2 with the flag
        {"rgbf.tif", FIF_TIFF, [] { return twoRowBitmap<float, 3>(FIT_RGBF, 96, {2.0f, 2.0f, 2.0f}, {0.5f, 0.5f, 0.5f}); },
         {65535, 65535, 65535}, {gammaSample(0.5f), gammaSample(0.5f), gammaSample(0.5f)}, {0, 0, 0}},
        {"rgbaf.tif", FIF_TIFF, [] { return twoRowBitmap<float, 4>(FIT_RGBAF, 128, {1.0f, 0.5f, 0.25f, 9.0f}, {0, 0, 0, 9.0f}); },
         {65535, normalisedSample(0.5, e), normalisedSample(0.25, e)}, {0, 0, 0}, {0, 0, 0}},
        {"uint32.tif", FIF_TIFF, [] { return twoRowBitmap<DWORD, 1>(FIT_UINT32, 32, {7}, {7}); },
         {}, {}, {}, true},
    };
}

// Row-major and interleaved: for x = 2 and y = 1 the index is (1 * 6 + 2) * 3 = 24.
Pixel pixelAt(const std::vector<uint16_t>& image, int x, int y)
{
    const size_t i = (size_t(y) * W + x) * 3;
    return {image[i], image[i + 1], image[i + 2]};
}

// Because ASSERT_EQ sits in a void helper, the first wrong pixel ends only this helper; the
// calling test goes on to the next case.
void expectRows(const std::vector<uint16_t>& image, Pixel top, Pixel rest, const std::string& what)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(pixelAt(image, x, y), y == 0 ? top : rest) << what << " at " << x << "," << y;
}

class Conversion : public ::testing::Test
{
protected:
    FakeHost host;
    QTemporaryDir dir;
};

}  // namespace

// Files of every supported kind are written, loaded on the loader threads and
// converted in both forms; unsupported pixel types are refused with the
// file's name and the message.
TEST_F(Conversion, EveryPixelTypeFromItsFile)
{
    // Every file is added before Run, and m_Bitmaps is then read by the index each file was added
    // at.
    const std::vector<Case> all = cases();
    CImageLoader loader;
    for (const Case& c : all) {
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        Bitmap b = c.make();
        ASSERT_TRUE(b) << c.file;
        ASSERT_TRUE(FreeImage_Save(c.format, b.get(), QFile::encodeName(path).constData(),
                                   c.format == FIF_JPEG ? 100 : 0)) << c.file;
        loader.AddFile(path, true);
    }
    loader.Run();
    ASSERT_EQ(loader.m_Bitmaps.size(), int(all.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        FIBITMAP* loaded = loader.m_Bitmaps[int(i)];
        ASSERT_NE(loaded, nullptr) << c.file;
        // None of these files gives a RAW preview brightness; the tests also pass -1 to Load when
        // there is none.
        EXPECT_EQ(loader.m_RawPreviewLuminances[int(i)], -1.0f);
        // The 0xBEEF fill shows that a refused conversion writes nothing at all.
        std::vector<uint16_t> image(W * H * 3, 0xBEEF);
        // The clone is taken first because loaded is unloaded below, and the normalising forms can
        // rewrite samples in their source bitmap. The exposure therefore gets its own unchanged
        // copy.
        FIBITMAP* copy = FreeImage_Clone(loaded);
        const int result = own_FreeImage_ConvertToRGB16(loaded, image.data(), false);
        if (c.refused) {
            EXPECT_EQ(result, MP_CONVERT_UNSUPPORTED);
            EXPECT_EQ(image, std::vector<uint16_t>(W * H * 3, 0xBEEF));
        } else {
            EXPECT_EQ(result, 0) << c.file;
            expectRows(image, c.top, c.rest, std::string(c.file) + " one thread");
        }
        FreeImage_Unload(loaded);

        // The exposure converts with the parallel flag.
        ProgressRecorder progress;
        CExposure exposure;
        // SetImage has to come before Load; it gets the same path so that the refusal message
        // names this file.
        ASSERT_TRUE(exposure.SetImage(dir.filePath(QString::fromUtf8(c.file)), copy));
        const bool loadedOk = exposure.Load(copy, -1.0f);
        if (c.refused) {
            EXPECT_FALSE(loadedOk);
            EXPECT_EQ(progress.texts(2), QStringList{QString::fromUtf8(c.file) + ": Datei konnte nicht geladen werden."});
            continue;
        }
        ASSERT_TRUE(loadedOk) << c.file;
        // The full-size image is compared here, so in this setup m_pImage must still be present
        // after Load.
        std::vector<uint16_t> converted(exposure.m_pImage, exposure.m_pImage + W * H * 3);
        expectRows(converted, c.top, c.parallelRest, std::string(c.file) + " parallel");
    }
}

// Both a bitmap read with FIF_LOAD_NOPIXELS and a null pointer must give MP_ZEROPOINTER and leave
// all 12 samples (2 x 2 x 3) at 7. CExposure then reports the pixel-less bitmap through the same
// message as an unsupported type.
TEST_F(Conversion, BitmapsWithoutPixelsAreRefused)
{
    std::vector<uint16_t> image(12, 7);
    const QByteArray png = QFile::encodeName(dir.filePath("small.png"));
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, solidBitmap(2, 2, 1, 2, 3).get(), png.constData(), 0));
    auto headerOnly = [&] { return FreeImage_Load(FIF_PNG, png.constData(), FIF_LOAD_NOPIXELS); };
    Bitmap header(headerOnly());
    ASSERT_FALSE(FreeImage_HasPixels(header.get()));
    EXPECT_EQ(own_FreeImage_ConvertToRGB16(header.get(), image.data(), true), MP_ZEROPOINTER);
    EXPECT_EQ(own_FreeImage_ConvertToRGB16(nullptr, image.data(), false), MP_ZEROPOINTER);
    EXPECT_EQ(image, std::vector<uint16_t>(12, 7));

    ProgressRecorder progress;
    CExposure exposure;
    Bitmap pixels = solidBitmap(2, 2, 1, 2, 3);
    ASSERT_TRUE(exposure.SetImage("/x/leer.tif", pixels.get()));
    EXPECT_FALSE(exposure.Load(headerOnly(), -1.0f));
    EXPECT_EQ(progress.texts(2), QStringList{"leer.tif: Datei konnte nicht geladen werden."});
}

TEST_F(Conversion, NormalisingFormsClearNegativeSamplesInTheBitmap)
{
    struct Case { FREE_IMAGE_TYPE type; int bpp, channels; bool parallel; bool clears; };
    // Per the table, RGBF with the flag and RGBAF and FLOAT without it clear negatives in place,
    // while RGBF without the flag leaves the bitmap as it is.
    const Case cases[] = {{FIT_RGBF, 96, 3, true, true}, {FIT_RGBAF, 128, 4, false, true},
                          {FIT_FLOAT, 32, 1, false, true}, {FIT_RGBF, 96, 3, false, false}};
    for (const Case& c : cases) {
        Bitmap b(FreeImage_AllocateT(c.type, W, H, c.bpp));
        for (int y = 0; y < H; ++y)
            for (int i = 0; i < W * c.channels; ++i)
                line<float>(b.get(), y)[i] = (i % 2) ? -1.5f : 0.75f;
        std::vector<uint16_t> image(W * H * 3);
        ASSERT_EQ(own_FreeImage_ConvertToRGB16(b.get(), image.data(), c.parallel), 0);
        EXPECT_EQ(line<float>(b.get(), 1)[1], c.clears ? 0.0f : -1.5f) << c.type << " " << c.parallel;
        // For RGB and RGBA, image[1] is the green of the first pixel, taken from -1.5, and must be
        // 0. Grey FLOAT repeats one value into all three channels, so it equals image[0].
        EXPECT_EQ(image[1], c.channels == 1 ? image[0] : 0) << c.type;
    }
}
