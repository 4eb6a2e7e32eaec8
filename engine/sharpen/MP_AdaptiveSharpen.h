// Adaptive sharpening: an unsharp mask whose blur runs along two short lines
// through each pixel, one along the luminance gradient of a heavily smoothed
// copy of the luminance and one across it, both growing with the gradient;
// then noise damping, artefact damping and an optional return to the
// source's hue and saturation.
//
// Rows: radius 0, strength 1, smoothing 2, artefacts 3, noise 4, colour
// correction 5, layer 6, geometry 7.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// The kernel's controls, read once, each held to its slider's range.
struct SGradientSharpenControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 7;
    float radius;     // p[0][0], held to 0..1 (NaN: 0)
    float strength;   // p[1][0], held to 0..1 (NaN: 0)
    float smoothing;  // p[2][0], held to 0..1 (NaN: 0)
    float artefacts;  // p[3][0], held to 0..1 (NaN: 0)
    float noise;      // p[4][0], held to 0..1 (NaN: 0)
    float colour;     // p[5][0], held to 0..1 (NaN: 0)
};
SGradientSharpenControls MP_ReadGradientSharpenControls(const MP_Params* params);

void MP_calcPixelGradientSharpen_Rows1(TaskFuncParams t);  // with the final blend
void MP_calcPixelGradientSharpen_Rows2(TaskFuncParams t);  // without it

int32_t MP_calcPixelGradientSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t srcBpp, int32_t dstBpp, MP_Params* params);
