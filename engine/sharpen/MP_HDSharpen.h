// Chrominance HD sharpen: every pixel is pushed away from its chrominance
// non-local-means estimate, channel by channel (twice the source minus the
// estimate), then mixed in by the curve of its luminance, the layer row and
// the geometry sets. Controls as the chrominance denoise: row 0 "Stärke",
// row 1 "Qualität", curve row 2, layer row 3, geometry row 4.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Band workers: 1 with the final blend, 2 clamping to 0..1.
void MP_calcPixelHDSharpen_Rows1(TaskFuncParams t);
void MP_calcPixelHDSharpen_Rows2(TaskFuncParams t);

int32_t MP_calcPixelHDSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* p);
