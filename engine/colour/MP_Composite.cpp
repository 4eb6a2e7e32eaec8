// Shared machinery of the composite colour kernels.
#include "colour/MP_Composite.h"

#include "MP_Geometry.h"
#include "MP_Progress.h"

#include <cstdlib>
#include <cstring>
#include <limits>

// Returns null for an empty size, so callers cannot tell that case apart from a failed allocation.
uint16_t* MP_CompositeAllocImage(int32_t w, int32_t h, int32_t dbpp)
{
    if (w <= 0 || h <= 0)
        return nullptr;
    // The byte count is taken per pixel, at least 6. For example, 4000 x 3000 with dbpp 8 gives
    // 12,000,000 pixels x 8 = 96,000,000 bytes.
    const uint64_t bpp = uint64_t(dbpp > 6 ? dbpp : 6);
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    // Rejects sizes whose byte count would not fit in size_t before the product is formed.
    if (pixels > std::numeric_limits<size_t>::max() / bpp)
        return nullptr;
    return static_cast<uint16_t*>(std::malloc(size_t(pixels * bpp)));
}

void MP_CompositeClearRows(MP_Params& block) { std::memset(block.p, 0, sizeof(block.p)); }

void MP_CompositeStepRows(MP_Params& block, int32_t layerRow, int32_t geometryRow)
{
    std::memset(block.p[layerRow], 0, sizeof(block.p[layerRow]));
    // Entry 0 of the layer row stays zero after the memset. Entry 1 is set to 100.
    block.p[layerRow][1] = 100.0f;
    std::memset(block.p[geometryRow], 0, sizeof(block.p[geometryRow]));
}

void MP_CompositeSetCurve(MP_Params& block, int32_t row, const float curve[2 * MP_CURVE_POINTS])
{
    // Only the first twelve floats of the row are written; the rest of the row keeps its values.
    std::memcpy(block.p[row], curve, sizeof(float) * 2 * MP_CURVE_POINTS);
}

void MP_CompositeInnerCurve(const float x[4], const float y[4], float curve[2 * MP_CURVE_POINTS])
{
    // Points are (x, y) pairs, so the four inner points fill indices 2..9 between the fixed end
    // points.
    curve[0] = 0.0f;
    curve[1] = 0.0f;
    for (int32_t k = 0; k < 4; ++k) {
        curve[2 * k + 2] = x[k];
        curve[2 * k + 3] = y[k];
    }
    curve[10] = 1.0f;
    curve[11] = 1.0f;
}

void MP_CompositeProgress(float fraction)
{
    // For example, offset 0.2, span 0.5 and fraction 0.5 report 0.45.
    MP_ReportProgress(MP_GetProgressHandle(),
                      MP_GetProgressOffset() + fraction * MP_GetProgressSpan());
}

int32_t MP_CompositeFinish(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           uint16_t* effect, MP_Params* params, int32_t layerRow,
                           int32_t geometryRow)
{
    // Geometry is prepared before the job context is touched, so a failure here leaves both c and
    // dst unchanged.
    if (MP_PrepareGeometry(w, h, geometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    MP_ColourBeginJob(c, w, h, src, dst, params, layerRow);
    // The effect image is passed as the blend's third input; it is set after MP_ColourBeginJob,
    // which would otherwise set up the context without it.
    c.third = effect;
    MP_FrameFinalBlend(c);
    return MP_SUCCESS;
}
