// The exposure slots of a blending set that a row function works on.
#pragma once

#include "analysis/masks/MP_WeightMaps.h"

#include <algorithm>
#include <cstdint>

struct SWeightSlots {
    int n = 0;  // slots in use, in slot order
    const uint16_t* image[3] = {};
    const uint16_t* weight[3] = {};
    const int16_t* correction[3] = {};
    int32_t first = 0, end = 0;  // row range clamped to the set
};

// A slot is in use when its image, weight map and correction map are all
// present. False (nothing to do) for a null or empty set, an empty row range
// or no slot in use.
inline bool MP_CollectWeightSlots(const SExposureBlendSet* set, int32_t first, int32_t end,
                                  SWeightSlots* s)
{
    if (!set || set->width < 1 || set->height < 1)
        return false;
    for (int k = 0; k < 3; ++k)
        if (set->images[k] && set->weightMaps[k] && set->correctionMaps[k]) {
            s->image[s->n] = set->images[k];
            s->weight[s->n] = set->weightMaps[k];
            s->correction[s->n] = set->correctionMaps[k];
            ++s->n;
        }
    s->first = std::max(0, first);
    s->end = std::min(set->height, end);
    return s->n > 0 && s->first < s->end;
}
