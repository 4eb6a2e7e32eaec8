/*
 * Implements IPostProcessingHost, the post-processing engine's route to the main window. Through
 * it the engine records document changes, re-enables preview refresh and fetches the master image
 * and depth-map size. It also records run-time statistics, sets the frame colour and reads the
 * dock's film, denoise and luminance settings. The host registers itself on construction and
 * unregisters only while it is still the installed one. Dock getters return neutral values (0,
 * 0.0f or false) when the dock is missing, except hasKernel, which then reports true. Only
 * addHighestRunTime and applyLuminanceWeights look at the calling thread; every other method runs
 * on whatever thread calls it.
 */
#include "MainWindowPostProcessingHost.h"

#include "HDRMainWindow.h"

#include "documents/CDocuments.h"
#include "batch/statistic/HDRStatistic.h"
#include "model/DisplayPictures.h"
#include "model/CExposureSeries.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "views/HDRImagePreview.h"
#include "views/tools/CStencilLabel.h"
#include "views/tools/CStencilPainter.h"

#include <QAction>
#include <QMessageBox>
#include <QThread>

CMainWindowPostProcessingHost::CMainWindowPostProcessingHost(HDRMainWindow* window)
    : m_pWindow(window)
{
    setPostProcessingHost(this);
}

CMainWindowPostProcessingHost::~CMainWindowPostProcessingHost()
{
    if (&postProcessingHost() == this)
        setPostProcessingHost(nullptr);
}

void CMainWindowPostProcessingHost::beginDocumentRun() { m_pWindow->documents()->recordChange(); }

void CMainWindowPostProcessingHost::refreshAfterCancel()
{
    m_pWindow->m_pImagePreview->setRefreshEnabled(true);
    m_pWindow->m_pImagePreview->setRefreshLocked(true);
}

// Unlike the dock host, either out pointer may be null and is then skipped.
const uint16_t* CMainWindowPostProcessingHost::masterExposureImage(int* width, int* height)
{
    int w = 0, h = 0;
    const uint16_t* image = m_pWindow->masterExposureImage(w, h);
    if (width)
        *width = w;
    if (height)
        *height = h;
    return image;
}

bool CMainWindowPostProcessingHost::depthMapSize(CExposureSeries* series, int* width, int* height)
{
    // False without a series or a depth map; in that case the out values are left untouched.
    if (!series || !series->m_pDepthMap)
        return false;
    if (width)
        *width = series->m_iDepthMapWidth;
    if (height)
        *height = series->m_iDepthMapHeight;
    return true;
}

// The statistics are kept on the GUI thread; a run on a worker thread hands
// its time over.
void CMainWindowPostProcessingHost::addHighestRunTime(int milliseconds)
{
    HDRMainWindow* window = m_pWindow;
    // The window pointer and the time are captured by value, so the lambda stays valid after this
    // call returns.
    const auto add = [window, milliseconds] {
        if (HDRStatistic* statistic = window->hdrStatistic())
            statistic->add(QStringLiteral("m_iHighestPPCalcTime"), milliseconds);
    };
    if (QThread::currentThread() == window->thread())
        add();
    else
        QMetaObject::invokeMethod(window, add, Qt::QueuedConnection);
}

void CMainWindowPostProcessingHost::setFrameColour(uint8_t red, uint8_t green, uint8_t blue)
{
    setDisplayBackdrop(red, green, blue);
}

void CMainWindowPostProcessingHost::showCritical(const QString& title, const QString& text)
{
    // With no parent the box is not tied to the main window.
    QMessageBox::critical(nullptr, title, text);
}

void CMainWindowPostProcessingHost::applyLuminanceWeights()
{
    if (m_pWindow->m_pOptionsWindow && QThread::currentThread() == m_pWindow->thread())
        m_pWindow->m_pOptionsWindow->applyLuminanceWeights();
}

bool CMainWindowPostProcessingHost::hasDock() const { return m_pWindow->m_pPostProcessingDockWidget != nullptr; }

bool CMainWindowPostProcessingHost::hasKernel(const QString& kernel) const
{
    // With no dock every kernel counts as available; with a dock the dock decides.
    return !m_pWindow->m_pPostProcessingDockWidget || m_pWindow->m_pPostProcessingDockWidget->hasKernel(kernel);
}

int CMainWindowPostProcessingHost::currentFilmType() const
{
    return m_pWindow->m_pPostProcessingDockWidget ? m_pWindow->m_pPostProcessingDockWidget->currentFilmType() : 0;
}

float CMainWindowPostProcessingHost::filmIntensity() const
{
    return m_pWindow->m_pPostProcessingDockWidget ? m_pWindow->m_pPostProcessingDockWidget->filmIntensity() : 0.0f;
}

float CMainWindowPostProcessingHost::filmGraining() const
{
    return m_pWindow->m_pPostProcessingDockWidget ? m_pWindow->m_pPostProcessingDockWidget->filmGraining() : 0.0f;
}

bool CMainWindowPostProcessingHost::isAutoLuminanceWeights() const
{
    return m_pWindow->m_pPostProcessingDockWidget && m_pWindow->m_pPostProcessingDockWidget->isAutoLuminanceWeights();
}

int CMainWindowPostProcessingHost::denoiseViewMode() const
{
    return m_pWindow->m_pPostProcessingDockWidget ? m_pWindow->m_pPostProcessingDockWidget->denoiseViewMode() : 0;
}

float CMainWindowPostProcessingHost::differenceAmount() const
{
    return m_pWindow->m_pPostProcessingDockWidget ? m_pWindow->m_pPostProcessingDockWidget->differenceAmount() : 0.0f;
}

float CMainWindowPostProcessingHost::sourceNoiseLevel() const
{
    return m_pWindow->m_pPostProcessingDockWidget ? m_pWindow->m_pPostProcessingDockWidget->sourceNoiseLevel() : 0.0f;
}

void CMainWindowPostProcessingHost::showResultNoise(const QString& text, float level)
{
    if (m_pWindow->m_pPostProcessingDockWidget)
        m_pWindow->m_pPostProcessingDockWidget->showResultNoise(text, level);
}

const SCompactStencils* CMainWindowPostProcessingHost::stencilCorrections(const CExposureSeries* series)
{
    // Stencils apply only to the window's current series; any other series, or a missing painter,
    // gets null.
    if (!series || series != m_pWindow->m_pExposureSeries || !m_pWindow->m_pStencilPainter)
        return nullptr;
    // The pointer refers into the stencil label's table, not to a copy, so it reflects later edits
    // made in the painter.
    return &m_pWindow->m_pStencilPainter->imageLabel()->table().compactStencils();
}
