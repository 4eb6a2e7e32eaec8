#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace test_runner {

namespace {

std::mutex g_mutex;
std::vector<std::pair<int, int>> g_ranges;

void recordRange(TaskFuncParams t)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_ranges.emplace_back(t.begin, t.end);
}

std::vector<std::pair<int, int>> sortedRanges()
{
    auto r = g_ranges;
    std::sort(r.begin(), r.end());
    g_ranges.clear();
    return r;
}

}  // namespace

TEST(Runner, RowPassSlicesFollowTheTruncationRule)
{
    struct Case {
        int threads, height;
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {4, 10, {{0, 2}, {2, 5}, {5, 7}, {7, 10}}},
        {16, 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
        {1, 7, {{0, 7}}},
    };
    for (const auto& c : cases) {
        MP_SetThreadCountInternal(c.threads);
        MP_RunRowPass(recordRange, TaskFuncParams{}, 3, c.height);
        EXPECT_EQ(sortedRanges(), c.expected) << c.threads << " threads, " << c.height << " rows";
    }
}

TEST(Runner, TablePassWithThreeThreads)
{
    MP_SetThreadCountInternal(3);
    MP_RunTablePass(recordRange, TaskFuncParams{});
    const std::vector<std::pair<int, int>> expected{{0, 21845}, {21845, 43690}, {43690, 65536}};
    EXPECT_EQ(sortedRanges(), expected);
}

TEST(Runner, RowBandsCoverEveryRowOnceAndCountBands)
{
    struct Case {
        int threads, height, bands;
    };
    // Joined band by band, or taken by walkers: the same slices.
    for (auto run : {&MP_RunRowBands, &MP_RunRowBandsQueued})
        for (const Case c : {Case{8, 100, 1}, Case{8, 1000, 1}, Case{8, 2048, 4}, Case{3, 1000, 5},
                             Case{1, 1000, 15}}) {
            MP_SetThreadCountInternal(c.threads);
            run(recordRange, TaskFuncParams{}, 1, c.height, 1, 64);
            const auto r = sortedRanges();
            ASSERT_FALSE(r.empty());
            int expect = 0;
            for (const auto& [b, e] : r) {
                EXPECT_EQ(b, expect);
                EXPECT_LT(b, e);
                expect = e;
            }
            EXPECT_EQ(expect, c.height);
            EXPECT_EQ(int(r.size()), c.threads * c.bands) << c.height;
        }
}

TEST(Runner, MoreThan256SlicesGrowTheList)
{
    MP_SetThreadCountInternal(300);
    std::atomic<int> count{0};
    static std::atomic<int>* counter = nullptr;
    counter = &count;
    MP_RunRowPass([](TaskFuncParams) { ++*counter; }, TaskFuncParams{}, 1, 600);
    EXPECT_EQ(count.load(), 300);
    EXPECT_EQ(MP_PendingTaskCount(), 0);
}

// A worker thread (a preset thumbnail) and the GUI thread may run kernels at
// the same time: each joins exactly the slices it queued.
TEST(Runner, TwoDispatchingThreadsEachJoinTheirOwnSlices)
{
    static std::atomic<int> done[2];
    auto dispatch = [](int who, std::atomic<int>* joinedEarly) {
        for (int round = 0; round < 20; ++round) {
            done[who] = 0;
            TaskFuncParams p{};
            p.index = who;
            for (int i = 0; i < 50; ++i)
                MP_StartTask(
                    [](TaskFuncParams t) {
                        std::this_thread::sleep_for(std::chrono::microseconds(50));
                        ++done[t.index];
                    },
                    p);
            MP_WaitForTasks();
            if (done[who].load() != 50 || MP_PendingTaskCount() != 0)
                ++*joinedEarly;
        }
    };
    std::atomic<int> joinedEarly{0};
    std::thread worker(dispatch, 1, &joinedEarly);
    dispatch(0, &joinedEarly);
    worker.join();
    EXPECT_EQ(joinedEarly.load(), 0);
}

namespace {

std::vector<float> g_reports;

void recordProgress(int32_t level, float fraction)
{
    if (level == 0)
        g_reports.push_back(fraction);
}

std::atomic<int> g_columnHits[1024];
std::atomic<int> g_badRows{0};

void countColumns(TaskFuncParams t)
{
    if (t.begin != 0 || t.end != 9)
        ++g_badRows;
    for (int x = t.x0; x < t.x1; x += t.spare0)
        ++g_columnHits[x];
}

}  // namespace

TEST(Runner, ColumnPassCarriesAbsoluteRanges)
{
    MP_SetThreadCountInternal(3);
    MP_RunColumnPass(recordRange, TaskFuncParams{}, 7, -3);
    const std::vector<std::pair<int, int>> expected{{-3, -1}, {-1, 1}, {1, 4}};
    EXPECT_EQ(sortedRanges(), expected);
}

TEST(Runner, ColumnBandsInterleaveEveryColumnOnce)
{
    struct Case {
        int threads, width, slices;
    };
    // 300 / 128 gives 2 bands of 2 slices; 200 / 64 gives 3 bands of 1 slice;
    // 5 columns on 8 threads queue only 5 slices.
    for (const Case c : {Case{2, 300, 4}, Case{1, 200, 3}, Case{8, 5, 5}, Case{3, 1000, 15}}) {
        MP_SetThreadCountInternal(c.threads);
        for (auto& h : g_columnHits)
            h = 0;
        g_badRows = 0;
        std::atomic<int> slices{0};
        static std::atomic<int>* counter = nullptr;
        counter = &slices;
        MP_RunColumnBands(
            [](TaskFuncParams t) {
                ++*counter;
                EXPECT_EQ(t.spare0, MP_GetThreadCount());
                countColumns(t);
            },
            TaskFuncParams{}, c.width, 9);
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(g_columnHits[x].load(), 1) << "column " << x << " width " << c.width;
        EXPECT_EQ(g_badRows.load(), 0);
        EXPECT_EQ(slices.load(), c.slices) << c.width;
    }
}

// The owner of column x of a band cut into slices: with g = 1 slice
// (x - first) mod N (every N-th column); with g > 1 the slice whose run of
// whole groups trunc(i G / N) .. trunc((i + 1) G / N) - 1 holds x's group.
int expectedColumnOwner(int x, int first, int last, int group, int threads)
{
    if (group == 1)
        return (x - first) % threads;
    const int groups = (last - first + group - 1) / group, g = (x - first) / group;
    for (int i = 0; i < threads; ++i)
        if (g < (i + 1) * groups / threads)
            return i;
    return -3;
}

// Slices of groups of g neighbouring columns: each slice takes one run of
// neighbouring whole groups (one group in the worker's terms: step 1, width
// x1 - x0) over a chunk of the rows, so threads share destination lines only
// at their runs' ends; every pixel is handed out once.
TEST(Runner, ColumnBandsHandOutRunsOfNeighbouringGroups)
{
    struct Case {
        int threads, width, height, group, slices;
    };
    // 300 / 128: bands 0..149, 150..299, 19 groups each, runs of 9 and 10,
    // each in 4 row chunks; 200 / 64: bands 66, 67, 67 wide, one run each;
    // 12 columns on 8 threads in groups of 8: 2 runs, the second 4 wide;
    // 1000 / 192: 5 bands of 40 groups of 5, runs of 13, 13, 14; 2 rows give
    // only 2 non-empty row chunks; g = 1 keeps the interleave over all rows.
    for (const Case c :
         {Case{2, 300, 9, 8, 16}, Case{1, 200, 9, 8, 12}, Case{8, 12, 9, 8, 8},
          Case{3, 1000, 9, 5, 60}, Case{3, 1000, 2, 5, 30}, Case{3, 1000, 9, 1, 15}}) {
        MP_SetThreadCountInternal(c.threads);
        static std::vector<int> owner;
        owner.assign(size_t(c.width * c.height), -1);
        static std::mutex mutex;
        static std::atomic<int>* counter = nullptr;
        std::atomic<int> slices{0}, bad{0};
        static std::atomic<int>* badCount = nullptr;
        static int stride = 0, width = 0, height = 0;
        counter = &slices;
        badCount = &bad;
        stride = c.group == 1 ? c.threads : 1;
        width = c.width;
        height = c.height;
        MP_RunColumnBands(
            [](TaskFuncParams t) {
                ++*counter;
                if (t.spare0 != stride || t.begin < 0 || t.end > height || t.spare1 < 1)
                    ++*badCount;
                std::lock_guard<std::mutex> lock(mutex);
                for (int y = t.begin; y < t.end; ++y)
                    for (int g = t.x0; g < t.x1; g += t.spare0 * t.spare1)
                        for (int x = g; x < std::min(g + t.spare1, t.x1); ++x) {
                            int& o = owner[size_t(y * width + x)];
                            o = o == -1 ? t.index : -2;
                        }
            },
            TaskFuncParams{}, c.width, c.height, 1, 1, c.group);
        EXPECT_EQ(bad.load(), 0);
        EXPECT_EQ(slices.load(), c.slices) << c.width << " in groups of " << c.group;
        for (int k = 0, bands = MP_ColumnBandCount(c.width, c.threads); k < bands; ++k) {
            const int first = MP_ColumnBandStart(k, bands, c.width);
            const int last = MP_ColumnBandStart(k + 1, bands, c.width);
            for (int y = 0; y < c.height; ++y)
                for (int x = first; x < last; ++x)
                    ASSERT_EQ(owner[size_t(y * c.width + x)],
                              expectedColumnOwner(x, first, last, c.group, c.threads))
                        << "column " << x << " row " << y << " width " << c.width << " group "
                        << c.group;
        }
    }
    MP_SetThreadCountInternal(1);
}

// One slow slice does not hold the others at its band's join: the slices of
// later bands go on meanwhile, yet never more than N run at once, and the
// progress steps still follow the bands in order.
TEST(Runner, ColumnBandsLetThreadsGoOnPastASlowSlice)
{
    MP_SetThreadCountInternal(3);
    static std::atomic<int> running{0}, most{0}, laterDone{0}, laterWhileSlow{0};
    running = most = laterDone = laterWhileSlow = 0;
    MP_SetProgressSink(recordProgress);
    MP_SetProgressTriple(0, 0.0f, 1.0f);
    g_reports.clear();
    // 1152 / 192 = 6 bands of 192 columns; the first slice sleeps.
    MP_RunColumnBands(
        [](TaskFuncParams t) {
            const int now = ++running;
            for (int m = most; now > m && !most.compare_exchange_weak(m, now);) {
            }
            if (t.x0 == 0 && t.begin == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                laterWhileSlow = laterDone.load();
            } else if (t.x0 >= 192) {
                ++laterDone;
            }
            --running;
        },
        TaskFuncParams{}, 1152, 8, 1, 1, 8);
    EXPECT_GT(laterWhileSlow.load(), 0);
    EXPECT_LE(most.load(), 3);
    ASSERT_EQ(g_reports.size(), 6u);
    EXPECT_TRUE(std::is_sorted(g_reports.begin(), g_reports.end()));
    EXPECT_NEAR(g_reports.back(), 1.0f, 1e-6f);
    MP_SetProgressSink(nullptr);
    MP_SetThreadCountInternal(1);
}

// The copy in slices of 64 KiB blocks: every byte, none past the end.
TEST(Runner, ParallelCopyCopiesEveryByteOnce)
{
    const size_t kBlock = size_t(1) << 16;
    for (int threads : {1, 3, 8})
        for (size_t bytes : {size_t(0), size_t(1), kBlock - 1, kBlock, kBlock + 1, 5 * kBlock + 333,
                             64 * kBlock}) {
            MP_SetThreadCountInternal(threads);
            std::vector<unsigned char> src(bytes + 16), dst(bytes + 16, 0xAB);
            for (size_t i = 0; i < src.size(); ++i)
                src[i] = static_cast<unsigned char>(i * 131 + i / 256);
            MP_ParallelCopy(dst.data(), src.data(), bytes);
            EXPECT_TRUE(std::equal(src.begin(), src.begin() + ptrdiff_t(bytes), dst.begin()))
                << bytes << " bytes on " << threads << " threads";
            EXPECT_TRUE(std::all_of(dst.begin() + ptrdiff_t(bytes), dst.end(), [](unsigned char b) {
                return b == 0xAB;
            })) << bytes;
        }
    MP_SetThreadCountInternal(1);
}

TEST(Runner, BandsReportProgressThroughTheTriple)
{
    MP_SetThreadCountInternal(1);
    MP_SetProgressSink(recordProgress);
    MP_SetProgressTriple(0, 0.2f, 0.5f);
    const auto noop = [](TaskFuncParams) {};

    // Column bands: done = (k + 1) / nb x W, so each report is offset + (k + 1) / nb x span.
    g_reports.clear();
    MP_RunColumnBands(noop, TaskFuncParams{}, 200, 4);
    ASSERT_EQ(g_reports.size(), 3u);
    EXPECT_NEAR(g_reports[0], 0.2f + 0.5f / 3.0f, 1e-6f);
    EXPECT_NEAR(g_reports[1], 0.2f + 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(g_reports[2], 0.7f, 1e-6f);

    // Row bands: done = end of the band's last slice (66, 133, 200 of 200).
    g_reports.clear();
    MP_RunRowBands(noop, TaskFuncParams{}, 4, 200);
    ASSERT_EQ(g_reports.size(), 3u);
    EXPECT_NEAR(g_reports[0], 0.2f + 0.33f * 0.5f, 1e-6f);
    EXPECT_NEAR(g_reports[1], 0.2f + 0.665f * 0.5f, 1e-6f);
    EXPECT_NEAR(g_reports[2], 0.7f, 1e-6f);

    // Only every second band, and always the last.
    g_reports.clear();
    MP_RunRowBands(noop, TaskFuncParams{}, 4, 200, 2);
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_NEAR(g_reports[1], 0.7f, 1e-6f);

    // Row bands taken by walkers report the same steps in band order.
    for (int threads : {1, 3}) {
        MP_SetThreadCountInternal(threads);
        g_reports.clear();
        MP_RunRowBands(noop, TaskFuncParams{}, 4, 600);
        const std::vector<float> joined = g_reports;
        g_reports.clear();
        MP_RunRowBandsQueued(noop, TaskFuncParams{}, 4, 600);
        EXPECT_EQ(g_reports, joined) << threads << " threads";
        g_reports.clear();
        MP_RunRowBandsQueued(noop, TaskFuncParams{}, 4, 600, 2);
        ASSERT_FALSE(g_reports.empty());
        EXPECT_NEAR(g_reports.back(), 0.7f, 1e-6f);
    }
    MP_SetThreadCountInternal(1);

    MP_SetProgressSink(nullptr);
    MP_SetProgressTriple(-1, 0.0f, 1.0f);
}

}  // namespace test_runner
