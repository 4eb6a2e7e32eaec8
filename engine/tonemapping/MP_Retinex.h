// Multi-scale retinex with colour restoration: each sample's logarithm
// against the mean logarithm of its cascaded Gaussian blurs, times a
// colour-restoration factor, mapped through a fixed window to 16 bits.
#pragma once

#include "MP_Core.h"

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
