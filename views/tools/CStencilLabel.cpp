/*
 * Shows the owner's source image zoomed and panned inside a label and lets the user place and drag
 * stencil units, each with a target handle and a source handle kept in m_Table. Image positions
 * are fractions 0..1 of the image; toView and sizeToPixels map them into m_rDisplayed, which
 * updateGeometry derives from m_fZoom and m_ZoomCenter. Mouse handlers store the pointer, hit-test
 * handles through updateHover, and start a handle drag or a pan. On release the table refits the
 * selected unit, and every change is reported through SigUpdate. CStencilPainterRadarLabel draws
 * the whole image small with a frame over the part the main label shows; pressing or dragging
 * there sets the zoom centre.
 */
#include "CStencilLabel.h"

#include "CStencilPainter.h"

#include "GUI/Helpers.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Idle, hovered and selected colours. drawStencils draws units in that order, so selected ones end
// up on top.
const QColor kIdlePen(0xA0, 0xA0, 0xA0);
const QColor kHoverPen(0xE0, 0xE0, 0x64);
const QColor kSelectedPen(0xFF, 0xFF, 0xFF);
constexpr int kShadowWidth = 2;

}  // namespace

CStencilLabel::CStencilLabel(CStencilPainter* owner)
    : GUI::CBaseLabel(owner)
    , m_pOwner(owner)
    , m_Table(this)
{
    // Mouse tracking delivers move events without a pressed button, so hover follows the pointer.
    setMargin(3);
    setMouseTracking(true);
}

// ---- host of the table ------------------------------------------------------

SStencilData CStencilLabel::newStencilData() const { return m_pOwner->newStencilData(); }
const uint16_t* CStencilLabel::sourceImage() const
{
    // Null when the owner's source view is not valid.
    return m_pOwner->sourceView().isValid() ? static_cast<const uint16_t*>(m_pOwner->sourceView().data) : nullptr;
}
int CStencilLabel::imageWidth() const { return m_pOwner->sourceView().width; }
int CStencilLabel::imageHeight() const { return m_pOwner->sourceView().height; }

QPointF CStencilLabel::toView(const QPointF& p) const
{
    // With no displayed rectangle, before updateGeometry or after resetView, everything maps to
    // the origin. Otherwise displayed (10,20,400,300) and p=(0.5,0.5) give (210,170).
    if (m_rDisplayed.isEmpty())
        return QPointF(0.0, 0.0);
    return QPointF(float(m_rDisplayed.x() + p.x() * m_rDisplayed.width()),
                   float(m_rDisplayed.y() + p.y() * m_rDisplayed.height()));
}

double CStencilLabel::sizeToPixels(float size) const
{
    // A stencil size is a fraction of the shorter displayed side: 0.05 on a 400x300 display is 15
    // px.
    if (m_rDisplayed.isEmpty())
        return 0.0;
    return float(size * std::min(m_rDisplayed.width(), m_rDisplayed.height()));
}

// ---- view ------------------------------------------------------------------

void CStencilLabel::updateGeometry()
{
    // The zoom centre is taken back from the helper only when something is displayed, so an empty
    // result keeps the last centre.
    const Stencil::SViewGeometry g = Stencil::viewGeometry(innerRectF(), QSizeF(imageWidth(), imageHeight()), m_fZoom,
                                                           m_ZoomCenter);
    m_rDisplayed = g.displayed;
    m_Fitted = g.fitted;
    if (!g.displayed.isEmpty())
        m_ZoomCenter = g.centre;
}

float CStencilLabel::maxZoom() const { return Stencil::maxZoom(innerRectF().size(), QSizeF(imageWidth(), imageHeight())); }

float CStencilLabel::editZoom() const
{
    return Stencil::editZoom(fitSizeFToAspect(innerRectF().size(), QSizeF(imageWidth(), imageHeight())));
}

// The initial zoom depends on the label's inner size and the image size; zoomPosition and
// setZoomPosition convert between a 0..1 position and a zoom, measured against the current
// maxZoom.
void CStencilLabel::initZoom() { m_fZoom = Stencil::initialZoom(innerRectF().size(), QSizeF(imageWidth(), imageHeight())); }
void CStencilLabel::setZoomPosition(float t) { m_fZoom = Stencil::zoomFromPosition(t, maxZoom()); }
float CStencilLabel::zoomPosition() const { return Stencil::zoomPosition(m_fZoom, maxZoom()); }

void CStencilLabel::zoomBy(float factor)
{
    // No zoom while the label or image is empty. The result is clamped to [1, maxZoom], so zooming
    // out from 1.0 stays at 1.0.
    if (innerRectF().isEmpty() || imageWidth() <= 0 || imageHeight() <= 0)
        return;
    m_fZoom = std::clamp(m_fZoom * factor, 1.0f, maxZoom());
    updateGeometry();
}

void CStencilLabel::resetView()
{
    // Back to the fitted, centred view. The pointer's image position of (-1,-1) lies outside the
    // image, so no new-stencil preview is drawn. The table then compacts its stencils.
    m_fZoom = 1.0f;
    m_ZoomCenter = QPointF(0.5, 0.5);
    m_bPanning = m_bPointerInside = false;
    m_Relative = m_PanAnchor = QPointF();
    m_ImagePosition = QPointF(-1.0, -1.0);
    m_Fitted = QSizeF();
    m_rDisplayed = QRectF();
    m_Table.compactStencils();
}

QRectF CStencilLabel::visibleRegion() const { return Stencil::visibleRegion(innerRectF(), m_rDisplayed); }
// Editing needs the smallest stencil to span at least 6 px on screen. Below that, handles draw as
// crosses and hit-testing stops.
bool CStencilLabel::canEdit() const { return sizeToPixels(kStencilMinSize) >= 6.0; }

QPointF CStencilLabel::imagePosition(const QPoint& position) const
{
    const QPair<double, double> r = relativePos(position);
    return mapToImage(QPointF(r.first, r.second), contentsRect().size(), m_rDisplayed);
}

void CStencilLabel::storePointer(const QPoint& position)
{
    const QPair<double, double> r = relativePos(position);
    // Both forms are kept: the label-relative point drives panning, and the image point drives
    // hit-tests and drags.
    m_Relative = QPointF(r.first, r.second);
    m_ImagePosition = imagePosition(position);
}

void CStencilLabel::OnSetZoomCenter(const QPointF& centre)
{
    m_ZoomCenter = centre;
    emit SigUpdate();
}

void CStencilLabel::OnWheel(int delta, const QPoint& position)
{
    // Only the sign of delta counts, and 0 zooms in; each call zooms by 1.1 either way. If the new
    // zoom leaves stencils too small to edit, new-stencil mode is switched off.
    zoomBy(delta >= 0 ? 1.1f : 1.0f / 1.1f);
    storePointer(position);
    if (!canEdit())
        emit SigSetNewStencil(false);
    emit SigUpdate();
}

// The zoom buttons behave like a wheel step at the current cursor position.
void CStencilLabel::OnZoomIn() { OnWheel(1, mapFromGlobal(QCursor::pos())); }
void CStencilLabel::OnZoomOut() { OnWheel(-1, mapFromGlobal(QCursor::pos())); }

// ---- pointer ---------------------------------------------------------------

namespace {

// Half-open on each axis, so x or y equal to 1.0 is outside.
bool insideImage(const QPointF& q) { return q.x() >= 0.0 && q.x() < 1.0 && q.y() >= 0.0 && q.y() < 1.0; }

}  // namespace

void CStencilLabel::beginDrag(CStencilUnit& unit, const QPointF& q, bool left)
{
    // Handles the target and then the source, stopping once the table reports a selection. A
    // handle that is not hovered is deselected and its offset cleared. A hovered handle pressed
    // with the right button is left as it is.
    for (CStencilHandle* handle : {unit.m_pTarget.get(), unit.m_pSource.get()}) {
        if (m_Table.selectedIndex() >= 0)
            break;
        if (!handle->m_bHovered) {
            handle->m_bSelected = false;
            handle->m_dOffsetX = handle->m_dOffsetY = 0.0;
        } else if (left) {
            handle->m_bSelected = true;
            const QPointF centre = handle->position();
            // Keeps the grab point. With centre (0.40,0.50) and pointer (0.42,0.49) the offset is
            // (0.02,-0.01), and testHandle later places the handle at the pointer minus that
            // offset.
            handle->m_dOffsetX = q.x() - centre.x();
            handle->m_dOffsetY = q.y() - centre.y();
        }
    }
}

void CStencilLabel::mousePressEvent(QMouseEvent* event)
{
    storePointer(event->position().toPoint());
    const bool left = event->button() == Qt::LeftButton;
    // Each press starts from no selection.
    m_Table.clearSelection();
    if (insideImage(m_ImagePosition)) {
        if (m_pOwner->m_bNewStencilMode) {
            // Any press inside the image ends new-stencil mode. A stencil is added only on a left
            // press while editing is possible, and only a returned slot below MAX_STENCIL_UNITS is
            // used.
            emit SigSetNewStencil(false);
            if (canEdit() && left) {
                const int slot = m_Table.addStencil(m_ImagePosition);
                if (slot < MAX_STENCIL_UNITS) {
                    // Hover is tested first so the new unit's handle counts as hovered, which lets
                    // beginDrag select it at once.
                    updateHover(event->position(), m_ImagePosition, left);
                    beginDrag(m_Table.unit(slot), m_ImagePosition, left);
                }
            }
        } else if (m_Table.hoveredIndex() < 0) {
            // A left press on empty image starts a pan anchored at the pointer's label-relative
            // position.
            if (left && m_Table.selectedIndex() < 0) {
                m_PanAnchor = m_Relative;
                m_bPanning = true;
            }
        } else if (canEdit()) {
            beginDrag(m_Table.unit(m_Table.hoveredIndex()), m_ImagePosition, left);
        }
    }
    emit SigUpdate();
}

void CStencilLabel::mouseMoveEvent(QMouseEvent* event)
{
    storePointer(event->position().toPoint());
    // Hover and handle dragging pause while panning or when stencils are too small to edit.
    if (!m_bPanning && canEdit())
        updateHover(event->position(), m_ImagePosition, event->buttons() & Qt::LeftButton);
    // Converts the pointer's step into a zoom-centre step, scaled by inner/fitted and divided by
    // the zoom. With inner and fitted widths both 800, zoom 2 and d.x 0.1, the centre x drops by
    // 0.05, so the image follows the pointer.
    if (m_bPanning && m_fZoom > 0.0f && !m_Fitted.isEmpty()) {
        const QPointF d = m_Relative - m_PanAnchor;
        m_PanAnchor = m_Relative;
        const QRectF inner = innerRectF();
        m_ZoomCenter.rx() -= d.x() * (inner.width() / m_Fitted.width()) / m_fZoom;
        m_ZoomCenter.ry() -= d.y() * (inner.height() / m_Fitted.height()) / m_fZoom;
    }
    emit SigUpdate();
}

void CStencilLabel::mouseReleaseEvent(QMouseEvent*)
{
    // After a handle drag the selected unit gets its best match and overlaps recalculated.
    // SigCreatePixmap follows on every release that was not a pan, even when nothing is selected.
    if (!m_bPanning) {
        const int slot = m_Table.selectedIndex();
        if (slot >= 0) {
            m_Table.findBestMatch(slot);
            m_Table.recalcOverlapping(slot);
        }
        emit SigCreatePixmap();
    }
    m_PanAnchor = QPointF();
    m_bPanning = false;
    emit SigUpdate();
}

void CStencilLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    storePointer(event->position().toPoint());
    const int hovered = m_Table.hoveredIndex();
    // A double-click on a hovered source handle toggles its best match, and one on a target does
    // nothing extra. Anywhere else it zooms back out to 1. Either way it then counts as a press.
    if (canEdit() && hovered >= 0) {
        if (m_Table.unit(hovered).m_pSource->m_bHovered)
            emit SigToggleBestMatch();
    } else {
        m_fZoom = std::clamp(1.0f, 1.0f, maxZoom());
        emit SigUpdate();
    }
    mousePressEvent(event);
}

void CStencilLabel::wheelEvent(QWheelEvent* event)
{
    // Only the vertical wheel delta is used.
    OnWheel(event->angleDelta().y(), event->position().toPoint());
    GUI::CBaseLabel::wheelEvent(event);
}

void CStencilLabel::enterEvent(QEnterEvent*)
{
    // This flag covers only this label. Painting the stencils also needs the owner's
    // m_bPointerInside.
    m_bPointerInside = true;
    emit SigUpdate();
}

void CStencilLabel::leaveEvent(QEvent*)
{
    m_bPointerInside = false;
    emit SigUpdate();
}

void CStencilLabel::testHandle(CStencilHandle& handle, const QPointF& view, const QPointF& q, bool left)
{
    const CStencilUnit& unit = *handle.m_pUnit;
    // A target is tested while the pointer is inside the image. Any handle is tested when sources
    // are shown or its unit is selected. It counts as hovered within the stencil radius in view
    // pixels, and a selected handle follows the pointer while the left button is held.
    const bool tested = (handle.m_eKind == eTARGET && insideImage(q)) || m_pOwner->m_bShowSources || unit.isSelected();
    if (tested) {
        const QPointF centre = toView(handle.position());
        handle.m_bHovered = std::hypot(view.x() - centre.x(), view.y() - centre.y()) <= sizeToPixels(unit.m_Data.m_fSize);
    }
    if (handle.m_bSelected && left)
        handle.setPosition(QPointF(q.x() - handle.m_dOffsetX, q.y() - handle.m_dOffsetY));
}

void CStencilLabel::updateHover(const QPointF& view, const QPointF& q, bool left)
{
    // Hover is cleared on every active unit first. The selected unit is tested before the others
    // so it keeps following a drag under other units. The rest are tested from the highest slot
    // down and stop at the first hovered unit, which wins.
    for (int i = 0; i < MAX_STENCIL_UNITS; ++i) {
        CStencilUnit& unit = m_Table.unit(i);
        if (unit.m_bActive)
            unit.m_pTarget->m_bHovered = unit.m_pSource->m_bHovered = false;
    }
    const int selected = m_Table.selectedIndex();
    if (selected >= 0) {
        testHandle(*m_Table.unit(selected).m_pTarget, view, q, left);
        testHandle(*m_Table.unit(selected).m_pSource, view, q, left);
    }
    for (int i = MAX_STENCIL_UNITS - 1; i >= 0 && m_Table.hoveredIndex() < 0; --i) {
        CStencilUnit& unit = m_Table.unit(i);
        if (!unit.m_bActive)
            continue;
        testHandle(*unit.m_pTarget, view, q, left);
        testHandle(*unit.m_pSource, view, q, left);
    }
}

// ---- drawing ---------------------------------------------------------------

void CStencilLabel::paintEvent(QPaintEvent*)
{
    const QPixmap image = m_pOwner->pixmap(0);
    const QRectF inner = innerRectF();
    // Nothing is drawn until there is a pixmap, a display rectangle, an inner area and a non-empty
    // image.
    if (image.isNull() || m_rDisplayed.isEmpty() || inner.isEmpty() || imageWidth() <= 0 || imageHeight() <= 0)
        return;
    QPainter painter(this);
    // Source mode lets the background and image overwrite the old contents. Stencils switch to
    // SourceOver, clipped to the visible part of the image and antialiased.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(contentsRect(), GUI::styleBackgroundColor());
    paintBorder(this, painter);
    painter.setClipRect(inner);
    painter.drawPixmap(m_rDisplayed, image, QRectF(0, 0, imageWidth(), imageHeight()));
    if (!m_pOwner->m_bPointerInside)
        return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(inner.intersected(m_rDisplayed));
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawStencils(painter);
    // In new-stencil mode a circle of the new stencil's size previews it at the pointer.
    if (m_pOwner->m_bNewStencilMode && m_bPointerInside && insideImage(m_ImagePosition)) {
        painter.setPen(QPen(Qt::white, 1));
        drawShadowedCircle(painter, toView(m_ImagePosition).toPoint(),
                           int(sizeToPixels(m_pOwner->newStencilData().m_fSize)), kShadowWidth);
    }
}

void CStencilLabel::drawStencils(QPainter& painter)
{
    // Three passes draw idle (0), then hovered (1), then selected (2) units, so later states paint
    // over earlier ones.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < MAX_STENCIL_UNITS; ++i) {
            const CStencilUnit& unit = m_Table.unit(i);
            if (!unit.m_bActive)
                continue;
            const int kind = unit.isSelected() ? 2 : unit.isHovered() ? 1 : 0;
            if (kind == pass)
                drawUnit(painter, unit);
        }
    }
}

void CStencilLabel::drawUnit(QPainter& painter, const CStencilUnit& unit)
{
    const QColor colour = unit.isSelected() ? kSelectedPen : unit.isHovered() ? kHoverPen : kIdlePen;
    const QPointF s = toView(unit.m_pSource->position());
    const QPointF t = toView(unit.m_pTarget->position());
    const double r = sizeToPixels(unit.m_Data.m_fSize);
    QLineF line(s, t);
    // When editable, the line is trimmed by the radius at both ends to run between circle edges.
    // For s=(0,0), t=(100,0) and r=10 it starts at (10,0), and its length drops from 90 to 80,
    // ending at (90,0).
    if (canEdit()) {
        const double length = line.length();
        const QPointF start = length > 0.0 ? s + (t - s) * (r / length) : s;
        line = QLineF(start, t);
        line.setLength(std::max(0.0, line.length() - r));
    }
    // The connecting line and source handle appear only when sources are shown or the unit is
    // hovered or selected; the target is always drawn.
    if (m_pOwner->m_bShowSources || unit.isHovered() || unit.isSelected()) {
        painter.setPen(QPen(colour, 1, Qt::SolidLine));
        drawShadowedLine(painter, line.toLine(), kShadowWidth);
        drawHandle(painter, *unit.m_pSource, colour);
    }
    drawHandle(painter, *unit.m_pTarget, colour);
}

void CStencilLabel::drawHandle(QPainter& painter, const CStencilHandle& handle, const QColor& colour)
{
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    const QPointF c = toView(handle.position());
    if (!canEdit()) {
        // Too small to edit, so a 6 px cross marks the centre.
        drawShadowedCross(painter, c.x(), c.y(), 6.0f, kShadowWidth);
        return;
    }
    const int r = int(sizeToPixels(handle.m_pUnit->m_Data.m_fSize));
    const QPoint centre = c.toPoint();
    if (handle.m_eKind == eTARGET) {
        drawShadowedCircle(painter, centre, r, kShadowWidth);
        return;
    }
    // The source handle is drawn as eight 22-degree arcs every 45 degrees; the -11 start centres
    // each arc on a multiple of 45.
    for (int i = 0; i < 8; ++i)
        drawShadowedCircleArc(painter, centre, r, -11 + 45 * i, 22, kShadowWidth);
    if (!handle.m_pUnit->m_Data.m_bBestMatch) {
        // Without best match, four ticks run from the corners of the circle's bounding square
        // halfway toward the centre.
        for (const QPointF d : {QPointF(1, 1), QPointF(1, -1), QPointF(-1, 1), QPointF(-1, -1)}) {
            const QPointF from = c + d * r;
            drawShadowedLine(painter, QLineF(from, from + (c - from) * 0.5).toLine(), kShadowWidth);
        }
    }
}

// ---- overview ----------------------------------------------------------------

CStencilPainterRadarLabel::CStencilPainterRadarLabel(CStencilPainter* owner)
    : GUI::CBaseLabel(owner)
    , m_pOwner(owner)
{
    setMouseTracking(true);
}

void CStencilPainterRadarLabel::updateGeometry()
{
    const SImageView& image = m_pOwner->sourceView();
    // No valid image leaves the rectangle empty, and paintEvent then draws nothing.
    m_rDrawn = image.isValid() ? Stencil::overviewRect(contentsRect().size(), QSizeF(image.width, image.height))
                               : QRectF();
}

QPointF CStencilPainterRadarLabel::pointerImage(const QPoint& position) const
{
    const QPair<double, double> r = relativePos(position);
    return Stencil::overviewToImage(m_rDrawn, QPointF(r.first, r.second));
}

void CStencilPainterRadarLabel::mousePressEvent(QMouseEvent* event)
{
    // Pressing, and dragging while pressed, move the main view's zoom centre to the pointer's
    // image position.
    m_bPressed = true;
    emit SigSetZoomCenter(pointerImage(event->position().toPoint()));
}

void CStencilPainterRadarLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bPressed)
        emit SigSetZoomCenter(pointerImage(event->position().toPoint()));
}

void CStencilPainterRadarLabel::mouseReleaseEvent(QMouseEvent*) { m_bPressed = false; }

void CStencilPainterRadarLabel::wheelEvent(QWheelEvent* event)
{
    // Wheel turns are forwarded with the vertical delta and the position in this label's
    // coordinates.
    emit SigWheel(event->angleDelta().y(), event->position().toPoint());
}

void CStencilPainterRadarLabel::paintEvent(QPaintEvent*)
{
    const QPixmap image = m_pOwner->pixmap(1);
    const SImageView& view = m_pOwner->sourceView();
    if (image.isNull() || m_rDrawn.isEmpty() || !view.isValid())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(contentsRect(), GUI::styleBackgroundColor());
    painter.drawPixmap(m_rDrawn, image, QRectF(0, 0, view.width, view.height));
    const QRectF region = m_pOwner->imageLabel()->visibleRegion();
    // The main label's visible region is mapped into the overview and shrunk by 1 px so the 1 px
    // pen stays inside on the right and bottom. If the helper says it is no longer a rectangle, a
    // cross marks its centre instead.
    QRectF frame = Stencil::regionToOverview(m_rDrawn, region);
    frame.setWidth(frame.width() - 1.0);
    frame.setHeight(frame.height() - 1.0);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(Qt::white, 1));
    if (Stencil::overviewFrameIsRectangle(frame))
        painter.drawRect(frame);
    else
        drawCross(painter, frame.center().x(), frame.center().y(), 6.0f);
}
