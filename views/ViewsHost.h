// What the image tools need of the main window and the layers above them.
// The main window installs an implementation; tests install a fake. Without
// a host the tools see no image, no series and no settings folder, prompts
// are answered "no" and the cursor is at the origin.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>

class CExposure;
class QWidget;

// The image commands of the preview's buttons.
enum EImageCommand { eIMAGE_MIRROR, eIMAGE_FLIP, eIMAGE_ROTATE_LEFT, eIMAGE_ROTATE_RIGHT };

// An RGB48 picture owned by the host; null pixels when there is none.
struct SHostImage {
    const uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    bool isValid() const { return pixels && width > 0 && height > 0; }
};

class IViewsHost {
public:
    virtual ~IViewsHost() = default;

    // The picture the tools work on (the result, or the series image).
    virtual SHostImage currentImage() = 0;
    // The current exposure series' reduced preview image and its full size;
    // both empty without a series.
    virtual SHostImage seriesPreviewImage() = 0;
    virtual QSize seriesSize() = 0;

    // The per-user settings folder, ending with a slash.
    virtual QString settingsPath() = 0;
    // Curve file dialogs; an empty path when cancelled.
    virtual QString openCurveFileDialog() = 0;
    virtual QString saveCurveFileDialog() = 0;
    // "Sicherheitsabfragen immer anzeigen" of the options.
    virtual bool safetyPromptsEnabled() = 0;
    // A style-sheet template with the interface style filled in.
    virtual QString expandStyleSheet(const QString& sheet) = 0;

    // Seams: a yes/no question box (true for yes) and the mouse position.
    virtual bool askQuestion(QWidget* parent, const QString& title, const QString& text,
                             const QString& yes, const QString& no) = 0;
    virtual QPoint cursorPos() = 0;

    // ---- the preview and the docks (neutral unless the main window answers)
    // The preview's buttons: the main window's slots of the same names.
    virtual void previewModeToggled(bool on) {}
    virtual void realTimeModeToggled(bool on) {}
    virtual void refreshClicked() {}
    virtual void imageCommand(EImageCommand command) {}
    // A document change: save-project action, change counter, timeline
    // selection and window title.
    virtual void recordDocumentChange() {}
    // The post-processing dock's magnifier (does nothing without the dock).
    virtual void updateRadar(float x, float y) {}
    // The pictures the right mouse button swaps between.
    virtual QPixmap masterExposurePixmap() { return QPixmap(); }
    virtual QPixmap currentViewPixmap() { return QPixmap(); }

    // The current exposure series: its members (at most three), the master,
    // the reduced preview size and its jobs. Empty without a series.
    virtual bool hasSeries() { return false; }
    virtual int seriesExposureCount() { return 0; }
    virtual CExposure* seriesExposure(int index) { return nullptr; }
    virtual CExposure* seriesMaster() { return nullptr; }
    virtual int seriesActiveCount() { return 0; }
    virtual QSize seriesPreviewSize() { return QSize(); }
    virtual void swapSeriesExposures(int i, int j) {}
    virtual void calcGlobalWeights(int method) {}
    virtual void recalculateSeries(bool forced) {}

    // The compare dock's pictures by stage.
    virtual bool postProcessingStage() { return false; }
    virtual SHostImage seriesImage() { return SHostImage(); }
    virtual SHostImage resultImage() { return SHostImage(); }
    virtual SHostImage masterExposureImage() { return SHostImage(); }
    // The options' "gamma/view" switch.
    virtual bool viewGamma() { return false; }
};

IViewsHost* viewsHost();
void setViewsHost(IViewsHost* host);
// The installed host, or a neutral one that answers as if no main window
// existed.
IViewsHost& activeViewsHost();

// Null-safe access for the tools.
SHostImage hostCurrentImage();
SHostImage hostSeriesPreviewImage();
QSize hostSeriesSize();
QString hostSettingsPath();
bool hostSafetyPrompts();
QString hostExpandStyleSheet(const QString& sheet);
bool hostAskQuestion(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                     const QString& no);
QPoint hostCursorPos();

// The standard question box for a host's askQuestion: an HDRMessageBox with
// the question icon, true when the accept button was clicked.
bool runQuestionBox(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                    const QString& no);
