// Soft contrast family: every pixel is compared with a heavily blurred plane
// of the image and pushed away from (or towards) it. The entries work in
// place on the destination image; the source argument is not read.
//
// Shared here: the job context of the family, the overlay and curve-weight
// helpers and the blur of the plane.
#pragma once

#include "common/MP_SharedRows.h"

#include <cstdint>

// Controls of the soft kernels that share one layout: row 0 the blur
// (also the chromaticity map's strength), row 1 the strength. The layer row
// is read by MP_SoftRunEffect.
struct SSoftControls {
    float blur;      // p[0][0], as given
    float strength;  // p[1][0], as given
};
SSoftControls MP_ReadSoftControls(const MP_Params* params);

// The same layout under each member's curve and geometry rows.
template <int32_t CurveRow, int32_t GeometryRow>
struct SSoftControlsAt : SSoftControls {
    static constexpr int32_t kCurveRow = CurveRow;
    static constexpr int32_t kGeometryRow = GeometryRow;
};
using SSoftContrastControls = SSoftControlsAt<2, 4>;
using SSoftDetailControls = SSoftControlsAt<2, 4>;
using SSoftContourControls = SSoftControlsAt<2, 4>;
using SSoftRGBContrastControls = SSoftControlsAt<2, 4>;

// Border light: the shared layout, the four borders and its mask curve. The
// dispatcher's curve row of this kernel is 2; its mask curve is row 6.
struct SSoftBorderlightControls : SSoftControls {
    static constexpr int32_t kCurveRow = 2;
    static constexpr int32_t kMaskCurveRow = 6;
    static constexpr int32_t kGeometryRow = 8;
    float border[4];  // p[2][0] .. p[5][0] (left, right, top, bottom), as 1 - p
};
SSoftBorderlightControls MP_ReadSoftBorderlightControls(const MP_Params* params);

struct SLuminanceContrastControls {
    static constexpr int32_t kCurveRow = 3;  // the mask curve
    static constexpr int32_t kGeometryRow = 5;
    float strength;  // p[0][0], as given (also the chromaticity map's strength)
    float blur;      // p[1][0], as given
    float gamma;     // p[2][0], as given
};
SLuminanceContrastControls MP_ReadLuminanceContrastControls(const MP_Params* params);

struct SSoftJobContext : SPostJobContext {
    int16_t* plane = nullptr;  // blurred plane(s), 0..32767
    float strength = 0.0f;     // strength value A
    int32_t layerType = 0;
    float border[4] = {0, 0, 0, 0};  // left, right, top, bottom (border light)
};

constexpr float MP_SOFT_INV32767 = 1.0f / 32767.0f;

// Overlay of a value a (0..1) with a plane value f (0..1).
inline float MP_SoftOverlay(float a, float f)
{
    return a < 0.5f ? 2.0f * a * f : 1.0f - 2.0f * (1.0f - a) * (1.0f - f);
}

// Curve weight: table entry trunc(L x 65535) modulo 65536.
inline float MP_SoftCurveWeight(const float* table, float lum)
{
    return table[uint32_t(MP_FloatToInt(lum * 65535.0f)) & 0xFFFFu];
}

// Gain of the overlay: D O / (L + 0.001) + (1 - D), negatives to 0.
inline float MP_SoftGain(float d, float o, float lum)
{
    const float x = d * o / (lum + 0.001f) + (1.0f - d);
    return x < 0.0f ? 0.0f : x;
}

// Blurs the plane in place with total radius 2 trunc(max(w, h) B 0.5) and
// the given passes; the wrapping blur in panorama mode when allowWrap. A
// blur that runs out of memory leaves the plane as it is.
void MP_SoftBlurPlane(int16_t* plane, int32_t w, int32_t h, float blurFactor, int32_t passes,
                      bool allowWrap);

// Effect pass of a soft kernel: masked worker when geometry is needed, the
// layer type is above 0 or the opacity below 1, else the plain one; row
// bands with progress every 8 bands; reads the layer row into the context (progressEvery < 0:
// none).
void MP_SoftRunEffect(SSoftJobContext* ctx, MP_Params* params, int32_t layerRow, MP_TaskFunc masked,
                      MP_TaskFunc plain, int32_t progressEvery);

// Plane of half the luminance in fixed point, or its complement when A < 0
// (invert); chroma-weighted when the tone-mapping variant is 1 or more.
void MP_CalcLuminancePlaneSigned_Rows(TaskFuncParams t);
// The same without reading A: invert chooses the complement.
void MP_SoftLuminancePlaneRows(TaskFuncParams t, bool invert);

// Pixel luminance of the effect workers from raw values (x k applied by the
// caller): the luminance weights, or the chromaticity map at pixel i.
inline float MP_SoftRawLuminance(const MP_Params* p, const uint16_t* work, bool chroma, size_t i,
                                 float r, float g, float b)
{
    if (chroma)
        return float(work[i]) * MP_SOFT_INV32767 * r + float(work[i + 1]) * MP_SOFT_INV32767 * g +
               float(work[i + 2]) * MP_SOFT_INV32767 * b;
    return p->lumr * r + p->lumg * g + p->lumb * b;
}

// Caller-buffer form of the soft contrast: plane w x h int16, work buffer
// w x h x 3 uint16. -1 when either is null (nothing touched), else 0.
int32_t MP_CalcSoftContrastPass(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                                int32_t dstBpp, MP_Params* params, int16_t* plane, uint16_t* work);

void MP_calcPixelLuminanceContrast_Rows1(TaskFuncParams t);
void MP_calcPixelLuminanceContrast_Rows2(TaskFuncParams t);
void MP_calcPixelSoftContrast_Rows1(TaskFuncParams t);
void MP_calcPixelSoftContrast_Rows2(TaskFuncParams t);
