// Working buffers of the bilateral passes that write into the scratch image.
#include "MP_DeNoiseBilateralBuffers.h"

#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_WindowShape.h"

#include <cstdint>

int32_t MP_BilateralPrepareBuffers(SBilateralJob& c, SBilateralBuffers& b, int32_t geometryRow,
                                   MP_Params* p)
{
    b.pixels = MP_PixelCount(c.width, c.height);
    // The buffer takes 8 bytes per pixel, 6 for the image and 2 for the plane, so this check keeps
    // the byte count and element offsets within ptrdiff_t.
    if (uint64_t(b.pixels) > uint64_t(PTRDIFF_MAX) / 8)
        return MP_OUTOFMEMORY;  // beyond what an array can hold
    b.scratch = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(b.pixels) * 8));
    if (!b.scratch)
        return MP_OUTOFMEMORY;
    // The plane starts 3 elements (6 bytes) per pixel in: with 100 pixels the image fills elements
    // 0..299 and the plane 300..399.
    c.luminance = b.scratch + b.pixels * 3;
    c.destination = b.scratch;
    return MP_BilateralPrepareWrap(c, b, geometryRow, p);
}

int32_t MP_BilateralPrepareWrap(SBilateralJob& c, SBilateralBuffers& b, int32_t geometryRow,
                                MP_Params* p)
{
    if (c.panorama) {
        b.wrap = MP_WindowWrapTable(c.width, c.reach);
        if (!b.wrap)
            return MP_OUTOFMEMORY;
        // This points at the entry of column 0, so columns -reach..-1 are read at negative indices
        // below it.
        c.wrap = b.wrap.get() + c.reach;
    }
    if (MP_PrepareGeometry(c.width, c.height, geometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    return MP_SUCCESS;
}

void MP_BilateralCopyOut(const SBilateralBuffers& b, uint16_t* dst)
{
    MP_ParallelCopy(dst, b.scratch, b.pixels * 6);
}
