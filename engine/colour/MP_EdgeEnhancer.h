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

// Controls of the two edge enhancers; both take the radius of their window
// from p[0][0] through MP_EnhanceBeginWindow.
struct SEnhanceControls {
    static constexpr int32_t kCurveRow = 3;  // the mask curve
    static constexpr int32_t kGeometryRow = 5;
    float macro;  // p[1][0], as given
    float micro;  // p[2][0], as given
};
SEnhanceControls MP_ReadEnhanceControls(const MP_Params* params);

struct SColorEnhanceControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 5;
    float power;      // p[1][0] held to 0..1 (NaN: 0), as 1 - p / 2
    float micro;      // p[2][0], as given
    float target[3];  // p[3][2], p[3][3], p[3][4], the target colour, as given
};
SColorEnhanceControls MP_ReadColorEnhanceControls(const MP_Params* params);
