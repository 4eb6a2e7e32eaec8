// Black and white point kernels run by name: the level table, the manual,
// automatic and per-channel points, and the weighed points.
#include "MP_Classify.h"
#include "MP_Dispatcher.h"
#include "MP_Progress.h"
#include "colour_kernel_support.h"
#include "image/MP_Statistics.h"

#include <cmath>
#include <limits>

namespace test_colour_bwpoint {

using namespace small_kernels;
using namespace colour_levels;

namespace {

// kPlain reads the points already in lummin and lummax; the manual, per-channel and weighed
// kernels write them into the block, and kAuto reads points measured beforehand.
constexpr const char* kPlain = "MP_calcPixelbwpoint";
constexpr const char* kManual = "MP_calcPixelmanualbwpoint";
constexpr const char* kAuto = "MP_calcPixelautomaticbwpoint";
constexpr const char* kRGB = "MP_calcPixelManualRGBpoint";
constexpr const char* kWeighed = "MP_calcPixelWeighedBW";

// Level table entry as the kernels define it, in single precision.
uint16_t Level(uint16_t x, float black, float white)
{
    // When white does not exceed black the factor falls back to 1, so inverted points 0.7 and 0.3
    // map x to x − 0.7 before clamping; points 0.2 and 0.6 give a factor of 2.5, so 0.4 maps to
    // 0.5.
    const float d = white - black;
    const float inv = d > 0.0f ? 1.0f / d : 1.0f;
    float v = (F(x) - black) * inv;
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return Store(v);
}

std::unique_ptr<MP_Params> Points(float black, float white)
{
    // No curve and no layer row; only the two points are set.
    auto p = Block(-1, -1);
    p->lummin = black;
    p->lummax = white;
    return p;
}

// Runs a kernel on the block itself (the kernels write lummin and lummax).
Image RunOn(const char* name, int32_t w, int32_t h, MP_Params& p, Image src)
{
    Image dst(src.size());
    EXPECT_EQ(MP_DispatchKernel(name, w, h, src.data(), dst.data(), 6, 6, &p, -1, 0.0f, 1.0f),
              MP_SUCCESS);
    return dst;
}

class ColourBWPoint : public colour_kernels::ColourKernel {};

}  // namespace

TEST_F(ColourBWPoint, LevelTableMapsEveryValue)
{
    struct Case {
        float black, white;
    };
    const Case cases[] = {{0.0f, 1.0f}, {0.25f, 0.25f}, {0.2f, 0.6f}, {0.7f, 0.3f}};
    const Image src = AllValues();
    for (const Case& c : cases) {
        auto p = Points(c.black, c.white);
        // The plain kernel must agree with Level on every sample of the 256 × 256 image.
        const Image out = RunOn(kPlain, 256, 256, *p, src);
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_EQ(out[i], Level(src[i], c.black, c.white))
                << c.black << ".." << c.white << " at " << src[i];
    }
    // 0..1 is the identity up to the write-back: x or x - 1, never more.
    auto p = Points(0.0f, 1.0f);
    const Image out = RunOn(kPlain, 256, 256, *p, src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_TRUE(out[i] == src[i] || out[i] + 1 == src[i]) << src[i];
    // Equal points: factor 1, values below the point become 0, the rest shift.
    EXPECT_EQ(Level(16383, 0.25f, 0.25f), 0);
    EXPECT_NEAR(Level(49151, 0.25f, 0.25f), 49151 - 16384, 1);
}

TEST_F(ColourBWPoint, ManualPointsFromTheSliders)
{
    const Image src = AllValues();
    // Defaults: black 0, white 1: no effect by the kernel table, and the
    // image comes back up to the write-back.
    auto p = Block(-1, 2);
    // Element 0 of row 1 is the white slider; setting it to 1 gives white 1 × 0.499 + 0.501 = 1,
    // with black 0 from the default.
    p->p[1][0] = 1.0f;
    EXPECT_EQ(MP_KernelHasEffect(kManual, p.get()), 0);
    Image out = RunOn(kManual, 256, 256, *p, src);
    EXPECT_EQ(p->lummin, 0.0f);
    EXPECT_NEAR(p->lummax, 1.0f, 1e-6f);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_LE(src[i] - out[i], 1);

    // Black 0.5 x 0.499, white 0.5 x 0.499 + 0.501, written into the block.
    p = Block(-1, 2);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.5f;
    EXPECT_EQ(MP_KernelHasEffect(kManual, p.get()), 1);
    out = RunOn(kManual, 256, 256, *p, src);
    // Worked: black 0.2495 and white 0.7505; the sliders map into 0..0.499 and 0.501..1, so black
    // stays below white.
    const float black = 0.5f * 0.499f, white = 0.5f * 0.499f + 0.501f;
    EXPECT_EQ(p->lummin, black);
    EXPECT_EQ(p->lummax, white);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], Level(src[i], black, white));
}

TEST_F(ColourBWPoint, AutomaticPointsStretchTheMeasuredRange)
{
    // A grey ramp from 10000 to 50000: the measured range maps to 0..65535.
    const int32_t w = 64, h = 8;
    Image src(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t c = 0; c < 3; ++c)
                src[(size_t(y) * w + x) * 3 + c] = uint16_t(10000 + x * 40000 / (w - 1));
    auto p = Block(-1, 0);
    // The weights are set first, so the measured range uses known weights.
    MP_SetLumWeights(0.299f, 0.587f, 0.114f);
    // Width and height are passed as floats; the measured points land straight in the block that
    // kAuto then reads.
    MP_GetLuminanceRange(float(w), float(h), src.data(), &p->lummin, &p->lummax);
    const float black = p->lummin, white = p->lummax;
    const Image out = RunOn(kAuto, w, h, *p, src);
    EXPECT_EQ(p->lummin, black);  // read, not written
    EXPECT_LE(out[0], 3);         // the 14-bit weights sum to a little below 1
    EXPECT_GE(out[(w - 1) * 3], 65534);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], Level(src[i], black, white));
}

TEST_F(ColourBWPoint, PerChannelPointsLeaveTheBluePairInTheBlock)
{
    const Image src = AllValues();
    auto p = Block(-1, 6);
    const float pos[6] = {0.1f, 0.9f, 0.3f, 0.6f, 0.0f, 0.2f};
    for (int32_t r = 0; r < 6; ++r)
        p->p[r][0] = pos[r];
    const Image out = RunOn(kRGB, 256, 256, *p, src);
    float black[3], white[3];
    for (int32_t c = 0; c < 3; ++c) {
        // For each channel c, sliders 2c and 2c + 1 give black and white: red 0.0499 and 0.9501,
        // green 0.1497 and about 0.798, blue 0 and about 0.601.
        black[c] = pos[2 * c] * 0.499f;
        white[c] = pos[2 * c + 1] * 0.499f + 0.501f;
    }
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], Level(src[i], black[i % 3], white[i % 3])) << i;
    EXPECT_EQ(p->lummin, black[2]);
    EXPECT_EQ(p->lummax, white[2]);
}

TEST_F(ColourBWPoint, WeighedPointsOfFlatAndUniformImages)
{
    // Flat grey g at the lowest spread: black (g - 1) / 65535, white g / 65535.
    for (uint16_t g : {uint16_t(0), uint16_t(1), uint16_t(30000), uint16_t(65535)}) {
        auto p = Block(-1, 1);
        const Image out = RunOn(kWeighed, 7, 5, *p, Gray(7, 5, g));
        // For g = 30000 the points are 29999 / 65535 and 30000 / 65535, so the grey sits at white
        // and comes out near 65535; g = 0 gives both points 0.
        EXPECT_EQ(p->lummin, g == 0 ? 0.0f : float(g - 1) / 65535.0f) << g;
        EXPECT_EQ(p->lummax, float(g) / 65535.0f) << g;
        if (g > 0)
            EXPECT_GE(out[0], 65534) << g;
    }
    // 4096 grey levels 16 apart, one pixel each, at the highest spread
    // (s = 0.25001): black at the 25 % point (the last level before the
    // 1025th sample), white at the 93.75 % point.
    Image src(size_t(4096) * 3);
    for (size_t i = 0; i < 4096; ++i)
        src[3 * i] = src[3 * i + 1] = src[3 * i + 2] = uint16_t(i * 16);
    auto p = Block(-1, 1);
    p->p[0][0] = 1.0f;
    const Image out = RunOn(kWeighed, 64, 64, *p, src);
    // The 1025th level is 1024 × 16 = 16384, so black lands one below it at 16383; white is level
    // 3839, which is 61424.
    EXPECT_EQ(p->lummin, float(1024 * 16 - 1) / 65535.0f);
    EXPECT_EQ(p->lummax, float(3839 * 16) / 65535.0f);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], Level(src[i], p->lummin, p->lummax));
}

TEST_F(ColourBWPoint, WeighedOpacityMixInFixedPoint)
{
    const Image src = Noise(40, 30);
    auto plain = Block(-1, 1);
    plain->p[0][0] = 0.8f;
    MP_Params points = *plain;
    const Image full = RunOn(kWeighed, 40, 30, points, src);
    auto half = Block(-1, 1);
    half->p[0][0] = 0.8f;
    // Element 1 of layer row 1 is the opacity in percent; 25 gives weights of 4096 and 12288 out
    // of 16384.
    half->p[1][1] = 25.0f;
    const Image mixed = RunOn(kWeighed, 40, 30, *half, src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(mixed[i], uint16_t((4096 * full[i] + 12288 * src[i]) >> 14)) << i;
}

TEST_F(ColourBWPoint, OpacityZeroWritesTheOriginalBack)
{
    const Image src = AllValues();
    auto p = Block(-1, 2);
    p->p[0][0] = 0.4f;
    p->p[1][0] = 0.4f;
    // Opacity 0 in layer row 2 must leave exactly the round-tripped original, whatever the sliders
    // do.
    p->p[2][1] = 0.0f;
    const Image out = RunOn(kManual, 256, 256, *p, src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], RoundTrip(src[i]));
}

TEST_F(ColourBWPoint, GeometryMaskZeroKeepsThePixel)
{
    const int32_t w = 48, h = 40;
    const Image src = Noise(w, h);
    auto p = Block(-1, 2);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.2f;
    // Geometry goes in row 3, with no layer row; MaskAt is used below to tell which pixels the
    // geometry covers.
    AddBlend(*p, 3, -1);
    const Image out = RunKernel(kManual, w, h, *p, src);
    int32_t outside = 0, inside = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * w + x) * 3;
            if (MaskAt(x, y, w, h) <= 0.0f) {
                ++outside;
                for (int32_t c = 0; c < 3; ++c)
                    ASSERT_EQ(out[i + c], RoundTrip(src[i + c]));
            } else if (out[i] != RoundTrip(src[i])) {
                ++inside;
            }
        }
    // Both counts must be nonzero, or the test would not check both sides of the mask.
    EXPECT_GT(outside, 0);
    EXPECT_GT(inside, 0);
}

TEST_F(ColourBWPoint, ThreadCountsAndInPlaceAgree)
{
    struct Case {
        const char* name;
        int32_t geometryRow, layerRow;
        float sliders[6];
        bool blend;
    };
    const Case cases[] = {
        {kManual, 3, 2, {0.3f, 0.4f}, false},
        {kManual, 3, 2, {0.3f, 0.4f}, true},
        {kAuto, 1, 0, {}, false},
        {kAuto, 1, 0, {}, true},
        {kRGB, 7, 6, {0.1f, 0.9f, 0.3f, 0.6f, 0.2f, 0.2f}, false},
        {kRGB, 7, 6, {0.1f, 0.9f, 0.3f, 0.6f, 0.2f, 0.2f}, true},
        {kWeighed, 2, 1, {0.6f}, false},
        {kWeighed, 2, 1, {0.6f}, true},
    };
    const int32_t w = 37, h = 150;
    const Image src = Noise(w, h, 9000);
    for (const Case& c : cases) {
        auto p = Block(-1, c.layerRow);
        for (int32_t r = 0; r < c.layerRow; ++r)
            p->p[r][0] = c.sliders[r];
        // The points are fixed here, since kAuto reads them rather than measuring the image.
        p->lummin = 0.2f;
        p->lummax = 0.7f;
        if (c.blend)
            AddBlend(*p, c.geometryRow, c.layerRow);
        SCOPED_TRACE(std::string(c.name) + (c.blend ? " blended" : " plain"));
        ExpectStableResult(c.name, w, h, *p, src);
    }
    auto p = Points(0.2f, 0.7f);
    // The plain kernel has no sliders, so it runs once, unblended, on a block that holds only the
    // points.
    ExpectStableResult(kPlain, w, h, *p, src);
}

TEST_F(ColourBWPoint, OutOfRangeControlsStayInTheTables)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {nan, -5.0f, 1e30f, -1e30f};
    const Image src = Noise(20, 9);
    for (float v : values) {
        auto p = Block(-1, 2);
        p->p[0][0] = v;
        p->p[1][0] = v;
        p->lummin = v;
        // lummax gets the negated value, so 1e30 gives crossed points, -5 gives a span wider than
        // 0..1, and NaN stays NaN.
        p->lummax = -v;
        RunKernel(kManual, 20, 9, *p, src);
        RunKernel(kPlain, 20, 9, *p, src);
        RunKernel(kWeighed, 20, 9, *p, src);
        // The outputs are discarded: each run only has to finish on these values.
        RunKernel(kRGB, 20, 9, *p, src);
    }
}

}  // namespace test_colour_bwpoint
