// Rounding, clamping, ranged values, aspect fitting, text eliding, painter
// helpers and small file-system helpers shared by the widget library and the
// tool windows. The rounding and tie rules here are what every value control
// builds on.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

class QAbstractButton;
class QLabel;
class QPainter;
class QPixmap;
class QWidget;

// ---- rounding, clamping and small predicates --------------------------------

int roundToInt(float x);
float roundToDecimals(float x, int n);
float logBase(float base, float value);
int clampInt(int value, int lo, int hi);
float clampFloat(float value, float lo, float hi);
// (value - minimum) / (maximum - minimum) held to 0..1; 0 for an empty range.
float normalizedIntValue(int minimum, int maximum, int value);
// (value - min) / (max - min) held to [0, 1]; 0 when max <= min.
float normalizedRangePosition(float min, float max, float value);
// A label position as a normalised image position: relative (0..1 of the
// contents) scaled to the contents size, minus the displayed image
// rectangle's origin, divided by its size; (-1, -1) when the contents or the
// displayed size is empty.
QPointF mapToImage(const QPointF& relative, const QSizeF& contents, const QRectF& displayed);
int lerpIntClamped(int a, int b, float t);
int lerpIntPingPong(int a, int b, float t);
QColor blendColorsPingPong(const QColor& a, const QColor& b, float t);
float phaseFraction(float value, float period, float offset);
bool fuzzyEqual(float a, float b);
int wrapIntoRange(int value, int lo, int hi);
bool isValidIndex(int index, int count);
bool isOdd(int value);
bool isLeftButton(int button);
bool isRightButton(int button);
bool isValidPixmap(const QPixmap* pixmap);
QPoint minPoint(const QPoint& a, const QPoint& b);
QPoint maxPoint(const QPoint& a, const QPoint& b);
QPoint clampPoint(const QPoint& p, const QPoint& lo, const QPoint& hi);
int scalePixels(int pixels);
float maxFloat(float a, float b);
unsigned short lerpUShortClamped(unsigned short a, unsigned short b, float t);
bool isPointInsideRectSize(const QRect& r, const QPoint& p);
QRect clampRectInto(const QRect& r, const QRect& bounds);
QPointF clampPointF(const QPointF& p, const QPointF& a, const QPointF& b);
QRect contentsRectCopy(const QWidget* widget);
void setCheckedSilently(QAbstractButton* button, bool checked, bool silent);

struct SPointD
{
    double x = 0.0;
    double y = 0.0;
    QPoint toPoint(bool round) const;
};

// ---- aspect fitting ----------------------------------------------------------

QSizeF fitSizeFToAspect(const QSizeF& size, const QSizeF& aspect);
QSize fitSizeToAspect(const QSize& size, const QSize& aspect);

// ---- ranged values -----------------------------------------------------------

// A value that always stays inside its own range (a reversed range clamps into
// [maximum, minimum]).
struct SRangedValue
{
    float value = 0.0f;
    float minimum = 0.0f;
    float maximum = 1.0f;

    SRangedValue() = default;
    explicit SRangedValue(float v);
    float setValue(float v);
    void setRange(float lo, float hi);
};

struct SRangedPoint
{
    SRangedValue x;
    SRangedValue y;

    SRangedPoint() = default;
    SRangedPoint(float vx, float vy);
    void setValues(float vx, float vy);
    void clampValues();
    void reset();
    QPair<float, float> values() const;
};

struct SRangedRect
{
    SRangedPoint p1;
    SRangedPoint p2;

    SRangedRect();
    void setRangeX(float lo, float hi);
    void setRangeY(float lo, float hi);
    void setValues(float x1, float y1, float x2, float y2);
    void reset();
};

// An integer that stays inside its own range; a reversed range clamps to the
// median of value, minimum and maximum. New: value and range 0.
struct SRangedInt
{
    int value = 0;
    int minimum = 0;
    int maximum = 0;

    int set(int v);
    void setRange(int lo, int hi);
};

struct SRangedPointI
{
    SRangedInt x;
    SRangedInt y;
};

// An integer rectangle whose four edges each clamp into a range of their own:
// p1 is left/top, p2 right/bottom. Every setter clamps; narrowing a range
// pulls the edges inside at once. Widths are right - left (not + 1).
struct SRangedRectI
{
    SRangedPointI p1;
    SRangedPointI p2;

    SRangedRectI() = default;
    // Ranges from r's left and top edges; edges at the fractions f of r's span
    // (a span below 1 counts as 0), rounded half away from zero.
    SRangedRectI(const SRangedRectI& r, const SRangedRect& f);

    int left() const { return p1.x.value; }
    int top() const { return p1.y.value; }
    int right() const { return p2.x.value; }
    int bottom() const { return p2.y.value; }
    int width() const { return right() - left(); }
    int height() const { return bottom() - top(); }

    void setLeft(int v) { p1.x.set(v); }
    void setTop(int v) { p1.y.set(v); }
    void setRight(int v) { p2.x.set(v); }
    void setBottom(int v) { p2.y.set(v); }
    void setTopLeft(const QPoint& p);
    void setBottomRight(const QPoint& p);
    void setValues(int l, int t, int r, int b);
    void setRangeX(int lo, int hi);
    void setRangeY(int lo, int hi);
    void setRanges(int xLo, int xHi, int yLo, int yHi);
    void rangesFromValues();
    void maximize();

    QRect rect() const;
    bool operator!=(const SRangedRectI& other) const;
    bool operator==(const SRangedRectI& other) const { return !(*this != other); }
};

// ---- image view -------------------------------------------------------------

struct SImageView
{
    void* data = nullptr;
    int width = 0;
    int height = 0;

    SImageView() = default;
    SImageView(void* d, const QSize& size);
    void set(void* d, const QSize& size);
    void reset();
    bool isValid() const;
    bool operator==(const SImageView& other) const;
};

// ---- checkerboards and conversions ----------------------------------------

bool paintCheckerboard(QImage& image, int count, const QColor& a, const QColor& b);
void convertArgb32ToRgb48(const QSize& size, unsigned short* destination, const unsigned char* source);

// ---- painting ----------------------------------------------------------------

void drawRectOutline(QPainter& painter, const QRect& rect);
void drawCircle(QPainter& painter, const QPoint& centre, int r);
void drawCircleArc(QPainter& painter, const QPoint& centre, int r, int startDegrees, int spanDegrees);
void drawPointPolygon(QPainter& painter, const QPoint* points, int count);
void drawCross(QPainter& painter, double cx, double cy, float size);
void drawShadowedLine(QPainter& painter, const QLine& line, int width);
void drawShadowedCircle(QPainter& painter, const QPoint& centre, int r, int width);
void drawShadowedCircleArc(QPainter& painter, const QPoint& centre, int r, int startDegrees,
                           int spanDegrees, int width);
void drawShadowedRectArc(QPainter& painter, const QRect& rect, int startDegrees, int spanDegrees,
                         int width);
void drawShadowedCross(QPainter& painter, double cx, double cy, float size, int width);

// ---- text ------------------------------------------------------------------

QString elideMiddle(const QString& text, const QString& filler, int n);
QString elideMiddleToWidth(const QString& text, const QString& filler, const QFont& font, int width);

// ---- files -----------------------------------------------------------------

QString appDataFolderPath();
// Copies a file, or a folder with everything below it (the target folder made
// one level deep). An existing file is kept without overwrite; with it, it is
// replaced by the whole copy or, when the copy fails, stays as it was. False
// at the first entry that could not be copied, which `failed` then names.
bool copyDirectory(const QString& source, const QString& target, bool overwrite,
                   QString* failed = nullptr);
