/*
 * Draws the sequence player's two labels. The image label has the engine blend the current frame's
 * two exposures into a pixel buffer, makes that its pixmap centred within its margins, and shows
 * the exposure's file name while hovered. The timeline label draws a strip of up to three
 * exposures with a position marker, and turns presses and drags into relative positions for the
 * player. Both labels read the series, frame and state from the player, and the strip is rebuilt
 * only on the next updateStrip after OnUpdateTimeline.
 */
#include "CSequenceLabels.h"

#include "CSequencePlayer.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Helpers.h"
#include "engine/analysis/views/MP_Overlays.h"
#include "engine/image/MP_SequenceStrip.h"
#include "model/CExposureSeries.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Sizes the buffer for a rectangle; false for an empty one.
bool sizeBuffer(Helper::CGrowingBuffer<unsigned int>& buffer, const QRectF& rect, QSize* size)
{
    *size = rect.size().toSize();
    // Sizes are rounded from the float rectangle, and the 64-bit product keeps a large area from
    // overflowing int.
    if (size->width() <= 0 || size->height() <= 0)
        return false;
    buffer.Create(uint64_t(size->width()) * uint64_t(size->height()));
    return true;
}

QPixmap pixmapOf(unsigned int* pixels, QSize size)
{
    // The QImage refers to the buffer without copying it, at 4 bytes a pixel, so it is used only
    // inside this call while the buffer is alive.
    QImage image(reinterpret_cast<uchar*>(pixels), size.width(), size.height(), size.width() * 4,
                 QImage::Format_ARGB32);
    CThreadSafePixmap pixmap(&image);
    return pixmap.pixmap;
}

void paintPixmap(GUI::CBaseLabel* label, const QRectF& rect)
{
    const QPixmap current = label->pixmap();
    QPainter painter(label);
    // Source mode writes the pixmap's pixels, alpha included, instead of blending them over what
    // is already there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    GUI::CBaseLabel::paintBorder(label, painter);
    // drawPixmap scales the pixmap into the rectangle, so an older pixmap still fills a resized
    // rectangle.
    if (rect.width() > 0 && rect.height() > 0)
        painter.drawPixmap(rect.toRect(), current);
}

}  // namespace

CSequenceImageLabel::CSequenceImageLabel(CSequencePlayer* player)
    : GUI::CBaseLabel(player)
    , m_pPlayer(player)
{
    setMargin(3);
    setMouseTracking(true);
}

void CSequenceImageLabel::renderFrame()
{
    // Cleared first so that a failed render leaves no stale rectangle; the old pixmap is kept but
    // is then drawn into an empty rectangle.
    m_rDrawRect = QRectF();
    const QRectF inner = innerRectF();
    CExposureSeries* series = m_pPlayer->series();
    if (inner.width() <= 0 || inner.height() <= 0 || !series)
        return;
    const QSizeF imageSize(series->currentWidth(), series->currentHeight());
    const QSizeF box = fitSizeFToAspect(inner.size(), imageSize);
    // Centres the fitted box: a 400 by 200 box in a 400 by 300 area sits 50 down, and max keeps it
    // from moving up or left.
    m_rDrawRect = QRectF(inner.topLeft() + QPointF(std::max(0.0, (inner.width() - box.width()) / 2),
                                                   std::max(0.0, (inner.height() - box.height()) / 2)),
                         box);
    QSize size;
    if (!sizeBuffer(m_Buffer, m_rDrawRect, &size))
        return;
    const SSequenceFrame& f = m_pPlayer->frame();
    const SSequenceState& s = m_pPlayer->state();
    if (!f.isValid(m_pPlayer->exposureCount()))
        return;
    const int a = int(f.m_uFirst), b = int(f.m_uSecond);
    // All six buffers of both exposures must exist; otherwise the previous pixmap stays.
    if (!series->ImageBuffer(a) || !series->WeightMap(a) || !series->CorrectionMap(a) || !series->ImageBuffer(b)
        || !series->WeightMap(b) || !series->CorrectionMap(b))
        return;
    const int32_t result = MP_UI_DrawSequenceTimeline(
        series->currentWidth(), series->currentHeight(), series->ImageBuffer(a), series->WeightMap(a),
        series->CorrectionMap(a), series->ImageBuffer(b), series->WeightMap(b), series->CorrectionMap(b),
        size.width(), size.height(), m_Buffer.Data(), f.m_fFade, s.m_fWeight, 1, s.m_bImageBlend ? 1 : 0);
    // Only a result of zero replaces the pixmap.
    if (result == 0)
        setPixmap(pixmapOf(m_Buffer.Data(), size));
}

void CSequenceImageLabel::OnShowFileName(bool show)
{
    // Repaints only when the flag changes.
    if (m_bShowFileName == show)
        return;
    m_bShowFileName = show;
    repaint();
}

void CSequenceImageLabel::enterEvent(QEnterEvent*) { OnShowFileName(true); }
void CSequenceImageLabel::leaveEvent(QEvent*) { OnShowFileName(false); }

void CSequenceImageLabel::paintEvent(QPaintEvent*)
{
    if (pixmap().isNull())
        return;
    paintPixmap(this, m_rDrawRect);
    if (m_bShowFileName) {
        QPainter painter(this);
        paintFileName(painter);
    }
}

void CSequenceImageLabel::paintFileName(QPainter& painter)
{
    const SSequenceFrame& f = m_pPlayer->frame();
    CExposureSeries* series = m_pPlayer->series();
    if (!contentsRect().isValid() || !series || !f.isValid(m_pPlayer->exposureCount()))
        return;
    const QString name = series->ExposureFileName(int(f.shownIndex()));
    painter.setFont(QFont(QStringLiteral("Arial"), 16));
    const QRect rect = contentsRect().adjusted(16, 16, -16, -16);
    painter.setPen(QColor(46, 46, 46));
    // A dark copy drawn one pixel down and right, with the white text over it, keeps the name
    // readable on light parts of the picture.
    painter.drawText(rect.translated(1, 1), Qt::AlignHCenter | Qt::AlignBottom, name);
    painter.setPen(Qt::white);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignBottom, name);
}

CSequenceTimelineLabel::CSequenceTimelineLabel(CSequencePlayer* player)
    : GUI::CBaseLabel(player)
    , m_pPlayer(player)
{
    setMargin(3);
}

void CSequenceTimelineLabel::updateStrip()
{
    m_rStripRect = QRectF();
    const QRectF inner = innerRectF();
    QSize size;
    if (inner.width() > 0 && inner.height() > 0) {
        m_rStripRect = inner;
        // The buffer follows the strip's size on every call, but rebuilding waits for m_bRebuild.
        if (!sizeBuffer(m_Buffer, m_rStripRect, &size))
            m_rStripRect = QRectF();
    }
    if (m_bRebuild) {
        const int n = m_pPlayer->exposureCount();
        CExposureSeries* series = m_pPlayer->series();
        // A strip needs at least two exposures; at most three are passed, and unused slots stay
        // null.
        if (n >= 2 && series && !m_rStripRect.isEmpty()) {
            const uint16_t* frames[3] = {};
            for (int i = 0; i < std::min(n, 3); ++i)
                frames[i] = series->ImageBuffer(i);
            if (MP_CalcSequenceStrip(series->currentWidth(), series->currentHeight(), size.width(), size.height(),
                                     n, frames, m_Buffer.Data(), m_pPlayer->state().m_bImageBlend ? 1 : 0)
                == 0)
                setPixmap(pixmapOf(m_Buffer.Data(), size));
        }
        // Cleared whether or not the engine drew, so the next rebuild needs another
        // OnUpdateTimeline.
        m_bRebuild = false;
    }
    repaint();
}

float CSequenceTimelineLabel::relativePosition(double x) const
{
    if (!(m_rStripRect.width() > 0))
        return 0.0f;
    // For example, with the strip at 10 and 200 wide, x 110 gives 0.5; points outside the strip
    // clamp to 0 or 1.
    return std::clamp(float((x - m_rStripRect.left()) / m_rStripRect.width()), 0.0f, 1.0f);
}

void CSequenceTimelineLabel::mousePressEvent(QMouseEvent* event)
{
    const QRect strip = m_rStripRect.toRect();
    const QPoint p = event->position().toPoint();
    // A half-open hit test on the rounded strip, so only presses inside it start a drag and jump
    // to the position at once.
    if (p.x() >= strip.left() && p.x() < strip.left() + strip.width() && p.y() >= strip.top()
        && p.y() < strip.top() + strip.height()) {
        m_bDragging = true;
        emit SigSequencePosRel(relativePosition(event->position().x()));
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CSequenceTimelineLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging)
        emit SigSequencePosRel(relativePosition(event->position().x()));
}

void CSequenceTimelineLabel::mouseReleaseEvent(QMouseEvent*) { m_bDragging = false; }
void CSequenceTimelineLabel::enterEvent(QEnterEvent*) { emit SigShowFileName(true); }
void CSequenceTimelineLabel::leaveEvent(QEvent*) { emit SigShowFileName(false); }
void CSequenceTimelineLabel::OnUpdateTimeline() { m_bRebuild = true; }

void CSequenceTimelineLabel::paintEvent(QPaintEvent*)
{
    if (pixmap().isNull())
        return;
    paintPixmap(this, m_rStripRect);
    if (!(m_rStripRect.width() > 0 && m_rStripRect.height() > 0))
        return;
    QPainter painter(this);
    painter.save();
    const double left = m_rStripRect.left();
    // With left 10 and width 200, position 0.25 draws at x 60; the clamp keeps a position outside
    // 0..1 on the strip's edge.
    const double x = std::clamp(left + m_rStripRect.width() * double(m_pPlayer->state().m_fPosition), left,
                                left + m_rStripRect.width());
    painter.setPen(QPen(QColor(255, 255, 255, 255), 1));
    painter.drawLine(QPointF(x, m_rStripRect.top()), QPointF(x, m_rStripRect.top() + m_rStripRect.height()));
    painter.restore();
}
