// Match measures of two bitmaps: the sampled match of the searches, the
// full comparison (single-threaded and in row tasks) and the comparison of
// an image against a reference bitmap.
#include "analysis/align/MP_AlignBitmaps.h"

#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Job context of the parallel comparison.
struct SAlignDifferenceJob : SJobContext {
    const uint8_t* a = nullptr;
    const uint8_t* b = nullptr;
    int64_t* counts = nullptr;  // one slot per task
};

// There is one shared context, so a second MP_CalcImageDifference running at the same time would
// overwrite its pointers and counts.
SAlignDifferenceJob g_job;

inline int64_t countEqual(const uint8_t* a, const uint8_t* b, int64_t n)
{
    int64_t count = 0;
    for (int64_t i = 0; i < n; ++i)
        count += a[i] == b[i];
    return count;
}

// Missing bitmaps or an empty size make every measure return 0.
bool usable(const uint8_t* a, const uint8_t* b, int32_t w, int32_t h)
{
    return a && b && w > 0 && h > 0;
}

}  // namespace

// Rows [begin, end) of the parallel comparison into the task's slot.
void MP_CalcImageDifference_Rows(TaskFuncParams t)
{
    const auto* job = static_cast<const SAlignDifferenceJob*>(t.context);
    // The width is taken as 64-bit so that the row offsets begin x width cannot overflow.
    const int64_t w = job->width;
    job->counts[t.index] =
        countEqual(job->a + t.begin * w, job->b + t.begin * w, (int64_t(t.end) - t.begin) * w);
}

// Samples rows and columns 0, 4, 8 and so on. For example, 10 x 10 gives 9 samples over a divisor
// of 100 x 0.0625 = 6.25, so full agreement yields 1.44.
float MP_CalcBitmapMatch(const uint8_t* a, const uint8_t* b, int32_t width, int32_t height)
{
    if (!usable(a, b, width, height))
        return 0.0f;
    int64_t count = 0;
    for (int32_t y = 0; y < height; y += 4) {
        const uint8_t* ra = a + int64_t(y) * width;
        const uint8_t* rb = b + int64_t(y) * width;
        for (int32_t x = 0; x < width; x += 4)
            count += ra[x] == rb[x];
    }
    return float(double(count) / (double(int64_t(width) * height) * 0.0625));
}

float MP_CalcBitmapDifference(const uint8_t* a, const uint8_t* b, int32_t width, int32_t height)
{
    if (!usable(a, b, width, height))
        return 0.0f;
    const int64_t n = int64_t(width) * height;
    return float(double(countEqual(a, b, n)) / double(n));
}

float MP_CalcImageDifference(const uint8_t* a, const uint8_t* b, int32_t width, int32_t height)
{
    if (!usable(a, b, width, height))
        return 0.0f;
    const int32_t threads = std::max(1, MP_GetThreadCount());
    // Value-initialised to zero, so the slots of skipped empty slices add nothing to the total.
    std::unique_ptr<int64_t[]> counts(new (std::nothrow) int64_t[size_t(threads)]());
    if (!counts)
        return 0.0f;
    g_job.width = width;
    g_job.height = height;
    g_job.a = a;
    g_job.b = b;
    g_job.counts = counts.get();
    TaskFuncParams t;
    t.x0 = 0;
    t.x1 = width;
    t.context = &g_job;
    int64_t begin = 0;
    for (int32_t j = 0; j < threads; ++j) {
        // Slice j ends at (j + 1) x height / threads. For example, height 3 with 4 threads gives
        // ends 0, 1, 2, 3, so slice 0 is empty and skipped while rows 0, 1 and 2 go to slices 1 to
        // 3.
        const int64_t end = std::min<int64_t>(height, (int64_t(j) + 1) * height / threads);
        if (end > begin) {
            t.begin = int32_t(begin);
            t.end = int32_t(end);
            t.index = j;
            MP_RunTask(MP_CalcImageDifference_Rows, t);
            begin = end;
        }
    }
    // All tasks must finish before their slots are summed.
    MP_WaitForTasks();
    int64_t total = 0;
    for (int32_t j = 0; j < threads; ++j)
        total += counts[j];
    // The counts array is freed on return, so the shared context must not keep pointing to it.
    g_job.counts = nullptr;
    return float(double(total) / double(int64_t(width) * height));
}

float MP_CalcAlignDifference(const uint8_t* reference, uint8_t* scratch, uint8_t* destination,
                             const uint16_t* image, int32_t width, int32_t height)
{
    if (!reference || !scratch || !destination || !image || width < 1 || height < 1)
        return 0.0f;
    // Uses the threshold bitmap and radius-2 smoothing, so the result is comparable only with a
    // reference bitmap built the same way.
    MP_CalcThresholdBitmap(image, destination, width, height, nullptr, nullptr, nullptr);
    MP_SmoothBitmap(2, width, height, destination, scratch);
    return MP_CalcBitmapDifference(reference, destination, width, height);
}
