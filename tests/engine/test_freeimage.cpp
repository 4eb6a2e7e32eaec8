/*
 * Tests the conversions between FreeImage bitmaps and the engine's interleaved 16-bit RGB buffers.
 * The reads covered are 16-bit colour, 8-bit colour and float bitmaps; the writes are the buffer
 * back into a float bitmap and frames added into 32-bit sums. Each parameterised test runs under
 * 1, 3 and 8 engine threads, set in SetUp and reset to 1 in TearDown, so results must not depend
 * on how rows are split. The checks show that engine row 0 is the bitmap's last scan line and that
 * float data passes through a 2.2 gamma. They also show that null, mismatched or pixel-less
 * bitmaps are refused with MP_ZEROPOINTER and the buffer is left unwritten.
 */
#include "MP_Core.h"
#include "MP_State.h"
#include "engine/image/MP_FreeImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace test_freeimage {

namespace {

// Lets unique_ptr release bitmaps through FreeImage_Unload, so each bitmap a test allocates is
// freed even when an ASSERT leaves the test early.
struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

Bitmap allocate(FREE_IMAGE_TYPE type, int w, int h, int bpp)
{
    return Bitmap(FreeImage_AllocateT(type, w, h, bpp));
}

float* floatPixel(FIBITMAP* b, int x, int scanLine)
{
    return reinterpret_cast<float*>(FreeImage_GetScanLine(b, scanLine)) + x * 3;
}

// TearDown puts the thread count back to 1, so the tests after this suite start from one thread
// whatever parameter ran last.
class FreeImageConversion : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { MP_SetThreadCountInternal(GetParam()); }
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

}  // namespace

TEST_P(FreeImageConversion, RGB16RowsAreCopiedBottomUp)
{
    const int w = 3, h = 4;
    auto b = allocate(FIT_RGB16, w, h, 48);
    for (int y = 0; y < h; ++y) {
        auto* p = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(b.get(), y));
        for (int x = 0; x < w; ++x)
            p[x] = FIRGB16{uint16_t(1000 * y + x), uint16_t(20000 + x), uint16_t(65535 - y)};
    }
    std::vector<uint16_t> img(w * h * 3);
    ASSERT_EQ(MP_FreeImageRGB16ToRGB48(w, h, b.get(), FreeImage_GetPitch(b.get()), img.data()), 0);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // Engine row 0 is the top row, which is the bitmap's scan line h - 1.
            const int y = h - 1 - row;
            const uint16_t* px = &img[(row * w + x) * 3];
            EXPECT_EQ(px[0], 1000 * y + x);
            EXPECT_EQ(px[1], 20000 + x);
            EXPECT_EQ(px[2], 65535 - y);
        }
}

TEST_P(FreeImageConversion, EightBitColourIsShiftedIntoSixteenBits)
{
    // Both pixel sizes are tried: the pointer advances bpp / 8 bytes, so the fourth byte of each
    // 32-bit pixel stays unwritten and the conversion must skip it.
    for (int bpp : {24, 32}) {
        const int w = 5, h = 3;
        auto b = allocate(FIT_BITMAP, w, h, bpp);
        for (int y = 0; y < h; ++y) {
            uint8_t* p = FreeImage_GetScanLine(b.get(), y);
            for (int x = 0; x < w; ++x, p += bpp / 8) {
                p[0] = 10;  // blue
                p[1] = 20;  // green
                p[2] = uint8_t(y == 0 ? 255 : 30);
            }
        }
        std::vector<uint16_t> img(w * h * 3);
        ASSERT_EQ(MP_FreeImage8ToRGB48(w, h, b.get(), FreeImage_GetPitch(b.get()), img.data()), 0);
        // FreeImage bytes are blue, green, red, while the engine buffer is red, green, blue, with
        // each byte shifted left by 8: 30 * 256 = 7680, 20 * 256 = 5120, 10 * 256 = 2560.
        EXPECT_EQ(img[0], 7680);  // top row is scan line 2
        EXPECT_EQ(img[1], 5120);
        EXPECT_EQ(img[2], 2560);
        // 255 << 8 = 65280, not 65535, so the conversion shifts rather than rescales.
        EXPECT_EQ(img[(2 * w + 4) * 3], 65280) << bpp;  // bottom row is scan line 0
    }
}

TEST_P(FreeImageConversion, FloatImagesAreNormalisedWithTheGamma)
{
    const int w = 2, h = 2;
    auto b = allocate(FIT_RGBF, w, h, 96);
    // scan line 1 is the top engine row
    const float values[2][2][3] = {{{0.5f, 1.0f, 0.0f}, {-0.5f, 0.25f, 0.75f}},
                                   {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                floatPixel(b.get(), x, 1 - y)[c] = values[y][x][c];
    std::vector<uint16_t> img(w * h * 3);
    ASSERT_EQ(MP_FreeImageFloatToRGB48(w, h, b.get(), 0, img.data()), 0);
    EXPECT_EQ(img[0], 47823);  // trunc(0.5^(1/2.2) * 65535)
    // The image holds both 0 and 1, so 1.0 reaches the full 65535 and 0.0 stays 0.
    EXPECT_EQ(img[1], 65535);
    EXPECT_EQ(img[2], 0);
    EXPECT_EQ(img[3], 0);                           // -0.5 counts as 0 ...
    // The reading changes the bitmap in place: a negative sample is set to 0 there, not only in
    // the output.
    EXPECT_EQ(floatPixel(b.get(), 1, 1)[0], 0.0f);  // ... and is cleared in the bitmap
}

TEST_P(FreeImageConversion, DegenerateFloatImagesGiveDefinedValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float fill, special;
        bool zeroAnchor;  // one value 0, so that the range is 0 .. fill
        uint16_t fillOut, specialOut;
    };
    // Each case fills the image with fill and puts special into one green sample. A flat image, an
    // image of only negatives and the 5e7 image all come out as 0. With a 0 anchor the values run
    // from 0 to 1, so fill 1 gives 65535, NaN gives 0, +inf gives 65535 and -inf gives 0.
    const Case cases[] = {
        {"constant", 0.3f, 0.3f, false, 0, 0},
        {"all negative", -2.0f, -1.0f, false, 0, 0},
        {"range lost in float", 5.0e7f, 5.0e7f, false, 0, 0},
        {"nan", 1.0f, nan, true, 65535, 0},
        {"inf", 1.0f, inf, true, 65535, 65535},
        {"minus inf", 1.0f, -inf, true, 65535, 0},
    };
    for (const auto& c : cases) {
        const int w = 3, h = 2;
        auto b = allocate(FIT_RGBF, w, h, 96);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 3; ++k)
                    floatPixel(b.get(), x, y)[k] = c.fill;
        if (c.zeroAnchor)
            floatPixel(b.get(), 0, 0)[0] = 0.0f;
        floatPixel(b.get(), 2, 1)[1] = c.special;
        // Prefilled with 7, so a sample the conversion failed to write shows up instead of a
        // plausible 0.
        std::vector<uint16_t> img(w * h * 3, 7);
        ASSERT_EQ(MP_FreeImageFloatToRGB48(w, h, b.get(), 0, img.data()), 0) << c.name;
        EXPECT_EQ(img[(0 * w + 2) * 3 + 1], c.specialOut) << c.name;
        EXPECT_EQ(img[(1 * w + 1) * 3 + 2], c.fillOut) << c.name;
    }
}

TEST_P(FreeImageConversion, EngineImageBecomesFloatWithTheGamma)
{
    const int w = 2, h = 3;
    std::vector<uint16_t> img(w * h * 3, 0);
    img[0] = 65535;
    img[1] = 32768;
    auto b = allocate(FIT_RGBF, w, h, 96);
    ASSERT_EQ(MP_RGB48ToFreeImageFloat(w, h, b.get(), img.data()), 0);
    // Engine row 0 is written to the top scan line h - 1.
    const float* top = floatPixel(b.get(), 0, h - 1);
    EXPECT_EQ(top[0], 1.0f);
    EXPECT_NEAR(top[1], 0.2176f, 1e-4f);
    EXPECT_EQ(top[2], 0.0f);
}

// A float image read into 16 bits and written back through the reading's
// mapping keeps its values: min and max exactly, the rest to within one
// 16-bit step of the mapping (the reading truncates).
TEST_P(FreeImageConversion, FloatImagesReturnThroughTheirReadingsMapping)
{
    struct Case {
        const char* name;
        float low, high;
    };
    const Case cases[] = {{"unit range", 0.0f, 1.0f},
                          {"inside the unit range", 0.1f, 0.9f},
                          {"high dynamic range", 0.02f, 1500.0f}};
    const int w = 16, h = 9;
    for (const auto& c : cases) {
        auto b = allocate(FIT_RGBF, w, h, 96);
        std::vector<float> original;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 3; ++k) {
                    const int i = (y * w + x) * 3 + k;
                    // Values step through (i * 37) % 101 hundredths of the span, so both ends
                    // occur: i = 0 gives low, and i = 30 gives high (1110 = 10 * 101 + 100).
                    const float v = c.low + (c.high - c.low) * float((i * 37) % 101) / 100.0f;
                    floatPixel(b.get(), x, y)[k] = v;
                    original.push_back(v);
                }
        std::vector<uint16_t> img(w * h * 3);
        SFloatRange mapping;
        // The optional last argument receives the mapping the reading used: its min, range and
        // exponent.
        ASSERT_EQ(MP_FreeImageFloatToRGB48(w, h, b.get(), 0, img.data(), &mapping), 0) << c.name;
        EXPECT_EQ(mapping.min, c.low) << c.name;
        EXPECT_NEAR(mapping.range, double(c.high) - double(c.low), 1e-4) << c.name;
        auto back = allocate(FIT_RGBF, w, h, 96);
        // Writes the 16-bit buffer back through exactly the mapping the reading reported.
        ASSERT_EQ(MP_RGB48ToFreeImageFloatRange(w, h, back.get(), img.data(), mapping), 0);
        // One 16-bit step at the top of the range, where the steps are widest.
        const double step =
            mapping.range * (1.0 - std::pow(1.0 - 1.0 / 65535.0, 1.0 / mapping.exponent));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 3; ++k) {
                    const float v = original[size_t((y * w + x) * 3 + k)];
                    const float r = floatPixel(back.get(), x, y)[k];
                    // The ends map to codes 0 and 65535, so they must return exactly; the 1.01
                    // factor below leaves room for float rounding.
                    if (v == c.low || v == c.high)
                        EXPECT_FLOAT_EQ(r, v) << c.name;
                    else
                        EXPECT_NEAR(r, v, step * 1.01) << c.name;
                }
    }
    auto b = allocate(FIT_RGBF, w, h, 96);
    std::vector<uint16_t> img(w * h * 3, 0);
    // A null buffer and a width that does not match the bitmap are both refused with
    // MP_ZEROPOINTER.
    EXPECT_EQ(MP_RGB48ToFreeImageFloatRange(w, h, b.get(), nullptr, SFloatRange{}), MP_ZEROPOINTER);
    EXPECT_EQ(MP_RGB48ToFreeImageFloatRange(w + 1, h, b.get(), img.data(), SFloatRange{}),
              MP_ZEROPOINTER);
}

TEST_P(FreeImageConversion, FramesAccumulateIntoSums)
{
    const int w = 3, h = 5;
    std::vector<uint16_t> frame(w * h * 3);
    // uint16_t wraps the products from i = 17 on (68000 becomes 2464), so samples spread across
    // the whole 16-bit range.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = uint16_t(i * 4000);
    std::vector<int32_t> sums(frame.size(), 0);
    EXPECT_EQ(MP_AccumulateFrame(w, h, sums.data(), frame.data()), 0);
    // A second pass must add onto the first rather than overwrite it; int32 sums hold 2 * 65535
    // easily.
    EXPECT_EQ(MP_AccumulateFrame(w, h, sums.data(), frame.data()), 0);
    for (size_t i = 0; i < frame.size(); ++i)
        ASSERT_EQ(sums[i], 2 * int32_t(frame[i]));
}

// Instantiates every TEST_P above under 1, 3 and 8 threads.
INSTANTIATE_TEST_SUITE_P(Threads, FreeImageConversion, ::testing::Values(1, 3, 8));

TEST(FreeImageConversionChecks, MismatchedBitmapsAreRefused)
{
    std::vector<uint16_t> img(4 * 4 * 3, 9);
    auto rgb16 = allocate(FIT_RGB16, 4, 4, 48);
    auto rgbf = allocate(FIT_RGBF, 4, 4, 96);
    auto grey = allocate(FIT_BITMAP, 4, 4, 8);
    // The refusals are a null bitmap, a width of 5 against a 4-wide bitmap, a float bitmap given
    // to the 16-bit reader, an 8-bit grey bitmap given to the colour reader, and a 16-bit bitmap
    // given to the float reader.
    EXPECT_EQ(MP_FreeImageRGB16ToRGB48(4, 4, nullptr, 0, img.data()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_FreeImageRGB16ToRGB48(5, 4, rgb16.get(), 0, img.data()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_FreeImageRGB16ToRGB48(4, 4, rgbf.get(), 0, img.data()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_FreeImage8ToRGB48(4, 4, grey.get(), 0, img.data()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_FreeImageFloatToRGB48(4, 4, rgb16.get(), 0, img.data()), MP_ZEROPOINTER);
    EXPECT_EQ(MP_RGB48ToFreeImageFloat(4, 4, rgbf.get(), nullptr), MP_ZEROPOINTER);
    // No refused call may have written into the buffer.
    EXPECT_EQ(img, std::vector<uint16_t>(4 * 4 * 3, 9));
}

// A bitmap of the type and size, saved as TIFF and read back header-only.
Bitmap headerOnly(FREE_IMAGE_TYPE type, int bpp)
{
    // Produces a bitmap that keeps its type and size but carries no pixel data: it saves a 4 x 4
    // bitmap as TIFF to memory, then reloads it with FIF_LOAD_NOPIXELS. If saving fails, the
    // returned Bitmap is empty.
    Bitmap full = allocate(type, 4, 4, bpp);
    FIMEMORY* mem = FreeImage_OpenMemory();
    Bitmap header;
    if (FreeImage_SaveToMemory(FIF_TIFF, full.get(), mem, 0)) {
        // Rewinds the stream so the load reads from its start rather than from where the save
        // stopped.
        FreeImage_SeekMemory(mem, 0, SEEK_SET);
        header.reset(FreeImage_LoadFromMemory(FIF_TIFF, mem, FIF_LOAD_NOPIXELS));
    }
    // The memory stream is closed on both paths; the loaded header was created by the load.
    FreeImage_CloseMemory(mem);
    return header;
}

TEST(FreeImageConversionChecks, BitmapsWithoutPixelsAreRefused)
{
    std::vector<uint16_t> img(4 * 4 * 3, 9);
    struct Case {
        FREE_IMAGE_TYPE type;
        int bpp;
    };
    for (const Case c : {Case{FIT_RGB16, 48}, Case{FIT_RGBF, 96}, Case{FIT_BITMAP, 24}}) {
        Bitmap empty = headerOnly(c.type, c.bpp);
        // The header is checked before use, so the refusal can only come from the missing pixels.
        ASSERT_TRUE(empty) << c.type;
        ASSERT_EQ(FreeImage_GetImageType(empty.get()), c.type);
        ASSERT_EQ(FreeImage_GetWidth(empty.get()), 4u);
        ASSERT_FALSE(FreeImage_HasPixels(empty.get()));
        FIBITMAP* b = empty.get();
        // Picks the reader that matches the bitmap type, so the pixel-less state is the only thing
        // wrong.
        const int32_t r = c.type == FIT_RGB16  ? MP_FreeImageRGB16ToRGB48(4, 4, b, 0, img.data())
                          : c.type == FIT_RGBF ? MP_FreeImageFloatToRGB48(4, 4, b, 0, img.data())
                                               : MP_FreeImage8ToRGB48(4, 4, b, 0, img.data());
        EXPECT_EQ(r, MP_ZEROPOINTER) << c.type;
        if (c.type == FIT_RGBF)
            EXPECT_EQ(MP_RGB48ToFreeImageFloat(4, 4, b, img.data()), MP_ZEROPOINTER);
    }
    EXPECT_EQ(img, std::vector<uint16_t>(4 * 4 * 3, 9));
}

}  // namespace test_freeimage
