/*
 * Renders the luminance bar into the label's pixmap and lets two thresholds be dragged along it.
 * The ramp covers the label's width minus 8 pixels and is drawn from x = 4; markerPixel and
 * pixelToPosition map marker values 0..1 onto that run and back, both clamped through clampPixel.
 * The mouse handlers change only hover, drag and grab state in m_Markers and emit SigUpdate. They
 * do nothing until render has produced a pixmap. paintEvent draws the pixmap, guide lines at the
 * default positions, the frame and the markers, in that order.
 */
#include "CLuminanceLabel.h"

#include "ViewHelpers.h"

#include "analysis/views/MP_CompareViews.h"
#include "engine/MP_State.h"

#include "GUI/CThreadSafePixmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

CLuminanceLabel::CLuminanceLabel(QWidget* parent) : GUI::CBaseLabel(parent)
{
    // The layout may give the bar any width, while its height stays fixed.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMouseTracking(true);
    m_Markers.reset();
}

void CLuminanceLabel::render(int zoneMode)
{
    // Example: a label 208 wide gives barWidth 207 and a ramp of 200 pixels; a height of 30 gives
    // 23 rows.
    const int w = barWidth() - 7;
    const int h = barHeight() - 6;
    if (w < 1 || h < 1)
        return;
    // One 32-bit ARGB value per pixel; the product is taken in 64 bits before allocating.
    m_Pixels.Create(uint64_t(w) * uint64_t(h));
    // If the table cannot be filled, the previous pixmap stays shown.
    if (!MP_UI_SetLuminanceZoneTable(w, h, m_Pixels.Data(), m_Markers.value(0), m_Markers.value(1),
                                     zoneMode, 2))
        return;
    // The QImage wraps the buffer without copying it, with a stride of 4 * w bytes, so the pixmap
    // is made before the buffer can change.
    QImage picture(reinterpret_cast<const uchar*>(m_Pixels.Data()), w, h, 4 * w,
                   QImage::Format_ARGB32);
    setPixmap(CThreadSafePixmap(&picture).pixmap);
}

// Keeps pixels between 4 and barWidth - 4.
int CLuminanceLabel::clampPixel(int x) const { return clampInt(x, 4, barWidth() - 4); }

int CLuminanceLabel::markerPixel(int i) const
{
    // Example: with barWidth 207 the span is 200, so value 0.5 maps to 4 + 100 = 104.
    return clampPixel(roundToInt(4.0f + m_Markers.value(i) * float(barWidth() - 7)));
}

float CLuminanceLabel::pixelToPosition(int x) const
{
    // The inverse mapping: pixel 104 gives (104 - 4) / 200 = 0.5, and any pixel left of 4 reads as
    // 0.
    return float(clampPixel(x) - 4) / float(barWidth() - 7);
}

// A marker counts as hit within 8 pixels on either side.
bool CLuminanceLabel::hits(int i, int x) const { return std::abs(x - markerPixel(i)) < 9; }

void CLuminanceLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!pixmap().isNull()) {
        const int x = event->position().toPoint().x();
        int dragged = -1;
        for (int i = 0; i < 2 && dragged < 0; ++i)
            if (m_Markers.marker[i].dragging)
                dragged = i;
        // Hover is recomputed only while no marker is dragged and no button is held.
        if (dragged < 0 && event->buttons() == Qt::NoButton) {
            for (int i = 0; i < 2; ++i)
                m_Markers.marker[i].hover = hits(i, x);
        } else if (dragged >= 0 && barWidth() >= 8) {
            // Adding the grab offset keeps the marker at the same distance from the pointer as at
            // the press, so it does not jump to the cursor.
            const float v = pixelToPosition(x + m_Markers.marker[dragged].grabOffset);
            m_Markers.set(dragged,
                          dragged == 0 ? clampFloat(v, 0.0f, 0.95f) : clampFloat(v, 0.05f, 1.0f));
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CLuminanceLabel::mousePressEvent(QMouseEvent* event)
{
    if (!pixmap().isNull()) {
        const int x = event->position().toPoint().x();
        for (int i = 0; i < 2; ++i) {
            SLuminanceMarker& m = m_Markers.marker[i];
            // Only a hovered marker starts a drag; if both are hovered both start, and
            // mouseMoveEvent then moves only marker 0.
            if (m.hover && event->button() == Qt::LeftButton) {
                m.dragging = true;
                // Offset of the marker from the press point, added back on every move.
                m.grabOffset = markerPixel(i) - x;
            }
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CLuminanceLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pixmap().isNull()) {
        if (event->button() == Qt::LeftButton) {
            const int x = event->position().toPoint().x();
            for (int i = 0; i < 2; ++i) {
                // A left release ends every drag and takes hover from the release point.
                m_Markers.marker[i].clearMouse();
                m_Markers.marker[i].hover = hits(i, x);
            }
        }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CLuminanceLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!pixmap().isNull()) {
        for (int i = 0; i < 2; ++i)
            if (m_Markers.marker[i].hover) {
                // Only the first hovered marker goes back to its default.
                m_Markers.set(i, SLuminanceMarkers::kDefault[i]);
                break;
            }
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(event);
}

void CLuminanceLabel::leaveEvent(QEvent* event)
{
    if (!pixmap().isNull()) {
        // Leaving the label clears hover and drag on both markers, so a drag ends when the pointer
        // exits.
        m_Markers.marker[0].clearMouse();
        m_Markers.marker[1].clearMouse();
        emit SigUpdate();
    }
    GUI::CBaseLabel::leaveEvent(event);
}

void CLuminanceLabel::paintMarker(QPainter& painter, int i)
{
    const SLuminanceMarker& m = m_Markers.marker[i];
    const int x = markerPixel(i);
    const int H = barHeight();
    // The stem is drawn without antialiasing for a crisp one-pixel line; the triangle is drawn
    // with it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m.hover ? QColor(255, 0, 0) : QColor(192, 0, 0), 1));
    painter.drawLine(x, 0, x, H - 7);
    QPainterPath triangle;
    // The triangle's tip meets the stem's end, and its 8-pixel base lies at H + 1, the first row
    // past barHeight.
    triangle.moveTo(x, H - 7);
    triangle.lineTo(x - 4, H + 1);
    triangle.lineTo(x + 4, H + 1);
    triangle.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(engineFrameColor(m.hover ? 1 : 0), 1));
    painter.setBrush(engineFrameColor(m.hover ? 2 : 1));
    painter.drawPath(triangle);
}

void CLuminanceLabel::paintEvent(QPaintEvent*)
{
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    const int W = barWidth(), H = barHeight();
    QPainter painter(this);
    // Source mode makes the pixmap replace what lies beneath it, alpha included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(4, 0, shown);
    if (isEnabled()) {
        for (int i = 0; i < 2; ++i) {
            // The guide lines mark the default positions, using the same mapping as markerPixel.
            const int x =
                clampPixel(roundToInt(4.0f + SLuminanceMarkers::kDefault[i] * float(W - 7)));
            painter.setPen(QPen(i == 0 ? QColor(192, 0, 255) : QColor(255, 192, 0), 1));
            painter.drawLine(x, 0, x, H - 7);
        }
    }
    const QColor frame = engineFrameColor(1);
    // Disabled, the frame is drawn darker, and the guides and markers are left out.
    painter.setPen(QPen(isEnabled() ? frame : frame.darker(255), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(4, 0), QPoint(W - 5, H - 8)));
    if (isEnabled()) {
        paintMarker(painter, 0);
        paintMarker(painter, 1);
    }
}
