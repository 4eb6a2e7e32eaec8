/*
 * Builds the crop frame's composition guides as lines and arcs. cropHelperLines places two
 * vertical and two horizontal lines at fraction and 1 - fraction of the frame. goldenSpiral starts
 * spiralStep with the orientation as step type; each step cuts the current rectangle into a part
 * called square and a rest, adds a quarter arc in the square and, if asked, the edges of both
 * parts as divisions, then recurses on the rest with the next type, wrapping 3 to 0. SSpiralState
 * gathers the output and remembers the x and y of each division line already added.
 */
#include "CropOverlay.h"

#include "GUI/Helpers.h"

#include <algorithm>

namespace {

constexpr int kMaxSteps = 32;
constexpr int kMinSide = 5;

struct SSpiralState {
    SSpiral out;
    QList<int> xs;
    QList<int> ys;
    float fraction;
    bool flipX, flipY, divisions;
};

bool isEmpty(const QRect& r) { return r.left() > r.right() || r.top() > r.bottom(); }

void addDivisions(SSpiralState& s, const QRect& r)
{
    // Duplicates are detected by coordinate alone, so a later line at an already used y is dropped
    // even if its extent differs.
    auto horizontal = [&](int y) {
        if (s.ys.contains(y))
            return;
        s.ys << y;
        s.out.divisions << QLine(r.left(), y, r.right(), y);
    };
    auto vertical = [&](int x) {
        if (s.xs.contains(x))
            return;
        s.xs << x;
        s.out.divisions << QLine(x, r.top(), x, r.bottom());
    };
    horizontal(r.top());
    vertical(r.right());
    horizontal(r.bottom());
    vertical(r.left());
}

int quadrantShift(int t, bool x, bool y)
{
    // Both flips turn the arc's quadrant by two; a single flip turns it one way or the other,
    // depending on whether the step cuts vertically and which axis is flipped.
    if (x && y)
        return 2;
    if (!x && !y)
        return 0;
    const bool vertical = t == 0 || t == 2;
    return (vertical == x) ? 1 : -1;
}

SCropArc quarterArc(const QRect& s, int quadrant)
{
    const int w = s.right() - s.left();
    const int h = s.bottom() - s.top();
    // Quadrant 0 centres the ellipse on the bottom right corner and starts at twelve o'clock, so
    // the 90-degree arc sweeps the quarter that lies inside the square.
    static const int starts[4] = {90, 0, 270, 180};
    const QPoint corners[4] = {
        {s.right(), s.bottom()}, {s.left(), s.bottom()}, {s.left(), s.top()}, {s.right(), s.top()}};
    const QPoint c = corners[quadrant];
    // The ellipse is 2w + 1 by 2h + 1 pixels, reaching from c - w to c + w on x and likewise on y.
    return SCropArc{QRect(c.x() - w, c.y() - h, 2 * (w + 1) - 1, 2 * (h + 1) - 1), starts[quadrant],
                    90};
}

// Splits r at the cut of step type t into the square part s and the rest.
void splitRect(const QRect& r, int t, float a, float b, bool flipX, bool flipY, QRect& s,
               QRect& rest)
{
    const bool vertical = t == 0 || t == 2;
    const bool flip = vertical ? flipX : flipY;
    // Types 0 and 1 cut at b and types 2 and 3 at a, swapped when flipped; with fraction 0.618,
    // type 0 cuts at 0.382, so r from x 0 to 1000 splits at 382.
    const float f = t < 2 ? (flip ? a : b) : (flip ? b : a);
    // Unflipped, types 0 and 1 take the left or top part as the square; flipping swaps the sides,
    // and both parts share the cut column or row.
    const bool firstIsSquare = (t < 2) != flip;  // left or top part
    if (vertical) {
        const int cut =
            clampInt(r.left() + roundToInt(float(std::max(0, r.right() - r.left())) * f), r.left(),
                     r.right());
        const QRect first(QPoint(r.left(), r.top()), QPoint(cut, r.bottom()));
        const QRect second(QPoint(cut, r.top()), QPoint(r.right(), r.bottom()));
        s = firstIsSquare ? first : second;
        rest = firstIsSquare ? second : first;
    } else {
        const int cut = clampInt(r.top() + roundToInt(float(std::max(0, r.bottom() - r.top())) * f),
                                 r.top(), r.bottom());
        const QRect first(QPoint(r.left(), r.top()), QPoint(r.right(), cut));
        const QRect second(QPoint(r.left(), cut), QPoint(r.right(), r.bottom()));
        s = firstIsSquare ? first : second;
        rest = firstIsSquare ? second : first;
    }
}

void spiralStep(SSpiralState& s, int t, const QRect& r, int depth)
{
    // The recursion stops on an empty rectangle, a fraction that is not positive (NaN included),
    // 32 steps, or a smaller side below 5 pixels.
    if (isEmpty(r) || !(s.fraction > 0.0f) || depth >= kMaxSteps ||
        std::min(r.right() - r.left() + 1, r.bottom() - r.top() + 1) < kMinSide)
        return;
    // The clamps keep each part at least a tenth of the rectangle, so the rest shrinks at every
    // step.
    const float a = clampFloat(s.fraction, 0.1f, 0.9f);
    const float b = clampFloat(1.0f - s.fraction, 0.1f, 0.9f);
    QRect square, rest;
    splitRect(r, t, a, b, s.flipX, s.flipY, square, rest);
    if (isEmpty(square))
        return;
    if (s.divisions) {
        addDivisions(s, rest);
        addDivisions(s, square);
    }
    s.out.arcs << quarterArc(square, wrapIntoRange(t + quadrantShift(t, s.flipX, s.flipY), 0, 3));
    ++s.out.steps;
    spiralStep(s, wrapIntoRange(t + 1, 0, 3), rest, depth + 1);
}

}  // namespace

QList<QLine> cropHelperLines(const QRect& f, float fraction)
{
    QList<QLine> lines;
    // A fraction that is not positive or is NaN gives no lines.
    if (!(fraction > 0.0f))
        return lines;
    const float a = clampFloat(fraction, 0.1f, 0.9f);
    const float b = clampFloat(1.0f - fraction, 0.1f, 0.9f);
    const int w = std::max(0, f.right() - f.left());
    const int h = std::max(0, f.bottom() - f.top());
    // Example: a frame 1000 wide with fraction 1/3 gets verticals at 333 and 667.
    for (float c : {a, b}) {
        const int x = f.left() + roundToInt(float(w) * c);
        lines << QLine(x, f.top(), x, f.bottom());
    }
    for (float c : {a, b}) {
        const int y = f.top() + roundToInt(float(h) * c);
        lines << QLine(f.left(), y, f.right(), y);
    }
    return lines;
}

int spiralOrientation(int previous, float q)
{
    // From landscape the orientation turns portrait only below 0.95, and from portrait it turns
    // landscape only above 1.05; at q 1.0 each keeps its state, and any other previous value
    // switches at 1.0.
    if (previous == 0)
        return q < 0.95f ? 1 : 0;
    if (previous == 1)
        return q <= 1.05f ? 1 : 0;
    return q < 1.0f ? 1 : 0;
}

SSpiral goldenSpiral(const QRect& frame, int orientation, float fraction, bool flipX, bool flipY,
                     bool divisions)
{
    // Every call starts with fresh state, so no line is suppressed by an earlier spiral.
    SSpiralState s{SSpiral(), {}, {}, fraction, flipX, flipY, divisions};
    spiralStep(s, orientation, frame, 0);
    return s.out;
}
