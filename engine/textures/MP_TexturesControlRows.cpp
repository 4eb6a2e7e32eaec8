// Control rows of the textures kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "textures/MP_Bubbles.h"
#include "textures/MP_Cubify.h"
#include "textures/MP_Flags.h"
#include "textures/MP_FrameStructures.h"
#include "textures/MP_GlassPane.h"
#include "textures/MP_LightStructures.h"
#include "textures/MP_Moon.h"
#include "textures/MP_Ornament.h"
#include "textures/MP_RainSnow.h"
#include "textures/MP_SinCity.h"
#include "textures/MP_StarsReflection.h"
#include "textures/MP_SurfaceStructures.h"
#include "textures/MP_ToneDust.h"

namespace {

// Pairs each kernel's name with the control rows of its controls type, built at compile time.
// Several kernels share one type: air and soap bubbles, the three flag kernels, rain and hatching,
// both sin-city variants, the two light-frame kernels, and cloth, linen and crack. The types carry
// static row constants such as kLayerRow and kGeometryRow; for example, SStoneControls has layer
// row 6 and geometry row 7, while SClothControls has 4 and 5, so two kernels sharing a type also
// share those rows.
constexpr MP_KernelControlRows kRows[] = {
    MP_ControlRowsOf<SBubblesControls>("MP_calcPixelAirBubbles"),
    MP_ControlRowsOf<SBubblesControls>("MP_calcPixelSoapBubbles"),
    MP_ControlRowsOf<SCubifyControls>("MP_calcPixelCubify"),
    MP_ControlRowsOf<SFlagControls>("MP_calcPixelFlags"),
    MP_ControlRowsOf<SFlagControls>("MP_calcPixelMotiv"),
    MP_ControlRowsOf<SFlagControls>("MP_calcPixelHWMotiv"),
    MP_ControlRowsOf<SStructureDoubleControls>("MP_calcPixelStructureDouble"),
    MP_ControlRowsOf<SStructureFilmframeControls>("MP_calcPixelStructureFilmframe"),
    MP_ControlRowsOf<SStructureProjectionControls>("MP_calcPixelStructureProjection"),
    MP_ControlRowsOf<SStructureVignetteControls>("MP_calcPixelStructureVignette"),
    MP_ControlRowsOf<SGlassPaneControls>("MP_calcPixelGlasStruct"),
    MP_ControlRowsOf<SStructureLightControls>("MP_calcPixelStructureLight"),
    MP_ControlRowsOf<SStructureGlowControls>("MP_calcPixelStructureGlow"),
    MP_ControlRowsOf<SStructureSpotControls>("MP_calcPixelStructureSpot"),
    MP_ControlRowsOf<SStructureFireworkControls>("MP_calcPixelStructureFirework"),
    MP_ControlRowsOf<SLightFrameControls>("MP_calcPixelLightBorder"),
    MP_ControlRowsOf<SLightFrameControls>("MP_calcPixelFaultExposure"),
    MP_ControlRowsOf<SMoonControls>("MP_calcPixelMoon"),
    MP_ControlRowsOf<SOrnamentControls>("MP_calcPixelOrnament"),
    MP_ControlRowsOf<SStrokesControls>("MP_calcPixelRain"),
    MP_ControlRowsOf<SStrokesControls>("MP_calcPixelHatching"),
    MP_ControlRowsOf<SSnowControls>("MP_calcPixelSnow"),
    MP_ControlRowsOf<SSinCityControls>("MP_calcPixelSinCity"),
    MP_ControlRowsOf<SSinCityControls>("MP_calcPixelInvSinCity"),
    MP_ControlRowsOf<SStarsControls>("MP_calcPixelStars"),
    MP_ControlRowsOf<SReflectionControls>("MP_calcPixelReflection"),
    MP_ControlRowsOf<SClothControls>("MP_calcPixelStructureCloth"),
    MP_ControlRowsOf<SClothControls>("MP_calcPixelStructureLinen"),
    MP_ControlRowsOf<SClothControls>("MP_calcPixelStructureCrack"),
    MP_ControlRowsOf<SStoneControls>("MP_calcPixelStructureStone"),
    MP_ControlRowsOf<SPaperControls>("MP_calcPixelStructurePaper"),
    MP_ControlRowsOf<SMetalControls>("MP_calcPixelStructureMetal"),
    MP_ControlRowsOf<SWaveControls>("MP_calcPixelStructureWave"),
    MP_ControlRowsOf<SPuzzleControls>("MP_calcPixelStructurePuzzle"),
    MP_ControlRowsOf<SStructureToneControls>("MP_calcPixelStructureTone"),
    MP_ControlRowsOf<SStructureDustControls>("MP_calcPixelStructureDust"),
};

}  // namespace

// Returns the whole constant table as a span, with one entry per listed kernel name.
std::span<const MP_KernelControlRows> MP_TexturesControlRows() { return kRows; }
