// Opening and leaving the browser: what it changes in the engine and in the
// other windows while it is shown, and the defaults of every opening.
#include "HDRBatchWindow.h"

#include "BatchGlobals.h"
#include "IBatchWindowHost.h"

#include "GUI/Controls.h"
#include "app/SessionState.h"
#include "engine/MP_State.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>

#include <iostream>
#include <string>

namespace {

void logLine(const char* text) { std::cout << std::string(62, '-') << "\n" << text << std::endl; }

}  // namespace

void HDRBatchWindow::showEvent(QShowEvent* event)
{
    DoShowBatchWindowActions();
    HDRInfoDialog::showEvent(event);
}

void HDRBatchWindow::DoShowBatchWindowActions()
{
    logLine("HDRBatchWindow::DoShowBatchWindowActions()");
    MP_SetBatchMode(1);
    CSessionState::instance()->m_bPreviewMode = true;
    m_iSavedStructureType = m_pHost ? m_pHost->structureType() : 0;
    if (m_pHost)
        m_pHost->setStructureType(0);
    m_iSavedTimingLog = MP_GetTimingLog();
    MP_SetTimingLog(0);
    m_iSavedTonemappingMultipleMode = MP_GetTonemappingMultipleMode();
    MP_SetTonemappingMultipleMode(0);
    if (m_pHost) {
        setStyleSheet(m_pHost->expandStyleSheet(QStringLiteral(".QScrollArea { background-color: #STYLE_BACKGROUND; }")));
        if (g_pHoverPreviewLabel)
            g_pHoverPreviewLabel->setStyleSheet(m_pHost->expandStyleSheet(
                QStringLiteral(".QLabel { border: 2px outset; border-color: #STYLE_MAINCOLOR-2; border-radius: 0px; }")));
        m_sKeptInfoHtml = m_pHost->infoDockHtml();
        m_pHost->setInfoDockHtml(tr("HDRBatchWindowBrowser Infotext mireval"));
    }
    defaultClicked();

    QString folder;
    if (m_pHost && m_pHost->browserStartsInLastFolder()) {
        folder = m_pHost->readLastSaveSetting(QStringLiteral("lastDialogPath"));
        if (!m_pHost->seriesPath().isEmpty())
            folder = m_pHost->singlePath();
    }
    if (!m_StartFolder.isEmpty()) {
        folder = m_StartFolder;
        m_StartFolder.clear();
    }
    if (!folder.isEmpty())
        m_pSourcePathLineEdit->setText(folder);
    m_ProjectFiles.clear();
    m_SelectedFiles.clear();
    m_iSavedPanoramaMode = MP_GetPanoramaMode();
    MP_SetPanoramaMode(0);
    if (m_pHost)
        m_pHost->loadTextures();
}

void HDRBatchWindow::DoLeaveBatchWindowActions()
{
    if (MP_GetBatchMode() == 0)
        return;
    logLine("HDRBatchWindow::DoLeaveBatchWindowActions()");
    MP_SetTimingLog(m_iSavedTimingLog);
    MP_SetPanoramaMode(m_iSavedPanoramaMode);
    if (m_pHost)
        m_pHost->setStructureType(m_iSavedStructureType);
    MP_SetTonemappingMultipleMode(m_iSavedTonemappingMultipleMode);
    MP_SetBatchMode(0);
    if (m_pHost) {
        m_pHost->freeAllTextures();
        // The document's texture overlays need the table back.
        if (m_pHost->hasDocument())
            m_pHost->loadTextures();
    }
}

void HDRBatchWindow::reject()
{
    DoLeaveBatchWindowActions();
    HDRInfoDialog::reject();
}

void HDRBatchWindow::closeEvent(QCloseEvent* event)
{
    DoLeaveBatchWindowActions();
    HDRInfoDialog::closeEvent(event);
}

void HDRBatchWindow::done(int result)
{
    if (m_pHost)
        m_pHost->setInfoDockHtml(m_sKeptInfoHtml);
    defaultClicked();
    MP_SetAnimCount(0.0f);
    CSessionState::instance()->m_bPreviewMode = false;
    HDRInfoDialog::done(result);
}

void HDRBatchWindow::cancelClicked() { close(); }

void HDRBatchWindow::defaultClicked()
{
    m_pSourcePathLineEdit->setText(QString());
    m_pRecursiveCheckBox->setChecked(m_pHost && m_pHost->browserIncludesSubfolders());
    m_pMatchModeComboBox->setCurrentIndex(1);
    setStatus(tr("Bitte gültigen Quell & Zielordner wählen..."));
    g_bBatchDenoiseAuto = true;
    g_iBatchDenoiseStrength = 1;
    hideHoverPreview();
}
