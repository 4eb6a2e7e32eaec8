/*
 * Tests the detail-mask row passes that MP_RunRowPass drives: building a mask from the local
 * weighted variance of a luminance plane, inverting it, and greying an image toward it, along with
 * the mapping from parameter rows to controls. buildMask fills a SDetailMaskContext and runs the
 * build pass. referenceMask recomputes each value in double precision for comparison within a
 * tolerance. Panorama mode and thread count are global, so the fixture resets both after every
 * test.
 */
#include "MP_Runner.h"
#include "MP_State.h"
#include "engine/image/MP_DetailMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace test_detail_mask {

namespace {

using Plane = std::vector<uint16_t>;

Plane noisePlane(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    Plane p(size_t(w) * h);
    for (auto& v : p)
        v = uint16_t(gen());
    return p;
}

Plane buildMask(Plane& lum, int w, int h, float detail, float offset = 0.0f, float sign = 1.0f)
{
    Plane mask(lum.size(), 1);
    SDetailMaskContext c;
    c.width = w;
    c.height = h;
    c.luminance = lum.data();
    c.mask = mask.data();
    c.detail = detail;
    c.lumOffset = offset;
    c.signFactor = sign;
    TaskFuncParams t;
    t.context = &c;
    MP_RunRowPass(MP_CalcDetailMask_Rows, t, w, h);
    return mask;
}

// Reference: inner columns replicate the edge rows; border columns use only
// the neighbours inside the image (columns wrapped in panorama mode).
int referenceMask(const Plane& lum, int w, int h, int x, int y, float dt, bool panorama)
{
    // hf is the floor and g the gamma. For a flat plane, dt = 0 gives 65535 × 0.0001^0.8 ≈ 41, and
    // dt = 1 gives 65535 × 0.000001^0.001 ≈ 64635, the values FlatPlaneGivesTheFloor expects.
    const double hf = ((1.0 - dt) * 0.99 + 0.01) * 0.0001, g = 0.8 - std::sqrt(dt) * 0.799;
    const bool border = x == 0 || x == w - 1;
    std::vector<std::pair<int, int>> taps;  // value, weight
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = x + dx, cy = y + dy;
            // Border columns drop taps outside the image, while inner columns clamp rows to
            // replicate the edge rows.
            if (border) {
                if (panorama)
                    cx = (cx + w) % w;
                if (cx < 0 || cx >= w || cy < 0 || cy >= h)
                    continue;
            } else {
                cy = std::clamp(cy, 0, h - 1);
            }
            // Weights are 4 for the centre, 2 for the four side neighbours and 1 for the corners.
            taps.push_back({lum[cy * w + cx], (dx ? 1 : 2) * (dy ? 1 : 2)});
        }
    double m = 0, v = 0, ws = 0;
    for (auto [val, wt] : taps)
        m += val;
    // The mean is unweighted and divides by the tap count, which is smaller at borders; only the
    // variance sum uses the weights.
    m /= taps.size();
    for (auto [val, wt] : taps) {
        v += wt * (m - val) * (m - val);
        ws += wt;
    }
    // Normalises the variance by 65535², so full-range contrast maps to the top of the curve.
    v = v / ws / (65535.0 * 65535.0);
    return int(65535.0 * std::pow(hf + (1 - hf) * v, g));
}

class DetailMask : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Resets both globals so later tests start in plain mode on one thread.
        MP_SetPanoramaMode(0);
        MP_SetThreadCountInternal(1);
    }
};

}  // namespace

TEST_F(DetailMask, FlatPlaneGivesTheFloor)
{
    Plane flat(5 * 4, 20000);
    for (auto [dt, expected] : {std::pair{0.0f, 41}, std::pair{1.0f, 64635}}) {
        const Plane mask = buildMask(flat, 5, 4, dt);
        for (uint16_t v : mask)
            EXPECT_NEAR(v, expected, 1) << dt;
    }
}

TEST_F(DetailMask, LuminanceOffsetFavoursBrightOrDarkPixels)
{
    struct Case {
        uint16_t lum;
        float offset;
        int expected;
    };
    // With zero variance, offset +1 lifts pixels above mid-grey linearly from the floor to full,
    // and offset -1 does the same for dark pixels. For example, offset 0.5 at 49152 gives floor +
    // 16384.
    const Case cases[] = {
        {65535, 1.0f, 65535},       {32768, 1.0f, 41}, {1000, 1.0f, 41},
        {49152, 0.5f, 41 + 16384},  {0, -1.0f, 65535}, {32767, -1.0f, 41},
        {16384, -0.5f, 41 + 16383},
    };
    for (const auto& c : cases) {
        Plane flat(3 * 3, c.lum);
        const Plane mask = buildMask(flat, 3, 3, 0.0f, c.offset);
        EXPECT_NEAR(mask[4], c.expected, 1) << c.lum << " " << c.offset;
    }
}

TEST_F(DetailMask, MatchesTheReferenceInAndOutOfPanoramaMode)
{
    const int w = 9, h = 6;
    Plane lum = noisePlane(w, h, 4);
    for (float dt : {0.0f, 0.3f, 1.0f}) {
        MP_SetPanoramaMode(0);
        const Plane plain = buildMask(lum, w, h, dt);
        MP_SetPanoramaMode(1);
        const Plane pano = buildMask(lum, w, h, dt);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                EXPECT_NEAR(plain[y * w + x], referenceMask(lum, w, h, x, y, dt, false), 2);
                EXPECT_NEAR(pano[y * w + x], referenceMask(lum, w, h, x, y, dt, true), 2);
                // Inner columns do not depend on panorama mode, so both runs must match exactly.
                if (x > 0 && x < w - 1) {
                    EXPECT_EQ(plain[y * w + x], pano[y * w + x]);
                }
            }
    }
    MP_SetPanoramaMode(0);
    // At widths 1 and 2, every column is a border column.
    for (int w1 : {1, 2}) {
        Plane narrow = noisePlane(w1, 4, 5);
        const Plane mask = buildMask(narrow, w1, 4, 0.5f);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < w1; ++x)
                EXPECT_NEAR(mask[y * w1 + x], referenceMask(narrow, w1, 4, x, y, 0.5f, false), 2);
    }
}

TEST_F(DetailMask, InversionAndThreadCounts)
{
    const int w = 11, h = 13;
    Plane lum = noisePlane(w, h, 6);
    MP_SetThreadCountInternal(1);
    const Plane mask = buildMask(lum, w, h, 0.4f, 0.2f);
    for (int threads : {3, 8}) {
        MP_SetThreadCountInternal(threads);
        // Results must not depend on how rows are split across 3 or 8 threads.
        EXPECT_EQ(buildMask(lum, w, h, 0.4f, 0.2f), mask);
    }
    Plane inverted = buildMask(lum, w, h, 0.4f, 0.2f, -1.0f);
    Plane flipped = mask;
    SDetailMaskContext c;
    c.width = w;
    c.height = h;
    c.mask = flipped.data();
    TaskFuncParams t;
    t.context = &c;
    // Inverting in place must equal building with sign -1, and both must equal 65535 - mask.
    MP_RunRowPass(MP_InvertMask_Rows, t, w, h);
    EXPECT_EQ(flipped, inverted);
    for (size_t i = 0; i < mask.size(); ++i)
        ASSERT_EQ(inverted[i], 65535 - mask[i]);
}

TEST_F(DetailMask, ControlsFromTheParameterRows)
{
    MP_Params p{};
    p.p[2][0] = 0.7f;
    p.p[4][0] = 1.0f;
    p.p[6][0] = 0.5f;
    SDetailMaskContext c;
    MP_SetDetailMaskControls(c, p);
    EXPECT_EQ(c.detail, 0.7f);
    EXPECT_EQ(c.lumOffset, 1.0f);
    // The p[6] value 0.5 maps to 8192 of 16384. The p[4] value maps to 2v - 1 (0 → -1, 0.75 →
    // 0.25), and inversion switches on at p[5] ≥ 0.6.
    EXPECT_EQ(c.showAmount, 8192);
    p.p[4][0] = 0.0f;
    MP_SetDetailMaskControls(c, p);
    EXPECT_EQ(c.lumOffset, -1.0f);
    p.p[4][0] = 0.75f;
    MP_SetDetailMaskControls(c, p);
    EXPECT_FLOAT_EQ(c.lumOffset, 0.25f);
    for (auto [v, inverted] : {std::pair{0.59f, false}, std::pair{0.6f, true},
                               std::pair{1.0f, true}, std::pair{0.0f, false}}) {
        p.p[5][0] = v;
        EXPECT_EQ(MP_DetailMaskInverted(p), inverted) << v;
    }
}

namespace {
float leftHalfHidden(int32_t x, int32_t, int32_t w, int32_t, int32_t, MP_Params*)
{
    // Opacity 0 on the left half and 0.5 on the right, so the geometry blend can be checked by
    // column.
    return x < w / 2 ? 0.0f : 0.5f;
}
}  // namespace

TEST_F(DetailMask, ShowPassGreysTowardTheMask)
{
    const int w = 4, h = 2;
    std::vector<float> gradation(65536, 1.0f);
    Plane lum(w * h, 30000), mask(w * h);
    for (int i = 0; i < w * h; ++i)
        mask[i] = uint16_t(i * 8000);
    const std::vector<uint16_t> orig(w * h * 3, 50000);
    MP_Params params{};
    SDetailMaskContext c;
    c.width = w;
    c.height = h;
    c.luminance = lum.data();
    c.mask = mask.data();
    c.gradation = gradation.data();
    c.params = &params;
    c.showAmount = 16384;
    TaskFuncParams t;
    t.context = &c;

    auto img = orig;
    c.destination = img.data();
    MP_RunRowPass(MP_ShowDetailMask_Rows, t, w, h);
    for (int i = 0; i < w * h; ++i) {
        // At showAmount 16384, every channel becomes the grey (16383 × mask) >> 14. For example,
        // mask 8000 gives 7999.
        const int grey = (16383 * mask[i]) >> 14;
        EXPECT_NEAR(img[i * 3], grey, 1) << i;
        EXPECT_EQ(img[i * 3], img[i * 3 + 2]);
    }

    img = orig;
    c.destination = img.data();
    c.showAmount = 8192;
    params.geometry_needed = 1;
    c.geometryOpacity = leftHalfHidden;
    MP_RunRowPass(MP_ShowDetailMask_Rows, t, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            // Half original, half grey. For mask 8000, mixed is 28999; the right half then
            // averages it with 50000 to give 39499, and the left half stays 50000.
            const int mixed = (8192 * 50000 + 8192 * ((16383 * mask[i]) >> 14)) >> 14;
            const int expected = x < w / 2 ? 50000 : (mixed + 50000) / 2;
            EXPECT_NEAR(img[i * 3 + 1], expected, 1) << x << "," << y;
        }
}

}  // namespace test_detail_mask
