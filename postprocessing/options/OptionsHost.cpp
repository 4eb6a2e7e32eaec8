/*
 * Provides the services the options window draws from outside: the user settings path, disk size,
 * program path and Qt dialogs. optionsHost returns an installed substitute if setOptionsHost set
 * one. Otherwise it returns a function-static real instance created on first use.
 */
#include "OptionsHost.h"

#include "GUI/Dialogs.h"
#include "app/windows/WindowHelpers.h"
#include "engine/MP_State.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace {

// A box of the options window carries the window's title ("Einstellungen"):
// without one the window manager would title it with the program's file.
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    HDRMessageBox box(parent, icon, parent ? parent->window()->windowTitle() : QString(), text, QString(),
                      QCoreApplication::translate("HDROptionsWindow", "Ok"));
    box.exec();
}

class CRealOptionsHost final : public IOptionsHost
{
public:
    QString settingsFolder() const override { return userSettingsPath(); }

    double diskSizeGiB(const QString& folder) const override
    {
        // Both values start at -1, so if the query leaves total untouched the result counts as
        // unknown. The free size is discarded.
        double total = -1.0, free = -1.0;
        MP_GetDiskSpace(folder.toLocal8Bit().constData(), &total, &free);
        return total;
    }

    QString programPath() const override { return QCoreApplication::applicationFilePath(); }

    void warning(QWidget* parent, const QString& text) override { showBox(parent, QMessageBox::Warning, text); }
    void notice(QWidget* parent, const QString& text) override { showBox(parent, QMessageBox::Information, text); }

    QString chooseFolder(QWidget* parent, const QString& caption, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
    }

    QString chooseProgram(QWidget* parent, const QString& caption, const QString& start) override
    {
        return QFileDialog::getOpenFileName(parent, caption, start);
    }
};

// This pointer is not owned. Passing nullptr to setOptionsHost restores the real services.
IOptionsHost* g_pInstalledHost = nullptr;

} // namespace

IOptionsHost& optionsHost()
{
    static CRealOptionsHost real;
    return g_pInstalledHost ? *g_pInstalledHost : real;
}

void setOptionsHost(IOptionsHost* host) { g_pInstalledHost = host; }
