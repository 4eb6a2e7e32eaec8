// The stencil painter's large, zoomable view, which holds the correction
// units and lets the user place, pick, drag and resize them; and the small
// overview of the whole image with the frame of the visible part.
#pragma once

#include "StencilTable.h"
#include "StencilView.h"

#include "GUI/Controls.h"

class CStencilPainter;

class CStencilLabel : public GUI::CBaseLabel, public IStencilTableHost
{
    Q_OBJECT
public:
    explicit CStencilLabel(CStencilPainter* owner);

    CStencilTable& table() { return m_Table; }
    // Gives const access to the owned table, for readers that only query it.
    const CStencilTable& table() const { return m_Table; }

    // Called first in the painter's refresh, before units are clamped to the image and the label
    // is repainted.
    void updateGeometry();
    float maxZoom() const;
    float editZoom() const;
    // The painter's showEvent calls this after resetView and then uses zoomPosition as the zoom
    // slider's default.
    void initZoom();
    // Takes the zoom slider's value; zoomPosition gives the slider position back, and
    // updateControls writes it into the slider.
    void setZoomPosition(float t);
    float zoomPosition() const;
    void zoomBy(float factor);
    // Called by the painter's reset and at every show.
    void resetView();
    QRectF visibleRegion() const;
    // When false, the painter draws the units group at a quarter opacity and disables new, resize,
    // best-match and delete.
    bool canEdit() const;
    float zoom() const { return m_fZoom; }
    QPointF zoomCenter() const { return m_ZoomCenter; }
    QRectF displayedRect() const { return m_rDisplayed; }
    // The image position of a label position.
    QPointF imagePosition(const QPoint& position) const;

    // IStencilTableHost
    SStencilData newStencilData() const override;
    const uint16_t* sourceImage() const override;
    int imageWidth() const override;
    int imageHeight() const override;
    QPointF toView(const QPointF& position) const override;
    double sizeToPixels(float size) const override;
    // The painter connects SigCreatePixmap directly to OnCreatePixmap, so any table change marks
    // both painter pixmaps for rebuilding within the emit.
    void stencilsChanged() override { emit SigCreatePixmap(); }

signals:
    // Connected to the painter's OnUpdate, which runs a full refresh.
    void SigUpdate();
    // Directly connected to the painter's OnSetNewStencil, which sets the new-stencil mode and
    // checks or unchecks the new-stencil button.
    void SigSetNewStencil(bool on);
    // Connected to the painter's OnToggleBestMatch, which flips the selected unit's best-match
    // flag.
    void SigToggleBestMatch();
    void SigCreatePixmap();

public slots:
    // Receives the overview's SigSetZoomCenter.
    void OnSetZoomCenter(const QPointF& centre);
    // Receives the overview's SigWheel.
    void OnWheel(int delta, const QPoint& position);
    void OnZoomIn();
    void OnZoomOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void storePointer(const QPoint& position);
    void updateHover(const QPointF& view, const QPointF& image, bool left);
    void testHandle(CStencilHandle& handle, const QPointF& view, const QPointF& image, bool left);
    void beginDrag(CStencilUnit& unit, const QPointF& image, bool left);
    void drawStencils(QPainter& painter);
    void drawUnit(QPainter& painter, const CStencilUnit& unit);
    void drawHandle(QPainter& painter, const CStencilHandle& handle, const QColor& colour);

    CStencilPainter* m_pOwner;
    // The painter's CStencilProject holds a reference to this table, so the table has to live as
    // long as the label does.
    CStencilTable m_Table;
    float m_fZoom = 1.0f;
    bool m_bPanning = false;
    bool m_bPointerInside = false;
    QPointF m_ZoomCenter{0.5, 0.5};
    QPointF m_Relative;
    QPointF m_PanAnchor;
    QPointF m_ImagePosition{-1.0, -1.0};
    QSizeF m_Fitted;
    QRectF m_rDisplayed;
};

// The overview's press, drag and wheel input reaches the image label only through the painter's
// connections of SigSetZoomCenter and SigWheel.
class CStencilPainterRadarLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CStencilPainterRadarLabel(CStencilPainter* owner);

    void updateGeometry();
    QRectF drawnRect() const { return m_rDrawn; }

signals:
    void SigSetZoomCenter(const QPointF& centre);
    void SigWheel(int delta, const QPoint& position);
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF pointerImage(const QPoint& position) const;

    CStencilPainter* m_pOwner;
    bool m_bPressed = false;
    QRectF m_rDrawn;
};
