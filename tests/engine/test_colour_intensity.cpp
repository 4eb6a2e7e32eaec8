// Colour intensity, vibrance, original blend and colour mix run by name.
#include "MP_Classify.h"
#include "MP_Dispatcher.h"
#include "colour_kernel_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace test_colour_intensity {

using namespace small_kernels;
using namespace colour_levels;

namespace {

constexpr const char* kIntensity = "MP_calcPixelColorIntensity";
constexpr const char* kVibrance = "MP_calcPixelColorVibrance";
constexpr const char* kOriginal = "MP_calcPixelOriginalBlend";
constexpr const char* kMix = "MP_calcPixelColorMix";

// Slider in row 0, flat mask curve 1 in row 1, layer row 2.
std::unique_ptr<MP_Params> Slider(float u)
{
    auto p = Block(1, 2);
    p->p[0][0] = u;
    return p;
}

// The lifted value 0.001 + 0.999 v / 65535, written back.
uint16_t Lifted(uint16_t v) { return Store(0.001f + 0.999f * float(v) * MP_INV65535); }

// Flattens RGB triples into one interleaved buffer in list order. Two triples give six samples.
Image Pixels(std::initializer_list<std::array<uint16_t, 3>> px)
{
    Image img;
    for (const auto& p : px)
        img.insert(img.end(), p.begin(), p.end());
    return img;
}

// Runs OriginalBlend with the original as source and the current image as
// destination (or in place on the current image).
Image RunOriginal(const MP_Params& controls, Image original, Image current, int32_t w, int32_t h,
                  int32_t threads = 1, bool inPlace = false)
{
    // The thread count is reset to 1 after the dispatch. The EXPECT is non-fatal, so the reset
    // still runs on failure and later runs in the test stay single-threaded.
    MP_SetThreadCountInternal(threads);
    // The dispatcher takes a non-const pointer, so it works on a copy of the caller's controls.
    MP_Params p = controls;
    // In place, the current buffer is both source and destination. Either way the returned image
    // is the destination.
    uint16_t* src = inPlace ? current.data() : original.data();
    EXPECT_EQ(MP_DispatchKernel(kOriginal, w, h, src, current.data(), 6, 6, &p, -1, 0.0f, 1.0f),
              MP_SUCCESS);
    MP_SetThreadCountInternal(1);
    return current;
}

// Adds nothing to the shared colour fixture.
class ColourIntensity : public colour_kernels::ColourKernel {};

}  // namespace

TEST_F(ColourIntensity, GreyStaysItsLiftedGrey)
{
    const Image src =
        Pixels({{0, 0, 0}, {1000, 1000, 1000}, {32768, 32768, 32768}, {65535, 65535, 65535}});
    // The set of sliders includes 0, 0.5 and the default 0.5625. Lifting maps 0 to about 65 and
    // 65535 to 65535.
    for (float u : {0.0f, 0.3f, 0.5f, 0.5625f, 1.0f}) {
        const Image out = RunKernel(kIntensity, 4, 1, *Slider(u), src);
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_NEAR(out[i], Lifted(src[i]), 1) << "u " << u << " value " << src[i];
    }
}

TEST_F(ColourIntensity, DefaultStrengthSaturatesAndKeepsTheSum)
{
    const Image src = Pixels({{30000, 20000, 10000}, {12000, 25000, 18000}});
    const Image out = RunKernel(kIntensity, 2, 1, *Slider(0.5625f), src);
    for (size_t px = 0; px < 2; ++px) {
        const uint16_t* s = &src[3 * px];
        const uint16_t* o = &out[3 * px];
        // The expected channel sum is taken after lifting, since the kernel lifts every channel
        // first.
        const int32_t sumIn = Lifted(s[0]) + Lifted(s[1]) + Lifted(s[2]);
        EXPECT_NEAR(o[0] + o[1] + o[2], sumIn, 3);
        const auto [mnI, mxI] = std::minmax({s[0], s[1], s[2]});
        const auto [mnO, mxO] = std::minmax({o[0], o[1], o[2]});
        EXPECT_GT(mxO - mnO, mxI - mnI) << px;
    }
    // Strength 0 (exponent 0) flattens the colour towards grey.
    const Image flat = RunKernel(kIntensity, 2, 1, *Slider(0.0f), src);
    // The flattened red-blue gap must be less than the source gap of 20000.
    EXPECT_LT(std::abs(flat[0] - flat[2]), 30000 - 10000);
}

TEST_F(ColourIntensity, OutsideTheMaskPixelsAreLifted)
{
    const int32_t w = 48, h = 40;
    Image src = Noise(w, h);
    // Even columns alternate black and white, so the pixels outside the mask include both extremes
    // of the lift.
    for (int32_t x = 0; x < w; x += 2) {  // black and white columns
        for (int32_t y = 0; y < h; ++y) {
            uint16_t* px = At(src, w, x, y);
            px[0] = px[1] = px[2] = (x % 4 == 0) ? 0 : 65535;
        }
    }
    for (const char* name : {kIntensity, kVibrance}) {
        auto p = Slider(0.8f);
        AddBlend(*p, 3, -1);
        const Image out = RunKernel(name, w, h, *p, src);
        int32_t outside = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // Only pixels with mask 0 are checked: there the output must be exactly the lifted
                // input.
                if (MaskAt(x, y, w, h) > 0.0f)
                    continue;
                ++outside;
                const size_t i = (size_t(y) * w + x) * 3;
                for (int32_t c = 0; c < 3; ++c)
                    ASSERT_EQ(out[i + c], Lifted(src[i + c])) << name;
                if (x % 2 == 0)
                    ASSERT_EQ(out[i], x % 4 == 0 ? 65 : 65535) << name;
            }
        // Ensures the mask leaves some pixels outside, so the loop checked something.
        EXPECT_GT(outside, 0) << name;
    }
}

TEST_F(ColourIntensity, VibranceSparesSaturatedOrange)
{
    // Grey-blue (hue 210, low saturation) follows the intensity almost fully;
    // saturated orange (hue 30) hardly moves.
    const Image src = Pixels({{29491, 32768, 36044}, {65535, 32768, 0}});
    const Image intensity = RunKernel(kIntensity, 2, 1, *Slider(0.9f), src);
    const Image vibrance = RunKernel(kVibrance, 2, 1, *Slider(0.9f), src);
    // Index 2 is the grey-blue pixel's blue channel, and the ratio dv/di compares how far each
    // kernel moved it.
    const float di = float(intensity[2]) - float(Lifted(src[2]));
    const float dv = float(vibrance[2]) - float(Lifted(src[2]));
    ASSERT_GT(std::fabs(di), 100.0f);
    EXPECT_GT(dv / di, 0.85f);
    EXPECT_LT(dv / di, 0.97f);
    for (int32_t c = 3; c < 6; ++c)
        EXPECT_NEAR(vibrance[c], Lifted(src[c]), 40) << c;
    // Index 4 is the orange pixel's green. Intensity moves it by more than 1000 while vibrance
    // stays within 40.
    ASSERT_GT(std::abs(intensity[4] - Lifted(src[4])), 1000);
}

TEST_F(ColourIntensity, OriginalBlendMixesTheOriginalBack)
{
    const Image original = Pixels({{40000, 10000, 60000}, {100, 65535, 30000}});
    const Image current = Pixels({{30000, 50000, 20000}, {5000, 60000, 30000}});
    // k = 1 with the mask at 1 restores the original exactly.
    EXPECT_EQ(RunOriginal(*Slider(1.0f), original, current, 2, 1), original);
    // k = 0 keeps the current image; k = -1 gives 2 Q - O, clamped.
    EXPECT_EQ(RunOriginal(*Slider(0.5f), original, current, 2, 1), current);
    const Image away = RunOriginal(*Slider(0.0f), original, current, 2, 1);
    // The worked example of 2Q - O with clamping. The first pixel gives 60000 - 40000 = 20000,
    // 100000 - 10000 → 65535, and 40000 - 60000 → 0. The second gives 9900, 120000 - 65535 =
    // 54465, and 30000.
    EXPECT_EQ(away, Pixels({{20000, 65535, 0}, {9900, 54465, 30000}}));
    // Source and destination one buffer: the image stays as it is.
    const Image same = RunOriginal(*Slider(0.8f), original, current, 2, 1, 1, true);
    for (size_t i = 0; i < same.size(); ++i)
        EXPECT_NEAR(same[i], current[i], 1);
    // A mask of 0 keeps the current image.
    auto p = Slider(1.0f);
    SetCurve(*p, 1, 0.0f);
    EXPECT_EQ(RunOriginal(*p, original, current, 2, 1), current);
}

TEST_F(ColourIntensity, OriginalBlendThreadsAndBlendAgree)
{
    const int32_t w = 31, h = 140;
    const Image original = Noise(w, h, 3000);
    // The current image is the inverse of the original, so any blend amount moves the pixels
    // visibly.
    Image current = original;
    for (auto& v : current)
        v = uint16_t(65535 - v);
    for (bool blend : {false, true}) {
        auto p = Slider(0.85f);
        if (blend)
            AddBlend(*p, 3, 2);
        const Image one = RunOriginal(*p, original, current, w, h, 1);
        EXPECT_NE(one, current);
        // Thread counts of 3 and 8 split the 140 rows differently, and both must match the
        // single-thread result.
        EXPECT_EQ(RunOriginal(*p, original, current, w, h, 3), one);
        EXPECT_EQ(RunOriginal(*p, original, current, w, h, 8), one);
    }
}

TEST_F(ColourIntensity, ColorMixStrengthAndColour)
{
    const Image src = Noise(16, 4);
    // Strength 0: no effect by the kernel table, the image comes back
    // through the number format.
    auto p = Block(-1, 2);
    p->p[1][2] = 0.9f;
    p->p[1][3] = 0.7f;
    p->p[1][4] = 0.3f;
    EXPECT_EQ(MP_KernelHasEffect(kMix, p.get()), 0);
    Image out = RunKernel(kMix, 16, 4, *p, src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], RoundTrip(src[i]));
    // Strength 1: the colour scaled to the pixel's luminance.
    p->p[0][0] = 1.0f;
    EXPECT_EQ(MP_KernelHasEffect(kMix, p.get()), 1);
    out = RunKernel(kMix, 16, 4, *p, src);
    for (size_t i = 0; i < src.size(); i += 3) {
        const float L = 0.299f * F(src[i]) + 0.587f * F(src[i + 1]) + 0.114f * F(src[i + 2]);
        // The colour's own weighted luminance is 0.2691 + 0.4109 + 0.0342 + 0.001 = 0.7152. For
        // example, a pixel of luminance 0.5 gets y ≈ 0.699, so red ≈ 0.9 × 0.699 × 65535 ≈ 41200.
        const float y = L * (1.0f / (0.299f * 0.9f + 0.587f * 0.7f + 0.114f * 0.3f + 0.001f));
        EXPECT_NEAR(out[i], 0.9f * y * 65535.0f, 2.0f);
        EXPECT_NEAR(out[i + 1], 0.7f * y * 65535.0f, 2.0f);
        EXPECT_NEAR(out[i + 2], 0.3f * y * 65535.0f, 2.0f);
    }
    // A black colour becomes neutral grey.
    p->p[1][2] = p->p[1][3] = p->p[1][4] = 0.0f;
    out = RunKernel(kMix, 16, 4, *p, src);
    for (size_t i = 0; i < src.size(); i += 3) {
        EXPECT_EQ(out[i], out[i + 1]);
        EXPECT_EQ(out[i], out[i + 2]);
    }
}

TEST_F(ColourIntensity, ThreadCountsAndInPlaceAgree)
{
    const int32_t w = 29, h = 150;
    const Image src = Noise(w, h, 9000);
    for (const char* name : {kIntensity, kVibrance, kMix})
        for (float u : {0.2f, 0.8f})
            for (bool blend : {false, true}) {
                auto p = Slider(u);
                p->p[1][2] = 0.2f;  // the colour of ColorMix (curve x positions otherwise)
                p->p[1][3] = 0.5f;
                p->p[1][4] = 0.9f;
                // Row 1 is the mask curve for intensity and vibrance, so those kernels get a flat
                // 0.7 curve written after the colour values.
                if (std::string(name) != kMix)
                    SetCurve(*p, 1, 0.7f);
                if (blend)
                    AddBlend(*p, 3, 2);
                SCOPED_TRACE(std::string(name) + (blend ? " blended" : " plain"));
                ExpectStableResult(name, w, h, *p, src);
            }
}

TEST_F(ColourIntensity, OutOfRangeControlsStayInTheTables)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Image src = Noise(20, 9);
    // NaN and huge values of both signs go into the slider and the colour entries. Only the output
    // size is checked; the runs themselves must complete.
    for (float v : {nan, -5.0f, 1e30f, -1e30f})
        for (const char* name : {kIntensity, kVibrance, kOriginal, kMix}) {
            auto p = Slider(v);
            p->p[1][2] = p->p[1][3] = p->p[1][4] = v;
            const Image out = RunKernel(name, 20, 9, *p, src);
            EXPECT_EQ(out.size(), src.size());
        }
}

}  // namespace test_colour_intensity
