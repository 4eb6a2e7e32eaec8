// Artistic window kernels' controls (MP_ArtworkEnhance.cpp). Their radius
// comes from the block's footprint (lx), not from a control row.
#pragma once

#include "MP_Core.h"

struct SArtworkEnhanceControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    float detail;  // p[1][0], held to 0..1 (NaN: 0)
};
SArtworkEnhanceControls MP_ReadArtworkEnhanceControls(const MP_Params* params);

struct SOilpaintControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
};
