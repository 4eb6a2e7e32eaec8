/*
 * Composes two same-sized RGB48 pictures into one ARGB32 pixmap that fills the label's contents,
 * and draws a split line over it that the mouse can hover and drag. compose fits the picture into
 * the view and places the line's rectangle there. It converts the line's end points to fractions
 * of that rectangle and hands them to MP_UI_DrawLuminanceZones, which fills m_Pixels; the result
 * becomes the label's pixmap. The mouse handlers act only once a pixmap exists: they change
 * m_Line's hover and drag state and emit SigUpdate so the owner can recompose. paintEvent then
 * draws the pixmap, the line and the frame.
 */
#include "CCompareLabel.h"

#include "ViewHelpers.h"

#include "analysis/views/MP_CompareViews.h"
#include "analysis/views/MP_Display.h"
#include "engine/MP_State.h"

#include "GUI/CThreadSafePixmap.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Gives the position of value between from and to as 0..1, clamped at both ends. For example,
// value 150 with from 100 and to 300 gives 0.25, and value 350 gives 1.
float fraction(int value, int from, int to)
{
    return clampFloat(float(value - from) / float(to - from), 0.0f, 1.0f);
}

}  // namespace

CCompareLabel::CCompareLabel(QWidget* parent) : GUI::CBaseLabel(parent)
{
    // Mouse tracking delivers move events with no button held, which the hover updates in
    // mouseMoveEvent depend on.
    setMouseTracking(true);
    setMinimumSize(100, 100);
    // The Ignored policy lets the layout size the label freely, so the pixmap size never forces
    // the label's size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_Line.clear();
}

void CCompareLabel::placeLine(int viewWidth, int viewHeight, int width, int height)
{
    float l = 0, t = 0, r = 0, b = 0;
    // MP_UI_CalcFitRect returns the fitted picture as fractions of the view, which are scaled to
    // pixels here. For example, l = 0.125 in a 400 pixel wide view gives left 50.
    MP_UI_CalcFitRect(viewWidth, viewHeight, width, height, &l, &t, &r, &b);
    SRangedRectI placed;
    placed.setRanges(0, viewWidth, 0, viewHeight);
    placed.setValues(roundToInt(l * float(viewWidth)), roundToInt(t * float(viewHeight)),
                     roundToInt(r * float(viewWidth)), roundToInt(b * float(viewHeight)));
    // An area under 10 pixels in either direction gets a default SRangedRectI instead of the
    // placed one.
    if (placed.width() >= 10 && placed.height() >= 10) {
        // Right and bottom move in by one pixel, and the ranges are then taken from the adjusted
        // values.
        placed.setRight(placed.right() - 1);
        placed.setBottom(placed.bottom() - 1);
        placed.rangesFromValues();
        m_Line.rect = placed;
    } else {
        m_Line.rect = SRangedRectI();
    }
}

bool CCompareLabel::compose(int width, int height, SCompareSide before, SCompareSide after,
                            const SCompareSettings& settings)
{
    // A missing picture or an empty size returns before anything changes, so the previous pixmap
    // stays.
    if (!before.pixels || !after.pixels || width <= 0 || height <= 0)
        return false;
    const QRect contents = contentsRect();
    const int vw = contents.width(), vh = contents.height();
    if (vw <= 0 || vh <= 0)
        return false;
    placeLine(vw, vh, width, height);
    // The buffer holds one 32-bit pixel per view pixel; the 64-bit product keeps large views from
    // overflowing int.
    m_Pixels.Create(uint64_t(vw) * uint64_t(vh));

    // Without a valid line, all four end point fractions stay 0.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (m_Line.isValid()) {
        const QLine s = m_Line.segment();
        const SRangedRectI& r = m_Line.rect;
        x1 = fraction(s.x1(), r.left(), r.right());
        y1 = fraction(s.y1(), r.top(), r.bottom());
        x2 = fraction(s.x2(), r.left(), r.right());
        y2 = fraction(s.y2(), r.top(), r.bottom());
    }
    // settings.grey selects the last argument: 0 when grey, 1 otherwise.
    MP_UI_DrawLuminanceZones(vw, vh, m_Pixels.Data(), width, height, before.pixels, after.pixels,
                             before.gamma, after.gamma, x1, y1, x2, y2, settings.flip,
                             settings.threshold[0], settings.threshold[1], settings.zoneMode,
                             settings.grey ? 0 : 1);
    // A QImage built on a data pointer does not copy it; the row stride is 4 * vw bytes. The
    // pixmap is made from it before m_Pixels is touched again.
    QImage picture(reinterpret_cast<const uchar*>(m_Pixels.Data()), vw, vh, 4 * vw,
                   QImage::Format_ARGB32);
    setPixmap(CThreadSafePixmap(&picture).pixmap);
    return true;
}

void CCompareLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!pixmap().isNull()) {
        const QPoint p = event->position().toPoint();
        if (m_Line.isValid()) {
            // While dragging, the line passes through the pointer minus the grab offset taken at
            // the press, so it does not jump to the pointer. Hover is recomputed only when no
            // button is held.
            if (m_Line.dragging)
                m_Line.moveThrough(QPointF(p - m_Line.grabOffset));
            else if (event->buttons() == Qt::NoButton)
                m_Line.updateHover(p);
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CCompareLabel::mousePressEvent(QMouseEvent* event)
{
    if (!pixmap().isNull()) {
        const QPoint p = event->position().toPoint();
        const SRangedRectI& r = m_Line.rect;
        const bool inside = m_Line.isValid() && p.x() >= r.left() && p.x() <= r.right() &&
                            p.y() >= r.top() && p.y() <= r.bottom();
        if (event->button() == Qt::LeftButton && inside && !m_Line.dragging) {
            // A press inside the rectangle but off the line first moves the line through the press
            // point, so the drag starts from there.
            if (!m_Line.hover) {
                m_Line.moveThrough(QPointF(p));
                m_Line.updateHover(p);
            }
            m_Line.startDrag(p);
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CCompareLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pixmap().isNull()) {
        if (event->button() == Qt::LeftButton && m_Line.isValid()) {
            // The state is cleared first, then hover is recomputed at the release point, so the
            // line stays highlighted if the pointer is still on it.
            m_Line.hover = false;
            m_Line.dragging = false;
            m_Line.grabOffset = QPoint();
            m_Line.updateHover(event->position().toPoint());
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CCompareLabel::leaveEvent(QEvent* event)
{
    if (!pixmap().isNull()) {
        // Leaving clears the drag without a new hover test, since the pointer is no longer over
        // the label.
        if (m_Line.isValid()) {
            m_Line.hover = false;
            m_Line.dragging = false;
            m_Line.grabOffset = QPoint();
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::leaveEvent(event);
}

void CCompareLabel::paintEvent(QPaintEvent*)
{
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    // Source mode copies the pixmap's pixels, alpha included, instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, shown);
    if (!m_Line.isValid())
        return;
    const SRangedRectI& r = m_Line.rect;
    // The clip keeps the line inside the picture's rectangle.
    painter.setClipRect(r.rect());
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The line is drawn twice: 3 pixels wide in colour first, then 1 pixel wide in colour first +
    // 1 on top, giving an outline. Hover shifts both colours up by one.
    const int first = m_Line.hover ? 1 : 0;
    painter.setPen(QPen(engineFrameColor(first), 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_Line.segment());
    painter.setPen(QPen(engineFrameColor(first + 1), 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_Line.segment());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(engineFrameColor(0), 1));
    // The frame is two nested rectangles: colour 0 inset by one pixel, and colour 1 on the outer
    // edge.
    painter.drawRect(
        QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 2, r.bottom() - 2)));
    painter.setPen(QPen(engineFrameColor(1), 1));
    painter.drawRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 1, r.bottom() - 1)));
}
