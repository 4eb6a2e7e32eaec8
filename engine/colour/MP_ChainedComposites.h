// Chained composites: the season phase of Yeartime and the flatness and
// merge passes of FlattenLuminance, beside their kernel entries.
#pragma once

#include "MP_Core.h"
#include "colour/MP_Composite.h"

#include <cstdint>

// Phase = "Tag" x 4 x 0.9999 held to 0..3.9996 (NaN gives 0): the season
// key k = trunc(phase) (0..3) and the fraction phase - k.
void MP_YeartimePhase(float day, int32_t* key, float* fraction);

// The flattening of FlattenLuminance after its steps: the flatness and grey
// planes of the source (w x h values each), the blurred flatness, the
// tone-weight table for strength S (held to 0..1), smoothing G and base
// tone, and the merge of the source and the gamma-processed image `im` into
// `im`. Returns 0, or -1 when its own work planes or the blur's work buffer
// cannot be allocated (im is then untouched).
int32_t MP_FlattenLuminanceMerge(int32_t w, int32_t h, const uint16_t* src, uint16_t* im,
                                 uint16_t* flatness, uint16_t* grey, float strength,
                                 float smoothing, float gamma, float base);
