/*
 * Tests the shared row workers and table passes: luminance planes in plain and chroma forms, the
 * gamma power table, and the mask range stretch. Each luminance test builds a zeroed block with
 * Rec. 601 weights and runs a worker over every row through MP_RunRowPass, with a context holding
 * the source, an optional map and the output plane. The tone-mapping variant and the thread count
 * are process-wide, so VariantGuard restores the variant and the thread tests set the count back
 * to 1 before they end.
 */
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace test_shared_rows {

namespace {

using Plane = std::vector<uint16_t>;

std::unique_ptr<MP_Params> Rec601Block()
{
    auto p = std::make_unique<MP_Params>();
    // Zeroing the whole block leaves the three luminance weights as the only non-zero fields, so
    // results depend on nothing else.
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->lumr = 0.299f;
    p->lumg = 0.587f;
    p->lumb = 0.114f;
    return p;
}

// Runs a luminance worker over every row of a w x h image.
Plane Luminance(MP_TaskFunc worker, const Plane& rgb, const Plane* map, int32_t w, int32_t h,
                MP_Params* p)
{
    Plane lum(size_t(w) * h, 0);
    SPostJobContext c;
    c.width = w;
    c.height = h;
    c.params = p;
    // The context fields are non-const pointers, so the read-only test planes are cast to fit
    // them.
    c.source = const_cast<uint16_t*>(rgb.data());
    // With no map, the chroma workers must fall back to the plain form, as the cases in
    // ChromaLuminanceForms check.
    c.original = map ? const_cast<uint16_t*>(map->data()) : nullptr;
    c.luminance = lum.data();
    TaskFuncParams t;
    t.params = p;
    t.context = &c;
    MP_RunRowPass(worker, t, w, h);
    return lum;
}

// The default member initializer runs before the constructor body, so the old variant is saved
// before the new one is set. The destructor restores it even when an assertion fails, so no later
// test sees the changed variant.
struct VariantGuard {
    int32_t saved = MP_GetTMVariant();
    explicit VariantGuard(int32_t v) { MP_SetTMVariant(v); }
    ~VariantGuard() { MP_SetTMVariant(saved); }
};

}  // namespace

TEST(SharedRows, PlainLuminanceUsesFixedPointWeights)
{
    auto p = Rec601Block();
    // (4898, 9617, 1867): white gives 16382 x 65535 >> 14, eight levels below.
    const Plane rgb = {65535, 65535, 65535, 1000, 0, 0, 0, 2000, 0, 0, 0, 3000};
    // Pixels 1 to 3 each hold a single non-zero channel, so each one checks one truncated weight
    // on its own.
    const Plane lum = Luminance(MP_CalcLuminancePlane_Rows, rgb, nullptr, 4, 1, p.get());
    EXPECT_EQ(lum[0], (16382 * 65535) >> 14);
    EXPECT_EQ(lum[0], 65527);
    EXPECT_EQ(lum[1], (4898 * 1000) >> 14);
    EXPECT_EQ(lum[2], (9617 * 2000) >> 14);
    EXPECT_EQ(lum[3], (1867 * 3000) >> 14);
}

TEST(SharedRows, LuminanceNeverWrapsWithOversizedWeights)
{
    auto p = Rec601Block();
    // The weights sum to 1.5, so white would give about 98302, which does not fit in 16 bits; the
    // result must clamp to 65535 rather than wrap.
    p->lumr = p->lumg = p->lumb = 0.5f;
    const Plane rgb = {65535, 65535, 65535};
    EXPECT_EQ(Luminance(MP_CalcLuminancePlane_Rows, rgb, nullptr, 1, 1, p.get())[0], 65535);
}

TEST(SharedRows, ChromaLuminanceForms)
{
    auto p = Rec601Block();
    const Plane grey = {65535, 65535, 65535, 32768, 32768, 32768};
    const Plane map = {10922, 10922, 10922, 10922, 10922, 10922};
    const Plane plain = Luminance(MP_CalcLuminancePlane_Rows, grey, nullptr, 2, 1, p.get());
    struct Case {
        MP_TaskFunc worker;
        int32_t variant;
        bool withMap;
        bool chroma;
    } cases[] = {
        {MP_CalcLuminancePlaneChroma_Rows, 0x100, true, true},
        {MP_CalcLuminancePlaneChroma_Rows, 0x100, false, false},  // no map: plain form
        {MP_CalcLuminancePlaneChroma_Rows, 0, true, false},
        {MP_CalcLuminancePlaneChroma2_Rows, 0x100, true, true},
        {MP_CalcLuminancePlaneChroma2_Rows, 0, true, false},
        {MP_CalcLuminancePlaneChroma2_Rows, 0x100, false, false},  // never reads a null map
    };
    // Only variant 0x100 together with a map selects the chroma form. Every other case must match
    // the plain plane exactly, which for white is 65527, not the 65531 of the chroma form.
    for (const Case& c : cases) {
        VariantGuard v(c.variant);
        const Plane lum = Luminance(c.worker, grey, c.withMap ? &map : nullptr, 2, 1, p.get());
        if (c.chroma) {
            EXPECT_EQ(lum[0], 65535 - 4);
            EXPECT_EQ(lum[1], 32768 - 2);
        } else {
            EXPECT_EQ(lum, plain);
        }
    }
}

TEST(SharedRows, GammaTable)
{
    SPostJobContext c;
    TaskFuncParams t;
    t.context = &c;
    struct Case {
        float exponent;
        float first, mid, last;
    } cases[] = {
        {1.0f, 0.0f, float(32768.0 * double(1.0f / 65535.0f)),
         float(65535.0 * double(1.0f / 65535.0f))},
        {0.0f, 1.0f, 1.0f, 1.0f},
        {2.2f, 0.0f, float(std::pow(32768.0 * double(1.0f / 65535.0f), double(2.2f))),
         float(std::pow(65535.0 * double(1.0f / 65535.0f), double(2.2f)))},
    };
    // Each table must come out identical with one or three threads.
    for (int32_t threads : {1, 3}) {
        MP_SetThreadCountInternal(threads);
        for (const Case& k : cases) {
            c.gammaExponent = k.exponent;
            MP_RunTablePass(MP_CalcPowerTable_Lut, t);
            const float* g = MP_GetGammaTable();
            EXPECT_EQ(g[0], k.first);
            EXPECT_EQ(g[32768], k.mid);
            EXPECT_EQ(g[65535], k.last);
            EXPECT_NEAR(g[65535], 1.0f, 1e-6f);
        }
    }
    MP_SetThreadCountInternal(1);
}

TEST(SharedRows, MaskStretch)
{
    struct Case {
        const char* what;
        Plane mask;
        int32_t low, high;
        Plane expected;
    } cases[] = {
        {"range",
         {0, 100, 200, 300, 0, 150},
         100,
         300,
         {0, 0, (100 * 16383 / 200) * 4, 65532, 0, (50 * 16383 / 200) * 4}},
        {"equal values", {0, 500, 500, 0, 500, 500}, 500, 500, {0, 0, 0, 0, 0, 0}},
        {"zeros only", {0, 0, 0, 0, 0, 0}, 65535, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (int32_t threads : {1, 3, 8, 40}) {  // more tasks than rows, more than 32 slots
        MP_SetThreadCountInternal(threads);
        for (const Case& k : cases) {
            Plane m = k.mask;
            SPostJobContext c;
            c.width = 2;
            c.height = 3;
            c.mask = m.data();
            MP_NormalizeMaskRange(&c, 3);
            EXPECT_EQ(c.rangeLow, k.low) << k.what << " threads " << threads;
            EXPECT_EQ(c.rangeHigh, k.high) << k.what;
            EXPECT_EQ(m, k.expected) << k.what;
        }
    }
    MP_SetThreadCountInternal(1);
}

TEST(SharedRows, MaskRangeSlotOfEmptySlice)
{
    // There is one slot per task index; t.index picks slot 5.
    int32_t lo[MP_MASK_RANGE_TASKS], hi[MP_MASK_RANGE_TASKS];
    Plane m = {7, 9};
    SPostJobContext c;
    c.width = 2;
    c.mask = m.data();
    c.taskMinimum = lo;
    c.taskMaximum = hi;
    TaskFuncParams t;
    t.context = &c;
    // Even an empty slice writes the start values 65535 and 0 to its slot, so slots with no rows
    // cannot spoil the minimum and maximum.
    t.begin = t.end = 0;
    t.index = 5;
    MP_CalcMaskRange_Rows(t);
    EXPECT_EQ(lo[5], 65535);
    EXPECT_EQ(hi[5], 0);
    t.end = 1;
    MP_CalcMaskRange_Rows(t);
    EXPECT_EQ(lo[5], 7);
    EXPECT_EQ(hi[5], 9);
}

}  // namespace test_shared_rows
