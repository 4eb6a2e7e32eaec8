// What the widget library needs of the main window. The main window installs
// an implementation when it exists; before that the link is null and the
// widgets fall back to neutral behaviour (no centring, no info dock).
#pragma once

#include <QString>

class QWidget;

class IMainWindowLink
{
public:
    virtual ~IMainWindowLink() = default;

    // The main window itself (for geometry and as a parent).
    virtual QWidget* mainWidget() = 0;

    // The checkable info-window toggle of the main window.
    virtual bool isInfoWindowChecked() const = 0;
    // Sets the toggle without signals and shows or hides the info dock.
    virtual void setInfoWindowChecked(bool checked) = 0;

    // The info dock: its help text as HTML, a new text, hiding it.
    virtual QString infoDockHelpHtml() const = 0;
    virtual void setInfoDockHtml(const QString& html) = 0;
    virtual void hideInfoDock() = 0;

    // The image preview's sub-caption (radius sliders name themselves there).
    virtual void setPreviewSubCaption(const QString& text) = 0;
};

// The installed link, null while no main window exists.
IMainWindowLink* mainWindowLink();
void setMainWindowLink(IMainWindowLink* link);
