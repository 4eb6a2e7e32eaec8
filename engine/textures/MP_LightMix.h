// Shared machinery of the light overlay kernels (light pictures, glow, spot,
// firework, light frame, exposure faults): the colour shift of a picture
// pixel, the mask and power tables, the light-mix row workers, widening and
// turning a picture and placing it into an image-sized overlay.
#pragma once

#include "MP_Blend.h"
#include "textures/MP_OverlayFrame.h"

#include <cstdint>
#include <memory>

// Context slots of the light kernels: f[0] strength, f[1] hue shift in
// degrees, f[2] saturation shift, f[3] power exponent e, f[4..6] spot colour,
// f[7] spot gamma; third = the overlay image.
enum {
    kLightStrength = 0,
    kLightHue = 1,
    kLightSaturation = 2,
    kLightExponent = 3,
    kSpotColour = 4,
    kSpotGamma = 7
};

// The picture colour c shifted in hue and saturation; with blackStaysBlack a
// colour without any channel above 0 stays black.
MP_RGB MP_LightShiftColour(MP_RGB c, float hueShift, float saturationShift, bool blackStaysBlack);

// The family's power table P (light mix, vignette): P[i] = (i / 65535)^e.
float* MP_GetLightPowerTable();

// The curve row of the light mix's mask curve.
constexpr int32_t MP_LIGHT_MIX_CURVE_ROW = 7;

// Table worker: the mask curve C from row 7 and P[i] = float((i / 65535)^e),
// e from the context.
void MP_calcPixelFaultExposure_Lut(TaskFuncParams t);
// Table worker: P with the engine's power-table formula (i x float(1/65535))^e.
void MP_calcPixelLightPower_Lut(TaskFuncParams t);

// Light mix of the overlay into the source under the mask curve (glow, light
// frame, exposure faults; geometry row 9 of the block).
void MP_calcPixelStructureGlow_Rows1(TaskFuncParams t);
void MP_calcPixelStructureGlow_Rows2(TaskFuncParams t);
// The same without the mask curve (firework).
void MP_calcPixelStructureFirework_Rows1(TaskFuncParams t);
void MP_calcPixelStructureFirework_Rows2(TaskFuncParams t);

struct SFreeBlock {
    void operator()(void* p) const;
};
using SPixels = std::unique_ptr<uint16_t, SFreeBlock>;

// w x h x 6 bytes with malloc, or null for a size that does not fit.
SPixels MP_AllocPixels(int32_t w, int32_t h);

// The 8-bit slot widened to 16 bits (byte x 256), turned in place by the
// turn fraction (MP_PolarTransform without twist or zoom; a turn that cannot
// get its memory leaves the picture unturned). Null when memory runs out.
SPixels MP_WidenAndTurn(const SOverlayJobContext& c, float turnFraction);

// Where and how a picture is placed into the overlay.
struct SPlacement {
    const uint16_t* picture = nullptr;
    int32_t pw = 0, ph = 0;
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the unclipped box
    bool testColumns = true;                 // strict 0 < tx < pw - 1 as well as the rows
    const uint16_t* jitter = nullptr;        // firework: offsets per texel (channels 0, 1)
};

// Clears the overlay and draws the picture into the box (clipped to the
// image), in row tasks.
void MP_PlacePicture(const SOverlayJobContext& c, uint16_t* overlay, const SPlacement& placement);

// Reports offset + fraction x span of the dispatcher's triple.
void MP_ReportLightProgress(float fraction);
