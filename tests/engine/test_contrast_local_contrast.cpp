// Local contrast and masked local contrast, run by name through the
// dispatcher on small synthetic images.
#include "MP_Curves.h"
#include "MP_State.h"
#include "small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace small_kernels;

namespace
{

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

class LocalContrast : public ::testing::Test
{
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
        const double up = Texture(RunKernel(name, kW, kH, *Controls(name == kMasked, 1.0f), src),
                                  kW, kH);
        const double none = Texture(
            RunKernel(name, kW, kH, *Controls(name == kMasked, 0.25f), src), kW, kH);
        const double down = Texture(
            RunKernel(name, kW, kH, *Controls(name == kMasked, 0.0f), src), kW, kH);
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
        {kPlain, false, false, 0},  {kPlain, true, false, 0},  {kPlain, false, true, 0},
        {kMasked, false, false, 0}, {kMasked, true, true, 0},  {kPlain, false, false, 0x100},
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

TEST_F(LocalContrast, OutOfRangeControlsStayInBounds)
{
    const Image src = Noise(kW, kH);
    struct Case {
        float radius, strength, curve, scaling;
        int32_t loopstep;
        int16_t widths;
    };
    const Case cases[] = {
        {5.0f, 10.0f, 3.0f, 4.0f, 1, 0},   {-2.0f, -7.0f, -1.0f, 1.0f, 0, 0},
        {0.0f, 1.0f, 1.0f, 0.04f, 3, 900}, {1.0f, 1.0f, 1.0f, 1.0f, 0, -40},
    };
    for (const Case& c : cases)
        for (const char* name : {kPlain, kMasked}) {
            const bool masked = name == kMasked;
            auto p = Controls(masked, c.strength, 0.01f);
            p->p[0][0] = c.radius;
            SetCurve(*p, masked ? 7 : 2, c.curve);
            p->previewscalingfactor = c.scaling;
            p->loopstep = c.loopstep;
            if (c.widths != 0)
                std::fill(std::begin(p->lx), std::end(p->lx), c.widths);
            for (bool panorama : {false, true}) {
                MP_SetPanoramaMode(panorama ? 1 : 0);
                const Image out = RunKernel(name, kW, kH, *p, src, 3);
                EXPECT_EQ(out.size(), src.size());
            }
        }
}

TEST_F(LocalContrast, TinyImagesRun)
{
    for (const char* name : {kPlain, kMasked})
        for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 3}, std::pair{4, 2}}) {
            const auto p = Controls(name == kMasked, 1.0f, 0.02f);
            const Image src = Noise(w, h);
            for (bool panorama : {false, true}) {
                MP_SetPanoramaMode(panorama ? 1 : 0);
                EXPECT_EQ(RunKernel(name, w, h, *p, src, 3).size(), src.size());
            }
        }
}
