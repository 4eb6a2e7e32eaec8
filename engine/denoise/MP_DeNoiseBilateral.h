// Bilateral colour-noise kernels: colour clouds, banding, colour noise and
// flat-area smoothing. Each pixel is compared with the samples of a
// superquadric footprint around it; samples whose luminance is close to the
// centre's weigh much, samples across an edge little.
//
// Controls of all four: row 0 radius, row 1 strength, row 2 curve, row 3
// layer combo, row 4 geometry sets.
#pragma once

#include "MP_Core.h"
#include "common/MP_SharedRows.h"

#include <cstdint>

// Controls of the four kernels and of the detail recovery, read once; the
// device versions read them through MP_readBilateralControls by the same
// names and holds.
struct SBilateralControls {
    static constexpr int32_t kCurveRow = 2;
    static constexpr int32_t kGeometryRow = 4;
    float radius;    // p[0][0], as given (the size rule holds the size to 0..500; NaN: 0)
    float strength;  // p[1][0], held to 0..1 (NaN: 0)
};
SBilateralControls MP_ReadBilateralControls(const MP_Params* params);

#define MP_BILATERAL_CURVE_ROW SBilateralControls::kCurveRow
#define MP_BILATERAL_LAYER_ROW 3
#define MP_BILATERAL_GEOMETRY_ROW SBilateralControls::kGeometryRow

// Job context of the bilateral kernels. Of the common head: width, height,
// radius (kernel size k), loopstep (step n), params, source, destination
// (the scratch image, or the destination for the flat-area kernel) and
// luminance (the 16-bit plane).
struct SBilateralJob : SPostJobContext {
    float strength = 0.0f;  // row 1, held to 0..1
    float lumR = 0.0f;      // luminance weights of the block
    float lumG = 0.0f;
    float lumB = 0.0f;
    int32_t panorama = 0;           // columns wrap around
    int32_t reach = 0;              // widest footprint half-width of rows -k..k
    const int32_t* wrap = nullptr;  // panorama: column of x for x in -reach..W-1+reach
    // Engine-wide tables the workers read, taken once per call.
    const float* gauss = nullptr;           // entry (dx, dy) at [dy x 1001 + dx]
    const float* reciprocal = nullptr;      // by |C - L|
    const float* diffReciprocal = nullptr;  // by L - C
    const float* function = nullptr;
    const float* gradation = nullptr;
    // Footprint half-width of row offset dy at [MP_MAX_KERNEL_HEIGHT + dy],
    // held to 0..MP_MAX_KERNEL_HEIGHT.
    int32_t halfWidth[2 * MP_MAX_KERNEL_HEIGHT + 1] = {};
};

// The engine-wide reciprocal table: 65,536 floats, R[d] = 1 / (d / 65535 + e).
float* MP_GetReciprocalTable();

// Lookup-table workers: entries [begin, end) of the tables each kernel uses
// (t.params is the block, t.context the SBilateralJob).
void MP_calcPixelColorClouds_Lut(TaskFuncParams t);
void MP_calcPixelDeNoiseBanding_Lut(TaskFuncParams t);
void MP_calcPixelDeNoiseColor_Lut(TaskFuncParams t);
void MP_calcPixelDeNoiseFlatten_Lut(TaskFuncParams t);

// Filter row workers over rows [begin, end) and columns [x0, x1): _Rows1
// end with the final blend (floats), _Rows2 work in 16-bit units.
void MP_calcPixelColorClouds_Rows1(TaskFuncParams t);
void MP_calcPixelColorClouds_Rows2(TaskFuncParams t);
void MP_calcPixelDeNoiseBanding_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseBanding_Rows2(TaskFuncParams t);
void MP_calcPixelDeNoiseColor_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseColor_Rows2(TaskFuncParams t);
void MP_calcPixelDeNoiseFlatten_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseFlatten_Rows2(TaskFuncParams t);
