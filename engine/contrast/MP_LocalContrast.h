// Local contrast: every pixel's luminance is pushed away from a bilateral
// mean of its neighbourhood where the detail mask says the image has
// structure. The plain entry builds the mask with fixed settings; the masked
// entry gives the mask to the user and can show it.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Table workers (entries [begin, end)): mask curve of row 2 (7), contrast
// table u^(1 + 4u), range table 1 / (|d| / 65535 + 0.01).
void MP_calcPixelLocalContrast_Lut(TaskFuncParams t);
void MP_calcPixelMaskLocalContrast_Lut(TaskFuncParams t);

// Window workers over rows [begin, end): plain, and masked (layer method and
// geometry of row 4, 9).
void MP_calcPixelLocalContrast_Rows(TaskFuncParams t);
void MP_calcPixelLocalContrast_Rows1(TaskFuncParams t);
void MP_calcPixelMaskLocalContrast_Rows1(TaskFuncParams t);

int32_t MP_calcPixelLocalContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelMaskLocalContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t srcBpp, int32_t dstBpp, MP_Params* params);
