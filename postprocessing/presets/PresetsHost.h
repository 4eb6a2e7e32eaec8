// What the presets dock, its tiles and the combine window need of the main
// window, the options window and the desktop. The main window installs an
// implementation; tests install a fake. Without one the folders are the
// per-user program folder below the home folder, there is no image, no
// add-on, no statistics, questions are answered "no" and dialogs cancelled.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <cstdint>

class CExposureSeries;
class QWidget;

// An RGB48 picture owned by the host; null pixels when there is none.
struct SPresetImage {
    const uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    bool isValid() const { return pixels && width > 0 && height > 0; }
};

class IPresetsHost {
public:
    virtual ~IPresetsHost() = default;

    // ---- folders and style
    // The per-user program folder, ending with "/".
    virtual QString settingsPath();
    // The program folder's system presets: the working folder's "settings/".
    virtual QString systemPresetsPath();
    virtual QString expandStyleSheet(const QString& sheet) { return sheet; }
    virtual bool isAddonLoaded(int index) { return false; }
    virtual QString addonPresetFolder(int index) { return QString(); }
    virtual QString readLastSaveSetting(const QString& key) { return QString(); }
    // The options window's presets folder and safety prompts.
    virtual QString presetsPath() { return QString(); }
    virtual bool safetyPrompts() { return true; }
    // Adds 1 to the named usage counter when the statistics exist.
    virtual void countUsage(const char* counter) {}
    virtual void homepage() {}
    // Why the home page cannot be opened; empty when it can.
    virtual QString homepageUnavailableReason() { return QString(); }

    // ---- the document
    virtual CExposureSeries* exposureSeries() { return nullptr; }
    // The series' reduced preview image and its full size.
    virtual SPresetImage seriesPreviewImage() { return SPresetImage(); }
    virtual int seriesFullWidth() { return 0; }
    virtual int seriesFullHeight() { return 0; }
    // The image shown now (after applying a preset: its result) and the
    // master exposure, in the size of the preview mode.
    virtual SPresetImage currentImage() { return SPresetImage(); }
    virtual SPresetImage masterExposureImage() { return SPresetImage(); }
    virtual QString masterCameraModel() { return QString(); }
    virtual int masterIso() { return -1; }
    virtual bool previewMode() { return true; }
    // Pictures are drawn with the display gamma (options and edit mode).
    virtual bool displayGamma() { return false; }
    // Clicks the image preview's preview-mode button.
    virtual void togglePreviewMode() {}
    // Writes a result picture (quality 1..99 as given, else the options').
    virtual bool writeResultImage(const QString& path, const SPresetImage& image, int quality)
    {
        return false;
    }

    // ---- the variant browser: shows the pictures (8-bit RGB, not owned)
    // and returns the chosen index, -1 closed without choice, -2 cancelled
    // for a new project.
    virtual int runVariantBrowser(const QVector<const uint8_t*>& pictures, int width,
                                  int height, const QStringList& names)
    {
        return -1;
    }
    // The engine's thumbnail progress display (mode 0 none, 1 browser,
    // 2 gallery) and the user's abort request.
    virtual void setThumbnailMode(int mode) {}
    virtual void setThumbnailProgress(float fraction) {}
    virtual void setThumbnailTime(int milliseconds) {}
    virtual bool userAbort() { return false; }
    virtual void clearUserAbort() {}
    virtual void processEvents() {}

    // ---- seams: dialogs, answers, clock, desktop, fatal exit
    // A yes/no question (true for yes) and a message with one button.
    virtual bool askQuestion(QWidget* parent, const QString& title, const QString& text,
                             const QString& yes, const QString& no,
                             const QString& styleSheet = QString())
    {
        return false;
    }
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text,
                                 const QString& button, const QString& styleSheet = QString())
    {
    }
    // A name input; false when cancelled.
    virtual bool askText(QWidget* parent, const QString& title, const QString& label,
                         QString* text, const QString& okText, const QString& cancelText,
                         const QString& styleSheet)
    {
        return false;
    }
    virtual QStringList openFileNames(QWidget* parent, const QString& title,
                                      const QString& folder, const QString& filter)
    {
        return QStringList();
    }
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& proposal,
                                 const QString& filter)
    {
        return QString();
    }
    virtual QString existingFolder(QWidget* parent, const QString& title, const QString& folder)
    {
        return QString();
    }
    // Seconds since 1970 UTC and a monotonic millisecond clock.
    virtual qint64 currentUtcSeconds();
    virtual qint64 elapsedMs();
    virtual void openUrl(const QUrl& url) {}
    // No system preset at all: the critical box, then the program ends.
    virtual void fatalNoPresets(const QString& title, const QString& text);
};

// The installed host, or the neutral one when none is installed.
IPresetsHost& presetsHost();
void setPresetsHost(IPresetsHost* host);
