// Parallel row-task runner and the slicing conventions of kernel passes.
#include "MP_Runner.h"

#include "MP_Progress.h"
#include "MP_State.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Futures of the slices of the current pass; capacity is kept between passes.
// One list per dispatching thread: a preset thumbnail rendered on a worker
// may queue its slices while the GUI thread queues its own, and each joins
// only what it queued.
std::vector<QFuture<void>>& futureList()
{
    thread_local std::vector<QFuture<void>> list = [] {
        std::vector<QFuture<void>> v;
        v.reserve(256);
        return v;
    }();
    return list;
}

int32_t threadCount() { return std::max(1, MP_GetThreadCount()); }

}  // namespace

void MP_StartTask(MP_TaskFunc worker, TaskFuncParams params)
{
    futureList().push_back(
        QtConcurrent::run(QThreadPool::globalInstance(), [worker, params] { worker(params); }));
}

void MP_RunTask(MP_TaskFunc worker, TaskFuncParams params) { MP_StartTask(worker, params); }

void MP_WaitForTasks()
{
    auto& list = futureList();
    for (auto& f : list)
        f.waitForFinished();
    list.clear();
}

int MP_PendingTaskCount() { return int(futureList().size()); }

int32_t MP_SliceEnd(int32_t i, int32_t n, int32_t total)
{
    const int64_t end = int64_t(i) * total / std::max<int64_t>(1, n);
    return int32_t(std::min<int64_t>(end, total));
}

int32_t MP_BandSliceEnd(int32_t b, int32_t bands, int32_t i, int32_t n, int32_t total)
{
    const int64_t slices = std::max<int64_t>(1, int64_t(n) * bands);
    const int64_t end = (int64_t(b) * n + i) * total / slices;
    return int32_t(std::min<int64_t>(end, total));
}

int32_t MP_RowBandCount(int32_t height, int32_t n, int32_t bandRows)
{
    const int64_t perBand = int64_t(std::max(1, bandRows)) * std::max(1, n);
    return int32_t(std::max<int64_t>(1, height / perBand));
}

int32_t MP_ColumnBandCount(int32_t width, int32_t n, int32_t multiplier)
{
    const int64_t base = width / (int64_t(64) * std::max(1, n));
    return int32_t(std::clamp<int64_t>(int64_t(std::max(1, multiplier)) * base, 1, INT32_MAX));
}

int32_t MP_ColumnBandStart(int32_t k, int32_t bands, int32_t width)
{
    return int32_t(std::clamp<int64_t>(int64_t(width) * k / std::max(1, bands), 0, width));
}

namespace {

// Queues the n contiguous slices of [first, first + total) and joins them.
void runSlices(MP_TaskFunc worker, TaskFuncParams tfp, int32_t n, int32_t total, int32_t first)
{
    int32_t begin = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t end = MP_SliceEnd(i, n, total);
        if (begin < end) {
            tfp.begin = first + begin;
            tfp.end = first + end;
            tfp.index = i - 1;
            MP_RunTask(worker, tfp);
        }
        begin = std::max(begin, end);
    }
    MP_WaitForTasks();
}

}  // namespace

void MP_RunTablePass(MP_TaskFunc worker, TaskFuncParams tfp, int32_t entries)
{
    runSlices(worker, tfp, threadCount(), entries, 0);
}

void MP_RunRowPass(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height)
{
    MP_RunRowPassCapped(worker, tfp, width, height, threadCount());
}

void MP_RunRowPassCapped(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height,
                         int32_t maxSlices)
{
    tfp.x0 = 0;
    tfp.x1 = width;
    runSlices(worker, tfp, std::clamp(threadCount(), 1, std::max(1, maxSlices)), height, 0);
}

void MP_RunColumnPass(MP_TaskFunc worker, TaskFuncParams tfp, int32_t total, int32_t first)
{
    runSlices(worker, tfp, threadCount(), total, first);
}

namespace {

// Appends the non-empty slices of row band b (slice i ends at
// MP_BandSliceEnd(b, bands, i, n, height)); `begin` is where the band starts
// and becomes where it ends.
void addRowBandSlices(std::vector<TaskFuncParams>& slices, TaskFuncParams tfp, int32_t b,
                      int32_t bands, int32_t n, int32_t height, int32_t& begin)
{
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t end = MP_BandSliceEnd(b, bands, i, n, height);
        if (begin < end) {
            tfp.begin = begin;
            tfp.end = end;
            tfp.index = i - 1;
            slices.push_back(tfp);
        }
        begin = std::max(begin, end);
    }
}

bool reportsBand(int32_t b, int32_t bands, int32_t progressEvery)
{
    return progressEvery >= 0 &&
           (progressEvery <= 1 || (b + 1) % progressEvery == 0 || b + 1 == bands);
}

}  // namespace

void MP_RunRowBands(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height,
                    int32_t progressEvery, int32_t bandRows)
{
    const int32_t n = threadCount();
    const int32_t bands = MP_RowBandCount(height, n, bandRows);
    tfp.x0 = 0;
    tfp.x1 = width;
    std::vector<TaskFuncParams> slices;
    int32_t begin = 0;
    for (int32_t b = 0; b < bands; ++b) {
        slices.clear();
        addRowBandSlices(slices, tfp, b, bands, n, height, begin);
        for (const TaskFuncParams& slice : slices)
            MP_RunTask(worker, slice);
        MP_WaitForTasks();
        if (reportsBand(b, bands, progressEvery))
            MP_ReportKernelProgress(begin, height);
    }
}

namespace {

// Slice i of the band [first, last) starts at its first column + i and takes
// every n-th column (stride n in spare0, spare1 1).
void addInterleaved(std::vector<TaskFuncParams>& slices, TaskFuncParams tfp, int32_t n,
                    int32_t first, int32_t last)
{
    tfp.spare0 = n;
    tfp.spare1 = 1;
    tfp.x1 = last;
    for (int32_t i = 0; i < n && first + i < last; ++i) {
        tfp.x0 = first + i;
        tfp.index = i;
        slices.push_back(tfp);
    }
}

// Row chunks of each run of column groups: small enough that a thread held
// up by other work delays only a short piece while the others take the rest.
constexpr int32_t kRunRowChunks = 4;

// The band [first, last) cut into groups of g columns (the last one may be
// narrower); run i is the contiguous run of groups trunc(i G / n) ..
// trunc((i + 1) G / n) - 1, handed over as one group (spare0 1, spare1 its
// width), in kRunRowChunks row chunks, added chunk by chunk, so the threads
// work on neighbouring runs of the same rows at once. Each thread keeps the
// rows of its own columns in its cache and shares cache lines of the
// destination with its neighbours only at the run's ends.
void addGroupRuns(std::vector<TaskFuncParams>& slices, TaskFuncParams tfp, int32_t n, int32_t first,
                  int32_t last, int32_t g, int32_t height)
{
    const int64_t groups = (int64_t(last) - first + g - 1) / g;
    tfp.spare0 = 1;
    for (int32_t r = 0; r < kRunRowChunks; ++r) {
        tfp.begin = MP_SliceEnd(r, kRunRowChunks, height);
        tfp.end = MP_SliceEnd(r + 1, kRunRowChunks, height);
        for (int32_t i = 0; i < n && tfp.begin < tfp.end; ++i) {
            const int64_t x0 = first + groups * i / n * g;
            const int64_t x1 = std::min<int64_t>(last, first + groups * (i + 1) / n * g);
            if (x0 >= x1)
                continue;
            tfp.x0 = int32_t(x0);
            tfp.x1 = int32_t(x1);
            tfp.spare1 = int32_t(x1 - x0);
            tfp.index = i;
            slices.push_back(tfp);
        }
    }
}

// The slices of every band in order, taken one after the other by n
// walkers: n - 1 tasks and the dispatching thread itself (never more slices
// run at once than a pass of n slices would run, one thread runs them all
// in order, and a dispatcher on a busy pool never waits for a task that
// cannot start). A thread that finishes early goes on with the next slice,
// also of the next band, instead of waiting at the band's join; the
// dispatching thread still joins the bands in order and reports progress.
struct SBandQueue : SJobContext {
    SBandQueue(MP_TaskFunc w, int32_t bands)
        : worker(w), pending(new std::atomic<int32_t>[size_t(bands)])
    {
    }
    MP_TaskFunc worker = nullptr;
    std::vector<TaskFuncParams> slices;
    std::vector<int32_t> bandOf;                      // band of each slice
    std::unique_ptr<std::atomic<int32_t>[]> pending;  // unfinished slices per band
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable bandDone;
};

// Runs the next slice not yet taken; false when every slice is taken.
bool runNextSlice(SBandQueue& q)
{
    const size_t i = q.next++;
    if (i >= q.slices.size())
        return false;
    q.worker(q.slices[i]);
    if (q.pending[size_t(q.bandOf[i])].fetch_sub(1) == 1) {
        {
            std::lock_guard<std::mutex> lock(q.mutex);
        }
        q.bandDone.notify_all();
    }
    return true;
}

void walkBands(TaskFuncParams t)
{
    auto& q = *static_cast<SBandQueue*>(t.context);
    while (runNextSlice(q)) {
    }
}

// The dispatching thread's share until band k is done.
void joinBand(SBandQueue& q, int32_t k)
{
    while (q.pending[size_t(k)].load() > 0 && runNextSlice(q)) {
    }
    std::unique_lock<std::mutex> lock(q.mutex);
    q.bandDone.wait(lock, [&] { return q.pending[size_t(k)].load() == 0; });
}

}  // namespace

namespace {

// Runs the queued slices of `bands` bands on n walkers and calls
// progress(k) on this thread once band k (and every band before it) is done.
template <class Progress>
void runQueuedBands(SBandQueue& q, int32_t n, int32_t bands, Progress progress)
{
    TaskFuncParams walker;
    walker.context = &q;
    for (int64_t i = 1; i < std::min<int64_t>(n, int64_t(q.slices.size())); ++i)
        MP_RunTask(walkBands, walker);
    for (int32_t k = 0; k < bands; ++k) {
        joinBand(q, k);
        progress(k);
    }
    MP_WaitForTasks();
}

// Marks the slices added since `before` as band k's.
void closeBand(SBandQueue& q, int32_t k, size_t before)
{
    q.pending[size_t(k)] = int32_t(q.slices.size() - before);
    q.bandOf.resize(q.slices.size(), k);
}

}  // namespace

void MP_RunColumnBands(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height,
                       int32_t progressEvery, int32_t bandMultiplier, int32_t groupWidth)
{
    const int32_t n = threadCount();
    const int32_t bands = MP_ColumnBandCount(width, n, bandMultiplier);
    const int32_t group = std::max(1, groupWidth);
    tfp.begin = 0;
    tfp.end = height;
    SBandQueue q(worker, bands);
    for (int32_t k = 0; k < bands; ++k) {
        const int32_t first = MP_ColumnBandStart(k, bands, width);
        const int32_t last = MP_ColumnBandStart(k + 1, bands, width);
        const size_t before = q.slices.size();
        if (group > 1)
            addGroupRuns(q.slices, tfp, n, first, last, group, height);
        else
            addInterleaved(q.slices, tfp, n, first, last);
        closeBand(q, k, before);
    }
    runQueuedBands(q, n, bands, [&](int32_t k) {
        // done = (k + 1) / nb x W, not truncated to a whole column.
        if (width > 0 && (progressEvery <= 1 || (k + 1) % progressEvery == 0 || k + 1 == bands))
            MP_ReportProgress(MP_GetProgressHandle(),
                              MP_GetProgressOffset() +
                                  float(double(k + 1) / double(bands)) * MP_GetProgressSpan());
    });
}

void MP_RunRowBandsQueued(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height,
                          int32_t progressEvery, int32_t bandRows)
{
    const int32_t n = threadCount();
    const int32_t bands = MP_RowBandCount(height, n, bandRows);
    tfp.x0 = 0;
    tfp.x1 = width;
    SBandQueue q(worker, bands);
    std::vector<int32_t> bandEnd(size_t(bands), 0);
    int32_t begin = 0;
    for (int32_t b = 0; b < bands; ++b) {
        const size_t before = q.slices.size();
        addRowBandSlices(q.slices, tfp, b, bands, n, height, begin);
        bandEnd[size_t(b)] = begin;
        closeBand(q, b, before);
    }
    runQueuedBands(q, n, bands, [&](int32_t b) {
        if (reportsBand(b, bands, progressEvery))
            MP_ReportKernelProgress(bandEnd[size_t(b)], height);
    });
}

void MP_RunSingleTask(MP_TaskFunc worker, TaskFuncParams tfp)
{
    tfp.index = 0;
    MP_RunTask(worker, tfp);
    MP_WaitForTasks();
}

namespace {

constexpr size_t kCopyBlock = size_t(1) << 16;

struct SCopyJob : SJobContext {
    const unsigned char* from = nullptr;
    unsigned char* to = nullptr;
    size_t bytes = 0;
};

// Blocks [begin, end) of the copy; the last block ends at the copy's end.
void CopyBlocks(TaskFuncParams t)
{
    const auto* c = static_cast<const SCopyJob*>(t.context);
    const size_t begin = size_t(t.begin) * kCopyBlock;
    const size_t end = std::min(c->bytes, size_t(t.end) * kCopyBlock);
    if (begin < end)
        std::memcpy(c->to + begin, c->from + begin, end - begin);
}

}  // namespace

void MP_ParallelCopy(void* dst, const void* src, size_t bytes)
{
    const size_t blocks = (bytes + kCopyBlock - 1) / kCopyBlock;
    if (blocks <= 1 || blocks > size_t(INT32_MAX)) {
        if (bytes > 0)
            std::memcpy(dst, src, bytes);
        return;
    }
    SCopyJob job;
    job.from = static_cast<const unsigned char*>(src);
    job.to = static_cast<unsigned char*>(dst);
    job.bytes = bytes;
    TaskFuncParams t;
    t.context = &job;
    MP_RunColumnPass(CopyBlocks, t, int32_t(blocks));
}
