/*
 * Tests the geometry masks. Sets of eight floats in one parameter row are normalised by
 * MP_PrepareGeometry into additive and subtractive index lists and shared tables, which
 * MP_calcGeometryMethodOpacity then reads per pixel. When given a null block, the opacity function
 * relies on the tables left by the last preparation, and it gives 1 when none exist. The fixture
 * fixes four threads and panorama mode off around each test. Covered are the lists and normalised
 * values, a worked fall-off, additive minus subtractive composition, low clipping, column wrap in
 * panorama mode, thread-count independence, table reuse and failed allocation, plus a blending
 * worker that must copy pixels of opacity 0 unchanged.
 */
#include "MP_Blend.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include "address_space_cap.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace test_geometry {

namespace {

constexpr int kRow = 9;  // geometry row used by the tests
// Layer row whose second value Block sets to 100; MP_GetBlendSetup and MP_KernelBlends read it.
constexpr int kLayerRow = 8;

// One set in stored order; the tests use type 1 for additive and 2 for subtractive. Half-sizes and
// centre are fractions of the image size.
struct Set {
    float type, halfW, halfH, edge, shape, strength, cx, cy;
};

// Starts from a zero block, then writes set s into floats 8 * s to 8 * s + 7 of row kRow. For
// example, set 2 starts at 16 and set 5 at 40.
std::unique_ptr<MP_Params> Block(std::initializer_list<std::pair<int, Set>> sets)
{
    auto p = std::make_unique<MP_Params>();
    *p = MP_Params{};
    p->p[kLayerRow][1] = 100.0f;
    for (const auto& [s, v] : sets) {
        float* d = &p->p[kRow][8 * s];
        const float vals[8] = {v.type, v.halfW, v.halfH, v.edge, v.shape, v.strength, v.cx, v.cy};
        std::copy(vals, vals + 8, d);
    }
    return p;
}

// Passes a null block, so the map reflects whichever preparation ran last.
std::vector<float> OpacityMap(int w, int h)
{
    std::vector<float> m;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.push_back(MP_calcGeometryMethodOpacity(x, y, w, h, kRow, nullptr));
    return m;
}

// Fall-off of a set at normalised distances (dx, dy), worked in double.
double Falloff(double dx, double dy, double edgeIn, double shapeIn, double strength)
{
    // Edge 0 gives h = 2 (soft) and edge 1 gives h = 0.001 (hard). Shape 0.5 gives l = 0.5005 and
    // m about 2.000016, so roughly a circle.
    const double h = 0.001 + (1.0 - edgeIn) * 1.999;
    const double l = 0.001 + 0.999 * shapeIn;
    const double m = l < 0.5 ? 2 * l + 1 : std::pow((l - 0.5) * 8, 2) + 2;
    const double len = std::pow(dx, m) + std::pow(dy, m);
    return std::pow(1 - std::pow(len, 1 / (m * 0.08 + 0.92)), h) * strength;
}

class Geometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_SetThreadCountInternal(4);
        MP_SetPanoramaMode(0);
    }
    void TearDown() override
    {
        MP_SetPanoramaMode(0);
        MP_SetThreadCountInternal(4);
    }
};

// A worker in the shape every blending kernel worker takes: effect = white.
struct SWhiteContext : SJobContext {};
SWhiteContext g_white;

// Handles rows begin to end and columns x0 to x1. It copies the source where the geometry is
// exactly 0 and otherwise blends white in by g.
void WhiteBlendRows(TaskFuncParams t)
{
    const auto* c = static_cast<const SWhiteContext*>(t.context);
    const MP_BlendSetup bs = MP_GetBlendSetup(t.params, kLayerRow, c->width, c->height);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = t.x0; x < t.x1; ++x) {
            const size_t i = (size_t(y) * size_t(c->width) + size_t(x)) * 3;
            const float g = MP_BlendGeometry(bs, x, y);
            // The exact-zero branch makes outside pixels bit-exact copies instead of blends with
            // weight 0.
            if (g == 0.0f) {
                MP_CopyPixel(c->destination + i, c->source + i);
                continue;
            }
            const MP_RGB o = MP_LoadRGB(c->source + i);
            MP_BlendStore(bs, o, MP_RGB{1.0f, 1.0f, 1.0f}, g, c->destination + i);
        }
}

}  // namespace

TEST_F(Geometry, NoSetsNeedNoGeometry)
{
    auto p = Block({});
    p->geometry_needed = 5;  // whatever the scheduler counted is overwritten
    ASSERT_EQ(MP_PrepareGeometry(8, 8, kRow, p.get()), MP_SUCCESS);
    EXPECT_EQ(p->geometry_needed, 0);
    EXPECT_EQ(p->geometry_addam, 0);
    EXPECT_EQ(p->geometry_subam, 0);
    // With no sets, the kernel needs no geometry blending.
    EXPECT_FALSE(MP_KernelBlends(p.get(), kLayerRow, 8, 8));
}

TEST_F(Geometry, NormalisesTheSetsAndFillsTheLists)
{
    auto p = Block({{2, {1, 0.5f, 0.25f, 1.0f, 0.0f, 0.8f, 0.5f, 0.25f}},
                    {5, {2, 0.1f, 0.1f, 0.0f, 1.0f, 1.0f, 0.1f, 0.9f}}});
    ASSERT_EQ(MP_PrepareGeometry(200, 100, kRow, p.get()), MP_SUCCESS);
    EXPECT_EQ(p->geometry_needed, 2);
    ASSERT_EQ(p->geometry_addam, 1);
    EXPECT_EQ(p->geometry_addidx[0], 2);
    ASSERT_EQ(p->geometry_subam, 1);
    EXPECT_EQ(p->geometry_subidx[0], 5);
    const float* a = &p->p[kRow][16];
    // Half-width 0.5 of 200 becomes (0.001 + 0.999 * 0.5) * 200 = 100.1 pixels, stored as its
    // reciprocal, about 0.00999.
    EXPECT_NEAR(a[1], 1.0 / ((0.001 + 0.999 * 0.5) * 200), 1e-7);
    EXPECT_NEAR(a[2], 1.0 / ((0.001 + 0.999 * 0.25) * 100), 1e-7);
    EXPECT_NEAR(a[3], 0.001, 1e-7);          // hard edge
    EXPECT_NEAR(a[4], 2 * 0.001 + 1, 1e-6);  // diamond: m = 2 l + 1
    EXPECT_FLOAT_EQ(a[5], 0.8f);             // strength stays
    // Centres become pixels: 0.5 * 200 = 100 and 0.25 * 100 = 25.
    EXPECT_FLOAT_EQ(a[6], 100.0f);
    EXPECT_FLOAT_EQ(a[7], 25.0f);
    const float* b = &p->p[kRow][40];
    // Edge 0: 0.001 + 1.999 = 2.
    EXPECT_NEAR(b[3], 2.0, 1e-6);   // soft edge
    // Shape 1: l = 1, so m = (0.5 * 8)^2 + 2 = 18.
    EXPECT_NEAR(b[4], 18.0, 1e-4);  // nearly a rectangle
    EXPECT_TRUE(MP_KernelBlends(p.get(), kLayerRow, 200, 100));
}

TEST_F(Geometry, OnlyAdditiveSetsLeaveOutsidePixelsUntouched)
{
    const int w = 40, h = 20;
    auto p = Block({{0, {1, 0.25f, 0.25f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f}}});
    ASSERT_EQ(MP_PrepareGeometry(w, h, kRow, p.get()), MP_SUCCESS);
    EXPECT_FLOAT_EQ(MP_calcGeometryMethodOpacity(20, 10, w, h, kRow, p.get()), 1.0f);
    // The set covers about 5 rows around y = 10, so the corner and the top of its own column lie
    // outside it.
    EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 0, w, h, kRow, p.get()), 0.0f);
    EXPECT_EQ(MP_calcGeometryMethodOpacity(20, 0, w, h, kRow, p.get()), 0.0f);

    // Run a blending worker: outside pixels keep their exact samples.
    std::vector<uint16_t> src(size_t(w) * h * 3), dst(src.size(), 0);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint16_t(i * 977 % 65536);
    g_white.width = w;
    g_white.height = h;
    g_white.source = src.data();
    g_white.destination = dst.data();
    TaskFuncParams t;
    t.params = p.get();
    t.context = &g_white;
    // Splits the rows among the threads and calls WhiteBlendRows on each part with the shared
    // g_white context.
    MP_RunRowPass(WhiteBlendRows, t, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * w + x) * 3;
            if (MP_calcGeometryMethodOpacity(x, y, w, h, kRow, p.get()) == 0.0f) {
                EXPECT_EQ(dst[i], src[i]) << x << "," << y;
            }
        }
    // Full white stored in 16 bits is 65535.
    EXPECT_EQ(dst[(10 * w + 20) * 3], 65535);  // the centre takes the full effect
}

TEST_F(Geometry, SoftFalloffMatchesWorkedValue)
{
    const int n = 100;
    auto p = Block({{3, {1, 0.5f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.5f}}});
    ASSERT_EQ(MP_PrepareGeometry(n, n, kRow, p.get()), MP_SUCCESS);
    // About 50.05 pixels; (75, 50) lies at dx = 25 / 50.05, about 0.4995, and dy = 0.
    const double half = (0.001 + 0.999 * 0.5) * n;
    struct Case {
        int x, y;
    };
    for (const Case c : {Case{75, 50}, Case{50, 70}, Case{60, 60}, Case{85, 55}}) {
        const double want =
            Falloff(std::abs(c.x - 50) / half, std::abs(c.y - 50) / half, 0.0, 0.5, 1.0);
        // The 2e-3 tolerance allows for the engine's float tables against the double reference.
        EXPECT_NEAR(MP_calcGeometryMethodOpacity(c.x, c.y, n, n, kRow, p.get()), want, 2e-3)
            << c.x << "," << c.y;
    }
}

TEST_F(Geometry, OnlySubtractiveSets)
{
    auto p = Block({{7, {2, 0.2f, 0.2f, 1.0f, 0.5f, 0.6f, 0.5f, 0.5f}}});
    ASSERT_EQ(MP_PrepareGeometry(50, 50, kRow, p.get()), MP_SUCCESS);
    // With no additive set, the opacity outside every set is 1; at the centre it is 1 - 0.6 = 0.4.
    EXPECT_FLOAT_EQ(MP_calcGeometryMethodOpacity(0, 0, 50, 50, kRow, p.get()), 1.0f);
    EXPECT_NEAR(MP_calcGeometryMethodOpacity(25, 25, 50, 50, kRow, p.get()), 0.4f, 1e-6f);
}

TEST_F(Geometry, AdditiveMinusSubtractiveAndHighestAdditiveWins)
{
    auto p = Block({{0, {1, 0.4f, 0.4f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f}},
                    {1, {1, 0.2f, 0.2f, 1.0f, 0.5f, 0.9f, 0.5f, 0.5f}},
                    {2, {2, 0.1f, 0.1f, 1.0f, 0.5f, 0.3f, 0.5f, 0.5f}}});
    ASSERT_EQ(MP_PrepareGeometry(100, 100, kRow, p.get()), MP_SUCCESS);
    // Both additive sets cover the centre, and the higher strength 0.9 wins rather than the sum.
    // Subtracting 0.3 gives 0.6.
    EXPECT_NEAR(MP_calcGeometryMethodOpacity(50, 50, 100, 100, kRow, p.get()), 0.9f - 0.3f, 1e-5f);
    // Hard edges (h = 0.001) fall off only slightly inside a set.
    EXPECT_NEAR(MP_calcGeometryMethodOpacity(65, 50, 100, 100, kRow, p.get()), 0.9f, 2e-3f);
    // At 30 pixels from the centre, x = 80 is outside the 0.2 set (about 20 pixels) but inside the
    // 0.4 set (about 40 pixels), so only 0.5 remains.
    EXPECT_NEAR(MP_calcGeometryMethodOpacity(80, 50, 100, 100, kRow, p.get()), 0.5f, 2e-3f);
}

TEST_F(Geometry, LowOpacitiesAreClippedToZero)
{
    for (const float strength : {0.002f, 0.003f}) {
        auto p = Block({{0, {1, 0.3f, 0.3f, 1.0f, 0.5f, strength, 0.5f, 0.5f}}});
        ASSERT_EQ(MP_PrepareGeometry(20, 20, kRow, p.get()), MP_SUCCESS);
        // A strength below MP_GEOMETRY_LOW_CLIPPING gives 0 even at the centre; one at or above it
        // stays.
        const float want = strength < MP_GEOMETRY_LOW_CLIPPING ? 0.0f : strength;
        EXPECT_NEAR(MP_calcGeometryMethodOpacity(10, 10, 20, 20, kRow, p.get()), want, 1e-6f);
    }
}

TEST_F(Geometry, PanoramaWrapsColumnsNotRows)
{
    const int n = 100;
    // A set centred at (2, 2) with a half-size of about 10 pixels: x = 97 is 95 columns away
    // directly, but only 5 through the wrap.
    const Set corner{1, 0.1f, 0.1f, 1.0f, 0.5f, 1.0f, 0.02f, 0.02f};
    struct Case {
        int panorama, x, y;
        bool covered;
    };
    const Case cases[] = {
        {0, 97, 2, false}, {1, 97, 2, true},  // right edge reached through the wrap
        {1, 2, 97, false},                    // rows never wrap
        {0, 5, 2, true},   {1, 5, 2, true},
    };
    for (const auto& c : cases) {
        MP_SetPanoramaMode(c.panorama);
        auto p = Block({{0, corner}});
        ASSERT_EQ(MP_PrepareGeometry(n, n, kRow, p.get()), MP_SUCCESS);
        const float g = MP_calcGeometryMethodOpacity(c.x, c.y, n, n, kRow, p.get());
        EXPECT_EQ(g > 0.0f, c.covered) << c.panorama << " " << c.x << "," << c.y << " g " << g;
    }
}

TEST_F(Geometry, FalloffTablesFollowStrengthChanges)
{
    // Returning to 1.0 after 0.5 checks that the tables are rebuilt on each preparation, not kept
    // from the first.
    for (const float strength : {1.0f, 0.5f, 1.0f}) {
        auto p = Block({{4, {1, 0.3f, 0.3f, 1.0f, 0.5f, strength, 0.5f, 0.5f}}});
        ASSERT_EQ(MP_PrepareGeometry(30, 30, kRow, p.get()), MP_SUCCESS);
        EXPECT_NEAR(MP_calcGeometryMethodOpacity(15, 15, 30, 30, kRow, p.get()), strength, 1e-6f);
    }
}

TEST_F(Geometry, PreparingTwiceChangesTheResultRestoringDoesNot)
{
    const int w = 60, h = 40;
    auto p = Block({{0, {1, 0.3f, 0.4f, 0.2f, 0.6f, 1.0f, 0.4f, 0.5f}}});
    const MP_Params copy = *p;
    ASSERT_EQ(MP_PrepareGeometry(w, h, kRow, p.get()), MP_SUCCESS);
    const auto first = OpacityMap(w, h);
    // Preparation rewrites the sets in place, so preparing the same block again normalises values
    // that were already normalised and changes the map. Callers must prepare from the raw block.
    ASSERT_EQ(MP_PrepareGeometry(w, h, kRow, p.get()), MP_SUCCESS);
    EXPECT_NE(OpacityMap(w, h), first);
    *p = copy;
    ASSERT_EQ(MP_PrepareGeometry(w, h, kRow, p.get()), MP_SUCCESS);
    EXPECT_EQ(OpacityMap(w, h), first);
}

TEST_F(Geometry, ResultDoesNotDependOnTheThreadCount)
{
    const int w = 137, h = 71;
    auto p = Block({{0, {1, 0.3f, 0.4f, 0.2f, 0.6f, 0.9f, 0.1f, 0.5f}},
                    {9, {1, 0.2f, 0.2f, 0.7f, 0.1f, 0.7f, 0.8f, 0.3f}},
                    {31, {2, 0.15f, 0.3f, 0.0f, 0.9f, 0.8f, 0.7f, 0.6f}}});
    const MP_Params copy = *p;
    for (int panorama : {0, 1}) {
        MP_SetPanoramaMode(panorama);
        std::vector<float> reference;
        for (int threads : {1, 3, 8}) {
            MP_SetThreadCountInternal(threads);
            *p = copy;
            ASSERT_EQ(MP_PrepareGeometry(w, h, kRow, p.get()), MP_SUCCESS);
            const auto map = OpacityMap(w, h);
            if (reference.empty())
                reference = map;
            else
                EXPECT_EQ(map, reference) << threads << " threads, panorama " << panorama;
        }
    }
}

TEST_F(Geometry, TablesGrowAndShrinkingImagesReuseThem)
{
    MP_FreeGeometryTables();
    // Freeing clears the table view, so the next preparation must allocate afresh.
    EXPECT_EQ(MP_GetGeometryView().addCnt, nullptr);
    const Set s{1, 0.2f, 0.2f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    // 300 makes the tables grow; 40 afterwards must work within the larger tables.
    for (int n : {16, 300, 40}) {
        auto p = Block({{0, s}});
        ASSERT_EQ(MP_PrepareGeometry(n, n + 3, kRow, p.get()), MP_SUCCESS);
        EXPECT_NEAR(MP_calcGeometryMethodOpacity(n / 2, (n + 3) / 2, n, n + 3, kRow, p.get()), 1.0f,
                    1e-3f);
        EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 0, n, n + 3, kRow, p.get()), 0.0f);
    }
    MP_FreeGeometryTables();
    // Nothing prepared: the opacity function restricts nothing.
    EXPECT_EQ(MP_calcGeometryMethodOpacity(0, 0, 4, 4, kRow, nullptr), 1.0f);
}

TEST_F(Geometry, FailedAllocationReportsOutOfMemoryAndKeepsTheTables)
{
    auto small = Block({{0, {1, 0.2f, 0.2f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f}}});
    ASSERT_EQ(MP_PrepareGeometry(20, 20, kRow, small.get()), MP_SUCCESS);

    auto huge = Block({{0, {1, 0.2f, 0.2f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f}}});
    const MP_Params before = *huge;
    EMPResult r = MP_SUCCESS;
    {
        // Tables for a 2^31-wide image cannot exist in 8 GiB.
        const CAddressSpaceCap cap(rlim_t(8) << 30);
        ASSERT_TRUE(cap.isSet());
        r = MP_PrepareGeometry(INT_MAX, INT_MAX, kRow, huge.get());
    }

    EXPECT_EQ(r, MP_OUTOFMEMORY);
    // A failed preparation leaves the block byte for byte as it was, whereas a successful one
    // normalises it.
    EXPECT_EQ(std::memcmp(&before, huge.get(), sizeof(MP_Params)), 0);  // block untouched
    // The tables of the last successful preparation are still there.
    EXPECT_FLOAT_EQ(MP_calcGeometryMethodOpacity(10, 10, 20, 20, kRow, small.get()), 1.0f);
    // The blend setup still sees the geometry prepared for the small block.
    EXPECT_TRUE(MP_GetBlendSetup(small.get(), kLayerRow, 20, 20).geometry);
}

}  // namespace test_geometry
