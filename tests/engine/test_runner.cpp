#include "MP_Runner.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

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
    for (const Case c : {Case{8, 100, 1}, Case{8, 1000, 1}, Case{8, 2048, 4}, Case{3, 1000, 5}}) {
        MP_SetThreadCountInternal(c.threads);
        MP_RunRowBands(recordRange, TaskFuncParams{}, 1, c.height);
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
