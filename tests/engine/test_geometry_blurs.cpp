// The geometry family's position-dependent blurs: focus and tilt-shift.
#include "colour/MP_ColourFrame.h"
#include "denoise/MP_DifferenceTables.h"
#include "geometry_test_support.h"

#include "MP_Curves.h"

#include <cmath>

namespace test_geometry_blurs {

namespace {

using namespace geometry_kernels;

class GeometryBlurs : public ColourKernel {};

// A block whose footprint is the executor's for radius r (unit multiplier 1,
// no loop-step thinning).
void Footprint(MP_Params& p, float p0, int32_t r)
{
    p.p[0][0] = p0;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.cpu_loopstep_mulitplier = 1000.0f;
    p.loopstep = 1;
    p.kernel_exponent = 2.0f;
    MP_CalcKernelWidths(r, &p);
}

TEST_F(GeometryBlurs, FocusKeepsItsCentreAndBlursTowardTheEdges)
{
    const int32_t w = 25, h = 19;
    const Image src = Colourful(w, h);
    auto p = Defaults("MP_calcPixelFocus");
    Footprint(*p, 3.0f / 500.0f, 3);
    Position(*p, 2, 12.0f / w, 9.0f / h);
    p->p[1][0] = 0.0f;  // the smallest sharp zone
    const Image out = RunKernel("MP_calcPixelFocus", w, h, *p, src);
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_EQ(Get(out, w, 12, 9, ch), Get(src, w, 12, 9, ch));
    EXPECT_LT(MaxDiff(out, src), 65535);
    EXPECT_NE(Get(out, w, 2, 2, 1), Get(src, w, 2, 2, 1));
    // The difference weights: 4 for equal luminance, 0.8 at the largest
    // difference either way.
    const float* d = MP_GetDifferenceReciprocalTable();
    EXPECT_FLOAT_EQ(d[0], 4.0f);
    EXPECT_NEAR(d[65535], 0.8f, 1e-5f);
    EXPECT_NEAR(d[-65536], 0.8f, 1e-5f);
}

TEST_F(GeometryBlurs, FocusSoftensAnEdgeLessThanItsFlatSide)
{
    // Two flat halves of full contrast: across the edge a neighbour weighs
    // 0.8 against 4, so the dark side next to the edge stays dark.
    const int32_t w = 24, h = 8;
    Image src = Gray(w, h, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 12; x < w; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(src, w, x, y)[ch] = 65535;
    auto p = Defaults("MP_calcPixelFocus");
    Footprint(*p, 2.0f / 500.0f, 2);
    p->p[1][0] = 0.0f;
    const Image out = RunKernel("MP_calcPixelFocus", w, h, *p, src);
    const int32_t dark = Get(out, w, 11, 0, 0);
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, 65535 / 4);  // a plain Gaussian would give about 0.3
}

TEST_F(GeometryBlurs, FocusRadiusZeroStillBlursAndLargeMultipliersStayInTheTables)
{
    const int32_t w = 15, h = 11;
    const Image src = Colourful(w, h);
    auto p = Defaults("MP_calcPixelFocus");
    Footprint(*p, 0.0f, 1);
    p->p[1][0] = 0.0f;
    EXPECT_NE(RunKernel("MP_calcPixelFocus", w, h, *p, src), src);
    // Unit multiplier 2 at the largest blur: r = 1000 is held to 500.
    auto q = Defaults("MP_calcPixelFocus");
    Footprint(*q, 1.0f, 500);
    q->unit_kernel_multiplier = 2.0f;
    const Image a = RunKernel("MP_calcPixelFocus", w, h, *q, src, 1);
    EXPECT_EQ(RunKernel("MP_calcPixelFocus", w, h, *q, src, 3), a);
}

TEST_F(GeometryBlurs, TiltShiftOnTheLineOnlyCurvesTheColour)
{
    const int32_t w = 20, h = 20;
    const Image src = Colourful(w, h);
    auto p = Defaults("MP_calcPixelTiltShift");
    Footprint(*p, 3.0f / 500.0f, 3);
    Line(*p, 3, 0.0f, 0.5f, 1.0f, 0.5f);
    p->p[2][0] = 0.5f;
    const Image out = RunKernel("MP_calcPixelTiltShift", w, h, *p, src);
    const float* curve = MP_GetColourPowerTable();
    for (int32_t x = 0; x < w; ++x) {
        const MP_RGB c = MP_LoadRGB(At(const_cast<Image&>(src), w, x, 10));
        const float a[3] = {curve[MP_ColourIndex(c.r)], curve[MP_ColourIndex(c.g)],
                            curve[MP_ColourIndex(c.b)]};
        const float f = (c.r + c.g + c.b) / (a[0] + a[1] + a[2]);
        for (int32_t ch = 0; ch < 3; ++ch)
            ASSERT_NEAR(Get(out, w, x, 10, ch), std::fmin(a[ch] * f, 1.0f) * 65535.0f, 1.0f) << x;
    }
    // Far from the line the footprint's mean takes over.
    EXPECT_NE(Get(out, w, 5, 0, 1), Get(src, w, 5, 0, 1));
}

TEST_F(GeometryBlurs, TiltShiftColourZeroTurnsGreyKeepingTheChannelSum)
{
    const int32_t w = 12, h = 9;
    const Image src = Colourful(w, h);
    auto p = Defaults("MP_calcPixelTiltShift");
    p->p[2][0] = 0.0f;
    Line(*p, 3, 0.3f, 0.3f, 0.3f, 0.3f);  // P1 = P2: the distance to the point
    const Image out = RunKernel("MP_calcPixelTiltShift", w, h, *p, src);
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_NEAR(out[i], out[i + 1], 1) << i;
        ASSERT_NEAR(out[i + 1], out[i + 2], 1) << i;
    }
    // At the point itself no blur acts: the sum of the source channels stays.
    const int32_t x = 3, y = 2;  // 0.25, 0.22 of the frame: near (0.3, 0.3)
    const float sum =
        (float(Get(src, w, x, y, 0)) + Get(src, w, x, y, 1) + Get(src, w, x, y, 2)) / 3.0f;
    EXPECT_NEAR(Get(out, w, x, y, 0), sum, 3.0f + 0.02f * sum);
}

}  // namespace

namespace {

TEST_F(GeometryBlurs, DirBlurOfAZeroLineTakesThePixelAndItsGlow)
{
    const int32_t w = 9, h = 7;
    const Image src = Colourful(w, h);
    auto p = Defaults("MP_calcPixelDirBlur");
    Line(*p, 1, 0.3f, 0.3f, 0.3f, 0.3f);
    const float glow = p->p[0][0];
    const Image out = RunKernel("MP_calcPixelDirBlur", w, h, *p, src);
    for (size_t i = 0; i < src.size(); ++i) {
        const float c = MP_SampleToFloat(src[i]);
        const float g = std::fmin(2.0f * c * c * 0.707f, 1.0f);
        ASSERT_NEAR(out[i], (c * (1.0f - glow) + g * glow) * 65535.0f, 2.0f) << i;
    }
}

TEST_F(GeometryBlurs, DirBlurDefaultLineTakes55SamplesAtAThousandPixels)
{
    // One white pixel: 55 samples of weight 1 / 55 spread it over the
    // pixels whose paths pass it.
    const int32_t n = 1000;
    Image src = Gray(n, n, 0);
    At(src, n, 500, 500)[0] = 65535;
    auto p = Defaults("MP_calcPixelDirBlur");
    p->p[0][0] = 0.0f;
    p->previewscalingfactor = 1.0f;
    const Image out = RunKernel("MP_calcPixelDirBlur", n, n, *p, src, 8);
    int64_t total = 0;
    int32_t lit = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        total += out[i];
        lit += out[i] > 0 ? 1 : 0;
    }
    EXPECT_NEAR(double(total), 65535.0, 60.0);
    EXPECT_GE(lit, 40);
    EXPECT_LE(lit, 55);
}

TEST_F(GeometryBlurs, DirectionalSamplesWrapInPanoramaModeAndRepeatTheEdgeOtherwise)
{
    const int32_t w = 40, h = 4;
    Image src = Gray(w, h, 10000);
    for (int32_t y = 0; y < h; ++y)
        At(src, w, w - 1, y)[1] = 60000;  // the right edge green
    auto p = Defaults("MP_calcPixelDirBlur");
    p->p[0][0] = 0.0f;
    Line(*p, 1, 0.0f, 0.5f, 1.0f, 0.5f);  // horizontal, 20 samples over 10 pixels
    const Image clamped = RunKernel("MP_calcPixelDirBlur", w, h, *p, src);
    EXPECT_EQ(Get(clamped, w, 0, 1, 1), RoundTrip(10000));
    PanoramaGuard pano(1);
    const Image wrapped = RunKernel("MP_calcPixelDirBlur", w, h, *p, src);
    EXPECT_GT(Get(wrapped, w, 0, 1, 1), 10500);
}

TEST_F(GeometryBlurs, DirSharpenAtZeroAndRadialBlurWithoutLengthKeepThePicture)
{
    const int32_t w = 24, h = 20;
    const Image src = Colourful(w, h);
    auto sharpen = Defaults("MP_calcPixelDirSharpen");
    sharpen->p[0][0] = 0.0f;
    EXPECT_EQ(RunKernel("MP_calcPixelDirSharpen", w, h, *sharpen, src), RoundTripImage(src));
    sharpen->p[0][0] = 1.0f;
    EXPECT_NE(RunKernel("MP_calcPixelDirSharpen", w, h, *sharpen, src), RoundTripImage(src));
    auto radial = Defaults("MP_calcPixelRadialBlur");
    radial->p[0][0] = 0.0f;
    EXPECT_EQ(RunKernel("MP_calcPixelRadialBlur", w, h, *radial, src), RoundTripImage(src));
}

TEST_F(GeometryBlurs, RadialBlurWithoutAngleSamplesThePixelItself)
{
    // Winkel 0.5: every sample at the pixel's own position recomputed
    // through the sine table (a truncation may move it by one pixel).
    const int32_t w = 30, h = 30;
    Image src(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(src, w, x, y)[ch] = uint16_t(1000 + 100 * x + 1000 * y);
    auto p = Defaults("MP_calcPixelRadialBlur");
    Sliders(*p, {1.0f, 0.5f});
    const Image out = RunKernel("MP_calcPixelRadialBlur", w, h, *p, src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(out[i], src[i], 1101) << i;
    EXPECT_LE(MaxDiff(out, src), 1101);
    // Länge 1 with a turn: the arc mean differs from the pixel.
    Sliders(*p, {1.0f, 0.0f});
    EXPECT_GT(MaxDiff(RunKernel("MP_calcPixelRadialBlur", w, h, *p, src), src), 2000);
}

}  // namespace

}  // namespace test_geometry_blurs
