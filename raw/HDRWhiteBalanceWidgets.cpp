/*
 * Lets the colour-temperature bar report Kelvin under the pointer on press and drag; the spin box
 * announces focus.
 */
#include "HDRWhiteBalanceWidgets.h"

#include <QMouseEvent>

float whiteBalanceKelvinAt(int x, int width)
{
    // Linear and unclamped: x = 100 of 200 gives 8750 K.
    return 1000.0f + 15500.0f * float(x) / float(width);
}

void HDRWhiteBalanceLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    emit valueSelected(whiteBalanceKelvinAt(int(event->position().x()), width()));
}

void HDRWhiteBalanceLabel::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    emit valueSelected(whiteBalanceKelvinAt(int(event->position().x()), width()));
}

void HDRWhiteBalanceSpinBox::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    emit gotFocus();
}
