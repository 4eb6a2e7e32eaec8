// Row workers shared by the post-processing kernels: the 16-bit luminance
// plane (plain and chroma-weighted), the gamma table and the two-step
// stretch of a detail mask to 0..65532.
//
// A kernel entry fills an SPostJobContext (or a record derived from it) with
// the fields the worker reads, queues the worker through the runner and
// waits. The workers only write their outputs.
#pragma once

#include "MP_Core.h"

#include <cstdint>

#define MP_MASK_RANGE_TASKS 32

// Job context of the post-processing kernels. Fields of the common head the
// workers here read: width, params (luminance weights), source (RGB48),
// luminance (plane written), original (chromaticity map, null when none),
// mask (plane).
struct SPostJobContext : SJobContext {
    int32_t rangeLow = 0;  // mask range, read by MP_NormalizeMask_Rows
    int32_t rangeHigh = 0;
    int32_t* taskMinimum = nullptr;  // MP_MASK_RANGE_TASKS slots, one per task
    int32_t* taskMaximum = nullptr;
    float gammaExponent = 1.0f;  // read by MP_CalcPowerTable_Lut
};

// Rows [begin, end) of the luminance plane: (WR R + WG G + WB B) >> 14 with
// the block's weights in 14-bit fixed point (t.params).
void MP_CalcLuminancePlane_Rows(TaskFuncParams t);

// Chroma-weighted luminance (R wR + G wG + B wB) >> 15 with the
// chromaticity map in `original`, when the map is present and the
// tone-mapping variant is above 0; the plain luminance otherwise.
void MP_CalcLuminancePlaneChroma_Rows(TaskFuncParams t);

// As above, but the chroma form whenever the variant is above 0 (the caller
// guarantees the map).
void MP_CalcLuminancePlaneChroma2_Rows(TaskFuncParams t);

// Gamma table entries [begin, end): (i x float(1/65535))^e in double,
// stored as float; e = gammaExponent.
void MP_CalcPowerTable_Lut(TaskFuncParams t);

// Smallest and largest non-zero mask value of rows [begin, end) into slot
// t.index of the per-task arrays; (65535, 0) for none.
void MP_CalcMaskRange_Rows(TaskFuncParams t);

// Rows [begin, end) of the mask stretched in place:
// max(0, trunc((v - low) 16383 / (high - low))) x 4.
void MP_NormalizeMask_Rows(TaskFuncParams t);

// The entry side of the mask stretch: the range pass over
// min(thread count, 32) row slices, the combination of the slots, then the
// normalisation pass. Reads ctx->width and ctx->mask; leaves the range in
// ctx->rangeLow/rangeHigh.
void MP_NormalizeMaskRange(SPostJobContext* ctx, int32_t height);

// The engine's shared gamma table of 65,536 floats (MP_CalcPowerTable_Lut).
float* MP_GetGammaTable();
