/*
 * Renders the host's current image through the engine into a box inset by kBorder pixels, then
 * paints each used geometry set's outline, centre cross, pulsing marker and handles over it, but
 * only while the mouse is inside. Render checks that the image still has the size taken on show.
 * It then lays out the picture and hit rectangles in m_Sets, re-lays every set's handles, and
 * fills the 256-float overlay block from the sets to be shown before calling
 * MP_UI_DrawGeometryView. Every mouse event goes to each set in turn, followed by SigUpdate so the
 * owner can re-render. AdvancePhase moves the pulse that paintSet blends colours by.
 */
#include "CGeometryLabel.h"

#include "ViewsHost.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Helpers.h"
#include "engine/analysis/views/MP_Display.h"
#include "engine/analysis/views/MP_Overlays.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

// Gap between the contents edge and the picture, and also how far the hit rectangle reaches past
// the picture.
constexpr int kBorder = 5;
// Pulse period in milliseconds; AdvancePhase keeps the phase in [0, 2000).
constexpr float kPulsePeriod = 2000.0f;

// Dash and gap scale with the edge length: a 640-pixel edge gives dashes of 10 and gaps of 20. The
// minimum of 1 still gives a dash pattern on very short edges.
QPen dashedPen(int length)
{
    QPen pen(Qt::white, 1);
    pen.setDashPattern({qreal(std::max(1, length / 64)), qreal(std::max(1, length / 32))});
    return pen;
}

void drawOutline(QPainter& p, const QRect& f)
{
    // Horizontal edges take their dash from the width and vertical edges from the height, so dash
    // density matches each side's length.
    p.setPen(dashedPen(f.width()));
    p.drawLine(f.topLeft(), f.topRight());
    p.drawLine(f.bottomLeft(), f.bottomRight());
    p.setPen(dashedPen(f.height()));
    p.drawLine(f.topLeft(), f.bottomLeft());
    p.drawLine(f.topRight(), f.bottomRight());
}

void drawCentreCross(QPainter& p, const QRect& f, const QPoint& c)
{
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.drawLine(c, QPoint(c.x(), f.top()));
    p.drawLine(c, QPoint(c.x(), f.bottom()));
    p.drawLine(c, QPoint(f.left(), c.y()));
    p.drawLine(c, QPoint(f.right(), c.y()));
}

// Three stacked discs of sizes 5, 4 and 2: an outer ring colour, the fill, and a core 20% lighter
// than the fill.
void drawMarker(QPainter& p, const QPoint& c, const QColor& ring, const QColor& fill)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    drawCircle(p, c, 5);
    p.setBrush(fill);
    drawCircle(p, c, 4);
    p.setBrush(fill.lighter(120));
    drawCircle(p, c, 2);
}

void drawHandle(QPainter& p, const SGeometryHandle& h)
{
    static const QPoint corner[] = {{-1, -3}, {7, -3}, {9, -1}, {9, 1},  {7, 3},  {3, 3},
                                    {3, 7},   {1, 9},  {-1, 9}, {-3, 7}, {-3, -1}};
    static const QPoint side[] = {{-3, -7}, {-1, -9}, {1, -9}, {3, -7},
                                  {3, 7},   {1, 9},   {-1, 9}, {-3, 7}};
    static const QPoint across[] = {{-9, -1}, {-7, -3}, {7, -3}, {9, -1},
                                    {9, 1},   {7, 3},   {-7, 3}, {-9, 1}};
    // Bits 5 and bits 10 each mark one axis, and a handle with bits from both is a corner. A
    // corner uses the 11-point L shape, mirrored by sx/sy; other handles use the 8-point tall or
    // wide shape, which is not mirrored. For example, mask 12 gives sx = sy = -1, so the corner
    // point (7, -3) lands at (h.x - 7, h.y + 3).
    const bool isCorner = (h.mask & 5) && (h.mask & 10);
    const QPoint* shape = isCorner ? corner : (h.mask & 5) ? side : across;
    const int count = isCorner ? 11 : 8;
    const int sx = (h.mask & 4) ? -1 : 1;
    const int sy = (h.mask & 8) ? -1 : 1;
    QPoint points[11];
    for (int i = 0; i < count; ++i)
        points[i] = isCorner ? QPoint(h.x + sx * shape[i].x(), h.y + sy * shape[i].y())
                             : QPoint(h.x, h.y) + shape[i];
    // A hovered handle is drawn white, any other handle mid grey.
    const int grey = h.hovered ? 255 : 160;
    p.setPen(QPen(QColor(32, 32, 32), 1, Qt::SolidLine));
    p.setBrush(QColor(grey, grey, grey));
    drawPointPolygon(p, points, count);
}

}  // namespace

CGeometryLabel::CGeometryLabel(QWidget* parent) : GUI::CBaseLabel(parent)
{
    // Mouse tracking delivers moves without a pressed button, which the sets need for hovering.
    setAttribute(Qt::WA_MouseTracking);
}

void CGeometryLabel::setViewState(bool mouseInside, int displayMode, float strength)
{
    m_bMouseInside = mouseInside;
    m_iDisplayMode = displayMode;
    m_fStrength = strength;
}

bool CGeometryLabel::hasPicture() const { return !pixmap().isNull(); }

// Places the picture in the box (the contents less 5 pixels each side) and
// lays out the handles; false when the label is too small.
bool CGeometryLabel::layoutPicture(const QSize& image, QSize& box)
{
    const QRect contents = contentsRect();
    // The contents must exceed 10 pixels each way. For example, contents of 810 x 610 give a box
    // of 800 x 600.
    if (contents.width() <= 2 * kBorder || contents.height() <= 2 * kBorder)
        return false;
    box = QSize(contents.width() - 2 * kBorder, contents.height() - 2 * kBorder);
    float l = 0, t = 0, r = 0, b = 0;
    // The fitted rectangle comes back as fractions of the box, which are scaled by the box size
    // and shifted by kBorder. For example, l = 0.125 with a width of 800 gives a left edge at 5 +
    // 100 = 105.
    MP_UI_CalcFitRectF(box.width(), box.height(), image.width(), image.height(), &l, &t, &r, &b);
    const QRect picture(QPoint(kBorder + roundToInt(l * float(box.width())),
                               kBorder + roundToInt(t * float(box.height()))),
                        QPoint(kBorder + roundToInt(r * float(box.width())),
                               kBorder + roundToInt(b * float(box.height()))));
    m_Sets.picture() = rangedRect(picture);
    m_Sets.hit() = rangedRect(picture.adjusted(-kBorder, -kBorder, kBorder, kBorder));
    // Handle positions depend on the picture rectangle, so every set is re-laid after each
    // placement.
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i)
        m_Sets.set(i)->LayoutHandles();
    return true;
}

// Returns how many floats Render passes on: zero when the mouse is outside or the mode is 0,
// otherwise the whole block. Mode 2 writes every set and mode 1 only the sets in an active state;
// the block is zeroed first so no earlier record survives.
int CGeometryLabel::fillOverlay()
{
    if (!m_bMouseInside || m_iDisplayMode == 0)
        return 0;
    std::memset(m_Overlay, 0, sizeof m_Overlay);
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        const CGeometry* g = m_Sets.set(i);
        if (m_iDisplayMode == 2 || isActiveState(g->state()))
            g->WriteRecord(m_Overlay);
    }
    return 256;
}

void CGeometryLabel::Render()
{
    const SHostImage image = hostCurrentImage();
    // Draws only when a size was taken on show and the image still has exactly that size;
    // otherwise the current pixmap is kept.
    if (m_PictureSize.width() <= 0 || m_PictureSize.height() <= 0 || !image.isValid() ||
        QSize(image.width, image.height) != m_PictureSize)
        return;
    QSize box;
    if (!layoutPicture(m_PictureSize, box))
        return;
    const int count = fillOverlay();
    // One 32-bit pixel per box pixel; the 64-bit product cannot overflow for widget-sized boxes.
    m_Pixels.Create(uint64_t(box.width()) * uint64_t(box.height()));
    if (MP_UI_DrawGeometryView(box.width(), box.height(), m_Pixels.Data(), image.width,
                               image.height, image.pixels, count ? m_Overlay : nullptr, count,
                               m_fStrength) != 1)
        return;  // the previous picture stays
    // The QImage wraps m_Pixels without copying it, with a row stride of 4 bytes per pixel.
    QImage picture(reinterpret_cast<const uchar*>(m_Pixels.Data()), box.width(), box.height(),
                   4 * box.width(), QImage::Format_ARGB32);
    CThreadSafePixmap pixmap(&picture);
    setPixmap(pixmap.pixmap);
}

void CGeometryLabel::AdvancePhase(float ms)
{
    if (!hasPicture())
        return;
    const float phase = m_fPhase + ms;
    // Wraps by floor, which also handles negative steps. For example, 2150 becomes 150, and 0 - 50
    // becomes 1950.
    m_fPhase = phase - kPulsePeriod * std::floor(phase / kPulsePeriod);
    // Also turns NaN into 0, since every comparison with NaN is false.
    if (!(m_fPhase > 0.0f))
        m_fPhase = 0.0f;
}

void CGeometryLabel::Clear()
{
    // With the size cleared, Render does nothing until setPictureSize is called again.
    m_PictureSize = QSize();
    m_Sets.ResetAll();
    std::memset(m_Overlay, 0, sizeof m_Overlay);
}

// ---- painting -----------------------------------------------------------------

void CGeometryLabel::paintSet(QPainter& p, const CGeometry& g) const
{
    const QRect f = g.FrameRect();
    const QPoint c = g.CenterPixel();
    const bool active = isActiveState(g.state());
    if (active) {
        // Difference mode inverts the pixels under the white lines, so a selected set's frame
        // stays visible on any picture.
        if (isSelectedState(g.state()))
            p.setCompositionMode(QPainter::CompositionMode_Difference);
        drawOutline(p, f);
        drawCentreCross(p, f, c);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    QColor ring(0, 0, 0), fill = g.Color();
    if (active) {
        // While active, the fill ping-pongs between dark grey and the set's colour, and the ring
        // between black and mid grey, half a period out of step.
        fill = blendColorsPingPong(QColor(64, 64, 64), g.Color(),
                                   phaseFraction(m_fPhase, kPulsePeriod, 0.0f));
        ring = blendColorsPingPong(QColor(0, 0, 0), QColor(128, 128, 128),
                                   phaseFraction(m_fPhase, kPulsePeriod, 0.5f));
    }
    drawMarker(p, c, ring, fill);
    // Handles appear only in eSELECTED and eRESIZING. Antialiasing is turned off so their small
    // polygons stay crisp.
    if (g.state() == eSELECTED || g.state() == eRESIZING) {
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < GEOMETRY_HANDLES; ++i)
            if (g.handle(i).visible)
                drawHandle(p, g.handle(i));
    }
}

void CGeometryLabel::paintEvent(QPaintEvent*)
{
    if (!hasPicture())
        return;
    QPainter p(this);
    // Source mode copies the rendered pixels as they are. The kBorder offset matches the box
    // origin used by layoutPicture.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(kBorder, kBorder, pixmap());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!m_bMouseInside)
        return;
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        if (!m_Sets.set(i)->isUsed())
            continue;
        // save/restore keeps paintSet's pen, brush and render hints from reaching the next set.
        p.save();
        paintSet(p, *m_Sets.set(i));
        p.restore();
    }
}

// ---- mouse ---------------------------------------------------------------------

void CGeometryLabel::mousePressEvent(QMouseEvent* event)
{
    if (hasPicture()) {
        // Every set sees each press, with justSelected false, and decides for itself whether the
        // press concerns it.
        for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i)
            m_Sets.set(i)->MousePress(event, false);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CGeometryLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (hasPicture()) {
        for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i)
            m_Sets.set(i)->MouseMove(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CGeometryLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (hasPicture()) {
        for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i)
            m_Sets.set(i)->MouseRelease(event);
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CGeometryLabel::leaveEvent(QEvent* event)
{
    if (hasPicture()) {
        // Clears hover so no handle stays lit after the mouse leaves.
        for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i)
            m_Sets.set(i)->ClearHover();
        emit SigUpdate();
    }
    GUI::CBaseLabel::leaveEvent(event);
}
