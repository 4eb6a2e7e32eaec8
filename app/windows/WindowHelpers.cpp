/*
 * Helpers shared by the small windows: tool tip markup, fixed-size buttons, the program name, the
 * settings folder, one-time resource setup, and opening a written page in the system browser with
 * a warning box as fallback.
 */
#include "WindowHelpers.h"

#include "app/MainWindowHost.h"
#include "app/ProgramInfo.h"
#include "app/UrlOpener.h"

#include "GUI/Dialogs.h"
#include "GUI/FittingSize.h"
#include "GUI/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QUrl>

namespace {

// Gives tr() the "BrowserPage" translation context for the texts of this file.
struct SPageText {
    Q_DECLARE_TR_FUNCTIONS(BrowserPage)
};

}  // namespace

QString richToolTip(const QString& text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

QPushButton* makeDialogButton(const QString& caption, const QString& toolTip, int width, int height,
                              QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    GUI::setFittingFixedSize(button, width, height);
    button->setToolTip(richToolTip(toolTip));
    return button;
}

QString programDisplayName()
{
    return QCoreApplication::translate("Program", "VERSION_NAME MIREVAL");
}

QString userSettingsPath()
{
    const IMainWindow* window = currentMainWindow();
    // Falls back to the program's own settings folder when no main window exists yet.
    return window ? window->settingsPath() : Program::settingsFolderPath();
}

void initAppResources()
{
    initGuiResources();
    // The static local runs Q_INIT_RESOURCE once per process however often this is called;
    // initGuiResources is called on every call.
    static const bool done = [] {
        Q_INIT_RESOURCE(mpapp);
        return true;
    }();
    (void)done;
}

QString pageNotShownText(const QString& path)
{
    return SPageText::tr("Kein Programm konnte die Seite anzeigen. Die Seite ist die Datei:") +
           QLatin1Char('\n') + QDir::toNativeSeparators(path);
}

void openPageInBrowser(QWidget* window, const QString& path)
{
    // A page that opens returns at once; otherwise a modal box blocks until it is dismissed.
    if (openExternalUrl(QUrl::fromLocalFile(path)))
        return;
    HDRMessageBox box(window, QMessageBox::Warning, window->windowTitle(), pageNotShownText(path),
                      QString(), SPageText::tr("Ok"));
    box.exec();
}
