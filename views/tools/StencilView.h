// Geometry of the stencil painter's two pictures: the zoomable large view
// (where the image lies at a zoom and centre, which part is visible, the
// zoom limits and slider mapping) and the overview with its frame. Free
// functions over plain values.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace Stencil {

struct SViewGeometry
{
    QRectF displayed;       // where the image lies, label coordinates
    QSizeF fitted;          // the image fitted into the view at zoom 1
    QPointF centre;         // the zoom centre after clamping
};

// inner: the view rectangle; image: the image size; an empty geometry when
// either is empty or the zoom is not positive.
SViewGeometry viewGeometry(const QRectF& inner, const QSizeF& image, float zoom, QPointF centre);
// The visible part of the image, normalised.
QRectF visibleRegion(const QRectF& inner, const QRectF& displayed);

// At most 10 view pixels per image pixel.
float maxZoom(const QSizeF& inner, const QSizeF& image);
// The zoom at which the smallest unit (0.009) is 6 view pixels in radius.
float editZoom(const QSizeF& fitted);
float initialZoom(const QSizeF& inner, const QSizeF& image);
// Slider position 0..1 <-> zoom on a logarithmic scale up to maxZoom.
float zoomFromPosition(float t, float maxZoom);
float zoomPosition(float zoom, float maxZoom);

// The overview: the image drawn into the label less 3 px on each side.
QRectF overviewRect(const QSizeF& contents, const QSizeF& image);
QPointF overviewToImage(const QRectF& drawn, const QPointF& relative);
QRectF regionToOverview(const QRectF& drawn, const QRectF& region);
// The frame is drawn as a rectangle from 5 px on both sides, else as a cross.
bool overviewFrameIsRectangle(const QRectF& frame);

}  // namespace Stencil
