// Variance and iterative denoise.
//
// Variance: each pixel is averaged over a superquadric footprint, a
// neighbour weighing by its distance (Gaussian table) and by the reciprocal
// of its luminance difference plus 0.05; the mean replaces the pixel only as
// far as the neighbourhood is flat, measured by the weighted mean of the
// differences raised to the sharpness s. Controls: row 0 radius, row 1
// "Schärfe", curve row 2, layer row 3, geometry row 4.
//
// Iterative: the variance filter with its own radius, sharpness and curve,
// then N passes of the min-max rule on the luminance with a falling
// strength, then the final blend over the source. Controls: row 0 radius,
// row 1 "Iterationen", row 2 "Schärfe", curve row 3, layer row 4, geometry
// row 5.
#pragma once

#include "MP_Core.h"
#include "denoise/MP_DeNoiseBilateral.h"

#include <cstdint>

// The controls of each kernel, read once.
struct SVarianceControls {
    static constexpr int32_t kCurveRow = 2;
    static constexpr int32_t kGeometryRow = 4;
    int32_t radius;   // p[0][0], MP_DeNoiseVarianceRadius: 1..500 (NaN: 1)
    float sharpness;  // p[1][0] "Schärfe", MP_DeNoiseVarianceSharpness: 0.001..1 (NaN: 0.001)
};
SVarianceControls MP_ReadVarianceControls(const MP_Params* params);

struct SIterativeControls {
    static constexpr int32_t kCurveRow = 3;
    static constexpr int32_t kGeometryRow = 5;
    float radius;    // p[0][0], as given to the variance pass (which holds it)
    int32_t passes;  // p[1][0] "Iterationen", MP_DeNoiseIterativePassCount: 1..10 (NaN: 1)
    float strength;  // p[2][0] "Schärfe", held to 0..1 (NaN: 0); also the variance pass's
                     // sharpness, which holds it alike
};
SIterativeControls MP_ReadIterativeControls(const MP_Params* params);

#define MP_VARIANCE_CURVE_ROW SVarianceControls::kCurveRow
#define MP_VARIANCE_LAYER_ROW 3
#define MP_VARIANCE_GEOMETRY_ROW SVarianceControls::kGeometryRow

// Job context of the variance band pass: the bilateral footprint walk's
// fields (radius r, loop step 1, half-widths, reach, wrap table, panorama,
// Gaussian table, difference reciprocal table, gradation table), the source,
// the output image (destination) and the luminance plane, and the power
// table.
struct SVarianceJob : SBilateralJob {
    const float* power = nullptr;  // difference power table, entry 0
};

// Radius r = max(1, trunc(p0 x 50 x pf x multiplier)), held to 500.
int32_t MP_DeNoiseVarianceRadius(const MP_Params* p);

// Sharpness s = x 0.999 + 0.001 of the control x (held to 0..1).
float MP_DeNoiseVarianceSharpness(float control);

// Pass count N = max(1, trunc(x 9 + 1)) of the "Iterationen" control x
// (held to 0..1).
int32_t MP_DeNoiseIterativePassCount(float control);

// Table worker shared with other kernels: gradation table entries
// [begin, end) from curve row 2 of t.params, and entries i and -1-i of the
// difference power and reciprocal tables with the exponent s read from the
// context's gammaExponent (t.context is an SPostJobContext).
void MP_calcPixelDeNoiseVariance_Lut(TaskFuncParams t);

// Variance band workers: 1 with the final blend (0..1 units), 2 without
// (16-bit units); they write the context's destination.
void MP_calcPixelDeNoiseVariance_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseVariance_Rows2(TaskFuncParams t);

// Iterative workers: 2 the min-max pass (source to destination of the
// context, strength in the context), 1 the final blend of the source and
// the filtered image (third) into the destination.
void MP_calcPixelDeNoiseIterative_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseIterative_Rows2(TaskFuncParams t);

int32_t MP_calcPixelDeNoiseVariance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseIterative(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
