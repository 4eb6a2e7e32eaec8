// The fog band over a seamless test tile.
#include "geometry_test_support.h"

#include "MP_Samplers.h"

#include <cstring>

namespace test_geometry_fog {

namespace {

using namespace geometry_kernels;

class GeometryFog : public GeometryKernel {};

constexpr const char* kFog = "MP_calcPixelTiltFog";

// The tile's value at pixel (x, y) of a w x h frame.
float Tile(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return MP_tex2D8BilinearSeemlessG(float(x) * (1.0f / float(w)) * 32.0f,
                                      float(y) * (1.0f / float(h)) * 32.0f, 32, 32,
                                      MP_GetTextureData(520));
}

TEST_F(GeometryFog, OnTheLineTheShareIsTextureTimesDensityLessTheBrightness)
{
    const int32_t w = 32, h = 20;
    const Image src = Flat(w, h, 20000, 30000, 10000);
    auto p = Defaults(kFog);
    Line(*p, 4, 0.0f, 0.5f, 1.0f, 0.5f);  // row 10
    Colour(*p, 5, 1.0f, 1.0f, 1.0f);
    const Image out = RunKernel(kFog, w, h, *p, src);
    const float Y = (0.299f * 20000 + 0.587f * 30000 + 0.114f * 10000) / 65535.0f;
    for (int32_t x = 0; x < w; ++x) {
        const float f = Tile(x, 10, w, h) * 0.8f * (1.0f - Y * 0.5f);
        ASSERT_NEAR(Get(out, w, x, 10, 1), f * 65535.0f + (1.0f - f) * 30000.0f, 2.0f) << x;
    }
    // Far from the line (W = 2: gone at a quarter of the frame) nothing.
    for (int32_t x = 0; x < w; ++x)
        ASSERT_EQ(Get(out, w, x, 0, 1), 30000) << x;
}

TEST_F(GeometryFog, StructureOneLeavesWhiteClearAndWidthOneFogsEverything)
{
    const int32_t w = 16, h = 16;
    const Image white = Gray(w, h, 65535);
    auto p = Defaults(kFog);
    Sliders(*p, {0.0f, 1.0f, 1.0f, 1.0f});
    Colour(*p, 5, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(RunKernel(kFog, w, h, *p, white), white);
    // Black picture, W = 0: the share is the tile times the density everywhere.
    const Image out = RunKernel(kFog, w, h, *p, Gray(w, h, 0));
    Colour(*p, 5, 1.0f, 1.0f, 1.0f);
    const Image lit = RunKernel(kFog, w, h, *p, Gray(w, h, 0));
    EXPECT_EQ(out, Gray(w, h, 0));
    for (int32_t y = 0; y < h; y += 5)
        for (int32_t x = 0; x < w; x += 3)
            ASSERT_NEAR(Get(lit, w, x, y, 0), Tile(x, y, w, h) * 65535.0f, 2.0f) << x << "," << y;
}

TEST_F(GeometryFog, ALineOfNoLengthFogsASpotAroundItsPoint)
{
    const int32_t w = 40, h = 20;
    const Image src = Gray(w, h, 0);
    auto p = Defaults(kFog);
    Sliders(*p, {0.0f, 0.5f, 1.0f, 0.0f});  // W = 2: gone at a distance of 0.25
    Line(*p, 4, 0.5f, 0.5f, 0.5f, 0.5f);
    Colour(*p, 5, 1.0f, 1.0f, 1.0f);
    const Image out = RunKernel(kFog, w, h, *p, src);
    EXPECT_NEAR(Get(out, w, 20, 10, 0), Tile(20, 10, w, h) * 65535.0f, 2.0f);
    // A quarter of the width away in x (10 columns) or of the height in y
    // (5 rows): no fog; the spot is an ellipse in pixels.
    EXPECT_EQ(Get(out, w, 30, 10, 0), 0);
    EXPECT_EQ(Get(out, w, 20, 15, 0), 0);
    EXPECT_GT(Get(out, w, 25, 10, 0), 0);
    EXPECT_GT(Get(out, w, 20, 12, 0), 0);
}

TEST_F(GeometryFog, AnEmptyOrForeignSlotPassesThePictureThrough)
{
    const int32_t w = 8, h = 6;
    const Image src = Colourful(w, h);
    auto p = Defaults(kFog);
    p->p[0][0] = 1.0f;  // slot 527
    MP_FreeTexture(527);
    EXPECT_EQ(RunKernel(kFog, w, h, *p, src), src);
    auto* rgb48 = static_cast<uint8_t*>(std::malloc(4 * 4 * 6));
    std::memset(rgb48, 0xFF, 4 * 4 * 6);
    MP_SetTexture(527, 4, 4, rgb48, 6);  // 6 bytes per pixel: refused
    EXPECT_EQ(RunKernel(kFog, w, h, *p, src), src);
    p->p[0][0] = 40.0f;  // from a file: held to the last slot
    EXPECT_EQ(RunKernel(kFog, w, h, *p, src), src);
}

}  // namespace

}  // namespace test_geometry_fog
