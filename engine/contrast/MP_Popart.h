// Pop-art and psychedelic colouring: both rebuild every pixel in HSV. Pop-art
// repeats the image as an n x n grid of tiles, each with its own hue shift,
// and posterizes the brightness; Psychedelic shifts the hue by luminance and
// mixes the result in by its mask curve. Both write a scratch image that is
// copied to the destination at the end, so source and destination may match.
#pragma once

#include "MP_Core.h"

struct SPopartControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 6;
    int32_t tiles;  // p[0][0] held to 0..1 (NaN: 0), trunc(9.01 p + 1): 1..10, so
                    // x times n stays small and every tile index is valid
    float hue;      // p[1][0], as given
    float saturation;  // p[2][0], as given
    float distance;    // p[3][0], as given
    float posterize;   // p[4][0] held to 0..1 (NaN: 0): the step stays positive
};
SPopartControls MP_ReadPopartControls(const MP_Params* params);

struct SPsychoControls {
    static constexpr int32_t kCurveRow = 3;  // the mask curve
    static constexpr int32_t kGeometryRow = 5;
    float hue;         // p[0][0], as given
    float saturation;  // p[1][0], as given
    float distance;    // p[2][0], as given
};
SPsychoControls MP_ReadPsychoControls(const MP_Params* params);

int32_t MP_calcPixelPopart(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                           int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelPsycho(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                           int32_t dstBpp, MP_Params* params);

void MP_calcPixelPopart_Rows1(TaskFuncParams t);  // layer method and geometry row 6
void MP_calcPixelPopart_Rows2(TaskFuncParams t);  // plain
void MP_calcPixelPsycho_Rows1(TaskFuncParams t);  // layer method and geometry row 5
void MP_calcPixelPsycho_Rows2(TaskFuncParams t);  // plain

// The posterize factors come from MP_calcPixelPosterize_Lut (colour frame).
