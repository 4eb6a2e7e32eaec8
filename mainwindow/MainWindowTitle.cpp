// The main window's title and its filter-plug-in mode.
#include "HDRMainWindow.h"

#include "MainWindowText.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "title/WindowTitle.h"

#include <QAction>

void HDRMainWindow::updateWindowTitle()
{
    SWindowTitleDocument document;
    document.filterMode = isFilterPluginMode();
    document.projectPath = m_sProjectPath;
    document.unsavedChanges = saveProjectAct && saveProjectAct->isEnabled();
    if (m_pExposureSeries) {
        document.hasSeries = true;
        if (m_pExposureSeries->m_pMaster)
            document.masterPath = m_pExposureSeries->m_pMaster->FilePath();
        document.exposureCount = int(m_pExposureSeries->m_Exposures.size());
    }
    setWindowTitle(windowTitleText(m_sCaptionText, document));
}

void HDRMainWindow::showImportApplication(const QString& application, const QString& pluginType)
{
    m_PluginTexts.importApplication = application;
    m_PluginTexts.pluginType = pluginType;
    updateWindowTitle();
}

bool HDRMainWindow::isFilterPluginMode() const
{
    return isFilterPluginType(m_PluginTexts.pluginType);
}

// The refusal takes the way of the window's other message boxes, so that
// whoever answers those (the question seam) sees it as well.
void HDRMainWindow::showPluginModeMessage(int kind)
{
    const QString text = pluginModeMessageText(kind);
    if (text.isEmpty())
        return;
    if (hasQuestionSeam())
        informUser(QMessageBox::Information, SMainWindowText::tr("Info"), text);
    else
        showPluginModeBox(this, kind);
}
