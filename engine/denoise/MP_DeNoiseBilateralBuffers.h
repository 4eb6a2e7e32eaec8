// Working buffers of the bilateral passes that write into the engine's
// scratch image and copy it to the destination when the rows are done:
// the scratch image with their luminance plane behind it, the panorama wrap
// table and the geometry row.
#pragma once

#include "MP_DeNoiseBilateral.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// What a pass holds while it runs.
struct SBilateralBuffers {
    std::unique_ptr<int32_t[]> wrap;  // panorama column wrap table
    uint16_t* scratch = nullptr;      // the engine's scratch image
    size_t pixels = 0;
};

// For the job's width and height: c.destination the scratch image (the
// workers write 6 bytes per pixel whatever the declared size, so it takes 6
// bytes per pixel), c.luminance the plane in the 2 bytes per pixel after it
// (the grow-only scratch buffer keeps the plane's pages from call to call,
// where a fresh plane would fault in every page on every call), c.wrap in
// panorama mode, and the geometry sets of `geometryRow` prepared.
// MP_OUTOFMEMORY when any of them cannot be had.
int32_t MP_BilateralPrepareBuffers(SBilateralJob& c, SBilateralBuffers& b, int32_t geometryRow,
                                   MP_Params* p);

// Only the panorama wrap table (into b.wrap and c.wrap) and the geometry sets
// of `geometryRow`, for passes that place their planes themselves.
int32_t MP_BilateralPrepareWrap(SBilateralJob& c, SBilateralBuffers& b, int32_t geometryRow,
                                MP_Params* p);

// The scratch image into dst, 6 bytes per pixel, in slices on the threads.
void MP_BilateralCopyOut(const SBilateralBuffers& b, uint16_t* dst);
