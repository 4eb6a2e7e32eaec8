// Retinex: both cores against a naive model built on the line filter, the
// final mix, the printed timing lines, progress and failures.
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "small_kernel_fixture.h"
#include "tonemapping/MP_GaussIIR.h"
#include "tonemapping/MP_Retinex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace test_tonemapping_retinex {

using namespace small_kernels;

namespace {

// The model is compared with the cores for exact equality, so every log is taken in double and
// rounded once to float.
float LogF(float x) { return float(std::log(double(x))); }

// The cascade of n scales of a w x h plane; adds (or sets) each scale's
// logarithm into acc[i * 3 + ch].
void ModelScales(std::vector<float>& plane, int32_t w, int32_t h, int32_t n, int32_t K,
                 std::vector<float>& acc, int32_t ch)
{
    std::vector<float> sigma(n), temp(plane.size());
    MP_CalcRetinexScales(sigma.data(), n, K);
    // Line buffers get max(w, h) + 3 floats.
    std::vector<float> fw(std::max(w, h) + 3), bw(fw.size());
    for (int32_t s = 0; s < n; ++s) {
        SGaussIIRCoefficients c;
        MP_CalcGaussIIRCoefficients(&c, sigma[s]);
        for (int32_t y = 0; y < h; ++y)
            MP_GaussIIRFilterLine(&plane[size_t(y) * w], &temp[size_t(y) * w], fw.data(), bw.data(),
                                  w, &c);
        for (int32_t x = 0; x < w; ++x)
            MP_GaussIIRFilterLineStrided(&temp[x], &plane[x], fw.data(), bw.data(), h, w, &c);
        for (size_t i = 0; i < plane.size(); ++i)
            acc[i * 3 + ch] = s == 0 ? LogF(plane[i]) : acc[i * 3 + ch] + LogF(plane[i]);
    }
}

Image ModelFinalize(const std::vector<float>& acc, float hw)
{
    // acc is mapped linearly from [20 - 3hw, 20 + 3hw] onto 0..65535, clamped and truncated.
    // Worked for hw = 1.6: lo = 15.2, hi = 24.8, k ≈ 6826.6, so acc = 20 gives 32767.
    const float lo = 20.0f - hw * 3.0f, hi = hw * 3.0f + 20.0f;
    const float k = 65535.0f / (hi - lo);
    Image out(acc.size());
    for (size_t i = 0; i < acc.size(); ++i)
        out[i] = uint16_t(std::clamp((acc[i] - lo) * k, 0.0f, 65535.0f));
    return out;
}

Image ModelCore(const Image& src, int32_t w, int32_t h, int32_t n, float hw)
{
    // K is max(w, h) / 20 kept within 20..250: 9 x 7 gives 0, raised to 20, and 5000 x 2 gives
    // 250.
    const int32_t K = std::clamp(std::max(w, h) / 20, 20, 250);
    std::vector<float> acc(src.size()), plane(size_t(w) * h);
    for (int32_t ch = 0; ch < 3; ++ch) {
        for (size_t i = 0; i < plane.size(); ++i)
            plane[i] = float(src[i * 3 + ch]) * (1.0f / 256.0f) + 1.0f;
        ModelScales(plane, w, h, n, K, acc, ch);
    }
    const float wn = 1.0f / float(n);
    for (size_t i = 0; i < plane.size(); ++i) {
        const uint16_t* px = &src[i * 3];
        const float S = LogF(float(px[0] + px[1] + px[2] + 3));
        for (int32_t ch = 0; ch < 3; ++ch) {
            const float v = float(px[ch]) + 1.0f;
            // The result is (log of the sample minus the mean of the scale logs) times (log 128v
            // minus S). Worked: a pixel of 255 in every channel gives v = 256 and S = log 768, so
            // the second factor is log(32768 / 768) ≈ 3.75.
            acc[i * 3 + ch] = (LogF(v) - acc[i * 3 + ch] * wn) * (LogF(v * 128.0f) - S);
        }
    }
    return ModelFinalize(acc, hw);
}

Image ModelLumCore(const Image& src, int32_t w, int32_t h, float a, float hw)
{
    // Here K also scales with a. With a = 0.8, a side of 5000 gives 200, and 9 x 7 gives 0, raised
    // to 20.
    const int32_t K = std::clamp(int32_t(float(std::max(w, h)) * a / 20.0f), 20, 250);
    std::vector<float> acc(src.size()), plane(size_t(w) * h);
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = (0.299f * src[3 * i] + 0.587f * src[3 * i + 1] + 0.114f * src[3 * i + 2]) *
                       (1.0f / 256.0f) +
                   1.0f;
    // Two scales are summed into the third channel slot, and m below takes their mean.
    ModelScales(plane, w, h, 2, K, acc, 2);
    for (size_t i = 0; i < plane.size(); ++i) {
        const uint16_t* px = &src[i * 3];
        const float m = acc[i * 3 + 2] * 0.5f;
        const float S = LogF(float(px[0] + px[1] + px[2] + 3));
        for (int32_t ch = 0; ch < 3; ++ch) {
            // Samples below 8 are raised to 8 before either log.
            const float t = std::max(float(px[ch]) + 1.0f, 8.0f);
            acc[i * 3 + ch] = (LogF(t) - m) * (LogF(t * 128.0f) - S);
        }
    }
    return ModelFinalize(acc, hw);
}

// Dark noise with values 0..6 in it.
Image Scene(int32_t w, int32_t h)
{
    Image img = Noise(w, h, 9000);
    for (size_t i = 0; i < img.size(); i += 7)
        img[i] = uint16_t(i % 7);
    return img;
}

class TonemappingRetinex : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetPanoramaMode(0);
        MP_SetTMVariant(0);
    }
    // Some tests change the global thread count, so each test ends back on one thread.
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

TEST_F(TonemappingRetinex, ScaleSigmas)
{
    float t[16];
    MP_CalcRetinexScales(t, 1, 20);
    // Worked: one scale at K = 20 gives sigma 12, and five scales at K = 250 run from 7 up to 127.
    EXPECT_FLOAT_EQ(t[0], 12.0f);
    MP_CalcRetinexScales(t, 5, 250);
    EXPECT_FLOAT_EQ(t[0], 7.0f);
    EXPECT_FLOAT_EQ(t[4], 127.0f);
}

// 1 and 5 scales, K = 20 (small image) and 250 (a side of 5000), threads.
TEST_F(TonemappingRetinex, CoresMatchTheModel)
{
    struct Case {
        int32_t w, h, scales, threads;
    };
    for (const Case& c : {Case{9, 7, 1, 1}, Case{9, 7, 5, 3}, Case{5000, 2, 2, 8}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.scales << " scales");
        MP_SetThreadCountInternal(c.threads);
        const Image src = Scene(c.w, c.h);
        Image out(src.size());
        // The core prints timing lines on every call, so stdout is captured and thrown away here.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(MP_CalcRetinexCore(src.data(), out.data(), c.w, c.h, 3, 1.6f, c.scales, -1,
                                       0.0f, 1.0f));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, ModelCore(src, c.w, c.h, c.scales, 1.6f));

        // The luminance core needs a control block; an empty six-entry block is enough.
        auto p = Block(5, 6);
        ASSERT_TRUE(MP_CalcLumRetinexCore(0.8f, src.data(), out.data(), c.w, c.h, 3, 2.0f, 2, -1,
                                          0.0f, 1.0f, p.get(), nullptr));
        EXPECT_EQ(out, ModelLumCore(src, c.w, c.h, 0.8f, 2.0f));
    }
}

TEST_F(TonemappingRetinex, CorePrintsItsSixLinesOnEveryCall)
{
    const Image src = Scene(6, 5);
    Image out(src.size());
    // Six named lines, each with six decimals and ending in \r\n, must make up the whole captured
    // output.
    const std::regex lines(
        "memset: [0-9]+\\.[0-9]{6} ms \r\n"
        "Smooth&Sum: [0-9]+\\.[0-9]{6} ms \r\n"
        "Saturate: [0-9]+\\.[0-9]{6} ms \r\n"
        "Variance: [0-9]+\\.[0-9]{6} ms \r\n"
        "Finalize: [0-9]+\\.[0-9]{6} ms \r\n"
        "FreeMem: [0-9]+\\.[0-9]{6} ms \r\n");
    const int32_t timing = MP_GetTimingLog();
    // Timing logging is switched off, yet both calls must still print all six lines. The old
    // setting is put back afterwards.
    MP_SetTimingLog(0);
    for (int32_t call = 0; call < 2; ++call) {
        testing::internal::CaptureStdout();
        MP_CalcRetinexCore(src.data(), out.data(), 6, 5, 3, 1.0f, 2, -1, 0.0f, 1.0f);
        EXPECT_TRUE(std::regex_match(testing::internal::GetCapturedStdout(), lines));
    }
    MP_SetTimingLog(timing);
}

TEST_F(TonemappingRetinex, MixCurveZeroReturnsTheSource)
{
    constexpr int32_t w = 8, h = 6;
    const Image src = Scene(w, h);
    auto p = Block(5, 6);
    // A mix curve of 0 must give back the source bit for bit from both kernels.
    SetCurve(*p, 5, 0.0f);
    p->p[1][0] = 1.0f;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunKernel("MP_calcPixelRetinex", w, h, *p, src), src);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(RunKernel("MP_calcPixelLumRetinex", w, h, *p, src), src);
}

TEST_F(TonemappingRetinex, ThreadsAndInPlaceGiveOneResult)
{
    constexpr int32_t w = 14, h = 9;
    const Image src = Scene(w, h);
    // One capture covers every run, because the retinex kernel prints on each call.
    testing::internal::CaptureStdout();
    for (const char* name : {"MP_calcPixelRetinex", "MP_calcPixelLumRetinex"})
        for (bool blend : {false, true}) {
            auto p = Block(5, 6);
            p->p[0][0] = 0.5f;
            p->p[1][0] = 0.7f;
            p->p[2][0] = 0.5f;
            if (blend)
                AddBlend(*p, 7, 6);
            ExpectStableResult(name, w, h, *p, src);
        }
    testing::internal::GetCapturedStdout();
}

TEST_F(TonemappingRetinex, LuminanceKernelWithTheChromaMap)
{
    constexpr int32_t w = 14, h = 9;
    const Image src = Scene(w, h);
    auto p = Block(5, 6);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.7f;
    const Image plain = RunKernel("MP_calcPixelLumRetinex", w, h, *p, src);
    // The 0x200 variant must stay stable across threads and in-place runs and must change the
    // luminance result. It is reset after use because the variant is global.
    MP_SetTMVariant(0x200);
    ExpectStableResult("MP_calcPixelLumRetinex", w, h, *p, src);
    EXPECT_NE(RunKernel("MP_calcPixelLumRetinex", w, h, *p, src), plain);
    MP_SetTMVariant(0);
}

// The core's split is integer: every item of a count above 2^24 is covered
// exactly once.
TEST_F(TonemappingRetinex, SplitCoversLargeCounts)
{
    // The results are static so that the lambda, which captures nothing, can write to them.
    static int64_t covered[8];
    static int32_t ends[8][2];
    // 2^24 + 5 = 16777221 is a count that float cannot hold for every integer. The split is
    // checked to be contiguous, to start each part where the last one ended, and to end exactly at
    // the count.
    const int64_t count = (int64_t(1) << 24) + 5;
    for (int32_t tasks : {3, 7}) {
        TaskFuncParams t;
        MP_RunSplitTasks(
            [](TaskFuncParams k) {
                covered[k.index] = k.end - k.begin;
                ends[k.index][0] = k.begin;
                ends[k.index][1] = k.end;
            },
            t, count, tasks);
        int64_t sum = 0;
        for (int32_t k = 0; k < tasks; ++k) {
            sum += covered[k];
            if (k > 0)
                EXPECT_EQ(ends[k][0], ends[k - 1][1]);
        }
        EXPECT_EQ(sum, count);
        EXPECT_EQ(ends[tasks - 1][1], count);
    }
}

// Sink stores every progress value the kernels report.
std::vector<float> g_reports;
void Sink(int32_t, float f) { g_reports.push_back(f); }

TEST_F(TonemappingRetinex, MissingBuffersReportTheSpanAndLeaveTheDestination)
{
    MP_SetProgressSink(Sink);
    for (const char* name : {"MP_calcPixelRetinex", "MP_calcPixelLumRetinex"}) {
        Image src = Scene(4, 3), dst(src.size(), 5);
        auto p = Block(5, 6);
        g_reports.clear();
        const int32_t huge = 1 << 30;
        // An image of 2^30 x 2^30 cannot be buffered. Even so, the last progress report must be
        // offset plus span, 0.25 + 0.5 = 0.75.
        EXPECT_EQ(MP_DispatchKernel(name, huge, huge, src.data(), dst.data(), 6, 6, p.get(), 0,
                                    0.25f, 0.5f),
                  MP_OUTOFMEMORY);
        ASSERT_FALSE(g_reports.empty()) << name;
        EXPECT_FLOAT_EQ(g_reports.back(), 0.75f) << name;
        // A format pair of 8, 8 must also fail with MP_OUTOFMEMORY, and neither failure may touch
        // the destination's fill of 5.
        EXPECT_EQ(MP_DispatchKernel(name, 4, 3, src.data(), dst.data(), 8, 8, p.get(), 0, 0, 1),
                  MP_OUTOFMEMORY);
        EXPECT_EQ(dst, Image(src.size(), 5)) << name;
    }
    // The global sink is cleared so that later tests do not write into g_reports.
    MP_SetProgressSink(nullptr);
}

}  // namespace

}  // namespace test_tonemapping_retinex
