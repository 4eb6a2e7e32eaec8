/*
 * Turns drags and wheel turns on the panorama view into signals instead of scrolling, and paints
 * the label's pixmap stretched over the whole label.
 */
#include "PanoramaScrollArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

void panoviewQScrollArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    m_iPressX = p.x();
    m_iPressY = p.y();
    QScrollArea::mousePressEvent(event);
}

void panoviewQScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The distance is measured from the press point, not from the previous move, so it grows over
    // the course of a drag.
    emit cursorDrag(m_iPressX - p.x(), m_iPressY - p.y());
    QScrollArea::mouseMoveEvent(event);
}

void panoviewQScrollArea::wheelEvent(QWheelEvent* event)
{
    // The base class is never called, so the wheel cannot scroll the area, and accepting the event
    // keeps it from reaching the parent.
    if (!(event->buttons() & Qt::LeftButton))
        emit wheelZoom(event->angleDelta().y());
    event->accept();
}

panoviewQLabel::panoviewQLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(false); }

void panoviewQLabel::paintEvent(QPaintEvent*)
{
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    // Source mode writes the pixmap's pixels as they are, alpha included, with no blending over
    // what lies behind.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(rect(), shown);
}
