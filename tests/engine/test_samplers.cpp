/*
 * Checks the image samplers against worked numbers: bilinear reads of interleaved 16-bit RGB
 * images with clamped or wrapped edges, their float, channel, 16-bit and 8-bit variants,
 * nearest-pixel reads, the large sampler, and the zoom table with its sampler. Each test builds a
 * small image with image16 from a formula, so every expected value can be traced by hand. The
 * integer bilinear blends use 14-bit weights (8192 for a half) shifted right by 14. Float results
 * are the integer result times 65537 / 2^32. The zoom table is global state that ZoomTable
 * rewrites and the zoom sampler test leaves at type 1.
 */
#include "MP_Samplers.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace test_samplers {

namespace {

// An RGB48 image whose channel c at (i, j) is given by a function.
template <typename F>
std::vector<uint16_t> image16(int w, int h, F f)
{
    // Channel c of pixel (i, j) sits at (j * w + i) * 3 + c, rows top to bottom; the size is
    // formed in size_t, so w * h * 3 is not computed in int.
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            for (int c = 0; c < 3; ++c)
                img[(size_t(j) * w + i) * 3 + c] = uint16_t(f(i, j, c));
    return img;
}

// Reads one channel of the clamped integer bilinear sampler; c picks which of the three outputs is
// returned, the first by default.
int32_t sampleI(float x, float y, int w, int h, const std::vector<uint16_t>& img, int c = 0)
{
    int32_t v[3];
    MP_tex2D16intBilinearI(x, y, w, h, img.data(), &v[0], &v[1], &v[2]);
    return v[c];
}

// The same read through the wrapping Seemless sampler; only the first channel is returned.
int32_t sampleWrapI(float x, float y, int w, int h, const std::vector<uint16_t>& img)
{
    int32_t v[3];
    MP_tex2D16intBilinearISeemless(x, y, w, h, img.data(), &v[0], &v[1], &v[2]);
    return v[0];
}

}  // namespace

TEST(Samplers, ClampedSamplerValues)
{
    // Row of width 8: column i has value 1000 * (i + 1); every row the same.
    const auto ramp = image16(8, 4, [](int i, int, int) { return 1000 * (i + 1); });
    struct Case {
        float x, y;
        int32_t expected;
    };
    const Case cases[] = {
        {3.0f, 2.0f, 4000},         // on a pixel
        {0.5f, 0.0f, 1500},         // half way
        {-0.25f, 1.0f, 750},        // extrapolation from columns 0 and 1 (weight -4096)
        {8.0f + 3.7f, 0.0f, 8000},  // past the far edge: last column
        {7.5f, 3.9f, 8000},         // last column blends with itself
    };
    // The two edges behave differently: past the right edge the last column is returned, but x =
    // -0.25 extrapolates 1000 - 0.25 * 1000 = 750 from columns 0 and 1.
    for (const auto& c : cases)
        EXPECT_EQ(sampleI(c.x, c.y, 8, 4, ramp), c.expected) << c.x << "," << c.y;

    // A step from 0 to 65535: the half weight drops the last bit, so the midpoint is 32767 rather
    // than 32768.
    const auto step = image16(2, 1, [](int i, int, int) { return i ? 65535 : 0; });
    EXPECT_EQ(sampleI(0.5f, 0.0f, 2, 1, step), 32767);  // (65535 * 8192) >> 14
}

TEST(Samplers, FloatResultsUseTheExactScale)
{
    // Column 3 is full scale in every channel and the rest is 0, so a read on column 3 must give
    // exactly 1.0f and a read on column 0 exactly 0.
    const auto img = image16(4, 4, [](int i, int, int c) { return i == 3 ? 65535 : 0; });
    float r, g, b;
    MP_tex2D16intBilinear(3.0f, 1.0f, 4, 4, img.data(), &r, &g, &b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(b, 1.0f);
    MP_tex2D16intBilinear(0.0f, 1.0f, 4, 4, img.data(), &r, &g, &b);
    EXPECT_EQ(r, 0.0f);
    // The single-channel G and IG readers return the same column as float 1.0 and integer 65535.
    EXPECT_EQ(MP_tex2D16intBilinearG(3.0f, 0.0f, 4, 4, img.data()), 1.0f);
    EXPECT_EQ(MP_tex2D16intBilinearIG(3.0f, 0.0f, 4, 4, img.data()), 65535);
}

TEST(Samplers, ChannelSamplersReadTheirChannel)
{
    // Every pixel holds 10000, 20000, 30000, so any position returns those values whatever the
    // weights; k is the float scale.
    const auto img = image16(3, 3, [](int, int, int c) { return 10000 * (c + 1); });
    const float k = float(65537.0 / 4294967296.0);
    EXPECT_FLOAT_EQ(MP_tex2D16intBilinearR(1.3f, 1.6f, 3, 3, img.data()), 10000 * k);
    EXPECT_FLOAT_EQ(MP_tex2D16intBilinearG(1.3f, 1.6f, 3, 3, img.data()), 20000 * k);
    EXPECT_FLOAT_EQ(MP_tex2D16intBilinearB(1.3f, 1.6f, 3, 3, img.data()), 30000 * k);
    int32_t s[3] = {5, 5, 5};
    // I2 adds the sample to what the outputs already hold: each starts at 5 and ends at the sample
    // plus 5.
    MP_tex2D16intBilinearI2(1.3f, 1.6f, 3, 3, img.data(), &s[0], &s[1], &s[2]);
    EXPECT_EQ(s[0], 10005);
    EXPECT_EQ(s[2], 30005);
    uint16_t u[3];
    MP_tex2D16intBilinearU16(0.2f, 0.2f, 3, 3, img.data(), &u[0], &u[1], &u[2]);
    EXPECT_EQ(u[1], 20000);
}

TEST(Samplers, RowsBlendBeforeColumnsWithoutRounding)
{
    // 2 x 2: (0,0)=0 (1,0)=100 (0,1)=1 (1,1)=7, x = y = 0.5.
    const uint16_t px[] = {0, 0, 0, 100, 100, 100, 1, 1, 1, 7, 7, 7};
    // Each column's two rows are blended and truncated by >> 14 before the horizontal blend, so 0
    // and 53 halve to 26, where an exact bilinear mean would give 27.
    const std::vector<uint16_t> img(px, px + 12);
    // left = (0 + 1) * 8192 >> 14 = 0, right = (100 + 7) * 8192 >> 14 = 53, v = 26.
    EXPECT_EQ(sampleI(0.5f, 0.5f, 2, 2, img), 26);
}

TEST(Samplers, WrapSamplers)
{
    // Eight columns from 1000 to 8000 over two identical rows, read with wrapping on both axes.
    const auto row = image16(8, 2, [](int i, int, int) { return 1000 * (i + 1); });
    // x = -0.25: columns 7 (weight 0.25) and 0 (weight 0.75).
    EXPECT_EQ(sampleWrapI(-0.25f, 0.0f, 8, 2, row), (8000 * 4096 + 1000 * 12288) >> 14);
    EXPECT_EQ(sampleWrapI(8.5f, 0.0f, 8, 2, row), sampleWrapI(0.5f, 0.0f, 8, 2, row));
    // At 7.5 the last column blends with column 0, not with itself as the clamped sampler does,
    // giving (8000 + 1000) / 2.
    EXPECT_EQ(sampleWrapI(7.5f, 0.0f, 8, 2, row), (8000 + 1000) / 2);
    // Sixteen periods across and two down still land on column 3, row 1.
    EXPECT_EQ(sampleWrapI(3.0f + 16.0f * 8, 1.0f + 2.0f * 2, 8, 2, row), 4000);
    // Far negative positions finish and land on the same period.
    EXPECT_EQ(sampleWrapI(-800000.0f + 2.0f, 0.0f, 8, 2, row), 3000);
    // -2.0e9 is a whole multiple of 8, so it lands on column 0.
    EXPECT_EQ(sampleWrapI(-2.0e9f, 0.0f, 8, 2, row), 1000);

    // A 1 x 1 image: every position, wrapped or clamped, returns its only pixel; only the first
    // channel, 1234, is checked.
    const auto one = image16(1, 1, [](int, int, int c) { return 1234 + c; });
    EXPECT_EQ(sampleWrapI(-3.7f, 5.2f, 1, 1, one), 1234);
    EXPECT_EQ(sampleI(-3.7f, 5.2f, 1, 1, one), 1234);
}

TEST(Samplers, PositionsBeyondTheIntegerRangeSampleInsideTheImage)
{
    // Column i holds 1000 * (i + 1). NaN samples column 0; a far position
    // the edge it lies beyond (clamped) or its remainder (wrapped); an
    // infinite one wraps to column 0.
    const int w = 8, h = 2;
    const auto img = image16(w, h, [](int i, int, int) { return 1000 * (i + 1); });
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(sampleI(nan, 0.0f, w, h, img), 1000);
    // Huge and infinite positions clamp to the last column, 8000, and a NaN y alongside still
    // reads inside the image.
    EXPECT_EQ(sampleI(1e30f, 0.0f, w, h, img), 8000);
    EXPECT_EQ(sampleI(inf, nan, w, h, img), 8000);
    EXPECT_EQ(sampleI(-1e30f, 0.0f, w, h, img), 1000);
    EXPECT_EQ(sampleI(-inf, 0.0f, w, h, img), 1000);
    // The wrapping sampler sends NaN on both axes to column 0.
    EXPECT_EQ(sampleWrapI(nan, nan, w, h, img), 1000);
    // 2^40 is a whole multiple of 8: column 0.
    EXPECT_EQ(sampleWrapI(1099511627776.0f, 0.0f, w, h, img), 1000);
    EXPECT_EQ(sampleWrapI(-1099511627776.0f, 0.0f, w, h, img), 1000);
    EXPECT_EQ(sampleWrapI(inf, -inf, w, h, img), 1000);
}

TEST(Samplers, EightBitSamplersLiftBytes)
{
    // An all-255 texture: these checks expect each byte b to come out as b * 256, so 65280 in
    // integer results and 65280 * 65537 / 2^32, about 0.996109, in float ones.
    std::vector<uint8_t> tex(4 * 4 * 3, 255);
    float r, g, b;
    MP_tex2D8Bilinear(1.5f, 2.25f, 4, 4, tex.data(), &r, &g, &b);
    EXPECT_NEAR(r, 0.996109f, 1e-6);
    MP_tex2D8BilinearSeemless(-1.5f, 9.25f, 4, 4, tex.data(), &r, &g, &b);
    EXPECT_NEAR(b, 0.996109f, 1e-6);
    float c0, c1;
    MP_tex2D8x2Bilinear(0.3f, 0.3f, 4, 4, tex.data(), &c0, &c1);
    EXPECT_NEAR(c1, 0.996109f, 1e-6);
    // Mono and G return the lifted value as an integer, 65280.
    EXPECT_EQ(MP_tex2D8BilinearMono(1.1f, 1.1f, 4, 4, tex.data()), 65280);
    EXPECT_EQ(MP_tex2D8BilinearG(-0.5f, 1.1f, 4, 4, tex.data()), 65280);
    EXPECT_NEAR(MP_tex2D8BilinearSeemlessG(5.5f, 1.1f, 4, 4, tex.data()), 0.996109f, 1e-6);

    // Half way between bytes 0 and 200 in channel 1: (0 + 200 * 256) / 2.
    std::vector<uint8_t> two = {9, 0, 9, 9, 200, 9};
    // Mono reads the middle byte of each pixel; the 9s around it never enter the result.
    EXPECT_EQ(MP_tex2D8BilinearMono(0.5f, 0.0f, 2, 1, two.data()), 25600);
}

TEST(Samplers, PointSamplers)
{
    // Each channel holds 100 * j + 10 * i + c, so the value returned names the pixel that was
    // read.
    const auto img = image16(5, 3, [](int i, int j, int c) { return 100 * j + 10 * i + c; });
    int32_t v[3];
    // (-2, 9) clamps to column 0, row 2: 200 and 202.
    MP_SampleNearest16(-2.0f, 9.0f, 5, 3, img.data(), &v[0], &v[1], &v[2]);
    EXPECT_EQ(v[0], 200);
    EXPECT_EQ(v[2], 202);
    // The nearest read truncates rather than rounds: (3.9, 1.9) reads column 3, row 1, giving 130.
    MP_SampleNearest16(3.9f, 1.9f, 5, 3, img.data(), &v[0], &v[1], &v[2]);
    EXPECT_EQ(v[0], 130);

    // A single 8-bit pixel: every position reads it, and each byte is lifted by 256 (255 to 65280,
    // 1 to 256).
    const uint8_t tex[] = {255, 1, 2};
    MP_SampleNearest8(7.0f, -1.0f, 1, 1, tex, &v[0], &v[1], &v[2]);
    EXPECT_EQ(v[0], 65280);
    EXPECT_EQ(v[1], 256);

    float f[3];
    const float k = float(65537.0 / 4294967296.0);
    // The wrapping float reader sends x = -1 to column 4, value 40.
    MP_SampleNearestWrapF(-1.0f, 0.0f, 5, 3, img.data(), &f[0], &f[1], &f[2]);
    EXPECT_FLOAT_EQ(f[0], 40 * k);
    // y = -4 wraps to row 2, while x = -0.5 stays on column 0, giving 200.
    MP_SampleNearestWrapF(-0.5f, -4.0f, 5, 3, img.data(), &f[0], &f[1], &f[2]);
    EXPECT_FLOAT_EQ(f[0], 200 * k);
    // (11, 3) wraps to column 1, row 0, giving 10.
    MP_SampleNearestWrapF(11.0f, 3.0f, 5, 3, img.data(), &f[0], &f[1], &f[2]);
    EXPECT_FLOAT_EQ(f[0], 10 * k);
}

TEST(Samplers, LargeSamplerClampsOnlyTheFarEdges)
{
    // Adding j keeps rows apart: at (2.5, 1) columns 2 and 3 of row 1 blend to (3001 + 4001) / 2 =
    // 3501, and at (20, 9) both axes clamp to the last pixel, 8003.
    const auto ramp = image16(8, 4, [](int i, int j, int) { return 1000 * (i + 1) + j; });
    int32_t v[3];
    MP_tex2D16intBilinearLarge(2.5f, 1.0f, 8, 4, ramp.data(), &v[0], &v[1], &v[2]);
    EXPECT_EQ(v[0], 3501);
    MP_tex2D16intBilinearLarge(20.0f, 9.0f, 8, 4, ramp.data(), &v[0], &v[1], &v[2]);
    EXPECT_EQ(v[0], 8003);
}

TEST(Samplers, ZoomTable)
{
    // z points at the table itself, so each MP_UI_CalcZoomTable call below rewrites what z reads;
    // entries up to 65535 are read.
    const int32_t* z = MP_GetZoomTable();
    // Type 1 is close to i / 4: 32767 gives 8191, yet the last entry is 16384.
    MP_UI_CalcZoomTable(1);
    EXPECT_EQ(z[16384], 4096);
    EXPECT_EQ(z[32767], 8191);
    EXPECT_EQ(z[32768], 8192);
    EXPECT_EQ(z[65535], 16384);
    // Types 2 and 4 agree at entry 16384, both giving 2399.
    for (int type : {2, 4}) {
        MP_UI_CalcZoomTable(type);
        EXPECT_EQ(z[16384], 2399) << type;
    }
    // Types 1 to 6 all start at 0, end at 16384 and never fall from one entry to the next.
    for (int type = 1; type <= 6; ++type) {
        MP_UI_CalcZoomTable(type);
        EXPECT_EQ(z[0], 0) << type;
        EXPECT_EQ(z[65535], 16384) << type;
        for (int i = 1; i < 65536; ++i)
            ASSERT_LE(z[i - 1], z[i]) << type << " " << i;  // every type rises
    }
    // Types outside 1 to 6 leave the table zero, checked at every 997th entry.
    for (int type : {0, 7, -1}) {
        MP_UI_CalcZoomTable(type);
        for (int i = 0; i < 65536; i += 997)
            ASSERT_EQ(z[i], 0) << type;
    }
}

TEST(Samplers, ZoomSamplerFollowsTheTable)
{
    // Neighbouring pixels differ in each channel, so a wrong tap or weight shows in the result.
    const auto img =
        image16(6, 6, [](int i, int j, int c) { return (i * 9001 + j * 3001 + c * 77) % 65536; });
    uint16_t a[3], b[3];
    // With type 1 the zoom sampler must stay within 16 of the U16 bilinear sampler at every tested
    // position.
    MP_UI_CalcZoomTable(1);
    for (float x : {0.1f, 1.37f, 2.5f, 4.99f})
        for (float y : {0.0f, 0.73f, 3.3f}) {
            MP_tex2D16intBilinearZoom(x, y, 6, 6, img.data(), &a[0], &a[1], &a[2]);
            MP_tex2D16intBilinearU16(x, y, 6, 6, img.data(), &b[0], &b[1], &b[2]);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(a[c], b[c], 16) << x << "," << y;
        }
    // Type 0: every zoom sample is its top-left tap.
    MP_UI_CalcZoomTable(0);
    MP_tex2D16intBilinearZoom(2.9f, 3.9f, 6, 6, img.data(), &a[0], &a[1], &a[2]);
    // (2.9, 3.9) has top-left tap (2, 3), channel 0 at index (3 * 6 + 2) * 3.
    EXPECT_EQ(a[0], img[(3 * 6 + 2) * 3]);
    // Leaves the global table at type 1 for whatever runs next.
    MP_UI_CalcZoomTable(1);
}

}  // namespace test_samplers
