// Drawing kernels' controls, read once per run; the pencil's device version
// reads them through MP_readPencilPaintControls by the same names.
#pragma once

#include "MP_Core.h"

// ComicPaint: footprint radius, lines, solarisation, levels and line colour.
struct SComicPaintControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 6;
    float radius;         // p[0][0], not held here: times 50 and the scales, then held to 1..500
    float lineStrength;   // p[1][0], not held
    float solarisation;   // p[2][0], not held
    float levels;         // p[3][0], not held
    float lineColour[3];  // p[4][2], p[4][3], p[4][4], not held
};
SComicPaintControls MP_ReadComicPaintControls(const MP_Params* params);

// PencilPaint and ColorPencilPaint: line strength and hardness, with the
// mask curve in the curve row.
struct SPencilPaintControls {
    static constexpr int32_t kCurveRow = 2;
    static constexpr int32_t kGeometryRow = 4;
    float strength;  // p[0][0], not held
    float hardness;  // p[1][0], not held
};
SPencilPaintControls MP_ReadPencilPaintControls(const MP_Params* params);

// LightPaint: glowing edges over progressively smoothed copies.
struct SLightPaintControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 6;
    float intensity;    // p[0][0], not held
    float contrast;     // p[1][0], not held
    float saturation;   // p[2][0], not held
    float passes;       // p[3][0], held to 0..1 (NaN: 0): 1..10 smoothing passes
    float sourceShare;  // p[4][0], not held
};
SLightPaintControls MP_ReadLightPaintControls(const MP_Params* params);
