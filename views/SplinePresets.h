// The built-in curves of the two curve families (gradation and effect):
// 11 presets each, six points, and the matching that recognises one in a
// stored curve.
#pragma once

#include "ViewTypes.h"

#include <QStringList>

constexpr int SPLINE_FAMILIES = 2;
constexpr int SPLINE_PRESETS = 11;  // indexes 1..11; 0 is the free curve
constexpr float SPLINE_MATCH_TOLERANCE = 0.05f;

// Preset index (1..11) of a family (0 gradation, 1 effect) as a block; points
// 6 to 127 zero. A family or index out of range gives a zero block.
SPickerBlock splinePreset(int family, int index);

// The combo's 12 translation keys of a family: index 0 the free curve.
QStringList splinePresetKeys(int family);

// The first preset of the family whose 128 points all lie within 0.05 of the
// block in x and y; 0 (custom) when none does.
int matchSplinePreset(int family, const SPickerBlock& block);
