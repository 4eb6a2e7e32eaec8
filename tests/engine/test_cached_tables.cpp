/*
 * Checks the cached lookup tables and the chroma map built from them. Each getter is called with a
 * key and the table is read through its accessor; writable lets a test poison an entry so a later
 * call shows whether the table was rebuilt or kept. chromaPixel recomputes one chroma-map pixel on
 * its own, and the map test puts those pixels through the same box blur before comparing.
 */
#include "MP_State.h"
#include "engine/image/MP_BoxBlur.h"
#include "engine/image/MP_CachedTables.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace test_cached_tables {

namespace {

using Image = std::vector<uint16_t>;

// The accessors return const tables; casting that away lets a test mark an entry and detect a
// rebuild.
float* writable(const float* table) { return const_cast<float*>(table); }

// The chroma map of one pixel for the power k, as the kernels expect it.
void chromaPixel(const uint16_t* in, uint16_t* out, int k)
{
    float a[3];
    for (int c = 0; c < 3; ++c) {
        // 65537 / 2^32 maps 0..65535 onto 0..1 (65535 x 65537 = 2^32 - 1), and the 0.001 offset
        // keeps a black pixel's sum from being zero below.
        const float v = float(double(in[c]) * (65537.0 / 4294967296.0) + 0.001);
        a[c] = v;
        for (int i = 1; i < k; ++i)
            a[c] = a[c] * v;
    }
    // Scales the three powers to sum to 32767; equal channels give 32767 / 3, truncated to 10922,
    // for grey and black alike.
    const float f = 32767.0f / (a[0] + a[1] + a[2]);
    for (int c = 0; c < 3; ++c)
        out[c] = uint16_t(int(a[c] * f));
}

class CachedTables : public ::testing::Test {
protected:
    void TearDown() override
    {
        MP_SetTMVariant(0);
        MP_SetThreadCountInternal(1);
    }
};

}  // namespace

TEST_F(CachedTables, PowerTableIsRebuiltOnlyForANewKey)
{
    MP_SetThreadCountInternal(3);
    MP_GetPowerTable(0.25f);
    EXPECT_EQ(MP_PowerTable()[0], 0.0f);
    EXPECT_EQ(MP_PowerTable()[65535], 1.0f);
    // Key 0.25 gives exponent 0.25 x 0.999 + 1.001 = 1.25075; key 1.0 gives exactly 2.0, checked
    // below.
    const float e = 0.25f * 0.999f + 1.0f + 0.001f;
    EXPECT_FLOAT_EQ(MP_PowerTable()[32768], float(std::pow(32768 * 65537.0 / 4294967296.0, e)));
    writable(MP_PowerTable())[100] = -7.0f;
    MP_GetPowerTable(0.25f);
    EXPECT_EQ(MP_PowerTable()[100], -7.0f);
    MP_GetPowerTable(1.0f);
    EXPECT_NE(MP_PowerTable()[100], -7.0f);
    EXPECT_FLOAT_EQ(MP_PowerTable()[32768], float(std::pow(32768 * 65537.0 / 4294967296.0, 2.0)));
}

TEST_F(CachedTables, WeakFalloffKeepsTheTableButRecordsTheKey)
{
    MP_GetPowerFalloffTable(2.0f, 0.5f);
    EXPECT_EQ(MP_PowerFalloffTable()[0], 1.0f);
    EXPECT_FLOAT_EQ(MP_PowerFalloffTable()[65535], 0.5f);
    writable(MP_PowerFalloffTable())[9] = -3.0f;
    MP_GetPowerFalloffTable(3.0f, 0.0005f);  // too weak: no rebuild
    EXPECT_EQ(MP_PowerFalloffTable()[9], -3.0f);
    // Repeating the weak key still must not rebuild, yet the call stored its key, which is why
    // going back to (2, 0.5) rebuilds.
    MP_GetPowerFalloffTable(3.0f, 0.0005f);
    EXPECT_EQ(MP_PowerFalloffTable()[9], -3.0f);
    MP_GetPowerFalloffTable(2.0f, 0.5f);  // the key changed meanwhile: rebuilt
    EXPECT_NE(MP_PowerFalloffTable()[9], -3.0f);
}

TEST_F(CachedTables, GainCurves)
{
    struct Case {
        float x;
        int entry, expected;
    };
    const Case cases[] = {
        {0.5f, 0, -32767},     {0.5f, 16384, -16383}, {0.5f, 32768, 0},      {0.5f, 49152, 16383},
        {0.5f, 65535, 32766},  {1.0f, 0, -32767},     {1.0f, 16384, -32767}, {1.0f, 65535, 32767},
        {0.25f, 16384, -9741}, {0.25f, 32768, 0},     {-1.0f, 32768, 0},     {-1.0f, 32769, -32767},
    };
    // Both thread counts must fill identical entries, and repeated keys return the cached table.
    for (int threads : {1, 8})
        for (const auto& c : cases) {
            MP_SetThreadCountInternal(threads);
            MP_GetGainTable(c.x);
            EXPECT_EQ(MP_GainTable()[c.entry], c.expected) << c.x << " @" << c.entry;
        }
}

TEST_F(CachedTables, LerpRGB)
{
    const SRGBf out = MP_LerpRGB({0.0f, 1.0f, 0.5f}, {1.0f, 0.0f, 0.5f}, 0.25f);
    EXPECT_FLOAT_EQ(out.r, 0.25f);
    EXPECT_FLOAT_EQ(out.g, 0.75f);
    EXPECT_FLOAT_EQ(out.b, 0.5f);
}

TEST_F(CachedTables, ChromaMapOfGreyAndBlack)
{
    Image img = {30000, 30000, 30000, 0, 0, 0};
    Image map(img.size(), 1);
    MP_SetTMVariant(0x100);
    // Grey and black both become 10922 per channel, so the map is uniform and only the blur's
    // rounding changes it.
    MP_CalcChromaMap(0.0f, img.data(), map.data(), 2, 1, 6, 6);
    // blurred with radius 1 over two equal pixels of 10922
    const int expected = MP_BoxBlurScale(3 * MP_BoxBlurScale(3 * 10922, 21845), 21845);
    for (uint16_t v : map)
        EXPECT_EQ(v, expected);
}

TEST_F(CachedTables, ChromaMapPowersPassesAndRadius)
{
    const int w = 40, h = 30;
    std::mt19937 gen(3);
    Image img(w * h * 3);
    for (auto& v : img)
        v = uint16_t(gen());
    struct Case {
        int variant;
        float x;
        int power, radius, passes;
    };
    const Case cases[] = {
        {0x100 | 0x80 | 0x20 | 0x1000 | 0x2000, 0.5f, 1, 4, 4},  // t = 0.1: 30 * 0.05 = 1 -> 4
        {0x400 | 0x200, 1.0f, 3, 6, 1},                          // t = 0.2: 30 * 0.2 = 6
        {0x800 | 0x100 | 0x40 | 0x1000, 4.0f, 4, 6, 3},          // t = 0.05: 30 * 0.2 = 6
    };
    for (const auto& c : cases)
        for (int threads : {1, 3}) {
            MP_SetThreadCountInternal(threads);
            Image expected(img.size());
            // Each pixel goes through chromaPixel with the case's power, then through the radius
            // and passes worked out in the row comments.
            for (int i = 0; i < w * h; ++i)
                chromaPixel(&img[i * 3], &expected[i * 3], c.power);
            MP_BoxBlurRGB48(c.radius, c.passes, w, h, expected.data(), expected.data(), 6, 6);
            Image map(img.size(), 0);
            MP_SetTMVariant(c.variant);
            MP_CalcChromaMap(c.x, img.data(), map.data(), w, h, 6, 6);
            EXPECT_EQ(map, expected) << std::hex << c.variant;
        }
    // without a power bit the destination is only blurred
    Image plain = img, expected = img;
    MP_SetTMVariant(0x20);
    MP_CalcChromaMap(1.0f, img.data(), plain.data(), w, h, 6, 6);
    MP_BoxBlurRGB48(6, 2, w, h, expected.data(), expected.data(), 6, 6);
    EXPECT_EQ(plain, expected);
}

}  // namespace test_cached_tables
