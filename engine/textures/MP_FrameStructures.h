// Controls of the frame structures: StructureDouble, StructureProjection,
// StructureVignette (StructureFilmframe has the flags' layout, MP_Flags.h).
// Each type is taken as stored: MP_TextureSlotFromSlider holds the slot to
// its group.
#pragma once

#include "MP_Core.h"
#include "textures/MP_Flags.h"
#include "textures/MP_StructureMask.h"

struct SStructureDoubleControls {
    static constexpr int32_t kCurveRow = MP_STRUCTURE_MASK_CURVE_ROW;
    static constexpr int32_t kLayerRow = 6;
    static constexpr int32_t kGeometryRow = 7;
    float type;        // p[0][0], as stored
    float strength;    // p[1][0], as stored
    float contrast;    // p[2][0], as stored
    float saturation;  // p[3][0], as stored
    float positionX;   // p[4][0], as stored
    float positionY;   // p[4][1], as stored
};
SStructureDoubleControls MP_ReadStructureDoubleControls(const MP_Params* params);

using SStructureFilmframeControls = SFlagControls;

// Projection reads value[0..2]; the vignette value[0..3], its centre in
// p[3][0..1].
struct SStructureProjectionControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float type;      // p[0][0], as stored
    float value[4];  // p[1][0], p[2][0], p[3][0], p[3][1], as stored
};
SStructureProjectionControls MP_ReadStructureProjectionControls(const MP_Params* params);

using SStructureVignetteControls = SStructureProjectionControls;
