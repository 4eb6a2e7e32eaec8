// Local contrast and masked local contrast, run by name through the
// dispatcher on small synthetic images.
#include "MP_Curves.h"
#include "MP_State.h"
#include "small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace test_contrast_local_contrast {

using namespace small_kernels;

namespace {

constexpr int32_t kW = 23, kH = 19;
const char* const kPlain = "MP_calcPixelLocalContrast";
const char* const kMasked = "MP_calcPixelMaskLocalContrast";

// Block of either entry: radius 5 (step 1), the given strength, flat mask
// curve of 1, plain layer at 100 %.
std::unique_ptr<MP_Params> Controls(bool masked, float strength, float radius = 0.01f)
{
    auto p = Block(masked ? 7 : 2, masked ? 8 : 3);
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    if (masked) {
        p->p[2][0] = 0.5f;  // details
        p->p[3][0] = 0.0f;  // no mask smoothing
        p->p[4][0] = 0.5f;  // no luminance added
    }
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->loopstep = 1;
    p->cpu_loopstep_mulitplier = 1000.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(int32_t(radius * 500.0f), p.get());
    return p;
}

// Vertical stripes of period 6 over a ramp: plenty of local structure.
Image Stripes(int32_t w, int32_t h, int32_t base = 12000, int32_t amp = 6000, int32_t slope = 400)
{
    Image img(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t v = base + (x * 8 + y) * slope / 8 + ((x / 3) % 2 ? amp : -amp);
            uint16_t* px = At(img, w, x, y);
            px[0] = uint16_t(std::clamp(v, 0, 65535));
            px[1] = uint16_t(std::clamp(v * 9 / 10, 0, 65535));
            px[2] = uint16_t(std::clamp(v * 8 / 10, 0, 65535));
        }
    return img;
}

// Mean absolute difference of neighbouring columns (green channel).
double Texture(const Image& img, int32_t w, int32_t h)
{
    double sum = 0.0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 1; x < w; ++x)
            sum += std::abs(int32_t(Get(img, w, x, y, 1)) - int32_t(Get(img, w, x - 1, y, 1)));
    return sum / double((w - 1) * h);
}

class LocalContrast : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetPanoramaMode(0);
        MP_SetTMVariant(0);
    }
    void TearDown() override
    {
        MP_SetPanoramaMode(0);
        MP_SetThreadCountInternal(1);
    }
};

}  // namespace

TEST_F(LocalContrast, FlatImageIsCopied)
{
    // A uniform image has a uniform detail mask, which stretches to zero.
    for (const char* name : {kPlain, kMasked})
        for (float strength : {0.0f, 0.25f, 1.0f}) {
            const auto p = Controls(name == kMasked, strength);
            const Image src = Gray(kW, kH, 23456);
            EXPECT_EQ(RunKernel(name, kW, kH, *p, src), src) << name << " " << strength;
        }
}

TEST_F(LocalContrast, StrengthRaisesOrLowersTheTexture)
{
    const Image src = Stripes(kW, kH);
    for (const char* name : {kPlain, kMasked}) {
        const double up =
            Texture(RunKernel(name, kW, kH, *Controls(name == kMasked, 1.0f), src), kW, kH);
        const double none =
            Texture(RunKernel(name, kW, kH, *Controls(name == kMasked, 0.25f), src), kW, kH);
        const double down =
            Texture(RunKernel(name, kW, kH, *Controls(name == kMasked, 0.0f), src), kW, kH);
        EXPECT_GT(up, none * 1.2) << name;
        // A negative strength also inverts the detail mask, so it works on
        // the calm pixels between the edges.
        if (name == kPlain)
            EXPECT_LT(down, none) << name;
        else
            EXPECT_NE(down, none) << name;
    }
}

TEST_F(LocalContrast, ZeroStrengthDarkensDarkDetail)
{
    // k = 0: every processed pixel is scaled by 1 - z + z L0 / (L0 + 65.536),
    // about 6 % down at L0 = 1000 with a full mask, never up.
    const Image src = Stripes(kW, kH, 1000, 300, 0);
    const Image out = RunKernel(kPlain, kW, kH, *Controls(false, 0.25f), src);
    double darkest = 1.0;
    for (size_t i = 0; i < src.size(); ++i) {
        ASSERT_LE(out[i], src[i]) << i;
        darkest = std::min(darkest, double(out[i]) / double(src[i]));
    }
    EXPECT_LT(darkest, 0.95);
    EXPECT_GT(darkest, 0.85);
}

TEST_F(LocalContrast, SameResultForThreadsAndInPlace)
{
    struct Case {
        const char* name;
        bool blend;
        bool panorama;
        int32_t tmVariant;
    };
    const Case cases[] = {
        {kPlain, false, false, 0},  {kPlain, true, false, 0}, {kPlain, false, true, 0},
        {kMasked, false, false, 0}, {kMasked, true, true, 0}, {kPlain, false, false, 0x100},
    };
    const Image src = Noise(kW, kH);
    for (const Case& c : cases) {
        const bool masked = c.name == kMasked;
        auto p = Controls(masked, 0.9f, 0.02f);
        if (c.blend)
            AddBlend(*p, masked ? 9 : 4, masked ? 8 : 3);
        MP_SetPanoramaMode(c.panorama ? 1 : 0);
        MP_SetTMVariant(c.tmVariant);
        const Image one = RunKernel(c.name, kW, kH, *p, src, 1);
        EXPECT_NE(one, src) << c.name;
        EXPECT_EQ(RunKernel(c.name, kW, kH, *p, src, 3), one) << c.name << " blend " << c.blend;
        EXPECT_EQ(RunKernel(c.name, kW, kH, *p, src, 8), one) << c.name << " blend " << c.blend;
        EXPECT_EQ(RunKernel(c.name, kW, kH, *p, src, 3, true), one) << c.name << " in place";
        MP_SetTMVariant(0);
    }
}

TEST_F(LocalContrast, PanoramaTakesColumnsFromTheOtherEdge)
{
    // Structure only at the right edge: in panorama mode the left edge
    // pixels see it through the wrap and come out differently.
    Image src = Stripes(kW, kH);
    const auto p = Controls(false, 1.0f, 0.02f);
    MP_SetPanoramaMode(0);
    const Image flat = RunKernel(kPlain, kW, kH, *p, src);
    MP_SetPanoramaMode(1);
    const Image wrapped = RunKernel(kPlain, kW, kH, *p, src);
    bool leftDiffers = false;
    for (int32_t y = 0; y < kH; ++y)
        leftDiffers |= Get(flat, kW, 0, y) != Get(wrapped, kW, 0, y);
    EXPECT_TRUE(leftDiffers);
}

TEST_F(LocalContrast, MaskViewShowsAGreyPicture)
{
    auto p = Controls(true, 1.0f);
    p->p[6][0] = 1.0f;  // mask view at 100 %
    const Image out = RunKernel(kMasked, kW, kH, *p, Stripes(kW, kH));
    bool someMask = false;
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out[i], out[i + 1]) << i / 3;
        ASSERT_EQ(out[i], out[i + 2]) << i / 3;
        someMask |= out[i] > 1000;
    }
    EXPECT_TRUE(someMask);
}

TEST_F(LocalContrast, MaskInversionFromPointSix)
{
    const Image src = Stripes(kW, kH);
    auto at = [&](float v) {
        auto p = Controls(true, 1.0f);
        p->p[5][0] = v;
        return RunKernel(kMasked, kW, kH, *p, src);
    };
    const Image off = at(0.0f);
    EXPECT_EQ(at(0.59f), off);
    EXPECT_NE(at(0.6f), off);
}

TEST_F(LocalContrast, OutOfRangeControlsRunAsTheirHeldValues)
{
    // Each hostile block must give exactly the picture of the in-range block
    // it is held to: the radius to 1..500, the window widths to 0..500, the
    // loop step to at least 1.
    const Image src = Noise(kW, kH);
    struct Case {
        const char* what;
        float radius, scaling;
        int32_t loopstep;
        int16_t widths;  // every row; kOwn: those of radius 3
        float heldRadius;
        int32_t heldLoopstep;
        int16_t heldWidths;
    };
    constexpr int16_t kOwn = INT16_MIN;
    const Case cases[] = {
        {"radius above 500", 5.0f, 1.0f, 1, kOwn, 1.0f, 1, kOwn},
        {"negative radius", -2.0f, 1.0f, 1, kOwn, 0.0f, 1, kOwn},
        {"widths above 500", 0.01f, 1.0f, 1, 900, 0.01f, 1, 500},
        {"negative widths", 0.01f, 1.0f, 1, -40, 0.01f, 1, 0},
        {"loop step 0", 0.01f, 1.0f, 0, kOwn, 0.01f, 1, kOwn},
    };
    auto block = [](bool masked, float radius, float scaling, int32_t loopstep, int16_t widths) {
        auto p = Controls(masked, 1.0f, 0.01f);
        p->p[0][0] = radius;
        p->previewscalingfactor = scaling;
        p->loopstep = loopstep;
        MP_CalcKernelWidths(3, p.get());
        if (widths != kOwn)
            std::fill(std::begin(p->lx), std::end(p->lx), widths);
        return p;
    };
    for (const Case& c : cases)
        for (const char* name : {kPlain, kMasked})
            for (bool panorama : {false, true}) {
                const bool masked = name == kMasked;
                MP_SetPanoramaMode(panorama ? 1 : 0);
                const auto hostile = block(masked, c.radius, c.scaling, c.loopstep, c.widths);
                const auto held = block(masked, c.heldRadius, 1.0f, c.heldLoopstep, c.heldWidths);
                EXPECT_EQ(RunKernel(name, kW, kH, *hostile, src, 3),
                          RunKernel(name, kW, kH, *held, src, 1))
                    << c.what << " " << name << " panorama " << panorama;
            }
}

TEST_F(LocalContrast, InfiniteStrengthLeavesEmptyChannelsAtZero)
{
    // An infinite strength scales the brighter pixels by an infinite factor:
    // a channel at 0 stays 0 (no undefined conversion of 0 times infinity),
    // the others saturate.
    Image src = Stripes(kW, kH);
    for (size_t i = 2; i < src.size(); i += 3)
        src[i] = 0;
    const auto p = Controls(false, std::numeric_limits<float>::infinity());
    const Image out = RunKernel(kPlain, kW, kH, *p, src, 1);
    int32_t saturated = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out[i + 2], 0) << "pixel " << i / 3;
        saturated += out[i] == 65535 ? 1 : 0;
    }
    EXPECT_GT(saturated, 0);
}

TEST_F(LocalContrast, WindowRowsWiderThanTheRadiusAreSampled)
{
    // A calling kernel hands over its own, wider window rows: every column
    // of a row is sampled, with the Gaussian weight of its true offset.
    const Image src = Stripes(kW, kH);
    auto narrow = Controls(false, 1.0f, 0.002f);  // R = 1
    auto wide = Controls(false, 1.0f, 0.002f);
    MP_CalcKernelWidths(6, wide.get());  // rows -1..1 reach 7 columns out
    ASSERT_EQ(wide->lx[500], 7);
    for (bool panorama : {false, true}) {
        MP_SetPanoramaMode(panorama ? 1 : 0);
        MP_FillGaussTable(20, 1e-9f);  // stale values near 1 everywhere
        const Image outWide = RunKernel(kPlain, kW, kH, *wide, src);
        // C = 65535 / (2 R^2) and the exponential table ends at exp(-1):
        // G(kx, ky) = exp(-min(1, (kx^2 + ky^2) / 2)), out to column 7.
        const float* g = MP_GetGaussTable();
        EXPECT_NEAR(g[1], std::exp(-0.5f), 1e-3f);
        for (int32_t kx : {2, 5, 7, -7})
            for (int32_t ky : {-1, 0, 1})
                EXPECT_NEAR(g[ky * MP_GAUSS_TABLE_STRIDE + kx], std::exp(-1.0f), 1e-3f)
                    << kx << ", " << ky;
        EXPECT_NE(outWide, RunKernel(kPlain, kW, kH, *narrow, src)) << "panorama " << panorama;
    }
}

TEST_F(LocalContrast, TinyImages)
{
    // A single row of one or two pixels has no 3 x 3 detail: its flat mask
    // stretches to zero and the source is kept. Taller tiny images are
    // processed, the same for any thread count and in place.
    for (const char* name : {kPlain, kMasked})
        for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 3}, std::pair{4, 2}}) {
            const auto p = Controls(name == kMasked, 1.0f, 0.02f);
            const Image src = Noise(w, h);
            for (bool panorama : {false, true}) {
                MP_SetPanoramaMode(panorama ? 1 : 0);
                const Image one = RunKernel(name, w, h, *p, src, 1);
                if (h == 1)
                    EXPECT_EQ(one, src) << name << " " << w << "x" << h;
                EXPECT_EQ(RunKernel(name, w, h, *p, src, 3), one) << name << " " << w << "x" << h;
                EXPECT_EQ(RunKernel(name, w, h, *p, src, 3, true), one) << name << " in place";
            }
        }
}

}  // namespace test_contrast_local_contrast
