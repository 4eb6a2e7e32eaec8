// Smoothing along flow lines: every pixel becomes the mean colour along a
// path that follows the smoothed luminance slopes. Soft Kirlian walks the
// image as it is; liquify walks the transposed image with a steady upward
// drift and doubled horizontal cohesion.
#pragma once

#include "MP_Core.h"

#include <cstddef>
#include <cstdint>

// Controls of both gather kernels (one layout).
struct SFlowGatherControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float smoothing;  // p[0][0], as given (MP_StreakSmoothRadius holds the radius)
    int32_t length;   // p[1][0] held to 0..1 (NaN: 0): trunc(sqrt(preview scaling) p 100)
                      // held to 1..the most gather steps (NaN: 1), so a hostile preview
                      // scale cannot ask for more
    float cohesion;   // p[2][0], as given
    int32_t method;   // p[3][0], the layer method through MP_LayerMethodOf
    float opacity;    // p[3][1] x 0.01, as given
};
SFlowGatherControls MP_ReadFlowGatherControls(const MP_Params* params);

// Gather workers: rows [begin, end) of the frame, columns index, index +
// spare0, ... (liquify: the transposed frame, a row per image column).
void MP_calcPixelSoftKirlian_Rows1(TaskFuncParams t);
void MP_calcPixelFluidKirlian_Rows1(TaskFuncParams t);
// Merge workers: the layer method of the gathered mean over the source
// (liquify also mixes by the geometry opacity).
void MP_calcPixelSoftKirlian_Rows2(TaskFuncParams t);
void MP_calcPixelFluidKirlian_Rows2(TaskFuncParams t);
// Rows [begin, end) of the context's w x h source into its destination:
// transposed (out[x h + y] = in[y w + x]) and back (out[y w + x] = in[x h + y]).
void MP_calcPixelFluidKirlian_Rows3(TaskFuncParams t);
void MP_calcPixelFluidKirlian_Rows4(TaskFuncParams t);
// Rows [begin, end) of liquify's slope rescale for fixed-point paths.
void MP_calcPixelFluidKirlian_Rows5(TaskFuncParams t);

int32_t MP_calcPixelSoftKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                int32_t, MP_Params* p);
int32_t MP_calcPixelFluidKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* p);

// Shared by the streak kernels that step in fixed point or work transposed.
// Slope channels 0 and 2 become 32769 + trunc((c - 32767) f 32767 / 65535),
// held inside 0..65535.
void MP_RescaleStreakSlopes(uint16_t* gradient, size_t pixels, float f);
// Bands of `rows` rows, max(1, trunc(rows / (bandDivisor T))), each of T
// tasks (index k x spread, stride T x spread in spare0); a wait and a
// progress report after every band.
void MP_RunStreakBands(MP_TaskFunc worker, int32_t rows, int32_t bandDivisor, SJobContext* c,
                       MP_Params* p, int32_t spread = 1);
// Transposes a w x h image of three 16-bit channels in place through tmp
// (w x h x 6 bytes): forward into the h x w frame, or back.
void MP_TransposeRGB48(uint16_t* image, uint16_t* tmp, int32_t w, int32_t h, bool forward);
