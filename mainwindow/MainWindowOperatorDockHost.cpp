/*
 * Implements IOperatorDockHost for the HDR operator dock by forwarding to the main window, its
 * documents, the global RAW development window and the current exposure series. It is a QObject
 * child of the window, registers itself on construction, and unregisters on destruction only while
 * it is still the installed host. De-ghosting settings travel both ways:
 * syncDeghostFromOperatorDock pushes the dock's values into the RAW window, and rawDeghostState
 * reads them back. Both do nothing, or return defaults, when the RAW window is absent.
 */
#include "MainWindowOperatorDockHost.h"

#include "HDRMainWindow.h"
#include "documents/CDocuments.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "batch/statistic/HDRStatistic.h"
#include "raw/HDRRAWDevelopmentWindow.h"

#include "model/CExposureSeries.h"
#include "views/HDRImagePreview.h"

#include "GUI/StyleSheet.h"

#include <QAction>
#include <QPushButton>

CMainWindowOperatorDockHost::CMainWindowOperatorDockHost(HDRMainWindow* window)
    : QObject(window), m_pWindow(window)
{
    setOperatorDockHost(this);
}

CMainWindowOperatorDockHost::~CMainWindowOperatorDockHost()
{
    // Leaves a newer host's registration in place.
    if (&operatorDockHost() == this)
        setOperatorDockHost(nullptr);
}

void CMainWindowOperatorDockHost::syncDeghostFromOperatorDock()
{
    // Uses the global RAW window pointer rather than a member of m_pWindow; either side being
    // missing makes the sync a no-op.
    HDRRAWDevelopmentWindow* raw = g_pRawDevelopmentWindow;
    const HDROperatorDockWidget* dock = m_pWindow->m_pHDROperatorDock;
    if (!raw || !dock)
        return;
    const SRawDeghostState s = dock->deghostSettings();
    // Field order is group, local, method, blend, sharpness, panorama. rawDeghostState fills the
    // same slots from enabled, local, method, blend, strength and panorama.
    raw->syncDeghostFromOperatorDock({s.group, s.local, s.method, s.blend, s.sharpness, s.panorama});
}

SRawDeghostState CMainWindowOperatorDockHost::rawDeghostState() const
{
    const HDRRAWDevelopmentWindow* raw = g_pRawDevelopmentWindow;
    // Without a RAW window the caller gets a value-initialised state.
    if (!raw)
        return {};
    return {raw->isDeGhostEnabled(), raw->isDeGhostLocalChecked(), raw->getDeGhostLocalMethod(),
            raw->getDeGhostBlend(),  raw->getDeGhostStrength(),     raw->isDeGhostPanoramaChecked()};
}

void CMainWindowOperatorDockHost::recalculateDeghosting(bool merge) { m_pWindow->recalculateDeghosting(merge); }
void CMainWindowOperatorDockHost::clearDeghosting(bool merge) { m_pWindow->clearDeghosting(merge); }
void CMainWindowOperatorDockHost::updateOperatorWithProgress() { m_pWindow->updateOperatorWithProgress(); }
void CMainWindowOperatorDockHost::saveDepthMap() { m_pWindow->documents()->saveDepthMap(); }

const uint16_t* CMainWindowOperatorDockHost::seriesImage(int* width, int* height)
{
    // Both pointers are dereferenced, so callers must pass non-null ones.
    return m_pWindow->seriesImage(*width, *height);
}

bool CMainWindowOperatorDockHost::seriesDynamicRange(float* range) const
{
    const CExposureSeries* series = m_pWindow->exposureSeries();
    // With no series, *range is left untouched and false tells the caller not to use it.
    if (!series)
        return false;
    *range = series->m_fDynamicRange;
    return true;
}

bool CMainWindowOperatorDockHost::previewModeButtonShown() const
{
    const HDRImagePreview* preview = m_pWindow->m_pImagePreview;
    // False if the preview, its action or the action's visibility is missing.
    return preview && preview->previewModeAction() && preview->previewModeAction()->isVisible();
}

void CMainWindowOperatorDockHost::togglePreviewMode()
{
    if (m_pWindow->m_pImagePreview)
        m_pWindow->m_pImagePreview->previewModeButton()->toggle();
}
void CMainWindowOperatorDockHost::exportToHostApplication() { m_pWindow->documents()->exportToHostApplication(); }

void CMainWindowOperatorDockHost::closeMainWindow() { m_pWindow->close(); }

void CMainWindowOperatorDockHost::countUsage(const QString& counter)
{
    // Adds 1 per call; nothing is counted without a statistic object.
    if (HDRStatistic* statistic = m_pWindow->hdrStatistic())
        statistic->add(counter, 1);
}

void CMainWindowOperatorDockHost::setGreenButtonStyle(QPushButton* button) { m_pWindow->setGreenButtonStyle(button); }
void CMainWindowOperatorDockHost::setRedButtonStyle(QPushButton* button) { m_pWindow->setRedButtonStyle(button); }

QString CMainWindowOperatorDockHost::expandStyleSheet(const QString& sheet) const { return ::expandStyleSheet(sheet); }

bool CMainWindowOperatorDockHost::ask(QWidget* parent, const QString& title, const QString& text)
{
    return askOperatorDockQuestion(parent, title, text);
}
