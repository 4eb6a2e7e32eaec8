// Curve files: the six points of a curve as the keys "x1", "y1" .. "x6", "y6"
// of an INI file without group.
#pragma once

#include "ViewTypes.h"

#include <QString>

// Writes points 0 to 5 (other keys of the file stay); false when the file
// cannot be written whole, and the previous file is then unchanged.
bool saveSplineFile(const QString& path, const SPickerBlock& block);

// Reads the points whose two keys both exist into block and returns true. A
// file that is missing or unreadable, holds a value that is not a finite
// number or an x outside 0..1, or whose x (with point 0 at 0 and point 5 at
// 1) does not rise by at least 0.02 from point to point is refused whole:
// false, block unchanged. y is held to 0..1.
bool loadSplineFile(const QString& path, SPickerBlock& block);
