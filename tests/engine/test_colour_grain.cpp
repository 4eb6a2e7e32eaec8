// Grain kernels (hash grain, fractal grain, analog texture grain) run by
// name.
#include "MP_Classify.h"
#include "MP_Textures.h"
#include "colour_kernel_support.h"

#include <cmath>
#include <limits>
#include <string>

namespace test_colour_grain {

using namespace small_kernels;

namespace {

// Kernels are looked up by these names. ResultsDoNotDependOnThreadsOrInPlace picks a geometry row
// by comparing these pointers rather than string contents, so its cases must use these constants
// and not equal literals.
constexpr const char* kAdd = "MP_calcPixelAddGrain";
constexpr const char* kFractal = "MP_calcPixelFractalGrain";
constexpr const char* kAnalog = "MP_calcPixelAnalogGrain";
// SetUp fills this slot and TearDown frees it. Freeing it early makes the analog kernel return
// MP_OUTOFMEMORY, as AnalogWithoutTextureFailsAndLeavesTheDestination checks.
constexpr uint32_t kTextureSlot = 900;

// AddGrain: "Körnung" row 0, "Glättung" row 1, curve 2, layer 3, geometry 4.
std::unique_ptr<MP_Params> AddGrain(float amount, float smooth, float curve = 1.0f)
{
    auto p = Block(2, 3);
    SetCurve(*p, 2, curve);
    p->p[0][0] = amount;
    p->p[1][0] = smooth;
    return p;
}

// FractalGrain: "ISO" 0, "Zufall" 1, "Iterationen" 2, curve 3, layer 4, geometry 5.
std::unique_ptr<MP_Params> Fractal(float iso, float chance, float levels, float curve = 1.0f)
{
    auto p = Block(3, 4);
    SetCurve(*p, 3, curve);
    p->p[0][0] = iso;
    p->p[1][0] = chance;
    p->p[2][0] = levels;
    return p;
}

// AnalogGrain: "Typ" 0, "ISO" 1, "Größe" 2, "Zufall" 3, curve 4, tint 5,
// layer 6, geometry 7.
std::unique_ptr<MP_Params> Analog(float iso, float size, float chance, float curve = 1.0f)
{
    auto p = Block(4, 6);
    SetCurve(*p, 4, curve);
    p->p[1][0] = iso;
    p->p[2][0] = size;
    p->p[3][0] = chance;
    p->previewscalingfactor = 1.0f;
    // Entries 2..4 of the tint row are red, green and blue, set to white here.
    // AnalogTintIsNormalised shows that an all-zero tint gives the same result as white, and that
    // tints in the same proportion agree.
    for (int32_t i = 2; i < 5; ++i)
        p->p[5][i] = 1.0f;
    return p;
}

// Gives each test a filled grain texture. The base SetUp runs before the texture is made, and the
// base TearDown runs after it is freed.
class ColourGrain : public colour_kernels::ColourKernel {
protected:
    void SetUp() override
    {
        ColourKernel::SetUp();
        // A 16 x 16 RGB48 texture of blobs in the grain slot.
        MP_AllocTexture(kTextureSlot, 16, 16, 6, 0);
        auto* t = reinterpret_cast<uint16_t*>(MP_GetTextureData(kTextureSlot));
        for (int32_t i = 0; i < 256; ++i) {
            // x and y run from -8 to 7 around the centre. The max is taken in int before the cast,
            // so the far texels clamp to 0 instead of wrapping. For example, (0,0) gives 65535,
            // (3,4) gives 65535 - 25000 = 40535, and (-8,-8) gives 0.
            const int32_t x = i % 16 - 8, y = i / 16 - 8;
            const uint16_t v = uint16_t(std::max(0, 65535 - (x * x + y * y) * 1000));
            // Only the middle channel carries the blob; the outer two stay at the constants 1 and
            // 2.
            t[3 * i] = 1;
            t[3 * i + 1] = v;
            t[3 * i + 2] = 2;
        }
    }
    void TearDown() override
    {
        MP_FreeTexture(kTextureSlot);
        ColourKernel::TearDown();
    }
};

}  // namespace

TEST_F(ColourGrain, ResultsDoNotDependOnThreadsOrInPlace)
{
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        bool blend;
        bool panorama;
    };
    Case cases[] = {
        {kAdd, AddGrain(0.3f, 0.2f), false, false},
        {kAdd, AddGrain(0.3f, 0.2f), true, false},
        {kAdd, AddGrain(0.3f, 0.1f), false, true},
        {kFractal, Fractal(0.4f, 0.01f, 0.06f), false, false},
        {kFractal, Fractal(0.4f, 0.01f, 0.06f), true, false},
        {kAnalog, Analog(0.8f, 0.3f, 0.01f), false, false},
        {kAnalog, Analog(0.8f, 0.3f, 0.01f), true, false},
    };
    const Image src = Noise(48, 70, 3000);
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.blend ? " blend" : "") + (c.panorama ? " pano" : ""));
        if (c.blend) {
            // Rows 4, 5 and 7 are the geometry rows from the row maps above, and the layer row is
            // always the one before: 3, 4 or 6.
            const int32_t geometryRow = c.name == kAdd ? 4 : (c.name == kFractal ? 5 : 7);
            AddBlend(*c.p, geometryRow, geometryRow - 1);
        }
        // Lives only for this iteration, so the panorama setting does not leak into the next case.
        PanoramaGuard pano(c.panorama ? 1 : 0);
        // Every case starts from the same generator state. AddGrainFollowsTheGeneratorState shows
        // that the add kernel's output depends on that state.
        MP_SetRandomSeed(77);
        ExpectStableResult(c.name, 48, 70, *c.p, src);
    }
}

TEST_F(ColourGrain, ZeroMaskCurveLeavesTheImageExactly)
{
    const Image src = Noise(40, 40);
    // The check is exact equality, not equality within write-back rounding: a flat curve of 0 must
    // skip the pixels entirely.
    EXPECT_EQ(RunKernel(kAdd, 40, 40, *AddGrain(0.8f, 0.1f, 0.0f), src), src);
    EXPECT_EQ(RunKernel(kFractal, 40, 40, *Fractal(0.8f, 0.5f, 0.06f, 0.0f), src), src);
    EXPECT_EQ(RunKernel(kAnalog, 40, 40, *Analog(0.8f, 0.3f, 0.5f, 0.0f), src), src);
}

TEST_F(ColourGrain, AddGrainFollowsTheGeneratorState)
{
    const Image src = Gray(40, 30, 30000);
    const auto p = AddGrain(0.5f, 0.0f);
    MP_SetRandomSeed(1234);
    const Image a = RunKernel(kAdd, 40, 30, *p, src);
    MP_SetRandomSeed(1234);
    EXPECT_EQ(RunKernel(kAdd, 40, 30, *p, src), a);
    EXPECT_NE(a, src);
    // Another kernel that draws random numbers leaves another state.
    RunKernel(kFractal, 40, 30, *Fractal(0.1f, 0.0f, 0.0f), src);
    EXPECT_NE(RunKernel(kAdd, 40, 30, *p, src), a);
}

TEST_F(ColourGrain, AddGrainAtZeroStillHasAmplitudeOne)
{
    const Image src = Gray(50, 20, 20000);
    MP_SetRandomSeed(99);
    const Image out = RunKernel(kAdd, 50, 20, *AddGrain(0.0f, 0.0f), src);
    // Offsets -1 or 0 before smoothing; the box blur's fixed-point scale
    // ((S >> 8) K) >> 8 with arithmetic shifts turns any negative window sum
    // into a multiple of about -85 (-85 or -171 after both directions of the
    // one pass here), so the grain stays a slight
    // darkening, the same in every channel.
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_LE(out[i], 20000);
        ASSERT_GE(out[i], 20000 - 256);
        ASSERT_EQ(out[i], out[i + 1]);
        ASSERT_EQ(out[i], out[i + 2]);
    }
    // The effect query reports nothing at amount 0, even though running the kernel still darkens
    // the image as checked above.
    EXPECT_EQ(MP_KernelHasEffect(kAdd, AddGrain(0.0f, 0.0f).get()), 0);
    EXPECT_EQ(MP_KernelHasEffect(kAdd, AddGrain(0.2f, 0.0f).get()), 1);
}

// One full-size level (L = 0, no re-seeding): the offset of each pixel is
// the stream noise ((v draw) >> 14) - v, row slices of eight streams.
TEST_F(ColourGrain, FractalSingleLevelMatchesTheStreams)
{
    const int32_t w = 20, h = 24;
    const Image src = Gray(w, h, 30000);
    const Image out = RunKernel(kFractal, w, h, *Fractal(0.125f, 0.0f, 0.0f), src, 3);
    // The grain amplitude from ISO. For 0.125: 0.125^0.75 ≈ 0.2102, times 32766 plus 1 truncates
    // to 6889. The offset ((v d) >> 14) - v then spans -6889 (d = 0) to 6888 (d = 32767), and v d
    // stays well inside int32.
    const int32_t v = int32_t(std::pow(0.125f, 0.75f) * 32766.0f + 1.0f);
    uint32_t x = 0x12345678u;
    // A linear congruential step with unsigned wraparound. It returns 15 bits, 0..32767.
    auto draw = [](uint32_t& s) {
        s = s * 214013u + 2531011u;
        return int32_t((s >> 16) & 32767u);
    };
    // The test expects the stream seeds to be the draws that follow this fixed number of draws
    // from the fixed start.
    for (int32_t i = 0; i < 17351; ++i)
        draw(x);
    for (int32_t j = 0; j < 8; ++j) {
        // Init-declarators are sequenced, so hi is drawn before lo. The seed is hi * 65536 + lo.
        const uint32_t hi = uint32_t(draw(x)), lo = uint32_t(draw(x));
        uint32_t state = hi * 65536u + lo;
        // Stream j covers rows [j h / 8, (j + 1) h / 8). For h = 24 that is 3 rows each. Its
        // pixels draw in row-major order, and one draw serves all three channels.
        const int32_t y0 = int32_t(float(j) * 0.125f * float(h));
        const int32_t y1 = std::min(h, int32_t(float(j + 1) * 0.125f * float(h)));
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t px = 0; px < w; ++px) {
                const int32_t n = ((v * draw(state)) >> 14) - v;
                for (int32_t ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(Get(out, w, px, y, ch), 30000 + n) << px << "," << y;
            }
    }
}

TEST_F(ColourGrain, FractalOnATinyImageAddsNothing)
{
    const Image src = Noise(15, 15);
    // An exact match even at full ISO and randomness: nothing is added at this size.
    EXPECT_EQ(RunKernel(kFractal, 15, 15, *Fractal(1.0f, 0.3f, 0.2f), src), src);
}

TEST_F(ColourGrain, AnalogTintIsNormalised)
{
    const Image src = Gray(32, 32, 25000);
    auto white = Analog(0.9f, 0.3f, 0.1f);
    auto black = Analog(0.9f, 0.3f, 0.1f);
    for (int32_t i = 2; i < 5; ++i)
        black->p[5][i] = 0.0f;
    const Image w = RunKernel(kAnalog, 32, 32, *white, src);
    EXPECT_NE(w, src);
    // A black tint gives the same image as white rather than removing the grain.
    EXPECT_EQ(RunKernel(kAnalog, 32, 32, *black, src), w);

    auto half = Analog(0.9f, 0.3f, 0.1f), full = Analog(0.9f, 0.3f, 0.1f);
    half->p[5][2] = 0.5f, half->p[5][3] = 0.25f, half->p[5][4] = 0.25f;
    full->p[5][2] = 1.0f, full->p[5][3] = 0.5f, full->p[5][4] = 0.5f;
    const Image a = RunKernel(kAnalog, 32, 32, *half, src);
    EXPECT_EQ(RunKernel(kAnalog, 32, 32, *full, src), a);
    // Green and blue get half of red's offset.
    int32_t redMoved = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        const int32_t dr = a[i] - 25000, dg = a[i + 1] - 25000;
        ASSERT_EQ(a[i + 1], a[i + 2]);
        // The +1 allows for write-back rounding.
        ASSERT_LE(std::abs(dg), std::abs(dr) / 2 + 1);
        redMoved += dr != 0;
    }
    // Guards against a vacuous pass where no pixel received grain.
    EXPECT_GT(redMoved, 0);
}

TEST_F(ColourGrain, AnalogWithoutTextureFailsAndLeavesTheDestination)
{
    MP_FreeTexture(kTextureSlot);
    const Image src = Gray(8, 8, 1000);
    int32_t result = 0;
    const Image out = RunKernel(kAnalog, 8, 8, *Analog(0.5f, 0.5f, 0.5f), src, 1, false, &result);
    EXPECT_EQ(result, MP_OUTOFMEMORY);
    // An all-zero result means the kernel wrote nothing to the destination before failing.
    EXPECT_EQ(out, Image(src.size(), 0));
}

TEST_F(ColourGrain, OutOfRangeControlsStayInsideTheTables)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Image src = Noise(33, 21);
    for (float v : {-3.0f, 7.5f, 1.0e30f, nan}) {
        SCOPED_TRACE(v);
        RunKernel(kAdd, 33, 21, *AddGrain(v, v), src);
        RunKernel(kFractal, 33, 21, *Fractal(v, v, v), src);
        auto a = Analog(v, v, v);
        // Row 0 ("Typ") and the preview scale get the stray value too. Only the analog run's
        // result code is checked; the other two runs only have to complete.
        a->p[0][0] = v;
        a->previewscalingfactor = v;
        for (int32_t i = 2; i < 5; ++i)
            a->p[5][i] = v;
        int32_t result = 0;
        RunKernel(kAnalog, 33, 21, *a, src, 1, false, &result);  // another slot may be empty
        EXPECT_TRUE(result == MP_SUCCESS || result == MP_OUTOFMEMORY);
    }
}

}  // namespace test_colour_grain
