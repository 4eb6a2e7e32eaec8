/*
 * Adapts the main window to the IModelHost interface that the document model calls, and registers
 * itself as the model host for as long as it lives. Session modes are read from and written to the
 * CSessionState singleton, and every image this host loads passes through applyExifOrientation.
 * Some values live in GUI widgets: the import options, auto-rotation, de-ghosting intensity and
 * display gamma. These are read only on the window's thread and cached, so worker threads get the
 * last GUI-thread reading. The import values share m_ImportMutex, and the gamma flag is an atomic.
 */
#include "MainWindowModelHost.h"

#include "HDRMainWindow.h"

#include "app/SessionState.h"
#include "batch/statistic/HDRStatistic.h"
#include "documents/CDocuments.h"
#include "documents/ImageMetadata.h"
#include "documents/ResultImageWriter.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "views/HDRImagePreview.h"

#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QThread>

#include <algorithm>
#include <cstdint>

CMainWindowModelHost::CMainWindowModelHost(HDRMainWindow* window)
    : m_pWindow(window)
{
    setModelHost(this);
}

CMainWindowModelHost::~CMainWindowModelHost()
{
    // The registration is cleared only if no newer host has replaced this one, so destroying an
    // old host never unplugs its successor.
    if (&modelHost() == this)
        setModelHost(nullptr);
}

bool CMainWindowModelHost::previewMode() const { return CSessionState::instance()->m_bPreviewMode; }

void CMainWindowModelHost::setPreviewMode(bool on) { CSessionState::instance()->m_bPreviewMode = on; }

bool CMainWindowModelHost::realTimeMode() const { return CSessionState::instance()->m_bRealTimeMode; }

int CMainWindowModelHost::saveModeFlags() const
{
    // Without a documents object this reports kProjectSaveMode as the default.
    return m_pWindow->documents() ? m_pWindow->documents()->saveModeFlags() : kProjectSaveMode;
}

FIBITMAP* CMainWindowModelHost::loadImageToFiBitmap(const QString& path, float* rawPreviewLuminance)
{
    // The orientation step takes a fresh import snapshot when the load runs on the GUI thread, so
    // the auto-rotate choice is current there.
    return applyExifOrientation(CDocuments::loadImageToFiBitmap(path, rawPreviewLuminance));
}

void CMainWindowModelHost::writeJpeg8(const QString& path, const uint16_t* image, int quality, int width,
                                      int height)
{
    ::writeJpeg8(path, image, quality, width, height);
}

// Compares against the window's thread affinity, which is the GUI thread for a main window.
bool CMainWindowModelHost::onGuiThread() const { return QThread::currentThread() == m_pWindow->thread(); }

// The dialog's controls are read on the GUI thread only; loader and job
// threads get what the GUI thread read last.
void CMainWindowModelHost::takeImportSnapshot() const
{
    const HDRRAWDevelopmentWindow* raw = m_pWindow->m_pRAWDevelopmentWindow;
    // On a worker thread, or before the RAW window exists, the cache keeps its last values; before
    // any read these are auto-rotate on and intensity 0.5.
    if (!raw || !onGuiThread())
        return;
    // The widgets are read before the lock is taken, so the mutex only covers the three
    // assignments that loader threads can race with.
    const SImportOptions options = raw->importOptions();
    const bool autoRotate = raw->m_pOrientationCheckBox->isChecked();
    const float intensity = raw->getDeGhostBlend();
    const QMutexLocker lock(&m_ImportMutex);
    m_ImportOptions = options;
    m_bAutoRotate = autoRotate;
    m_fDeghostIntensity = intensity;
}

SImportOptions CMainWindowModelHost::importOptions() const
{
    // A GUI-thread call refreshes the cache first; every other thread gets the stored copy under
    // the lock.
    takeImportSnapshot();
    const QMutexLocker lock(&m_ImportMutex);
    return m_ImportOptions;
}

FIBITMAP* CMainWindowModelHost::applyExifOrientation(FIBITMAP* bitmap)
{
    takeImportSnapshot();
    bool autoRotate = true;
    {
        const QMutexLocker lock(&m_ImportMutex);
        // The flag is copied out and the lock released before the rotation, so the bitmap work
        // never holds the mutex.
        autoRotate = m_bAutoRotate;
    }
    return ::applyExifOrientation(bitmap, autoRotate);
}

float CMainWindowModelHost::deghostIntensity() const
{
    takeImportSnapshot();
    const QMutexLocker lock(&m_ImportMutex);
    return m_fDeghostIntensity;
}

// The dock's widgets are the GUI thread's.
bool CMainWindowModelHost::hasPostProcessingDock() const
{
    return m_pWindow->m_pPostProcessingDockWidget && onGuiThread();
}

// The measured source noise in both noise rows of the dock.
void CMainWindowModelHost::showSourceNoise(float noise, const QString& text)
{
    // Assumes the dock exists, which hasPostProcessingDock reports. The level is stored on the
    // dock before both texts are set and both rows are drawn with it.
    HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    dock->m_fSourceNoiseLevel = noise;
    dock->setSourceNoiseText(text);
    dock->setResultNoiseText(text);
    dock->showNoiseLevel(true, noise);
    dock->showNoiseLevel(false, noise);
}

void CMainWindowModelHost::showColourNoise(const QString& text)
{
    m_pWindow->m_pPostProcessingDockWidget->setColorNoiseText(text);
}

void CMainWindowModelHost::setIsoLabel(int iso) { m_pWindow->m_pPostProcessingDockWidget->setIsoLabel(iso); }

// Pictures are drawn on worker threads too; they get the option as the GUI
// thread read it last.
bool CMainWindowModelHost::displayGamma() const
{
    // Off the GUI thread, or without the options window, this returns the last GUI-thread value,
    // which is false until the first such read.
    if (m_pWindow->m_pOptionsWindow && onGuiThread())
        m_bDisplayGamma = m_pWindow->m_pOptionsWindow->gammaView();
    return m_bDisplayGamma;
}

void CMainWindowModelHost::recordLargestImage(int64_t pixels)
{
    // Nothing is recorded without a statistic object. Counts above INT32_MAX are clamped before
    // narrowing, so 3,000,000,000 pixels is stored as 2147483647.
    if (HDRStatistic* statistic = m_pWindow->hdrStatistic())
        statistic->add(QStringLiteral("m_iLargestImageLoaded"), qint32(std::min<int64_t>(pixels, INT32_MAX)));
}

QString CMainWindowModelHost::importApplication() const
{
    // Returns an empty string when there is no documents object.
    return m_pWindow->documents() ? m_pWindow->documents()->importApplication() : QString();
}

void CMainWindowModelHost::documentChanged() { m_pWindow->documents()->recordChange(); }

void CMainWindowModelHost::refreshCompareDock() { m_pWindow->refreshCompareDock(); }

bool CMainWindowModelHost::postProcessingVisible() const
{
    // False when the dock does not exist yet or is hidden.
    return m_pWindow->m_pPostProcessingDockWidget && m_pWindow->m_pPostProcessingDockWidget->isVisible();
}

void CMainWindowModelHost::criticalMessage(const QString& title, const QString& text)
{
    // Modal, parented to the main window, and blocks until dismissed.
    QMessageBox::critical(m_pWindow, title, text);
}

// The options' sliders are read on the GUI thread only; loader threads keep
// the weights the GUI thread handed to the engine last.
void CMainWindowModelHost::applyLuminanceWeights()
{
    if (m_pWindow->m_pOptionsWindow && QThread::currentThread() == m_pWindow->thread())
        m_pWindow->m_pOptionsWindow->applyLuminanceWeights();
}

// Before a long series step: the preview draws what is pending now, not
// after the step.
void CMainWindowModelHost::refreshPendingPreview()
{
    // repaint() paints at once instead of queuing the way update() does, so the pending picture is
    // on screen before the step keeps the event loop busy.
    if (m_pWindow->m_pImagePreview && QThread::currentThread() == m_pWindow->thread())
        m_pWindow->m_pImagePreview->repaint();
}
