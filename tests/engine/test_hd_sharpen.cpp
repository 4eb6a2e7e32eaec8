/*
 * Tests the HD sharpen kernel, run by name through the small-kernel fixture. A uniform image must
 * come back up to the sample round trip, and noisy output must stay within 2 of the chroma
 * reference filter taken in sharpen mode. Detail must rise while overshoot clamps at white, zero
 * strength or a flat curve must give the round-tripped source, and every thread count and in-place
 * run must give one result. An impossible allocation must return out-of-memory and leave the
 * destination as it was.
 */
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "denoise/MP_DeNoiseHD.h"
#include "sharpen/MP_HDSharpen.h"

#include "engine/chroma_hd_reference.h"
#include "engine/chroma_hd_test_support.h"
#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

namespace test_hd_sharpen {

namespace {

using namespace small_kernels;
namespace ref = chroma_reference;

constexpr const char* kSharpen = "MP_calcPixelHDSharpen";
constexpr int32_t W = 48, H = 40;

// The operator's defaults: "Stärke" 0.5, "Qualität" 0.223, curve 1, normal
// layer at 100 %, no geometry, full size.
std::unique_ptr<MP_Params> Defaults(float strength = 0.5f, float quality = 0.223f)
{
    return chroma_hd_tests::Controls(strength, quality);
}

// Runs RoundTrip over every sample, which is exactly what a kernel that changes nothing returns.
// The neutral-settings test below compares against it.
Image RoundTripped(Image img)
{
    for (auto& v : img)
        v = RoundTrip(v);
    return img;
}

// Sum of squared differences between horizontal neighbours (detail energy).
double Detail(const Image& img, int32_t w, int32_t h)
{
    // A double accumulator, because 47 x 40 x 3 squared differences of up to 65535 each can reach
    // about 2.4e13, far past 32-bit range.
    double e = 0.0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 1; x < w; ++x)
            for (int32_t ch = 0; ch < 3; ++ch) {
                const double d = double(Get(img, w, x, y, ch)) - Get(img, w, x - 1, y, ch);
                e += d * d;
            }
    return e;
}

TEST(HDSharpen, UniformImageComesBackUpToTheRoundTrip)
{
    chroma_hd_tests::ExpectFlatComesBack(kSharpen, W, H, *Defaults(), Flat(W, H, 0, 12345, 65535));
}

TEST(HDSharpen, MatchesTwiceTheSourceMinusTheEstimate)
{
    struct Case {
        float strength, quality;
        int32_t K, L;
    };
    // The last two fields go straight to ref::Filter, together with the strength mapped by
    // MP_ChromaHDStrength at 1.0. They are paired with the quality that the kernel receives.
    const Case cases[] = {{0.5f, 0.0f, 1, 1}, {0.5f, 0.223f, 2, 3}, {1.0f, 1.0f, 2, 10}};
    const Image src = Noise(W, H, 5000);
    for (const Case& c : cases) {
        const Image out = RunKernel(kSharpen, W, H, *Defaults(c.strength, c.quality), src);
        const Image model =
            ref::Filter(src, W, H, c.K, c.L, MP_ChromaHDStrength(c.strength, 1.0f), true);
        // Kernel and model may differ by at most 2 units per sample.
        EXPECT_LE(ref::MaxDifference(out, model), 2) << c.quality;
    }
}

TEST(HDSharpen, RaisesDetailAndClampsTheOvershoot)
{
    // An isolated bright pixel on grey: with a strong filter its estimate
    // approaches the grey around it, so the pixel is pushed up to white.
    Image src = Gray(W, H, 30000);
    At(src, W, 20, 20)[0] = 58000;
    At(src, W, 20, 20)[1] = 58000;
    At(src, W, 20, 20)[2] = 58000;
    const Image spot = RunKernel(kSharpen, W, H, *Defaults(1.0f, 0.5f), src);
    // About 2 x 58000 - 30000 = 86000, which is past 65535, so the stored value must be clamped to
    // white.
    EXPECT_EQ(Get(spot, W, 20, 20, 0), 65535);
    EXPECT_EQ(Get(spot, W, 20, 20, 2), 65535);

    const Image noise = Noise(W, H, 3000);
    const Image out = RunKernel(kSharpen, W, H, *Defaults(1.0f, 0.5f), noise);
    // Sharpening must raise the neighbour-difference energy of the noise by more than half.
    EXPECT_GT(Detail(out, W, H), 1.5 * Detail(noise, W, H));
}

TEST(HDSharpen, WeakStrengthOrFlatCurveKeepsTheSource)
{
    const Image src = Noise(W, H, 5000);
    // Both neutral settings must match the round trip exactly, not just approximately.
    EXPECT_EQ(RunKernel(kSharpen, W, H, *Defaults(0.0f), src), RoundTripped(src));
    auto p = Defaults(1.0f);
    SetCurve(*p, MP_CHROMAHD_CURVE_ROW, 0.0f);
    EXPECT_EQ(RunKernel(kSharpen, W, H, *p, src), RoundTripped(src));
}

TEST(HDSharpen, ThreadCountsAndInPlaceGiveOneResult)
{
    const Image src = Noise(W, H, 5000);
    for (float quality : {0.0f, 0.223f, 1.0f}) {
        // Each quality is checked both plain and with the geometry and layer rows added by
        // AddBlend.
        ExpectStableResult(kSharpen, W, H, *Defaults(0.7f, quality), src);
        auto blended = Defaults(0.7f, quality);
        AddBlend(*blended, MP_CHROMAHD_GEOMETRY_ROW, MP_CHROMAHD_LAYER_ROW);
        ExpectStableResult(kSharpen, W, H, *blended, src);
    }
}

TEST(HDSharpen, RecordsThatCannotBeHadLeaveTheDestination)
{
    auto p = Defaults();
    uint16_t src[6] = {1, 2, 3, 4, 5, 6}, dst[6] = {7, 7, 7, 7, 7, 7};
    // 2^30 x 2^30 pixels cannot be allocated, so the kernel must fail before writing any of the
    // six destination samples.
    EXPECT_EQ(MP_calcPixelHDSharpen(1 << 30, 1 << 30, src, dst, 6, 6, p.get()), MP_OUTOFMEMORY);
    for (uint16_t v : dst)
        EXPECT_EQ(v, 7);
}

}  // namespace

}  // namespace test_hd_sharpen
