// Shared machinery of the chrominance non-local-means family (denoise and
// sharpen): the float RGB records, the job context and the band rows that
// estimate each pixel's colour channel by channel.
//
// For every pixel a diamond patch around it is compared with the patch
// around every candidate of a diamond search window, once per channel; each
// channel's mean squared patch distance picks that channel's weight from the
// function table, so a speck in one channel loses weight in that channel
// only.
#pragma once

#include "MP_LumHDPlanes.h"

#include <cstdint>

#define MP_CHROMAHD_MAX_RADIUS 20  // largest patch and search radius a band worker accepts

// One float RGB record: the colour 0..1.
struct SChromaHDPixel {
    float r, g, b;
};
static_assert(sizeof(SChromaHDPixel) == 12, "float RGB records are 12 bytes");

// Job context of the family: the luminance family's fields (width, height,
// source, destination, params, patch radius K, search radius L, strength h,
// patch scale a, layer row) and the records. The table worker
// MP_calcPixelHDLumSharpen_Lut reads h from it.
struct SChromaHDJobContext : SLumHDJobContext {
    SChromaHDPixel* records = nullptr;  // width x height records
};

// Rows [begin, end) of the float RGB records from the RGB48 source.
void MP_calcPixelHDSharpen_Rows3(TaskFuncParams t);

// What a band row makes of the estimate m of a pixel c0 before the curve.
enum EChromaHDOutput : int32_t {
    MP_CHROMAHD_DENOISE = 0,  // m
    MP_CHROMAHD_SHARPEN = 1   // 2 c0 - m
};

// Rows [begin, end), all columns, of the destination: the estimate, the
// output rule, the curve mix of the pixel's luminance (gradation table) and,
// with blend, the final blend of the layer row and the geometry sets
// (without it the result is clamped to 0..1).
void MP_ChromaHDBandRows(const TaskFuncParams& t, EChromaHDOutput output, bool blend);
