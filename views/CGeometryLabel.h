// The geometry painter's picture area: renders the current picture with the
// engine (the sets' mask lightened over it on demand), draws the sets'
// outlines, centre markers and handles, and passes the mouse to the sets.
#pragma once

#include "CGeometrySets.h"

#include "GUI/Controls.h"
#include "Helper/HelperBuffers.h"

class CGeometryLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    explicit CGeometryLabel(QWidget* parent = nullptr);

    CGeometrySets& sets() { return m_Sets; }
    const CGeometrySets& sets() const { return m_Sets; }

    // The picture size taken when the painter was shown (0 x 0 while hidden).
    void setPictureSize(const QSize& size) { m_PictureSize = size; }
    // What the painter shows: mouse inside, display mode (0 none, 1 the
    // active sets, 2 all) and the mask's strength.
    void setViewState(bool mouseInside, int displayMode, float strength);

    void Render();
    void AdvancePhase(float ms);
    float phase() const { return m_fPhase; }
    const float* overlay() const { return m_Overlay; }
    void Clear();

signals:
    void SigUpdate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hasPicture() const;
    bool layoutPicture(const QSize& image, QSize& box);
    int fillOverlay();
    void paintSet(QPainter& painter, const CGeometry& set) const;

    QSize m_PictureSize;
    float m_fPhase = 0.0f;
    Helper::CGrowingBuffer<unsigned int> m_Pixels;
    CGeometrySets m_Sets;
    float m_Overlay[256] = {};
    bool m_bMouseInside = false;
    int m_iDisplayMode = 0;
    float m_fStrength = 0.5f;
};
