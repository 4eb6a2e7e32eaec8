/*
 * Tests MP_PolarTransform on interleaved 16-bit RGB images. It checks that the upright setting
 * reproduces the source, that a quarter turn swaps the axes, that samples outside the picture are
 * black unless wrap is set, that extreme zoom yields only black or source values, and that results
 * do not depend on the thread count. The fixture restores one thread after every test.
 */
#include "MP_Curves.h"
#include "MP_State.h"
#include "engine/image/MP_PolarTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace test_polar_transform {

namespace {

using Image = std::vector<uint16_t>;

// Smooth test picture: red a ramp along x, green along y.
Image ramps(int w, int h)
{
    // Three interleaved channels per pixel.
    Image img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Red rises by 2000 per column and green by 2000 per row, so a sampled value reveals
            // the source position.
            img[(y * w + x) * 3] = uint16_t(1000 + 2000 * x);
            img[(y * w + x) * 3 + 1] = uint16_t(1000 + 2000 * y);
            img[(y * w + x) * 3 + 2] = 500;
        }
    return img;
}

class PolarTransform : public ::testing::Test {
protected:
    // Later tests must not inherit a thread count set here.
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

}  // namespace

TEST_F(PolarTransform, UprightAngleReproducesTheSource)
{
    const int w = 16, h = 12;
    const Image src = ramps(w, h);
    Image dst(src.size());
    ASSERT_EQ(MP_PolarTransform(w, h, src.data(), dst.data(), 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0), 0);
    for (size_t i = 0; i < src.size(); ++i)
        EXPECT_NEAR(dst[i], src[i], 16) << i;
    EXPECT_NEAR(MP_GetFunctionTable()[16384], 1.0f, 1e-6f);  // the sine table
}

TEST_F(PolarTransform, QuarterTurnSwapsTheAxes)
{
    const int w = 16, h = 16;
    const Image src = ramps(w, h);
    // Source and destination are the same buffer.
    Image dst = src;  // in place
    ASSERT_EQ(MP_PolarTransform(w, h, dst.data(), dst.data(), 0.75f, 0.5f, 0.0f, 0.5f, 0.5f, 0), 0);
    // destination (x, y) reads the source at (cx - dy, cy + dx)
    const int x = 10, y = 5;
    // For (10, 5): sx is about 11.0 and sy about 10.0, so red should be near 23000 and green near
    // 21000.
    const float sx = 8 - (y - 8) * 0.9995f, sy = 8 + (x - 8) * 0.9995f;
    EXPECT_NEAR(dst[(y * w + x) * 3], 1000 + 2000 * sx, 40);
    EXPECT_NEAR(dst[(y * w + x) * 3 + 1], 1000 + 2000 * sy, 40);
}

TEST_F(PolarTransform, OutsideIsBlackUnlessWrapped)
{
    const int w = 12, h = 10;
    // Uniform 40000, so any in-range sample reads 40000.
    const Image src(size_t(w) * h * 3, 40000);
    Image clamped(src.size()), wrapped(src.size());
    // zoom control -0.5 doubles the distances: the corners read outside
    MP_PolarTransform(w, h, src.data(), clamped.data(), 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 0);
    MP_PolarTransform(w, h, src.data(), wrapped.data(), 0.5f, 0.5f, -0.5f, 0.5f, 0.5f, 1);
    // Without wrap the corner samples outside the picture and is 0, while the centre keeps 40000.
    EXPECT_EQ(clamped[0], 0);
    EXPECT_NEAR(clamped[((h / 2) * w + w / 2) * 3], 40000, 2);
    for (uint16_t v : wrapped)
        EXPECT_NEAR(v, 40000, 2);
}

TEST_F(PolarTransform, FarOffAndInfinitePositionsEnd)
{
    const int w = 9, h = 7;
    const Image src(size_t(w) * h * 3, 30000);
    for (float zoom : {-0.9999999f, -1.0f}) {
        for (int wrap : {0, 1}) {
            // Filled with 1, so a pixel left unwritten fails the 0-or-source check.
            Image dst(src.size(), 1);
            ASSERT_EQ(
                MP_PolarTransform(w, h, src.data(), dst.data(), 0.3f, 0.1f, zoom, 0.5f, 0.5f, wrap),
                0);
            for (uint16_t v : dst)
                EXPECT_TRUE(v == 0 || std::abs(v - 30000) <= 2) << zoom << " " << wrap;
        }
    }
}

TEST_F(PolarTransform, TwistResultDoesNotDependOnTheThreadCount)
{
    const int w = 21, h = 17;
    const Image src = ramps(w, h);
    Image first[2];
    for (int threads : {1, 3, 8}) {
        MP_SetThreadCountInternal(threads);
        for (int wrap : {0, 1}) {
            Image dst(src.size());
            MP_PolarTransform(w, h, src.data(), dst.data(), 0.6f, 0.9f, 0.3f, 0.4f, 0.6f, wrap);
            // The single-thread run is stored as the reference; later counts must match it
            // exactly.
            if (threads == 1) {
                first[wrap] = dst;
            } else {
                EXPECT_EQ(dst, first[wrap]) << threads << " wrap " << wrap;
            }
        }
    }
    // A zero width returns 0 even with a null destination.
    EXPECT_EQ(MP_PolarTransform(0, 5, src.data(), nullptr, 0, 0, 0, 0, 0, 0), 0);
}

}  // namespace test_polar_transform
