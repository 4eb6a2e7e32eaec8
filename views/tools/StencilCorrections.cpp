#include "StencilCorrections.h"

#include "StencilTable.h"

#include "engine/analysis/align/MP_StencilMatch.h"

#include <cstring>
#include <memory>
#include <new>

void drawStencils(const SCompactStencils& stencils, int width, int height, uint16_t* destination,
                  const uint16_t* source)
{
    MP_DrawStencilMarks(stencils.count, stencils.targetX.data(), stencils.targetY.data(),
                        stencils.size.data(), stencils.sourceX.data(), stencils.sourceY.data(), width,
                        height, destination, source);
}

bool applyStencils(const SCompactStencils& stencils, uint16_t* image, int width, int height)
{
    if (stencils.count <= 0 || !image || width <= 0 || height <= 0)
        return false;
    const size_t values = size_t(width) * size_t(height) * 3u;
    std::unique_ptr<uint16_t[]> before(new (std::nothrow) uint16_t[values]);
    if (before)
        std::memcpy(before.get(), image, values * sizeof(uint16_t));
    // Without memory for the copy the patches come from the image being
    // corrected: the same picture as long as no source overlaps an earlier
    // unit's target, which the best-match search keeps so.
    drawStencils(stencils, width, height, image, before ? before.get() : image);
    return true;
}
