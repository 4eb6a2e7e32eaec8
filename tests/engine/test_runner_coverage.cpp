// Every slicing helper of the runner covers its range exactly once, with no
// gap and no overlap, for every size and thread count; band progress ends at
// offset + span.
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace test_runner_coverage {

namespace {

std::vector<int32_t> sweepSizes(int32_t upTo)
{
    std::vector<int32_t> sizes;
    for (int32_t s = 1; s <= upTo; ++s)
        sizes.push_back(s);
    for (int32_t s : {4000, 6000, 8192, 24000, 100003})
        sizes.push_back(s);
    return sizes;
}

// Contiguous slices from 0 must end exactly at the total.
struct SCoverage {
    int32_t begin = 0;
    bool ok = true;
    void take(int32_t end)
    {
        if (end < begin)
            ok = false;
        begin = std::max(begin, end);
    }
};

}  // namespace

// The slice ends themselves, over the whole sweep: integer ends, monotone,
// and the last one equal to the total.
TEST(RunnerCoverage, SliceEndsCoverEveryItemForEverySizeAndThreadCount)
{
    for (int32_t total : sweepSizes(5000)) {
        for (int32_t n = 1; n <= 32; ++n) {
            SCoverage pass;
            for (int32_t i = 1; i <= n; ++i)
                pass.take(MP_SliceEnd(i, n, total));
            ASSERT_TRUE(pass.ok && pass.begin == total) << total << " items, " << n << " slices";

            for (int32_t rows : {64, 16}) {
                const int32_t bands = MP_RowBandCount(total, n, rows);
                SCoverage c;
                for (int32_t b = 0; b < bands; ++b)
                    for (int32_t i = 1; i <= n; ++i)
                        c.take(MP_BandSliceEnd(b, bands, i, n, total));
                ASSERT_TRUE(c.ok && c.begin == total)
                    << total << " rows, " << n << " threads, " << rows << " rows a band";
            }
            for (int32_t m : {1, 2, 5}) {
                const int32_t bands = MP_ColumnBandCount(total, n, m);
                ASSERT_EQ(MP_ColumnBandStart(0, bands, total), 0);
                ASSERT_EQ(MP_ColumnBandStart(bands, bands, total), total);
            }
        }
    }
}

TEST(RunnerCoverage, SliceEndsKeepTheExactTruncatedBoundaries)
{
    // 600 rows, 1 thread, 9 bands: band ends 66, 133, ..., 533 and 600
    // (a floating-point sum gives 599.999... for the last).
    const int32_t expected[] = {66, 133, 200, 266, 333, 400, 466, 533, 600};
    for (int32_t b = 0; b < 9; ++b)
        EXPECT_EQ(MP_BandSliceEnd(b, 9, 1, 1, 600), expected[b]) << "band " << b;
    EXPECT_EQ(MP_RowBandCount(600, 1), 9);
    EXPECT_EQ(MP_RowBandCount(2048, 8), 4);
    EXPECT_EQ(MP_RowBandCount(100, 8), 1);
    EXPECT_EQ(MP_RowBandCount(0, 8), 1);
    EXPECT_EQ(MP_ColumnBandCount(300, 2), 2);
    EXPECT_EQ(MP_ColumnBandCount(300, 2, 5), 10);
    EXPECT_EQ(MP_SliceEnd(2, 3, 65536), 43690);
}

namespace {

// Hits per row or column of the last pass; filled by the workers.
struct SHits {
    std::unique_ptr<std::atomic<int32_t>[]> count;
    int32_t size = 0;
    std::atomic<int32_t> stray{0};

    void reset(int32_t n)
    {
        if (n > size) {
            count.reset(new std::atomic<int32_t>[size_t(n)]);
            size = n;
        }
        for (int32_t i = 0; i < size; ++i)
            count[i] = 0;
        stray = 0;
    }
    void hit(int32_t i)
    {
        if (i < 0 || i >= size)
            ++stray;
        else
            ++count[i];
    }
    // True when items 0..total-1 were each hit once and nothing else was.
    bool once(int32_t total) const
    {
        if (stray != 0)
            return false;
        for (int32_t i = 0; i < size; ++i)
            if (count[i] != (i < total ? 1 : 0))
                return false;
        return true;
    }
};

SHits g_hits;
float g_lastReport = -1.0f;
int32_t g_reports = 0;

void hitRange(TaskFuncParams t)
{
    for (int32_t i = t.begin; i < t.end; ++i)
        g_hits.hit(i);
}

void hitColumns(TaskFuncParams t)
{
    for (int32_t x = t.x0; x < t.x1; x += t.spare0)
        g_hits.hit(x);
}

void recordProgress(int32_t level, float fraction)
{
    if (level == 0) {
        g_lastReport = fraction;
        ++g_reports;
    }
}

struct SProgressCapture {
    SProgressCapture()
    {
        MP_SetProgressSink(recordProgress);
        MP_SetProgressTriple(0, 0.25f, 0.5f);
    }
    ~SProgressCapture()
    {
        MP_SetProgressSink(nullptr);
        MP_SetProgressTriple(-1, 0.0f, 1.0f);
        MP_SetThreadCountInternal(1);
    }
    void reset()
    {
        g_lastReport = -1.0f;
        g_reports = 0;
    }
};

// The sizes the runners are driven over with real tasks (the slice ends
// themselves are swept in full above): every size up to 300, every third up
// to 700, the sizes of the lost-row reports and a few large ones.
std::vector<int32_t> runnerSizes()
{
    std::vector<int32_t> sizes;
    for (int32_t s = 1; s <= 700; s += s < 300 ? 1 : 3)
        sizes.push_back(s);
    for (int32_t s : {770, 1537, 1882, 2999, 3000, 4000, 24000})
        sizes.push_back(s);
    return sizes;
}

}  // namespace

TEST(RunnerCoverage, PassesVisitEveryItemOnce)
{
    SProgressCapture progress;
    for (int32_t total : runnerSizes()) {
        for (int32_t n : {1, 2, 3, 6, 7, 8, 13, 32}) {
            MP_SetThreadCountInternal(n);
            const auto trace = ::testing::Message() << total << " items, " << n << " threads";

            g_hits.reset(total);
            MP_RunRowPass(hitRange, TaskFuncParams{}, 1, total);
            ASSERT_TRUE(g_hits.once(total)) << "row pass, " << trace;

            g_hits.reset(total);
            MP_RunTablePass(hitRange, TaskFuncParams{}, total);
            ASSERT_TRUE(g_hits.once(total)) << "table pass, " << trace;

            g_hits.reset(total);
            MP_RunColumnPass(hitRange, TaskFuncParams{}, total);
            ASSERT_TRUE(g_hits.once(total)) << "column pass, " << trace;

            g_hits.reset(total);
            TaskFuncParams whole;
            whole.begin = 0;
            whole.end = total;
            MP_RunSingleTask(hitRange, whole);
            ASSERT_TRUE(g_hits.once(total)) << "single task, " << trace;
        }
    }
}

TEST(RunnerCoverage, BandsVisitEveryRowOrColumnOnceAndEndProgressAtTheSpan)
{
    SProgressCapture progress;
    for (int32_t total : runnerSizes()) {
        for (int32_t n : {1, 2, 3, 6, 7, 8, 13, 32}) {
            MP_SetThreadCountInternal(n);
            const auto trace = ::testing::Message() << total << " items, " << n << " threads";
            for (int32_t rows : {64, 16}) {
                for (int32_t every : {1, 8}) {
                    g_hits.reset(total);
                    progress.reset();
                    MP_RunRowBands(hitRange, TaskFuncParams{}, 1, total, every, rows);
                    ASSERT_TRUE(g_hits.once(total)) << "row bands of " << rows << ", " << trace;
                    ASSERT_EQ(g_lastReport, 0.75f) << "row bands of " << rows << ", " << trace;
                }
            }
            for (int32_t m : {1, 5}) {
                g_hits.reset(total);
                progress.reset();
                MP_RunColumnBands(hitColumns, TaskFuncParams{}, total, 1, 1, m);
                ASSERT_TRUE(g_hits.once(total)) << "column bands x" << m << ", " << trace;
                ASSERT_EQ(g_lastReport, 0.75f) << "column bands x" << m << ", " << trace;
            }
        }
    }
}

TEST(RunnerCoverage, ARowBandPassWithoutProgressReportsNothing)
{
    SProgressCapture progress;
    progress.reset();
    MP_SetThreadCountInternal(3);
    g_hits.reset(600);
    MP_RunRowBands(hitRange, TaskFuncParams{}, 1, 600, -1);
    EXPECT_TRUE(g_hits.once(600));
    EXPECT_EQ(g_reports, 0);
}

}  // namespace test_runner_coverage
