// Multi-scale retinex with colour restoration: each sample's logarithm
// against the mean logarithm of its cascaded Gaussian blurs, times a
// colour-restoration factor, mapped through a fixed window to 16 bits.
#pragma once

#include "MP_Core.h"

// The controls of both kernels, read once, as given (each kernel maps them
// its own way and holds the scale count); curve and geometry rows are the
// tone-mapping kernels'.
struct SRetinexControls {
    static constexpr int32_t kCurveRow = 5;
    static constexpr int32_t kGeometryRow = 7;
    float scales;  // p[0][0]: the scale count (Retinex) or the contrast exponent (LumRetinex)
    float mix;     // p[1][0]
    float width;   // p[2][0]: the half-width factor
};
SRetinexControls MP_ReadRetinexControls(const MP_Params* params);

#include <cstdint>

// Sigmas of n scales for size K: (K/2) ((i + 1)/n)² + 2.
void MP_CalcRetinexScales(float* table, int32_t n, int32_t size);

// Per-channel core: writes w x h x c samples of the processed image.
// Prints its six step timings on every call. Returns false (processed image
// unwritten, nothing reported) when its buffers cannot be had.
bool MP_CalcRetinexCore(const uint16_t* source, uint16_t* processed, int32_t w, int32_t h,
                        int32_t c, float hw, int32_t scales, int32_t progressHandle,
                        float progressOffset, float progressSpan);

// Luminance core: the blurs of one luminance plane (size factor a) serve all
// three channels. Returns false when its buffers cannot be had.
bool MP_CalcLumRetinexCore(float a, const uint16_t* source, uint16_t* processed, int32_t w,
                           int32_t h, int32_t c, float hw, int32_t scales, int32_t progressHandle,
                           float progressOffset, float progressSpan, const MP_Params* params,
                           const uint16_t* chroma);
