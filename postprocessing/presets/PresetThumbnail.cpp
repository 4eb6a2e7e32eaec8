/*
 * Renders preset thumbnails off the GUI thread. renderThumbnail shrinks the preview into a tile's
 * box under the engine run lock, runs a chain on it in thumbnail mode, and draws the display
 * picture under the lock again only when the run completed. CThumbnailRunHost answers the chain's
 * host questions from values taken on the GUI thread. A CThumbnailJob runs its tasks in order,
 * emitting one thumbnail per task and then finished; CThumbnailWorker owns the thread and deletes
 * each job when its finished signal arrives.
 */
#include "PresetThumbnail.h"

#include "model/EngineRunLock.h"

#include "MP_State.h"
#include "analysis/views/MP_Display.h"
#include "image/MP_Resample.h"
#include "model/ExposureHelpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>

#include <new>

namespace {

// The RGB48 result as a display picture; caller holds the run lock.
QImage drawPicture(const SThumbnail& thumbnail, bool displayGamma)
{
    // MP_ReducePreviewSize may make the drawn picture smaller than the result; a size below one
    // pixel gives a null image.
    int width = thumbnail.width, height = thumbnail.height;
    MP_ReducePreviewSize(width, height, &width, &height);
    if (width < 1 || height < 1)
        return QImage();
    QImage picture(width, height, QImage::Format_ARGB32);
    MP_UI_DrawPreviewImage(float(width), float(height), float(width), float(thumbnail.width),
                           float(thumbnail.height), 0.0f, 0.0f, float(thumbnail.width),
                           float(thumbnail.height), thumbnail.pixels.data(),
                           reinterpret_cast<uint32_t*>(picture.bits()), displayGamma ? 1 : 0);
    return picture;
}

}  // namespace

CThumbnailRunHost::CThumbnailRunHost(CExposureSeries* series) : m_pSeries(series)
{
    IPostProcessingHost& host = postProcessingHost();
    m_bDock = host.hasDock();
    m_iFilmType = host.currentFilmType();
    m_fFilmIntensity = host.filmIntensity();
    m_fFilmGraining = host.filmGraining();
    m_bAutoWeights = host.isAutoLuminanceWeights();
    // A depth map is reported only when a series was given and the host knew its size.
    m_bDepthMap = series && host.depthMapSize(series, &m_iDepthWidth, &m_iDepthHeight);
    const CEngineRunGuard locker(&engineRunLock());
    host.applyLuminanceWeights();
    MP_GetLumWeights(&m_afWeights[0], &m_afWeights[1], &m_afWeights[2]);
}

void CThumbnailRunHost::applyLuminanceWeights()
{
    float current[3] = {};
    MP_GetLumWeights(&current[0], &current[1], &current[2]);
    // Set again only when changed: setting normalises them once more.
    if (current[0] != m_afWeights[0] || current[1] != m_afWeights[1] ||
        current[2] != m_afWeights[2])
        MP_SetLumWeights(m_afWeights[0], m_afWeights[1], m_afWeights[2]);
}

const uint16_t* CThumbnailRunHost::masterExposureImage(int* width, int* height)
{
    // Thumbnail runs have no master exposure image: both sizes are zeroed and null is returned.
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    return nullptr;
}

bool CThumbnailRunHost::depthMapSize(CExposureSeries* series, int* width, int* height)
{
    // Answers only for the series captured at construction.
    if (!m_bDepthMap || series != m_pSeries)
        return false;
    if (width)
        *width = m_iDepthWidth;
    if (height)
        *height = m_iDepthHeight;
    return true;
}

SThumbnail renderThumbnail(CPostProcessing& chain, const SPresetImage& preview, QSize box,
                           int fullWidth, int fullHeight, const std::atomic<bool>* stop,
                           bool displayGamma, CThumbnailRunHost* runHost)
{
    SThumbnail result;
    if (!preview.isValid())
        return result;
    int width = box.width();
    int height = box.height();
    fitSizeKeepingAspect(width, height, preview.width, preview.height);
    // A box that fits to zero size returns an empty thumbnail with complete false and error 0.
    if (width <= 0 || height <= 0)
        return result;
    try {
        // Three 16-bit values per pixel, so a 160 by 120 box needs 57600. A failed allocation is
        // returned as MP_OUTOFMEMORY and is not thrown.
        result.pixels.resize(size_t(width) * size_t(height) * 3u);
    } catch (const std::bad_alloc&) {
        result.error = MP_OUTOFMEMORY;
        return result;
    }
    {
        const CEngineRunGuard locker(&engineRunLock());
        MP_UI_zoomPreviewPictureMT(float(width), float(height), float(width),
                                   float(preview.width), float(preview.height), 0.0f, 0.0f,
                                   float(preview.width), float(preview.height), preview.pixels,
                                   result.pixels.data());
    }
    result.width = width;
    result.height = height;
    // When the caller passes zero or less, the chain gets the preview's own size as the full size.
    const int32_t code = chain.ProcessThumbnail(result.pixels.data(), width, height,
                                                fullWidth > 0 ? fullWidth : preview.width,
                                                fullHeight > 0 ? fullHeight : preview.height,
                                                stop, runHost);
    if (runHost)
        result.runTimeMs = runHost->takeRunTime();
    // The stop is looked at between operators only: it never makes a kernel
    // fail, so an error is the chain's own.
    result.error = code;
    // A run that succeeded but saw the stop flag set counts as incomplete and gets no picture.
    result.complete = code == MP_SUCCESS && !(stop && stop->load());
    if (result.complete) {
        const CEngineRunGuard locker(&engineRunLock());
        result.picture = drawPicture(result, displayGamma);
    }
    return result;
}

CThumbnailJob::CThumbnailJob(std::shared_ptr<const SPreviewCopy> preview,
                             std::vector<SThumbnailTask> tasks, int generation,
                             bool displayGamma, std::unique_ptr<CThumbnailRunHost> runHost)
    : m_iGeneration(generation), m_pPreview(std::move(preview)), m_tasks(std::move(tasks)),
      m_bDisplayGamma(displayGamma), m_pRunHost(std::move(runHost))
{
}

void CThumbnailJob::run()
{
    for (SThumbnailTask& task : m_tasks) {
        // Stop is checked before each task. Every thumbnail is emitted, even an incomplete or
        // failed one, tagged with the job's generation.
        if (m_bStop.load())
            break;
        auto thumbnail = std::make_shared<SThumbnail>(
            renderThumbnail(task.chain, m_pPreview->image(), task.box, m_pPreview->fullWidth,
                            m_pPreview->fullHeight, &m_bStop, m_bDisplayGamma,
                            m_pRunHost.get()));
        emit thumbnailReady(m_iGeneration, task.tile, thumbnail);
    }
    // Emitted both when the tasks are done and when the job was stopped.
    emit finished();
}

CThumbnailWorker::CThumbnailWorker(QObject* parent) : QObject(parent)
{
    // These argument types must be registered to travel through the queued signals.
    qRegisterMetaType<QPointer<HDRPresetGroupBox>>();
    qRegisterMetaType<std::shared_ptr<SThumbnail>>();
    m_Thread.setObjectName(QStringLiteral("preset thumbnails"));
    m_Thread.start();
}

CThumbnailWorker::~CThumbnailWorker()
{
    // A running job gets up to 2000 ms to stop; after that the thread's event loop is told to
    // quit, and wait blocks until the thread has returned.
    stop(2000);
    m_Thread.quit();
    m_Thread.wait();
}

void CThumbnailWorker::start(std::unique_ptr<CThumbnailJob> job)
{
    // The worker owns the job through this raw pointer until jobFinished hands it to deleteLater.
    m_pJob = job.release();
    // The job moves to the worker thread before run is queued, so run executes there; both signals
    // are queued back to this object's thread.
    m_pJob->moveToThread(&m_Thread);
    connect(m_pJob, &CThumbnailJob::thumbnailReady, this, &CThumbnailWorker::ready,
            Qt::QueuedConnection);
    connect(m_pJob, &CThumbnailJob::finished, this, &CThumbnailWorker::jobFinished,
            Qt::QueuedConnection);
    QMetaObject::invokeMethod(m_pJob, &CThumbnailJob::run, Qt::QueuedConnection);
}

void CThumbnailWorker::jobFinished()
{
    // Only the current job's finished signal clears it; any other sender is ignored.
    if (m_pJob && sender() == m_pJob) {
        m_pJob->deleteLater();
        m_pJob = nullptr;
        emit idle();
    }
}

bool CThumbnailWorker::stop(int milliseconds)
{
    if (m_pJob)
        m_pJob->m_bStop.store(true);
    return wait(milliseconds);
}

bool CThumbnailWorker::wait(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Polls in steps of 1 ms and ends as soon as jobFinished has cleared m_pJob.
    while (m_pJob && timer.elapsed() < milliseconds) {
        // The finished signal is queued to this thread: deliver it.
        QCoreApplication::sendPostedEvents(this);
        if (m_pJob)
            QThread::msleep(1);
    }
    return m_pJob == nullptr;
}
