/*
 * Works out where the compare view's split line lies in view pixels and how pointer positions
 * relate to it. segment draws a base line through the rectangle's centre for the mode, shifts it
 * along its unit normal by how far position lies from 0.5 of the span, and clips both ends into
 * rect. signedDistance, updateHover, moveThrough and startDrag all measure against that segment,
 * so they follow every change of mode, rect or position.
 */
#include "CompareLine.h"

#include <QLineF>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Moves one end along the line (direction dx, dy) until it lies inside the
// rectangle, one edge after the other; the shift along the other axis is
// truncated to whole pixels.
QPoint clipEnd(QPoint p, int dx, int dy, const SRangedRectI& r)
{
    // A vertical direction gives slope 0, so clipping x leaves y alone; a horizontal direction
    // gives inverse 0 in the same way.
    const double slope = dx != 0 ? double(dy) / double(dx) : 0.0;
    const double inverse = dy != 0 ? double(dx) / double(dy) : 0.0;
    if (p.x() < r.left()) {
        p.ry() += int(double(r.left() - p.x()) * slope);
        p.setX(r.left());
    }
    if (p.y() < r.top()) {
        p.rx() += int(double(r.top() - p.y()) * inverse);
        p.setY(r.top());
    }
    if (p.x() > r.right()) {
        p.ry() += int(double(r.right() - p.x()) * slope);
        p.setX(r.right());
    }
    if (p.y() > r.bottom()) {
        p.rx() += int(double(r.bottom() - p.y()) * inverse);
        p.setY(r.bottom());
    }
    return p;
}

}  // namespace

void SCompareLine::clear()
{
    hover = false;
    dragging = false;
    grabOffset = QPoint();
    mode = eNONE;
    position.setValue(0.0f);
    rect = SRangedRectI();
}

bool SCompareLine::isValid() const { return rect.width() >= 1 && rect.height() >= 1; }

float SCompareLine::span() const
{
    // A negative width or height counts as 0, which makes the span 0.
    const float w = float(std::max(0, rect.width()));
    const float h = float(std::max(0, rect.height()));
    if (w <= 0.0f || h <= 0.0f)
        return 0.0f;
    switch (mode) {
    case eVERTICAL: return w;
    case eHORIZONTAL: return h;
    case eDIAGONAL_RISING:
    // Twice the distance from the diagonal to a corner: w 300 and h 400 give 2 * 120000 / 500 =
    // 480.
    case eDIAGONAL_FALLING: return 2.0f * w * h / std::sqrt(w * w + h * h);
    default: return 0.0f;
    }
}

float SCompareLine::margin() const
{
    return mode == eDIAGONAL_RISING || mode == eDIAGONAL_FALLING ? 20.0f : 10.0f;
}

QLine SCompareLine::segment() const
{
    if (mode == eNONE)
        return QLine();
    const float l = float(rect.left()), t = float(rect.top());
    const float r = float(rect.right()), b = float(rect.bottom());
    const float cx = (l + r) / 2.0f, cy = (t + b) / 2.0f;
    QLineF base;
    switch (mode) {
    case eVERTICAL: base = QLineF(cx, t, cx, b); break;
    case eHORIZONTAL: base = QLineF(l, cy, r, cy); break;
    // Rising runs from top right to bottom left; falling, the default, runs from top left to
    // bottom right.
    case eDIAGONAL_RISING: base = QLineF(r, t, l, b); break;
    default: base = QLineF(l, t, r, b); break;
    }
    const float s = span();
    const float m = margin();
    // The offset stays between margin and span - margin; for a vertical line with w 300, position
    // 0 gives 10 and 0.5 gives 150, the centre. If the span is at most twice the margin, the line
    // stays centred.
    const float offset = s > 2.0f * m ? std::clamp(position.value * s, m, s - m) : s / 2.0f;
    // Qt's normal turns (dx, dy) into (dy, -dx), so raising position moves a vertical line right
    // and a horizontal line up.
    QLineF normal = base.normalVector();
    // A degenerate base gives a zero normal, which is left as it is, and there is then no shift.
    if (normal.length() > 0.0)
        normal.setLength(1.0);
    const QPointF unit(normal.dx(), normal.dy());
    const QPointF shift = unit * double(offset - s / 2.0f);
    const QPoint p1 = (base.p1() + shift).toPoint();
    const QPoint p2 = (base.p2() + shift).toPoint();
    // Both ends are clipped along the same direction, taken from the shifted segment.
    const int dx = p2.x() - p1.x(), dy = p2.y() - p1.y();
    return QLine(clipEnd(p1, dx, dy, rect), clipEnd(p2, dx, dy, rect));
}

float SCompareLine::signedDistance(const QPointF& point) const
{
    const QLine s = segment();
    const float x1 = float(s.x1()), y1 = float(s.y1()), x2 = float(s.x2()), y2 = float(s.y2());
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (length <= 0.0f)
        return FLT_MAX;
    const float px = float(point.x()), py = float(point.y());
    // The cross product divided by the length gives the perpendicular distance to the line; its
    // sign tells which side the point is on.
    return ((y1 - py) * (x1 - x2) - (x1 - px) * (y1 - y2)) / length;
}

void SCompareLine::updateHover(const QPoint& pointer)
{
    const bool inside = pointer.x() >= rect.left() && pointer.x() <= rect.right() &&
                        pointer.y() >= rect.top() && pointer.y() <= rect.bottom();
    // A distance that truncates to -12 .. 12.
    const float distance = signedDistance(QPointF(pointer));
    // Hovering also needs the pointer inside the inclusive rectangle.
    hover = inside && distance > -13.0f && distance < 13.0f;
}

void SCompareLine::moveThrough(const QPointF& point)
{
    const float s = span();
    if (s > 0.0f)
        position.setValue(position.value - signedDistance(point) / s);
}

void SCompareLine::startDrag(const QPoint& pointer)
{
    dragging = true;
    // Stores the pointer's offset from the midpoint of the clipped segment.
    grabOffset = pointer - QLineF(segment()).center().toPoint();
}
