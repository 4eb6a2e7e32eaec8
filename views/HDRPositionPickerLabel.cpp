/*
 * Turns the label's mouse events into positions given as fractions of its width and height, each
 * clamped into 0..1. It re-emits them as move, drag, press or release signals and then passes each
 * event on to QLabel.
 */
#include "HDRPositionPickerLabel.h"

#include "GUI/Helpers.h"

#include <QMouseEvent>

HDRPositionPickerLabel::HDRPositionPickerLabel(QWidget* parent) : QLabel(parent)
{
    // With mouse tracking on, moves arrive even with no button held, so mouseMove reports hovering
    // as well as dragging.
    setAttribute(Qt::WA_MouseTracking);
}

QPointF HDRPositionPickerLabel::normalised(const QMouseEvent* event) const
{
    // qMax(1, ...) keeps an empty label from dividing by zero. For example, x 150 on a 300 pixel
    // wide label gives 0.5, and x 320 clamps to 1.
    const float w = float(qMax(1, width()));
    const float h = float(qMax(1, height()));
    return QPointF(clampFloat(float(event->position().x()) / w, 0.0f, 1.0f),
                   clampFloat(float(event->position().y()) / h, 0.0f, 1.0f));
}

void HDRPositionPickerLabel::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = normalised(event);
    if (event->buttons() & Qt::LeftButton)
        emit mouseDrag(float(p.x()), float(p.y()));
    else
        emit mouseMove(float(p.x()), float(p.y()));
    QLabel::mouseMoveEvent(event);
}

void HDRPositionPickerLabel::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = normalised(event);
    emit mousePress(float(p.x()), float(p.y()));
    QLabel::mousePressEvent(event);
}

void HDRPositionPickerLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = normalised(event);
    emit mouseRelease(float(p.x()), float(p.y()));
    QLabel::mouseReleaseEvent(event);
}
