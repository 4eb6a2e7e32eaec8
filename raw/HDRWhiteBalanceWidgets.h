// The white-balance selector's two small widgets: the colour-temperature bar
// that reports the temperature under the pointer, and the Kelvin spin box
// that reports when it takes the focus.
#pragma once

#include <QLabel>
#include <QSpinBox>

// Kelvin of a position on the bar: 1000 at the left edge, 16500 at the right.
float whiteBalanceKelvinAt(int x, int width);

class HDRWhiteBalanceLabel : public QLabel {
    Q_OBJECT
public:
    explicit HDRWhiteBalanceLabel(QWidget* parent = nullptr) : QLabel(parent) {}

signals:
    void valueSelected(float kelvin);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

class HDRWhiteBalanceSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit HDRWhiteBalanceSpinBox(QWidget* parent = nullptr) : QSpinBox(parent) {}

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
};
