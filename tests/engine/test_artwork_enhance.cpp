// Artistic enhancer and oil paint: flat images, dots and ramps, the window
// mean's number format, panorama columns, blending, out-of-range controls,
// thread counts and in place.
#include "MP_Curves.h"
#include "colour_kernel_support.h"

#include <cmath>
#include <limits>

namespace test_artwork_enhance {

namespace {

using namespace colour_kernels;

constexpr const char* kArtwork = "MP_calcPixelArtworkEnhance";
constexpr const char* kOilpaint = "MP_calcPixelOilpaint";

// A block whose radius slider gives r0 = trunc(radius x 500) at full
// preview scale, step 1 below 100 px, and a square window of half-width r
// in every row (lx as the kernel executor would fill it, but square).
std::unique_ptr<MP_Params> Window(int32_t layerRow, float radius, int32_t r)
{
    auto p = Block(-1, layerRow);
    p->loopstep = 1;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->cpu_loopstep_mulitplier = 100.0f;
    p->p[0][0] = radius;
    for (int32_t dy = -r; dy <= r; ++dy)
        p->lx[MP_MAX_KERNEL_HEIGHT + dy] = int16_t(r);
    p->lx_max = int16_t(r);
    return p;
}

// Radius slider positions of 2 and 3 px.
constexpr float kR2 = 0.0041f;
constexpr float kR3 = 0.0061f;

std::unique_ptr<MP_Params> Artwork(float detail, int32_t layerRow = 2)
{
    auto p = Window(layerRow, kR3, 3);
    p->p[1][0] = detail;
    return p;
}

std::unique_ptr<MP_Params> Oilpaint(float radius = kR2, int32_t r = 2)
{
    return Window(1, radius, r);
}

class ArtworkEnhance : public ColourKernel {};

TEST_F(ArtworkEnhance, FlatImageUnchangedForEveryDetail)
{
    const Image flat = Flat(9, 8, 12000, 30000, 50000);
    for (float detail : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(RunKernel(kArtwork, 9, 8, *Artwork(detail), flat), RoundTripImage(flat))
            << detail;
}

TEST_F(ArtworkEnhance, BrightDotBrightenedDarkDotDarkened)
{
    for (float detail : {0.0f, 1.0f}) {
        Image bright = Gray(9, 9, 10000);
        At(bright, 9, 4, 4)[0] = At(bright, 9, 4, 4)[1] = At(bright, 9, 4, 4)[2] = 40000;
        EXPECT_GT(Get(RunKernel(kArtwork, 9, 9, *Artwork(detail), bright), 9, 4, 4), 40000)
            << detail;
        Image dark = Gray(9, 9, 40000);
        At(dark, 9, 4, 4)[0] = At(dark, 9, 4, 4)[1] = At(dark, 9, 4, 4)[2] = 10000;
        EXPECT_LT(Get(RunKernel(kArtwork, 9, 9, *Artwork(detail), dark), 9, 4, 4), 10000) << detail;
    }
}

TEST_F(ArtworkEnhance, HigherDetailCountsSmallDifferencesMore)
{
    // The first bright column beside a step: its window mean lies a little
    // below its own luminance. q = 0.001 counts that small difference almost
    // fully, q = 0.501 about by its square root.
    Image step = Gray(15, 7, 20000);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 7; x < 15; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(step, 15, x, y)[ch] = 40000;
    const Image low = RunKernel(kArtwork, 15, 7, *Artwork(0.0f), step);
    const Image high = RunKernel(kArtwork, 15, 7, *Artwork(1.0f), step);
    const int32_t v = 40000;
    EXPECT_GT(std::abs(int32_t(Get(high, 15, 7, 3)) - v),
              std::abs(int32_t(Get(low, 15, 7, 3)) - v));
}

TEST_F(ArtworkEnhance, OilpaintKeepsRampAndFlattensDots)
{
    // Interior pixels of a ramp: about half of each window is darker.
    Image ramp(size_t(12) * 6 * 3);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 12; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(ramp, 12, x, y)[ch] = uint16_t(5000 + 1000 * x + 10 * y + ch);
    const Image kept = RunKernel(kOilpaint, 12, 6, *Oilpaint(), ramp);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 2; x < 10; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                ASSERT_EQ(Get(kept, 12, x, y, ch), Get(ramp, 12, x, y, ch)) << x << "," << y;

    // A bright and a dark dot in a 5 x 5 window (n = 25): the window mean
    // trunc(sum x f), f = 1/25 in single precision (just below 1/25).
    struct Dot {
        uint16_t v, red;
    };
    for (const Dot& d : {Dot{50000, 11599}, Dot{100, 9603}}) {  // (v + 240000) / 25, less one
        Image img = Gray(9, 9, 10000);
        At(img, 9, 4, 4)[0] = d.v;
        const Image out = RunKernel(kOilpaint, 9, 9, *Oilpaint(), img);
        EXPECT_EQ(Get(out, 9, 4, 4, 0), d.red) << d.v;
        EXPECT_EQ(Get(out, 9, 4, 4, 1), 9999) << d.v;
    }
}

TEST_F(ArtworkEnhance, OilpaintWindowOfOwnColourTakesTruncatedMean)
{
    // darker = 0: the pixel takes the mean trunc(n v f); with n = 25 the
    // single-precision 1/25 lies below 1/25, so 1000 becomes 999. A corner
    // sees n = 9 samples, where 1/9 rounds up: it stays 1000.
    const Image out = RunKernel(kOilpaint, 7, 7, *Oilpaint(), Gray(7, 7, 1000));
    EXPECT_EQ(Get(out, 7, 3, 3), 999);
    EXPECT_EQ(Get(out, 7, 0, 0), 1000);
}

TEST_F(ArtworkEnhance, OilpaintRadiusZeroUsesOnePixel)
{
    // Slider 0 gives r = 1; the block's widths are 0, so the window is the
    // column dy = -1..1: a bright pixel among darker ones takes their mean.
    auto p = Oilpaint(0.0f, 0);
    Image img = Gray(3, 5, 3000);
    At(img, 3, 1, 2)[0] = 9000;
    const Image out = RunKernel(kOilpaint, 3, 5, *p, img);
    EXPECT_EQ(Get(out, 3, 1, 2, 0), uint16_t(int32_t(15000.0 * double(1.0f / 3.0f))));
}

TEST_F(ArtworkEnhance, PanoramaWrapsColumnsOfBothKernels)
{
    Image img = Noise(14, 9, 8000);
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t ch = 0; ch < 3; ++ch)
            At(img, 14, 13, y)[ch] = 60000;
    for (const char* name : {kArtwork, kOilpaint}) {
        auto p = name == kArtwork ? Artwork(0.5f) : Oilpaint();
        const Image off = RunKernel(name, 14, 9, *p, img);
        PanoramaGuard pano(1);
        const Image on = RunKernel(name, 14, 9, *p, img);
        EXPECT_NE(Get(on, 14, 0, 4), Get(off, 14, 0, 4)) << name;
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 4; x < 10; ++x)
                ASSERT_EQ(Get(on, 14, x, y), Get(off, 14, x, y)) << name << " " << x << "," << y;
        ExpectStableResult(name, 14, 9, *p, img);
    }
}

TEST_F(ArtworkEnhance, BlendKeepsMaskedOutPixels)
{
    const int32_t w = 24, h = 20;
    const Image src = Noise(w, h, 9000);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layerRow, geometryRow;
    };
    Case cases[] = {{kArtwork, Artwork(0.7f), 2, 3}, {kOilpaint, Oilpaint(), 1, 2}};
    for (Case& c : cases) {
        AddBlend(*c.p, c.geometryRow, c.layerRow);
        const Image out = RunKernel(c.name, w, h, *c.p, src);
        int32_t masked = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (colour_levels::MaskAt(x, y, w, h) <= 0.0f) {
                    ++masked;
                    for (int32_t ch = 0; ch < 3; ++ch)
                        ASSERT_EQ(Get(out, w, x, y, ch), RoundTrip(Get(src, w, x, y, ch)))
                            << c.name;
                }
        EXPECT_GT(masked, 0) << c.name;
        EXPECT_NE(out, RoundTripImage(src)) << c.name;
        ExpectStableResult(c.name, w, h, *c.p, src);
    }
}

TEST_F(ArtworkEnhance, StableForThreadCountsAndInPlace)
{
    const Image src = Noise(31, 200, 12000);
    ExpectStableResult(kArtwork, 31, 200, *Artwork(0.3f), src);
    ExpectStableResult(kOilpaint, 31, 200, *Oilpaint(kR3, 3), src);
    // A step above 1 (the window sampled on a grid) and the executor's
    // own footprint widths.
    auto p = Oilpaint(0.03f, 0);
    p->cpu_loopstep_mulitplier = 5.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(15, p.get());
    ExpectStableResult(kOilpaint, 31, 200, *p, src);
    p->p[1][0] = 0.4f;
    p->p[2][1] = 100.0f;
    ExpectStableResult(kArtwork, 31, 200, *p, src);
}

TEST_F(ArtworkEnhance, OutOfRangeControlsStayInsideTheTables)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Image src = Noise(10, 8, 9000);
    for (float v : {nan, -3.0f, 7.0f, 1e30f}) {
        for (const char* name : {kArtwork, kOilpaint}) {
            auto p = Window(name == kArtwork ? 2 : 1, v, 3);
            p->p[1][0] = v;
            // Widths far beyond the window tables.
            for (int32_t i = 0; i < 2 * MP_MAX_KERNEL_HEIGHT + 1; ++i)
                p->lx[i] = 30000;
            int32_t r = 0;
            RunKernel(name, 10, 8, *p, src, 3, false, &r);
            EXPECT_EQ(r, MP_SUCCESS) << name << " " << v;
        }
    }
}

}  // namespace

}  // namespace test_artwork_enhance
