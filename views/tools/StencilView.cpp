/*
 * Pure geometry for the stencil painter's large view and its overview. viewGeometry fits the image
 * into the view, scales it by the zoom, and clamps the normalised centre so the image covers the
 * view on each axis where it is larger. visibleRegion turns that placement back into the
 * normalised part on screen, and regionToOverview draws that part into the rectangle from
 * overviewRect. The zoom helpers keep the zoom between 1 and maxZoom and map it to a slider on a
 * base-1.1 logarithmic scale.
 */
#include "StencilView.h"

#include "GUI/Helpers.h"

#include <algorithm>
#include <cmath>

namespace Stencil {

SViewGeometry viewGeometry(const QRectF& inner, const QSizeF& image, float zoom, QPointF centre)
{
    SViewGeometry g;
    g.centre = centre;
    if (inner.isEmpty() || image.isEmpty() || !(zoom > 0.0f))
        return g;
    g.fitted = fitSizeFToAspect(inner.size(), image);
    const double dw = g.fitted.width() * zoom;
    const double dh = g.fitted.height() * zoom;
    // Per axis: a view wider than the image fixes the centre; otherwise the
    // centre ranges so that the image always covers the view.
    auto axis = [](double view, double shown, double c, double origin, double* position) {
        double low = 0.5, extent = 0.0;
        if (view - shown < 0.0) {
            low = view / (2.0 * shown);
            extent = 1.0 - view / shown;
        }
        c = clampFloat(float(c), float(low), float(low + extent));
        const double offset = clampFloat(float(view / 2.0 - shown * c), float(view / 2.0 - shown), float(view / 2.0));
        *position = origin + offset;
        return c;
    };
    double x = 0.0, y = 0.0;
    g.centre.setX(axis(inner.width(), dw, centre.x(), inner.x(), &x));
    g.centre.setY(axis(inner.height(), dh, centre.y(), inner.y(), &y));
    g.displayed = QRectF(x, y, dw, dh);
    return g;
}

QRectF visibleRegion(const QRectF& inner, const QRectF& displayed)
{
    if (inner.isEmpty() || displayed.isEmpty())
        return QRectF();
    auto axis = [](double offset, double shown, double view, double* start, double* size) {
        // A positive offset means the image is narrower than the view on this axis, so all of it
        // is visible. Otherwise, an offset of -600 with shown 2000 and view 800 gives start 0.3
        // and size 0.4.
        if (offset > 0.0) {
            *start = 0.0;
            *size = 1.0;
        } else {
            *start = -offset / shown;
            *size = view / shown;
        }
    };
    double x, w, y, h;
    axis(displayed.x() - inner.x(), displayed.width(), inner.width(), &x, &w);
    axis(displayed.y() - inner.y(), displayed.height(), inner.height(), &y, &h);
    return QRectF(x, y, w, h);
}

float maxZoom(const QSizeF& inner, const QSizeF& image)
{
    if (inner.isEmpty() || image.isEmpty())
        return 1.0f;
    // An image of 6000 px shown in 1200 px allows 10 * 5 = 50; an image smaller than the view
    // still allows at least 1.
    return std::max(1.0f, float(10.0 * std::max(image.width() / inner.width(), image.height() / inner.height())));
}

float editZoom(const QSizeF& fitted)
{
    const double side = std::min(fitted.width(), fitted.height());
    if (!(side > 0.0))
        return 1.0f;
    // From 0.009 * side * zoom = 6 follows zoom = 666.67 / side; a fitted short side of 400 gives
    // about 1.67.
    return std::max(1.0f, float(666.6667 / side));
}

float initialZoom(const QSizeF& inner, const QSizeF& image)
{
    const float edit = editZoom(fitSizeFToAspect(inner, image));
    // Starts 10 % above the edit zoom when that exceeds 1, else at 1, never above maxZoom.
    return std::clamp(edit > 1.0f ? edit * 1.1f : 1.0f, 1.0f, maxZoom(inner, image));
}

float zoomFromPosition(float t, float maximum)
{
    // levels is the number of 1.1 steps up to the maximum; with maximum 50 that is about 41, and t
    // = 0.5 gives 1.1^20.5, about 7.07.
    const float levels = logBase(1.1f, maximum);
    return std::clamp(std::pow(1.1f, std::clamp(t, 0.0f, 1.0f) * levels), 1.0f, std::max(1.0f, maximum));
}

float zoomPosition(float zoom, float maximum)
{
    return normalizedRangePosition(0.0f, logBase(1.1f, maximum), logBase(1.1f, zoom));
}

QRectF overviewRect(const QSizeF& contents, const QSizeF& image)
{
    if (contents.isEmpty() || image.isEmpty())
        return QRectF();
    // Leaves 3 px on each side, then centres the fitted image in the label.
    const QSizeF drawn = fitSizeFToAspect(QSizeF(contents.width() - 6.0, contents.height() - 6.0), image);
    return QRectF(std::max(contents.width() - drawn.width(), 0.0) / 2.0,
                  std::max(contents.height() - drawn.height(), 0.0) / 2.0, drawn.width(), drawn.height());
}

QPointF overviewToImage(const QRectF& drawn, const QPointF& relative)
{
    if (drawn.isEmpty())
        return QPointF(-1.0, -1.0);
    // relative is taken as a fraction of drawn.width + 2 * drawn.x, the label's width when the
    // picture is centred; the result may lie up to the margin outside 0..1. For a margin of 3 and
    // width 200, 0.5 gives 100 / 200 = 0.5, and 0 gives -0.015.
    const double x = std::clamp(-drawn.x() + (drawn.width() + 2.0 * drawn.x()) * relative.x(), -drawn.x(),
                                drawn.width() + drawn.x());
    const double y = std::clamp(-drawn.y() + (drawn.height() + 2.0 * drawn.y()) * relative.y(), -drawn.y(),
                                drawn.height() + drawn.y());
    return QPointF(x / drawn.width(), y / drawn.height());
}

QRectF regionToOverview(const QRectF& drawn, const QRectF& region)
{
    const double left = drawn.x() + region.x() * drawn.width();
    const double top = drawn.y() + region.y() * drawn.height();
    // Width and height are the far edge minus the near edge, the region's extent scaled to the
    // drawn picture.
    return QRectF(left, top, (region.x() + region.width()) * drawn.width() + drawn.x() - left,
                  (region.y() + region.height()) * drawn.height() + drawn.y() - top);
}

bool overviewFrameIsRectangle(const QRectF& frame) { return frame.width() >= 5.0 && frame.height() >= 5.0; }

}  // namespace Stencil
