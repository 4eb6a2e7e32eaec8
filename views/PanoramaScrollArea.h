// The view area of the panorama viewer: a drag reports its distance from the
// press, a wheel turn reports its delta; the area itself never scrolls.
#pragma once

#include <QLabel>
#include <QScrollArea>

class panoviewQScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit panoviewQScrollArea(QWidget* parent = nullptr) : QScrollArea(parent) {}

signals:
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_iPressX = 0;
    int m_iPressY = 0;
};

// The picture of the panorama viewer, drawn over the label's full size, with
// the duration of its last rendering.
class panoviewQLabel : public QLabel {
public:
    explicit panoviewQLabel(QWidget* parent = nullptr);

    float m_fRenderMs = 1000.0f;

protected:
    void paintEvent(QPaintEvent* event) override;
};
