#include "MP_Dispatcher.h"
#include "MP_Progress.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace test_mandelbrot {

namespace {

using Image = std::vector<uint16_t>;

// The operator's defaults: 256 iterations, no zoom, centred, tint
// (0.5, 0.7, 0.7), plain layer at 100 %, no geometry.
std::unique_ptr<MP_Params> DefaultParams()
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->p[0][0] = 0.0241f;
    p->p[2][0] = 0.25f;
    p->p[3][0] = 0.5f;
    p->p[3][1] = 0.5f;
    p->p[4][2] = 0.5f;
    p->p[4][3] = 0.7f;
    p->p[4][4] = 0.7f;
    p->p[5][1] = 100.0f;
    return p;
}

// Seeded noise as the source image.
Image Noise(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    MP_SetRandomSeed(0x12345678);
    for (auto& v : img)
        v = uint16_t(MP_Random() * 2);
    return img;
}

Image RunFractal(int32_t threads, int32_t w, int32_t h, const MP_Params& controls, Image src)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;  // the kernel prepares its geometry row in place
    Image dst(src.size(), 0);
    EXPECT_EQ(MP_DispatchKernel("MP_calcPixelMandelbrot", w, h, src.data(), dst.data(), 6, 6, &p,
                                -1, 0.0f, 1.0f),
              MP_SUCCESS);
    return dst;
}

const uint16_t* Pixel(const Image& img, int32_t w, int32_t x, int32_t y)
{
    return img.data() + (size_t(y) * w + x) * 3;
}

}  // namespace

TEST(Mandelbrot, SameResultForEveryThreadCount)
{
    const int32_t w = 173, h = 389;  // several bands, uneven slices
    auto plain = DefaultParams();
    auto blended = DefaultParams();
    blended->p[5][0] = 3.0f;   // multiply
    blended->p[5][1] = 60.0f;  // 60 %
    float* set = blended->p[6];
    const float values[8] = {1, 0.3f, 0.2f, 0.5f, 0.5f, 1, 0.4f, 0.6f};
    std::memcpy(set, values, sizeof(values));
    const Image src = Noise(w, h);
    for (const MP_Params* controls : {plain.get(), blended.get()}) {
        const Image one = RunFractal(1, w, h, *controls, src);
        EXPECT_EQ(RunFractal(3, w, h, *controls, src), one);
        EXPECT_EQ(RunFractal(8, w, h, *controls, src), one);
        EXPECT_EQ(RunFractal(8, w, h, *controls, src), one);  // and the same again
    }
    MP_SetThreadCountInternal(1);
}

TEST(Mandelbrot, EscapeColoursAndInteriorOfTheDefaultView)
{
    const int32_t w = 330, h = 261;
    auto controls = DefaultParams();
    const Image out = RunFractal(2, w, h, *controls, Image(size_t(w) * h * 3, 1234));
    // The top left corner (-2.3, -1.3) escapes after one iteration:
    // k = 1 - (0.5 + 1/256); the tint is scaled by its largest channel 0.701.
    const float k = 1.0f - (0.5f + 1.0f / 256.0f);
    const uint16_t* c = Pixel(out, w, 0, 0);
    EXPECT_EQ(c[0], uint16_t(int32_t((0.501f / 0.701f) * k * 65535.0f)));
    EXPECT_EQ(c[1], uint16_t(int32_t(k * 65535.0f)));
    EXPECT_EQ(c[2], c[1]);
    // The origin (column 230 of 330 across -2.3..1.0, the middle row) is
    // inside the set: black.
    const uint16_t* o = Pixel(out, w, 230, h / 2);
    EXPECT_EQ(o[0] + o[1] + o[2], 0);
    EXPECT_FLOAT_EQ(MP_GetProgress(), 1.0f);
}

TEST(Mandelbrot, BlackTintGivesGreyLevels)
{
    const int32_t w = 64, h = 48;
    auto controls = DefaultParams();
    controls->p[4][2] = controls->p[4][3] = controls->p[4][4] = 0.0f;
    const Image out = RunFractal(3, w, h, *controls, Image(size_t(w) * h * 3, 0));
    bool anyLight = false;
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_EQ(out[i], out[i + 1]);
        ASSERT_EQ(out[i], out[i + 2]);
        anyLight = anyLight || out[i] > 0;
    }
    EXPECT_TRUE(anyLight);
}

TEST(Mandelbrot, GeometryKeepsTheImageOutsideTheSetsAndRunsInPlace)
{
    const int32_t w = 120, h = 90;
    auto controls = DefaultParams();
    // One hard-edged additive set round the middle.
    const float values[8] = {1, 0.1f, 0.1f, 1, 0.5f, 1, 0.5f, 0.5f};
    std::memcpy(controls->p[6], values, sizeof(values));
    Image img = Noise(w, h);
    const Image original = img;
    const Image plain = RunFractal(1, w, h, *DefaultParams(), original);

    MP_SetThreadCountInternal(3);
    MP_Params p = *controls;
    ASSERT_EQ(MP_DispatchKernel("MP_calcPixelMandelbrot", w, h, img.data(), img.data(), 6, 6, &p,
                                -1, 0.0f, 1.0f),
              MP_SUCCESS);
    // Far from the set: the source pixel unchanged.
    EXPECT_EQ(std::memcmp(Pixel(img, w, 0, 0), Pixel(original, w, 0, 0), 6), 0);
    EXPECT_EQ(std::memcmp(Pixel(img, w, w - 1, h - 1), Pixel(original, w, w - 1, h - 1), 6), 0);
    // At the centre of the set: the fractal, up to the float round trip.
    const uint16_t* a = Pixel(img, w, w / 2, h / 2);
    const uint16_t* b = Pixel(plain, w, w / 2, h / 2);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(a[ch], b[ch], 1) << ch;
    MP_SetThreadCountInternal(1);
}

TEST(Mandelbrot, ZeroOpacityKeepsTheSource)
{
    const int32_t w = 40, h = 30;
    auto controls = DefaultParams();
    controls->p[5][1] = 0.0f;
    const Image src = Noise(w, h);
    const Image out = RunFractal(2, w, h, *controls, src);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], src[i], 1) << i;  // one unit lower at most (float round trip)
    MP_SetThreadCountInternal(1);
}

TEST(Mandelbrot, ViewCentredOnTheAxisIsSymmetricAboutTheAxisRow)
{
    // Height 100: row 50 lies on the real axis (ci set to 0). Mirrored rows
    // differ only where single-precision rounding of their ci moves a point
    // across an iteration boundary.
    const int32_t w = 200, h = 100, axis = 50;
    const Image out = RunFractal(3, w, h, *DefaultParams(), Image(size_t(w) * h * 3, 0));
    size_t compared = 0, differing = 0;
    for (int32_t k = 1; axis + k < h; ++k)
        for (int32_t x = 0; x < w; ++x, ++compared)
            differing +=
                std::memcmp(Pixel(out, w, x, axis - k), Pixel(out, w, x, axis + k), 6) != 0;
    EXPECT_LT(differing * 100, compared);  // under 1 %
    MP_SetThreadCountInternal(1);
}

}  // namespace test_mandelbrot
