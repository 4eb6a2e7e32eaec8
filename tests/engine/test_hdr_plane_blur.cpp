// Box blur of 16-bit planes, run by name through the dispatcher.
#include "MP_State.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

namespace test_hdr_plane_blur {

using namespace small_kernels;

namespace {

using Plane = std::vector<uint16_t>;
constexpr const char* kKernel = "MP_calcPixelHDRlinBlurHorVer";

class HDRPlaneBlur : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
    void TearDown() override { MP_SetPanoramaMode(0); }
};

std::unique_ptr<MP_Params> Controls(float extent, float passes)
{
    auto p = Block(-1, -1);
    p->p[0][0] = extent;
    p->p[1][0] = passes;
    return p;
}

// Blurs src into a destination prefilled with 0xABCD (or in place).
Plane Blur(const Plane& src, int32_t w, int32_t h, const MP_Params& controls, bool inPlace = false,
           int32_t dbpp = 2)
{
    MP_Params p = controls;
    Plane in = src;
    Plane out(src.size(), 0xABCD);
    uint16_t* dst = inPlace ? in.data() : out.data();
    EXPECT_EQ(MP_DispatchKernel(kKernel, w, h, in.data(), dst, 2, dbpp, &p, -1, 0, 1), MP_SUCCESS);
    return inPlace ? in : out;
}

Plane Step(int32_t w, int32_t h, int32_t edge)
{
    Plane p(size_t(w) * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            p[size_t(y) * w + x] = x < edge ? 0 : 65535;
    return p;
}

Plane Ramp(int32_t w, int32_t h)
{
    Plane p(size_t(w) * h);
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = uint16_t((i * 7919) % 65536);
    return p;
}

// Direct windows: x - r + 1 .. x + r, columns clamped or wrapped, rows clamped.
Plane Reference(const Plane& s, int32_t w, int32_t h, int32_t r, bool wrap)
{
    const int64_t t = 65536 / (2 * r);
    Plane temp(s.size()), out(s.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            int64_t sum = 0;
            for (int32_t k = x - r + 1; k <= x + r; ++k)
                sum += s[size_t(y) * w + (wrap ? (k % w + w) % w : std::clamp(k, 0, w - 1))];
            temp[size_t(y) * w + x] = uint16_t(((sum >> 8) * t) >> 8);
        }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            int64_t sum = 0;
            for (int32_t k = y - r + 1; k <= y + r; ++k)
                sum += temp[size_t(std::clamp(k, 0, h - 1)) * w + x];
            out[size_t(y) * w + x] = uint16_t(((sum >> 8) * t) >> 8);
        }
    return out;
}

TEST_F(HDRPlaneBlur, MatchesDirectWindows)
{
    const int32_t w = 23, h = 6;
    const Plane src = Ramp(w, h);
    for (int32_t r : {1, 2, 5, 9, 22})
        for (bool wrap : {false, true}) {
            MP_SetPanoramaMode(wrap ? 1 : 0);
            EXPECT_EQ(Blur(src, w, h, *Controls(float(r), 1.0f)), Reference(src, w, h, r, wrap))
                << r << " " << wrap;
        }
}

TEST_F(HDRPlaneBlur, StepAtRadiusTwo)
{
    const int32_t w = 16, h = 3;
    const Plane out = Blur(Step(w, h, 10), w, h, *Controls(2.0f, 1.0f));
    const uint16_t expected[] = {0, 16320, 32704, 49088, 65472};
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 7; x <= 11; ++x)
            EXPECT_EQ(out[size_t(y) * w + x], expected[x - 7]) << x << "," << y;
        EXPECT_EQ(out[size_t(y) * w + 15], 65472);
        EXPECT_EQ(out[size_t(y) * w + 0], 0);
    }
}

TEST_F(HDRPlaneBlur, FlatPlaneLosesALittle)
{
    const Plane out = Blur(Plane(9 * 5, 65535), 9, 5, *Controls(1.0f, 1.0f));
    for (uint16_t v : out)
        ASSERT_EQ(v, 65408);
}

TEST_F(HDRPlaneBlur, PassesReadTheSourceUnlessInPlace)
{
    const int32_t w = 21, h = 13;
    const Plane src = Ramp(w, h);
    const Plane once = Blur(src, w, h, *Controls(3.0f, 1.0f));
    // Extent 9 over 3 passes is radius 3 again.
    EXPECT_EQ(Blur(src, w, h, *Controls(9.0f, 3.0f)), once);
    const Plane twiceInPlace = Blur(src, w, h, *Controls(6.0f, 2.0f), true);
    EXPECT_EQ(twiceInPlace, Blur(once, w, h, *Controls(3.0f, 1.0f)));
    EXPECT_NE(twiceInPlace, once);
}

TEST_F(HDRPlaneBlur, PanoramaWrapsRowsOnly)
{
    const int32_t w = 12, h = 7;
    Plane src(size_t(w) * h, 0);
    src[size_t(3) * w + (w - 1)] = 65535;  // right edge of the middle row
    const auto controls = Controls(2.0f, 1.0f);
    MP_SetPanoramaMode(1);
    const Plane wrapped = Blur(src, w, h, *controls);
    MP_SetPanoramaMode(0);
    const Plane clamped = Blur(src, w, h, *controls);
    EXPECT_GT(wrapped[size_t(3) * w + 0], 0);
    EXPECT_EQ(clamped[size_t(3) * w + 0], 0);
    for (int32_t x = 0; x < w; ++x) {
        EXPECT_EQ(wrapped[x], 0);                      // top row
        EXPECT_EQ(wrapped[size_t(h - 1) * w + x], 0);  // bottom row
    }
}

TEST_F(HDRPlaneBlur, NoPassLeavesTheDestination)
{
    const Plane src = Ramp(6, 4);
    // No pass, a pass count of 0 (radius not finite), radius below 1, NaN.
    for (const auto& c : {Controls(5.0f, 0.5f), Controls(5.0f, 0.0f), Controls(0.9f, 1.0f),
                          Controls(NAN, 1.0f), Controls(4.0f, NAN)})
        for (uint16_t v : Blur(src, 6, 4, *c))
            ASSERT_EQ(v, 0xABCD);
}

TEST_F(HDRPlaneBlur, RadiusIsCutToTheWidth)
{
    const int32_t w = 5, h = 4;
    const Plane src = Ramp(w, h);
    EXPECT_EQ(Blur(src, w, h, *Controls(50.0f, 1.0f)), Blur(src, w, h, *Controls(4.0f, 1.0f)));
    // One value wide: the window would be empty, the values are kept.
    const Plane column = Ramp(1, 6);
    EXPECT_EQ(Blur(column, 1, 6, *Controls(3.0f, 2.0f)), column);
    // A single value, and a destination size argument below two bytes.
    EXPECT_EQ(Blur(Plane(1, 777), 1, 1, *Controls(2.0f, 1.0f)), Plane(1, 777));
    EXPECT_EQ(Blur(src, w, h, *Controls(2.0f, 1.0f), false, 0),
              Blur(src, w, h, *Controls(2.0f, 1.0f)));
}

TEST_F(HDRPlaneBlur, LargeRadiusOnAWidePlane)
{
    // 2r x 65535 exceeds 32 bits: the running sums must not overflow; a
    // radius above 32768 (scale factor 0) is cut to 32768 (scale factor 1).
    const int32_t w = 70000, h = 2;
    const Plane out = Blur(Plane(size_t(w) * h, 65535), w, h, *Controls(40000.0f, 1.0f));
    for (uint16_t v : out)
        ASSERT_EQ(v, 65535);
}

}  // namespace

}  // namespace test_hdr_plane_blur
