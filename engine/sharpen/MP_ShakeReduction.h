// Shake reduction: the blur kernel of camera shake is estimated from the
// image's own autocorrelation (how similar the image is to itself shifted by
// each offset up to a radius R), turned into an integer kernel, and each
// pixel is scaled by a gain that grows with the difference between its
// luminance and the kernel-weighted mean around it, held back in flat areas
// and where the luminance would change much. Runs at several radii, each
// pass on the previous pass's result.
//
// Rows: shake 0, type 1, strength 2, fineness 3, quality 4, artefacts 5,
// noise reduction 6, layer 7, geometry 8.
#pragma once

#include "common/MP_SharedRows.h"

#include <cstdint>

#define MP_SHAKE_MAX_RADIUS 50
#define MP_SHAKE_SPAN (2 * MP_SHAKE_MAX_RADIUS + 1)
#define MP_SHAKE_MAX_PASSES 64

// The kernel's controls, read once (every control held to 0..1, NaN 0,
// before the formulas).
struct SKernelSharpenControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 8;
    float shake;     // p[0][0], as given: the chroma map's strength
    float r0;        // 1 + 49 x p[0][0] x preview scale: the first radius
    float type;      // p[1][0]
    float e;         // 1 + 0.5 (1 + 3 (1 - type)): the kernel exponent
    float strength;  // 15 x p[2][0]
    float f;         // 0.2 + 0.6 x p[3][0] "fineness": the radius schedule factor
    float q;         // 0.05 + 0.2 x p[4][0]^2 "quality"
    float art;       // p[5][0] artefacts
    float nr;        // p[6][0] noise reduction
};
SKernelSharpenControls MP_ReadKernelSharpenControls(const MP_Params* params);

// Job context: source is the working image, destination the pass result,
// luminance the plane L, mask the gradient plane V, original the chroma
// image (null without the tone-mapping variant), radius R.
struct SShakeJob : SPostJobContext {
    int32_t step = 1;             // sample step c of the similarity grid
    float strength = 0.0f;        // s' per pass
    float type = 0.0f;            // t: 0 luminance, 1 gradient plane
    float artefacts = 0.0f;       // art
    float noiseReduction = 0.0f;  // nr
    int32_t rowFirst = 0;         // kernel rows with a positive weight (first > last: none)
    int32_t rowLast = -1;
    int32_t totalWeight = 0;          // sum of the integer kernel
    const uint16_t* saved = nullptr;  // the source as it was on entry
    // Offsets -50..50 in both directions; entry (dy, dx) at
    // [(dy + 50) * MP_SHAKE_SPAN + dx + 50], row values at [dy + 50].
    float similarity[MP_SHAKE_SPAN * MP_SHAKE_SPAN];
    int32_t kernel[MP_SHAKE_SPAN * MP_SHAKE_SPAN];
    int32_t colMin[MP_SHAKE_SPAN];
    int32_t colMax[MP_SHAKE_SPAN];
};

void MP_calcPixelKernelSharpen_Rows4(TaskFuncParams t);  // gradient plane V
void MP_calcPixelKernelSharpen_Lut(TaskFuncParams t);    // noise table
void MP_calcPixelKernelSharpen_Rows5(TaskFuncParams t);  // similarity table rows [begin, end)
void MP_calcPixelKernelSharpen_Rows1(TaskFuncParams t);  // sharpening, geometry opacity
void MP_calcPixelKernelSharpen_Rows2(TaskFuncParams t);  // sharpening, no geometry
void MP_calcPixelKernelSharpen_Rows3(TaskFuncParams t);  // final blend

// Turns the similarity table of radius R into the integer kernel, its
// column ranges and rows (table exponent e, kept share q). Returns false
// when no offset keeps a weight (an image without variation).
bool MP_BuildShakeKernel(SShakeJob& c, float e, float q);

// Radii of the passes for start radius r0 and factor f (f below 1): at most
// MP_SHAKE_MAX_PASSES, cut to a quarter of the image. Returns the count.
int32_t MP_ShakeRadii(float r0, float f, int32_t w, int32_t h, int32_t* radii);

int32_t MP_calcPixelKernelSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params);
