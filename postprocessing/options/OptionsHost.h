// What the options window needs from outside itself: the per-user program
// folder and the size of the disk that holds it, the program's own path,
// and its modal dialogs (warnings and the folder and program choosers).
// The program runs with the real services; tests install a fake.
#pragma once

#include <QString>

class QWidget;

class IOptionsHost
{
public:
    virtual ~IOptionsHost() = default;

    // The per-user program folder, ending with "/".
    virtual QString settingsFolder() const = 0;
    // Total size of the disk holding folder in GiB; 0 or less when unknown.
    virtual double diskSizeGiB(const QString& folder) const = 0;
    // The running program's executable.
    virtual QString programPath() const = 0;

    // A modal warning with the single button "Ok".
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // A modal notice (information) with the single button "Ok".
    virtual void notice(QWidget* parent, const QString& text) = 0;
    // The folder and program choosers; an empty answer means cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& start) = 0;
    virtual QString chooseProgram(QWidget* parent, const QString& caption, const QString& start) = 0;
};

// The installed host, or the real services when none is installed.
IOptionsHost& optionsHost();
void setOptionsHost(IOptionsHost* host);
