// HDR merge weight maps: the job context of the merge-weight kernels and the
// helpers their row and table workers share.
#pragma once

#include "MP_Core.h"
#include "MP_Frame.h"
#include "MP_Maths.h"

#include <cstdint>

constexpr double MP_HDR_MUL = 65534.0;
constexpr double MP_HDR_ADD = 1.0;
constexpr int32_t HDR_WEIGHT_POWER = 3;

// The merge-weight kernels' controls, read once as given (each kernel derives
// its own values from them); no curve row and no geometry sets.
struct SHDRControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = -1;
    float radius;    // p[0][0]: the window radius / 50 (window, bilateral and focus kernels)
    float power;     // p[1][0]: the bilateral power, (1 - v) x 1.99 (or 1.999) + 0.001
    float weight;    // p[2][0]: the series weight (2 v)^3; the averaging kernel's constant
                     // weight, held there to 0..1 (NaN: 0)
    float dayNight;  // p[3][0]: day/night; the focus stacks' scale
    float exponent;  // p[5][0]: the global exponent
};
SHDRControls MP_ReadHDRControls(const MP_Params* params);

// The merge-weight kernels' own job context (one kernel runs at a time).
struct SHDRJobContext {
    SJobContext head;
    uint16_t constantWeight = 1;  // MP_calcPixelHDRaverage
    float dn = 0.0f;              // day/night
    float W = 0.0f;               // series weight
    float bp = 0.0f;              // bilateral power
    float g = 0.0f;               // global exponent
    uint16_t* table = nullptr;    // 65,536 16-bit merge weights
    float* tableP = nullptr;      // colour-mix power table
    float* tableD = nullptr;      // colour-mix day/night table
};

extern SHDRJobContext g_hdrJob;
extern TaskFuncParams g_hdrTask;

// A merge weight v stored in a weight map: trunc(v * 65534 + 1) taken in
// double precision, v clamped to 0..1 (NaN counts as 0), so 1..65535.
inline uint16_t MP_HDRStoreWeight(float v)
{
    if (!(v > 0.0f))
        v = 0.0f;
    if (v > 1.0f)
        v = 1.0f;
    return uint16_t(int32_t(double(v) * MP_HDR_MUL + MP_HDR_ADD));
}

// l(i) = i / 65535 with the factor 65537/2^32, rounded to single precision.
inline float MP_HDRLevel(int32_t i) { return float(double(i) * (65537.0 / 4294967296.0)); }

// A luminance weight as a fixed-point factor: trunc(lum * scale), the
// weight first bounded so the conversion and the 64-bit sum stay defined.
inline int64_t MP_HDRFixedWeight(float lum, float scale)
{
    const float x = MP_ClampF(lum * scale, -1048576.0f, 1048576.0f);
    return int64_t(int32_t(x == x ? x : 0.0f));
}

// Series weight W = (2 v)^3 of the weight control v.
inline float MP_HDRSeriesWeight(const SHDRControls& c)
{
    return MP_Pow(2.0f * c.weight, float(HDR_WEIGHT_POWER));
}

// The start of a merge-weight kernel: the frame's checks (an image without
// pixels returns at once and leaves the context as it was), then the
// context every weight kernel reads (size, buffers, dn, W, bp, g) and its
// task record.
MP_FrameStart MP_HDRBeginFrame(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p);
// Row pass in the band schedule with no progress.
void MP_HDRRunRows(MP_TaskFunc worker, int32_t w, int32_t h);

// Shared workers of the table kernels.
void MP_calcPixelFastHDRabsdist_Lut(TaskFuncParams tfp);
void MP_calcPixelFastHDRmaxentropy_Rows(TaskFuncParams tfp);
