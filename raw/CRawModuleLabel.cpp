/*
 * Holds what every RAW module picture shares: building source and result views from an exposure,
 * running at most one calculation thread across all labels, and showing a buffer of three 16-bit
 * values per pixel as a pixmap. The running thread is kept in g_pRawModuleCalcThread, and while
 * that is set no other start happens. The thread is parented to the label that started it, and its
 * finished signal reaches that label's OnCalcFinished, which frees it, shows the result and ends
 * the busy state. Two timers drive the spinner: it appears once a request has waited 500 ms and
 * ticks every 100 ms until the result arrives.
 */
#include "CRawModuleLabel.h"

#include "RawModuleBusy.h"

#include "engine/MP_State.h"
#include "engine/analysis/views/MP_Display.h"
#include "engine/image/MP_Resample.h"
#include "model/CExposureSeries.h"
#include "model/EngineRunLock.h"
#include "model/ExposureHelpers.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Set through setRawModuleBusy; while it is null every busy step is skipped and calculations start
// without asking.
IRawModuleBusy* g_pBusy = nullptr;

// The screen-format buffer all RAW module pictures convert through.
Helper::CGrowingBuffer<uint32_t>& displayBuffer()
{
    // Shared by all labels; QPixmap::fromImage copies the pixels, so the next conversion can reuse
    // the buffer.
    static Helper::CGrowingBuffer<uint32_t> buffer;
    return buffer;
}

const IExposure* seriesExposure(int index)
{
    const CExposureSeries* series = CExposureSeries::current();
    // Returns null when there is no current series or the index is outside it.
    if (!series || index < 0 || index >= int(series->m_Exposures.size()))
        return nullptr;
    return series->m_Exposures[size_t(index)];
}

}  // namespace

IRawModuleBusy* rawModuleBusy() { return g_pBusy; }
void setRawModuleBusy(IRawModuleBusy* busy) { g_pBusy = busy; }

CRawModuleLabel::CRawModuleLabel(QWidget* parent, bool thumbnail)
    : GUI::CBaseLabel(parent), m_bThumbnail(thumbnail)
{
    m_pDelayTimer = new QTimer(this);
    m_pDelayTimer->setSingleShot(true);
    // The delay timer is never connected; only its isActive() is read, to keep the spinner hidden
    // for the first 500 ms of a request.
    m_pDelayTimer->setInterval(500);
    m_pTickTimer = new QTimer(this);
    m_pTickTimer->setSingleShot(true);
    // Each timeout restarts this timer while a request is pending, so the spinner ticks every 100
    // ms.
    m_pTickTimer->setInterval(100);
    connect(m_pTickTimer, &QTimer::timeout, this, &CRawModuleLabel::OnProgressTimeout);
}

CRawModuleLabel::~CRawModuleLabel()
{
    // A running worker is a child of this label: wait for it, so that it
    // never writes into a buffer that is gone. Cancelled first: one still
    // waiting for the engine lock, which this thread may hold, gives up.
    if (g_pRawModuleCalcThread && g_pRawModuleCalcThread->parent() == this) {
        g_pRawModuleCalcThread->cancel();
        g_pRawModuleCalcThread->wait();
        g_pRawModuleCalcThread = nullptr;
        if (g_pBusy)
            g_pBusy->leaveBusy();
    }
}

void CRawModuleLabel::startCalculation(const SRawModuleCalcJob& job)
{
    // At most one calculation runs at a time, program-wide, and a busy state that refuses entry
    // also prevents the start.
    if (g_pRawModuleCalcThread)
        return;
    if (g_pBusy && !g_pBusy->enterBusy(nullptr))
        return;
    m_bCalculating = true;
    // Progress is reset before the thread starts, so the ring begins empty.
    MP_ResetProgress();
    auto* thread = new CRawModuleCalcThread(this, job);
    g_pRawModuleCalcThread = thread;
    connect(thread, &QThread::finished, this, &CRawModuleLabel::OnCalcFinished);
    thread->start(QThread::InheritPriority);
}

void CRawModuleLabel::calculatePreview(int exposureIndex, const SRawModuleData& values)
{
    if (g_pRawModuleCalcThread || exposureIndex < 0)
        return;
    const IExposure* exposure = seriesExposure(exposureIndex);
    if (!exposure)
        return;
    Helper::CGrowingBuffer<uint16_t>& buffer = resultBuffer();
    if (m_bThumbnail) {
        // Thumbnails shrink the preview to thumbnail size and copy it under the engine lock.
        // Source and result then point at that one buffer, so the job works in place.
        int w = exposure->m_iPreviewWidth, h = exposure->m_iPreviewHeight;
        reduceToThumbnailSize(w, h);
        if (!exposure->m_pPreviewImage || w < 1 || h < 1)
            return;
        // Three 16-bit values per pixel, e.g. 160×120 pixels need 57,600 values.
        buffer.Create(uint64_t(w) * uint64_t(h) * 3);
        const CEngineRunGuard engine(&engineRunLock());
        MP_UI_zoomPreviewPictureMT(
            float(w), float(h), float(w), float(exposure->m_iPreviewWidth),
            float(exposure->m_iPreviewHeight), 0.0f, 0.0f, float(exposure->m_iPreviewWidth),
            float(exposure->m_iPreviewHeight), exposure->m_pPreviewImage, buffer.Data());
        m_Source.set(buffer.Data(), QSize(w, h));
        m_Result.set(buffer.Data(), QSize(w, h));
    } else {
        const bool preview = usesPreviewImage();
        // The main picture reads straight from the exposure's preview or full-size image and
        // writes into its own buffer.
        uint16_t* image = preview ? exposure->m_pPreviewImage : exposure->m_pImage;
        const int w = preview ? exposure->m_iPreviewWidth : exposure->m_iWidth;
        const int h = preview ? exposure->m_iPreviewHeight : exposure->m_iHeight;
        if (w > 0 && h > 0)
            buffer.Create(uint64_t(w) * uint64_t(h) * 3);
        m_Source.set(image, QSize(w, h));
        m_Result.set(buffer.Data(), QSize(w, h));
    }
    startCalculation(SRawModuleCalcJob(static_cast<const uint16_t*>(m_Source.data), m_Source.width,
                                       m_Source.height, static_cast<uint16_t*>(m_Result.data),
                                       m_Result.width, m_Result.height, values));
    m_iExposureIndex = exposureIndex;
}

void CRawModuleLabel::requestPreview(bool changed, int exposureIndex, const SRawModuleData& values)
{
    if (changed) {
        // A change restarts both timers and hides the spinner, so it waits another 500 ms. If no
        // calculation can start now, because another runs or mayCalculate is false, the request
        // stays pending.
        m_bPending = true;
        m_bSpinnerVisible = false;
        m_iSpinnerStep = 0;
        m_pDelayTimer->start();
        m_pTickTimer->start();
        if (mayCalculate())
            calculatePreview(exposureIndex, values);
        return;
    }
    // Without a change, a pending request is retried; with nothing pending, only a repaint is
    // requested.
    if (m_bPending) {
        if (mayCalculate())
            calculatePreview(exposureIndex, values);
        return;
    }
    update();
}

void CRawModuleLabel::OnProgressTimeout()
{
    // With nothing pending the tick timer is not restarted, so ticking stops.
    if (!m_bPending)
        return;
    if (!m_pDelayTimer->isActive()) {
        m_bSpinnerVisible = true;
        // Once the delay has passed, the highlighted dot steps backward through the 16 positions,
        // wrapping from 0 to 15.
        m_iSpinnerStep = m_iSpinnerStep == 0 ? 15 : m_iSpinnerStep - 1;
    }
    m_pTickTimer->start();
    // repaint draws at once instead of waiting for the event loop.
    repaint();
}

void CRawModuleLabel::OnCalcFinished()
{
    // Only the label that started the thread frees it, and deleteLater frees it from the event
    // loop rather than inside this slot.
    if (g_pRawModuleCalcThread && g_pRawModuleCalcThread->parent() == this) {
        g_pRawModuleCalcThread->deleteLater();
        g_pRawModuleCalcThread = nullptr;
    }
    m_bPending = false;
    m_bSpinnerVisible = false;
    m_bCalculating = false;
    showBuffer(m_Result);
    m_iShownBuffer = 2;
    if (g_pBusy)
        g_pBusy->leaveBusy();
    emit SigUpdate(4);
}

void CRawModuleLabel::showBuffer(const SImageView& view)
{
    if (!view.data || view.width <= 0 || view.height <= 0)
        return;
    Helper::CGrowingBuffer<uint32_t>& screen = displayBuffer();
    // One 32-bit value per pixel.
    screen.Create(uint64_t(view.width) * uint64_t(view.height));
    {
        const CEngineRunGuard engine(&engineRunLock());
        MP_RGB48ToARGB32(view.width, view.height, static_cast<const uint16_t*>(view.data),
                         screen.Data());
    }
    // The image wraps the display buffer with 4 bytes per pixel per row, without copying it.
    const QImage image(reinterpret_cast<const uchar*>(screen.Data()), view.width, view.height,
                       view.width * 4, QImage::Format_ARGB32);
    setPixmap(QPixmap::fromImage(image));
    resultShown(view);
}

void CRawModuleLabel::resetCalculationState()
{
    m_bPending = false;
    m_bCalculating = false;
    m_bSpinnerVisible = false;
    m_iExposureIndex = -1;
    m_iSpinnerStep = 0;
    m_iShownBuffer = 0;
    m_Source.reset();
    m_Result.reset();
}

void CRawModuleLabel::paintEvent(QPaintEvent* event)
{
    GUI::CBaseLabel::paintEvent(event);
    QPainter painter(this);
    paintLabel(painter);
}

void CRawModuleLabel::paintLabel(QPainter& painter)
{
    if (!m_bSpinnerVisible)
        return;
    const int radius = m_bThumbnail ? 24 : 40;
    const int dot = m_bThumbnail ? 3 : 5;
    const QRect r = contentsRect();
    // The spinner is skipped when it does not fit. A thumbnail needs a half-size of at least 27,
    // so 100×40 contents (half 20) show none.
    if (radius + dot > std::min(r.width(), r.height()) / 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    // 16 dots 22.5° apart make the full circle, and the one at m_iSpinnerStep is white.
    for (int i = 0; i < 16; ++i) {
        QLineF ray(centre, centre + QPointF(radius, 0));
        ray.setAngle(i * 22.5);
        painter.setBrush(i == m_iSpinnerStep ? Qt::white : Qt::black);
        painter.drawEllipse(ray.p2(), dot, dot);
    }
    painter.restore();
    // The progress ring, with a radius 10 smaller, sits inside the spinner, but only on the main
    // picture while a calculation runs.
    if (m_bCalculating && !m_bThumbnail && radius > 10)
        paintProgressRing(painter, radius - 10);
}

void CRawModuleLabel::paintProgressRing(QPainter& painter, int a)
{
    // Progress times 360 gives the swept angle in degrees.
    const int angle = int(MP_GetProgress() * 360.0f);
    const QRect r = contentsRect();
    const int cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
    const QRect outer(QPoint(cx - a, cy - a), QPoint(cx + a + 1, cy + a + 1));
    const QRect inner(QPoint(cx - a + 6, cy - a + 6), QPoint(cx + a - 5, cy + a - 5));
    painter.save();
    QPainterPath ring;
    ring.addRect(outer);
    QPainterPath hole;
    hole.addEllipse(inner);
    // Clipping to the square minus the inner ellipse leaves a ring about 6 px wide.
    painter.setClipPath(ring.subtracted(hole));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawEllipse(outer);
    if (angle > 1) {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        // Qt measures these angles in 1/16 degree. Starting at 90° (12 o'clock) with a negative
        // span fills clockwise, e.g. progress 0.25 fills the quarter from 12 to 3 o'clock.
        painter.drawPie(outer, 90 * 16, -angle * 16);
    }
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(outer);
    painter.drawEllipse(inner);
    painter.restore();
}
