// Detail-masked luminance noise reduction: the non-local-means filter runs
// into a temporary image, a detail mask is built from the source's
// luminance, and the mix worker takes the filtered colour where the mask is
// low and goes back to (and, with a mix factor above 1, past) the source
// where it is high. The detail-masked sharpen runs the same pipeline with
// its sharpen passes in place of the filter.
#pragma once

#include "common/MP_SharedRows.h"
#include "denoise/MP_DeNoiseLumHD.h"

#include <cstdint>

// Controls of both masked kernels, read once: the luminance filter's rows 0
// and 1, the mask blur and rows further down.
struct SMaskLumHDControls : SLumHDControls {
    static constexpr int32_t kCurveRow = 7;  // layer row 8
    static constexpr int32_t kGeometryRow = 9;
    float blurRadius;  // p[3][0] x 50 x preview scale (held to 0..1), held to 0..65535 (NaN: 0)
};
SMaskLumHDControls MP_ReadMaskLumHDControls(const MP_Params* params);

// Job context of the mix worker: width, source (S), third (the filtered or
// sharpened image F), mask (M) and destination of the common head, and the
// mix factor f.
struct SMaskLumHDJobContext : SPostJobContext {
    float mixFactor = 1.0f;  // f = 1 + 0.75 s
};

// Rows [begin, end), every column: with g = trunc(f 256) and
// m = (M g) >> 10, each channel out = F + ((S - F) m) >> 14 (arithmetic
// shift), held to 0..65535.
void MP_calcPixelMaskDeNoiseLumHD_Rows(TaskFuncParams t);

// Settings of both masked kernels: curve row 7, layer row 8, geometry row 9,
// patch radius 1, 1, 2, ... 2 and search radius q + 1, the plain band count.
const SDeNoiseLumSettings& MP_GetMaskLumHDSettings();

// The pipeline of the masked kernels with the given non-local-means passes.
// Result MP_SUCCESS; MP_OUTOFMEMORY when a buffer cannot be had (before the
// filter for the float planes and the temporary image, after it for the
// luminance plane, the detail mask and the blur's working memory; the
// destination is untouched then); MP_ZEROPOINTER without a block.
int32_t MP_RunMaskedLumHD(const SLumHDPassSet& passes, int32_t w, int32_t h, uint16_t* src,
                          uint16_t* dst, MP_Params* p);

int32_t MP_calcPixelMaskDeNoiseLumHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
