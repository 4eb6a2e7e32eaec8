// Shared workers of the edge enhancer kernels and of the colour kernels that
// sample the same sparse bilateral window: the luminance plane worker and
// the set-up of the window (radius, loop step, footprint, column wrap,
// Gaussian weights) walked with MP_BilateralWalk.
#pragma once

#include "MP_Core.h"
#include "common/MP_BilateralFootprint.h"

#include <cstdint>
#include <memory>

// Rows [begin, end) of the 16-bit luminance plane (job context: width,
// source, luminance; weights of t.params in 14-bit fixed point).
void MP_CalcLuminancePlane2_Rows(TaskFuncParams t);

// The window of a radius slider in row 0: radius and step by the wide rule
// (trunc(p 500 previewscaling unitmultiplier) held to 0..500, step
// loopstep + r0 / trunc(cpu multiplier), radius cut to a multiple of the
// step, at least 1), footprint widths from lx, panorama mode of the engine
// and its column wrap table (kept in `wrap`). MP_OUTOFMEMORY when the wrap
// table cannot be allocated.
int32_t MP_EnhanceBeginWindow(SBilateralJob& win, int32_t w, int32_t h, const MP_Params* p,
                              std::unique_ptr<int32_t[]>& wrap);

// The Gaussian weights exp(-(dx² + dy²) / (2 r²)) over every column the
// footprint reaches.
void MP_EnhanceFillGauss(const SBilateralJob& win);
