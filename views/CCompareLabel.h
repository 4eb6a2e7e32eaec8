// The compare view: the before and after pictures side by side in one view,
// divided by a split line that the user drags across the picture.
#pragma once

#include "CompareLine.h"

#include "Helper/HelperBuffers.h"

#include "GUI/Controls.h"

struct SHostImage;

// One side of the comparison: an RGB48 picture and whether it is shown with
// the display gamma.
struct SCompareSide {
    const uint16_t* pixels = nullptr;
    bool gamma = false;
};

struct SCompareSettings {
    int zoneMode = 0;  // 0 none, 1 bands, 2 between, 3 outside
    bool flip = false;
    bool grey = false;
    float threshold[2] = {0.0f, 0.0f};
};

class CCompareLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    explicit CCompareLabel(QWidget* parent = nullptr);

    // Recomposes the view from two pictures of one size; false (the view
    // keeps its pixmap) when a picture is missing.
    bool compose(int width, int height, SCompareSide before, SCompareSide after,
                 const SCompareSettings& settings);
    SCompareLine& line() { return m_Line; }
    const SCompareLine& line() const { return m_Line; }

signals:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeLine(int viewWidth, int viewHeight, int width, int height);

    Helper::CGrowingBuffer<unsigned int> m_Pixels;
    SCompareLine m_Line;
};
