/*
 * Maps a requested point position to the one that the picker kind allows. Colour points are pulled
 * onto the wheel of radius 0.5 around (0.5, 0.5). Line and three-point corners refuse any move
 * that comes too near another corner. Curve points keep their x between their neighbours, with the
 * end points pinned to 0 and 1.
 */
#include "PointConstraints.h"

#include <cmath>

namespace {

QPointF onColorWheel(float x, float y)
{
    const float dx = x - 0.5f;
    const float dy = y - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r <= 0.5f)
        return QPointF(x, y);
    // Outside the wheel, the point is scaled back along its ray from the centre. For example, (1,
    // 1) has r of about 0.707 and lands at about (0.854, 0.854).
    return QPointF(0.5f + dx * (0.5f / r), 0.5f + dy * (0.5f / r));
}

bool tooClose(const SPickerBlock& block, int other, float x, float y)
{
    const float dx = x - block.x(other);
    const float dy = y - block.y(other);
    return std::sqrt(dx * dx + dy * dy) <= PICKER_MIN_POINT_DISTANCE;
}

// Refuses the move (the point stays) when it comes too near another corner.
QPointF keepApart(const SPickerBlock& block, int corners, int n, float x, float y)
{
    for (int k = 0; k < corners; ++k)
        if (k != n && tooClose(block, k, x, y))
            return QPointF(block.x(n), block.y(n));
    return QPointF(x, y);
}

float splineX(const SPickerBlock& block, int n, float x)
{
    // A move that comes within SPLINE_MIN_X_STEP of either neighbour keeps the old x, while y
    // still follows the mouse.
    if (n > 0 && x < block.x(n - 1) + SPLINE_MIN_X_STEP)
        x = block.x(n);
    if (n < SPLINE_POINTS - 1 && x > block.x(n + 1) - SPLINE_MIN_X_STEP)
        x = block.x(n);
    // The first and last curve points are fixed at x 0 and 1 whatever was asked.
    if (n == 0)
        x = 0.0f;
    if (n == SPLINE_POINTS - 1)
        x = 1.0f;
    return x;
}

}  // namespace

QPointF constrainPoint(const SPickerBlock& block, int kind, int n, float x, float y)
{
    // Indices outside the block are passed through with no constraint.
    if (n < 0 || n >= PICKER_POINTS)
        return QPointF(x, y);
    switch (kind) {
    case ePICKER_COLOR: return onColorWheel(x, y);
    case ePICKER_LINE: return keepApart(block, 2, n, x, y);
    case ePICKER_THREEPOINTS: return keepApart(block, 3, n, x, y);
    case ePICKER_SPLINE: return QPointF(splineX(block, n, x), y);
    default: return QPointF(x, y);
    }
}
