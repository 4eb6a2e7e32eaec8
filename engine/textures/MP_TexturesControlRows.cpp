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

template <class Controls>
constexpr MP_KernelControlRows Rows(const char* name)
{
    return {name, Controls::kCurveRow, Controls::kGeometryRow};
}

constexpr MP_KernelControlRows kRows[] = {
    Rows<SBubblesControls>("MP_calcPixelAirBubbles"),
    Rows<SBubblesControls>("MP_calcPixelSoapBubbles"),
    Rows<SCubifyControls>("MP_calcPixelCubify"),
    Rows<SFlagControls>("MP_calcPixelFlags"),
    Rows<SFlagControls>("MP_calcPixelMotiv"),
    Rows<SFlagControls>("MP_calcPixelHWMotiv"),
    Rows<SStructureDoubleControls>("MP_calcPixelStructureDouble"),
    Rows<SStructureFilmframeControls>("MP_calcPixelStructureFilmframe"),
    Rows<SStructureProjectionControls>("MP_calcPixelStructureProjection"),
    Rows<SStructureVignetteControls>("MP_calcPixelStructureVignette"),
    Rows<SGlassPaneControls>("MP_calcPixelGlasStruct"),
    Rows<SStructureLightControls>("MP_calcPixelStructureLight"),
    Rows<SStructureGlowControls>("MP_calcPixelStructureGlow"),
    Rows<SStructureSpotControls>("MP_calcPixelStructureSpot"),
    Rows<SStructureFireworkControls>("MP_calcPixelStructureFirework"),
    Rows<SLightFrameControls>("MP_calcPixelLightBorder"),
    Rows<SLightFrameControls>("MP_calcPixelFaultExposure"),
    Rows<SMoonControls>("MP_calcPixelMoon"),
    Rows<SOrnamentControls>("MP_calcPixelOrnament"),
    Rows<SStrokesControls>("MP_calcPixelRain"),
    Rows<SStrokesControls>("MP_calcPixelHatching"),
    Rows<SSnowControls>("MP_calcPixelSnow"),
    Rows<SSinCityControls>("MP_calcPixelSinCity"),
    Rows<SSinCityControls>("MP_calcPixelInvSinCity"),
    Rows<SStarsControls>("MP_calcPixelStars"),
    Rows<SReflectionControls>("MP_calcPixelReflection"),
    Rows<SClothControls>("MP_calcPixelStructureCloth"),
    Rows<SClothControls>("MP_calcPixelStructureLinen"),
    Rows<SClothControls>("MP_calcPixelStructureCrack"),
    Rows<SStoneControls>("MP_calcPixelStructureStone"),
    Rows<SPaperControls>("MP_calcPixelStructurePaper"),
    Rows<SMetalControls>("MP_calcPixelStructureMetal"),
    Rows<SWaveControls>("MP_calcPixelStructureWave"),
    Rows<SPuzzleControls>("MP_calcPixelStructurePuzzle"),
    Rows<SStructureToneControls>("MP_calcPixelStructureTone"),
    Rows<SStructureDustControls>("MP_calcPixelStructureDust"),
};

}  // namespace

std::span<const MP_KernelControlRows> MP_TexturesControlRows() { return kRows; }
