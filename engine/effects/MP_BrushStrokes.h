// Brush stroke and chalk kernels' controls, read once per run.
#pragma once

#include "MP_Core.h"

// Paintbrush: layers of brush strokes, optionally with a wax relief.
struct SPaintbrushControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 8;
    float brush;          // p[0][0], held to 0..1 (NaN: 0): texture slot 440..471
    float layers;         // p[1][0], held to 0..1 (NaN: 0): 5..100 layers
    float size;           // p[2][0], not held
    float strokeOpacity;  // p[3][0], held to 0..1 (NaN: 0)
    float skips;          // p[4][0], held to 0..1 (NaN: 0): 0..1000 random skips
    float relief;         // p[5][0], not held: a relief above 0.01
    float light[2];       // p[6][0], p[6][1], not held
};
SPaintbrushControls MP_ReadPaintbrushControls(const MP_Params* params);

// ChalkPaint: chalk strokes over a board colour.
struct SChalkPaintControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 7;
    float chalk;        // p[0][0], held to 0..1 (NaN: 0): texture slot 510..513
    float details;      // p[1][0], not held
    float fineness;     // p[2][0], held to 0..1 (NaN: 0)
    float bleaching;    // p[3][0], not held
    float sourceShare;  // p[4][0], not held
    float board[3];     // p[5][2], p[5][3], p[5][4], not held
};
SChalkPaintControls MP_ReadChalkPaintControls(const MP_Params* params);
