// The add-on commands of the main window without the window: the start-up
// clean-up and load, import, information and removal with their message
// boxes. The file dialog and the boxes go through IAddonDialogs, which the
// window implements and tests fake.
#pragma once

#include "CAddonTable.h"

#include <QMessageBox>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <iosfwd>
#include <memory>

struct SAddonImportResult;
struct SAddonRemovalResult;

class IAddonDialogs
{
public:
    virtual ~IAddonDialogs() = default;
    // The chosen file, or empty.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    // A box with one button ("Ok"); rich is the text format.
    virtual void message(QMessageBox::Icon icon, const QString& title, const QString& text, bool rich) = 0;
    // A question with "Ja" and "Nein" (the default), shown as plain text;
    // true for "Ja".
    virtual bool ask(const QString& title, const QString& text) = 0;
};

class CAddonManager
{
public:
    // dialogParent: the parent of the file dialog and the boxes.
    CAddonManager(const QString& settingsPath, QWidget* dialogParent);
    ~CAddonManager();

    // Other dialogs (tests); null returns to the window's own.
    void setDialogs(IAddonDialogs* dialogs);
    // Where the log lines go (standard output unless set).
    void setLogStream(std::ostream* stream) { m_pLog = stream; }

    // Once at start, in this order: both lists emptied, then the clean-up and
    // the load of the table.
    void removeUnusedAddonFiles();
    void AddonLoadAllInformation();

    // "Addon importieren": the dialog starts in startFolder.
    void importAddonClicked(const QString& startFolder);
    void importAddon(const QString& path);
    void infoAddonClicked();
    void removeAddonClicked();

    const CAddonTable& table() const { return m_Table; }
    const QStringList& importedAddons() const { return m_ImportedAddons; }
    const QStringList& removedAddons() const { return m_RemovedAddons; }

    static QString fileFilter();

private:
    std::ostream& log() const;
    void warn(const QString& text);
    void importMessage(const SAddonImportResult& result);
    void removalMessage(const QString& fileName, const SAddonRemovalResult& result);

    QString m_sSettingsPath;
    std::unique_ptr<IAddonDialogs> m_pOwnDialogs;
    IAddonDialogs* m_pDialogs = nullptr;
    std::ostream* m_pLog = nullptr;
    CAddonTable m_Table;
    QStringList m_ImportedAddons;
    QStringList m_RemovedAddons;
};
