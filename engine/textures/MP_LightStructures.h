// Controls of the light structure kernels. Each type is taken as stored:
// MP_TextureSlotFromSlider holds the slot to its group.
#pragma once

#include "MP_Core.h"
#include "textures/MP_LightMix.h"
#include "textures/MP_StructureMask.h"

struct SStructureLightControls {
    static constexpr int32_t kCurveRow = MP_STRUCTURE_MASK_CURVE_ROW;
    static constexpr int32_t kLayerRow = 6;
    static constexpr int32_t kGeometryRow = 7;
    float type;        // p[0][0], as stored
    float strength;    // p[1][0], as stored
    float hue;         // p[2][0], as stored
    float saturation;  // p[3][0], as stored
    float positionX;   // p[4][0], as stored
    float positionY;   // p[4][1], as stored
};
SStructureLightControls MP_ReadStructureLightControls(const MP_Params* params);

struct SStructureSpotControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 7;
    static constexpr int32_t kGeometryRow = 8;
    float type;       // p[0][0], as stored
    float size;       // p[1][0], held to 0..1 (NaN: 0): sizes the placed picture
    float angle;      // p[2][0], as stored
    float strength;   // p[3][0], as stored
    float gamma;      // p[4][0], as stored
    float centreX;    // p[5][0], held to 0..1 (NaN: 0)
    float centreY;    // p[5][1], held to 0..1 (NaN: 0)
    float colour[3];  // p[6][2..4], as stored
};
SStructureSpotControls MP_ReadStructureSpotControls(const MP_Params* params);

// The picture lights (glow, firework, light frame, exposure faults) share
// their layer and geometry rows and the meaning of rows 0, 2 and 3.
struct SPictureLightRows {
    static constexpr int32_t kLayerRow = 8;
    static constexpr int32_t kGeometryRow = 9;
};

// Rows 0..5 of the glow and the firework.
struct SPictureLightControls : SPictureLightRows {
    float type;        // p[0][0], as stored
    float size;        // p[1][0], held to 0..1 (NaN: 0)
    float turn;        // p[2][0], as stored
    float strength;    // p[3][0], as stored
    float hue;         // p[4][0], as stored
    float saturation;  // p[5][0], as stored
};
SPictureLightControls MP_ReadPictureLightControls(const MP_Params* params);

struct SStructureGlowControls : SPictureLightControls {
    static constexpr int32_t kCurveRow = MP_LIGHT_MIX_CURVE_ROW;
    float positionX;  // p[6][0], held to 0..1 (NaN: 0)
    float positionY;  // p[6][1], held to 0..1 (NaN: 0)
};
SStructureGlowControls MP_ReadStructureGlowControls(const MP_Params* params);

struct SStructureFireworkControls : SPictureLightControls {
    static constexpr int32_t kCurveRow = -1;
    float jitter;     // p[6][0], held to 0..1 (NaN: 0): seeds of the jitter
    float positionX;  // p[7][0], held to 0..1 (NaN: 0)
    float positionY;  // p[7][1], held to 0..1 (NaN: 0)
};
SStructureFireworkControls MP_ReadStructureFireworkControls(const MP_Params* params);

// LightBorder and FaultExposure.
struct SLightFrameControls : SPictureLightRows {
    static constexpr int32_t kCurveRow = MP_LIGHT_MIX_CURVE_ROW;
    float type;        // p[0][0], as stored
    float width;       // p[1][0], held to 0..1 (NaN: 0)
    float turn;        // p[2][0], as stored
    float strength;    // p[3][0], as stored
    float aura;        // p[4][0], held to 0..1 (NaN: 0): sizes the aura blur
    float hue;         // p[5][0], as stored
    float saturation;  // p[6][0], as stored
};
SLightFrameControls MP_ReadLightFrameControls(const MP_Params* params);
