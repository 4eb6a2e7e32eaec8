// The ten windowed tone-mapping kernels, run by name through the dispatcher
// on small synthetic images: closed forms on uniform images, a naive window
// model, and the properties every kernel shares.
#include "MP_Curves.h"
#include "MP_State.h"
#include "small_kernel_fixture.h"
#include "tonemapping_model.h"

#include "address_space_cap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace test_tonemapping_windowed {

using namespace small_kernels;
using tm_model::Controls;
using tm_model::Scene;

namespace {

const char* const kKernels[] = {"MP_calcPixelTMmeandiff", "MP_calcPixelTMmeanlog",
                                "MP_calcPixelTMmeanlin",  "MP_calcPixelTMmeanexp",
                                "MP_calcPixelTMfattal",   "MP_calcPixelTMintense",
                                "MP_calcPixelTMgradlum",  "MP_calcPixelTMconstgradlum",
                                "MP_calcPixelTMsigmoid",  "MP_calcPixelTMlummeangrad"};

// Returns the largest absolute per-sample difference, or 0 for empty images; it walks a.size()
// samples, so b must be at least as long as a. Each sample is widened to int32 before subtracting
// so the uint16 difference cannot wrap.
int32_t MaxDiff(const Image& a, const Image& b)
{
    int32_t d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(int32_t(a[i]) - int32_t(b[i])));
    return d;
}

// SetUp builds the global tables and resets the panorama mode and tone-mapping variant, and
// TearDown resets panorama mode and sets one thread. These are process-wide settings that several
// tests change, so a test must not inherit another's values.
class TonemappingWindowed : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetPanoramaMode(0);
        MP_SetTMVariant(0);
    }
    void TearDown() override
    {
        MP_SetPanoramaMode(0);
        MP_SetThreadCountInternal(1);
    }
};

// ---------------------------------------------------------------------------
// Uniform images: every window holds the pixel's own luminance, so the
// mappings take their closed forms (m = lum0, dist = 0, g = 0).
// ---------------------------------------------------------------------------

using tm_model::RGB;
using ClosedForm = std::function<RGB(RGB c, float lum0, float p1)>;

RGB Times(RGB c, float f) { return {f * c.r, f * c.g, f * c.b}; }
// The 0.001 under the root keeps the length above zero, so dividing by it stays finite: black
// gives sqrt(0.001), about 0.0316.
float Length(RGB c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + 0.001f); }

// Each closed form gives the undamped colour. Damp and Store then turn it into the expected 16-bit
// value, which is compared with the kernel's output at pixel (4, 3) within 3 codes.
TEST_F(TonemappingWindowed, UniformImagesTakeTheClosedForms)
{
    struct Case {
        const char* name;
        ClosedForm ce;
    };
    const float* L2 = MP_GetLog2Table();
    const Case cases[] = {
        {"MP_calcPixelTMmeandiff",
         [](RGB c, float, float p1) {
             const float s = 0.99f * p1 + 0.01f;  // k = s on a uniform window
             // The inverse fourth root of the channel product; the 0.001 keeps it finite when a
             // channel is zero.
             const float v = 1.0f / std::sqrt(std::sqrt(c.r * c.g * c.b + 0.001f));
             return RGB{s * v * c.r + (1 - s) * c.r, s * v * c.g + (1 - s) * c.g,
                        s * v * c.b + (1 - s) * c.b};
         }},
        {"MP_calcPixelTMmeanlog",
         [L2](RGB c, float lum0, float p1) {
             // Kept below 1: for p1 = 0.8, e = 0.999 x 0.801 = 0.8002. The table index below is
             // the truncated product with 65535.
             const float e = 0.999f * (p1 + 0.001f);
             const float T =
                 std::pow(L2[int32_t(e * 65535.0f)], e) / std::pow(L2[int32_t(lum0 * 65535.0f)], e);
             return Times(c, T);
         }},
        {"MP_calcPixelTMmeanlin",
         [](RGB c, float lum0, float p1) {
             const float s = p1 + 0.001f;
             // The (lum0 + 1) terms cancel, so the factor is s / Length(c) + 1 - s.
             return Times(c, s * (lum0 + 1) / (Length(c) * (lum0 + 1)) + 1 - s);
         }},
        {"MP_calcPixelTMmeanexp",
         [](RGB c, float lum0, float p1) {
             const float e = 0.999f * (p1 + 0.001f);
             // For p1 = 0.3, e = 0.999 x 0.301 = 0.3007, so the power is 1.5 x e = 0.451.
             return Times(c, std::pow((lum0 + e) * 0.75f / lum0, 1.5f * e));
         }},
        {"MP_calcPixelTMfattal",
         [](RGB c, float lum0, float p1) {
             const float s = p1 + 0.001f;
             // v is exactly 1 when lum0 equals s, so s x v + 1 - s is 1 there; the next test
             // relies on this.
             const float v = std::pow(lum0 / s, 0.05f) * s / lum0;
             return Times(c, s * v + 1 - s);
         }},
        {"MP_calcPixelTMintense",
         [](RGB c, float lum0, float p1) {
             // Unlike the other forms, the power acts on each channel separately, so the channels
             // are not scaled by one common factor.
             const float q = 1.5f * (0.4f * (p1 + 0.001f) + 0.1f) / lum0, e = 1.5f - lum0;
             return RGB{std::pow(q * c.r, e), std::pow(q * c.g, e), std::pow(q * c.b, e)};
         }},
        {"MP_calcPixelTMgradlum",
         [](RGB c, float lum0, float p1) {
             // Differs from constgradlum only by the 0.99 on the strength.
             const float tm = 0.99f * (p1 + 0.001f);
             return Times(c, 0.75f * tm / (lum0 + 0.01f) + 1 - tm);
         }},
        {"MP_calcPixelTMconstgradlum",
         [](RGB c, float lum0, float p1) {
             const float s = p1 + 0.001f;
             return Times(c, 0.75f * s / (lum0 + 0.01f) + 1 - s);
         }},
        {"MP_calcPixelTMsigmoid",
         [L2](RGB c, float lum0, float p1) {
             const float s = p1 + 0.001f;
             // The index is rounded with + 0.5 here, while meanlog truncates its index.
             const float z = 4.0f - 8.0f * L2[int32_t(lum0 * 65535.0f + 0.5f)];
             const float P = (1.0f / Length(c) + 1.0f) * s * 0.5f;
             return Times(c, lum0 * (std::exp(z) + 1.0f) * P + 1 - s);
         }},
        {"MP_calcPixelTMlummeangrad",
         [](RGB c, float lum0, float p1) {
             const float s = p1 + 0.001f;
             // Like constgradlum but without the 0.75 on the mean.
             return Times(c, s / (lum0 + 0.01f) + 1 - s);
         }},
    };
    constexpr int32_t w = 9, h = 7;
    const Image src = Flat(w, h, 20000, 16000, 12000);
    // On a flat image every entry of the luminance plane is equal, so pixel 0 stands for all of
    // them.
    const int32_t l0 = LumPlane(src)[0];
    const float lum0 = float(l0) * MP_INV65535;
    const RGB c0 = {20000 * MP_INV65535, 16000 * MP_INV65535, 12000 * MP_INV65535};
    // Two strengths, so a form that ignores or misuses p1 fails for at least one of them.
    for (float p1 : {0.3f, 0.8f}) {
        const auto p = Controls(3, p1);
        for (const Case& c : cases) {
            const RGB e = tm_model::Damp(c0, c.ce(c0, lum0, p1), *p, lum0);
            const Image out = RunKernel(c.name, w, h, *p, src);
            const uint16_t want[3] = {tm_model::Store(e.r), tm_model::Store(e.g),
                                      tm_model::Store(e.b)};
            for (int32_t ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(Get(out, w, 4, 3, ch), want[ch], 3)
                    << c.name << " p1 " << p1 << " channel " << ch;
        }
    }
}

// Fattal's factor is exactly 1 where the uniform window's mean equals s.
TEST_F(TonemappingWindowed, FattalKeepsAWindowAtTheStrength)
{
    constexpr int32_t w = 6, h = 5;
    const Image src = Gray(w, h, 32768);
    // Passing 0.5 - 0.001 makes s = p1 + 0.001 = 0.5. The grey 32768 / 65535 lies within 1e-5 of
    // that, so the Fattal factor is 1 within the tolerance and only the damping is left.
    const auto p = Controls(2, 0.5f - 0.001f);
    const Image out = RunKernel("MP_calcPixelTMfattal", w, h, *p, src);
    const float c = 32768 * MP_INV65535;
    // The undamped expectation is the source grey itself.
    const RGB e = tm_model::Damp({c, c, c}, {c, c, c}, *p, c);
    EXPECT_NEAR(Get(out, w, 3, 2), tm_model::Store(e.r), 1);
}

// A window whose samples are all black: the loop step 2 over half-widths of 1
// samples columns -1 and +1 only, so a grey pixel in a black image sees a mean
// of 0 (meanexp q = 1, Fattal k = 1 - s, meandiff (1 - s) cb plus a vanishing
// share of the near-zero colour mean).
TEST_F(TonemappingWindowed, BlackWindows)
{
    struct Case {
        const char* name;
        float factor;  // ce = factor x cb
    };
    const float p1 = 0.6f;
    const Case cases[] = {{"MP_calcPixelTMmeanexp", 1.0f},
                          {"MP_calcPixelTMfattal", 1.0f - (p1 + 0.001f)},
                          {"MP_calcPixelTMmeandiff", 1.0f - (0.99f * p1 + 0.01f)}};
    constexpr int32_t w = 9, h = 9;
    // A single grey pixel at the centre of a black 9 x 9 image, so every window around it samples
    // only black.
    Image src = Gray(w, h, 0);
    At(src, w, 4, 4)[0] = At(src, w, 4, 4)[1] = At(src, w, 4, 4)[2] = 30000;
    auto p = Controls(3, p1, 2);  // K = 2, step 2
    // Every row in the window gets half-width 1, whatever value Controls gave it.
    for (int32_t ky = -2; ky <= 2; ++ky)
        p->lx[MP_MAX_KERNEL_HEIGHT + ky] = 1;
    const float c = 30000 * MP_INV65535;
    // The centre pixel's luminance, read at index 4 x w + 4, feeds the damping.
    const float lum0 = float(LumPlane(src)[4 * w + 4]) * MP_INV65535;
    for (const Case& k : cases) {
        const float e = c * k.factor;
        const RGB d = tm_model::Damp({c, c, c}, {e, e, e}, *p, lum0);
        EXPECT_NEAR(Get(RunKernel(k.name, w, h, *p, src), w, 4, 4), tm_model::Store(d.r), 2)
            << k.name;
    }
}

// ---------------------------------------------------------------------------
// The window against the naive model (constant gradient: sums sw, sl, sd).
// ---------------------------------------------------------------------------

TEST_F(TonemappingWindowed, WindowMatchesTheNaiveModel)
{
    struct Case {
        const char* what;
        int32_t w, h, K, loopstep;
        bool pano;
        // For example, widen 2 on a case with K 3 makes every row's half-width 2 larger than
        // Controls gave it.
        int32_t widen;  // added to every row's half-width (lx beyond K)
    };
    const Case cases[] = {
        {"plain window", 13, 11, 3, 1, false, 0},
        {"step grid and top edge", 17, 15, 5, 2, false, 0},
        {"half-widths beyond K", 13, 11, 3, 1, false, 2},
        {"panorama, unlike edge columns", 13, 9, 3, 1, true, 0},
        {"panorama, image narrower than the window", 4, 9, 6, 1, true, 1},
        {"panorama step grid", 11, 12, 4, 2, true, 1},
        {"panorama, columns in blocks", 30, 7, 3, 1, true, 1},
        {"columns in blocks, step grid", 31, 9, 4, 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image src = Scene(c.w, c.h);
        // A bright first column and a dark last column make the edge handling visible. Wrapping in
        // panorama mode and staying inside the image otherwise then give different windows.
        for (int32_t y = 0; y < c.h; ++y) {  // a bright first and a dark last column
            At(src, c.w, 0, y)[1] = 50000;
            At(src, c.w, c.w - 1, y)[1] = 3000;
        }
        auto p = Controls(c.K, 0.6f, c.loopstep);
        for (int32_t ky = -c.K; ky <= c.K; ++ky)
            p->lx[MP_MAX_KERNEL_HEIGHT + ky] = int16_t(p->lx[MP_MAX_KERNEL_HEIGHT + ky] + c.widen);
        PanoramaGuard pano(c.pano ? 1 : 0);
        // c.K / 1000 is 0 for every radius in these cases, so step equals loopstep.
        const int32_t step = c.loopstep + c.K / 1000;
        // The model's radius is rounded down to a multiple of the step: K 5 with step 2 gives 4,
        // and K 4 with step 2 stays 4.
        const int32_t K = c.K - c.K % step;
        const Image want = tm_model::Apply(
            src, c.w, c.h, *p,
            [&](const std::vector<int32_t>& plane, int32_t x, int32_t y) {
                return tm_model::Window(plane, c.w, c.h, *p, K, step, x, y, c.pano);
            },
            tm_model::ConstGradient(0.601f));
        const Image got = RunKernel("MP_calcPixelTMconstgradlum", c.w, c.h, *p, src);
        // The naive model must match the kernel exactly, with no tolerance.
        EXPECT_EQ(MaxDiff(got, want), 0);
    }
}

// K that rounds to 1 runs the fixed 3 x 3 worker (edge rows counted again).
TEST_F(TonemappingWindowed, RadiusOneWorkerMatchesTheModel)
{
    constexpr int32_t w = 7, h = 5;
    const Image src = Scene(w, h);
    const float* ex = MP_GetExpTable();
    for (bool pano : {false, true}) {
        PanoramaGuard guard(pano ? 1 : 0);
        auto p = Controls(1, 0.6f);
        p->p[0][0] = 0.0001f;  // K = 0 becomes 1
        const Image want = tm_model::Apply(
            src, w, h, *p,
            [&](const std::vector<int32_t>& plane, int32_t x, int32_t y) {
                // The fixed 3 x 3 model takes entries 1 and 2 of the exp table as its weights.
                return tm_model::Radius1(plane, w, h, x, y, pano, tm_model::Range(0), ex[1], ex[2]);
            },
            tm_model::ConstGradient(0.601f));
        // Unlike the general window, one code of difference is allowed here.
        EXPECT_LE(MaxDiff(RunKernel("MP_calcPixelTMconstgradlum", w, h, *p, src), want), 1)
            << "panorama " << pano;
    }
}

// ---------------------------------------------------------------------------
// Properties every kernel shares.
// ---------------------------------------------------------------------------

TEST_F(TonemappingWindowed, ThreadsAndInPlaceGiveOneResult)
{
    constexpr int32_t w = 19, h = 13;
    const Image src = Scene(w, h);
    for (const char* name : kKernels)
        for (int32_t variant = 0; variant < 3; ++variant) {
            auto p = Controls(3, 0.7f);
            if (variant == 1)
                AddBlend(*p, 7, 6);
            PanoramaGuard pano(variant == 2 ? 1 : 0);
            SCOPED_TRACE(variant);
            ExpectStableResult(name, w, h, *p, src);
        }
}

// Variant bits with a power bit weigh the luminance by the chroma map; bits
// without one leave no map, and the plain luminance is used.
TEST_F(TonemappingWindowed, ChromaVariant)
{
    constexpr int32_t w = 19, h = 11;
    const Image src = Scene(w, h);
    const auto p = Controls(3, 0.7f);
    for (const char* name : kKernels) {
        const Image plain = RunKernel(name, w, h, *p, src);
        MP_SetTMVariant(0x20);
        EXPECT_EQ(RunKernel(name, w, h, *p, src), plain) << name;
        MP_SetTMVariant(0x100);
        ExpectStableResult(name, w, h, *p, src);
        EXPECT_NE(RunKernel(name, w, h, *p, src), plain) << name;
        // Reset, so the next kernel's plain run sees variant 0.
        MP_SetTMVariant(0);
    }
}

TEST_F(TonemappingWindowed, CurveZeroReturnsTheSourceThroughTheRoundTrip)
{
    constexpr int32_t w = 11, h = 9;
    const Image src = Scene(w, h);
    // The expectation is the source passed through RoundTrip only, with no tone mapping.
    Image want = src;
    for (auto& v : want)
        v = RoundTrip(v);
    auto p = Controls(2, 0.7f);
    SetCurve(*p, 5, 0.0f);
    for (const char* name : kKernels)
        EXPECT_EQ(RunKernel(name, w, h, *p, src), want) << name;
}

TEST_F(TonemappingWindowed, DetailRowsDoNothingAndStrengthZeroIsNotNeutral)
{
    constexpr int32_t w = 11, h = 9;
    const Image src = Scene(w, h);
    Image roundTrip = src;
    for (auto& v : roundTrip)
        v = RoundTrip(v);
    const auto base = Controls(2, 0.7f);
    auto detail = Controls(2, 0.7f);
    // Rows 3 and 4 of p change here, and the result must still equal the base run.
    detail->p[3][0] = 0.9f;
    detail->p[4][0] = 0.8f;
    const auto zero = Controls(2, 0.0f);
    for (const char* name : kKernels) {
        EXPECT_EQ(RunKernel(name, w, h, *detail, src), RunKernel(name, w, h, *base, src)) << name;
        // Strength 0 is not neutral because s = p1 + 0.001 stays above zero, so the mapping still
        // acts.
        EXPECT_NE(RunKernel(name, w, h, *zero, src), roundTrip) << name;
    }
}

// Outside every geometry set the masked worker stores the source pixel.
TEST_F(TonemappingWindowed, MaskedWorkerKeepsPixelsOutsideTheGeometry)
{
    constexpr int32_t w = 15, h = 11;
    const Image src = Scene(w, h);
    auto p = Controls(2, 0.7f);
    AddBlend(*p, 7, -1);
    for (const char* name : kKernels) {
        const Image out = RunKernel(name, w, h, *p, src);
        for (int32_t ch = 0; ch < 3; ++ch)
            EXPECT_EQ(Get(out, w, 0, 0, ch), RoundTrip(Get(src, w, 0, 0, ch))) << name;
        // Pixel (7, 5) is expected to be mapped, while (0, 0) keeps its round-tripped source
        // value.
        EXPECT_NE(Get(out, w, 7, 5, 1), RoundTrip(Get(src, w, 7, 5, 1))) << name;
    }
}

TEST_F(TonemappingWindowed, EdgeProtectionOnlyFromOneThousandth)
{
    constexpr int32_t w = 11, h = 9;
    const Image src = Scene(w, h);
    const auto off = Controls(2, 0.7f);
    auto below = Controls(2, 0.7f);
    // 0.0009 is below 0.001, so the output must equal the run with edge protection off; 0.8 must
    // change it.
    below->tmedgeprotectmul = 0.0009f;
    below->tmedgeprotectexp = 0.5f;
    auto on = Controls(2, 0.7f);
    on->tmedgeprotectmul = 0.8f;
    on->tmedgeprotectexp = 0.5f;
    for (const char* name : kKernels) {
        const Image plain = RunKernel(name, w, h, *off, src);
        EXPECT_EQ(RunKernel(name, w, h, *below, src), plain) << name;
        EXPECT_NE(RunKernel(name, w, h, *on, src), plain) << name;
    }
}

// A radius from a file beyond the table is held to 500.
TEST_F(TonemappingWindowed, RadiusAboveTheTableIsHeld)
{
    constexpr int32_t w = 9, h = 7;
    const Image src = Scene(w, h);
    auto held = Controls(500, 0.7f);
    auto huge = Controls(500, 0.7f);
    huge->p[0][0] = 40.0f;
    huge->lx_max = 20000;
    // Both use the same huge multiplier, so the two runs differ only in p[0][0] and lx_max.
    huge->cpu_loopstep_mulitplier = held->cpu_loopstep_mulitplier = 1.0e9f;  // step 1 for both
    for (const char* name : {"MP_calcPixelTMmeanlin", "MP_calcPixelTMfattal"})
        EXPECT_EQ(RunKernel(name, w, h, *huge, src), RunKernel(name, w, h, *held, src)) << name;
}

TEST_F(TonemappingWindowed, FailuresLeaveTheDestinationUntouched)
{
    constexpr int32_t w = 5, h = 4;
    const auto controls = Controls(2, 0.7f);
    for (const char* name : kKernels) {
        Image src = Scene(w, h);
        Image dst(src.size(), 7);
        MP_Params p = *controls;
        // 2^30 x 2^30 pixels, far more than the address-space cap below.
        const int32_t huge = 1 << 30;
        {
            // Caps the address space at 8 GiB for this block, so the huge call gets
            // MP_OUTOFMEMORY.
            const CAddressSpaceCap cap(rlim_t(8) << 30);
            EXPECT_EQ(
                MP_DispatchKernel(name, huge, huge, src.data(), dst.data(), 6, 6, &p, -1, 0, 1),
                MP_OUTOFMEMORY)
                << name;
        }
        // The controls are reset so the second call starts from the same values as the first.
        p = *controls;
        EXPECT_EQ(MP_DispatchKernel(name, w, h, src.data(), dst.data(), 8, 8, &p, -1, 0, 1),
                  MP_OUTOFMEMORY)
            << name;
        // Neither failing call may have written any destination sample.
        EXPECT_EQ(dst, Image(src.size(), 7)) << name;
    }
}

}  // namespace

}  // namespace test_tonemapping_windowed
