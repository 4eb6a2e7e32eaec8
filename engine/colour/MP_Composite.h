// Shared machinery of the composite colour kernels: kernels that run other
// kernel entries as steps on a private copy of the parameter block, into an
// intermediate image, and blend that image over the original once at the end.
//
//     MP_Params block = *params;                   // the steps' private block
//     uint16_t* im = MP_CompositeAllocImage(w, h, dbpp);
//     if (!im) return MP_OUTOFMEMORY;
//     MP_CompositeStepRows(block, kStepLayerRow, kStepGeometryRow);
//     int32_t r = MP_calcPixelStep(w, h, src, im, sbpp, dbpp, &block);
//     if (r == MP_SUCCESS)
//         r = MP_CompositeFinish(g_job, w, h, src, dst, im, params, kLayerRow, kGeometryRow);
//     std::free(im);
//     return r;
//
// A step that fails leaves an intermediate image that was never (or only
// partly) written; the composite then frees its buffers and returns the
// step's code without writing the destination.
#pragma once

#include "MP_Core.h"
#include "colour/MP_ColourFrame.h"

#include <cstdint>

#define MP_CURVE_POINTS 6

// An RGB48 image of w x h with max(dbpp, 6) bytes per pixel (the steps
// always write three 16-bit samples), sized in 64 bits; null when the size
// is empty, overflows or cannot be allocated. Free with std::free.
uint16_t* MP_CompositeAllocImage(int32_t w, int32_t h, int32_t dbpp);

// Zeros all eleven control rows of a block.
void MP_CompositeClearRows(MP_Params& block);

// Layer row (method 0, opacity 100 %) and an empty geometry row, so that a
// step applies fully and unmasked.
void MP_CompositeStepRows(MP_Params& block, int32_t layerRow, int32_t geometryRow);

// Writes a six-point curve (x0, y0, ..., x5, y5) into p[row][0..11].
void MP_CompositeSetCurve(MP_Params& block, int32_t row, const float curve[2 * MP_CURVE_POINTS]);

// Curve (0, 0), (x1, y1) .. (x4, y4), (1, 1).
void MP_CompositeInnerCurve(const float x[4], const float y[4], float curve[2 * MP_CURVE_POINTS]);

// Reports offset + fraction x span of the dispatcher's progress triple.
void MP_CompositeProgress(float fraction);

// Final step of a composite: prepares the caller's geometry row, then blends
// the effect image over the source into the destination by the caller's
// layer row and geometry (in bands, no progress), or copies the effect image
// when nothing calls for a blend. MP_OUTOFMEMORY when the geometry tables
// cannot be grown (the destination is then untouched).
int32_t MP_CompositeFinish(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           uint16_t* effect, MP_Params* params, int32_t layerRow,
                           int32_t geometryRow);
