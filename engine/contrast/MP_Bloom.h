// Glow kernels: bloom (every pixel pulled toward a tinted, squared local
// mean luminance) and neon glow (areas close to one hue glow in that colour
// over a darkened copy of the image).
#pragma once

#include "MP_Core.h"

struct SImageBloomControls {
    static constexpr int32_t kCurveRow = 3;  // the mask curve
    static constexpr int32_t kGeometryRow = 5;
    float radiusControl;  // p[0][0], as given (the chroma map's strength)
    int32_t radius;       // trunc(p[0][0] x 500 x preview scaling x unit multiplier) held to
                          // 0..MP_MAX_KERNEL_HEIGHT (NaN: 0), cut to a multiple of the
                          // step, at least 1
    int32_t step;         // the block's loop step for that radius, at least 1
    float strength;       // p[1][0] x 0.5, as given
    float temperature;    // p[2][0], as given
    int32_t method;       // p[4][0], the layer method through MP_LayerMethodOf
    float opacity;        // p[4][1] x 0.01, as given
};
SImageBloomControls MP_ReadImageBloomControls(const MP_Params* params);

struct SNeonLightControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 5;
    float gain;       // p[0][0], as given
    float spread;     // p[1][0], as given
    float darken;     // p[2][0], as given
    float colour[3];  // p[3][2], p[3][3], p[3][4], as given
    int32_t method;   // p[4][0], the layer method through MP_LayerMethodOf
    float opacity;    // p[4][1] x 0.01, as given
};
SNeonLightControls MP_ReadNeonLightControls(const MP_Params* params);

int32_t MP_calcPixelImageBloom(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                               int32_t dstBpp, MP_Params* params);
void MP_calcPixelImageBloom_Rows1(TaskFuncParams t);  // layer method and geometry row 5
void MP_calcPixelImageBloom_Rows2(TaskFuncParams t);  // plain

int32_t MP_calcPixelNeonLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                              int32_t dstBpp, MP_Params* params);

void MP_calcPixelNeonLight_Lut(TaskFuncParams t);    // darkening power table entries
void MP_calcPixelNeonLight_Rows1(TaskFuncParams t);  // layer method and geometry row 5
void MP_calcPixelNeonLight_Rows2(TaskFuncParams t);  // plain
void MP_calcPixelNeonLight_Rows3(TaskFuncParams t);  // glow mask
