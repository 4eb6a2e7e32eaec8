/*
 * Implements the free helpers declared in Helpers.h, which the value controls and painters of the
 * widget library build on. Rounding is half away from zero throughout, and roundToInt is the base
 * that the lerps, the point conversions and the ranged rectangles use. The ranged structs clamp on
 * every write, and re-clamp their current value whenever a range changes, so a value can never sit
 * outside its range. The painting helpers draw through the caller's QPainter, and the shadowed
 * ones save and restore its state around the two passes.
 */
#include "Helpers.h"

#include "engine/MP_WholeFile.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <cmath>

// ---- rounding, clamping and small predicates --------------------------------

int roundToInt(float x)
{
    // Rounds half away from zero by shifting by 0.5 toward the sign, then letting the int cast
    // truncate toward zero: 2.5 gives 3 and -2.5 gives -3.
    return x >= 0.0f ? int(x + 0.5f) : int(x - 0.5f);
}

float roundToDecimals(float x, int n)
{
    // A decimal count outside 0..8 returns x untouched, and 0 uses the integer rounding.
    if (n < 0 || n > 8)
        return x;
    if (n == 0)
        return float(roundToInt(x));
    // Works in double and truncates after adding a signed half: 1.234567 with n = 2 gives 123.4567
    // + 0.5, truncated to 123, so 1.23; -1.237 gives -124.2, truncated to -124, so -1.24.
    const double scale = std::pow(10.0, n);
    const double half = x >= 0.0f ? 0.5 : -0.5;
    return float(std::trunc(double(x) * scale + half) / scale);
}

float logBase(float base, float value)
{
    // Only bases above 1 and values of at least 1 are computed, so the result is never negative;
    // log base 2 of 8 gives 3. Anything else gives 0.
    if (base > 1.0f && value >= 1.0f)
        return float(std::log(value)) / float(std::log(base));
    return 0.0f;
}

float normalizedRangePosition(float min, float max, float value)
{
    if (max <= min)
        return 0.0f;
    return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

QPointF mapToImage(const QPointF& relative, const QSizeF& contents, const QRectF& displayed)
{
    // Example: relative (0.5, 0.5), contents 200x100 and displayed rectangle (50, 0, 100x100) give
    // ((100 - 50) / 100, (50 - 0) / 100) = (0.5, 0.5).
    if (contents.isEmpty() || displayed.width() <= 0.0 || displayed.height() <= 0.0)
        return QPointF(-1.0, -1.0);
    return QPointF((relative.x() * contents.width() - displayed.x()) / displayed.width(),
                   (relative.y() * contents.height() - displayed.y()) / displayed.height());
}

int clampInt(int value, int lo, int hi)
{
    // A reversed range is swapped first, so clampInt(5, 10, 0) clamps into 0..10 and returns 5.
    if (hi < lo)
        std::swap(lo, hi);
    return std::min(std::max(value, lo), hi);
}

float normalizedIntValue(int minimum, int maximum, int value)
{
    if (maximum <= minimum)
        return 0.0f;
    // Example: minimum 10, maximum 20 and value 15 give 0.5; value 25 gives 1.
    return clampFloat(float(value - minimum) / float(maximum - minimum), 0.0f, 1.0f);
}

float clampFloat(float value, float lo, float hi)
{
    if (hi < lo)
        std::swap(lo, hi);
    return std::min(std::max(value, lo), hi);
}

int lerpIntClamped(int a, int b, float t)
{
    // Because clampInt swaps its bounds, the result stays between a and b even when a > b.
    // Example: a = 10, b = 20, t = 0.25 gives 12.5, rounded to 13; t outside 0..1 lands on an
    // endpoint.
    const float v = float(a) + float(b - a) * t;
    return clampInt(roundToInt(v), a, b);
}

int lerpIntPingPong(int a, int b, float t)
{
    t = clampFloat(t, 0.0f, 1.0f);
    // Folds t so that the result runs from a to b and back again: t = 0.25 and t = 0.75 both fold
    // to 0.5, t = 0.5 folds to 1 and gives b, and t = 0 and t = 1 give a.
    const float folded = t <= 0.5f ? 2.0f * t : 1.0f - 2.0f * (t - 0.5f);
    return lerpIntClamped(a, b, folded);
}

QColor blendColorsPingPong(const QColor& a, const QColor& b, float t)
{
    // Each channel, alpha included, is folded on its own, so t = 0.5 gives colour b and both ends
    // give colour a.
    return QColor(lerpIntPingPong(a.red(), b.red(), t), lerpIntPingPong(a.green(), b.green(), t),
                  lerpIntPingPong(a.blue(), b.blue(), t), lerpIntPingPong(a.alpha(), b.alpha(), t));
}

float phaseFraction(float value, float period, float offset)
{
    if (value <= 0.0f || period <= 0.0f)
        return 0.0f;
    // Without a positive offset, q is not wrapped but clamped, so value 5 with period 2 gives 1.
    // With an offset, only the fractional part of q + offset is kept: q = 2.3 with offset 0.5
    // gives 2.8 - 2 = 0.8.
    float q = value / period;
    if (offset > 0.0f)
        q = q + offset - std::floor(q + offset);
    return clampFloat(q, 0.0f, 1.0f);
}

bool fuzzyEqual(float a, float b)
{
    // The tolerance is absolute and not scaled by the size of the operands.
    return std::fabs(a - b) < 1.1920929e-06f;
}

int wrapIntoRange(int value, int lo, int hi)
{
    if (lo <= hi) {
        // n counts the values in lo..hi inclusive. Example: lo = 0 and hi = 9 give n = 10; -3
        // gains 10 and becomes 7, 23 loses 20 and becomes 3, and 10 becomes 0.
        const int n = hi - lo + 1;
        if (value < lo)
            value += n * int(std::ceil(float(lo - value) / float(n)));
        else if (value > hi)
            value -= n * int(std::floor(float(value - lo) / float(n)));
    }
    // With lo > hi no wrapping happens, and the value is only clamped into the swapped range.
    return clampInt(value, lo, hi);
}

// A count of 0 or less makes every index invalid.
bool isValidIndex(int index, int count) { return index >= 0 && index <= count - 1; }
bool isOdd(int value) { return (value & 1) != 0; }
bool isLeftButton(int button) { return button == Qt::LeftButton; }
bool isRightButton(int button) { return button == Qt::RightButton; }
bool isValidPixmap(const QPixmap* pixmap) { return pixmap && !pixmap->isNull(); }

QPoint minPoint(const QPoint& a, const QPoint& b)
{
    return QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
}

QPoint maxPoint(const QPoint& a, const QPoint& b)
{
    return QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

QPoint clampPoint(const QPoint& p, const QPoint& lo, const QPoint& hi)
{
    return QPoint(clampInt(p.x(), lo.x(), hi.x()), clampInt(p.y(), lo.y(), hi.y()));
}

int scalePixels(int pixels) { return pixels; }
float maxFloat(float a, float b) { return a > b ? a : b; }

unsigned short lerpUShortClamped(unsigned short a, unsigned short b, float t)
{
    return (unsigned short)lerpIntClamped(a, b, t);
}

bool isPointInsideRectSize(const QRect& r, const QPoint& p)
{
    // p is compared with the width and height only, not with the rectangle's position, and a
    // rectangle with right < left or bottom < top gives false.
    return r.right() >= r.left() && r.bottom() >= r.top() && p.x() < r.width() && p.y() < r.height();
}

QRect clampRectInto(const QRect& r, const QRect& bounds)
{
    // Each edge is clamped on its own, so a rectangle lying wholly outside bounds collapses onto
    // the nearest bounding edge.
    QRect out;
    out.setLeft(clampInt(r.left(), bounds.left(), bounds.right()));
    out.setRight(clampInt(r.right(), bounds.left(), bounds.right()));
    out.setTop(clampInt(r.top(), bounds.top(), bounds.bottom()));
    out.setBottom(clampInt(r.bottom(), bounds.top(), bounds.bottom()));
    return out;
}

QPointF clampPointF(const QPointF& p, const QPointF& a, const QPointF& b)
{
    return QPointF(clampFloat(float(p.x()), float(a.x()), float(b.x())),
                   clampFloat(float(p.y()), float(a.y()), float(b.y())));
}

QRect contentsRectCopy(const QWidget* widget) { return widget->contentsRect(); }

void setCheckedSilently(QAbstractButton* button, bool checked, bool silent)
{
    // Signals end up unblocked after the call even if they were blocked before it; silent = false
    // lets setChecked emit as usual.
    button->blockSignals(silent);
    button->setChecked(checked);
    button->blockSignals(false);
}

QPoint SPointD::toPoint(bool round) const
{
    // Rounding goes half away from zero, and the cast truncates toward zero: x = -1.7 gives -2
    // when rounded and -1 when not.
    if (round)
        return QPoint(roundToInt(float(x)), roundToInt(float(y)));
    return QPoint(int(x), int(y));
}

// ---- aspect fitting ----------------------------------------------------------

QSizeF fitSizeFToAspect(const QSizeF& size, const QSizeF& aspect)
{
    const double w = size.width(), h = size.height();
    const double aw = aspect.width(), ah = aspect.height();
    if (w <= 0.0 || h <= 0.0 || aw <= 0.0 || ah <= 0.0)
        return size;
    // Returns the largest size with the aspect's ratio inside size, comparing the ratios in float.
    // Example: size 200x100 with aspect 1:1 gives 100x100, and with aspect 4:1 gives 200x50. A
    // non-positive dimension returns size unchanged.
    const float ra = float(aw / ah);
    const float rs = float(w / h);
    if (ra < rs)
        return QSizeF(double(ra) * h, h);
    if (ra > rs)
        return QSizeF(w, w / double(ra));
    return size;
}

QSize fitSizeToAspect(const QSize& size, const QSize& aspect)
{
    // QSizeF::toSize rounds each dimension to the nearest integer.
    return fitSizeFToAspect(QSizeF(size), QSizeF(aspect)).toSize();
}

// ---- ranged values -----------------------------------------------------------

SRangedValue::SRangedValue(float v) : value(clampFloat(v, 0.0f, 1.0f)) {}

float SRangedValue::setValue(float v)
{
    value = clampFloat(v, minimum, maximum);
    return value;
}

void SRangedValue::setRange(float lo, float hi)
{
    minimum = lo;
    maximum = hi;
    // The current value is re-clamped into the new range at once, so narrowing a range moves the
    // value.
    value = clampFloat(value, minimum, maximum);
}

SRangedPoint::SRangedPoint(float vx, float vy) : x(vx), y(vy) {}

void SRangedPoint::setValues(float vx, float vy)
{
    x.setValue(vx);
    y.setValue(vy);
}

void SRangedPoint::clampValues()
{
    // Re-applies each axis's range to its own current value.
    x.setValue(x.value);
    y.setValue(y.value);
}

void SRangedPoint::reset()
{
    x = SRangedValue();
    y = SRangedValue();
    // Leaves both axes at value 0 in the range 0..0.
    x.maximum = y.maximum = 0.0f;
}

QPair<float, float> SRangedPoint::values() const { return qMakePair(x.value, y.value); }

SRangedRect::SRangedRect()
{
    // After the reset, both corners are given the range 0..1 on both axes.
    p1.reset();
    p2.reset();
    setRangeX(0.0f, 1.0f);
    setRangeY(0.0f, 1.0f);
}

void SRangedRect::setRangeX(float lo, float hi)
{
    p1.x.setRange(lo, hi);
    p2.x.setRange(lo, hi);
}

void SRangedRect::setRangeY(float lo, float hi)
{
    p1.y.setRange(lo, hi);
    p2.y.setRange(lo, hi);
}

void SRangedRect::setValues(float x1, float y1, float x2, float y2)
{
    p1.setValues(x1, y1);
    p2.setValues(x2, y2);
}

void SRangedRect::reset()
{
    p1.reset();
    p2.reset();
    // Collapses every range to 0..0, so any later setValues yields 0 until a range is widened.
    setRangeX(0.0f, 0.0f);
    setRangeY(0.0f, 0.0f);
}

int SRangedInt::set(int v)
{
    value = clampInt(v, minimum, maximum);
    return value;
}

// The current value is re-clamped after the bounds change: value 50 with setRange(0, 10) becomes
// 10.
void SRangedInt::setRange(int lo, int hi)
{
    minimum = lo;
    maximum = hi;
    set(value);
}

SRangedRectI::SRangedRectI(const SRangedRectI& r, const SRangedRect& f)
{
    // Both edges of each axis take the range of r's left or top edge; the ranges of r's right and
    // bottom edges are not read.
    setRangeX(r.p1.x.minimum, r.p1.x.maximum);
    setRangeY(r.p1.y.minimum, r.p1.y.maximum);
    const int w = r.width() < 1 ? 0 : r.width();
    const int h = r.height() < 1 ? 0 : r.height();
    // Example: r with left 10 and right 110 (span 100), f.p1.x = 0.25 and f.p2.x = 0.75 gives left
    // 35 and right 85, each then clamped into the copied x range.
    setValues(r.left() + roundToInt(float(w) * f.p1.x.value), r.top() + roundToInt(float(h) * f.p1.y.value),
              r.left() + roundToInt(float(w) * f.p2.x.value), r.top() + roundToInt(float(h) * f.p2.y.value));
}

void SRangedRectI::setTopLeft(const QPoint& p)
{
    p1.x.set(p.x());
    p1.y.set(p.y());
}

void SRangedRectI::setBottomRight(const QPoint& p)
{
    p2.x.set(p.x());
    p2.y.set(p.y());
}

void SRangedRectI::setValues(int l, int t, int r, int b)
{
    setTopLeft(QPoint(l, t));
    setBottomRight(QPoint(r, b));
}

void SRangedRectI::setRangeX(int lo, int hi)
{
    p1.x.setRange(lo, hi);
    p2.x.setRange(lo, hi);
}

void SRangedRectI::setRangeY(int lo, int hi)
{
    p1.y.setRange(lo, hi);
    p2.y.setRange(lo, hi);
}

void SRangedRectI::setRanges(int xLo, int xHi, int yLo, int yHi)
{
    setRangeX(xLo, xHi);
    setRangeY(yLo, yHi);
}

// The ranges become the current edges, so afterwards each edge can move only within the present
// span.
void SRangedRectI::rangesFromValues() { setRanges(left(), right(), top(), bottom()); }

void SRangedRectI::maximize()
{
    // Left and top go to their range minimums, right and bottom to their range maximums.
    p1.x.set(p1.x.minimum);
    p1.y.set(p1.y.minimum);
    p2.x.set(p2.x.maximum);
    p2.y.set(p2.y.maximum);
}

// A QRect built from two corners has width right - left + 1, one more than this struct's width().
QRect SRangedRectI::rect() const { return QRect(QPoint(left(), top()), QPoint(right(), bottom())); }

bool SRangedRectI::operator!=(const SRangedRectI& o) const
{
    // Only the four edge values are compared; the ranges are ignored.
    return left() != o.left() || top() != o.top() || right() != o.right() || bottom() != o.bottom();
}

// ---- image view -------------------------------------------------------------

SImageView::SImageView(void* d, const QSize& size) { set(d, size); }

void SImageView::set(void* d, const QSize& size)
{
    data = d;
    width = size.width();
    height = size.height();
}

void SImageView::reset() { *this = SImageView(); }
// Requires a non-null pointer and a positive width and height.
bool SImageView::isValid() const { return data && width > 0 && height > 0; }

bool SImageView::operator==(const SImageView& other) const
{
    // Compares the pointer and the size, not the pixel contents.
    return data == other.data && width == other.width && height == other.height;
}

// ---- checkerboards and conversions ----------------------------------------

bool paintCheckerboard(QImage& image, int count, const QColor& a, const QColor& b)
{
    if (image.isNull() || count < 1 || !a.isValid() || !b.isValid())
        return false;
    QPainter painter(&image);
    // Source mode writes the colours with their own alpha instead of blending them over the
    // image's existing pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), a);
    // The cell size is the longer side divided by count, but never below 16 pixels. Example:
    // 1920x1080 with count 24 gives 80; 100x100 with count 24 gives 16.
    const float c = std::max(16.0f, float(std::max(image.width(), image.height())) / float(count));
    for (int i = 0; i < count; ++i) {
        // Only every other cell is painted in colour b, starting at column 1 on even rows and
        // column 0 on odd rows, which makes the alternating pattern.
        for (int j = (i % 2 == 0) ? 1 : 0; j < count; j += 2) {
            // The last column and last row are widened by one pixel to cover the gap left by
            // fractional cell edges.
            const float e = (j == count - 1) ? 1.0f : 0.0f;
            const float f = (i == count - 1) ? 1.0f : 0.0f;
            const QRectF cell(j * c, i * c, c + e, c + f);
            // Cells whose top-left corner falls outside the image are skipped; with the 16-pixel
            // floor, a 100x100 image gets only columns and rows 0..6.
            if (image.rect().contains(cell.topLeft().toPoint()))
                painter.fillRect(cell, b);
        }
    }
    return true;
}

void convertArgb32ToRgb48(const QSize& size, unsigned short* destination, const unsigned char* source)
{
    if (!destination || !source || size.height() < 1 || size.width() < 1)
        return;
    // The pixel count is computed in 64 bits so that width * height cannot overflow int;
    // destination must hold 3 * pixels values.
    const qint64 pixels = qint64(size.width()) * qint64(size.height());
    for (qint64 i = 0; i < pixels; ++i) {
        // Bytes 2, 1 and 0 of each four-byte source pixel become the three destination channels,
        // and byte 3 is dropped. Multiplying by 257 maps 0..255 onto 0..65535 exactly (255 * 257 =
        // 65535).
        destination[3 * i + 0] = (unsigned short)(source[4 * i + 2] * 257);
        destination[3 * i + 1] = (unsigned short)(source[4 * i + 1] * 257);
        destination[3 * i + 2] = (unsigned short)(source[4 * i + 0] * 257);
    }
}

// ---- painting ----------------------------------------------------------------

void drawRectOutline(QPainter& painter, const QRect& rect)
{
    // Shrinking by one pixel keeps a one-pixel outline inside rect, since QPainter draws a
    // rectangle outline one pixel wider and taller than its size.
    if (rect.width() >= 1 && rect.height() >= 1)
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void drawCircle(QPainter& painter, const QPoint& centre, int r)
{
    // The bounding square runs from centre - r to centre + r inclusive, so it is 2r + 1 pixels
    // wide.
    if (r >= 1)
        painter.drawEllipse(QRect(QPoint(centre.x() - r, centre.y() - r),
                                  QPoint(centre.x() + r, centre.y() + r)));
}

void drawCircleArc(QPainter& painter, const QPoint& centre, int r, int startDegrees, int spanDegrees)
{
    // QPainter takes angles in sixteenths of a degree, with 0 at three o'clock and positive spans
    // running counter-clockwise.
    if (r >= 1)
        painter.drawArc(QRect(QPoint(centre.x() - r, centre.y() - r), QPoint(centre.x() + r, centre.y() + r)),
                        startDegrees * 16, spanDegrees * 16);
}

void drawPointPolygon(QPainter& painter, const QPoint* points, int count)
{
    if (count <= 0)
        return;
    painter.save();
    painter.drawPolygon(points, count, Qt::OddEvenFill);
    painter.restore();
}

void drawCross(QPainter& painter, double cx, double cy, float size)
{
    // The centre is snapped to whole pixels first, and size is the full length of each diagonal.
    const double x = roundToInt(float(cx));
    const double y = roundToInt(float(cy));
    const double h = double(size) / 2.0;
    painter.drawLine(QLineF(x - h, y - h, x + h, y + h));
    painter.drawLine(QLineF(x + h, y - h, x - h, y + h));
}

namespace {

// Draws a shape once shifted by (1, 1) in the shadow colour, then in place
// with the painter's own pen.
template <typename Draw>
void drawShadowed(QPainter& painter, int width, Draw draw)
{
    // The shadow pass runs first so that the main stroke lies on top, and the painter's pen and
    // state are restored afterwards.
    painter.save();
    const QPen original = painter.pen();
    QPen shadow = original;
    shadow.setColor(QColor(46, 46, 46));
    // A positive width widens only the shadow pen; the main pass keeps the painter's own pen
    // width.
    if (width > 0)
        shadow.setWidth(width);
    painter.setPen(shadow);
    draw(1);
    painter.setPen(original);
    draw(0);
    painter.restore();
}

}  // namespace

void drawShadowedLine(QPainter& painter, const QLine& line, int width)
{
    drawShadowed(painter, width, [&](int d) { painter.drawLine(line.translated(d, d)); });
}

void drawShadowedCircle(QPainter& painter, const QPoint& centre, int r, int width)
{
    // A radius of 0 or less draws nothing, not even the shadow.
    if (r <= 0)
        return;
    drawShadowed(painter, width, [&](int d) { drawCircle(painter, centre + QPoint(d, d), r); });
}

void drawShadowedCircleArc(QPainter& painter, const QPoint& centre, int r, int startDegrees,
                           int spanDegrees, int width)
{
    drawShadowed(painter, width, [&](int d) {
        drawCircleArc(painter, centre + QPoint(d, d), r, startDegrees, spanDegrees);
    });
}

void drawShadowedRectArc(QPainter& painter, const QRect& rect, int startDegrees, int spanDegrees, int width)
{
    drawShadowed(painter, width, [&](int d) {
        painter.drawArc(rect.translated(d, d), startDegrees * 16, spanDegrees * 16);
    });
}

void drawShadowedCross(QPainter& painter, double cx, double cy, float size, int width)
{
    drawShadowed(painter, width, [&](int d) { drawCross(painter, cx + d, cy + d, size); });
}

// ---- text ------------------------------------------------------------------

QString elideMiddle(const QString& text, const QString& filler, int n)
{
    // n counts the characters kept from text, not including filler. Example: "abcdefgh" with n = 5
    // gives "ab" + filler + "fgh". An n of 1 or less gives an empty string.
    if (n >= text.length())
        return text;
    if (n <= 1)
        return QString();
    return text.left(n / 2) + filler + text.right(n - n / 2);
}

QString elideMiddleToWidth(const QString& text, const QString& filler, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    // Two average character widths are held back as a margin, so a width of two characters or less
    // returns an empty string.
    const int available = width - 2 * metrics.averageCharWidth();
    if (available <= 0)
        return QString();
    // Tries ever shorter middle elisions, measuring each one, until one fits. At n = 1 or below
    // elideMiddle returns an empty string, which always fits.
    for (int n = text.length(); n >= 0; --n) {
        const QString candidate = elideMiddle(text, filler, n);
        if (metrics.horizontalAdvance(candidate) <= available)
            return candidate;
    }
    return QString();
}

// ---- files -----------------------------------------------------------------

QString appDataFolderPath()
{
    // Qt returns the generic, not the application-specific, data folder, and an empty string when
    // it cannot be determined.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

bool copyDirectory(const QString& source, const QString& target, bool overwrite, QString* failed)
{
    // Records the path that failed, when the caller asked for it, and returns false. The path
    // recorded is always on the target side.
    const auto fail = [failed](const QString& path) {
        if (failed)
            *failed = path;
        return false;
    };
    const QFileInfo info(source);
    if (info.isDir()) {
        QDir targetDir(target);
        // QDir::mkdir creates only one level, so the parent of target must already exist.
        if (!targetDir.exists() && !QDir().mkdir(target))
            return fail(target);
        const QDir sourceDir(source);
        // Hidden and system entries are included, and the listing is unsorted, so which entry
        // fails first is not in a fixed order.
        const QStringList entries = sourceDir.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& entry : entries) {
            if (!copyDirectory(sourceDir.filePath(entry), targetDir.filePath(entry), overwrite,
                               failed))
                return false;
        }
        return true;
    }
    // An existing target without overwrite counts as a success, and the copy is skipped.
    if (QFileInfo::exists(target) && !overwrite)
        return true;
    // fail runs only when the copy reports false, and then returns false itself.
    return MP_CopyFileWhole(source, target) || fail(target);
}
