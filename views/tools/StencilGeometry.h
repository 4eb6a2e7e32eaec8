// The correction units follow the picture when its frame changes (a crop,
// a quarter turn, a mirror): each unit's target and source go to the same
// picture content in the new frame, and its radius keeps its size in
// pixels. A unit whose target centre the crop cuts away is dropped, as the
// place it corrects is no longer in the picture.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class CStencilTable;

// Where a pixel of the picture before the change lies after it.
using StencilPixelMap = std::function<QPoint(const QPoint&)>;

// The active units, in slot order, taken from a picture of `before` pixels
// to one of `after` pixels:
// - each centre is the pixel the drawing uses (the fraction times the side),
//   moved by `pixel` and stored as the centre of that pixel;
// - a unit whose target pixel lies outside the new picture is dropped; the
//   rest close up in their order;
// - the size is scaled by the ratio of the shorter sides, so the radius in
//   pixels stays, within the sizes a unit can have (0.009 .. 0.05);
// - the unit is then brought into the new picture as the painter does
//   (`clampStencilData`): a source circle that would reach past an edge is
//   moved inside.
// Nothing changes when either size is empty.
void moveStencils(CStencilTable& table, QSize before, QSize after, const StencilPixelMap& pixel);

// The units after a picture of `before` pixels was cut to `kept` (pixels of
// the picture before).
void cropStencils(CStencilTable& table, QSize before, const QRect& kept);
