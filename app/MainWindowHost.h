// What the start-up and the application object need of the main window. The
// main window implements this interface; createMainWindow builds it.
#pragma once

#include <QString>

#include <memory>

class QWidget;

class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    // The window to show once the splash screen has gone.
    virtual QWidget* widget() = 0;
    // A message of a second start: handled like command-line arguments.
    virtual void receiveMessage(const QString& text) = 0;
    // The per-user program folder, ending with "/".
    virtual QString settingsPath() const = 0;
    // Saves the current project to the path when saving is possible now;
    // true when it was written.
    virtual bool saveProjectTo(const QString& path) = 0;
    // The program's home-page address.
    virtual QString homepageUrl() const = 0;
};

// Builds the main window with the OpenCL status (0 ready, -1 failed, -2 not
// tried), the joined command-line arguments and the platform description.
std::unique_ptr<IMainWindow> createMainWindow(int openCLStatus, const QString& arguments,
                                              const QString& platform);

// The main window while it exists (null before and after).
IMainWindow* currentMainWindow();
void setCurrentMainWindow(IMainWindow* window);
