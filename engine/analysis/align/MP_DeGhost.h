// Ghost detection between the exposures of a series. Each exposure is
// reduced to a threshold bitmap (0 dark, 1 bright, 2 uncertain) so that
// exposures of different brightness compare directly; blocks where an
// exposure's bitmap disagrees too often with the reference bitmap get a
// negative blob in the exposure's correction maps. Also the power curve the
// alignment's brightness match uses.
//
// Nothing here queues row tasks or keeps state: several exposures may be
// examined on several job threads at once.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Sampled builder: one 45 % / 55 % luminance threshold pair for the whole
// image from about 400 x 400 samples. Fractions 0..1 (pointers may be null).
void MP_CalcMedianBitmap(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                         float* t45, float* t55);
// Local builder: the thresholds of each pixel come from the 8-bit values of
// the diamond |dx| + |dy| <= 4 around it; the fractions are 0.45 and 0.55.
void MP_CalcMedianBitmap2(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                          float* t45, float* t55);

// Compares the preview image of an exposure (w x h) with the reference
// bitmap (same size, same builder as the current bitmap mode) and paints the
// ghosts into the preview and full-size (W x H) correction maps. Result 1
// when a ghost was painted, 0 when none, MP_OUTOFMEMORY, or MP_ZEROPOINTER
// for a missing image or reference bitmap or an empty size.
int32_t MP_DeGhost(int32_t w, int32_t h, int32_t W, int32_t H, const uint16_t* image,
                   const uint8_t* reference, int16_t* previewMap, int16_t* fullMap, float strength);

// Power curve from control rows 0 and 1 (value 0 of each): exponent
// (1.5 - p1)^1.3 / (1.5 - p0)^1.3. Result 0, MP_OUTOFMEMORY (destination
// unchanged) or MP_ZEROPOINTER.
int32_t MP_ApplyBrightnessCurve(int32_t width, int32_t height, uint16_t* source,
                                uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                                MP_Params* params);
