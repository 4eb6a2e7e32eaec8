/*
 * Edits one geometry region belonging to a CGeometrySets owner. Its centre and half size are
 * stored as fractions of the owner's picture rectangle and converted to pixels on demand. Mouse
 * events drive a state machine running from idle to hovered to selected and then to moving or
 * resizing. Handles at the frame's corners and edge middles are laid out from the current frame
 * and shown only where there is room. Values travel to and from an HDRPositionPicker or a float
 * block as eight-float records at slot m_iIndex; SigSelectionChanged fires on selection and
 * SigUpdateGeometry when a drag ends.
 */
#include "CGeometry.h"

#include "CGeometrySets.h"
#include "HDRPositionPicker.h"

#include <QMouseEvent>

#include <climits>
#include <cmath>

namespace {

// A cursor within 30 px of the centre hovers the region; 30 is also the largest handle hover
// radius.
constexpr int kNearCentre = 30;
constexpr int kMiddleHandleReach = 43;
constexpr int kEdgeHandleRoom = 22;
constexpr int kHandleRoom = 10;
// Smallest half size in pixels that a handle drag can produce.
constexpr int kMinHalfSize = 11;

// Euclidean distance truncated toward zero: an offset of (3,4) gives 5, and (1,1) gives 1.
int truncatedDistance(const QPoint& a, const QPoint& b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return int(std::sqrt(dx * dx + dy * dy));
}

QPoint eventPoint(const QMouseEvent* event) { return event->position().toPoint(); }

}  // namespace

CGeometry::CGeometry(CGeometrySets* owner, int index) : m_pOwner(owner), m_iIndex(index)
{
    for (int i = 0; i < GEOMETRY_HANDLES; ++i)
        m_Handles[i].mask = GEOMETRY_HANDLE_MASKS[i];
}

void CGeometry::Reset()
{
    m_iState = eIDLE;
    m_iDx = m_iDy = 0;
    m_Values.clear();
    for (SGeometryHandle& h : m_Handles)
        h.reset();
}

// The defaults centre the frame and give it a half size of a quarter of the picture on each axis,
// so it covers the middle half.
void CGeometry::Init(bool positive)
{
    Reset();
    m_Values.direction = positive ? eGEOMETRY_POSITIVE : eGEOMETRY_NEGATIVE;
    m_Values.halfWidth.setValue(0.25f);
    m_Values.halfHeight.setValue(0.25f);
    m_Values.sharpness.setValue(0.5f);
    m_Values.exponent.setValue(0.5f);
    m_Values.strength.setValue(1.0f);
    m_Values.centerX.setValue(0.5f);
    m_Values.centerY.setValue(0.5f);
}

void CGeometry::LoadFromPicker(const HDRPositionPicker* picker)
{
    // Reset comes first, so a null picker leaves cleared values.
    Reset();
    if (!picker)
        return;
    float record[8] = {};
    float* places[8];
    // The picker writes through this array of pointers into the zero-initialised record.
    for (int k = 0; k < 8; ++k)
        places[k] = &record[k];
    picker->getGeometryValues(places, m_iIndex);
    m_Values.fromRecord(record);
}

void CGeometry::StoreToPicker(HDRPositionPicker* picker) const
{
    if (!picker)
        return;
    float record[8];
    m_Values.toRecord(record);
    picker->setGeometryPoints(record, m_iIndex);
}

// Each region takes eight floats, so a 256-float block holds slots 0 to 31.
void CGeometry::WriteRecord(float block[256]) const { m_Values.toRecord(block + 8 * m_iIndex); }

QColor CGeometry::Color() const
{
    switch (m_Values.direction) {
    case eGEOMETRY_POSITIVE: return QColor(128, 255, 128, 255);
    case eGEOMETRY_NEGATIVE: return QColor(255, 128, 128, 255);
    default: return QColor(0, 0, 0, 255);
    }
}

// ---- pixel mapping -------------------------------------------------------------

bool CGeometry::hasArea() const
{
    return m_pOwner->picture().width() > 0 && m_pOwner->picture().height() > 0;
}

// For example, a picture with left 100 and width 800 and a centreX of 0.5 gives x = 500, clamped
// into the picture.
QPoint CGeometry::CenterPixel() const
{
    if (!hasArea())
        return QPoint();
    const SRangedRectI& p = m_pOwner->picture();
    return QPoint(clampInt(p.left() + roundToInt(m_Values.centerX.value * float(p.width())),
                           p.left(), p.right()),
                  clampInt(p.top() + roundToInt(m_Values.centerY.value * float(p.height())),
                           p.top(), p.bottom()));
}

QPoint CGeometry::HalfSizePixel() const
{
    if (!hasArea())
        return QPoint();
    const SRangedRectI& p = m_pOwner->picture();
    return QPoint(
        clampInt(roundToInt(m_Values.halfWidth.value * float(p.width())), 0, p.width()),
        clampInt(roundToInt(m_Values.halfHeight.value * float(p.height())), 0, p.height()));
}

QRect CGeometry::FrameRect() const
{
    if (!hasArea())
        return QRect();
    const SRangedRectI& p = m_pOwner->picture();
    const QPoint c = CenterPixel();
    const QPoint h = HalfSizePixel();
    // Both corners are clamped into the picture, so the frame never leaves it even if the centre
    // is near an edge.
    return QRect(QPoint(clampInt(c.x() - h.x(), p.left(), p.right()),
                        clampInt(c.y() - h.y(), p.top(), p.bottom())),
                 QPoint(clampInt(c.x() + h.x(), p.left(), p.right()),
                        clampInt(c.y() + h.y(), p.top(), p.bottom())));
}

void CGeometry::SetCenterPixel(const QPoint& pt)
{
    if (!hasArea())
        return;
    const SRangedRectI& p = m_pOwner->picture();
    m_Values.centerX.setValue(float(pt.x() - p.left()) / float(p.width()));
    m_Values.centerY.setValue(float(pt.y() - p.top()) / float(p.height()));
}

void CGeometry::SetHalfSizePixel(const QPoint& d)
{
    if (!hasArea())
        return;
    const SRangedRectI& p = m_pOwner->picture();
    // Negative offsets, from a cursor past the centre, become a zero half size.
    m_Values.halfWidth.setValue(std::max(0.0f, float(d.x()) / float(p.width())));
    m_Values.halfHeight.setValue(std::max(0.0f, float(d.y()) / float(p.height())));
}

bool CGeometry::FrameContains(const QPoint& p) const
{
    const QRect f = FrameRect();
    return f.isValid() && f.contains(p);
}

bool CGeometry::IsNearCenter(const QPoint& p) const
{
    // Only an idle or hovered region inside the hit area can become hovered by the centre.
    return m_pOwner->hit().rect().contains(p) && (m_iState == eIDLE || m_iState == eHOVERED) &&
           truncatedDistance(p, CenterPixel()) <= kNearCentre;
}

bool CGeometry::HitTest(const QPoint& p) const
{
    // A hovered visible handle counts as a hit even outside the frame, since handles straddle the
    // edges.
    for (const SGeometryHandle& h : m_Handles)
        if (h.visible && h.hovered)
            return true;
    return FrameContains(p);
}

// ---- handles -------------------------------------------------------------------

void CGeometry::layoutHandle(SGeometryHandle& h, const QRect& f, const QRect& p, const QPoint& c)
{
    bool across = false;
    if (h.mask & 1) {
        h.x = f.left();
        across = c.x() - f.left() >= (f.left() == p.left() ? kEdgeHandleRoom : kHandleRoom);
    } else if (h.mask & 4) {
        h.x = f.right();
        across = f.right() - c.x() >= (f.right() == p.right() ? kEdgeHandleRoom : kHandleRoom);
    } else {
        h.x = c.x();
        across = std::max(f.right() - c.x(), c.x() - f.left()) >= kMiddleHandleReach;
    }
    bool down = false;
    if (h.mask & 2) {
        h.y = f.top();
        down = c.y() - f.top() >= (f.top() == p.top() ? kEdgeHandleRoom : kHandleRoom);
    } else if (h.mask & 8) {
        h.y = f.bottom();
        down = f.bottom() - c.y() >= (f.bottom() == p.bottom() ? kEdgeHandleRoom : kHandleRoom);
    } else {
        h.y = c.y();
        down = std::max(f.bottom() - c.y(), c.y() - f.top()) >= kMiddleHandleReach;
    }
    h.visible = across && down;
}

void CGeometry::LayoutHandles()
{
    const QRect f = FrameRect();
    const QRect p = m_pOwner->picture().rect();
    for (SGeometryHandle& h : m_Handles) {
        // With no valid frame or picture, every handle is hidden.
        h.visible = false;
        if (f.isValid() && p.isValid())
            layoutHandle(h, f, p, CenterPixel());
    }
}

void CGeometry::ClearHover()
{
    for (SGeometryHandle& h : m_Handles)
        h.hovered = false;
}

// Edge-middle handles start from their distance to the centre. Every visible handle sharing the
// row or column then shrinks the gap. The radius is half the smallest gap minus 1, clamped to 10
// to 30: a gap of 50 gives 24. A handle with no gap to measure gets 30.
int CGeometry::HoverRadius(int i) const
{
    const SGeometryHandle& h = m_Handles[i];
    const QPoint c = CenterPixel();
    int r0 = INT_MAX;
    if (h.mask == 1 || h.mask == 4)
        r0 = std::abs(h.x - c.x());
    if (h.mask == 2 || h.mask == 8)
        r0 = std::abs(h.y - c.y());
    for (int k = 0; k < GEOMETRY_HANDLES; ++k) {
        const SGeometryHandle& q = m_Handles[k];
        if (k == i || !q.visible)
            continue;
        if ((q.mask & 10) == (h.mask & 10))
            r0 = std::min(r0, std::abs(h.x - q.x));
        if ((q.mask & 5) == (h.mask & 5))
            r0 = std::min(r0, std::abs(h.y - q.y));
    }
    return r0 == INT_MAX ? kNearCentre : clampInt(r0 / 2 - 1, 10, kNearCentre);
}

// ---- mouse ---------------------------------------------------------------------

void CGeometry::MousePress(const QMouseEvent* event, bool justSelected)
{
    if (!isUsed() || event->button() != Qt::LeftButton)
        return;
    const QPoint m = eventPoint(event);
    // The press that selects a hovered region deselects the others, then runs again as selected
    // with justSelected. That lets the same press start a move even when it is outside the frame.
    if (m_iState == eHOVERED) {
        m_pOwner->DeselectAll();
        m_iState = eSELECTED;
        emit SigSelectionChanged();
        MousePress(event, true);
        return;
    }
    if (m_iState != eSELECTED)
        return;
    // A later press outside the frame and its handles drops the selection without a signal.
    if (!HitTest(m) && !justSelected) {
        m_iState = eIDLE;
        return;
    }
    bool resizing = false;
    for (SGeometryHandle& h : m_Handles) {
        if (h.visible && h.hovered) {
            h.dragging = true;
            // The grab offset keeps the handle at the same place relative to the cursor while
            // dragging.
            h.dx = m.x() - h.x;
            h.dy = m.y() - h.y;
            resizing = true;
        }
    }
    if (resizing) {
        m_iState = eRESIZING;
    } else {
        const QPoint c = CenterPixel();
        m_iState = eMOVING;
        m_iDx = m.x() - c.x();
        m_iDy = m.y() - c.y();
    }
}

// Each dragging handle sets the half size from the cursor less its grab offset, with a floor of 11
// px. For example, with the centre at x 400, a right handle dragged to 460 gives 60, and to 405
// gives 11.
void CGeometry::resizeByHandles(const QPoint& m)
{
    const QPoint c = CenterPixel();
    for (const SGeometryHandle& h : m_Handles) {
        if (!h.visible || !h.dragging)
            continue;
        const QPoint p(m.x() - h.dx, m.y() - h.dy);
        QPoint half = HalfSizePixel();
        if (h.mask & 1)
            half.setX(std::max(kMinHalfSize, c.x() - p.x()));
        if (h.mask & 4)
            half.setX(std::max(kMinHalfSize, p.x() - c.x()));
        if (h.mask & 2)
            half.setY(std::max(kMinHalfSize, c.y() - p.y()));
        if (h.mask & 8)
            half.setY(std::max(kMinHalfSize, p.y() - c.y()));
        SetHalfSizePixel(half);
    }
}

void CGeometry::hoverHandles(const QPoint& m)
{
    const bool inside = m_pOwner->hit().rect().contains(m);
    for (int i = 0; i < GEOMETRY_HANDLES; ++i) {
        SGeometryHandle& h = m_Handles[i];
        if (!h.visible || h.dragging)
            continue;
        const QPoint at(m.x() - h.dx, m.y() - h.dy);
        h.hovered = inside && truncatedDistance(at, QPoint(h.x, h.y)) <= HoverRadius(i);
    }
}

void CGeometry::MouseMove(const QMouseEvent* event)
{
    if (!isUsed())
        return;
    const QPoint m = eventPoint(event);
    const bool noButton = event->buttons() == Qt::NoButton;
    switch (m_iState) {
    case eIDLE:
    case eHOVERED:
        if (noButton)
            m_iState = IsNearCenter(m) ? eHOVERED : eIDLE;
        break;
    case eSELECTED:
    case eRESIZING:
        resizeByHandles(m);
        // Handle hover is re-evaluated only when no button is held, so a held button keeps the
        // current hover while dragging.
        if (noButton)
            hoverHandles(m);
        break;
    case eMOVING: SetCenterPixel(QPoint(m.x() - m_iDx, m.y() - m_iDy)); break;
    }
}

void CGeometry::MouseRelease(const QMouseEvent* event)
{
    if (!isUsed())
        return;
    const bool wasEditing = m_iState == eMOVING || m_iState == eRESIZING;
    if (event->button() == Qt::LeftButton) {
        for (SGeometryHandle& h : m_Handles) {
            if (!h.visible)
                continue;
            h.hovered = h.dragging = false;
            h.dx = h.dy = 0;
        }
        if (wasEditing) {
            m_iState = eSELECTED;
            m_iDx = m_iDy = 0;
        }
    }
    // Re-evaluates hover at the release point now that no drag is active.
    MouseMove(event);
    // Only an edit that ended back in the selected state reports new geometry.
    if (wasEditing && m_iState == eSELECTED)
        emit SigUpdateGeometry();
}
