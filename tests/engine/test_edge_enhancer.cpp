// Edge enhancer kernels (Enhance, ColorEnhance) run by name.
#include "MP_Classify.h"
#include "MP_Curves.h"
#include "colour_kernel_support.h"

#include <cmath>
#include <limits>
#include <string>

namespace test_edge_enhancer {

using namespace small_kernels;

namespace {

constexpr const char* kEnhance = "MP_calcPixelEnhance";
constexpr const char* kColor = "MP_calcPixelColorEnhance";

// The window fields as the executor fills them for a radius slider.
void Window(MP_Params& p, float radius)
{
    p.p[0][0] = radius;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 4.0f;
    p.kernel_exponent = 2.0f;
    MP_CalcKernelWidths(std::min(500, int32_t(radius * 500.0f)), &p);
}

// Enhance: radius 0, macro 1, micro 2, mask curve 3, layer 4, geometry 5.
std::unique_ptr<MP_Params> Enhance(float radius, float macro, float micro, float curve = 1.0f)
{
    auto p = Block(3, 4);
    SetCurve(*p, 3, curve);
    Window(*p, radius);
    p->p[1][0] = macro;
    p->p[2][0] = micro;
    return p;
}

// ColorEnhance: radius 0, macro 1, micro 2, target colour 3, layer 4.
std::unique_ptr<MP_Params> ColorEnhance(float radius, float macro, float micro, float r, float g,
                                        float b)
{
    auto p = Block(-1, 4);
    Window(*p, radius);
    p->p[1][0] = macro;
    p->p[2][0] = micro;
    p->p[3][2] = r;
    p->p[3][3] = g;
    p->p[3][4] = b;
    return p;
}

// A dark image with one bright square and one bright image with a dark one.
Image Spots(int32_t w, int32_t h, uint16_t ground, uint16_t spot)
{
    Image img = Gray(w, h, ground);
    for (int32_t y = h / 2 - 1; y <= h / 2 + 1; ++y)
        for (int32_t x = w / 2 - 1; x <= w / 2 + 1; ++x)
            for (int32_t k = 0; k < 3; ++k)
                At(img, w, x, y)[k] = spot;
    return img;
}

class EdgeEnhancer : public colour_kernels::ColourKernel {};

}  // namespace

TEST_F(EdgeEnhancer, ResultsDoNotDependOnThreadsOrInPlace)
{
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        bool blend;
        bool panorama;
    };
    Case cases[] = {
        {kEnhance, Enhance(0.012f, 0.8f, 0.3f), false, false},
        {kEnhance, Enhance(0.012f, 0.8f, 0.3f), true, false},
        {kEnhance, Enhance(0.02f, 0.8f, 0.3f), false, true},
        {kColor, ColorEnhance(0.012f, 0.7f, 0.4f, 0.2f, 0.6f, 0.3f), false, false},
        {kColor, ColorEnhance(0.012f, 0.7f, 0.4f, 0.2f, 0.6f, 0.3f), true, false},
        {kColor, ColorEnhance(0.012f, 0.7f, 0.4f, 0.2f, 0.6f, 0.3f), false, true},
    };
    const Image src = Noise(41, 73, 9000);
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.blend ? " blend" : "") + (c.panorama ? " pano" : ""));
        if (c.blend)
            AddBlend(*c.p, 5, 4);
        PanoramaGuard pano(c.panorama ? 1 : 0);
        ExpectStableResult(c.name, 41, 73, *c.p, src);
    }
}

TEST_F(EdgeEnhancer, NeutralCasesLeaveTheImage)
{
    // A flat image: every difference is 0, F = 1.
    const Image flat = Flat(17, 13, 30000, 20000, 9000);
    for (float macro : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(RunKernel(kEnhance, 17, 13, *Enhance(0.01f, macro, 0.7f), flat),
                  colour_kernels::RoundTripImage(flat));
    // "Makrodetail" 0 and a zero mask curve on a busy image.
    const Image noise = Noise(17, 13);
    EXPECT_EQ(RunKernel(kEnhance, 17, 13, *Enhance(0.01f, 0.0f, 0.7f), noise),
              colour_kernels::RoundTripImage(noise));
    EXPECT_EQ(RunKernel(kEnhance, 17, 13, *Enhance(0.01f, 0.9f, 0.7f, 0.0f), noise),
              colour_kernels::RoundTripImage(noise));
}

TEST_F(EdgeEnhancer, BrightSpotsBrightenDarkSpotsDarken)
{
    const Image bright = Spots(21, 21, 10000, 30000);
    const Image b = RunKernel(kEnhance, 21, 21, *Enhance(0.01f, 1.0f, 0.0f), bright);
    EXPECT_GT(Get(b, 21, 10, 10), 30000);
    const Image dark = Spots(21, 21, 50000, 20000);
    const Image d = RunKernel(kEnhance, 21, 21, *Enhance(0.01f, 1.0f, 0.0f), dark);
    EXPECT_LT(Get(d, 21, 10, 10), 20000);
    // The micro part acts more strongly on the dark spot.
    const Image dm = RunKernel(kEnhance, 21, 21, *Enhance(0.01f, 1.0f, 1.0f), dark);
    EXPECT_LT(Get(dm, 21, 10, 10), Get(d, 21, 10, 10));
}

TEST_F(EdgeEnhancer, ColorEnhanceActsNearTheTargetHueOnly)
{
    Image src = Spots(21, 21, 8000, 30000);
    for (size_t i = 0; i < src.size(); i += 3)
        src[i + 2] = src[i + 1] = uint16_t(src[i] / 4);  // reddish
    // Target blue: far from every pixel, nothing changes.
    const Image far = RunKernel(kColor, 21, 21, *ColorEnhance(0.01f, 0.5f, 0.2f, 0, 0, 1), src);
    EXPECT_EQ(far, colour_kernels::RoundTripImage(src));
    // Target the pixels' own colour: the bright spot is lifted.
    const Image near =
        RunKernel(kColor, 21, 21, *ColorEnhance(0.01f, 0.5f, 0.2f, 1, 0.25f, 0.25f), src);
    EXPECT_GT(Get(near, 21, 10, 10), 30000);
}

TEST_F(EdgeEnhancer, PanoramaUsesTheOppositeEdge)
{
    Image src = Gray(30, 8, 20000);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t k = 0; k < 3; ++k)
            At(src, 30, 29, y)[k] = 60000;
    const auto p = Enhance(0.01f, 1.0f, 0.5f);
    const Image cut = RunKernel(kEnhance, 30, 8, *p, src);
    PanoramaGuard pano(1);
    const Image wrapped = RunKernel(kEnhance, 30, 8, *p, src);
    EXPECT_EQ(Get(cut, 30, 0, 4), colour_kernels::RoundTripImage(Gray(1, 1, 20000))[0]);
    EXPECT_LT(Get(wrapped, 30, 0, 4), Get(cut, 30, 0, 4));
    EXPECT_EQ(Get(wrapped, 30, 15, 4), Get(cut, 30, 15, 4));
}

TEST_F(EdgeEnhancer, RadiusLimits)
{
    // Radius slider 0.002 (1 px): r0 = 1, step 1, r = 1; a flat image stays.
    const Image flat = Gray(9, 7, 40000);
    EXPECT_EQ(RunKernel(kEnhance, 9, 7, *Enhance(0.002f, 1.0f, 1.0f), flat),
              colour_kernels::RoundTripImage(flat));
    // Sliders beyond their range: the window is held to 500 px, the tables
    // are never read outside.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Image src = Noise(11, 9);
    for (float v : {-3.0f, 40.0f, 1.0e30f, nan}) {
        SCOPED_TRACE(v);
        auto e = Enhance(0.01f, v, v);
        e->p[0][0] = v;
        RunKernel(kEnhance, 11, 9, *e, src);
        auto c = ColorEnhance(0.01f, v, v, v, v, v);
        c->p[0][0] = v;
        RunKernel(kColor, 11, 9, *c, src);
    }
}

}  // namespace test_edge_enhancer
