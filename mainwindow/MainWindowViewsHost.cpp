/*
 * Implements the image tools' host interface by forwarding each call to the main window and its
 * current exposure series. The constructor installs the object as the global views host, and the
 * destructor removes it only while it is still the installed one. Series queries give 0, an empty
 * size or null when no series is loaded. The image getters wrap the window's 16-bit pixel buffers,
 * with their sizes, in SHostImage values.
 */
#include "MainWindowViewsHost.h"

#include "HDRMainWindow.h"

#include "GUI/StyleSheet.h"
#include "documents/CDocuments.h"
#include "model/CExposureSeries.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"

#include <QCursor>

CMainWindowViewsHost::CMainWindowViewsHost(HDRMainWindow* window)
    : m_pWindow(window)
{
    // A later host installed the same way replaces this one.
    setViewsHost(this);
}

CMainWindowViewsHost::~CMainWindowViewsHost()
{
    // The check stops a newer host from being removed when an older one is destroyed.
    if (viewsHost() == this)
        setViewsHost(nullptr);
}

QString CMainWindowViewsHost::settingsPath() { return m_pWindow->settingsPath(); }

// The position pickers' curve files, chosen through the documents' dialogs.
QString CMainWindowViewsHost::openCurveFileDialog()
{
    // Without documents, both curve dialogs return an empty string, as if cancelled.
    return m_pWindow->documents() ? m_pWindow->documents()->openCurveFileDialog() : QString();
}

QString CMainWindowViewsHost::saveCurveFileDialog()
{
    return m_pWindow->documents() ? m_pWindow->documents()->saveCurveFileDialog() : QString();
}

bool CMainWindowViewsHost::safetyPromptsEnabled() { return m_pWindow->safetyPromptsEnabled(); }

QString CMainWindowViewsHost::expandStyleSheet(const QString& sheet) { return ::expandStyleSheet(sheet); }

bool CMainWindowViewsHost::askQuestion(QWidget* parent, const QString& title, const QString& text,
                                       const QString& yes, const QString& no)
{
    return runQuestionBox(parent, title, text, yes, no);
}

QPoint CMainWindowViewsHost::cursorPos() { return QCursor::pos(); }

void CMainWindowViewsHost::previewModeToggled(bool on) { m_pWindow->previewModeToggled(on); }
void CMainWindowViewsHost::realTimeModeToggled(bool on) { m_pWindow->realTimeModeToggled(on); }
void CMainWindowViewsHost::refreshClicked() { m_pWindow->refreshClicked(); }

void CMainWindowViewsHost::recordDocumentChange() { m_pWindow->documents()->recordChange(); }

void CMainWindowViewsHost::updateRadar(float x, float y)
{
    // The radar update is dropped while the post-processing dock does not exist.
    if (m_pWindow->m_pPostProcessingDockWidget)
        m_pWindow->m_pPostProcessingDockWidget->updateRadar(x, y);
}

QPixmap CMainWindowViewsHost::masterExposurePixmap() { return m_pWindow->masterExposurePixmap(); }
QPixmap CMainWindowViewsHost::currentViewPixmap() { return m_pWindow->currentViewPixmap(); }

bool CMainWindowViewsHost::hasSeries() { return m_pWindow->exposureSeries() != nullptr; }

int CMainWindowViewsHost::seriesExposureCount()
{
    const CExposureSeries* series = m_pWindow->exposureSeries();
    return series ? int(series->m_Exposures.size()) : 0;
}

// Out-of-range indexes give null instead of reaching the vector. With 3 exposures, indexes -1 and
// 3 both give null.
CExposure* CMainWindowViewsHost::seriesExposure(int index)
{
    const CExposureSeries* series = m_pWindow->exposureSeries();
    if (!series || index < 0 || index >= int(series->m_Exposures.size()))
        return nullptr;
    return series->m_Exposures[size_t(index)];
}

CExposure* CMainWindowViewsHost::seriesMaster()
{
    const CExposureSeries* series = m_pWindow->exposureSeries();
    return series ? series->m_pMaster : nullptr;
}

int CMainWindowViewsHost::seriesActiveCount()
{
    const CExposureSeries* series = m_pWindow->exposureSeries();
    return series ? series->ActiveCount() : 0;
}

QSize CMainWindowViewsHost::seriesPreviewSize()
{
    const CExposureSeries* series = m_pWindow->exposureSeries();
    return series ? QSize(series->m_iPreviewWidth, series->m_iPreviewHeight) : QSize();
}

QSize CMainWindowViewsHost::seriesSize()
{
    const CExposureSeries* series = m_pWindow->exposureSeries();
    return series ? QSize(series->m_iWidth, series->m_iHeight) : QSize();
}

void CMainWindowViewsHost::swapSeriesExposures(int i, int j)
{
    // Without a series, this call and calcGlobalWeights do nothing.
    if (CExposureSeries* series = m_pWindow->exposureSeries())
        series->SwapExposures(i, j);
}

void CMainWindowViewsHost::calcGlobalWeights(int method)
{
    if (CExposureSeries* series = m_pWindow->exposureSeries())
        series->CalcGlobalWeights(method);
}

void CMainWindowViewsHost::imageCommand(EImageCommand command)
{
    // Each of the four commands maps to the matching window transform. Any other value does
    // nothing.
    switch (command) {
    case eIMAGE_MIRROR:
        m_pWindow->Mirror();
        break;
    case eIMAGE_FLIP:
        m_pWindow->Flip();
        break;
    case eIMAGE_ROTATE_LEFT:
        m_pWindow->RotateLeft();
        break;
    case eIMAGE_ROTATE_RIGHT:
        m_pWindow->RotateRight();
        break;
    }
}

// The exposure boxes ask for a recalculation after moving an exposure.
void CMainWindowViewsHost::recalculateSeries(bool showStage) { m_pWindow->recalculateSeries(showStage); }

// The host reports the post-processing stage whenever the series stage is not shown.
bool CMainWindowViewsHost::postProcessingStage() { return !m_pWindow->seriesStageShown(); }

namespace {

// The result is left default unless the buffer is non-null and both sizes are positive. A buffer
// of width 0, for example, gives a default image. Only the pointer is stored, so the pixels stay
// owned by whoever returned them.
SHostImage hostImage(const uint16_t* pixels, int width, int height)
{
    SHostImage image;
    if (pixels && width > 0 && height > 0) {
        image.pixels = pixels;
        image.width = width;
        image.height = height;
    }
    return image;
}

}  // namespace

SHostImage CMainWindowViewsHost::currentImage()
{
    int width = 0, height = 0;
    // The window fills width and height alongside returning the buffer.
    const uint16_t* pixels = m_pWindow->currentImage(width, height);
    return hostImage(pixels, width, height);
}

SHostImage CMainWindowViewsHost::seriesPreviewImage()
{
    const CExposureSeries* series = m_pWindow->exposureSeries();
    // The preview buffer is paired with the preview size, not the full series size.
    return series ? hostImage(series->m_pPreviewImage, series->m_iPreviewWidth, series->m_iPreviewHeight)
                  : SHostImage();
}

SHostImage CMainWindowViewsHost::seriesImage()
{
    int width = 0, height = 0;
    const uint16_t* pixels = m_pWindow->seriesImage(width, height);
    return hostImage(pixels, width, height);
}

SHostImage CMainWindowViewsHost::resultImage()
{
    int width = 0, height = 0;
    const uint16_t* pixels = m_pWindow->resultImageBuffer(width, height);
    return hostImage(pixels, width, height);
}

SHostImage CMainWindowViewsHost::masterExposureImage()
{
    int width = 0, height = 0;
    const uint16_t* pixels = m_pWindow->masterExposureImage(width, height);
    return hostImage(pixels, width, height);
}

// The options' "gamma/view", as the preview draws with it.
bool CMainWindowViewsHost::viewGamma()
{
    // Without an options window, the gamma view counts as off.
    return m_pWindow->m_pOptionsWindow && m_pWindow->m_pOptionsWindow->gammaView();
}
