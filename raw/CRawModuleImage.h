// The RAW module's large preview: the developed picture fitted into the view
// with zoom and pan, the source while the right button is held, the pipette
// that picks a white-balance colour, and the alignment grid.
#pragma once

#include "CRawModuleLabel.h"
#include "RawViewGeometry.h"

#include <QImage>

class CRawModuleControls;
class CRawModuleHistogramm;
class CRawModuleOptions;
class CShortcutSettings;

class CRawModuleImage : public CRawModuleLabel {
    Q_OBJECT
public:
    explicit CRawModuleImage(QWidget* parent = nullptr);

    // Not owned; it supplies grid visibility, size and opacity, and while it is null no grid is
    // drawn.
    void setPanel(const CRawModuleControls* panel) { m_pPanel = panel; }
    // Not owned; while null the preview image is used and pixmaps are drawn without smooth
    // scaling.
    void setOptions(const CRawModuleOptions* options) { m_pOptions = options; }
    // Not owned; while null resultShown skips the histogram.
    void setHistogram(CRawModuleHistogramm* histogram) { m_pHistogram = histogram; }

    Helper::CGrowingBuffer<uint16_t>& resultBuffer() override;
    void resultShown(const SImageView& view) override;
    bool usesPreviewImage() const override;

    void reset();
    void clearImage();
    void setShortcuts(CShortcutSettings* reader);
    void updatePreview(bool changed, int exposureIndex, const SRawModuleData& values);

    void setZoom(float zoom);
    void zoomBy(float factor);
    void zoomToPixelScale(const QPointF& centre, float scale);
    float maxZoom() const;
    // Gives a 0..1 position on a logarithmic scale between zoom 1 and maxZoom(), for the zoom
    // slider.
    float zoomPosition() const;
    void setZoomPosition(float position);
    bool isZoomUseful() const;
    bool pickColor(QColor& colour, const QPointF& p) const;
    // Returns picture coordinates: the picture spans 0..1 on both axes, and anything outside that
    // square is off it.
    QPointF mapToImage(const QPoint& position) const;
    void updateViewRect();

    float zoom() const { return m_View.zoom; }
    QPointF centre() const { return QPointF(m_View.centerX, m_View.centerY); }
    const QRectF& viewRect() const { return m_View.viewRect; }
    int mode() const { return m_iMode; }
    bool isGridDrawn() const { return m_bGridDrawn; }
    bool isOverImage() const { return m_bOverImage; }

signals:
    void SigSetColor(const QColor& colour);
    void SigPipette(bool on);

public slots:
    void OnWheel(int delta);
    void OnZoomIn();
    void OnZoomOut();
    void OnPipette(bool on);
    void OnResetZoom();
    void OnAbort();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasView() const;
    QSizeF pictureSize() const;
    void paintGrid(QPainter& painter, bool clipped);
    void setPipetteCursor();

    const CRawModuleControls* m_pPanel = nullptr;
    const CRawModuleOptions* m_pOptions = nullptr;
    CRawModuleHistogramm* m_pHistogram = nullptr;
    // 0 is idle, 1 is panning with the left button, 2 is the pipette.
    int m_iMode = 0;
    bool m_bOverImage = false;
    bool m_bResetZoomPending = false;
    bool m_bGridDrawn = false;
    SRawViewState m_View;
    // The last pointer position while panning, in the coordinates relativePos returns.
    double m_dDragX = 0.0, m_dDragY = 0.0;
    // An off-screen frame the size of the contents rectangle, kept between paints so it still
    // holds the last picture while a calculation is pending.
    QImage m_BackBuffer;
};
