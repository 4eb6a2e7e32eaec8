#include "MP_Blend.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace test_blend {

namespace {

constexpr float kTol = 2e-5f;

// Three (original, effect) pairs that take both branches of the methods
// with a case split; o = 0.5 sits on the <= boundary.
constexpr float kO[3] = {0.25f, 0.75f, 0.5f};
constexpr float kE[3] = {0.8f, 0.4f, 0.3f};

struct MethodCase {
    int method;
    float expected[3];
};

// Worked by hand from the method table (unclamped results).
const MethodCase kMethodCases[] = {
    {0, {0.8f, 0.4f, 0.3f}},
    {1, {0.8f, 0.75f, 0.5f}},
    {2, {0.25f, 0.4f, 0.3f}},
    {3, {0.2f, 0.3f, 0.15f}},
    {4, {0.525f, 0.575f, 0.4f}},
    {5, {0.324037f, 0.4153312f, 0.244949f}},
    {6, {1.35f, 0.05f, 0.1f}},
    {7, {0.55f, 0.35f, 0.2f}},
    {8, {0.95f, 0.85f, 0.8f}},
    {9, {0.85f, 0.85f, 0.65f}},
    {10, {0.65f, 0.55f, 0.5f}},
    {11, {0.07802747f, 0.2130493f, 0.1796407f}},
    {12, {0.72f, 0.5162278f, 0.3f}},
    {13, {0.4f, 0.7f, 0.3f}},
    {14, {1.065246f, 1.593625f, 0.5988024f}},
    {15, {0.2031873f, 0.2010652f, -0.3972056f}},
    {16, {1.05f, 1.15f, 0.8f}},
    {17, {0.05f, 0.15f, -0.2f}},
    {18, {0.3f, 0.9f, 0.3f}},
    {19, {0.6007984f, 0.7984032f, 0.3006993f}},
    {20, {0.5f, 0.5f, 0.3f}},
    {21, {1.0f, 1.0f, 0.0f}},
    {22, {0.8521971f, 0.6374502f, 0.1796407f}},
    {23, {0.3109453f, 0.9359401f, 0.3566334f}},
    {24, {0.45f, 0.65f, 0.8f}},
    {25, {3.187251f, 0.5326232f, 0.5988024f}},
    {26, {0.726378f, 0.6970473f, 0.3898718f}},
    {27, {0.5926635f, 0.6010408f, 0.4123106f}},
    {31, {0.41f, 0.99f, 0.71f}},
    {32, {0.8f, 0.4f, 0.3f}},  // unknown methods leave e
    {-1, {0.8f, 0.4f, 0.3f}},
};

MP_RGB Grey(float v) { return {v, v, v}; }

void ExpectRGB(MP_RGB got, MP_RGB want, float tol, const char* what)
{
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
}

}  // namespace

TEST(Blend, ChannelMethodsMatchWorkedValues)
{
    for (const auto& c : kMethodCases)
        for (int k = 0; k < 3; ++k) {
            const MP_RGB r = MP_calcLayerMethod(Grey(kO[k]), Grey(kE[k]), c.method);
            EXPECT_NEAR(r.r, c.expected[k], kTol) << "method " << c.method << " pair " << k;
            EXPECT_EQ(r.r, r.g);
            EXPECT_EQ(r.r, r.b);
        }
}

TEST(Blend, ChannelMethodsGuardTheirInputs)
{
    // Soft light takes max(e, 0) first: without it the result would be -0.08.
    EXPECT_NEAR(MP_calcLayerMethod(Grey(0.25f), Grey(-0.2f), 12).r, 0.0f, kTol);
    // Glow divides by max(0, 1 - e) + eps: 0.0625 / 0.001.
    EXPECT_NEAR(MP_calcLayerMethod(Grey(0.25f), Grey(1.2f), 23).r, 62.5f, 1e-3f);
}

TEST(Blend, ColourMethodsUseTheWholeEffectColour)
{
    const MP_RGB o{0.25f, 0.75f, 0.5f};
    const MP_RGB dark{0.8f, 0.4f, 0.3f};  // mean 0.4995 (x 0.333) or 0.499995 (x 0.33333)
    const MP_RGB light{0.9f, 0.6f, 0.3f};
    struct Case {
        int method;
        MP_RGB e, expected;
    };
    const Case cases[] = {
        {28, dark, {0.67525f, 0.52525f, 0.30025f}},
        {29, dark, {0.92475f, 0.27475f, 0.29975f}},
        {30, dark, {0.4f, 0.6f, 0.3f}},    // mean below 0.5: 2 o e per channel
        {30, light, {0.85f, 0.8f, 0.3f}},  // else the screen form per channel
    };
    for (const auto& c : cases)
        ExpectRGB(MP_calcLayerMethod(o, c.e, c.method), c.expected, kTol, "colour method");
}

TEST(Blend, OpacityMixAndClamp)
{
    struct Case {
        float o, e;
        int method;
        float opacity, expected;
    };
    const Case cases[] = {
        {0.2f, 0.6f, 0, 0.5f, 0.4f},    // mean of original and effect
        {0.5f, 0.4f, 3, 1.0f, 0.2f},    // o x e
        {0.5f, 0.4f, 3, 0.5f, 0.35f},   // method first, then the mix
        {0.3f, 0.9f, 1, 0.0f, 0.3f},    // opacity 0 keeps the original
        {0.5f, 1.2f, 0, 1.0f, 1.0f},    // clamped above
        {0.5f, -0.1f, 0, 1.0f, 0.0f},   // clamped below
        {0.25f, 0.8f, 16, 1.0f, 1.0f},  // linear dodge 1.05 clamped
        {0.5f, -0.1f, 5, 1.0f, 0.0f},   // square root of a negative: 0, never NaN
    };
    for (const auto& c : cases) {
        const MP_RGB r = MP_calcLayerMethodOpacity(Grey(c.o), Grey(c.e), c.method, c.opacity);
        EXPECT_NEAR(r.r, c.expected, kTol) << "method " << c.method << " opacity " << c.opacity;
        EXPECT_FALSE(std::isnan(r.r));
    }
}

TEST(Blend, StoreTruncatesAfterTheClamp)
{
    uint16_t px[3];
    MP_StoreRGB(px, {1.2f, -0.1f, 0.5f});
    EXPECT_EQ(px[0], 65535);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 32767);  // 0.5 x 65535 = 32767.5, truncated
}

TEST(Blend, SetupReadsTheLayerRow)
{
    auto p = std::make_unique<MP_Params>();
    *p = MP_Params{};
    struct Case {
        float method, percent;
        int32_t wantMethod;
        float wantOpacity;
        bool blends;
    };
    const Case cases[] = {
        {0.0f, 100.0f, 0, 1.0f, false},
        {3.7f, 100.0f, 3, 1.0f, true},  // integer part of the method
        {0.0f, 50.0f, 0, 0.5f, true},
        {0.0f, 0.0f, 0, 0.0f, true},      // a zeroed layer row is opacity 0 %
        {45.0f, 100.0f, 0, 1.0f, false},  // unknown method blends like 0
    };
    for (const auto& c : cases) {
        p->p[6][0] = c.method;
        p->p[6][1] = c.percent;
        const MP_BlendSetup s = MP_GetBlendSetup(p.get(), 6, 4, 4);
        EXPECT_EQ(s.method, c.wantMethod);
        EXPECT_NEAR(s.opacity, c.wantOpacity, 1e-6f);
        EXPECT_EQ(s.blends, c.blends) << c.method << " " << c.percent;
        EXPECT_EQ(MP_KernelBlends(p.get(), 6, 4, 4), c.blends);
        EXPECT_FALSE(s.geometry);
    }
    // geometry_needed without a prepared table set for this block: no geometry.
    p->p[6][0] = 0.0f;
    p->p[6][1] = 100.0f;
    p->geometry_needed = 2;
    EXPECT_FALSE(MP_GetBlendSetup(p.get(), 6, 4, 4).geometry);
    EXPECT_EQ(MP_BlendGeometry(MP_GetBlendSetup(p.get(), 6, 4, 4), 1, 1), 1.0f);
}

TEST(Blend, CurveWeightAndCurveStep)
{
    std::vector<float> table(65536);
    for (int i = 0; i < 65536; ++i)
        table[i] = float(i) / 65535.0f;
    EXPECT_EQ(MP_CurveWeight(table.data(), 0.5f), table[32767]);
    EXPECT_EQ(MP_CurveWeight(table.data(), 1.5f), 1.0f);   // index held at 65535
    EXPECT_EQ(MP_CurveWeight(table.data(), -0.5f), 0.0f);  // and at 0
    ExpectRGB(MP_ApplyCurve(Grey(0.2f), Grey(0.6f), 0.25f), Grey(0.3f), kTol, "curve");
    ExpectRGB(MP_ApplyCurve(Grey(0.2f), Grey(0.6f), 1.0f), Grey(0.6f), 0.0f, "full curve");
}

TEST(Blend, BlendStoreMixesByGeometryOpacity)
{
    MP_BlendSetup s;
    s.method = 0;
    s.opacity = 1.0f;
    uint16_t px[3];
    MP_BlendStore(s, Grey(0.2f), Grey(0.6f), 0.5f, px);
    EXPECT_EQ(px[0], uint16_t(0.4f * 65535.0f));
    MP_BlendStore(s, Grey(0.2f), Grey(1.4f), 1.0f, px);  // clamped before the mix
    EXPECT_EQ(px[0], 65535);
    MP_BlendStore(s, Grey(0.2f), Grey(1.4f), 0.5f, px);  // 0.5 x 1 + 0.5 x 0.2
    EXPECT_EQ(px[0], uint16_t(0.6f * 65535.0f));
}

}  // namespace test_blend
