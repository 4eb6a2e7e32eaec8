/*
 * Turns the preview scroll area's mouse and resize events into signals. A press records the start
 * point and the scroll positions at that moment, and each move reports its offset from that start.
 * The right button's press and release bracket a swap to the unprocessed picture, and the picture
 * is repainted only when the pressed state changes.
 */
#include "PreviewScrollArea.h"

#include "GUI/Cursors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

_QScrollArea::_QScrollArea(QWidget* parent) : QScrollArea(parent) {}

void _QScrollArea::repaintPicture()
{
    if (widget())
        widget()->update();
    update();
}

void _QScrollArea::mousePressEvent(QMouseEvent* event)
{
    setCursor(cursorClosedHand);
    // The drag origin is the press point plus the scroll values, so every move reports an offset
    // from the same start rather than a step from the last move.
    const QPoint p = event->position().toPoint();
    m_iPressX = p.x();
    m_iPressY = p.y();
    m_bLeftButton = event->button() == Qt::LeftButton;
    m_iStartHorizontal = horizontalScrollBar()->value();
    m_iStartVertical = verticalScrollBar()->value();
    m_iDragDistance = 0;
    if (!m_bPressed) {
        m_bPressed = true;
        repaintPicture();
    }
    if (event->button() == Qt::RightButton)
        emit SigSwapImage(true);
    QScrollArea::mousePressEvent(event);
}

void _QScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    setCursor(cursorOpenHand);
    if (m_bPressed) {
        m_bPressed = false;
        repaintPicture();
    }
    if (event->button() == Qt::RightButton)
        emit SigSwapImage(false);
    QScrollArea::mouseReleaseEvent(event);
}

void _QScrollArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(event);
}

void _QScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    // During a pick the application's override cursor is set and the view
    // stays where it is.
    if (!QApplication::overrideCursor()) {
        const QPoint p = event->position().toPoint();
        const int dx = m_iPressX - p.x();
        const int dy = m_iPressY - p.y();
        // This is the squared distance: a move of 3 across and 4 down gives 25.
        m_iDragDistance = dx * dx + dy * dy;
        emit cursorDrag(dx, dy, quint32(m_iStartHorizontal), quint32(m_iStartVertical));
    }
    QScrollArea::mouseMoveEvent(event);
}

void _QScrollArea::resizeEvent(QResizeEvent* event)
{
    emit sizeUpdated();
    QScrollArea::resizeEvent(event);
}
