/*
 * applyStencils copies the image first and then has the engine draw every unit from that copy onto
 * the image; drawStencils only hands the table's arrays to MP_DrawStencilMarks.
 */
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

EStencilsApplied applyStencils(const SCompactStencils& stencils, uint16_t* image, int width,
                               int height)
{
    if (stencils.count <= 0 || !image || width <= 0 || height <= 0)
        return EStencilsApplied::Nothing;
    // Three 16-bit channels per pixel, counted in size_t so that a large image does not overflow
    // int.
    const size_t values = size_t(width) * size_t(height) * 3u;
    // nothrow turns a failed allocation into OutOfMemory instead of an exception.
    std::unique_ptr<uint16_t[]> before(new (std::nothrow) uint16_t[values]);
    if (!before)
        return EStencilsApplied::OutOfMemory;
    std::memcpy(before.get(), image, values * sizeof(uint16_t));
    drawStencils(stencils, width, height, image, before.get());
    return EStencilsApplied::Drawn;
}
