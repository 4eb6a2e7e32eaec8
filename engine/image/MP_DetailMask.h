// Detail mask: a 16-bit plane, high where the luminance has local texture
// (edges, fine structure) and low in flat areas. Three row workers: build the
// mask from a 16-bit luminance plane, invert it in place, and lay a grey
// picture of it over the result image so that the user can see it.
//
// The masked kernels fill an SDetailMaskContext (their job context derives
// from it or is it) and hand it to the row tasks as the context pointer.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Geometry opacity 0..1 of pixel (x, y) for a geometry row, as the geometry
// sets prepared by the kernel give it.
using MP_GeometryOpacityFunc = float (*)(int32_t x, int32_t y, int32_t width, int32_t height,
                                         int32_t geometryRow, MP_Params* params);

struct SDetailMaskContext : SJobContext {
    // Read: width, height, luminance, mask, destination, params, geometryRow.
    float detail = 0.0f;      // Dt, 0..1: the texture a pixel needs to count as detail
    float lumOffset = 0.0f;   // N, -1..1: extra mask for bright (N > 0) or dark (N < 0) pixels
    float signFactor = 1.0f;  // e: below 0 the mask is stored inverted
    int32_t showAmount = 0;   // A, 0..16384: how far the show pass greys the image
    bool divideMean = false;  // 3 x 3 mean as sum / 9 instead of sum x (1/9)
    const float* gradation = nullptr;                  // 65,536 entries, indexed by the luminance
    MP_GeometryOpacityFunc geometryOpacity = nullptr;  // used when geometry_needed is set
};

// The mask controls of the masked kernels, read once.
struct SDetailMaskControls {
    float detail;        // p[2][0], as given
    float lumOffset;     // sign(v - 0.5) (2 |v - 0.5|)^2 of v = p[4][0]
    int32_t showAmount;  // trunc(p[6][0] x 16384), held to 0..16384 (NaN: 0)
    bool inverted;       // trunc(p[5][0] + 0.4) is not 0
};
SDetailMaskControls MP_ReadDetailMaskControls(const MP_Params& params);

// Controls of the masked kernels into the context (MP_ReadDetailMaskControls),
// sign factor 1.
void MP_SetDetailMaskControls(SDetailMaskContext& context, const MP_Params& params);
// Whether the inversion pass runs (SDetailMaskControls::inverted).
bool MP_DetailMaskInverted(const MP_Params& params);
// Whether the show pass runs: A > 2.
inline bool MP_DetailMaskShown(const SDetailMaskContext& context) { return context.showAmount > 2; }

// Row workers (rows [begin, end), every column; the context is an
// SDetailMaskContext).
void MP_CalcDetailMask_Rows(TaskFuncParams task);
void MP_InvertMask_Rows(TaskFuncParams task);
void MP_ShowDetailMask_Rows(TaskFuncParams task);
