// HDR merge weight maps weighed by local detail in a window, run by name
// through the dispatcher and checked against a double-precision model.
#include "MP_State.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace test_hdr_window_weights {

using namespace small_kernels;

namespace {

using Map = std::vector<uint16_t>;

// Runs the three window-based HDR weight kernels by name and compares their maps with SModel, a
// double-precision model of a clipped square window of radius r read with loop step s. Controls
// sets the window, smoothness, series weight, day/night and exponent rows, and a loop-step
// multiplier of 100000 so the radius adds almost nothing to the step. RunMap dispatches at a
// chosen thread count on a destination prefilled with 0xABCD and requires success. ExpectModel
// evaluates SModel::weight at every pixel and allows one level plus 0.1 percent. Other tests cover
// flat input, window growth, bilateral power extremes, thread counts and extreme controls.
const char* const kKernels[] = {"MP_calcPixelHDRdetail", "MP_calcPixelHDRrgbdetail",
                                "MP_calcPixelHDRlinear"};

class HDRWindowWeights : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

// Window radius r (square window, loop step 1), smoothness, series weight,
// day/night and global exponent.
std::unique_ptr<MP_Params> Controls(int32_t r, float smooth = 0.5f, float weight = 0.3f,
                                    float dayNight = 0.4f, float exponent = 1.0f)
{
    auto p = Block(-1, -1);
    // Times 50 this is r + 0.5; r = 0 gives 0.01, below the 1/50 that the radius-1 cases depend
    // on.
    p->p[0][0] = (float(r) + 0.5f) / 50.0f;
    p->p[1][0] = smooth;
    p->p[2][0] = weight;
    p->p[3][0] = dayNight;
    p->p[5][0] = exponent;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->cpu_loopstep_mulitplier = 100000.0f;
    // Every entry is set to r, with a floor of 1 for r = 0.
    for (auto& lx : p->lx)
        lx = int16_t(std::max(r, 1));
    return p;
}

Map RunMap(const char* name, int32_t w, int32_t h, const MP_Params& controls, Image src,
           int32_t threads = 1)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;
    // There is no one-element floor here, because every caller passes positive sides.
    Map dst(size_t(w) * h, 0xABCD);
    const int32_t r = MP_DispatchKernel(name, w, h, src.data(), dst.data(), 6, 2, &p, -1, 0, 1);
    MP_SetThreadCountInternal(1);
    EXPECT_EQ(r, MP_SUCCESS) << name;
    return dst;
}

// ---------------------------------------------------------------------------
// Double-precision model (square window of radius r, loop step s)
// ---------------------------------------------------------------------------

struct SModel {
    // Holds references to the image and the parameters, so it lives only as long as ExpectModel's
    // call.
    const Image& img;
    int32_t w, h;
    const MP_Params& p;
    std::string name;

    double W() const { return std::pow(2.0 * p.p[2][0], 3.0); }
    const uint16_t* px(int32_t x, int32_t y) const
    {
        // Reads clamp to the border, so off-image neighbours repeat the edge pixel.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return img.data() + 3 * (size_t(y) * w + x);
    }
    int32_t lum(const uint16_t* c) const
    {
        // 64-bit weights keep the products from overflowing even when the luminance weights exceed
        // 1.
        const int64_t wr = int64_t(p.lumr * 16383.0f), wg = int64_t(p.lumg * 16383.0f),
                      wb = int64_t(p.lumb * 16383.0f);
        return int32_t(((c[0] * wr + c[1] * wg + c[2] * wb) >> 14) & 0xFFFF);
    }
    // Sums over the four direct neighbours. The detail kernel adds squared luminance differences
    // after a power of sqrt(g); the others add the largest per-channel difference after a power of
    // g^1.5, truncated to whole levels.
    double detail(int32_t x, int32_t y) const
    {
        const double g = p.p[5][0];
        const uint16_t* c = px(x, y);
        const uint16_t* n[4] = {px(x, y - 1), px(x, y + 1), px(x - 1, y), px(x + 1, y)};
        double d = 0;
        for (const uint16_t* q : n) {
            if (name == "MP_calcPixelHDRdetail") {
                const double t = (std::pow(lum(q) / 65535.0, std::sqrt(g)) -
                                  std::pow(lum(c) / 65535.0, std::sqrt(g))) *
                                 65535.0;
                d += t * t;
            } else {
                double m = 0;
                for (int ch = 0; ch < 3; ++ch) {
                    const double a =
                        std::trunc(std::pow(q[ch] / 65535.0, std::pow(g, 1.5)) * 65535);
                    const double b =
                        std::trunc(std::pow(c[ch] / 65535.0, std::pow(g, 1.5)) * 65535);
                    m = std::max(m, std::fabs(a - b));
                }
                d += m;
            }
        }
        return d;
    }
    // Luminance after the global exponent, truncated to whole levels.
    double LP(int32_t i) const { return std::trunc(std::pow(i / 65535.0, p.p[5][0]) * 65535); }
    double PD(double d) const
    {
        // Smoothness 0 gives bp = 1.991 and smoothness 1 gives bp = 0.001; a 400-level step
        // (0.0061) becomes about 4e-5 at the first and 0.995 at the second.
        const double bp = (1.0 - p.p[1][0]) * 1.99 + 0.001;
        return std::trunc(std::pow(std::fabs(d) / 65535.0, bp) * 65535);
    }
    double weight(int32_t x, int32_t y, int32_t r, int32_t s) const
    {
        const double dn = p.p[3][0];
        if (name != "MP_calcPixelHDRlinear") {
            double sum = 0;
            // At radius 1 or less, detail is summed over a five-pixel cross, with indices clamped,
            // instead of the square.
            if (r <= 1) {
                sum = detail(x, y) + detail(std::max(x - 1, 0), y) +
                      detail(std::min(x + 1, w - 1), y) + detail(x, std::max(y - 1, 0)) +
                      detail(x, std::min(y + 1, h - 1));
            } else {
                for (int32_t yy = std::max(0, y - r); yy <= std::min(h - 1, y + r); ++yy)
                    for (int32_t xx = std::max(0, x - r); xx <= std::min(w - 1, x + r); ++xx)
                        sum += detail(xx, yy);
            }
            const uint16_t* c = px(x, y);
            // 5461 / 16384 is about 1/3, giving the mean of the three channels in integer form.
            const int32_t m = ((c[0] + c[1] + c[2]) * 5461) >> 14;
            // The root of the summed detail is scaled by 0.2, W, and how close the channel mean is
            // to the day/night value.
            return std::sqrt(sum) / 65535.0 * (1 - std::fabs(dn - m / 65535.0)) * 0.2 * W();
        }
        const double h0 = LP(lum(px(x, y)));
        if (r <= 1) {
            const double K = PD(LP(lum(px(x + 1, y))) - h0) + PD(LP(lum(px(x - 1, y))) - h0) +
                             PD(LP(lum(px(x, y + 1))) - h0) + PD(LP(lum(px(x, y - 1))) - h0);
            // At radius 1 or less, the linear weight adds four neighbour steps and divides by
            // 16383.
            return K / 16383.0 * W() * (1 - std::fabs(dn - h0 / 65535.0));
        }
        double msum = 0, n = 0;
        // n counts the visited samples, so windows clipped at a border average over fewer of them;
        // the centre pixel is included with a step of 0.
        for (int32_t yy = std::max(0, y - r); yy <= std::min(h - 1, y + r); yy += s)
            for (int32_t xx = std::max(0, x - r); xx <= std::min(w - 1, x + r); xx += s, ++n)
                msum += PD(LP(lum(px(xx, yy))) - h0);
        return W() * msum / 65535.0 * (1 - std::fabs(dn - h0 / 65535.0)) / n;
    }
};

double Stored(double v) { return std::trunc(std::clamp(v, 0.0, 1.0) * 65534.0 + 1.0); }

void ExpectModel(const char* name, int32_t w, int32_t h, const MP_Params& p, const Image& img,
                 int32_t r, int32_t s = 1)
{
    const Map out = RunMap(name, w, h, p, img);
    const SModel model{img, w, h, p, name};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double want = Stored(model.weight(x, y, r, s));
            // The tolerance is one level plus 0.1 percent of the expected value.
            EXPECT_NEAR(out[size_t(y) * w + x], want, 1.0 + want * 1e-3)
                << name << " r=" << r << " at " << x << "," << y;
        }
}

// ---------------------------------------------------------------------------

TEST_F(HDRWindowWeights, MatchModelForRadiusOneAndWiderWindows)
{
    struct Case {
        int32_t w, h, r;
        float weight;
    } const cases[] = {
        {7, 5, 0, 0.3f},  // p[0][0] below 1/50: radius-1 paths
        {7, 5, 1, 0.3f},  {9, 6, 2, 0.3f},
        {11, 7, 3, 0.5f}, {3, 6, 2, 0.3f},  // narrower than 4: no four-sums
        {1, 5, 3, 0.3f},
    };
    for (const Case& c : cases)
        for (const char* name : kKernels) {
            const Image img = Noise(c.w, c.h, 9000);
            // The model treats radius 0 like radius 1.
            ExpectModel(name, c.w, c.h, *Controls(c.r, 0.5f, c.weight), img, std::max(c.r, 1));
        }
}

TEST_F(HDRWindowWeights, LinearStepsThroughTheWindow)
{
    auto p = Controls(4);
    p->loopstep = 2;  // step 2 + 4 / 100000 -> 2, radius 4
    const Image img = Noise(13, 11, 12000);
    // The model reads every second row and column of the radius-4 window.
    ExpectModel("MP_calcPixelHDRlinear", 13, 11, *p, img, 4, 2);
}

TEST_F(HDRWindowWeights, FlatImageOrZeroWeightGivesOne)
{
    for (const char* name : kKernels)
        for (int32_t r : {0, 3}) {
            const Map flat = RunMap(name, 6, 5, *Controls(r), Gray(6, 5, 30000));
            EXPECT_EQ(flat, Map(30, 1)) << name << " r=" << r;
            const Map noW = RunMap(name, 6, 5, *Controls(r, 0.5f, 0.0f), Noise(6, 5, 9000));
            EXPECT_EQ(noW, Map(30, 1)) << name << " r=" << r;
        }
}

TEST_F(HDRWindowWeights, DetailGrowsWithWindowLinearDoesNot)
{
    const Image img = Noise(16, 16, 3000);
    for (const char* name : {"MP_calcPixelHDRdetail", "MP_calcPixelHDRrgbdetail"}) {
        // Weight 0.2 keeps the centre pixel (8,8) below the clamp, so the larger detail sum over
        // the radius-5 window must show as a larger stored value.
        const Map small = RunMap(name, 16, 16, *Controls(2, 0.5f, 0.2f), img);
        const Map large = RunMap(name, 16, 16, *Controls(5, 0.5f, 0.2f), img);
        EXPECT_GT(large[8 * 16 + 8], small[8 * 16 + 8]) << name;
    }
}

TEST_F(HDRWindowWeights, LinearBilateralPowerExtremes)
{
    // Two levels a small step apart: bp near 0 counts every step almost fully.
    Image img = Gray(8, 8, 20000);
    // Every even column is raised by 400 levels, so each pixel differs from its left and right
    // neighbours.
    for (int32_t x = 0; x < 8; x += 2)
        for (int32_t y = 0; y < 8; ++y)
            for (int ch = 0; ch < 3; ++ch)
                At(img, 8, x, y)[ch] = 20400;
    const Map soft = RunMap("MP_calcPixelHDRlinear", 8, 8, *Controls(2, 0.0f, 0.3f), img);
    const Map hard = RunMap("MP_calcPixelHDRlinear", 8, 8, *Controls(2, 1.0f, 0.3f), img);
    // bp 0.001 counts each 400-level step almost fully, while bp 1.991 shrinks it about
    // 25000-fold; a factor of 10 leaves room for rounding.
    EXPECT_GT(hard[3 * 8 + 3], 10 * soft[3 * 8 + 3]);
}

TEST_F(HDRWindowWeights, SameResultForAnyThreadCount)
{
    const Image img = Noise(37, 29, 9000);
    for (const char* name : kKernels)
        for (int32_t r : {1, 4}) {
            const auto p = Controls(r);
            const Map one = RunMap(name, 37, 29, *p, img, 1);
            EXPECT_EQ(RunMap(name, 37, 29, *p, img, 3), one) << name << " r=" << r;
            EXPECT_EQ(RunMap(name, 37, 29, *p, img, 8), one) << name << " r=" << r;
        }
}

TEST_F(HDRWindowWeights, OversizedRadiusAndExtremeExponentsStayInTables)
{
    for (const char* name : kKernels) {
        auto p = Controls(3, 0.5f, 0.3f, 0.4f, -2.0f);  // pow(0, negative) is infinite
        p->p[0][0] = 1.0e6f;                            // radius far beyond the width table
        const Map out = RunMap(name, 9, 7, *p, Noise(9, 7, 9000));
        // The test expects each weight to stay at or above the floor of 1 despite an infinite
        // power and a huge radius.
        for (uint16_t v : out)
            EXPECT_GE(v, 1) << name;
    }
}

}  // namespace

}  // namespace test_hdr_window_weights
