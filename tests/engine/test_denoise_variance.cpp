/*
 * Tests two denoise kernels that the dispatcher runs by name: a filter that averages neighbours
 * weighted by distance and by luminance difference, and an iterative kernel that runs that pass
 * and then several min-max passes. The block builders fill a parameter block and then derive the
 * kernel footprint widths from the radius. The model functions recompute each pixel with their own
 * arithmetic, so the kernel output can be compared for exact equality. The global tables are built
 * once per suite before any kernel runs. Other tests check control mappings, table contents, noise
 * reduction, edge keeping, thread and in-place stability, and allocation failure.
 */
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "denoise/MP_DeNoiseVariance.h"
#include "denoise/MP_DifferenceTables.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_denoise_variance {

namespace {

using namespace small_kernels;

constexpr const char* kVariance = "MP_calcPixelDeNoiseVariance";
constexpr const char* kIterative = "MP_calcPixelDeNoiseIterative";
constexpr int32_t W = 48, H = 40;

class DeNoiseVariance : public ::testing::Test {
protected:
    // Builds the shared tables once for this suite and for DeNoiseIterative, which derives from
    // it; VarianceModel reads the exp table directly.
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// Exists only so the iterative tests get the same one-time table setup.
class DeNoiseIterative : public DeNoiseVariance {};

// "Entrauschen (Varianz)": radius control (r = p0 x 50), "Schärfe" s, curve
// 1, normal layer at 100 %, the footprint widths of r with exponent e.
std::unique_ptr<MP_Params> VarianceBlock(float radius, float sharpness, float exponent = 2.0f)
{
    auto p = Block(MP_VARIANCE_CURVE_ROW, MP_VARIANCE_LAYER_ROW);
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = exponent;
    p->p[0][0] = radius;
    p->p[1][0] = sharpness;
    // Runs last, after the radius control, scaling and exponent are set, because the radius and
    // the per-row half-widths in lx depend on them; VarianceModel later reads lx.
    MP_CalcKernelWidths(MP_DeNoiseVarianceRadius(p.get()), p.get());
    return p;
}

// "Entrauschen (Iterativ)": radius, "Iterationen", "Schärfe", curve row 3,
// layer row 4.
std::unique_ptr<MP_Params> IterativeBlock(float radius, float passes, float sharpness)
{
    auto p = Block(3, 4);
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    p->p[0][0] = radius;
    p->p[1][0] = passes;
    p->p[2][0] = sharpness;
    // Uses the variance radius function too, so both kernels share one footprint rule.
    MP_CalcKernelWidths(MP_DeNoiseVarianceRadius(p.get()), p.get());
    return p;
}

// The variance filter written out pixel by pixel (flat curve at 1, no
// blend), with its own Gaussian and difference functions.
Image VarianceModel(const Image& src, int32_t w, int32_t h, const MP_Params& p, bool pano)
{
    const int32_t r = MP_DeNoiseVarianceRadius(&p);
    const float s = MP_DeNoiseVarianceSharpness(p.p[1][0]);
    // Scales squared distance so that the table index reaches 65535 at dx²+dy² = 2r². For example,
    // r = 5 gives F = 1310.7, and offset (3,4) gives 25 × 1310.7, which truncates to index 32767.
    const float F = 65535.0f / float(2 * r * r);
    const float* ex = MP_GetExpTable();
    const std::vector<int32_t> plane = LumPlane(src);
    auto gauss = [&](int32_t dx, int32_t dy) {
        const float v = F * float(dy * dy + dx * dx);
        // Clamps to the last entry, because footprint rows can be wider than r and push dx²+dy²
        // past 2r².
        return ex[v >= 65535.0f ? 65535 : int32_t(v)];
    };
    // Folds negative differences so that -1 shares slot 0 and -2 shares slot 1, matching the
    // mirrored tables checked in FillsTheDifferenceTables.
    auto index = [](int32_t d) { return d >= 0 ? d : -1 - d; };
    auto power = [&](int32_t d) { return std::pow(float(index(d)) * MP_INV65535, s); };
    auto reciprocal = [](int32_t d) {
        // The weight is 20 for an equal neighbour (1/0.05) and falls to about 0.95 at a full-range
        // difference, so pixels of similar luminance dominate the average.
        return 1.0f / (float(d >= 0 ? d : -1 - d) * MP_INV65535 + 0.05f);
    };
    Image out(src.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t l0 = plane[size_t(y) * w + x];
            float sw = 0.0f, sp = 0.0f, sc[3] = {};
            // Rows are always clipped to the image; columns are clipped unless panorama mode is
            // on, in which case they wrap.
            for (int32_t dy = std::max(-r, -y); dy <= std::min(r, h - 1 - y); ++dy) {
                // lx is centred at MP_MAX_KERNEL_HEIGHT, so this gives the half-width of the row
                // at offset dy.
                const int32_t l = p.lx[MP_MAX_KERNEL_HEIGHT + dy];
                const int32_t dx0 = pano ? -l : std::max(-l, -x);
                const int32_t dx1 = pano ? l : std::min(l, w - 1 - x);
                for (int32_t dx = dx0; dx <= dx1; ++dx) {
                    // The double modulo wraps negative columns. Outside panorama mode dx already
                    // keeps x+dx in range, so it changes nothing there.
                    const int32_t cx = ((x + dx) % w + w) % w;
                    const size_t k = size_t(y + dy) * w + cx;
                    const int32_t d = plane[k] - l0;
                    const float wk = gauss(dx, dy) * reciprocal(d);
                    sw += wk;
                    sp += power(d) * wk;
                    for (int32_t ch = 0; ch < 3; ++ch)
                        sc[ch] += wk * float(src[3 * k + ch]);
                }
            }
            const float I = sp / sw;
            for (int32_t ch = 0; ch < 3; ++ch) {
                const float c0 = float(src[(size_t(y) * w + x) * 3 + ch]);
                const float f = (1.0f - I) * sc[ch] / sw + I * c0;
                // Clamps before narrowing, so the float result cannot wrap in uint16_t.
                out[(size_t(y) * w + x) * 3 + ch] = uint16_t(std::clamp(f, 0.0f, 65535.0f));
            }
        }
    return out;
}

// Sums the squared deviation of every channel from the ramp 8000 + x·40000/W, which the tests use
// as the clean signal. For example, column 24 of 48 gives 28000.
double NoiseEnergy(const Image& img)
{
    double e = 0.0;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x)
            for (int32_t ch = 0; ch < 3; ++ch) {
                const double d = double(Get(img, W, x, y, ch)) - (8000.0 + x * 40000 / W);
                e += d * d;
            }
    return e;
}

TEST(DeNoiseVarianceControls, RadiusSharpnessAndPassCount)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct RadiusCase {
        float control, scale;
        int32_t r;
    };
    // Expected radii: control 0.2 gives 10 at scale 1 and 2 at scale 0.25. Zero, tiny and NaN
    // controls fall to the minimum of 1, and 100 gives 500.
    const RadiusCase radii[] = {{0.2f, 1.0f, 10}, {0.2f, 0.25f, 2},    {0.01f, 1.0f, 1},
                                {0.0f, 1.0f, 1},  {100.0f, 1.0f, 500}, {nan, 1.0f, 1}};
    for (const RadiusCase& c : radii) {
        MP_Params p{};
        p.p[0][0] = c.control;
        p.previewscalingfactor = c.scale;
        p.unit_kernel_multiplier = 1.0f;
        EXPECT_EQ(MP_DeNoiseVarianceRadius(&p), c.r) << c.control << " " << c.scale;
    }
    // Zero and negative controls floor at 0.001, so the exponent used on differences never reaches
    // zero.
    EXPECT_FLOAT_EQ(MP_DeNoiseVarianceSharpness(0.0f), 0.001f);
    EXPECT_FLOAT_EQ(MP_DeNoiseVarianceSharpness(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(MP_DeNoiseVarianceSharpness(-4.0f), 0.001f);
    struct PassCase {
        float control;
        int32_t n;
    };
    // Pass counts stay between 1 and 10; out-of-range and NaN controls clamp to the nearer end.
    const PassCase passes[] = {{0.0f, 1},  {0.334f, 4}, {1.0f, 10},
                               {7.0f, 10}, {-1.0f, 1},  {nan, 1}};
    for (const PassCase& c : passes)
        EXPECT_EQ(MP_DeNoiseIterativePassCount(c.control), c.n) << c.control;
}

TEST_F(DeNoiseVariance, FillsTheDifferenceTables)
{
    auto p = VarianceBlock(0.1f, 1.0f);
    // The kernel fills the difference tables while it runs, so it must run before they are read.
    RunKernel(kVariance, W, H, *p, Noise(W, H));
    // The tables are read at negative indices, so each returned pointer points inside its buffer,
    // with the entries for negative differences before it.
    const float* power = MP_GetDifferencePowerTable();
    const float* rcp = MP_GetDifferenceReciprocalTable();
    EXPECT_EQ(power[0], 0.0f);
    EXPECT_FLOAT_EQ(power[65535], 1.0f);
    EXPECT_FLOAT_EQ(power[1000], 1000.0f * MP_INV65535);  // s = 1: the difference itself
    EXPECT_EQ(rcp[0], 20.0f);
    EXPECT_EQ(rcp[-1], rcp[0]);  // one unit darker weighs like an equal neighbour
    EXPECT_EQ(rcp[1], 1.0f / (MP_INV65535 + 0.05f));
    for (int32_t k : {0, 1, 777, 65535}) {
        EXPECT_EQ(power[-1 - k], power[k]) << k;
        EXPECT_EQ(rcp[-1 - k], rcp[k]) << k;
    }
}

TEST_F(DeNoiseVariance, MatchesThePerPixelModel)
{
    struct Case {
        float radius, sharpness, exponent;
        bool pano;
    };
    // Radius 2 and 4: even radii whose odd footprint widths reach one column
    // past the radius.
    const Case cases[] = {{0.04f, 1.0f, 2.0f, false},
                          {0.08f, 0.25f, 4.0f, false},
                          {0.1f, 0.0f, 1.0f, false},
                          {0.08f, 0.5f, 2.0f, true},
                          {0.9f, 1.0f, 2.0f, true}};
    const Image src = Noise(W, H, 4000);
    for (const Case& c : cases) {
        // Sets panorama mode for this case's scope only, so each case runs in the mode it names.
        PanoramaGuard pano(c.pano ? 1 : 0);
        auto p = VarianceBlock(c.radius, c.sharpness, c.exponent);
        MP_FillGaussTable(500, 1.0f);  // stale entries a kernel must not read
        // Requires exact equality, so the model must match the kernel's float steps and
        // truncations.
        EXPECT_EQ(RunKernel(kVariance, W, H, *p, src), VarianceModel(src, W, H, *p, c.pano))
            << c.radius << " pano " << c.pano;
    }
}

TEST_F(DeNoiseVariance, FlatAreasKeepTheirColourAndEdgesTheirSides)
{
    auto p = VarianceBlock(0.1f, 1.0f);
    // Every luminance difference is zero, so every weight is gauss × 20 and each channel keeps its
    // own level within 1.
    const Image flat = Flat(W, H, 5000, 30000, 60000);
    const Image out = RunKernel(kVariance, W, H, *p, flat);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(std::abs(int32_t(out[i]) - int32_t(flat[i])), 1) << i;

    // A vertical step from 10000 to 50000 at column W/2. Large differences get low weights, so
    // each side must stay within 4000 of its level.
    Image edge = Gray(W, H, 10000);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = W / 2; x < W; ++x)
            At(edge, W, x, y)[0] = At(edge, W, x, y)[1] = At(edge, W, x, y)[2] = 50000;
    const Image kept = RunKernel(kVariance, W, H, *p, edge);
    for (int32_t y = 0; y < H; ++y) {
        EXPECT_LT(Get(kept, W, W / 2 - 1, y), 10000 + 4000) << y;
        EXPECT_GT(Get(kept, W, W / 2, y), 50000 - 4000) << y;
    }
}

TEST_F(DeNoiseVariance, SeededNoiseFalls)
{
    const Image src = Noise(W, H, 3000);
    auto p = VarianceBlock(0.1f, 1.0f);
    // Requires at least a 40 % drop in energy around the ramp.
    EXPECT_LT(NoiseEnergy(RunKernel(kVariance, W, H, *p, src)), 0.6 * NoiseEnergy(src));
    // The sharpest setting smooths less than the softest.
    auto sharp = VarianceBlock(0.1f, 0.0f);
    EXPECT_GT(NoiseEnergy(RunKernel(kVariance, W, H, *sharp, src)),
              NoiseEnergy(RunKernel(kVariance, W, H, *p, src)));
}

TEST_F(DeNoiseVariance, ThreadCountsAndInPlaceGiveOneResult)
{
    const Image src = Noise(W, H, 4000);
    for (int32_t pano : {0, 1}) {
        PanoramaGuard guard(pano);
        // Checks each block in both panorama modes, both without and with a geometry blend on the
        // variance rows.
        ExpectStableResult(kVariance, W, H, *VarianceBlock(0.1f, 0.6f), src);
        auto blended = VarianceBlock(0.1f, 0.6f);
        AddBlend(*blended, MP_VARIANCE_GEOMETRY_ROW, MP_VARIANCE_LAYER_ROW);
        ExpectStableResult(kVariance, W, H, *blended, src);
    }
    // Taller than one band of 64 rows per thread.
    const Image tall = Noise(W, 150, 4000);
    ExpectStableResult(kVariance, W, 150, *VarianceBlock(0.06f, 0.6f), tall);
}

TEST_F(DeNoiseVariance, WorkBuffersThatCannotBeHadLeaveTheDestination)
{
    auto p = VarianceBlock(0.1f, 1.0f);
    uint16_t src[6] = {1, 2, 3, 4, 5, 6}, dst[6] = {7, 7, 7, 7, 7, 7};
    // Both sizes make the work buffers impossible to allocate; both kernels must report
    // MP_OUTOFMEMORY and leave every dst value at 7.
    for (int32_t side : {1 << 30, std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(MP_calcPixelDeNoiseVariance(side, side, src, dst, 6, 6, p.get()), MP_OUTOFMEMORY);
        auto q = IterativeBlock(0.1f, 0.334f, 0.5f);
        EXPECT_EQ(MP_calcPixelDeNoiseIterative(side, side, src, dst, 6, 6, q.get()),
                  MP_OUTOFMEMORY);
        for (uint16_t v : dst)
            EXPECT_EQ(v, 7);
    }
}

// One min-max pass of strength sk written out (flat curve at 1), with the
// mean ratio computed directly.
Image MinMaxModel(const Image& img, int32_t w, int32_t h, float sk, bool pano)
{
    const std::vector<int32_t> plane = LumPlane(img);
    // a boosts the window range, from 1 at sk = 1 up to 11 at sk = 0, and e sets how much the pass
    // acts. For example, sk = 0.5 gives a = 10.375 and e ≈ 0.84.
    const float a = 10.0f * (1.0f - std::pow(sk, 4.0f)) + 1.0f;
    const float e = std::pow(sk, 0.25f);
    Image out(img.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            int32_t win[9];
            // Gathers the 3×3 luminance window, wrapping columns when pano is set.
            Window(plane, w, h, 1, 0, x, y, pano, win);
            const int32_t mn = *std::min_element(win, win + 9);
            const int32_t mx = *std::max_element(win, win + 9);
            int32_t sum = 0;
            for (int32_t v : win)
                sum += v;
            const int32_t l0 = plane[size_t(y) * w + x];
            float f = 1.0f;
            // Black pixels and flat windows keep factor 1, so those pixels pass through unchanged.
            if (l0 > 0 && mn < mx) {
                const float k = std::min(1.0f, float(mx - mn) / 65535.0f * a);
                // m is the window mean (sum × 0.111111, about sum/9) over the centre luminance.
                // When k = 1, at strong contrast, m drops out and f = 1.
                const float m = float(sum) * 0.111111f / (float(l0) + 0.001f);
                f = 1.0f - e + e * (k + m * (1.0f - k));
            }
            for (int32_t ch = 0; ch < 3; ++ch) {
                const size_t i = (size_t(y) * w + x) * 3 + ch;
                // Scales all three channels by one factor, so the channel ratios stay as they
                // were.
                out[i] = uint16_t(std::clamp(f * float(img[i]), 0.0f, 65535.0f));
            }
        }
    return out;
}

TEST_F(DeNoiseIterative, IsTheVariancePassThenFallingMinMaxPasses)
{
    // "Iterationen" 0.334: four passes at 0.99 s x (1, 0.75, 0.5, 0.25).
    const float s = 0.7f;
    const Image src = Noise(W, H, 4000);
    for (int32_t pano : {0, 1}) {
        PanoramaGuard guard(pano);
        Image model = RunKernel(kVariance, W, H, *VarianceBlock(0.1f, s), src);
        for (int32_t k = 0; k < 4; ++k)
            model = MinMaxModel(model, W, H, 0.99f * s - 0.99f * s * float(k) / 4.0f, pano != 0);
        // The iterative kernel's last blend goes through float, so the model's output is passed
        // through the same round trip.
        for (auto& v : model)
            v = RoundTrip(v);
        EXPECT_EQ(RunKernel(kIterative, W, H, *IterativeBlock(0.1f, 0.334f, s), src), model)
            << "pano " << pano;
    }
}

TEST_F(DeNoiseIterative, CurveAtZeroKeepsTheSource)
{
    // Curve 0: the variance pass and every min-max pass leave the image as
    // it is; the final blend converts it to float and back.
    auto p = IterativeBlock(0.1f, 0.334f, 0.8f);
    // Zeroes curve row 3, the curve row that IterativeBlock uses.
    SetCurve(*p, 3, 0.0f);
    const Image src = Noise(W, H, 4000);
    Image expected = src;
    for (auto& v : expected)
        v = RoundTrip(v);
    EXPECT_EQ(RunKernel(kIterative, W, H, *p, src), expected);
}

TEST_F(DeNoiseIterative, SeededNoiseFallsBelowTheVariancePass)
{
    const Image src = Noise(W, H, 3000);
    const Image iterated = RunKernel(kIterative, W, H, *IterativeBlock(0.1f, 0.334f, 1.0f), src);
    const Image variance = RunKernel(kVariance, W, H, *VarianceBlock(0.1f, 1.0f), src);
    EXPECT_LT(NoiseEnergy(iterated), 0.6 * NoiseEnergy(src));
    // The extra min-max passes must remove more noise than the variance pass alone.
    EXPECT_LT(NoiseEnergy(iterated), NoiseEnergy(variance));
}

TEST_F(DeNoiseIterative, FlatImageStaysFlat)
{
    const Image flat = Flat(W, H, 5000, 30000, 60000);
    const Image out = RunKernel(kIterative, W, H, *IterativeBlock(0.1f, 1.0f, 1.0f), flat);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(std::abs(int32_t(out[i]) - int32_t(flat[i])), 2) << i;
}

TEST_F(DeNoiseIterative, ThreadCountsAndInPlaceGiveOneResult)
{
    const Image src = Noise(W, H, 4000);
    for (int32_t pano : {0, 1}) {
        PanoramaGuard guard(pano);
        ExpectStableResult(kIterative, W, H, *IterativeBlock(0.1f, 0.334f, 0.7f), src);
        auto blended = IterativeBlock(0.1f, 0.5f, 0.7f);
        // Blends on geometry row 5 and layer row 4, the iterative counterparts of the variance
        // rows.
        AddBlend(*blended, 5, 4);
        ExpectStableResult(kIterative, W, H, *blended, src);
    }
}

}  // namespace

}  // namespace test_denoise_variance
