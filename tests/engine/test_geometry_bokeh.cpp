// Bokeh: shape-masked gathers on a reduced picture, scaled back and
// blended, with disc shapes in the texture slots.
#include "geometry_test_support.h"

#include "MP_Geometry.h"

#include <cstring>

namespace test_geometry_bokeh {

namespace {

using namespace geometry_kernels;

class GeometryBokeh : public GeometryKernel {};

constexpr const char* kBlur = "MP_calcPixelBokehBlur";
constexpr const char* kLight = "MP_calcPixelBokehLight";

TEST_F(GeometryBokeh, ABrightPointBloomsIntoTheDisc)
{
    const int32_t w = 100, h = 100;
    Image src = Gray(w, h, 2000);
    for (int32_t y = 49; y <= 50; ++y)
        for (int32_t x = 49; x <= 50; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(src, w, x, y)[ch] = 65535;
    auto p = Defaults(kBlur);
    Sliders(*p, {0.0f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f});  // o = 2.5: discs of 40 reduced pixels
    const Image out = RunKernel(kBlur, w, h, *p, src);
    // Inside the disc's radius (40 reduced = 80 pixels across) the light
    // spreads; far outside it the picture keeps its grey.
    EXPECT_GT(Get(out, w, 50, 30, 1), 4000);
    EXPECT_GT(Get(out, w, 30, 50, 1), 4000);
    EXPECT_NEAR(Get(out, w, 0, 0, 1), 2000, 150);
    EXPECT_LT(Get(out, w, 50, 50, 1), 65535);
}

TEST_F(GeometryBokeh, NoBlurOrAnEmptyMaskOnlyResamplesThePicture)
{
    const int32_t w = 40, h = 30;
    Image src(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(src, w, x, y)[ch] = uint16_t(5000 + 1000 * x + 500 * y + 3000 * ch);
    auto p = Defaults(kBlur);
    p->p[1][0] = 0.0f;
    const Image soft = RunKernel(kBlur, w, h, *p, src);
    EXPECT_NE(soft, src);
    // A ramp of 1000 a column survives the trip to 40 % and back within a
    // few columns (the sample grids are not centred, the last column clamps).
    EXPECT_LT(MaxDiff(soft, src), 4500);
    // The same through a shape without any byte above 8.
    auto q = Defaults(kBlur);
    InstallDiscShape(68, 16, 0.0f);
    EXPECT_EQ(RunKernel(kBlur, w, h, *q, src), soft);
    // A flat picture stays flat.
    const Image flat = Flat(w, h, 30000, 20000, 10000);
    EXPECT_LE(MaxDiff(RunKernel(kBlur, w, h, *q, flat), flat), 2);
}

TEST_F(GeometryBokeh, SaturationZeroGivesGreyAndLightWithoutGlowKeepsTheSource)
{
    const int32_t w = 24, h = 20;
    const Image src = Colourful(w, h);
    auto p = Defaults(kBlur);
    p->p[4][0] = 0.0f;  // t = 1: grey at the channel mean
    const Image grey = RunKernel(kBlur, w, h, *p, src);
    for (size_t i = 0; i < grey.size(); i += 3) {
        ASSERT_NEAR(grey[i], grey[i + 1], 1) << i;
        ASSERT_NEAR(grey[i + 1], grey[i + 2], 1) << i;
    }
    auto q = Defaults(kLight);
    q->p[3][0] = 0.0f;  // light strength 0: the source itself
    EXPECT_EQ(RunKernel(kLight, w, h, *q, src), RoundTripImage(src));
}

TEST_F(GeometryBokeh, UnusableShapesGiveMinusOneAndLeaveTheDestination)
{
    const int32_t w = 12, h = 10;
    const Image src = Colourful(w, h);
    struct Case {
        const char* what;
        void (*install)();
    } cases[] = {
        {"empty", [] { MP_FreeTexture(68); }},
        {"too wide", [] { InstallDiscShape(68, 256, 7.0f); }},
        {"8-bit",
         [] {
             MP_FreeTexture(68);
             MP_SetTexture(68, 16, 16, static_cast<uint8_t*>(std::calloc(16 * 16 * 3, 1)), 3);
         }},
    };
    for (const Case& c : cases) {
        c.install();
        auto p = Defaults(kBlur);
        Image dst(src.size(), 0xABCD);
        Image in = src;
        EXPECT_EQ(MP_DispatchKernel(kBlur, w, h, in.data(), dst.data(), 6, 6, p.get(), -1, 0, 1),
                  MP_OUTOFMEMORY)
            << c.what;
        EXPECT_EQ(dst, Image(src.size(), 0xABCD)) << c.what;
    }
}

TEST_F(GeometryBokeh, TheGeometryRowLeavesPreparedOnceForTheFullSize)
{
    const int32_t w = 30, h = 20;
    auto p = Defaults(kBlur);
    AddBlend(*p, 7, -1);
    MP_Params expected = *p;
    ASSERT_EQ(MP_PrepareGeometry(w, h, 7, &expected), MP_SUCCESS);
    Image src = Colourful(w, h), dst(src.size());
    ASSERT_EQ(MP_DispatchKernel(kBlur, w, h, src.data(), dst.data(), 6, 6, p.get(), -1, 0, 1),
              MP_SUCCESS);
    EXPECT_EQ(std::memcmp(p->p[7], expected.p[7], sizeof(p->p[7])), 0);
}

}  // namespace

}  // namespace test_geometry_bokeh
