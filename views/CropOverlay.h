// The composition helpers of the crop frame as plain geometry: two lines
// each way at the golden section or at thirds, and the golden spiral as its
// division lines and quarter arcs. The crop selection draws what these give.
#pragma once

#include <QLine>
#include <QList>
#include <QRect>

struct SCropArc {
    QRect ellipse;     // the arc's full ellipse
    int startDegrees;  // Qt angles, counter-clockwise from three o'clock
    int spanDegrees;
};

struct SSpiral {
    QList<QLine> divisions;
    QList<SCropArc> arcs;
    int steps = 0;
};

// The frame (left, top, right, bottom inclusive) and the cut fraction.
QList<QLine> cropHelperLines(const QRect& frame, float fraction);

// Spiral orientation with hysteresis from q = width / height: 0 landscape,
// 1 portrait; from the unknown state (-1) portrait only below 1.
int spiralOrientation(int previous, float q);

// The golden spiral into the frame, starting with the given orientation:
// at most 32 steps, none on a rectangle whose smaller side is below 5.
SSpiral goldenSpiral(const QRect& frame, int orientation, float fraction, bool flipX, bool flipY,
                     bool divisions);
