// Progress of whole kernel runs over several bands: every report lies within
// the offset and span the dispatcher stored, the reports never fall, and the
// last one is offset + span.
#include "every_kernel_support.h"

#include "MP_Progress.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace test_band_progress {

namespace {

using namespace every_kernel;

std::mutex g_lock;
std::vector<float> g_reports;

void recordReport(int32_t level, float fraction)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (level == 3)
        g_reports.push_back(fraction);
}

struct SProgressSink {
    SProgressSink()
    {
        g_reports.clear();
        MP_SetProgressSink(recordReport);
    }
    ~SProgressSink()
    {
        MP_SetProgressSink(nullptr);
        MP_SetProgressTriple(-1, 0.0f, 1.0f);
    }
};

// A step's last report and the next step's first are worked out by two
// formulas (offset + span of the step, and the next offset), which may
// differ in the last bit.
constexpr float kUlps = 1e-6f;

struct STriple {
    float offset, span;
};

// Kernels that report from row bands, from column bands, after each of
// several passes, and from steps that share the span among them; each on a
// picture of several bands at one and at two threads (bands of 64 rows or
// columns per thread).
struct SCase {
    const char* name;
    int32_t w, h;
};
const SCase kCases[] = {
    {"MP_calcPixelDeNoiseMedian", 8, 1200},     // row bands, a report every 4th
    {"MP_calcPixelSharpen", 8, 1200},           // row bands, a report every 8th
    {"MP_calcPixelDeNoiseLumHD", 300, 8},       // column bands
    {"MP_calcPixelDeNoiseGapfill", 8, 64},      // after each of 5 passes
    {"MP_calcPixelDeNoiseIterative", 8, 600},   // variance step, then passes
    {"MP_calcPixelGradientHDSharpen", 8, 600},  // contour step in the first half
};

}  // namespace

TEST(BandProgress, KernelRunsRiseWithinTheStoredSpanToItsEnd)
{
    for (const SCase& c : kCases) {
        const char* name = c.name;
        const int32_t w = c.w, h = c.h;
        const Image src = Picture(w, h, 5);
        for (int32_t threads : {1, 2}) {
            for (const STriple t : {STriple{0.0f, 1.0f}, STriple{0.5f, 0.25f}}) {
                SCOPED_TRACE(::testing::Message() << name << ", " << threads << " threads, offset "
                                                  << t.offset << ", span " << t.span);
                SProgressSink sink;
                MP_SetThreadCountInternal(threads);
                Image in = src;
                Image out(src.size(), 0);
                MP_Params p = MidBlock(name);
                const int32_t r = MP_DispatchKernel(name, w, h, in.data(), out.data(), 6, 6, &p, 3,
                                                    t.offset, t.span);
                MP_SetThreadCountInternal(1);
                ASSERT_EQ(r, MP_SUCCESS);
                ASSERT_GE(g_reports.size(), 2u);
                EXPECT_LT(g_reports.front(), g_reports.back());
                for (size_t i = 0; i < g_reports.size(); ++i) {
                    EXPECT_GE(g_reports[i], t.offset) << "report " << i;
                    EXPECT_LE(g_reports[i], t.offset + t.span) << "report " << i;
                    if (i > 0)
                        EXPECT_GE(g_reports[i], g_reports[i - 1] - kUlps)
                            << "report " << i << ::testing::PrintToString(g_reports);
                }
                EXPECT_FLOAT_EQ(g_reports.back(), t.offset + t.span);
            }
        }
    }
}

}  // namespace test_band_progress
