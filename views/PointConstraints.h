// Where a picker point may go: the colour stays on the wheel, line and
// triangle corners keep apart, curve points keep their x order.
#pragma once

#include "ViewTypes.h"

// The position point n of a picker of the given kind takes when asked to go
// to (x, y), given the current block.
QPointF constrainPoint(const SPickerBlock& block, int kind, int n, float x, float y);

// Minimum distance between two line ends or triangle corners, and the
// smallest x step between neighbouring curve points.
constexpr float PICKER_MIN_POINT_DISTANCE = 0.05f;
constexpr float SPLINE_MIN_X_STEP = 0.02f;
constexpr int SPLINE_POINTS = 6;
