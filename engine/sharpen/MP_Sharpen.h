// Sharpen and sub-sharpen: each pixel's luminance is stretched within the
// luminance range of its 3 x 3 neighbourhood and its colour scaled by the
// resulting gain. Sharpen: strength row 0, curve row 1, layer row 2,
// geometry row 3. SubSharpen: strength row 0, mix factor row 1, geometry
// row 2.
#pragma once

#include "MP_Core.h"

// The controls of each kernel, read once.
struct SSharpenControls {
    static constexpr int32_t kCurveRow = 1;
    static constexpr int32_t kGeometryRow = 3;
    float strength;  // p[0][0], held to 0..1 (NaN: 0)
};
SSharpenControls MP_ReadSharpenControls(const MP_Params* params);

struct SSubSharpenControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float strength;  // p[0][0], held to 0..1 (NaN: 0)
    float mix;       // p[1][0], held to 0..1 (NaN: 0)
};
SSubSharpenControls MP_ReadSubSharpenControls(const MP_Params* params);

void MP_calcPixelSharpen_Rows1(TaskFuncParams t);     // layer method and geometry
void MP_calcPixelSharpen_Rows2(TaskFuncParams t);     // clamped, no blend
void MP_calcPixelSubSharpen_Rows1(TaskFuncParams t);  // geometry opacity
void MP_calcPixelSubSharpen_Rows2(TaskFuncParams t);  // no geometry

int32_t MP_calcPixelSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                            int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelSubSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                               int32_t dstBpp, MP_Params* params);
