// Geometry sets: soft-edged elliptical or rectangular areas that limit where
// an operator's effect applies, their engine-owned lookup tables and the
// per-pixel geometry opacity.
//
// A CPU kernel entry that blends geometry calls MP_PrepareGeometry once with
// its geometry row before its passes; its workers then read the opacity of a
// pixel through the final-blend helpers of MP_Blend.h (or directly through
// MP_GeometryOpacityAt with the view of MP_GetGeometryView).
#pragma once

#include "MP_Core.h"

#include <cstdint>

#define MP_GEOMETRY_SHARPNESS_EXP 0.08f
#define MP_GEOMETRY_LOW_CLIPPING 0.0025f
#define MP_GEOMETRY_FALLOFF_SIZE 16384
#define MP_GEOMETRY_ONE 0x10000000     // 2^28 = 1.0 of the column and row terms
#define MP_GEOMETRY_INSIDE 0x0FFFFFFF  // largest term still inside a set

// Read-only view of the prepared tables, taken once per worker call.
struct MP_GeometryView {
    const int32_t* terms[MP_MAX_GEOMETRYSETS] = {};  // pairs: [2x] column term, [2y+1] row term
    const float* falloff[MP_MAX_GEOMETRYSETS] = {};  // 16,384 entries per set
    const uint8_t* addIdx = nullptr;                 // 32 additive set indices per row
    const int32_t* addCnt = nullptr;                 // count per row
    const uint8_t* subIdx = nullptr;                 // 32 subtractive set indices per row
    const int32_t* subCnt = nullptr;
    int32_t addam = 0;  // additive sets of the prepared block
    int32_t width = 0;  // image the tables were prepared for
    int32_t height = 0;
    const MP_Params* params = nullptr;  // block the tables were prepared from
};

// Grows the geometry tables for an image of w x h. Returns MP_SUCCESS, or
// MP_OUTOFMEMORY with the previous tables and capacities left intact.
EMPResult MP_AllocGeometryTables(int32_t w, int32_t h);

// Frees every grown geometry table and sets every capacity to 0.
void MP_FreeGeometryTables();

// Prepares the geometry sets of row g of the block for an image of w x h:
// normalises the sets in place (so a block must not be prepared twice), fills
// the index lists and geometry_needed, rebuilds changed fall-off tables and
// fills the column, row and per-row tables. Returns MP_OUTOFMEMORY when the
// tables cannot be grown; the block is then left untouched and the kernel
// returns MP_OUTOFMEMORY before its first pass.
EMPResult MP_PrepareGeometry(int32_t w, int32_t h, int32_t g, MP_Params* params);

// The view of the last successful MP_PrepareGeometry (empty before that and
// after MP_FreeGeometryTables).
const MP_GeometryView& MP_GetGeometryView();

// Geometry opacity 0..1 of pixel (x, y) from the tables of the last
// MP_PrepareGeometry (w, h, g and params are not read again). A pixel outside
// the prepared image, or a call with nothing prepared, gives 1 (unrestricted).
float MP_calcGeometryMethodOpacity(int32_t x, int32_t y, int32_t w, int32_t h, int32_t g,
                                   const MP_Params* params);

// Largest fall-off value of the sets in one row's list that cover (x, y), or
// -1 when none does.
inline float MP_GeometryListMax(const MP_GeometryView& v, const uint8_t* list, int32_t count,
                                int32_t x, int32_t y)
{
    float a = -1.0f;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t s = list[k];
        const int32_t* t = v.terms[s];
        int32_t c = t[2 * size_t(x)];
        if (c <= MP_GEOMETRY_INSIDE) {
            c += t[2 * size_t(y) + 1];
            if (c <= MP_GEOMETRY_INSIDE) {
                const float f = v.falloff[s][c >> 14];
                a = f > a ? f : a;
            }
        }
    }
    return a;
}

// Geometry opacity of an in-range pixel (hot path; no checks).
inline float MP_GeometryOpacityAt(const MP_GeometryView& v, int32_t x, int32_t y)
{
    const size_t row = size_t(y);
    float a = MP_GeometryListMax(v, v.addIdx + row * MP_MAX_GEOMETRYSETS, v.addCnt[row], x, y);
    const float b =
        MP_GeometryListMax(v, v.subIdx + row * MP_MAX_GEOMETRYSETS, v.subCnt[row], x, y);
    if (a < 0.0f)
        a = v.addam < 1 ? 1.0f : 0.0f;
    float c = b >= 0.0f ? a - b : a;
    if (c < MP_GEOMETRY_LOW_CLIPPING)
        c = 0.0f;
    else if (c > 1.0f)
        c = 1.0f;
    return c;
}
