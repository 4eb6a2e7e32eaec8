// The luminance bar of the compare dock: a grey ramp with the chosen zone
// hatched and two draggable thresholds below it.
#pragma once

#include "LuminanceMarker.h"

#include "Helper/HelperBuffers.h"

#include "GUI/Controls.h"

class CLuminanceLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    explicit CLuminanceLabel(QWidget* parent = nullptr);

    // Redraws the bar for the renderer's zone mode (0 none .. 3 outside).
    void render(int zoneMode);
    SLuminanceMarkers& markers() { return m_Markers; }
    const SLuminanceMarkers& markers() const { return m_Markers; }
    int markerPixel(int i) const;
    float pixelToPosition(int x) const;

signals:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int barWidth() const { return width() - 1; }
    int barHeight() const { return height() - 1; }
    int clampPixel(int x) const;
    bool hits(int i, int x) const;
    void paintMarker(class QPainter& painter, int i);

    SLuminanceMarkers m_Markers;
    Helper::CGrowingBuffer<unsigned int> m_Pixels;
};
