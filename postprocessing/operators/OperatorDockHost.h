// What the HDR operator dock needs of the main window and of the RAW
// development window. The main window installs a host; without one the
// dock's requests reach nobody (no series, nothing to merge or export) and
// its questions are asked with the program's message box.
#pragma once

#include <QString>

#include <cstdint>

class QPushButton;
class QWidget;

// The RAW development window's de-ghosting group.
struct SRawDeghostState {
    bool group = false;
    bool local = true;
    int method = 2;
    float blend = 0.5f;      // normalised slider positions
    float sharpness = 0.5f;
    bool panorama = false;
};

class IOperatorDockHost
{
public:
    virtual ~IOperatorDockHost() = default;

    // RAW development window: takes the dock's de-ghosting controls over;
    // its own de-ghosting group.
    virtual void syncDeghostFromOperatorDock() = 0;
    virtual SRawDeghostState rawDeghostState() const = 0;

    // Main window, each doing nothing without a current series.
    virtual void recalculateDeghosting(bool merge) = 0;
    virtual void clearDeghosting(bool merge) = 0;
    virtual void updateOperatorWithProgress() = 0;
    virtual void saveDepthMap() = 0;
    // The merged image of the current series (RGB48) and its size, or null.
    virtual const uint16_t* seriesImage(int* width, int* height) = 0;
    // The current series' dynamic-range ratio; false without a series.
    virtual bool seriesDynamicRange(float* ratio) const = 0;
    // The image preview's preview-mode button: shown, and a click on it.
    virtual bool previewModeButtonShown() const = 0;
    virtual void togglePreviewMode() = 0;
    virtual void exportToHostApplication() = 0;
    // Closes the main window (the caller has switched the save question off).
    virtual void closeMainWindow() = 0;
    // Usage statistics: adds 1 to the counter when statistics exist.
    virtual void countUsage(const QString& counter) = 0;
    virtual void setGreenButtonStyle(QPushButton* button) = 0;
    virtual void setRedButtonStyle(QPushButton* button) = 0;
    virtual QString expandStyleSheet(const QString& sheet) const = 0;

    // A yes/no question; true for yes.
    virtual bool ask(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The dock's yes/no question in the program's message box (buttons "Ja"
// and "Nein"); true for "Ja".
bool askOperatorDockQuestion(QWidget* parent, const QString& title, const QString& text);

// The installed host, or the neutral one.
IOperatorDockHost& operatorDockHost();
void setOperatorDockHost(IOperatorDockHost* host);
