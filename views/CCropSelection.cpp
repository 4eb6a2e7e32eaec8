/*
 * Keeps the crop frame as pixel rectangles: m_Picture is the picture area, m_Initial the largest
 * centred frame of the set ratio inside it, and m_Frame the current frame. SetFrame fills these
 * once per picture and Reset empties them. PlaceHandles puts the nine handles on the frame's
 * corners, edge centres and centre. A move with no button marks hovered handles, and a left press
 * grabs them with their offset. Later moves either drag edges, kept inside the picture and at
 * least minimumSize apart where it allows, or move the whole frame. Release or leaving drops the
 * grab, and Paint draws the frame, the SCropData helpers and, except while dragging, the handles.
 */
#include "CCropSelection.h"

#include "CropOverlay.h"

#include "engine/MP_State.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

// These are the edge bits per handle in enum order. Corners combine two bits (top-left 1|2 = 3,
// top-right 2|4 = 6, bottom-right 4|8 = 12, bottom-left 8|1 = 9), then come top 2, bottom 8, left
// 1, right 4 and move 16.
const int kHandleFlags[CCropSelection::eHANDLES] = {3, 6, 12, 9, 2, 8, 1, 4, 16};

QRect toRect(const SRangedRectI& r)
{
    return QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom()));
}

int distance(const QPoint& a, int x, int y)
{
    // This is the Euclidean distance, truncated to int.
    return int(std::hypot(double(a.x() - x), double(a.y() - y)));
}

}  // namespace

void SCropHandle::reset()
{
    // flags are fixed per index by the constructor, so reset keeps them while clearing everything
    // else.
    const int f = flags;
    *this = SCropHandle();
    flags = f;
}

CCropSelection::CCropSelection(const SCropData* data, int handleSize)
    : m_pData(data), m_iHandleSize(handleSize)
{
    for (int i = 0; i < eHANDLES; ++i)
        m_Handles[i].flags = kHandleFlags[i];
    // Reset leaves the selection without a picture, so the first SetFrame takes effect.
    Reset();
}

bool CCropSelection::hasPicture() const
{
    return m_Picture.width() >= 1 && m_Picture.height() >= 1;
}

bool CCropSelection::isDragging() const
{
    for (const SCropHandle& h : m_Handles)
        if (h.visible && h.dragging)
            return true;
    return false;
}

void CCropSelection::Reset()
{
    // An orientation of -1 is what spiralOrientation receives on the next spiral paint.
    m_fMinRatio = m_fMaxRatio = 1.0f;
    m_iOrientation = -1;
    m_Picture = m_Initial = m_Frame = SRangedRectI();
    for (SCropHandle& h : m_Handles)
        h.reset();
}

SRangedRectI CCropSelection::InitialFrame(const SRangedRectI& pic) const
{
    // Without a ratio the frame is the whole picture.
    if (!hasRatio())
        return pic;
    const float w = float(std::max(0, pic.width()));
    const float h = float(std::max(0, pic.height()));
    const float r = ratio();
    // The frame starts at full width; if the ratio is no wider than the picture, it uses full
    // height instead. For example, a 400x300 picture at r = 1 gives 300x300 with dx 50, and at r =
    // 2 gives 400x200 with dy 50.
    float fw = w, fh = w / r;
    if (r <= w / h) {
        fw = r * h;
        fh = h;
    }
    const float dx = std::max(0.0f, (w - fw) / 2.0f);
    const float dy = std::max(0.0f, (h - fh) / 2.0f);
    SRangedRectI frame = pic;
    frame.setValues(roundToInt(float(pic.left()) + dx), roundToInt(float(pic.top()) + dy),
                    roundToInt(float(pic.left()) + dx + fw),
                    roundToInt(float(pic.top()) + dy + fh));
    return frame;
}

void CCropSelection::SetFrame(const SRangedRectI& given)
{
    // Only the first call after Reset has an effect.
    if (hasPicture())
        return;
    // Right and bottom move in by one, so the picture area ends on its last pixel.
    m_Picture = rangedRect(
        QRect(QPoint(given.left(), given.top()), QPoint(given.right() - 1, given.bottom() - 1)));
    m_Initial = InitialFrame(m_Picture);
    m_Frame = m_Initial;
    const int w = std::max(0, given.width());
    const int h = std::max(0, given.height());
    // The ratio limits are minimum width over full height and full width over minimum height. With
    // handle size 4, m is 52, and a 520x400 area gives 0.13 and 10.
    const float m = float(minimumSize());
    m_fMinRatio = m / float(h);
    m_fMaxRatio = float(w) / m;
    std::printf("CCropSelection::SetFrame(): %d / %d\n", w, h);
    std::fflush(stdout);
}

bool CCropSelection::IsCropped() const
{
    if (!hasPicture())
        return false;
    // Under the image ratio preset, cropped means different from the initial frame; otherwise it
    // means different from the whole picture.
    return m_iPreset == IMAGE_RATIO_PRESET ? m_Frame != m_Initial : m_Frame != m_Picture;
}

SRangedRect CCropSelection::NormalizedFrame() const
{
    SRangedRect out;
    out.setValues(0.0f, 0.0f, 1.0f, 1.0f);
    // No picture or no crop gives the unit rectangle 0, 0, 1, 1.
    if (!hasPicture() || !IsCropped())
        return out;
    const float w = float(m_Picture.width());
    const float h = float(m_Picture.height());
    // Edges become fractions of the picture size, measured from its top-left with negative offsets
    // clamped to 0. For example, a picture at left 10, 400 wide, with frame left 110 gives 0.25.
    out.setValues(float(std::max(0, m_Frame.left() - m_Picture.left())) / w,
                  float(std::max(0, m_Frame.top() - m_Picture.top())) / h,
                  float(std::max(0, m_Frame.right() - m_Picture.left())) / w,
                  float(std::max(0, m_Frame.bottom() - m_Picture.top())) / h);
    return out;
}

void CCropSelection::PlaceHandles()
{
    if (!hasPicture())
        return;
    const SRangedRectI& f = m_Frame;
    const int mx = (f.left() + f.right()) / 2;
    const int my = (f.top() + f.bottom()) / 2;
    const QPoint at[eHANDLES] = {
        {f.left(), f.top()},    {f.right(), f.top()}, {f.right(), f.bottom()},
        {f.left(), f.bottom()}, {mx, f.top()},        {mx, f.bottom()},
        {f.left(), my},         {f.right(), my},      {mx, my}};
    // Corner handles show only without a ratio and when the frame reaches minimumSize both ways.
    // Left and right need the width, top and bottom need the height, and move always shows.
    const bool wide = f.width() >= minimumSize();
    const bool tall = f.height() >= minimumSize();
    for (int i = 0; i < eHANDLES; ++i) {
        SCropHandle& h = m_Handles[i];
        h.x = at[i].x();
        h.y = at[i].y();
        // This relies on the enum listing the four corners first.
        if (i <= eBOTTOMLEFT)
            h.visible = !hasRatio() && wide && tall;
        else if (i == eLEFT || i == eRIGHT)
            h.visible = wide;
        else if (i == eTOP || i == eBOTTOM)
            h.visible = tall;
        else
            h.visible = true;
    }
}

void CCropSelection::MoveBy(int dx, int dy)
{
    // A zero step, no picture or an empty frame changes nothing.
    if ((dx == 0 && dy == 0) || !hasPicture() || m_Frame.width() < 1 || m_Frame.height() < 1)
        return;
    const SRangedRectI& p = m_Picture;
    const int w = m_Frame.width();
    const int h = m_Frame.height();
    int l = m_Frame.left() + dx, r = m_Frame.right() + dx;
    int t = m_Frame.top() + dy, b = m_Frame.bottom() + dy;
    // An overshoot pushes the frame back to the picture edge, keeping its size. Left is checked
    // before right and top before bottom, so a frame larger than the picture ends on the right and
    // bottom edges.
    if (l < p.left())
        l = p.left(), r = p.left() + w;
    if (r > p.right())
        r = p.right(), l = p.right() - w;
    if (t < p.top())
        t = p.top(), b = p.top() + h;
    if (b > p.bottom())
        b = p.bottom(), t = p.bottom() - h;
    m_Frame.setValues(l, t, r, b);
}

bool CCropSelection::HitsMoveArea(const QPoint& p) const
{
    // The move area exists only while cropped, so an uncropped frame can neither be moved nor
    // reset by double click.
    return IsCropped() && toRect(m_Frame).contains(p);
}

// ---- mouse ---------------------------------------------------------------------

void CCropSelection::hover(const QPoint& p, Qt::MouseButtons buttons)
{
    // Hover changes only with no button held, so it stays fixed during a drag.
    if (buttons != Qt::NoButton)
        return;
    for (SCropHandle& h : m_Handles) {
        if (!h.visible || h.dragging)
            continue;
        // The move handle is hovered anywhere inside a cropped frame; the others within three
        // handle sizes of their point.
        h.hovered = h.flags == 16 ? HitsMoveArea(p) : distance(p, h.x, h.y) <= 3 * m_iHandleSize;
    }
}

void CCropSelection::OnMousePress(const QMouseEvent* event)
{
    if (!hasPicture() || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // Every visible hovered handle is grabbed. A press inside the frame near a corner can grab
    // both; OnMouseMove uses the first in index order, so corners and edges win over move.
    for (SCropHandle& h : m_Handles) {
        if (!h.visible || !h.hovered)
            continue;
        // The offset keeps the handle at the same place relative to the pointer throughout the
        // drag.
        h.dx = p.x() - h.x;
        h.dy = p.y() - h.y;
        h.dragging = true;
    }
}

void CCropSelection::dragEdge(const SCropHandle& h, const QPoint& p)
{
    const SRangedRectI& pic = m_Picture;
    const int m = minimumSize();
    // Each edge stays inside the picture and at least m from the opposite edge. For example, m =
    // 52 with right at 300 keeps left at most 248.
    const int maxLeft = clampInt(m_Frame.right() - m, pic.left(), pic.right());
    const int maxTop = clampInt(m_Frame.bottom() - m, pic.top(), pic.bottom());
    const int minRight = clampInt(m_Frame.left() + m, pic.left(), pic.right());
    const int minBottom = clampInt(m_Frame.top() + m, pic.top(), pic.bottom());
    // The handle's bits choose the edges to move, two for a corner.
    if (h.flags & 1)
        m_Frame.setLeft(clampInt(p.x(), pic.left(), maxLeft));
    if (h.flags & 2)
        m_Frame.setTop(clampInt(p.y(), pic.top(), maxTop));
    if (h.flags & 4)
        m_Frame.setRight(clampInt(p.x(), minRight, pic.right()));
    if (h.flags & 8)
        m_Frame.setBottom(clampInt(p.y(), minBottom, pic.bottom()));
}

// An edge dragged with a fixed ratio: the frame keeps its centre across the
// edge and the other two sides follow the ratio.
void CCropSelection::dragEdgeWithRatio(const SCropHandle& h, const QPoint& p)
{
    const SRangedRectI& pic = m_Picture;
    const int m = minimumSize();
    const int m2 = m / 2;
    const float r = ratio();
    const int maxLeft = clampInt(m_Frame.right() - m, pic.left(), pic.right());
    const int maxTop = clampInt(m_Frame.bottom() - m, pic.top(), pic.bottom());
    const int minRight = clampInt(m_Frame.left() + m, pic.left(), pic.right());
    const int minBottom = clampInt(m_Frame.top() + m, pic.top(), pic.bottom());
    int l = m_Frame.left(), t = m_Frame.top(), rt = m_Frame.right(), b = m_Frame.bottom();
    // The centre across the dragged edge stays fixed.
    const int cx = (l + rt) / 2;
    const int cy = (t + b) / 2;
    if (h.flags == 1 || h.flags == 4) {
        if (h.flags == 1)
            l = clampInt(p.x(), pic.left(), maxLeft);
        else
            rt = clampInt(p.x(), minRight, pic.right());
        // k is half the new height: the width over 2r, clamped between m/2 and the centre's
        // distance to the nearer picture edge. The width is then rebuilt from 2k + 1 rows. For
        // example, r = 2 and a width of 201 give k = 50 and a width of 202.
        const int k = clampInt(roundToInt(float(rt - l + 1) / (2.0f * r)), m2,
                               std::min(cy - pic.top(), pic.bottom() - cy));
        t = cy - k;
        b = cy + k;
        if (h.flags == 1)
            l = rt - roundToInt(r * float(2 * k + 1));
        else
            rt = l + roundToInt(r * float(2 * k + 1));
    } else if (h.flags == 2 || h.flags == 8) {
        if (h.flags == 2)
            t = clampInt(p.y(), pic.top(), maxTop);
        else
            b = clampInt(p.y(), minBottom, pic.bottom());
        // This is the same for a top or bottom edge, with k as half the width from r times half
        // the height.
        const int k = clampInt(roundToInt(r * 0.5f * float(b - t + 1)), m2,
                               std::min(cx - pic.left(), pic.right() - cx));
        l = cx - k;
        rt = cx + k;
        if (h.flags == 2)
            t = b - roundToInt(float(2 * k + 1) / r);
        else
            b = t + roundToInt(float(2 * k + 1) / r);
    } else {
        return;  // corners change nothing while a ratio holds
    }
    // The result is clamped to the same limits as in dragEdge.
    m_Frame.setValues(clampInt(l, pic.left(), maxLeft), clampInt(t, pic.top(), maxTop),
                      clampInt(rt, minRight, pic.right()), clampInt(b, minBottom, pic.bottom()));
}

void CCropSelection::OnMouseMove(const QMouseEvent* event)
{
    if (!hasPicture())
        return;
    const QPoint point = event->position().toPoint();
    const SCropHandle* drag = nullptr;
    // The first dragging handle in index order drives the move.
    for (const SCropHandle& h : m_Handles)
        if (h.visible && h.dragging) {
            drag = &h;
            break;
        }
    if (!drag) {
        hover(point, event->buttons());
        return;
    }
    // The pointer minus the grab offset, clamped to the picture, is where the grabbed handle
    // should go.
    const QPoint p(clampInt(point.x() - drag->dx, m_Picture.left(), m_Picture.right()),
                   clampInt(point.y() - drag->dy, m_Picture.top(), m_Picture.bottom()));
    if (drag->flags == 16) {
        // The frame moves by the distance from the handle's stored position to that target.
        MoveBy(p.x() - drag->x, p.y() - drag->y);
        return;
    }
    if (hasRatio())
        dragEdgeWithRatio(*drag, p);
    else
        dragEdge(*drag, p);
}

void CCropSelection::OnMouseRelease(const QMouseEvent* event)
{
    if (!hasPicture() || event->button() != Qt::LeftButton)
        return;
    // Release drops every grab, then hover is recomputed at the release point.
    dropHandles();
    hover(event->position().toPoint(), event->buttons());
}

void CCropSelection::OnLeave()
{
    // Leaving drops the grab without a new hover test.
    if (hasPicture())
        dropHandles();
}

// Every visible handle loses its grab offset, hover and drag.
void CCropSelection::dropHandles()
{
    for (SCropHandle& h : m_Handles) {
        if (!h.visible)
            continue;
        h.dx = h.dy = 0;
        h.hovered = h.dragging = false;
    }
}

// ---- painting -------------------------------------------------------------------

void CCropSelection::paintHelpers(QPainter* p)
{
    const QRect f = toRect(m_Frame);
    const SCropData& d = *m_pData;
    const int side = std::min(std::abs(m_Frame.width()), std::abs(m_Frame.height()));
    // The centre mark is hidden while a helper mode is set and the frame's shorter side is under
    // 96 pixels.
    if (d.bCenterMark && !(d.iHelperMode != 0 && side < 96)) {
        p->setPen(QPen(Qt::lightGray, 1, Qt::SolidLine));
        drawShadowedCircle(*p,
                           QPoint(roundToInt(float(f.left() + f.right()) / 2.0f),
                                  roundToInt(float(f.top() + f.bottom()) / 2.0f)),
                           6, 2);
    }
    if (d.iHelperMode == 1 && d.fHelperFraction > 0.0f) {
        p->setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        for (const QLine& line : cropHelperLines(f, d.fHelperFraction))
            drawShadowedLine(*p, line, 0);
    }
    if (d.iHelperMode == 2 && m_Frame.width() >= 1 && m_Frame.height() >= 1) {
        // The orientation is recomputed from the frame's aspect on each paint, starting from the
        // previous value.
        m_iOrientation =
            spiralOrientation(m_iOrientation, float(m_Frame.width()) / float(m_Frame.height()));
        const SSpiral s = goldenSpiral(f, m_iOrientation, d.fHelperFraction, d.bSpiralFlipX,
                                       d.bSpiralFlipY, d.bSpiralDivisions);
        p->setPen(QPen(Qt::gray, 1, Qt::DotLine));
        for (const QLine& line : s.divisions)
            p->drawLine(line);
        p->setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        for (const SCropArc& arc : s.arcs)
            drawShadowedRectArc(*p, arc.ellipse, arc.startDegrees, arc.spanDegrees, 0);
    }
}

void CCropSelection::paintHandles(QPainter* p) const
{
    const int a = m_iHandleSize;
    // The shapes are offsets in handle sizes a around the handle point, with 2-pixel bevels at
    // their ends. bar is 6a by 2a, and standingBar is the same shape upright. corner is an L with
    // arms 3a long, mirrored by sign so its arms point into the frame.
    const QPoint bar[8] = {{-3 * a, 2 - a}, {2 - 3 * a, -a}, {3 * a - 2, -a}, {3 * a, 2 - a},
                           {3 * a, a - 2},  {3 * a - 2, a},  {2 - 3 * a, a},  {-3 * a, a - 2}};
    const QPoint standingBar[8] = {{-a, 2 - 3 * a}, {2 - a, -3 * a}, {a - 2, -3 * a},
                                   {a, 2 - 3 * a},  {a, 3 * a - 2},  {a - 2, 3 * a},
                                   {2 - a, 3 * a},  {-a, 3 * a - 2}};
    const QPoint corner[11] = {{2 - a, -a},    {3 * a - 2, -a}, {3 * a, 2 - a}, {3 * a, a - 2},
                               {3 * a - 2, a}, {a, a},          {a, 3 * a - 2}, {a - 2, 3 * a},
                               {2 - a, 3 * a}, {-a, 3 * a - 2}, {-a, 2 - a}};
    const QPoint sign[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // The loop stops before eMOVE, so the move handle has no shape.
    for (int i = 0; i < eMOVE; ++i) {
        const SCropHandle& h = m_Handles[i];
        if (!h.visible)
            continue;
        // A hovered handle gets a lighter fill and a lighter outline.
        const int grey = h.hovered ? 255 : 160;
        p->setPen(QPen(QColor(h.hovered ? 64 : 32, h.hovered ? 64 : 32, h.hovered ? 64 : 32), 1,
                       Qt::SolidLine));
        p->setBrush(QColor(grey, grey, grey));
        QPoint points[11];
        int count = 8;
        if (i <= eBOTTOMLEFT) {
            count = 11;
            for (int k = 0; k < count; ++k)
                points[k] =
                    QPoint(h.x + sign[i].x() * corner[k].x(), h.y + sign[i].y() * corner[k].y());
        } else {
            const bool standing = i == eLEFT || i == eRIGHT;
            for (int k = 0; k < count; ++k)
                points[k] = QPoint(h.x, h.y) + (standing ? standingBar[k] : bar[k]);
        }
        drawPointPolygon(*p, points, count);
    }
}

void CCropSelection::Paint(QPainter* p)
{
    if (!hasPicture())
        return;
    p->save();
    const QRect f = toRect(m_Frame);
    // The frame is four dash-dot lines in frame colour 1.
    p->setPen(QPen(QColor(QRgb(MP_GetFrameColor(1))), 1, Qt::DashDotLine));
    p->drawLine(f.topLeft(), f.topRight());
    p->drawLine(f.topLeft(), f.bottomLeft());
    p->drawLine(f.topRight(), f.bottomRight());
    p->drawLine(f.bottomLeft(), f.bottomRight());
    paintHelpers(p);
    // Handles are hidden while any visible handle is dragged.
    if (!isDragging())
        paintHandles(p);
    p->restore();
}
