// Smoothing kernels: channel and edge-preserving smoothing (bilateral means
// over the superquadric window) and the Gaussian smoothing by chained box
// blurs.
//
// ChannelSmooth: row 0 radius, rows 1..3 red, green and blue shares, layer
// row 4, geometry row 5. ImageSmooth: row 0 radius, row 1 "Schärfe", curve
// row 2, layer row 3, geometry row 4. GaussSmooth: row 0 radius, layer row 1,
// geometry row 2.
//
// The window sums are shared with the veiling glare kernel.
#pragma once

#include "MP_Core.h"
#include "denoise/MP_DeNoiseBilateral.h"
#include "common/MP_BilateralFootprint.h"

#include <cstdint>

// Job context of the bilateral smoothing kernels: the footprint walk's
// fields (radius R, step, half-widths, reach, wrap table, Gaussian and range
// tables), the source, the output block (destination), the luminance plane.
struct SSmoothJob : SBilateralJob {
    float share[3] = {};          // ChannelSmooth: sR, sG, sB
    float gaussScale = 0.0f;      // C = 65535 / (2 R^2)
    const float* power = nullptr; // ImageSmooth: difference power table, entry 0
    const float* mask = nullptr;  // ImageSmooth: mask-curve table
};

// Sums of one window: weight W, weighted power P (when asked for) and the
// weighted channel sums.
struct SSmoothSums {
    float w = 0.0f;
    float p = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// The window sums of the L pixels (x + j, y) with plane indices i + j:
// weight G(kx, ky) x range[L1 - L0]; channels in 16-bit units or (Unit)
// scaled to 0..1; the power sum only when Power. L > 1 only where all of
// them lie inside (MP_BilateralInside); each pixel's sums are taken in the
// same order as alone, so grouping never changes a result.
template <int L, bool Unit, bool Power>
inline void MP_SmoothWindowSums(const SBilateralJob& c, const float* range, const float* power,
                                int32_t x, int32_t y, size_t i, SSmoothSums* out)
{
    const uint16_t* plane = c.luminance;
    const uint16_t* src = c.source;
    int32_t l0[L];
    for (int j = 0; j < L; ++j)
        l0[j] = plane[i + size_t(j)];
    // One array per sum, so that the lanes of a sum can share a register.
    float sw[L] = {}, sp[L] = {}, sr[L] = {}, sg[L] = {}, sb[L] = {};
    auto visit = [&](float gauss, size_t k) {
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) {
            const int32_t d = int32_t(plane[k + size_t(j)]) - l0[j];
            const float w = gauss * range[d];
            const uint16_t* px = src + 3 * (k + size_t(j));
            sw[j] += w;
            if constexpr (Power)
                sp[j] += w * power[d];
            if constexpr (Unit) {
                sr[j] += w * MP_SampleToFloat(px[0]);
                sg[j] += w * MP_SampleToFloat(px[1]);
                sb[j] += w * MP_SampleToFloat(px[2]);
            } else {
                sr[j] += w * float(px[0]);
                sg[j] += w * float(px[1]);
                sb[j] += w * float(px[2]);
            }
        }
    };
    const SFootprintRows rows = MP_BilateralFootprintRows(c, y);
    if constexpr (L == 1)
        MP_BilateralWalk(c, x, y, rows, visit);
    else
        MP_BilateralWalkInside(c, x, y, rows, visit);
    for (int j = 0; j < L; ++j)
        out[j] = {sw[j], sp[j], sr[j], sg[j], sb[j]};
}

// Rows [t.begin, t.end) of a bilateral kernel: the window sums of every
// pixel, in groups of 8 where the footprint needs neither cut nor wrap, then
// pixel(x, y, plane index, sums) stores the result.
template <bool Unit, bool Power, class Pixel>
inline void MP_SmoothRows(const SBilateralJob& c, const TaskFuncParams& t, const float* range,
                          const float* power, Pixel&& pixel)
{
    constexpr int kGroup = 8;
    SSmoothSums sums[kGroup];
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(c.width);
        int32_t x = 0;
        while (x < c.width) {
            const size_t i = row + size_t(x);
            int32_t n = 1;
            if (MP_BilateralInside(c, x, kGroup)) {
                n = kGroup;
                MP_SmoothWindowSums<kGroup, Unit, Power>(c, range, power, x, y, i, sums);
            } else {
                MP_SmoothWindowSums<1, Unit, Power>(c, range, power, x, y, i, sums);
            }
            for (int32_t j = 0; j < n; ++j)
                pixel(x + j, y, i + size_t(j), sums[j]);
            x += n;
        }
    }
}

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

void MP_calcPixelChannelSmooth_Lut(TaskFuncParams t);
void MP_calcPixelChannelSmooth_Rows1(TaskFuncParams t);
void MP_calcPixelChannelSmooth_Rows2(TaskFuncParams t);
void MP_calcPixelImageSmooth_Rows1(TaskFuncParams t);
void MP_calcPixelImageSmooth_Rows2(TaskFuncParams t);
void MP_calcPixelGaussSmooth_Rows1(TaskFuncParams t);
void MP_calcPixelGaussSmooth_Rows2(TaskFuncParams t);
