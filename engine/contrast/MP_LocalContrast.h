// Local contrast: every pixel's luminance is pushed away from a bilateral
// mean of its neighbourhood where the detail mask says the image has
// structure. The plain entry builds the mask with fixed settings; the masked
// entry gives the mask to the user and can show it.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Controls of the plain entry.
struct SLocalContrastControls {
    static constexpr int32_t kCurveRow = 2;  // the mask curve
    static constexpr int32_t kGeometryRow = 4;
    float radiusControl;  // p[0][0], as given (the chroma map's strength)
    int32_t radius;       // trunc(p[0][0] x 500 x preview scaling x unit multiplier) held
                          // to 0..500 (NaN: 0), cut to a multiple of the step, at least 1
    int32_t step;         // the block's loop step for that radius, at least 1 (a zero
                          // step would never advance)
    float strength;       // p[1][0]: 5 (p - 0.25), above 0.25 as 10 x 0.75 ((p - 0.25) /
                          // 0.75)^0.75
    int32_t method;       // p[3][0], the layer method through MP_LayerMethodOf
    float opacity;        // p[3][1] x 0.01, as given
};
SLocalContrastControls MP_ReadLocalContrastControls(const MP_Params* params);

// Controls of the masked entry: the same values with its layer in row 8,
// and the mask's smoothing. Its detail mask controls are read by
// MP_SetDetailMaskControls. The dispatcher's curve row of this kernel is 2;
// its mask curve is read from row 7.
struct SMaskLocalContrastControls : SLocalContrastControls {
    static constexpr int32_t kCurveRow = 2;
    static constexpr int32_t kMaskCurveRow = 7;
    static constexpr int32_t kGeometryRow = 9;
    float maskSmoothing;  // p[3][0], as given
};
SMaskLocalContrastControls MP_ReadMaskLocalContrastControls(const MP_Params* params);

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
