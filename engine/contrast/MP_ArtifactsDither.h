// Requantisation with error diffusion: artifact reduction (a multi-scale
// flat-area mean, then dithering weighted by flatness) and plain
// Floyd-Steinberg dithering weighted by the receiving pixel's intensity.
// Both kernels process the destination image in place.
#pragma once

#include "MP_Core.h"

struct SRemoveArtifactsControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float correction;  // p[0][0] held to 0..1 (NaN: 0), as 1 - p
    int32_t spread;    // p[1][0] held to 0..1 (NaN: 0), trunc(8 p + 1): 1..9
    float quantum;     // p[2][0] held to 0..1 (NaN: 0), (1 - p^0.001) x 65521 + 14
    int32_t method;    // p[3][0], the layer method through MP_LayerMethodOf
    float opacity;     // p[3][1] x 0.01, as given
};
SRemoveArtifactsControls MP_ReadRemoveArtifactsControls(const MP_Params* params);

struct SDitherFSControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float quantum;   // p[0][0] held to 0..1 (NaN: 0), (1 - p^0.001) x 65503 + 32
    int32_t method;  // p[1][0], the layer method through MP_LayerMethodOf
    float opacity;   // p[1][1] x 0.01, as given
};
SDitherFSControls MP_ReadDitherFSControls(const MP_Params* params);

int32_t MP_calcPixelRemoveArtifacts(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t srcBpp, int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelDitherFS(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                             int32_t dstBpp, MP_Params* params);

// First pass of the artifact reduction over rows [begin, end): blended
// image into the work image, flatness into the context's luminance plane.
void MP_calcPixelRemoveArtifacts_Rows(TaskFuncParams t);
