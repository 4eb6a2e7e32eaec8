// Smoothing kernels: channel and edge-preserving smoothing (bilateral means
// over the superquadric window) and the Gaussian smoothing by chained box
// blurs.
//
// ChannelSmooth: row 0 radius, rows 1..3 red, green and blue shares, layer
// row 4, geometry row 5. ImageSmooth: row 0 radius, row 1 "Schärfe", curve
// row 2, layer row 3, geometry row 4. GaussSmooth: row 0 radius, layer row 1,
// geometry row 2.
//
// The window sums (common/MP_FootprintSums.h) are shared with the veiling
// glare kernel and the variance denoise.
#pragma once

#include "MP_Core.h"
#include "MP_Frame.h"
#include "common/MP_BilateralFootprint.h"
#include "common/MP_FootprintSums.h"
#include "denoise/MP_DeNoiseBilateral.h"

#include <cstdint>
#include <memory>

// Job context of the bilateral smoothing kernels: the footprint walk's
// fields (radius R, step, half-widths, reach, wrap table, Gaussian and range
// tables), the source, the output block (destination), the luminance plane.
struct SSmoothJob : SBilateralJob {
    float share[3] = {};           // ChannelSmooth: sR, sG, sB
    float gaussScale = 0.0f;       // C = 65535 / (2 R^2)
    const float* power = nullptr;  // ImageSmooth: difference power table, entry 0
    const float* mask = nullptr;   // ImageSmooth: mask-curve table
};

// Controls of the smoothing kernels. Their radius (p[0][0]) is read where
// the window or the blur is set up (MP_SmoothFillWindow, MP_GaussBlurBegin).
struct SChannelSmoothControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 5;
    float share[3];  // p[1][0], p[2][0], p[3][0] (red, green, blue), held to 0..1 (NaN: 0)
};
SChannelSmoothControls MP_ReadChannelSmoothControls(const MP_Params* params);

struct SImageSmoothControls {
    static constexpr int32_t kCurveRow = 2;  // the mask curve
    static constexpr int32_t kGeometryRow = 4;
    float sharpness;  // p[1][0], held to 0..1 (NaN: 0)
};
SImageSmoothControls MP_ReadImageSmoothControls(const MP_Params* params);

struct SGaussSmoothControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
};

// Radius, step and Gaussian scale of the window rule, the footprint from the
// block's half-widths and the engine tables' pointers; no allocation.
void MP_SmoothFillWindow(SBilateralJob& c, int32_t w, int32_t h, uint16_t* src, MP_Params* p);

// Runs a bilateral smoothing pass: takes the plane and the output block,
// prepares geometry (row), the luminance plane, the Gaussian table and the
// kernel's table pass, then the row worker in bands, and copies the block to
// dst. Returns MP_SUCCESS or MP_OUTOFMEMORY (dst untouched).
int32_t MP_SmoothRun(SBilateralJob& c, int32_t w, int32_t h, uint16_t* dst, MP_Params* p,
                     int32_t geometryRow, int32_t layerRow, MP_TaskFunc lut, MP_TaskFunc masked,
                     MP_TaskFunc plain);

// Gauss blur radius r = trunc(float(p0^1.3) x float(min(w, h)) x 0.48f),
// the float operands multiplied in double, held to 0..min(w, h).
int32_t MP_GaussBlurRadius(float p0, int32_t w, int32_t h);

// The start of the blur-and-blend entries (Gauss smoothing, aura): the
// frame's checks, the blur radius of row 0 (c.radius) and the storage of the
// blurred copy (c.third, owned by `blurred`). Returns what the frame
// decided, or MP_OUTOFMEMORY without the storage.
MP_FrameStart MP_GaussBlurBegin(SJobContext& c, const MP_FrameRows& rows, int32_t w, int32_t h,
                                uint16_t* src, uint16_t* dst, MP_Params* p,
                                std::unique_ptr<uint16_t[]>& blurred);

// The blurred copy: the source copied to c.third and blurred there by four
// box passes of c.radius; a blur that cannot get its working memory leaves
// the copy as the source.
void MP_GaussBlurCopy(const SJobContext& c);

void MP_calcPixelChannelSmooth_Lut(TaskFuncParams t);
void MP_calcPixelChannelSmooth_Rows1(TaskFuncParams t);
void MP_calcPixelChannelSmooth_Rows2(TaskFuncParams t);
void MP_calcPixelImageSmooth_Rows1(TaskFuncParams t);
void MP_calcPixelImageSmooth_Rows2(TaskFuncParams t);
void MP_calcPixelGaussSmooth_Rows1(TaskFuncParams t);
void MP_calcPixelGaussSmooth_Rows2(TaskFuncParams t);
