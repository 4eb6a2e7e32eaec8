/*
 * Computes the RAW preview's layout from an inner rectangle and a picture size: rawUpdateViewRect
 * stores the fit factors, the clamped centre and the zoomed view rectangle in SRawViewState, and
 * rawMapToImage later turns pointer positions back into picture coordinates through that
 * rectangle. The zoom helpers give the limits and scales for that state's zoom.
 */
#include "RawViewGeometry.h"

#include "GUI/Helpers.h"

#include <algorithm>
#include <cmath>

namespace {

bool isEmpty(const QSizeF& s) { return s.width() <= 0 || s.height() <= 0; }

}  // namespace

void rawUpdateViewRect(SRawViewState& state, const QRectF& inner, const QSizeF& picture)
{
    // Cleared first, so each early return leaves an empty rectangle instead of the previous
    // layout.
    state.viewRect = QRectF();
    if (isEmpty(inner.size()) || isEmpty(picture) || state.zoom <= 0.0f)
        return;
    const QSizeF fitted = fitSizeFToAspect(inner.size(), picture);
    state.fitFactorX = inner.width() / fitted.width();
    state.fitFactorY = inner.height() / fitted.height();
    const double dw = fitted.width() * state.zoom, dh = fitted.height() * state.zoom;
    // The centre is a fraction of the zoomed picture; with inner width 400 and dw 800, half is
    // 0.25, so centerX stays in 0.25..0.75 and the picture's edges never move inside the view.
    if (dw > inner.width()) {
        const double half = inner.width() / (2.0 * dw);
        state.centerX = std::clamp(state.centerX, half, 1.0 - half);
    } else {
        // A picture no wider than the view is always centred, and the stored centre is reset.
        state.centerX = 0.5;
    }
    if (dh > inner.height()) {
        const double half = inner.height() / (2.0 * dh);
        state.centerY = std::clamp(state.centerY, half, 1.0 - half);
    } else {
        state.centerY = 0.5;
    }
    state.viewRect = QRectF(inner.left() + inner.width() / 2.0 - dw * state.centerX,
                            inner.top() + inner.height() / 2.0 - dh * state.centerY, dw, dh);
}

float rawMaxZoom(const QSizeF& inner, const QSizeF& picture)
{
    if (isEmpty(inner) || isEmpty(picture))
        return 0.0f;
    // With picture width 4000 and inner width 800 the limit is 50.
    return std::max({float(10.0 * picture.width() / inner.width()),
                     float(10.0 * picture.height() / inner.height()), 1.0f});
}

bool rawIsZoomUseful(const QSizeF& inner, const QSizeF& picture)
{
    if (isEmpty(inner) || isEmpty(picture))
        return false;
    // With inner 800 and picture 100 the ratio is 8, so zooming is not offered.
    return std::min(inner.width() / picture.width(), inner.height() / picture.height()) < 7.5;
}

float rawPixelScaleZoom(const QSizeF& inner, const QSizeF& picture, float scale)
{
    // With picture width 4000, inner 800 and scale 1 the zoom is 5.
    return std::max(float(picture.width() / inner.width()) * scale,
                    float(picture.height() / inner.height()) * scale);
}

float rawNormalizedRangePosition(float minimum, float maximum, float value)
{
    // A zero or reversed range gives 0 instead of dividing by zero.
    if (maximum - minimum <= 0.0f)
        return 0.0f;
    return clampFloat((value - minimum) / (maximum - minimum), 0.0f, 1.0f);
}

bool rawIsInsideUnitSquare(const QPointF& p)
{
    return p.x() >= 0 && p.x() < 1 && p.y() >= 0 && p.y() < 1;
}

// For v = 1.21 the result is 2.
float rawLog11(float v) { return v >= 1.0f ? std::log(v) / std::log(1.1f) : 0.0f; }

QPointF rawMapToImage(const QPointF& relative, const QSizeF& inner, int margin,
                      const QRectF& viewRect)
{
    if (isEmpty(inner) || viewRect.width() <= 0 || viewRect.height() <= 0)
        return QPointF(-1, -1);
    const double cw = inner.width() + 2 * margin, ch = inner.height() + 2 * margin;
    const double vx = viewRect.left(), vy = viewRect.top();
    // The canvas includes the margin on both sides; the clamp keeps the result within the canvas
    // before dividing by the view size.
    const double x = std::clamp(relative.x() * cw - vx, -vx, cw - vx) / viewRect.width();
    const double y = std::clamp(relative.y() * ch - vy, -vy, ch - vy) / viewRect.height();
    return QPointF(x, y);
}

int rawGridSpacing(int side, float gridSize)
{
    // gridSize 0 gives t = 0.0225, gridSize 1 gives t = 1; for side 600 the bounds are 10 and 120.
    float t = clampFloat(gridSize * 0.85f + 0.15f, 0.15f, 1.0f);
    t = t * t;
    const int lo = std::max(side / 60, 3);
    const int hi = std::max(side / 5, 3);
    return lerpIntClamped(lo, hi, t);
}
