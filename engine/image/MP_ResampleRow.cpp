// Row resamplers of the alignment zoom, weighted by the zoom weight table.
#include "MP_Resample.h"

#include "MP_Core.h"
#include "MP_Samplers.h"

#include <algorithm>
#include <cmath>

namespace {

// The zoom weight table of the samplers (65,536 weights 0..16384).
const int32_t* zoomWeights() { return MP_GetZoomTable(); }

// Position truncated toward zero, saturated far outside any image (a value
// that is not a number counts as 0).
int64_t truncPosition(float v)
{
    if (!(v > -1.0e15f))
        return v == v ? -1000000000000000LL : 0;
    if (!(v < 1.0e15f))
        return 1000000000000000LL;
    return int64_t(v);
}

int32_t weightOf(const int32_t* z, float v, int64_t i)
{
    // A position past the truncation range (or NaN) has a fraction outside
    // 0..1; its conversion saturates and the index stays in the table.
    const float f = v - float(i);
    return z[MP_FloatToInt(f * 65535.0f) & 0xffff];
}

int32_t clampIndex(int64_t i, int32_t n) { return int32_t(std::clamp<int64_t>(i, 0, n - 1)); }

template <bool Clamped>
void resampleRow(float startX, float step, float y, int32_t width, int32_t height,
                 const uint16_t* src, uint16_t* dst)
{
    if (!src || !dst || width < 1 || height < 1)
        return;
    const int32_t* z = zoomWeights();
    const int64_t iy = truncPosition(y);
    const int32_t r1 = clampIndex(iy, height), r2 = std::min(r1 + 1, height - 1);
    const int32_t wy = weightOf(z, y, iy);
    const uint16_t* row1 = src + int64_t(r1) * width * 3;
    const uint16_t* row2 = src + int64_t(r2) * width * 3;
    float x = startX;
    for (int32_t k = 0; k < width; ++k, x += step) {
        const int64_t ix = truncPosition(x);
        if (Clamped && (ix < 0 || ix >= width))
            continue;
        const int32_t wx = weightOf(z, x, ix);
        const int32_t c1 = clampIndex(ix, width), c2 = std::min(c1 + 1, width - 1);
        for (int c = 0; c < 3; ++c) {
            const int32_t left = (row1[c1 * 3 + c] * (16384 - wy) + row2[c1 * 3 + c] * wy) >> 14;
            const int32_t right = (row1[c2 * 3 + c] * (16384 - wy) + row2[c2 * 3 + c] * wy) >> 14;
            dst[k * 3 + c] = uint16_t((left * (16384 - wx) + right * wx) >> 14);
        }
    }
}

}  // namespace

void MP_ResampleRowBilinear(float startX, float step, float y, int32_t width, int32_t height,
                            const uint16_t* source, uint16_t* destinationRow)
{
    resampleRow<false>(startX, step, y, width, height, source, destinationRow);
}

void MP_ResampleRowBilinearClamped(float startX, float step, float y, int32_t width, int32_t height,
                                   const uint16_t* source, uint16_t* destinationRow)
{
    resampleRow<true>(startX, step, y, width, height, source, destinationRow);
}
