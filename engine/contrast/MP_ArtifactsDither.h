// Requantisation with error diffusion: artifact reduction (a multi-scale
// flat-area mean, then dithering weighted by flatness) and plain
// Floyd-Steinberg dithering weighted by the receiving pixel's intensity.
// Both kernels process the destination image in place.
#pragma once

#include "MP_Core.h"

int32_t MP_calcPixelRemoveArtifacts(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t srcBpp, int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelDitherFS(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                             int32_t dstBpp, MP_Params* params);

// First pass of the artifact reduction over rows [begin, end): blended
// image into the work image, flatness into the context's luminance plane.
void MP_calcPixelRemoveArtifacts_Rows(TaskFuncParams t);
