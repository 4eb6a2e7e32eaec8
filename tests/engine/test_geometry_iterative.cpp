// The iterative neighbourhood kernels: dissolve and abstract painting.
#include "geometry_test_support.h"

#include <set>

namespace test_geometry_iterative {

namespace {

using namespace geometry_kernels;

class GeometryIterative : public ColourKernel {};

// Every pixel a different colour: red x, green y, blue a mix.
Image Unique(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint16_t* p = At(img, w, x, y);
            p[0] = uint16_t(1000 + 97 * x);
            p[1] = uint16_t(2000 + 89 * y);
            p[2] = uint16_t(3000 + 13 * x + 7 * y);
        }
    return img;
}

TEST_F(GeometryIterative, OneDissolveStepCopiesNeighboursAtMostThreeAway)
{
    const int32_t w = 20, h = 11;  // fewer rows than tasks
    const Image src = Unique(w, h);
    auto p = Defaults("MP_calcPixelDissolve");
    Sliders(*p, {0.0f, 0.5f, 0.0f});
    const Image out = RunKernel("MP_calcPixelDissolve", w, h, *p, src);
    EXPECT_EQ(RunKernel("MP_calcPixelDissolve", w, h, *p, src, 8), out);
    int32_t moved = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t X = (Get(out, w, x, y, 0) - 1000) / 97,
                          Y = (Get(out, w, x, y, 1) - 2000) / 89;
            ASSERT_LE(std::abs(X - x), 3) << x << "," << y;
            ASSERT_LE(std::abs(Y - y), 3) << x << "," << y;
            ASSERT_EQ(Get(out, w, x, y, 2), Get(src, w, X, Y, 2));
            moved += X != x || Y != y ? 1 : 0;
        }
    EXPECT_GT(moved, w * h / 2);
    // Another randomness gives another scatter; the same one repeats.
    auto q = Defaults("MP_calcPixelDissolve");
    Sliders(*q, {0.0f, 0.0f, 0.0f});
    EXPECT_NE(RunKernel("MP_calcPixelDissolve", w, h, *q, src), out);
}

TEST_F(GeometryIterative, DissolveSmoothingKeepsAQuarterOfThePixel)
{
    const int32_t w = 6, h = 5;
    const Image src = Flat(w, h, 40000, 20000, 0);
    auto p = Defaults("MP_calcPixelDissolve");
    Sliders(*p, {0.0f, 0.5f, 1.0f});
    // A flat picture: (v x 192 + v x 64) >> 8 = v.
    EXPECT_EQ(RunKernel("MP_calcPixelDissolve", w, h, *p, src), src);
}

TEST_F(GeometryIterative, PointilizeTakesTheBrightestNeighbourOneStepPerIteration)
{
    // Lightness rising to the right in every row: the brightest neighbour of
    // an inner pixel is (x + 1, y - 1), the first of the strictly brightest.
    const int32_t w = 12, h = 10;
    Image src(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint16_t* q = At(src, w, x, y);
            q[0] = q[1] = uint16_t(4000 * x + 1000);
            q[2] = uint16_t(100 * y);
        }
    auto p = Defaults("MP_calcPixelPointilize");
    Sliders(*p, {0.0f, 0.0f});  // one iteration
    const Image one = RunKernel("MP_calcPixelPointilize", w, h, *p, src);
    p->p[0][0] = 0.025f;  // two iterations
    const Image two = RunKernel("MP_calcPixelPointilize", w, h, *p, src);
    for (int32_t y = 2; y < 8; ++y)
        for (int32_t x = 1; x < 6; ++x) {
            ASSERT_EQ(Get(one, w, x, y, 2), Get(src, w, x + 1, y - 1, 2)) << x << "," << y;
            ASSERT_EQ(Get(one, w, x, y, 0), Get(src, w, x + 1, y - 1, 0)) << x << "," << y;
            ASSERT_EQ(Get(two, w, x, y, 2), Get(src, w, x + 2, y - 2, 2)) << x << "," << y;
        }
    for (int32_t x = 0; x < w; ++x)  // the border rows keep their colour
        ASSERT_EQ(Get(one, w, x, 0, 2), Get(src, w, x, 0, 2));
}

TEST_F(GeometryIterative, PointilizeOnNarrowImagesChangesNothing)
{
    auto p = Defaults("MP_calcPixelPointilize");
    Sliders(*p, {1.0f, 0.0f});
    for (const auto& [w, h] : {std::pair{1, 9}, std::pair{2, 9}, std::pair{9, 2}}) {
        const Image src = Unique(w, h);
        EXPECT_EQ(RunKernel("MP_calcPixelPointilize", w, h, *p, src), src) << w << "x" << h;
    }
}

}  // namespace

}  // namespace test_geometry_iterative
