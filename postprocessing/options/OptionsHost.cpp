#include "OptionsHost.h"

#include "GUI/Dialogs.h"
#include "app/windows/WindowHelpers.h"
#include "engine/MP_State.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace {

class CRealOptionsHost final : public IOptionsHost
{
public:
    QString settingsFolder() const override { return userSettingsPath(); }

    double diskSizeGiB(const QString& folder) const override
    {
        double total = -1.0, free = -1.0;
        MP_GetDiskSpace(folder.toLocal8Bit().constData(), &total, &free);
        return total;
    }

    QString programPath() const override { return QCoreApplication::applicationFilePath(); }

    void warning(QWidget* parent, const QString& text) override
    {
        HDRMessageBox box(parent, QMessageBox::Warning, QString(), text, QString(),
                          QCoreApplication::translate("HDROptionsWindow", "Ok"));
        box.exec();
    }

    QString chooseFolder(QWidget* parent, const QString& caption, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
    }

    QString chooseProgram(QWidget* parent, const QString& caption, const QString& start) override
    {
        return QFileDialog::getOpenFileName(parent, caption, start);
    }
};

IOptionsHost* g_pInstalledHost = nullptr;

} // namespace

IOptionsHost& optionsHost()
{
    static CRealOptionsHost real;
    return g_pInstalledHost ? *g_pInstalledHost : real;
}

void setOptionsHost(IOptionsHost* host) { g_pInstalledHost = host; }
