/*
 * Drives MP_UI_CalcSPEffects, which renders masked selective effects, composite layers and
 * textures over 16-bit RGB images. Job assembles one parameter block: it owns the original, source
 * and destination images, keeps every mask and composite plane alive, and fills effect slots of
 * p.values through effect(). The destination starts filled with 0xABCD, so pixels the call never
 * writes stay recognisable. Each test sets the slots it needs, renders, and compares pixels with
 * worked numbers, with a second rendering or with that fill. The fixture builds the global tables
 * before each test, then restores one thread and frees texture slot 5.
 */
#include "AnalysisTestImages.h"
#include "analysis/masks/MP_SelectiveEffects.h"
#include "engine/MP_Textures.h"
#include "engine/image/MP_BoxBlur.h"
#include "failing_allocation.h"

#include <cstring>

namespace test_selective_effects {

using namespace testimg;
using namespace mp_sp;

namespace {

using Plane = std::vector<uint16_t>;

// A rendering job over images of w x h with masks of mw x mh.
struct Job {
    // Tests that assign a new image to one of these must set the matching pointer in p again, as
    // each test does, since the pointer taken in the constructor may not survive the assignment.
    Image original, source, destination;
    std::vector<Plane> planes;  // masks and composite images kept alive
    MP_SPEffectsParams p;

    Job(int w, int h, int mw, int mh) : original(w, h), source(w, h), destination(w, h, 0xABCD)
    {
        p.imageWidth = w;
        p.imageHeight = h;
        p.maskWidth = mw;
        p.maskHeight = mh;
        p.original = original.data();
        p.source = source.data();
        p.destination = destination.data();
        planes.reserve(64);
    }
    // Adds a plane of n values all equal to v and returns its data; the job owns it for the rest
    // of its life.
    uint16_t* plane(size_t n, uint16_t v)
    {
        planes.emplace_back(n, v);
        return planes.back().data();
    }
    // A mask holds one value per mask pixel, mw x mh, independent of the image size.
    uint16_t* mask(uint16_t v) { return plane(size_t(p.maskWidth) * p.maskHeight, v); }
    // Writes effect k's mask, active flag and intensity into the slots named by effectMask,
    // effectActive and effectIntensity; active defaults to 1.
    void effect(int k, uint16_t* m, float intensity, int active = 1)
    {
        p.values[effectMask(k)].ptr = m;
        p.values[effectActive(k)].i = active;
        p.values[effectIntensity(k)].f = intensity;
    }
    // Copies the three channels at (x, y), so results compare as vectors.
    std::vector<uint16_t> px(int x, int y) const
    {
        const uint16_t* c = destination.at(x, y);
        return {c[0], c[1], c[2]};
    }
};

// One colour over the whole image.
Image filled(int w, int h, uint16_t r, uint16_t g, uint16_t b)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, r, g, b);
    return img;
}

// Gaussian noise around a fixed mean per channel, clamped to 16 bits; one seed always gives the
// same image.
Image noisy(int w, int h, uint32_t seed)
{
    Gauss g(seed);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, clamp16(30000 + 12000 * g()), clamp16(25000 + 9000 * g()),
                    clamp16(35000 + 15000 * g()));
    return img;
}

class SelectiveEffects : public ::testing::Test {
protected:
    // Builds the global tables the passes read, before every test.
    void SetUp() override { MP_BuildGlobalTables(); }
    void TearDown() override
    {
        // Undoes state that tests change: the thread count and texture slot 5.
        MP_SetThreadCountInternal(1);
        MP_FreeTexture(5);
    }
};

}  // namespace

TEST_F(SelectiveEffects, MissingBuffersAreRefused)
{
    // A null parameter block is refused with -2.
    EXPECT_EQ(MP_UI_CalcSPEffects(nullptr), -2);
    // Each case breaks one input: a null image pointer, a zero width or height, or a negative mask
    // width. Each must return -2 with the destination still holding its fill.
    for (int missing = 0; missing < 6; ++missing) {
        Job j(4, 3, 4, 3);
        j.effect(MP_SP_CONTRAST, j.mask(65535), 1.0f);
        switch (missing) {
        case 0: j.p.original = nullptr; break;
        case 1: j.p.source = nullptr; break;
        case 2: j.p.destination = nullptr; break;
        case 3: j.p.imageWidth = 0; break;
        case 4: j.p.maskHeight = 0; break;
        case 5: j.p.maskWidth = -3; break;
        }
        EXPECT_EQ(MP_UI_CalcSPEffects(&j.p), -2) << missing;
        EXPECT_EQ(j.px(0, 0), (std::vector<uint16_t>{0xABCD, 0xABCD, 0xABCD})) << missing;
    }
}

TEST_F(SelectiveEffects, IntegerPassesWorkedNumbers)
{
    struct Case {
        int effect;
        float intensity;
        uint16_t mask;
        std::vector<uint16_t> expect;
    };
    // Every case starts from source 40000, 20000, 10000 and original 60000, 30000, 5000 under a
    // uniform mask, and expects pixel (3, 2) after that one effect. A negative intensity such as
    // -1 leaves the source as 0 does, and the colour shift at mask 3 changes nothing.
    const Case cases[] = {
        {MP_SP_CONTRAST, 1.0f, 65535, {47232, 7233, 0}},
        {MP_SP_CONTRAST_NEG, 0.5f, 65535, {36383, 26382, 21382}},
        {MP_SP_COLORINTENSITY, 1.0f, 65535, {65535, 13334, 0}},
        {MP_SP_COLORINTENSITY_NEG, 1.0f, 65535, {23334, 23332, 23332}},
        // k x M = 65536 just passes the threshold: w = 1.
        {MP_SP_ORIGINALBLEND, 1.0f, 4, {40001, 20000, 9999}},
        // k x M = 49152 stays below it.
        {MP_SP_ORIGINALBLEND, 1.0f, 3, {40000, 20000, 10000}},
        {MP_SP_COLORSHIFT, 1.0f, 3, {40000, 20000, 10000}},
        // Intensity 0 or an inactive slot skip the effect.
        {MP_SP_CONTRAST, 0.0f, 65535, {40000, 20000, 10000}},
        {MP_SP_CONTRAST, -1.0f, 65535, {40000, 20000, 10000}},
    };
    for (const Case& c : cases) {
        Job j(4, 3, 4, 3);
        j.source = filled(4, 3, 40000, 20000, 10000);
        j.original = filled(4, 3, 60000, 30000, 5000);
        j.p.source = j.source.data();
        j.p.original = j.original.data();
        j.effect(c.effect, j.mask(c.mask), c.intensity);
        ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
        EXPECT_EQ(j.px(3, 2), c.expect) << "effect " << c.effect << " intensity " << c.intensity;
    }
    // An active value of 2 also leaves the pixel as the source, so the destination receives a
    // plain copy.
    Job j(4, 3, 4, 3);
    j.source = filled(4, 3, 40000, 20000, 10000);
    j.p.source = j.source.data();
    j.effect(MP_SP_CONTRAST, j.mask(65535), 1.0f, 2);
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    EXPECT_EQ(j.px(0, 0), (std::vector<uint16_t>{40000, 20000, 10000}));
}

TEST_F(SelectiveEffects, FloatPassesWorkedNumbers)
{
    Job j(2, 2, 2, 2);
    j.source = filled(2, 2, 40000, 20000, 0);
    j.p.source = j.source.data();
    j.effect(MP_SP_EXPOSE, j.mask(65535), 1.0f);  // a = 1: v = (0.999 v)^4
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    // The expected red follows the same steps in float: 40000 / 65535 times 0.999, raised to the
    // fourth power, times 65535, truncated; blue 0 stays 0.
    const float v = 40000.0f / 65535.0f * 0.999f;
    EXPECT_EQ(j.px(1, 1)[0], uint16_t(int32_t(v * v * v * v * 65535.0f)));
    EXPECT_EQ(j.px(1, 1)[2], 0);

    Job n(2, 2, 2, 2);
    n.source = filled(2, 2, 0, 4096, 65535);
    n.p.source = n.source.data();
    n.effect(MP_SP_EXPOSE_NEG, n.mask(65535), 1.0f);  // fourth root of 0.001 + 0.999 v
    ASSERT_EQ(MP_UI_CalcSPEffects(&n.p), 0);
    // Black lands on entry 65 of the fourth-root table, because 0.001 * 65535 truncates to 65, so
    // the expected red is root[65] * 65535 truncated.
    const float* root = MP_GetFourthRootTable();
    EXPECT_EQ(n.px(0, 0)[0], uint16_t(int32_t(root[65] * 65535.0f)));
    EXPECT_NEAR(n.px(0, 0)[0], 0.177458 * 65535, 2);  // (65 / 65535)^0.25
    EXPECT_NEAR(n.px(0, 0)[1], 0.50187 * 65535, 20);  // (0.0634375)^0.25
    // Full white stays within 2 of 65535.
    EXPECT_GE(n.px(0, 0)[2], 65533);
}

TEST_F(SelectiveEffects, SharpenAndDetailsKeepFlatAreasAndLiftPeaks)
{
    // A flat image: no 3 x 3 spread, so Sharpen leaves it; a black pixel
    // (plane value 0) is left unchanged as well.
    Job j(5, 5, 5, 5);
    j.source = filled(5, 5, 30000, 30000, 30000);
    j.source.set(0, 0, 0, 0, 0);
    // A single brighter pixel in the middle is the peak whose sharpening is traced below.
    j.source.set(2, 2, 36000, 36000, 36000);
    j.p.source = j.source.data();
    j.effect(MP_SP_SHARPEN, j.mask(65535), 1.0f);
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    EXPECT_EQ(j.px(0, 0), (std::vector<uint16_t>{0, 0, 0}));
    EXPECT_EQ(j.px(4, 4), (std::vector<uint16_t>{30000, 30000, 30000}));
    // The peak: L = 35998, lo = 29999, hi = 35998.
    const int L = (36000 * 3 * 5461) >> 14, lo = (30000 * 3 * 5461) >> 14, hi = L;
    // s is the strength taken from the local spread hi - lo and capped at 1.5; factor mixes 1 and
    // t by s, and the expected red is the source scaled by factor, capped at full scale and
    // truncated.
    const float s = std::min(1.5f, float(hi - lo) * 0.00045777066f);
    const float t = 65535.0f * float(L - lo / 2) / (float(hi / 2 - lo / 2 + 32768) * float(L));
    const float factor = 1.0f - s + s * t;
    EXPECT_EQ(j.px(2, 2)[0],
              uint16_t(int32_t(std::min(1.0f, 36000.0f / 65535.0f * factor) * 65535.0f)));
    EXPECT_GT(j.px(2, 2)[0], 36000);
    EXPECT_LT(j.px(1, 2)[0], 30000);  // the neighbours of the peak go down

    // Details and its negative on a flat grey image: every pixel must come out the same, and red
    // must equal green.
    for (int k : {MP_SP_DETAILS, MP_SP_DETAILS_NEG}) {
        Job d(6, 6, 6, 6);
        d.source = filled(6, 6, 20000, 20000, 20000);
        d.p.source = d.source.data();
        d.effect(k, d.mask(65535), 1.0f);
        ASSERT_EQ(MP_UI_CalcSPEffects(&d.p), 0);
        const std::vector<uint16_t> first = d.px(0, 0);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(d.px(x, y), first) << k;  // a flat image stays flat
        EXPECT_EQ(first[0], first[1]);
    }
}

TEST_F(SelectiveEffects, BlurMixesInTheBlurredSource)
{
    Job j(20, 10, 20, 10);
    j.source = noisy(20, 10, 3);
    j.p.source = j.source.data();
    // A composite changes the destination first; the blur still reads the
    // blurred source.
    Plane comp(20 * 10 * 3, 65535);
    // Composite layer 0 at half intensity over the whole image, with a full-white composite image
    // and unit scale, tone and aspect.
    j.p.values[compMask(0)].ptr = j.mask(65535);
    j.p.values[compImage(0)].ptr = comp.data();
    j.p.values[compActive(0)].i = 1;
    j.p.values[compIntensity(0)].f = 0.5f;
    j.p.values[compScale(0)].f = 1.0f;
    j.p.values[compTone(0)].f = 1.0f;
    j.p.values[compAspect(0)].f = 1.0f;
    // The blur's mask is 32768, half of full.
    j.effect(MP_SP_BLUR, j.mask(32768), 1.0f);
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);

    Job c(20, 10, 20, 10);  // the composite alone
    c.source = j.source;
    c.p.source = c.source.data();
    // Copying the same seven slot values reproduces the composite alone, as the base for the blend
    // check.
    for (int s : {compMask(0), compImage(0), compActive(0), compIntensity(0), compScale(0),
                  compTone(0), compAspect(0)})
        c.p.values[s] = j.p.values[s];
    ASSERT_EQ(MP_UI_CalcSPEffects(&c.p), 0);
    // The reference blur is the source run through MP_BoxBlurRGB48 in place with the arguments
    // shown.
    Image blurred = j.source;
    ASSERT_EQ(MP_BoxBlurRGB48(2, 2, 20, 10, blurred.data(), blurred.data(), 6, 6), 0);
    // The blur weight in 14-bit units: 16384 for intensity 1 times mask 32768, shifted right by
    // 16, gives 8192, a half.
    const int w = (16384 * 32768) >> 16;
    // Each channel must equal the composite-only result blended toward the blurred source by w and
    // truncated by >> 14, which holds only if the blur reads the source rather than the composited
    // destination.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(j.destination.at(x, y)[i],
                          (c.destination.at(x, y)[i] * (16384 - w) + w * blurred.at(x, y)[i]) >> 14)
                    << x << "," << y;
}

// The blurs' working memory is taken before anything is written: when it
// cannot be had, the call fails with the destination as it was, although a
// composite and an effect that need no blur come first; with the memory the
// same job renders.
TEST_F(SelectiveEffects, MissingBlurMemoryLeavesTheDestination)
{
    constexpr int w = 20, h = 10;
    // Each case gives the byte size of its effect's temporary plane: six bytes per pixel for Blur,
    // two for Details.
    struct Case {
        int effect;
        size_t planeBytes;  // the blur's temporary plane
    } cases[] = {{MP_SP_BLUR, size_t(w) * h * 6}, {MP_SP_DETAILS, size_t(w) * h * 2}};
    for (const Case& c : cases) {
        Job j(w, h, w, h);
        j.source = noisy(w, h, 5);
        j.p.source = j.source.data();
        Plane comp(size_t(w) * h * 3, 65535);
        j.p.values[compMask(0)].ptr = j.mask(65535);
        j.p.values[compImage(0)].ptr = comp.data();
        j.p.values[compActive(0)].i = 1;
        j.p.values[compIntensity(0)].f = 0.5f;
        j.p.values[compScale(0)].f = 1.0f;
        j.p.values[compTone(0)].f = 1.0f;
        j.p.values[compAspect(0)].f = 1.0f;
        // An Expose effect and a composite come before the blurring effect, so the destination can
        // stay untouched only if the memory is taken before any of them writes.
        j.effect(MP_SP_EXPOSE, j.mask(40000), 1.0f);
        j.effect(c.effect, j.mask(32768), 1.0f);
        {
            // While fail is in scope, allocations of planeBytes are refused; the call must return
            // -1, and at least one refusal must have happened.
            CFailingArrayAllocation fail(c.planeBytes, c.planeBytes);
            EXPECT_EQ(MP_UI_CalcSPEffects(&j.p), -1) << c.effect;
            EXPECT_GE(fail.refused(), 1) << c.effect;
        }
        // Every pixel keeps the 0xABCD fill.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(j.px(x, y), (std::vector<uint16_t>{0xABCD, 0xABCD, 0xABCD}))
                    << c.effect << " at " << x << "," << y;
        // Out of that scope allocations succeed again, and the same job renders.
        EXPECT_EQ(MP_UI_CalcSPEffects(&j.p), 0) << c.effect;
        EXPECT_NE(j.px(3, 3), (std::vector<uint16_t>{0xABCD, 0xABCD, 0xABCD})) << c.effect;
    }
}

TEST_F(SelectiveEffects, CompositeMapsOntoTheMaskAndShowsTheCheckerboard)
{
    const int W = 40, H = 20;
    Job j(W, H, W, H);
    j.source = filled(W, H, 1000, 2000, 3000);
    j.p.source = j.source.data();
    Image comp = noisy(W, H, 9);
    j.p.values[compMask(1)].ptr = j.mask(65535);
    j.p.values[compImage(1)].ptr = comp.data();
    j.p.values[compActive(1)].i = 1;
    j.p.values[compIntensity(1)].f = 1.0f;
    j.p.values[compScale(1)].f = 1.0f;
    j.p.values[compTone(1)].f = 1.0f;  // exponent 1
    // Keeping the aspect, with the composite's own size equal to the image and zoom 1, maps the
    // composite pixel for pixel, so each channel must match within 8.
    j.p.values[compKeepAspect(1)].i = 1;
    j.p.values[compOwnWidth(1)].i = W;
    j.p.values[compOwnHeight(1)].i = H;
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int i = 0; i < 3; ++i)
                ASSERT_NEAR(j.destination.at(x, y)[i], comp.at(x, y)[i], 8) << x << "," << y;

    // Scrolled by a full width: the left half lies outside the image.
    j.p.values[compScrollH(1)].f = 1.0f;
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    // Pixels outside the composite show a checkerboard: bit 4 of x ^ 3 picks shade 60 or 50 from
    // MP_GetBackgroundShade, and its red and blue bytes are lifted by 256 and weighted by 16383 >>
    // 14.
    for (int x : {0, 5, 16, 19}) {
        const int shade = ((x ^ 3) & 16) ? MP_GetBackgroundShade(60) : MP_GetBackgroundShade(50);
        EXPECT_EQ(j.px(x, 3)[0], (16383 * (((shade >> 16) & 255) * 256)) >> 14) << x;
        EXPECT_EQ(j.px(x, 3)[2], (16383 * ((shade & 255) * 256)) >> 14) << x;
    }
    // Image column 30 reads composite column 10: the scroll shifts the layer 20 pixels, half the
    // image width.
    EXPECT_NEAR(j.px(30, 3)[1], comp.at(10, 3)[1], 3);
    // With tiling the left half repeats the right half of the image.
    j.p.values[compTiling(1)].i = 1;
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    // With tiling, x = 5 reads composite column 25, the same 20-pixel shift into the repeated
    // copy.
    EXPECT_NEAR(j.px(5, 3)[1], comp.at(25, 3)[1], 3);
    // A zoom of 0 has no mapping: the layer is skipped.
    j.p.values[compScale(1)].f = 0.0f;
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    EXPECT_EQ(j.px(5, 3), (std::vector<uint16_t>{1000, 2000, 3000}));
}

TEST_F(SelectiveEffects, BrushSquareIsClippedAndOnlyItIsRendered)
{
    // Image 16 x 12 at twice the mask resolution; square of half size 2 at
    // mask (1, 1): mask [0, 3) x [0, 3), image [0, 6) x [0, 6).
    Job j(16, 12, 8, 6);
    j.source = filled(16, 12, 40000, 20000, 10000);
    j.p.source = j.source.data();
    // p.x and p.y place the square in mask coordinates; scale 2 / 512 gives the half size of 2.
    j.p.x = 1;
    j.p.y = 1;
    j.p.scale = 2.0f / 512.0f;
    j.effect(MP_SP_CONTRAST, j.mask(65535), 1.0f);
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x < 6 && y < 6;
            // Inside the square each pixel gets the contrast result 47232, 7233, 0 from
            // IntegerPassesWorkedNumbers.
            const std::vector<uint16_t> expect =
                inside ? std::vector<uint16_t>{47232, 7233, 0}
                       : std::vector<uint16_t>{0xABCD, 0xABCD, 0xABCD};
            ASSERT_EQ(j.px(x, y), expect) << x << "," << y;
        }
    // A square wholly outside renders nothing; x = -1 renders everything.
    j.p.x = 100;
    // A fresh destination filled with 7 shows that a square at x = 100 writes nothing.
    j.destination = Image(16, 12, 7);
    j.p.destination = j.destination.data();
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    EXPECT_EQ(j.px(15, 11), (std::vector<uint16_t>{7, 7, 7}));
    // x = -1 renders the whole image, including the far corner (15, 11).
    j.p.x = -1;
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    EXPECT_EQ(j.px(15, 11), (std::vector<uint16_t>{47232, 7233, 0}));
}

TEST_F(SelectiveEffects, InPlaceAndMaskMapping)
{
    // Mask of 2 x 1 over an image of 4 x 2: only the left half is selected.
    Job j(4, 2, 2, 1);
    j.source = filled(4, 2, 40000, 20000, 10000);
    j.p.source = j.source.data();
    // Source and destination share one buffer, so results appear in j.source, while j.destination
    // keeps its fill.
    j.p.destination = j.source.data();  // in place
    // Only the first of the two mask values is full, and each mask pixel covers 2 x 2 image
    // pixels, so image columns 0 and 1 of both rows take the effect.
    uint16_t* m = j.mask(0);
    m[0] = 65535;
    j.effect(MP_SP_CONTRAST, m, 1.0f);
    ASSERT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint16_t* c = j.source.at(x, y);
            EXPECT_EQ(c[0], x < 2 ? 47232 : 40000) << x << "," << y;
        }
    EXPECT_EQ(j.destination.at(0, 0)[0], 0xABCD);  // not used
}

TEST_F(SelectiveEffects, TexturesAndAllLayersAreThreadCountIndependent)
{
    const int W = 24, H = 18;
    Image src = noisy(W, H, 21), orig = noisy(W, H, 22), comp = noisy(W, H, 23);
    // Texture slot 5 holds 12 x 10 texels of three bytes each; TearDown frees it.
    MP_AllocTexture(5, 12, 10, 3, 0);
    uint8_t* tex = MP_GetTextureData(5);
    ASSERT_NE(tex, nullptr);
    // A fixed byte pattern, so the texture is not flat.
    for (int i = 0; i < 12 * 10 * 3; ++i)
        tex[i] = uint8_t((i * 37) ^ (i >> 3));
    // A mask rising from 0 to just under 65535 across the pixels in memory order; its first value
    // is 0.
    Plane ramp(size_t(W) * H);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint16_t(i * 65535 / ramp.size());

    // render builds a fresh job at a given thread count with texture layer 3, using the given
    // slot. Unless textureOnly is set, it adds composite layer 2 and every effect at intensity 0.3
    // + 0.05 * k, all on the same ramp mask, and returns the destination pixels.
    auto render = [&](int threads, bool textureOnly, int slot) {
        MP_SetThreadCountInternal(threads);
        Job j(W, H, W, H);
        j.source = src;
        j.original = orig;
        j.p.source = j.source.data();
        j.p.original = j.original.data();
        j.p.values[texMask(3)].ptr = ramp.data();
        j.p.values[texActive(3)].i = 1;
        j.p.values[texIntensity(3)].f = 0.8f;
        j.p.values[texSlot(3)].i = slot;
        j.p.values[texScale(3)].f = 1.5f;
        j.p.values[texHighlight(3)].f = 40.0f;
        j.p.values[texBrightness(3)].f = 1.2f;
        j.p.values[texRelief(3)].f = 0.3f;
        j.p.values[texShiftX(3)].f = 0.2f;
        j.p.values[texShiftY(3)].f = -0.1f;
        j.p.values[texColorShare(3)].f = 0.5f;
        if (!textureOnly) {
            j.p.values[compMask(2)].ptr = ramp.data();
            j.p.values[compImage(2)].ptr = comp.data();
            j.p.values[compActive(2)].i = 1;
            j.p.values[compIntensity(2)].f = 0.7f;
            j.p.values[compScale(2)].f = 0.9f;
            j.p.values[compScrollV(2)].f = 0.3f;
            j.p.values[compTone(2)].f = 0.4f;
            j.p.values[compAspect(2)].f = 1.5f;
            for (int k = 0; k < MP_SP_EFFECTS; ++k)
                j.effect(k, ramp.data(), 0.3f + 0.05f * k);
        }
        EXPECT_EQ(MP_UI_CalcSPEffects(&j.p), 0);
        return j.destination.px;
    };
    // The full stack rendered on 3 and 8 threads must match one thread exactly.
    const std::vector<uint16_t> first = render(1, false, 5);
    for (int threads : {3, 8})
        EXPECT_EQ(render(threads, false, 5), first) << threads << " threads";

    // The texture changes only pixels under its mask (the first is 0).
    const std::vector<uint16_t> textured = render(1, true, 5);
    EXPECT_EQ(std::vector<uint16_t>(textured.begin(), textured.begin() + 3),
              std::vector<uint16_t>(src.px.begin(), src.px.begin() + 3));
    EXPECT_NE(textured, src.px);
    // A texture of 500 texels or more uses the wider slope window.
    MP_AllocTexture(7, 520, 3, 3, 0);
    for (int i = 0; i < 520 * 3 * 3; ++i)
        MP_GetTextureData(7)[i] = uint8_t(i * 11);
    const std::vector<uint16_t> wide = render(1, true, 7);
    EXPECT_NE(wide, src.px);
    // The wide texture must also render the same on 8 threads as on one.
    EXPECT_EQ(render(8, true, 7), wide);
    MP_FreeTexture(7);
    // Empty slots and slots above 1023 are skipped.
    EXPECT_EQ(render(1, true, 6), src.px);
    EXPECT_EQ(render(1, true, 1024), src.px);
}

}  // namespace test_selective_effects
