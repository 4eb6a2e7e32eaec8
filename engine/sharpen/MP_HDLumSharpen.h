// Luminance HD sharpen: every pixel is pushed away from its non-local-means
// estimate, c0 + 1.2 (c0 - m), then mixed by the gradation curve of its
// luminance and blended. The UHD variant takes the larger patch and a wide
// search window; the detail-masked variant sharpens into a temporary image
// and mixes it in through the detail mask.
#pragma once

#include "denoise/MP_DeNoiseLumHD.h"

#include <cstdint>

enum EHDLumSharpenVariant : int32_t { MP_HDLUMSHARPEN_HD = 0, MP_HDLUMSHARPEN_UHD = 1 };

// Rows, patch and search tables and band count of the HD and UHD sharpen.
const SDeNoiseLumSettings& MP_GetHDLumSharpenSettings(EHDLumSharpenVariant v);

// Band workers (task values as the noise-reduction band workers): patch
// radius 1 and 2 with the final blend, and without it (clamped to 0..1).
void MP_calcPixelHDLumSharpen_Rows1(TaskFuncParams t);
void MP_calcPixelHDLumSharpen_Rows2(TaskFuncParams t);
void MP_calcPixelHDLumSharpen_Rows4(TaskFuncParams t);
void MP_calcPixelHDLumSharpen_Rows5(TaskFuncParams t);

int32_t MP_calcPixelHDLumSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelUHDLumSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelMaskHDLumSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
