// The split line of the compare view: its orientation, where it lies across
// the picture (0 to 1, 0.5 through the centre), the picture rectangle it is
// drawn in (inclusive view pixels) and the hover and drag state of the mouse.
#pragma once

#include "GUI/Helpers.h"

#include <QLine>
#include <QPoint>

struct SCompareLine {
    enum EMode {
        eNONE = 0,
        eVERTICAL = 1,
        eHORIZONTAL = 2,
        eDIAGONAL_RISING = 3,
        eDIAGONAL_FALLING = 4
    };

    bool hover = false;
    bool dragging = false;
    int mode = eNONE;
    QPoint grabOffset;
    SRangedValue position;
    SRangedRectI rect;

    void clear();
    // Right minus left and bottom minus top both at least 1.
    bool isValid() const;
    // The extent of the picture across the line (0 without a rectangle).
    float span() const;
    // How near the line may come to the picture's edges.
    float margin() const;
    // The line in whole view pixels, clipped to the rectangle.
    QLine segment() const;
    // Signed distance of a point from the segment; the largest float for an
    // empty segment.
    float signedDistance(const QPointF& point) const;

    // Mouse: hover test, moving the line to pass through a point, the drag
    // start at a point.
    void updateHover(const QPoint& pointer);
    void moveThrough(const QPointF& point);
    void startDrag(const QPoint& pointer);
};
