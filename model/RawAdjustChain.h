// Development of one RGB48 image with the RAW module's values: a fixed
// order of engine kernels, each step only when its values differ from their
// neutral ones, sharing the progress span by fixed cost weights.
#pragma once

#include "RawModuleValues.h"

#include <cstdint>

class IExposure;

// `series` gives the full size the image belongs to (its preview scaling
// factor is the ratio of the larger sides); source and destination may be
// the same image. Progress at level `level` (-1: none) from `offset` over
// `span`, the offset of each step divided by `divisor`.
void CalcRAWAdjustOnBuffer(SRawValueBlock values, const IExposure* series, int32_t width, int32_t height,
                           const uint16_t* source, uint16_t* destination, int32_t level, float offset,
                           float span, float divisor);

// The value the chain treats as "no change" for an id.
float rawNeutralValue(ERawModuleFloatValue id);
