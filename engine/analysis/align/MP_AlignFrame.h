// The common frame of the alignment searches: checks, work area, the
// exposure's bitmap and its match before, the measurement of the
// transformed image, the acceptance test and the timing line. A search
// supplies only its candidate search (which writes the transformed image
// into the work area's result buffer) and what it records on acceptance.
#pragma once

#include "analysis/align/MP_AlignSearch.h"

#include "MP_Timer.h"

#include <cstdint>
#include <memory>

namespace mp_align {

struct WorkArea {
    uint8_t* bitmap = nullptr;   // the exposure's smoothed threshold bitmap
    uint8_t* scratch = nullptr;  // smoothing scratch
    uint16_t* result = nullptr;  // the transformed exposure
    std::unique_ptr<uint8_t[]> own;
};

struct FrameArgs {
    uint8_t* work = nullptr;
    const uint16_t* reference = nullptr;
    uint16_t* exposure = nullptr;
    int32_t width = 0, height = 0;
    float* matchBefore = nullptr;
    float* matchAfter = nullptr;
    const uint8_t* referenceBitmap = nullptr;
    bool flatIsNoStructure = false;   // also reject bitmaps whose percentiles coincide
    const char* logFormat = nullptr;  // timing line (m0, m1, ms), or none
};

// Work area, exposure bitmap, structure test and match before (written to
// *m0). MP_SUCCESS when the search is to run.
EAlignResult prepareFrame(const FrameArgs& a, WorkArea* area, float* m0);
// Bitmap and match of the transformed image (written to *m1); on acceptance
// the result buffer replaces the exposure and MP_SUCCESS is returned.
EAlignResult finishFrame(const FrameArgs& a, const WorkArea& area, float m0, float* m1);
void logFrame(const FrameArgs& a, float m0, float m1, double start);

// Runs the frame around search(area) -> bool (false: the best candidate is
// the identity) and calls accepted() after the exposure was replaced.
template <class Search, class Accepted>
EAlignResult runFrame(const FrameArgs& a, Search&& search, Accepted&& accepted)
{
    const double start = MP_GetPerfCounter();
    if (!a.reference || !a.exposure)
        return MP_ZEROPOINTER;
    float before = 0.0f, after = 0.0f;
    float* m0 = a.matchBefore ? a.matchBefore : &before;
    float* m1 = a.matchAfter ? a.matchAfter : &after;
    WorkArea area;
    EAlignResult r = prepareFrame(a, &area, m0);
    if (r == MP_SUCCESS) {
        r = search(area) ? finishFrame(a, area, *m0, m1) : MP_NOIMPROVEMENT;
        if (r == MP_SUCCESS)
            accepted();
    }
    area.own.reset();
    logFrame(a, *m0, *m1, start);
    return r;
}

// Offsets 0, -1, +1, -2, +2, ... up to +-r: the k-th for k = 0 .. 2r.
inline int32_t alternating(int32_t k) { return (k & 1) ? -((k + 1) / 2) : (k + 1) / 2; }

}  // namespace mp_align
