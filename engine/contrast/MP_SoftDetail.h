// Soft detail, soft contour, per-channel glow and border light: members of
// the soft contrast family that differ in their plane and effect formula.
#pragma once

#include "MP_SoftContrast.h"

#include <cstdint>

// Caller-buffer form of the soft detail: plane w x h int16, work buffer
// w x h x 3 uint16. -1 when either is null, else 0; reports offset + span
// once before returning, in both cases.
int32_t MP_CalcSoftDetailPass(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                              int32_t dstBpp, MP_Params* params, int16_t* plane, uint16_t* work);

// Plane workers.
void MP_calcPixelSoftDetail_Rows3(TaskFuncParams t);
void MP_calcPixelSoftContour_Rows3(TaskFuncParams t);
void MP_calcPixelSoftRGBContrast_Rows3(TaskFuncParams t);
void MP_calcPixelSoftBorderlight_Rows3(TaskFuncParams t);

// Mask-curve table entries [begin, end) from curve row 6.
void MP_calcPixelSoftBorderlight_Lut(TaskFuncParams t);

// Effect workers: 1 masked (layer method, geometry), 2 plain.
void MP_calcPixelSoftDetail_Rows1(TaskFuncParams t);
void MP_calcPixelSoftDetail_Rows2(TaskFuncParams t);
void MP_calcPixelSoftContour_Rows1(TaskFuncParams t);
void MP_calcPixelSoftContour_Rows2(TaskFuncParams t);
void MP_calcPixelSoftRGBContrast_Rows1(TaskFuncParams t);
void MP_calcPixelSoftRGBContrast_Rows2(TaskFuncParams t);
void MP_calcPixelSoftBorderlight_Rows1(TaskFuncParams t);
void MP_calcPixelSoftBorderlight_Rows2(TaskFuncParams t);
