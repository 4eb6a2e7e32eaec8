/*
 * Shows the crop window's picture drawn in from the label's edges by twice the handle size, with a
 * CCropSelection that the label owns and keeps inside the image area set by SetImageArea. Mouse
 * events and move shortcuts reach the selection only while a pixmap exists. Each one emits
 * SigUpdate so the window can redraw. paintEvent draws the pixmap, then the SCropData subtitle
 * inside the selection's frame, then the selection. The static subtitle helpers work on any
 * painter they are given.
 */
#include "CCropLabel.h"

#include "ViewHelpers.h"

#include "GUI/ShortcutSettings.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

// m_pSelection is allocated here and deleted in the destructor.
CCropLabel::CCropLabel(QWidget* parent, const SCropData* data, int handleSize)
    : GUI::CBaseLabel(parent), m_pData(data), m_iHandleSize(handleSize),
      m_pSelection(new CCropSelection(data, handleSize))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
}

CCropLabel::~CCropLabel() { delete m_pSelection; }

void CCropLabel::SetupShortcuts(CShortcutSettings* settings)
{
    if (!settings)
        return;
    // Shortcuts are read from the CropWindow group; each move shortcut calls OnMoveSelection with
    // its id.
    settings->setGroup("CropWindow");
    createMoveShortcuts(settings, this, [this](int id) { OnMoveSelection(id); });
}

void CCropLabel::OnMoveSelection(int id)
{
    // Only ids 0 to 11 are handled; keyMoveDelta turns an id into a step in x and y.
    if (id < 0 || id > 11)
        return;
    const QPoint d = keyMoveDelta(id);
    m_pSelection->MoveBy(d.x(), d.y());
    emit SigUpdate(0);
}

void CCropLabel::SetImageArea(const SRangedRect& f)
{
    // The image area is inset by twice the handle size on every side, leaving room for handles
    // drawn beyond the picture. For example, handle size 4 in a 500x400 label gives corners (8,8)
    // and (492,392).
    const int b = 2 * m_iHandleSize;
    const SRangedRectI area = rangedRect(QRect(QPoint(b, b), QPoint(width() - b, height() - b)));
    m_ImageArea = SRangedRectI(area, f);
    // The selection ignores this once it already has a picture, until its Reset empties it.
    m_pSelection->SetFrame(m_ImageArea);
}

// ---- mouse ---------------------------------------------------------------------

void CCropLabel::mousePressEvent(QMouseEvent* event)
{
    if (hasPicture()) {
        m_pSelection->OnMousePress(event);
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CCropLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (hasPicture()) {
        m_pSelection->OnMouseRelease(event);
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CCropLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click resets the selection only when it lands inside the frame of a cropped
    // selection.
    if (hasPicture() && m_pSelection->HitsMoveArea(event->position().toPoint())) {
        m_pSelection->Reset();
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(event);
}

void CCropLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (hasPicture()) {
        m_pSelection->OnMouseMove(event);
        // Moves emit 0, while presses, releases, double clicks and leaving emit 3.
        emit SigUpdate(0);
    }
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CCropLabel::leaveEvent(QEvent* event)
{
    if (hasPicture()) {
        m_pSelection->OnLeave();
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::leaveEvent(event);
}

// ---- painting -------------------------------------------------------------------

void CCropLabel::paintEvent(QPaintEvent*)
{
    if (!hasPicture())
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(2 * m_iHandleSize, 2 * m_iHandleSize, pixmap());
    // The selection's normalized frame is mapped back into the image area to place the subtitle,
    // with its box.
    const SRangedRectI frame(m_ImageArea, m_pSelection->NormalizedFrame());
    PaintSubtitle(&p,
                  QRect(QPoint(frame.left(), frame.top()), QPoint(frame.right(), frame.bottom())),
                  m_pData, true);
    m_pSelection->Paint(&p);
}

CCropLabel::SSubtitleLayout CCropLabel::SubtitleLayout(const QRect& frame, int textSize,
                                                       const QSize& device)
{
    SSubtitleLayout l;
    const int w = std::max(0, frame.right() - frame.left());
    const int h = std::max(0, frame.bottom() - frame.top());
    // An empty frame or a textSize outside 0..2 leaves the layout invisible.
    if (w == 0 || h == 0 || textSize < 0 || textSize > 2)
        return l;
    static const int divisors[3] = {40, 30, 20};
    l.visible = true;
    // The point size is the shorter side divided by 40, 30 or 20 for textSize 0, 1 or 2. For
    // example, a 600x400 frame at size 2 gives 20 pt and a margin of 20, so the text rect is 360
    // high, capped at the device height.
    l.pointSize = std::max(0.01, qreal(std::min(w, h)) / divisors[textSize]);
    l.margin = std::max(1, h / 20);
    l.textRect = QRect(frame.left(), frame.top() + l.margin, std::min(w, device.width()),
                       std::min(h - 2 * l.margin, device.height()));
    return l;
}

void CCropLabel::PaintSubtitle(QPainter* p, const QRect& frame, const SCropData* d, bool drawBox)
{
    // A painter with no device paints nothing.
    if (!p->device())
        return;
    const SSubtitleLayout l =
        SubtitleLayout(frame, d->iTextSize, QSize(p->device()->width(), p->device()->height()));
    if (!l.visible)
        return;
    // The text is centred horizontally and placed at the top or bottom according to bTextBottom.
    const int align = Qt::AlignHCenter | (d->bTextBottom ? Qt::AlignBottom : Qt::AlignTop);
    QFont font(d->strFont);
    font.setPointSizeF(l.pointSize);
    p->save();
    p->setFont(font);
    p->setRenderHint(QPainter::Antialiasing, false);
    if (drawBox && !d->strText.isEmpty() && d->bTextBackground) {
        const float pt = float(l.pointSize);
        // The box is the measured text grown by fractions of the point size; at 20 pt that is 7
        // left, 4 top, 5 right and 3 bottom. It is clipped to the frame and blended over the
        // picture as half-transparent grey.
        QRect box = QFontMetrics(font, p->device()).boundingRect(l.textRect, align, d->strText);
        box.adjust(-roundToInt(0.35f * pt), -roundToInt(0.2f * pt), roundToInt(0.25f * pt),
                   roundToInt(0.15f * pt));
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(box.intersected(frame), QColor(64, 64, 64, 128));
    }
    p->setPen(QColor(255, 255, 255, 255));
    // save and restore around the drawing leave the caller's font, pen and composition mode as
    // they were.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawText(l.textRect, align, d->strText);
    p->restore();
}
