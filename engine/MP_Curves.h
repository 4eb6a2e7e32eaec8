// Curves, splines and kernel footprints: the natural cubic spline through an
// operator's six curve points, the engine-wide gradation, function and
// Gaussian weight tables, the superquadric footprint widths, the loop step
// and the work split of the non-local-means family.
#pragma once

#include "MP_Core.h"

#include <cstdint>

#define MP_LUT_SIZE 65536
#define MP_GAUSS_TABLE_RADIUS 500
#define MP_GAUSS_TABLE_STRIDE 1001

// ---------------------------------------------------------------------------
// Spline
// ---------------------------------------------------------------------------

// Curve value at x through (x_i, y_i); x1 and x6 are ignored (the curve runs
// from -0.01 to 1.01). clamp != 0 clamps the result to 0..1. Two equal
// neighbouring knot positions are separated by 0.001 (see
// MP_CalcSplineCoefficients).
float MP_cubicSpline(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1,
                     float y2, float y3, float y4, float y5, float y6, int32_t clamp);

// Fills a, b, c, d and xp of the block from six curve points. Knot positions
// that coincide with the previous one (closer than 1e-6) are moved 0.001 to
// the right of it, so the coefficients stay finite.
void MP_CalcSplineCoefficients(float x1, float x2, float x3, float x4, float x5, float x6, float y1,
                               float y2, float y3, float y4, float y5, float y6, MP_Params* params);

// Fills entries begin..end-1 of a 65,536-entry table with the clamped curve
// value at i / 65535.
void MP_FillSplineLut(int32_t begin, int32_t end, float* table, float x1, float x2, float x3,
                      float x4, float x5, float x6, float y1, float y2, float y3, float y4,
                      float y5, float y6);

// Row worker: entries begin..end-1 of the gradation table from curve row 2.
void MP_FillSplineLut_Rows(TaskFuncParams t);

// Fills the whole gradation table from curve row `row` of the block in a
// lookup-table pass (a row outside the block fills 1, the full effect).
void MP_FillGradationTable(MP_Params* params, int32_t row);

// Engine-wide tables of 65,536 floats, refilled by each kernel that uses them.
float* MP_GetGradationTable();
float* MP_GetFunctionTable();

// Table worker: entries begin..end-1 of the function table hold
// sin(i x (1/65535) x 2 pi), the quarter period at entry 16384.
void MP_FillSineTable_Lut(TaskFuncParams t);

// ---------------------------------------------------------------------------
// Gaussian weight table: 1001 x 1001 floats, offsets -500..500 both ways.
// ---------------------------------------------------------------------------

// Job context of the Gauss table rows: r is the radius field, s the factor.
// A family that runs MP_FillGaussTable_Rows in its own pass derives its
// context from this record.
struct SGaussJobContext : SJobContext {
    float gaussFactor = 0.0f;
};

// Row worker: rows begin..end (both included) of the table for column
// offsets -r..r; entry = exponential table entry min(65535, int(s (dy² + dx²))).
void MP_FillGaussTable_Rows(TaskFuncParams t);

// Fills the square -r..r x -r..r (r held to 0..500) in a table-row pass.
void MP_FillGaussTable(int32_t r, float s);

// The table entry of offset (0, 0); entry (dy, dx) is at [dy * 1001 + dx].
float* MP_GetGaussTable();

// ---------------------------------------------------------------------------
// Footprints, loop step, work split
// ---------------------------------------------------------------------------

// Fills lx and lx_max of the block for radius r with kernel_exponent.
void MP_CalcKernelWidths(int32_t r, MP_Params* params);

// loopstep + kernelsize / int(divisor); a divisor below 1 counts as 1.
int32_t MP_calcLoopstep(int32_t loopstep, int32_t kernelsize, float divisor);

// OpenCL work split of the non-local-means family (0 = no override).
int32_t MP_GetKernelWorkSplit(const char* name, const MP_Params* params);
