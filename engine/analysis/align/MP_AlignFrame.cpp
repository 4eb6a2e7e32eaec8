// The common frame of the alignment searches.
#include "analysis/align/MP_AlignFrame.h"

#include "MP_State.h"
#include "analysis/align/MP_AlignBitmaps.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace mp_align {

namespace {

// Lays one block out as bitmap (offset 0), scratch (offset pixels) and RGB48 result (offset 2 x
// pixels bytes). Without a caller's block, one is allocated into area->own, which keeps it until
// the area is reset.
bool takeWorkArea(uint8_t* work, int64_t pixels, WorkArea* area)
{
    if (!work) {
        area->own.reset(new (std::nothrow) uint8_t[size_t(pixels * MP_ALIGN_WORK_BYTES_PER_PIXEL)]);
        work = area->own.get();
        if (!work)
            return false;
    }
    area->bitmap = work;
    area->scratch = work + pixels;
    area->result = reinterpret_cast<uint16_t*>(work + 2 * pixels);
    return true;
}

// The bitmap in the work area, smoothed with radius 2, and its match with
// the reference; false when the smoothing has no memory.
bool smoothAndMatch(const FrameArgs& a, const WorkArea& area, float* match)
{
    if (!MP_SmoothBitmap(2, a.width, a.height, area.bitmap, area.scratch))
        return false;
    *match = MP_CalcBitmapMatch(a.referenceBitmap, area.bitmap, a.width, a.height);
    return true;
}

}  // namespace

// Checks run cheapest first. An exposure whose match already reaches done_match returns
// MP_NOALIGNNEEDED, so the search is skipped.
EAlignResult prepareFrame(const FrameArgs& a, WorkArea* area, float* m0)
{
    if (a.width < 1 || a.height < 1)  // an empty image has no structure to align on
        return MP_NOSTRUCTURE;
    const int64_t pixels = int64_t(a.width) * a.height;
    if (!a.referenceBitmap ||
        pixels > std::numeric_limits<int64_t>::max() / MP_ALIGN_WORK_BYTES_PER_PIXEL ||
        !takeWorkArea(a.work, pixels, area))
        return MP_OUTOFMEMORY;
    float low = 0.0f, median = 0.0f, high = 0.0f, match = 0.0f;
    MP_CalcAlignBitmap(a.exposure, area->bitmap, a.width, a.height, &low, &median, &high);
    // An 83 % percentile near black, or a 17 % percentile near white, means almost the whole image
    // falls into one level.
    if (high < 0.001f || low > 0.999f)
        return MP_NOSTRUCTURE;
    if (a.flatIsNoStructure && std::fabs(low - median) < 0.0001f &&
        std::fabs(high - median) < 0.0001f)
        return MP_NOSTRUCTURE;
    if (!smoothAndMatch(a, *area, &match))
        return MP_OUTOFMEMORY;
    *m0 = match;
    return match >= MP_GetAlignQuality().done_match ? MP_NOALIGNNEEDED : MP_SUCCESS;
}

// The result's bitmap overwrites the exposure's bitmap, which is no longer needed here.
EAlignResult finishFrame(const FrameArgs& a, const WorkArea& area, float m0, float* m1)
{
    float match = 0.0f;
    MP_CalcAlignBitmap(area.result, area.bitmap, a.width, a.height, nullptr, nullptr, nullptr);
    if (!smoothAndMatch(a, area, &match))
        return MP_OUTOFMEMORY;
    *m1 = match;
    const SAlignQuality& q = MP_GetAlignQuality();
    // The test is written as a negation, so a NaN match is rejected. For example, m0 0.80,
    // min_gain 0.01 and match 0.805 give MP_NOIMPROVEMENT.
    if (!(m0 + q.min_gain < match && match >= q.min_match))
        return MP_NOIMPROVEMENT;
    // Only an accepted result replaces the exposure, at six bytes per RGB48 pixel.
    std::memcpy(a.exposure, area.result, size_t(int64_t(a.width) * a.height * 6));
    return MP_SUCCESS;
}

void logFrame(const FrameArgs& a, float m0, float m1, double start)
{
    if (a.logFormat && MP_GetTimingLog())
        std::printf(a.logFormat, m0, m1, MP_GetElapsedMs(start));
}

}  // namespace mp_align
