// The main window's add-on steps, slots and accessors: each forwards to the
// add-on manager.
#include "HDRMainWindow.h"

#include "addons/CAddonManager.h"
#include "app/ProgramInfo.h"
#include "documents/LastSaveSettings.h"
#include "postprocessing/options/HDROptionsWindow.h"

void HDRMainWindow::removeUnusedAddonFiles() { m_pAddonManager->removeUnusedAddonFiles(); }

void HDRMainWindow::AddonLoadAllInformation() { m_pAddonManager->AddonLoadAllInformation(); }

// The dialog starts in the options' presets folder, else in the last dialog
// folder, else in the program's own "addons/" folder, where the shipped
// add-ons lie.
void HDRMainWindow::importAddonClicked()
{
    QString folder = m_pOptionsWindow ? m_pOptionsWindow->presetsPath() : QString();
    if (folder.isEmpty())
        folder = readLastSaveSetting(QStringLiteral("lastDialogPath"));
    if (folder.isEmpty())
        folder = Program::programFolderPath() + QStringLiteral("/addons/");
    m_pAddonManager->importAddonClicked(folder);
}

void HDRMainWindow::importAddon(const QString& path) { m_pAddonManager->importAddon(path); }

void HDRMainWindow::removeAddonClicked() { m_pAddonManager->removeAddonClicked(); }

void HDRMainWindow::infoAddonClicked() { m_pAddonManager->infoAddonClicked(); }

bool HDRMainWindow::isAddonLoaded(int n) const { return m_pAddonManager->table().isAddonLoaded(n); }

QString HDRMainWindow::addonOperatorXml(int n) const { return m_pAddonManager->table().addonOperatorXml(n); }

QString HDRMainWindow::addonPresetFolder(int n) const { return m_pAddonManager->table().addonPresetFolder(n); }

STextureGroups HDRMainWindow::requestedTextureGroups() const
{
    return m_pAddonManager->table().requestedTextureGroups();
}

void HDRMainWindow::LoadAllTextures() { loadTextures(requestedTextureGroups()); }
