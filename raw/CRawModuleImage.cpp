/*
 * Shows the developed picture in a zoomable, pannable view and handles the mouse on it. An integer
 * mode drives all input. In mode 0 the wheel and shortcuts zoom and the right button shows the
 * source. A left press on the picture switches to mode 1, where mouse moves pan the centre.
 * OnPipette(true) switches to mode 2, where a left click samples the shown pixmap and emits the
 * colour. Zoom and centre live in m_View; paintEvent recomputes its view rectangle, draws the
 * pixmap and grid into a back buffer and copies that to the widget with the base label's spinner
 * on top.
 */
#include "CRawModuleImage.h"

#include "CRawModuleControls.h"
#include "CRawModuleOptions.h"
#include "RawModuleBusy.h"

#include "GUI/Cursors.h"
#include "GUI/ShortcutSettings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include <cmath>

namespace {

// Zoom steps are multiplicative, and the zoom-out factor is close to 1/1.1, so one step in
// followed by one out lands back on about the same zoom.
constexpr float kZoomIn = 1.1f;
constexpr float kZoomOut = 0.90909088f;

// One static buffer backs every main preview, so all instances write their results into the same
// memory.
Helper::CGrowingBuffer<uint16_t>& previewBuffer()
{
    static Helper::CGrowingBuffer<uint16_t> buffer;
    return buffer;
}

}  // namespace

CRawModuleImage::CRawModuleImage(QWidget* parent) : CRawModuleLabel(parent, false)
{
    // Mouse tracking delivers moves without a pressed button, which keeps m_bOverImage current for
    // the pipette cursor.
    setAttribute(Qt::WA_MouseTracking);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The 3 here is the same value mapToImage passes to rawMapToImage.
    setMargin(3);
    reset();
}

Helper::CGrowingBuffer<uint16_t>& CRawModuleImage::resultBuffer() { return previewBuffer(); }

// Without options the preview image is used; otherwise the preview-mode flag chooses between the
// preview and the full-size image.
bool CRawModuleImage::usesPreviewImage() const { return !m_pOptions || m_pOptions->m_bPreviewMode; }

void CRawModuleImage::reset()
{
    clearImage();
    resetCalculationState();
    m_View = SRawViewState();
    m_iMode = 0;
    m_bOverImage = false;
    m_bResetZoomPending = false;
    m_bGridDrawn = false;
    m_dDragX = m_dDragY = 0.0;
}

void CRawModuleImage::clearImage()
{
    m_BackBuffer = QImage();
    clearPixmap();
}

void CRawModuleImage::setShortcuts(CShortcutSettings* reader)
{
    if (!reader)
        return;
    if (QShortcut* in = reader->createShortcut(this, "zoomIn", 0))
        connect(in, &QShortcut::activated, this, &CRawModuleImage::OnZoomIn);
    if (QShortcut* out = reader->createShortcut(this, "zoomOut", 0))
        connect(out, &QShortcut::activated, this, &CRawModuleImage::OnZoomOut);
}

void CRawModuleImage::updatePreview(bool changed, int exposureIndex, const SRawModuleData& values)
{
    requestPreview(changed, exposureIndex, values);
    // The override cursor is refreshed only on a plain refresh with nothing pending and the
    // pipette active, so it follows m_bOverImage as the pointer moves on and off the picture.
    if (!changed && !m_bPending && m_iMode == 2)
        setPipetteCursor();
}

void CRawModuleImage::setPipetteCursor()
{
    // QApplication::changeOverrideCursor only replaces an override cursor that is already set; off
    // the picture a forbidden cursor shows that no colour can be picked there.
    if (m_bOverImage)
        QApplication::changeOverrideCursor(cursorPipette.cursor());
    else
        QApplication::changeOverrideCursor(QCursor(Qt::ForbiddenCursor));
}

QSizeF CRawModuleImage::pictureSize() const { return pixmapRectF(this).size(); }

bool CRawModuleImage::hasView() const
{
    const QSizeF inner = innerRectF().size(), picture = pictureSize();
    // Every zoom setter returns early unless both the inner area and the picture have positive
    // width and height, so no zoom is derived from an empty area or a missing pixmap.
    return inner.width() > 0 && inner.height() > 0 && picture.width() > 0 && picture.height() > 0;
}

void CRawModuleImage::updateViewRect() { rawUpdateViewRect(m_View, innerRectF(), pictureSize()); }

float CRawModuleImage::maxZoom() const { return rawMaxZoom(innerRectF().size(), pictureSize()); }

void CRawModuleImage::setZoom(float zoom)
{
    if (!hasView())
        return;
    // Zoom is kept between 1 and maxZoom(), e.g. a request for 0.9 becomes 1.
    m_View.zoom = std::clamp(zoom, 1.0f, maxZoom());
}

void CRawModuleImage::zoomBy(float factor)
{
    if (hasView())
        setZoom(m_View.zoom * factor);
}

void CRawModuleImage::zoomToPixelScale(const QPointF& centre, float scale)
{
    if (!hasView())
        return;
    // The centre is in picture coordinates, where the picture spans 0..1 on each axis as
    // mapToImage returns them; resultShown passes (0.5, 0.5) for the middle.
    setZoom(rawPixelScaleZoom(innerRectF().size(), pictureSize(), scale));
    m_View.centerX = centre.x();
    m_View.centerY = centre.y();
}

float CRawModuleImage::zoomPosition() const
{
    // Gives the zoom's place on a logarithmic scale from zoom 1 to maxZoom(), normalized to 0..1
    // for the slider.
    return rawNormalizedRangePosition(0.0f, rawLog11(maxZoom()), rawLog11(m_View.zoom));
}

void CRawModuleImage::setZoomPosition(float position)
{
    if (!hasView())
        return;
    const float l = rawLog11(maxZoom());
    // This is the inverse of zoomPosition: the position is scaled to 0..l and used as an exponent
    // of 1.1. For example, with l = 20 a position of 0.5 gives 1.1^10, about 2.59, and positions
    // outside 0..1 clamp to the ends.
    setZoom(std::pow(1.1f, std::clamp(position * l, 0.0f, l)));
}

bool CRawModuleImage::isZoomUseful() const
{
    return rawIsZoomUseful(innerRectF().size(), pictureSize());
}

QPointF CRawModuleImage::mapToImage(const QPoint& position) const
{
    const auto rel = relativePos(position);
    return rawMapToImage(QPointF(rel.first, rel.second), innerRectF().size(), 3, m_View.viewRect);
}

bool CRawModuleImage::pickColor(QColor& colour, const QPointF& p) const
{
    // The caller gets black whenever the pick fails.
    colour = QColor(0, 0, 0);
    const QPixmap shown = pixmap();
    if (shown.isNull() || shown.width() < 1 || shown.height() < 1)
        return false;
    // p is in the 0..1 picture square; it is scaled to pixmap pixels and clamped to the edges,
    // e.g. x = 1.0 on a 100 px wide pixmap rounds to 100 and clamps to 99.
    const int x = std::clamp(int(std::lround(shown.width() * p.x())), 0, shown.width() - 1);
    const int y = std::clamp(int(std::lround(shown.height() * p.y())), 0, shown.height() - 1);
    // Only this one pixel is converted to an image, not the whole pixmap.
    const QImage pixel = shown.copy(x, y, 1, 1).toImage();
    if (pixel.width() != 1 || pixel.height() != 1)
        return false;
    colour = pixel.pixelColor(0, 0);
    return true;
}

void CRawModuleImage::resultShown(const SImageView& view)
{
    // This runs after every shown buffer, so the histogram follows both the result and the source
    // shown while the right button is held.
    if (m_pHistogram)
        m_pHistogram->setImage(view);
    if (!m_bResetZoomPending)
        return;
    // A pending reset applies once, on the next shown buffer: the preview image goes back to zoom
    // 1, and the full-size image to one-to-one pixel scale centred on the middle.
    if (usesPreviewImage())
        setZoom(1.0f);
    else
        zoomToPixelScale(QPointF(0.5, 0.5), 1.0f);
    m_bResetZoomPending = false;
}

void CRawModuleImage::OnWheel(int delta)
{
    // Wheel zoom works only in mode 0, not while panning or picking.
    if (m_iMode != 0)
        return;
    // Any delta that is not negative, zero included, zooms in.
    zoomBy(delta < 0 ? kZoomOut : kZoomIn);
    emit SigUpdate(4);
}

void CRawModuleImage::OnZoomIn()
{
    if (m_iMode != 0)
        return;
    zoomBy(kZoomIn);
    emit SigUpdate(4);
}

void CRawModuleImage::OnZoomOut()
{
    if (m_iMode != 0)
        return;
    zoomBy(kZoomOut);
    emit SigUpdate(4);
}

void CRawModuleImage::OnPipette(bool on)
{
    if (!on) {
        // Switching the pipette off ends the busy state and returns to mode 0 whatever the current
        // mode; the widget under the pointer is repainted.
        if (IRawModuleBusy* busy = rawModuleBusy())
            busy->leaveBusy();
        if (QWidget* under = QApplication::widgetAt(QCursor::pos()))
            under->update();
        m_iMode = 0;
        return;
    }
    // The pipette starts only from mode 0, so a running pan is never switched into it.
    if (m_iMode != 0)
        return;
    if (IRawModuleBusy* busy = rawModuleBusy())
        busy->enterBusy(this);
    m_iMode = 2;
}

// This only marks the reset; resultShown applies it when the next buffer is shown, after its
// pixmap has set the picture size.
void CRawModuleImage::OnResetZoom() { m_bResetZoomPending = true; }

void CRawModuleImage::OnAbort() { emit SigPipette(false); }

void CRawModuleImage::mousePressEvent(QMouseEvent* event)
{
    QColor colour(0, 0, 0);
    const QPointF p = mapToImage(event->position().toPoint());
    // A left press off the picture does nothing here. On the picture, mode 0 stores the drag
    // anchor and starts panning. Mode 2 samples a colour, ending the pipette before the colour is
    // sent.
    if (rawIsInsideUnitSquare(p) && event->button() == Qt::LeftButton) {
        if (m_iMode == 0) {
            const auto rel = relativePos(event->position().toPoint());
            m_dDragX = rel.first;
            m_dDragY = rel.second;
            m_iMode = 1;
        } else if (m_iMode == 2 && pickColor(colour, p)) {
            emit SigPipette(false);
            emit SigSetColor(colour);
        }
    }
    // Holding the right button in mode 0 shows the unprocessed source, and m_iShownBuffer 1 marks
    // this.
    if (event->button() == Qt::RightButton && m_iMode == 0) {
        showBuffer(m_Source);
        m_iShownBuffer = 1;
    }
    emit SigUpdate(4);
    CRawModuleLabel::mousePressEvent(event);
}

void CRawModuleImage::mouseReleaseEvent(QMouseEvent* event)
{
    // The result is shown again unless it already is, and never while a calculation is pending or
    // running, since the worker writes into that buffer; OnCalcFinished shows it when the work
    // ends.
    if (event->button() == Qt::RightButton && m_iShownBuffer != 2 && !m_bPending &&
        !m_bCalculating) {
        showBuffer(m_Result);
        m_iShownBuffer = 2;
    }
    m_dDragX = m_dDragY = 0.0;
    // Every release, of any button and in any mode, returns to mode 0, ending panning and the
    // pipette mode alike.
    m_iMode = 0;
    emit SigUpdate(4);
    CRawModuleLabel::mouseReleaseEvent(event);
}

void CRawModuleImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // At zoom 1 (within a small tolerance) a double click zooms to one-to-one pixels around
        // the clicked point, if that point is on the picture; at any other zoom it returns to zoom
        // 1.
        if (std::fabs(m_View.zoom - 1.0f) < 1.1920929e-6f) {
            const QPointF p = mapToImage(event->position().toPoint());
            if (rawIsInsideUnitSquare(p))
                zoomToPixelScale(p, 1.0f);
        } else {
            setZoom(1.0f);
        }
        emit SigUpdate(4);
    }
    CRawModuleLabel::mouseDoubleClickEvent(event);
}

void CRawModuleImage::mouseMoveEvent(QMouseEvent* event)
{
    const auto rel = relativePos(event->position().toPoint());
    m_bOverImage = rawIsInsideUnitSquare(mapToImage(event->position().toPoint()));
    if (m_iMode == 1 && m_View.zoom > 0.0f) {
        // Panning moves the centre against the pointer by the pointer's relative step times fit
        // factor over zoom. For example, a step of 0.1 with fit factor 1 at zoom 2 moves the
        // centre by -0.05. The anchor then moves to the pointer, so each event applies only its
        // own step.
        m_View.centerX -= (rel.first - m_dDragX) * m_View.fitFactorX / m_View.zoom;
        m_View.centerY -= (rel.second - m_dDragY) * m_View.fitFactorY / m_View.zoom;
        m_dDragX = rel.first;
        m_dDragY = rel.second;
    }
    emit SigUpdate(0);
    CRawModuleLabel::mouseMoveEvent(event);
}

void CRawModuleImage::wheelEvent(QWheelEvent* event)
{
    OnWheel(event->angleDelta().y());
    CRawModuleLabel::wheelEvent(event);
}

void CRawModuleImage::leaveEvent(QEvent* event)
{
    m_bOverImage = false;
    emit SigUpdate(0);
    CRawModuleLabel::leaveEvent(event);
}

void CRawModuleImage::paintEvent(QPaintEvent*)
{
    // The view rectangle is recomputed first, as the size, zoom or centre may have changed since
    // the last paint.
    updateViewRect();
    const QRect contents = contentsRect();
    // The back buffer is reallocated and filled only when the contents size changes. While a
    // calculation is pending only the border is drawn, so the last frame's picture stays visible.
    if (m_BackBuffer.isNull() || m_BackBuffer.size() != contents.size()) {
        m_BackBuffer = QImage(contents.size(), QImage::Format_RGB32);
        m_BackBuffer.fill(GUI::styleBackgroundColor());
    }
    {
        QPainter painter(&m_BackBuffer);
        // Source composition replaces pixels instead of blending them with the previous frame.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        paintBorder(this, painter);
        m_bGridDrawn = false;
        if (!m_bPending && hasView()) {
            // The back buffer's origin is the contents rectangle's top-left, so widget coordinates
            // are shifted by it.
            const QRectF inner = innerRectF().translated(-contents.topLeft());
            painter.fillRect(inner, GUI::styleBackgroundColor());
            const QPixmap shown = pixmap();
            if (!shown.isNull()) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform,
                                      m_pOptions && m_pOptions->m_bSmoothTransform);
                painter.setClipRect(inner);
                painter.drawPixmap(m_View.viewRect.translated(-contents.topLeft()), shown,
                                   QRectF(shown.rect()));
            }
            // The grid is clipped to the picture area only when a picture was drawn; otherwise it
            // covers the whole contents.
            paintGrid(painter, !shown.isNull());
        }
    }
    QPainter widget(this);
    if (!m_BackBuffer.isNull())
        widget.drawImage(contents.topLeft(), m_BackBuffer);
    paintLabel(widget);
}

void CRawModuleImage::paintGrid(QPainter& painter, bool clipped)
{
    if (!m_pPanel || !m_pPanel->isGridVisible())
        return;
    const QRect r(QPoint(0, 0), contentsRect().size());
    const int d = rawGridSpacing(std::min(r.width(), r.height()), m_pPanel->m_fGridSize);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(m_pPanel->m_fGridOpacity);
    painter.setPen(QPen(Qt::white, 1));
    if (!clipped)
        painter.setClipping(false);
    // Lines start half a spacing on either side of the centre, so the centre falls between two
    // lines. For example, width 300 (cx 149) with spacing 40 puts vertical lines at 129, 89, 49, 9
    // and at 169, 209, 249, 289.
    const int cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
    for (int x = cx - d / 2; x >= r.left(); x -= d)
        drawShadowedLine(painter, QLine(x, r.top(), x, r.bottom()), 1);
    for (int x = cx + d / 2; x <= r.right(); x += d)
        drawShadowedLine(painter, QLine(x, r.top(), x, r.bottom()), 1);
    for (int y = cy - d / 2; y >= r.top(); y -= d)
        drawShadowedLine(painter, QLine(r.left(), y, r.right(), y), 1);
    for (int y = cy + d / 2; y <= r.bottom(); y += d)
        drawShadowedLine(painter, QLine(r.left(), y, r.right(), y), 1);
    painter.setOpacity(1.0);
    // paintEvent clears this flag on every paint, so isGridDrawn reports only the last frame.
    m_bGridDrawn = true;
}
