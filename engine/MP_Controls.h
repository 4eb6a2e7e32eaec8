// Control and header values arrive from preset and project files that users
// share: any float may be NaN, infinite or huge. The holds here are applied
// where the values are read, so that every conversion and count derived from
// them stays defined and bounded; in-range values pass unchanged.
#pragma once

#include "MP_Core.h"

// Holds the header values every kernel reads before the dispatcher runs a
// kernel: the luminance weights each to 0..1 (NaN 0; the engine keeps them
// normalised, so in-range weights are untouched; weights summing up to 3
// are summed in 64 bits where 32 would overflow); the preview scale to at
// most 16 (NaN: 1, full size); the loop step (quality 1..4) to 0..1000.
void MP_HoldHeaderValues(MP_Params* params);

// A layer-row blend method: methods outside 0..31 (NaN included) blend
// like 0, as the core blend reads them.
int32_t MP_LayerMethodOf(float value);
