// Pop-art and psychedelic colouring run by name: tile hues, posterize levels,
// HSV round trip, saturation offset, blending, threads and in place.
#include "small_kernel_fixture.h"

#include "MP_State.h"

#include <cmath>

namespace test_contrast_popart {

using namespace small_kernels;

namespace {

// Pop-art block: n from a, hue 0, saturation offset 0, d = 1, the step from
// steps; plain layer at 100 %.
std::unique_ptr<MP_Params> Popart(float a, float steps)
{
    auto p = Block(-1, 5);
    p->p[0][0] = a;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.0f;
    p->p[4][0] = steps;
    return p;
}

// Psychedelic block: hue rotation, saturation, distance; mask curve flat at m.
std::unique_ptr<MP_Params> Psycho(float hue, float sat, float dist, float m = 1.0f)
{
    auto p = Block(3, 4);
    SetCurve(*p, 3, m);
    p->p[0][0] = hue;
    p->p[1][0] = sat;
    p->p[2][0] = dist;
    return p;
}

// The posterize factor of a luminance for step b.
float Factor(float l, float b)
{
    const float c = float(int32_t(l * 65535.0f)) / 65535.0f;
    return ((c - std::fmod(c, b)) / c) * 0.99f + 0.005f;
}

void ExpectPixel(const Image& img, int32_t w, int32_t x, int32_t y, float r, float g, float b,
                 int32_t tol = 3)
{
    const float e[3] = {r, g, b};
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(Get(img, w, x, y, ch), e[ch] * 65535.0f, tol) << x << "," << y << " ch " << ch;
}

class PopartTest : public ::testing::Test {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

}  // namespace

// Defaults n = 2, d = 1: the four tiles shift red by -144, -72, 0 and +72
// degrees; the finest step keeps almost all of the brightness.
TEST_F(PopartTest, FourTilesShiftTheHue)
{
    const int32_t w = 8, h = 6;
    const Image out =
        RunKernel("MP_calcPixelPopart", w, h, *Popart(0.12f, 1.0f), Flat(w, h, 65535, 0, 0));
    const float k = Factor(0.299f, 0.005f);
    ExpectPixel(out, w, 1, 1, 0.0f, 0.4f * k, k);  // tile 0: hue 216
    ExpectPixel(out, w, 6, 1, 0.8f * k, 0.0f, k);  // tile 1: hue 288
    ExpectPixel(out, w, 1, 4, k, 0.0f, 0.0f);      // tile 2: hue 0
    ExpectPixel(out, w, 6, 4, 0.8f * k, k, 0.0f);  // tile 3: hue 72
}

// n = 1 gives one tile shifted by -144 degrees whatever the distance; n = 10
// gives 100 tiles, tile 50 unshifted.
TEST_F(PopartTest, TileCountExtremes)
{
    const int32_t w = 20, h = 20;
    const float k = Factor(0.299f, 0.005f);
    for (float dist : {0.0f, 1.0f}) {
        auto p = Popart(0.0f, 1.0f);
        p->p[3][0] = dist;
        const Image out = RunKernel("MP_calcPixelPopart", w, h, *p, Flat(w, h, 65535, 0, 0));
        ExpectPixel(out, w, 7, 13, 0.0f, 0.4f * k, k);
    }
    const Image out =
        RunKernel("MP_calcPixelPopart", w, h, *Popart(1.0f, 1.0f), Flat(w, h, 65535, 0, 0));
    ExpectPixel(out, w, 0, 10, k, 0.0f, 0.0f);         // tile 0 + 10 x 5 = 50
    ExpectPixel(out, w, 1, 0, 0.0f, 0.4f * k, k, 40);  // tile 0: -144 degrees
}

// Step 0.5: a grey below the step keeps 0.005 of itself; black stays black.
TEST_F(PopartTest, PosterizeAndBlack)
{
    const int32_t w = 6, h = 4;
    const Image grey =
        RunKernel("MP_calcPixelPopart", w, h, *Popart(0.0f, 0.0f), Gray(w, h, 19661));
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(Get(grey, w, 3, 2, ch), 0.005f * 19661.0f, 2.0f);
    const Image black = RunKernel("MP_calcPixelPopart", w, h, *Popart(0.12f, 0.3f), Gray(w, h, 0));
    EXPECT_EQ(black, Gray(w, h, 0));
    const Image psy =
        RunKernel("MP_calcPixelPsycho", w, h, *Psycho(0.7f, 1.0f, 0.5f), Gray(w, h, 0));
    EXPECT_EQ(psy, Gray(w, h, 0));
}

// Distance 0, no rotation, no offset: the HSV round trip keeps the image.
// A curve of 0 gives the original back; a rotation of 120 degrees turns red
// green; a full offset makes a grey fully saturated at hue 0 (red).
TEST_F(PopartTest, PsychoColourModel)
{
    const int32_t w = 12, h = 5;
    const Image src = Noise(w, h);
    for (float m : {1.0f, 0.0f}) {
        const Image out = RunKernel("MP_calcPixelPsycho", w, h, *Psycho(0.5f, 0.5f, 0.0f, m), src);
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_NEAR(out[i], src[i], 3) << i;
    }
    const Image green = RunKernel("MP_calcPixelPsycho", w, h,
                                  *Psycho(0.5f + 1.0f / 3.0f, 0.5f, 0.0f), Flat(w, h, 65535, 0, 0));
    ExpectPixel(green, w, 4, 2, 0.0f, 1.0f, 0.0f, 40);
    const Image red =
        RunKernel("MP_calcPixelPsycho", w, h, *Psycho(0.5f, 1.0f, 0.0f), Gray(w, h, 32768));
    ExpectPixel(red, w, 4, 2, 0.5f, 0.0f, 0.0f);
}

// Out-of-range controls stay defined (tile count, step, hues).
TEST_F(PopartTest, ExtremeControlsStayDefined)
{
    const int32_t w = 9, h = 7;
    auto p = Popart(1e9f, -1e9f);
    p->p[1][0] = 1e30f;
    p->p[3][0] = 1e20f;
    const Image out = RunKernel("MP_calcPixelPopart", w, h, *p, Noise(w, h));
    EXPECT_EQ(out.size(), size_t(w * h * 3));
    const Image psy =
        RunKernel("MP_calcPixelPsycho", w, h, *Psycho(-1e30f, 5.0f, 1e25f), Noise(w, h));
    EXPECT_EQ(psy.size(), size_t(w * h * 3));
}

// Masked and plain workers: threads 1, 3 and 8 and in place agree.
TEST_F(PopartTest, ThreadsAndInPlaceAgree)
{
    const int32_t w = 37, h = 150;
    const Image src = Noise(w, h);
    for (const char* name : {"MP_calcPixelPopart", "MP_calcPixelPsycho"}) {
        const bool pop = name[12] == 'o';
        for (bool masked : {false, true}) {
            auto p = pop ? Popart(0.3f, 0.6f) : Psycho(0.6f, 0.7f, 0.4f);
            if (masked)
                AddBlend(*p, pop ? 6 : 5, pop ? 5 : 4);
            const Image one = RunKernel(name, w, h, *p, src, 1);
            EXPECT_NE(one, src) << name;
            EXPECT_EQ(RunKernel(name, w, h, *p, src, 3), one) << name << masked;
            EXPECT_EQ(RunKernel(name, w, h, *p, src, 8), one) << name << masked;
            EXPECT_EQ(RunKernel(name, w, h, *p, src, 3, true), one) << name << masked;
        }
    }
}

// Geometry outside every set keeps the source (through the conversion).
TEST_F(PopartTest, GeometryExcludedPixelsKeepTheSource)
{
    const int32_t w = 40, h = 30;
    const Image src = Noise(w, h);
    auto p = Psycho(0.8f, 0.9f, 0.5f);
    AddBlend(*p, 5, -1);
    const Image out = RunKernel("MP_calcPixelPsycho", w, h, *p, src);
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_EQ(Get(out, w, 0, 0, ch), RoundTrip(Get(src, w, 0, 0, ch)));
    EXPECT_NE(out, src);
}

// Every tile shows the whole image reduced by n: with a grey ramp (hue shifts
// barely tint a grey) the tiles repeat each other and follow the ramp.
TEST_F(PopartTest, TilesRepeatTheReducedImage)
{
    const int32_t w = 16, h = 8;
    Image src(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(src, w, x, y)[ch] = uint16_t(4000 * x + 1000);
    const Image out = RunKernel("MP_calcPixelPopart", w, h, *Popart(0.12f, 1.0f), src);
    for (int32_t y = 0; y < h / 2; ++y)
        for (int32_t x = 0; x < w / 2; ++x) {
            const int32_t v = Get(out, w, x, y, 1);
            EXPECT_NEAR(Get(out, w, x + w / 2, y, 1), v, 120) << x << "," << y;
            EXPECT_NEAR(Get(out, w, x, y + h / 2, 1), v, 120) << x << "," << y;
            if (x > 0)
                EXPECT_GT(v, Get(out, w, x - 1, y, 1) + 4000) << x;  // two source steps apart
        }
}

}  // namespace test_contrast_popart
