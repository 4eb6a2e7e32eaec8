/*
 * Checks the name dispatcher against a private table of five stub kernels and against the engine's
 * own table. The three stubs that write dst add 1, 10 and 100 to dst[0], and each stub except the
 * reporter and the placeholder appends its name to g_ran. One number and one list therefore show
 * which kernels ran and in what order. runInTable clears g_ran before each dispatch, and the
 * progress tests read the stored handle, offset and span and swap the progress sink. The
 * expectations pin down prefix matching, which result is returned, null-pointer handling and the
 * shape of the engine's name list.
 */
#include "MP_Dispatcher.h"
#include "MP_KernelStubs.h"
#include "MP_Progress.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace test_dispatcher {

namespace {

// A placeholder built by the same macro as the engine's own.
MP_KERNEL_NOT_BUILT(TestOnlyPlaceholder)

std::vector<std::string> g_ran;

// Returns MP_OUTOFMEMORY while alphaTwo returns MP_SUCCESS, so a prefix matching both shows which
// result is kept: the cases expect alphaTwo's.
int32_t alphaOne(int32_t, int32_t, uint16_t*, uint16_t* dst, int32_t, int32_t, MP_Params*)
{
    g_ran.push_back("alphaOne");
    dst[0] += 1;
    return MP_OUTOFMEMORY;
}
int32_t alphaTwo(int32_t, int32_t, uint16_t*, uint16_t* dst, int32_t, int32_t, MP_Params*)
{
    g_ran.push_back("alphaTwo");
    dst[0] += 10;
    return MP_SUCCESS;
}
int32_t beta(int32_t, int32_t, uint16_t*, uint16_t* dst, int32_t, int32_t, MP_Params*)
{
    g_ran.push_back("beta");
    dst[0] += 100;
    // Returns 42, which the "MP_calcPixelBet" case expects passed through as the dispatcher's
    // result unchanged.
    return 42;
}
// Reports its progress in four steps.
int32_t reporter(int32_t, int32_t, uint16_t*, uint16_t*, int32_t, int32_t, MP_Params*)
{
    // done runs from 0 to 4 inclusive, giving five reports; with offset 0.5 and span 0.25 the sink
    // sees 0.5 first and 0.75 last.
    for (int64_t done = 0; done <= 4; ++done)
        MP_ReportKernelProgress(done, 4);
    return MP_SUCCESS;
}

// Entry order matters: matches run top to bottom, and the empty name runs all five, ending with
// the placeholder whose MP_NOTBUILT becomes the result.
const SKernelTableEntry kTable[] = {
    {"MP_calcPixelAlphaOne", alphaOne},
    {"MP_calcPixelAlphaTwo", alphaTwo},
    {"MP_calcPixelBeta", beta},
    {"MP_calcPixelReporter", reporter},
    {"MP_calcPixelTestOnlyPlaceholder", MP_calcPixelTestOnlyPlaceholder},
};

struct Image {
    // Value-initialised to zero, so after a dispatch dst[0] equals the sum the kernels added.
    std::array<uint16_t, 12> src{};
    std::array<uint16_t, 12> dst{};
};

// Clears g_ran first so the list holds only this dispatch; the defaults pass handle -1, offset 0
// and span 1.
int32_t runInTable(const char* name, Image& img, int32_t handle = -1, float offset = 0.0f,
                   float span = 1.0f)
{
    g_ran.clear();
    return MP_DispatchKernelInTable(kTable, int32_t(std::size(kTable)), name, 2, 2, img.src.data(),
                                    img.dst.data(), 6, 6, nullptr, handle, offset, span);
}

struct DispatchCase {
    const char* name;
    int32_t result;
    std::vector<std::string> ran;
    uint16_t dst0;
};

TEST(Dispatcher, RunsEveryMatchingEntryInTableOrder)
{
    // dst0 is the sum of the increments of the kernels in ran. For example, the prefix
    // "MP_calcPixelAlpha" runs alphaOne then alphaTwo for 1 + 10 = 11 and returns alphaTwo's
    // MP_SUCCESS. Names that no entry begins with, and a null name, run nothing and still return
    // MP_SUCCESS.
    const DispatchCase cases[] = {
        {"MP_calcPixelAlphaOne", MP_OUTOFMEMORY, {"alphaOne"}, 1},
        {"MP_calcPixelAlphaTwo", MP_SUCCESS, {"alphaTwo"}, 10},
        {"MP_calcPixelAlpha", MP_SUCCESS, {"alphaOne", "alphaTwo"}, 11},
        {"MP_calcPixelBet", 42, {"beta"}, 100},
        {"MP_calcPixelBetaX", MP_SUCCESS, {}, 0},
        {"MP_calcPixelGamma", MP_SUCCESS, {}, 0},
        {"MP_calcPixelTestOnlyPlaceholder", MP_NOTBUILT, {}, 0},
        {nullptr, MP_SUCCESS, {}, 0},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // A fresh Image per case, so dst[0] holds only this case's increments.
        Image img;
        // The placeholder writes to stderr; capturing keeps the output quiet and the text is
        // thrown away.
        testing::internal::CaptureStderr();
        EXPECT_EQ(runInTable(c.name, img), c.result);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_ran, c.ran);
        EXPECT_EQ(img.dst[0], c.dst0);
    }
}

TEST(Dispatcher, EmptyNameRunsAllAndReturnsTheLastResult)
{
    Image img;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runInTable("", img), MP_NOTBUILT);
    testing::internal::GetCapturedStderr();
    // reporter and the placeholder also run but leave g_ran and dst alone, so only three names
    // appear and 1 + 10 + 100 = 111.
    EXPECT_EQ(g_ran, (std::vector<std::string>{"alphaOne", "alphaTwo", "beta"}));
    EXPECT_EQ(img.dst[0], 111);
}

TEST(Dispatcher, NullImageStoresTheTripleAndRunsNothing)
{
    Image img;
    g_ran.clear();
    // Reset to a neutral triple first, so the checks below pass only if the failed dispatch stored
    // 7, 0.25 and 0.5.
    MP_SetProgressTriple(-1, 0.0f, 1.0f);
    // A null destination and then a null source each return MP_ZEROPOINTER before any kernel runs,
    // yet the triple is stored either way.
    EXPECT_EQ(MP_DispatchKernelInTable(kTable, int32_t(std::size(kTable)), "MP_calcPixelAlpha", 2,
                                       2, img.src.data(), nullptr, 6, 6, nullptr, 7, 0.25f, 0.5f),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_DispatchKernelInTable(kTable, int32_t(std::size(kTable)), "MP_calcPixelAlpha", 2,
                                       2, nullptr, img.dst.data(), 6, 6, nullptr, 7, 0.25f, 0.5f),
              MP_ZEROPOINTER);
    EXPECT_TRUE(g_ran.empty());
    EXPECT_EQ(MP_GetProgressHandle(), 7);
    EXPECT_EQ(MP_GetProgressOffset(), 0.25f);
    EXPECT_EQ(MP_GetProgressSpan(), 0.5f);

    // The same through the engine's own table.
    MP_SetProgressTriple(-1, 0.0f, 1.0f);
    EXPECT_EQ(MP_DispatchKernel("MP_calcPixelSharpen", 2, 2, img.src.data(), nullptr, 6, 6, nullptr,
                                3, 0.5f, 0.25f),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_GetProgressHandle(), 3);
    EXPECT_EQ(MP_GetProgressOffset(), 0.5f);
    EXPECT_EQ(MP_GetProgressSpan(), 0.25f);
}

std::vector<std::pair<int32_t, float>> g_reports;
// Sink that records every (handle, value) pair reported.
void recordProgress(int32_t level, float value) { g_reports.emplace_back(level, value); }

TEST(Dispatcher, KernelReportsWithinItsOffsetAndSpan)
{
    Image img;
    g_reports.clear();
    // The old sink is put back right after the dispatch so later tests are not recorded here.
    MP_ProgressSink previous = MP_GetProgressSink();
    MP_SetProgressSink(recordProgress);
    EXPECT_EQ(runInTable("MP_calcPixelReporter", img, 2, 0.5f, 0.25f), MP_SUCCESS);
    MP_SetProgressSink(previous);
    ASSERT_EQ(g_reports.size(), 5u);
    // Each report maps done / 4 into [offset, offset + span]: 0 gives 0.5 and 4 gives 0.5 + 0.25 =
    // 0.75.
    EXPECT_FLOAT_EQ(g_reports.front().second, 0.5f);
    EXPECT_FLOAT_EQ(g_reports.back().second, 0.75f);
    for (const auto& r : g_reports) {
        EXPECT_EQ(r.first, 2);
        EXPECT_GE(r.second, 0.5f);
        EXPECT_LE(r.second, 0.75f);
    }
}

TEST(Dispatcher, PlaceholderReturnsNotBuiltAndNamesTheKernel)
{
    Image img;
    img.dst.fill(5);
    testing::internal::CaptureStderr();
    // Called directly: the placeholder names itself on stderr and leaves every dst value at 5.
    EXPECT_EQ(MP_calcPixelTestOnlyPlaceholder(2, 2, img.src.data(), img.dst.data(), 6, 6, nullptr),
              MP_NOTBUILT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "MP_calcPixelTestOnlyPlaceholder: kernel not built\n");
    for (uint16_t v : img.dst)
        EXPECT_EQ(v, 5);
}

TEST(Dispatcher, UnknownNameReturnsSuccessAndLeavesTheImage)
{
    // No engine entry begins with any of these; "Sharpen" lacks the MP_calcPixel prefix entirely.
    const char* names[] = {"MP_calcPixel3dlight", "MP_calcPixel3drotation",
                           "MP_calcPixelSharpenMore", "Sharpen"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        Image img;
        img.dst.fill(1234);
        EXPECT_EQ(MP_DispatchKernel(n, 2, 2, img.src.data(), img.dst.data(), 6, 6, nullptr, -1,
                                    0.0f, 1.0f),
                  MP_SUCCESS);
        for (uint16_t v : img.dst)
            EXPECT_EQ(v, 1234);
    }
}

TEST(Dispatcher, NameTableIsComplete)
{
    const int32_t count = MP_GetDispatcherKernelCount();
    // The engine list is pinned at 271 names; indices -1 and count lie outside it and give
    // nullptr.
    ASSERT_EQ(count, 271);
    EXPECT_EQ(MP_GetDispatcherKernelName(-1), nullptr);
    EXPECT_EQ(MP_GetDispatcherKernelName(count), nullptr);
    std::set<std::string> seen;
    for (int32_t i = 0; i < count; ++i) {
        const std::string a = MP_GetDispatcherKernelName(i);
        EXPECT_EQ(a.rfind("MP_calcPixel", 0), 0u) << a;
        EXPECT_TRUE(seen.insert(a).second) << "duplicate " << a;
        // No name may begin with another, so a full name selects exactly one kernel while a
        // shorter prefix can select several.
        for (int32_t j = 0; j < count; ++j) {
            const std::string b = MP_GetDispatcherKernelName(j);
            if (i != j) {
                EXPECT_NE(b.rfind(a, 0), 0u) << a << " begins " << b;
            }
        }
    }
    EXPECT_EQ(std::string(MP_GetDispatcherKernelName(0)), "MP_calcPixelCombinedPrePass");
    EXPECT_EQ(std::string(MP_GetDispatcherKernelName(count - 1)), "MP_calcPixelHDRlinBlurHorVer");
}

TEST(Dispatcher, PrefixSelectsKernelsInTableOrder)
{
    std::vector<std::string> matched;
    for (int32_t i = 0; i < MP_GetDispatcherKernelCount(); ++i) {
        const std::string n = MP_GetDispatcherKernelName(i);
        if (n.rfind("MP_calcPixelTMmean", 0) == 0)
            matched.push_back(n);
    }
    EXPECT_EQ(matched,
              (std::vector<std::string>{"MP_calcPixelTMmeandiff", "MP_calcPixelTMmeanlog",
                                        "MP_calcPixelTMmeanlin", "MP_calcPixelTMmeanexp"}));
    // MP_FindDispatcherKernel gives the last matching index, here the fourth TMmean entry.
    const int32_t last = MP_FindDispatcherKernel("MP_calcPixelTMmean");
    ASSERT_GE(last, 0);
    EXPECT_STREQ(MP_GetDispatcherKernelName(last), "MP_calcPixelTMmeanexp");
}

TEST(Dispatcher, KernelNameQueries)
{
    struct Case {
        const char* name;
        bool isKernel;
        bool found;
    };
    const Case cases[] = {
        {"MP_calcPixelDeNoiseLumHD", true, true},
        {"MP_calcPixelHDRlinBlurHorVer", true, true},
        {"MP_calcPixelDeNoiseLum", false, true},
        {"MP_calcPixel3dlight", false, false},
        {"MP_calcPixelDeNoiseLumHDX", false, false},
        {"", false, true},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // MP_IsDispatcherKernel wants an exact name while MP_FindDispatcherKernel accepts a
        // prefix. So "MP_calcPixelDeNoiseLum" and the empty string are found but are not kernels,
        // and null is neither.
        EXPECT_EQ(MP_IsDispatcherKernel(c.name), c.isKernel);
        EXPECT_EQ(MP_FindDispatcherKernel(c.name) >= 0, c.found);
    }
}

}  // namespace

}  // namespace test_dispatcher
