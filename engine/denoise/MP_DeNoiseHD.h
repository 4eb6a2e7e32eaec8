// Chrominance noise reduction by non-local means: each colour channel is
// averaged over the candidates of a diamond search window, weighted by how
// closely that channel's patch around the candidate matches the pixel's.
// Controls: row 0 "Schärfe" (strength), row 1 "Qualität" (patch and search
// radius), curve row 2, layer row 3, geometry row 4. The entry steps are
// shared with the chrominance HD sharpen, which runs other band workers.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Controls of the chrominance filter and sharpen, read once; the device
// versions read them through MP_readChromaHDControls by the same names and
// holds.
struct SChromaHDControls {
    static constexpr int32_t kCurveRow = 2;
    static constexpr int32_t kGeometryRow = 4;
    float sharpness;  // p[0][0] "Schärfe", as given (squared by the strength rule; NaN: weakest)
    int32_t quality;  // p[1][0] "Qualität", MP_ChromaHDQuality: 0..9 (NaN: 0)
};
SChromaHDControls MP_ReadChromaHDControls(const MP_Params* params);

#define MP_CHROMAHD_CURVE_ROW SChromaHDControls::kCurveRow
#define MP_CHROMAHD_LAYER_ROW 3
#define MP_CHROMAHD_GEOMETRY_ROW SChromaHDControls::kGeometryRow

// Quality index 0..9 of the "Qualität" control: trunc(p x 9 + 0.1) in
// double precision, held to 0..9 (0 for a value that is not a number).
int32_t MP_ChromaHDQuality(float p);

// Patch radius K and search radius L of a quality index (held to 0..9).
int32_t MP_ChromaHDPatchRadius(int32_t q);
int32_t MP_ChromaHDSearchRadius(int32_t q);

// Filter strength h of "Schärfe" s at preview scale pf:
// 0.000001 + 0.27 s² pf (1 - sqrt(1 - pf)).
float MP_ChromaHDStrength(float s, float pf);

// The entry steps of the family: records from the scratch buffer, geometry
// row 4, table pass, record pass, then row bands of about 16 x T rows with
// blendWorker or plainWorker by the blend flag. MP_OUTOFMEMORY when the
// records or the geometry tables cannot be had (nothing written then).
int32_t MP_RunChromaHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p,
                       MP_TaskFunc blendWorker, MP_TaskFunc plainWorker);

// Band workers: 1 with the final blend, 2 without.
void MP_calcPixelDeNoiseHD_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseHD_Rows2(TaskFuncParams t);

int32_t MP_calcPixelDeNoiseHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* p);
