/*
 * Drives the add-on menu commands. Import, information and removal each ask through an
 * IAddonDialogs, call the free functions that do the file work, and report the outcome in a
 * message box. The manager keeps the descriptor table, the settings folder and the names imported
 * and removed in this run. The information box shows those names together with the table. Log
 * output goes to a set stream, or to standard output when none is set.
 */
#include "CAddonManager.h"

#include "AddonImport.h"
#include "AddonInformation.h"
#include "AddonPaths.h"
#include "AddonRemoval.h"
#include "AddonWidgetDialogs.h"

#include "app/FileWrites.h"

#include <iostream>

namespace {

// Removing first keeps each name once; a name handled again moves to the end.
void moveToEnd(QStringList* list, const QString& name)
{
    list->removeAll(name);
    list->append(name);
}

QString restartNote(const char* what)
{
    return QStringLiteral("\r\n\r\n\r\n") +
           addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "NEUSTART erforderlich:")) +
           QStringLiteral("\r\n\r\n") + addonText(what);
}

}  // namespace

CAddonManager::CAddonManager(const QString& settingsPath, QWidget* dialogParent)
    : m_sSettingsPath(settingsPath)
    , m_pOwnDialogs(std::make_unique<CAddonWidgetDialogs>(dialogParent))
    , m_pDialogs(m_pOwnDialogs.get())
{
}

CAddonManager::~CAddonManager() = default;

void CAddonManager::setDialogs(IAddonDialogs* dialogs)
{
    // A null argument points m_pDialogs back at the owned widget dialogs.
    m_pDialogs = dialogs ? dialogs : m_pOwnDialogs.get();
}

std::ostream& CAddonManager::log() const { return m_pLog ? *m_pLog : std::cout; }

QString CAddonManager::fileFilter() { return QStringLiteral("orvik Addon (*.oraddon)"); }

void CAddonManager::removeUnusedAddonFiles()
{
    // The run's lists are cleared first, so the information box reports only what happens after
    // this clean-up. The leading :: on the next call reaches the free function of the same name
    // rather than this member.
    m_ImportedAddons.clear();
    m_RemovedAddons.clear();
    ::removeUnusedAddonFiles(m_sSettingsPath, log());
}

void CAddonManager::AddonLoadAllInformation() { m_Table.load(m_sSettingsPath, log()); }

void CAddonManager::warn(const QString& text)
{
    m_pDialogs->message(QMessageBox::Warning,
                        addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Warnung")), text, false);
}

void CAddonManager::importAddonClicked(const QString& startFolder)
{
    importAddon(
        m_pDialogs->openFileName(addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon importieren")),
                                 startFolder, fileFilter()));
}

void CAddonManager::importAddon(const QString& path)
{
    const SAddonImportResult result = importAddonPackage(m_sSettingsPath, path);
    // An empty path, as from a cancelled dialog, ends here without a message.
    if (result.kind == SAddonImportResult::eNothing)
        return;
    importMessage(result);
    // Only a finished import enters the list shown in the information box.
    if (result.kind == SAddonImportResult::eDone)
        moveToEnd(&m_ImportedAddons, result.fileName);
}

void CAddonManager::importMessage(const SAddonImportResult& result)
{
    const SAddonInfo& info = result.info;
    switch (result.kind) {
    case SAddonImportResult::eIncompatible:
        warn(addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Dieses Addon ist nicht kompatibel zu")) +
             QLatin1Char(' ') + addonProductName());
        break;
    case SAddonImportResult::eTooNew:
        // The required version is printed from the descriptor's three fields, so 1, 21 and 2653
        // print as "V1.21.2653". This program's version comes from addonProgramVersionText.
        warn(addonText(QT_TRANSLATE_NOOP("HDRMainWindow",
                                         "Dieses Addon benötigt mindestens die Programmversion")) +
             QStringLiteral(" V") +
             QString::asprintf("%d.%d.%d", info.iMajorVersion, info.iMinorVersion,
                               info.iBuildVersion) +
             QStringLiteral("\r\n\r\n") +
             addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Ihre Programmversion ist")) +
             QLatin1Char(' ') + addonProgramVersionText());
        break;
    case SAddonImportResult::eUnsafe:
        warn(addonText(QT_TRANSLATE_NOOP("HDRMainWindow",
                                         "Das Addon verweist auf einen Pfad außerhalb seines "
                                         "Ordners und wurde nicht importiert:")) +
             QStringLiteral("\r\n\r\n") + result.detail);
        break;
    case SAddonImportResult::eCopyFailed:
    // Both copy failures share one text; for a write failure the detail goes through
    // fileNotWrittenText first.
    case SAddonImportResult::eWriteFailed:
        warn(addonText(QT_TRANSLATE_NOOP(
                 "HDRMainWindow",
                 "Eine Datei des Addons konnte nicht kopiert werden; es wurde nichts verändert:")) +
             QStringLiteral("\r\n\r\n") +
             (result.kind == SAddonImportResult::eWriteFailed ? fileNotWrittenText(result.detail)
                                                              : result.detail));
        break;
    case SAddonImportResult::eDone:
        m_pDialogs->message(
            QMessageBox::Information,
            addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon importiert")),
            addonText(
                QT_TRANSLATE_NOOP("HDRMainWindow", "Das Addon wurde erfolgtreich importiert.")) +
                restartNote(QT_TRANSLATE_NOOP("HDRMainWindow",
                                              "Um das Addon nutzen zu können, schließen Sie bitte "
                                              "das Programm und starten es erneut.")),
            false);
        break;
    case SAddonImportResult::eNothing:
        break;
    }
}

void CAddonManager::infoAddonClicked()
{
    m_pDialogs->message(QMessageBox::Information,
                        addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon Information")),
                        addonInformationHtml(m_Table, m_ImportedAddons, m_RemovedAddons), true);
}

void CAddonManager::removeAddonClicked()
{
    // The command warns and stops when the table's listed count is zero or
    // installedAddonDescriptors returns no path.
    if (m_Table.listedCount() == 0 || installedAddonDescriptors(m_sSettingsPath).isEmpty()) {
        warn(addonText(QT_TRANSLATE_NOOP("HDRMainWindow",
                                         "Es konnten keine importierten Addons gefunden werden.")));
        return;
    }
    // The dialog opens in "Addons/", but any folder may be chosen.
    QString path =
        m_pDialogs->openFileName(addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon entfernen")),
                                 addonFolder(m_sSettingsPath), fileFilter());
    if (path.isEmpty())
        return;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the file name goes on; removeAddonPackage looks it up in "Addons/" whatever folder was
    // picked.
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // Nothing is deleted unless ask returns true.
    if (!m_pDialogs->ask(addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon entfernen")),
                         fileName + QStringLiteral("\r\n\r\n") +
                             addonText(QT_TRANSLATE_NOOP(
                                 "HDRMainWindow", "Wollen Sie das Addon wirklich entfernen?"))))
        return;
    const SAddonRemovalResult result = removeAddonPackage(m_sSettingsPath, fileName);
    removalMessage(fileName, result);
    // Only a full success enters the removed list, so a partial removal does not show as a pending
    // deactivation.
    if (result.succeeded())
        moveToEnd(&m_RemovedAddons, fileName);
}

void CAddonManager::removalMessage(const QString& fileName, const SAddonRemovalResult& result)
{
    // There are three outcomes. With no list, nothing was removed. If some files stayed, they are
    // listed one per line. Otherwise the command succeeded, and the message carries the restart
    // note.
    if (!result.fileListFound) {
        warn(addonText(QT_TRANSLATE_NOOP(
                 "HDRMainWindow",
                 "Die Dateiliste des Addons wurde nicht gefunden; es wurde nichts entfernt:")) +
             QStringLiteral("\r\n\r\n") + fileName);
        return;
    }
    if (!result.failed.isEmpty()) {
        warn(addonText(QT_TRANSLATE_NOOP(
                 "HDRMainWindow", "Diese Dateien des Addons konnten nicht gelöscht werden:")) +
             QStringLiteral("\r\n\r\n") + result.failed.join(QStringLiteral("\r\n")));
        return;
    }
    m_pDialogs->message(
        QMessageBox::Information, addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Addon entfernt")),
        addonText(QT_TRANSLATE_NOOP("HDRMainWindow", "Das Addon wurde erfolgtreich entfernt.")) +
            restartNote(QT_TRANSLATE_NOOP(
                "HDRMainWindow",
                "Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.")),
        false);
}
