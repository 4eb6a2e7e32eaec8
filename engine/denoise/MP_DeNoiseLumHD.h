// Luminance noise reduction by non-local means: the standard filter, the
// iterated variant (smallest patch) and the UHD variant (larger patch, wide
// search window).
#pragma once

#include "MP_Core.h"

#include <cstdint>

struct SLumHDPixel;

// Rows 0 and 1 of every kernel built on the luminance filter, read once; the
// device versions read them through MP_readLumHDControls by the same names
// and holds. The rows below them differ by kernel: the derived structs name
// them.
struct SLumHDControls {
    static constexpr int32_t kCurveRow = 2;  // HD and UHD; layer row 3
    static constexpr int32_t kGeometryRow = 4;
    float sharpness;  // p[0][0] "Schärfe", as given (squared by the strength rule; NaN: weakest)
    int32_t quality;  // p[1][0] "Qualität", MP_DeNoiseLumQuality: 0..9 (NaN: 0)
};
SLumHDControls MP_ReadLumHDControls(const MP_Params* params);

// HD iter: row 2 is the caller's pass count, the rows below move down one.
struct SLumIterHDControls : SLumHDControls {
    static constexpr int32_t kCurveRow = 3;
    static constexpr int32_t kGeometryRow = 5;
};

// The fixed settings of one of the three kernels.
struct SDeNoiseLumSettings {
    int32_t curveRow;
    int32_t layerRow;
    int32_t geometryRow;
    int32_t patchRadius[10];  // d for quality 0..9
    int32_t searchBase;       // L = searchBase + quality
    int32_t bandMultiplier;   // column bands: max(1, m x int(W / (64 T)))
};

enum EDeNoiseLumVariant : int32_t {
    MP_DENOISELUM_HD = 0,
    MP_DENOISELUM_ITERHD = 1,
    MP_DENOISELUM_UHD = 2
};

const SDeNoiseLumSettings& MP_GetDeNoiseLumSettings(EDeNoiseLumVariant v);

// Quality index 0..9 of the "Qualität" control: trunc(p x 9 + 0.1), held to
// 0..9 for values outside 0..1 (and 0 for a value that is not a number).
int32_t MP_DeNoiseLumQuality(float p);

// Filter strength h of "Schärfe" s at preview scale pf (held to 0..1):
// 0.000001 + 0.09 s² pf (1 - sqrt(1 - pf)); 0.000001 when s is not a number.
float MP_DeNoiseLumStrength(float s, float pf);

// The same strength formula with another factor in place of 0.09 (the
// chrominance filters use 0.27).
float MP_DeNoiseNLMStrength(float s, float pf, float factor);

// The workers of one non-local-means run: the table worker and the band
// workers by patch radius (1, 2), with and without the final blend.
struct SLumHDPassSet {
    MP_TaskFunc lut;
    MP_TaskFunc blend1, blend2;
    MP_TaskFunc plain1, plain2;
};

// The noise-reduction workers (table worker with the settings' curve row).
const SLumHDPassSet& MP_GetDeNoiseLumPasses();

// The passes of one run on a block of MP_LumHDBlockRecords(w x h) plane
// records the caller has taken (MP_LumHDPlanes.h) and geometry
// it has prepared for the settings' geometry row: function and gradation
// tables, the planes from src, then the column bands into dst with one
// progress report per band. h = strength of the controls in rows 0 and 1.
void MP_RunLumHDPasses(const SDeNoiseLumSettings& set, const SLumHDPassSet& passes, int32_t w,
                       int32_t h, const uint16_t* src, uint16_t* dst, SLumHDPixel* planes,
                       MP_Params* p);

// A whole kernel run: float planes from the scratch buffer (MP_OUTOFMEMORY
// at once when refused), geometry prepared, then MP_RunLumHDPasses.
int32_t MP_RunLumHDKernel(const SDeNoiseLumSettings& set, const SLumHDPassSet& passes, int32_t w,
                          int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p);

int32_t MP_calcPixelDeNoiseLumHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseLumIterHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseLumUHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* p);
