// Ornament, rain, hatching and snow kernels.
#include "overlay_test_support.h"

#include <cmath>

namespace test_texture_strokes {

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

// OrnamentBlock fills column 0 of rows 0 to 6 with seven sliders, the first being the length. It
// colours row 7 and pins previewscalingfactor to 0.2, the same psf WorkedOrnamentMask is given
// below.
std::unique_ptr<MP_Params> OrnamentBlock(float length)
{
    auto p = Block(-1, 8);
    const float sliders[7] = {length, 0.4f, 0.35f, 0.75f, 0.5f, 0.5f, 0.5f};
    for (int32_t i = 0; i < 7; ++i)
        p->p[i][0] = sliders[i];
    p->p[7][2] = p->p[7][3] = p->p[7][4] = 1.0f;  // white
    p->previewscalingfactor = 0.2f;
    return p;
}

// StrokeBlock sets density, length and direction in rows 0 to 2. Strength goes into row 3 only
// when the layer row comes after it: rain and hatching use layer row 4, while snow uses row 3 and
// so gets no strength.
std::unique_ptr<MP_Params> StrokeBlock(float density, float length, float direction, float strength,
                                       int32_t layerRow)
{
    auto p = Block(-1, layerRow);
    p->p[0][0] = density;
    p->p[1][0] = length;
    p->p[2][0] = direction;
    if (layerRow > 3)
        p->p[3][0] = strength;
    p->previewscalingfactor = 1.0f;
    return p;
}

// The snow atlas: a bright disc in every 64 x 64 tile, flake and shape tiles alike.
void SnowAtlas()
{
    // Slot 32 gets a 576 x 640 atlas of 6-byte texels, which is 9 x 10 tiles of 64 x 64. In each
    // tile, texels within radius 20 of the tile centre (32, 32) are 60000 and the rest 0.
    SetTexture(32, 576, 640, 6, [](int32_t x, int32_t y, int32_t) {
        const int32_t dx = x % 64 - 32, dy = y % 64 - 32;
        return dx * dx + dy * dy < 20 * 20 ? 60000 : 0;
    });
}

// CountChanged counts differing samples, not pixels, and reads b over a's length, so b must be at
// least as long as a.
size_t CountChanged(const Image& a, const Image& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

using Strokes = OverlayKernel;

}  // namespace

TEST_F(Strokes, OrnamentWithoutLengthKeepsTheImageAndOtherwiseGrowsFromTheCorners)
{
    const Image src = Flat(120, 90, 10000, 10000, 10000);
    Image out(src.size());
    // Length 0 must leave the image exactly equal to the source, compared without RoundTripWide.
    ASSERT_EQ(RunOverlay("MP_calcPixelOrnament", 120, 90, src, out, *OrnamentBlock(0.0f)), 0);
    EXPECT_EQ(out, src);
    ASSERT_EQ(RunOverlay("MP_calcPixelOrnament", 120, 90, src, out, *OrnamentBlock(0.5f)), 0);
    // Every ray starts at the top-left corner; the mirrors carry it to all four.
    auto at = [&](int32_t x, int32_t y) { return out[(size_t(y) * 120 + x) * 3]; };
    EXPECT_GT(at(0, 0), 10000);
    // The three equalities check the left-right and top-bottom mirrors at the corners.
    EXPECT_EQ(at(0, 0), at(119, 0));
    EXPECT_EQ(at(0, 0), at(0, 89));
    EXPECT_EQ(at(0, 0), at(119, 89));
}

TEST_F(Strokes, EveryKernelRepeatsAcrossThreadsAndInPlace)
{
    SnowAtlas();
    const Image src = Noise(150, 140);
    // Each case carries its own block plus the geometry and layer rows that AddBlend needs for
    // that kernel.
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layer, geometry;
    };
    Case cases[] = {
        {"MP_calcPixelOrnament", OrnamentBlock(0.4f), 8, 9},
        {"MP_calcPixelRain", StrokeBlock(0.5f, 0.4f, 0.39f, 0.5f, 4), 4, 5},
        {"MP_calcPixelHatching", StrokeBlock(0.5f, 0.7f, 0.28f, 0.5f, 4), 4, 5},
        {"MP_calcPixelSnow", StrokeBlock(0.02f, 0.5f, 0.75f, 0.0f, 3), 3, 4},
    };
    for (Case& c : cases) {
        for (bool blend : {false, true}) {
            // AddBlend changes c.p itself, so the blend pass runs on the same block after the
            // plain pass. The plain pass therefore has to come first.
            if (blend)
                small_kernels::AddBlend(*c.p, c.geometry, c.layer);
            Image one(src.size()), three(src.size()), eight;
            ASSERT_EQ(RunOverlay(c.name, 150, 140, src, one, *c.p, 1), 0) << c.name;
            ASSERT_EQ(RunOverlay(c.name, 150, 140, src, three, *c.p, 3), 0) << c.name;
            ASSERT_EQ(RunOverlay(c.name, 150, 140, src, eight, *c.p, 8, true), 0) << c.name;
            EXPECT_EQ(one, three) << c.name << " blend " << blend;
            EXPECT_EQ(one, eight) << c.name << " blend " << blend;
            // Each pass must change more than 100 samples, so an unchanged image cannot pass just
            // by agreeing across threads.
            EXPECT_GT(CountChanged(one, src), 100u) << c.name;
        }
        Image out(src.size(), 0xBEEF);
        // Once the thread and blend runs are done, each kernel must refuse 8 bytes per pixel with
        // -1.
        EXPECT_EQ(RunOverlay(c.name, 150, 140, src, out, *c.p, 1, false, 8), -1) << c.name;
    }
}

TEST_F(Strokes, RainIsGreyHatchingTakesTheImageColour)
{
    const Image black = Flat(100, 80, 0, 0, 0);
    Image rain(black.size()), hatch(black.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelRain", 100, 80, black, rain,
                         *StrokeBlock(0.8f, 0.4f, 0.5f, 0.0f, 4)),
              0);
    // Density 0.8 on black must change more than 300 samples. The loop then checks every red
    // sample against its green and caps it at 52428.
    EXPECT_GT(CountChanged(rain, black), 300u);
    for (size_t i = 0; i < rain.size(); i += 3) {
        ASSERT_EQ(rain[i], rain[i + 1]);  // rain grey: equal channels
        ASSERT_LE(rain[i], 52428);
    }
    ASSERT_EQ(RunOverlay("MP_calcPixelHatching", 100, 80, black, hatch,
                         *StrokeBlock(0.8f, 0.7f, 0.3f, 1.0f, 4)),
              0);
    // Hatching strokes take the colour beneath them, so on black the output is black, exactly
    // equal to the input.
    EXPECT_EQ(hatch, black);  // the colour under every stroke is black
}

TEST_F(Strokes, SnowWithoutAtlasKeepsTheImageAndAddsFlakesWithIt)
{
    const Image src = Flat(90, 70, 20000, 20000, 20000);
    Image out(src.size());
    auto p = StrokeBlock(0.05f, 0.5f, 1.0f, 0.0f, 3);
    ASSERT_EQ(RunOverlay("MP_calcPixelSnow", 90, 70, src, out, *p), 0);
    // Before SnowAtlas is loaded in this test, Snow must return the source unchanged.
    EXPECT_EQ(out, src);
    SnowAtlas();
    ASSERT_EQ(RunOverlay("MP_calcPixelSnow", 90, 70, src, out, *p), 0);
    size_t brighter = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        // Flakes only add light: no sample may drop below the flat 20000, and more than 100 must
        // rise above it.
        ASSERT_GE(out[i], 20000);
        brighter += out[i] > 20000;
    }
    EXPECT_GT(brighter, 100u);
}

namespace {

// The ornament's mask worked from its formulas on the calling thread: the
// reseeded stream, the six path frequencies, the radius and attraction
// profiles, the dot falloff, every ray along its whole path (a point closer
// than half a pixel to the last drawn one skipped), every dot raised into
// its mirror groups and the transposed ones.
std::vector<uint16_t> WorkedOrnamentMask(const float (&k)[7], float psf, int32_t w, int32_t h)
{
    // With the later test's sliders and psf 0.2, Rd = (0.4 x 49 + 1) x 0.2 = 4.12, Ex = 0.525, Ry
    // = 0.2 x 39 + 1.1 = 8.9 (so 8 rays), and Fl = 1.05.
    const float Rd = (k[1] * 49.0f + 1.0f) * psf, Ex = k[2] * 1.5f, Ry = k[3] * 39.0f + 1.1f;
    const float Fl = k[4] * 2.0f + 0.05f, At = k[5], q = 2.0e-05f;
    // After the fixed seed, the last slider picks the stream. Slider 0.37 runs 3701 rounds, since
    // i runs from 0 to 3700 inclusive. Each round draws two values and joins their low 15 bits
    // into the next seed.
    MP_SetRandomSeed(int32_t(0x87654321u));
    for (int32_t i = 0; i <= int32_t(k[6] * 10000.0f); ++i) {
        const int32_t r1 = MP_Random(), r2 = MP_Random();
        MP_SetRandomSeed(((r1 & 0x7FFF) << 16) + (r2 & 0x7FFF));
    }
    // N sets the points per ray: for length 0.05, 0.05 x 50000 x 0.525 + 1 = 1313.5, so count =
    // 1313.
    const float N = float(k[0] * 50000.0f * Ex + 1.0f), invN = float(1.0f / N);
    const int32_t count = int32_t(N);
    const float scale[3] = {0.75f, 1.5f, 2.0f}, base[3] = {0.25f, 0.5f, 1.0f};
    float c[6];
    for (int32_t i = 0; i < 6; ++i)
        c[i] = (float(MP_Random() & 0x7FFF) / 32767.0f * scale[i / 2] + base[i / 2]) * (2.0f * Fl);
    std::vector<float> A(static_cast<size_t>(count)), B(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const float u = float(i) * invN;
        // A is the dot radius, sqrt(sin(pi u)) x Rd: 0 at both ends of a ray and Rd at its middle.
        // B scales Y from 1 at u = 0 down to 1 - At at u = 1.
        A[size_t(i)] = float(Rd * float(std::sqrt(float(std::sin(u * 3.1415927f)))));
        B[size_t(i)] = float((1.0f - float(std::pow(u, 0.25f))) * At + (1.0f - At));
    }
    // D maps squared distance over radius squared, 0..65535, to intensity: 65535 at the dot centre
    // falling to 0 at its edge.
    std::vector<int32_t> D(65536);
    for (int32_t i = 0; i < 65536; ++i)
        D[size_t(i)] =
            int32_t(float(std::sqrt(1.0f - float(std::sqrt(float(i) / 65535.0f)))) * 65535.0f);
    std::vector<uint16_t> mask(size_t(w) * h, 0);
    // raise writes all four mirror positions together, so they always hold one value. That is why
    // checking only (y, x) is enough to keep the mask a maximum.
    auto raise = [&](int32_t y, int32_t x, uint16_t v) {
        if (mask[size_t(y) * w + x] >= v)
            return;
        for (int32_t yy : {y, h - 1 - y})
            for (int32_t xx : {x, w - 1 - x})
                mask[size_t(yy) * w + xx] = v;
    };
    auto sine = [](float v) { return float(std::sin(v)); };
    for (int32_t ray = 0; ray < int32_t(Ry); ++ray) {
        // s is the ray's fraction of Ry. m and the reach both grow with the ray index, so later
        // rays wind faster and spread further.
        const float s = float(ray) / Ry, m = float((float(ray) * 0.5f + 1.9f) * s + 1.0f);
        const float reach = float((s + 0.5f) * Ex), hx = 0.5f * reach, hy = 0.25f * reach;
        float f[6];
        for (int32_t i = 0; i < 6; ++i)
            f[i] = float(m * c[i] * q * 3.1415927f);
        // The sentinels sit far away so that point 0 always counts as moved.
        float lastX = -1e8f, lastY = -1e8f;
        for (int32_t j = 0; j < count; ++j) {
            const float js = float(j);
            // At j = 0 every sine term and the js x q drift are 0, so X = Y = 0 and each ray
            // starts at the top-left corner. Only X carries the drift term.
            const float X = float(float(float(0.4f * sine(js * f[0]) + js * q +
                                              0.2f * sine(js * f[2]) + 0.1f * sine(js * f[4])) *
                                        hx) *
                                  float(w));
            const float Y =
                float(float(float(float(0.2f * sine(js * f[3]) + 0.4f * sine(js * f[1]) +
                                        0.1f * sine(js * f[5])) *
                                  hy) *
                            B[size_t(j)]) *
                      float(h));
            // A point is drawn only if it moved more than half a pixel in x or y since the last
            // drawn point.
            if (!(std::fabs(X - lastX) > 0.5f || std::fabs(Y - lastY) > 0.5f))
                continue;
            lastX = X;
            lastY = Y;
            const float rad = A[size_t(j)], rr = float(rad * rad);
            // A[0] is 0, so the first point draws nothing but still updates lastX and lastY.
            if (!(rr > 0.0f))
                continue;
            // sc scales d2, which is below rr, onto the D table index range 0..65535.
            const float sc = float(65535.0f / rr);
            const int32_t e = int32_t(rad + 0.5f);
            // Only the lower edges are clamped here. The upper bounds are checked per write, once
            // as (xx, yy) and once transposed, which needs xx < h and yy < w.
            for (int32_t yy = std::max(int32_t(Y) - e, 0); yy <= int32_t(Y) + e; ++yy) {
                const float dy2 = float((float(yy) - Y) * (float(yy) - Y));
                if (!(dy2 < rr))
                    continue;
                for (int32_t xx = std::max(int32_t(X) - e, 0); xx <= int32_t(X) + e; ++xx) {
                    const float d2 = float((float(xx) - X) * (float(xx) - X) + dy2);
                    if (!(d2 < rr))
                        continue;
                    const uint16_t v = uint16_t(D[size_t(std::min(int32_t(d2 * sc), 65535))]);
                    if (xx < w && yy < h)
                        raise(yy, xx, v);
                    if (xx < h && yy < w)
                        raise(xx, yy, v);
                }
            }
        }
    }
    return mask;
}

}  // namespace

// The plain final pass on the worked mask: m = mask >> 2, out = (source x
// (16384 - m) + colour x m) >> 14 with the colour trunc(c x 65535); a red
// ornament over grey, so each channel shows its own mix.
TEST_F(Strokes, OrnamentTintsByTheWorkedMask)
{
    const int32_t w = 60, h = 45;
    // The same seven sliders go both into the block and into WorkedOrnamentMask, so the kernel and
    // the worked mask see one stream and one geometry.
    const float sliders[7] = {0.05f, 0.4f, 0.35f, 0.2f, 0.5f, 0.5f, 0.37f};
    auto p = OrnamentBlock(sliders[0]);
    for (int32_t i = 0; i < 7; ++i)
        p->p[i][0] = sliders[i];
    p->p[7][2] = 1.0f;
    p->p[7][3] = 0.25f;
    p->p[7][4] = 0.0f;
    const Image src = Flat(w, h, 20000, 20000, 20000);
    const std::vector<uint16_t> mask = WorkedOrnamentMask(sliders, 0.2f, w, h);
    // Green is trunc(0.25 x 65535) = 16383, since 16383.75 is cut.
    const int32_t colour[3] = {65535, 16383, 0};
    Image want(src.size());
    size_t covered = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        // m runs 0..16383. For example, m = 8192 gives red (20000 x 8192 + 65535 x 8192) >> 14 =
        // 42767.
        const int32_t m = mask[i] >> 2;
        covered += m > 0;
        for (int32_t ch = 0; ch < 3; ++ch)
            want[3 * i + ch] = uint16_t((20000 * (16384 - m) + colour[ch] * m) >> 14);
    }
    // The mask must cover some pixels but not all, so both tinted and untouched pixels are checked
    // exactly.
    ASSERT_GT(covered, 50u);
    ASSERT_LT(covered, mask.size());
    for (int32_t threads : {1, 3}) {
        Image out(src.size());
        ASSERT_EQ(RunOverlay("MP_calcPixelOrnament", w, h, src, out, *p, threads), 0);
        EXPECT_EQ(out, want) << threads << " threads";
    }
}

namespace {

// BubbleSprites fills slots 40 to 45 with size x size 6-byte sprites: 50000 inside the inscribed
// disc, 0 elsewhere.
void BubbleSprites(int32_t size)
{
    for (int32_t slot = 40; slot <= 45; ++slot)
        SetTexture(slot, size, size, 6, [size](int32_t x, int32_t y, int32_t) {
            const int32_t dx = 2 * x - size, dy = 2 * y - size;
            return dx * dx + dy * dy < size * size ? 50000 : 0;
        });
}

// Row 0 holds density and row 1 size. Row 4 places the emitter at (0.5, 0.5), and row 3 is the
// emitter spread that the worked test sets to 0.
std::unique_ptr<MP_Params> BubbleBlock(float density, float size)
{
    auto p = Block(-1, 5);
    p->p[0][0] = density;
    p->p[1][0] = size;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.8f;
    p->p[4][0] = 0.5f;
    p->p[4][1] = 0.5f;
    p->previewscalingfactor = 1.0f;
    return p;
}

}  // namespace

TEST_F(Strokes, BubblesBrightenAndNeedAllSixSprites)
{
    const Image src = Flat(120, 100, 10000, 10000, 10000);
    for (const char* name : {"MP_calcPixelAirBubbles", "MP_calcPixelSoapBubbles"}) {
        // Each kernel starts from an empty texture table, so the first run has no sprites.
        MP_ResetTextureTable();
        Image out(src.size());
        ASSERT_EQ(RunOverlay(name, 120, 100, src, out, *BubbleBlock(0.1f, 0.5f)), 0) << name;
        EXPECT_EQ(out, src) << name << ": no sprites, no bubbles";
        BubbleSprites(32);
        // Freeing slot 43 leaves five of the six sprites, which must still draw nothing.
        MP_FreeTexture(43);
        ASSERT_EQ(RunOverlay(name, 120, 100, src, out, *BubbleBlock(0.1f, 0.5f)), 0) << name;
        EXPECT_EQ(out, src) << name << ": one sprite missing";
        BubbleSprites(32);
        ASSERT_EQ(RunOverlay(name, 120, 100, src, out, *BubbleBlock(0.1f, 0.5f)), 0) << name;
        EXPECT_GT(CountChanged(out, src), 200u) << name;
        // Bubbles only add light: nothing may fall below the flat 10000.
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_GE(out[i], 10000) << name;
        Image three(src.size()), inPlace;
        auto p = BubbleBlock(0.1f, 0.5f);
        small_kernels::AddBlend(*p, 6, 5);
        Image one(src.size());
        ASSERT_EQ(RunOverlay(name, 120, 100, src, one, *p, 1), 0);
        ASSERT_EQ(RunOverlay(name, 120, 100, src, three, *p, 3), 0);
        ASSERT_EQ(RunOverlay(name, 120, 100, src, inPlace, *p, 8, true), 0);
        EXPECT_EQ(one, three) << name;
        EXPECT_EQ(one, inPlace) << name;
    }
}

namespace {

// The bubbles the loop draws from the generator's stream: centre and
// radius, worked from the loop's formulas (uniform sprites, so the index
// draw only advances the stream).
struct SBubble {
    int32_t cx, cy, r;
};

std::vector<SBubble> WorkedBubbles(bool soap, int32_t count, float size, float ex, float ey,
                                   int32_t w, int32_t h, int32_t tw)
{
    // Each kind has its own seed. unit draws 11 bits scaled to 0..1, so the stream must be
    // consumed in the kernel's order.
    MP_SetRandomSeed(soap ? int32_t(0x86315279u) : 0x12345678);
    auto unit = [] { return float(MP_Random() & 0x7FF) / 2047.0f; };
    std::vector<SBubble> bubbles;
    for (int32_t k = 0; k < count; ++k) {
        // The spread is 0, but both draws still advance the stream.
        float bx = (unit() - 0.5f) * 0.0f + ex;  // emitter spread 0
        float by = (unit() - 0.5f) * 0.0f + ey;
        float scale = 2.0f;
        if (!soap) {
            float vx = (unit() - 0.5f) * 0.002f;
            float vy = (unit() + 0.1f) * 0.001f;
            // An air bubble takes 0 to 255 steps, moving up by vy and drifting by vx. vx decays by
            // 0.99 and vy grows by 0.0001 each step.
            for (int32_t s = MP_Random() & 0xFF; s > 0; --s) {
                bx += vx;
                by -= vy;
                vx *= 0.99f;
                vy += 0.0001f;
            }
            scale = 1.0f;
        }
        // The radius is an 8-bit draw over 256, times size, sprite width and scale. Soap scale is
        // 2, air is 1, so air bubbles get half the radius.
        const float rf = float(MP_Random() & 0xFF) * (1.0f / 256.0f) * size * float(tw) * scale;
        bubbles.push_back({int32_t(bx * float(w)), int32_t(by * float(h)), int32_t(rf)});
        MP_Random();  // sprite index
    }
    return bubbles;
}

}  // namespace

// With the emitter spread at 0 and six uniform sprites of 2000, every bubble
// of radius R >= 1 adds (2000 x gain) >> 14 = 999 (gain trunc(0.5 x 16383) =
// 8191) to the square of half-width R around its centre; "Dichte" 0.005
// gives trunc((0.005 x 0.99 + 0.01) x 1000) = 14 bubbles, "Größe" 0.5 the
// size 0.505. Soap bubbles sit at the emitter (24, 20) with R =
// trunc(r/256 x 0.505 x 16 x 2); air bubbles rise and drift before they are
// drawn, with half that radius.
TEST_F(Strokes, BubblesAddTheWorkedSpritesAtTheWorkedPlaces)
{
    const int32_t w = 48, h = 40, tw = 16;
    // Flat sprites of 2000 make every covered pixel gain the same 999, so the expected image is
    // just squares.
    for (int32_t slot = 40; slot <= 45; ++slot)
        SetFlatTexture(slot, tw, tw, 6, 2000);
    const Image src = Flat(w, h, 10000, 10000, 10000);
    for (bool soap : {true, false}) {
        const char* name = soap ? "MP_calcPixelSoapBubbles" : "MP_calcPixelAirBubbles";
        SCOPED_TRACE(name);
        auto p = BubbleBlock(0.005f, 0.5f);
        // Spread 0 keeps every soap bubble centred exactly on the emitter.
        p->p[3][0] = 0.0f;
        Image want = src;
        int32_t atEmitter = 0;
        for (const SBubble& b : WorkedBubbles(soap, 14, 0.505f, 0.5f, 0.5f, w, h, tw)) {
            if (b.r < 1)
                continue;
            atEmitter += b.cx == 24 && b.cy == 20;
            for (int32_t y = std::max(0, b.cy - b.r); y <= std::min(h - 1, b.cy + b.r); ++y)
                for (int32_t x = std::max(0, b.cx - b.r); x <= std::min(w - 1, b.cx + b.r); ++x)
                    for (int32_t c = 0; c < 3; ++c) {
                        uint16_t& v = want[(size_t(y) * w + x) * 3 + c];
                        // Overlapping bubbles add up, clamped at 65535.
                        v = uint16_t(std::min(int32_t(v) + 999, 65535));
                    }
        }
        // Some soap bubble must land on the emitter pixel, and no air bubble may, since air always
        // drifts before drawing.
        EXPECT_EQ(atEmitter > 0, soap);
        Image out(src.size());
        ASSERT_EQ(RunOverlay(name, w, h, src, out, *p), 0);
        EXPECT_EQ(out, want);
        if (soap) {  // the emitter pixel under every soap bubble of radius 1 or more
            EXPECT_EQ(out[(size_t(20) * w + 24) * 3], 10000 + 999 * atEmitter);
        }
    }
}

}  // namespace test_texture_strokes
