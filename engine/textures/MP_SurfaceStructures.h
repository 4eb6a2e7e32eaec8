// Controls of the surface structures. Each type is taken as stored:
// MP_TextureSlotFromSlider holds the slot to its group. The fineness is held
// to its slider's range (and the stone's texture position to its range):
// far outside them the tiling positions leave what the wrapping samplers
// can bring back.
#pragma once

#include "MP_Core.h"

// Rows 0..2 of the tiled structures (all but StructureWave).
struct SSurfaceTilingControls {
    static constexpr int32_t kCurveRow = -1;
    float type;      // p[0][0], as stored
    float fineness;  // p[1][0], held to 0..1 (NaN: 0)
    float emboss;    // p[2][0], as stored
};
SSurfaceTilingControls MP_ReadSurfaceTilingControls(const MP_Params* params);

// StructureCloth, StructureLinen, StructureCrack.
struct SClothControls : SSurfaceTilingControls {
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float shift;  // p[3][0], as stored
};
SClothControls MP_ReadClothControls(const MP_Params* params);

struct SPaperControls : SSurfaceTilingControls {
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float tint[3];  // p[3][2..4], as stored; the embossing is the shift too
};
SPaperControls MP_ReadPaperControls(const MP_Params* params);

struct SStoneControls : SSurfaceTilingControls {
    static constexpr int32_t kLayerRow = 6;
    static constexpr int32_t kGeometryRow = 7;
    float shift;      // p[3][0], as stored
    float angle;      // p[4][0], as stored
    float positionX;  // p[5][0], held to 0..1 (NaN: 0): the texture's offset
    float positionY;  // p[5][1], held to 0..1 (NaN: 0)
};
SStoneControls MP_ReadStoneControls(const MP_Params* params);

struct SMetalControls : SSurfaceTilingControls {
    static constexpr int32_t kLayerRow = 5;
    static constexpr int32_t kGeometryRow = 6;
    float shift;   // p[3][0], as stored
    float lightX;  // p[4][0], as stored
    float lightY;  // p[4][1], as stored
};
SMetalControls MP_ReadMetalControls(const MP_Params* params);

struct SPuzzleControls : SSurfaceTilingControls {
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float lightX;  // p[3][0], as stored
    float lightY;  // p[3][1], as stored
};
SPuzzleControls MP_ReadPuzzleControls(const MP_Params* params);

// StructureWave.
struct SWaveControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float type;    // p[0][0], as stored
    float emboss;  // p[1][0], as stored
    float shift;   // p[2][0], as stored
    float lightX;  // p[3][0], as stored
    float lightY;  // p[3][1], as stored
};
SWaveControls MP_ReadWaveControls(const MP_Params* params);
