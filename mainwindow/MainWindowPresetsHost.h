// The presets dock's view of the main window: folders, style, questions,
// dialogs, the current series and image, the result writer, the variant
// browser, the preview-mode switch and the engine's thumbnail progress.
// Installed while the window lives.
#pragma once

#include "postprocessing/presets/PresetsHost.h"

class HDRMainWindow;

// Replaces the critical box and the exit when no system preset exists (test
// programs that build the main window without the program folder).
using FatalNoPresetsHook = void (*)(const QString& title, const QString& text);
void setFatalNoPresetsHook(FatalNoPresetsHook hook);

class CMainWindowPresetsHost : public IPresetsHost {
public:
    explicit CMainWindowPresetsHost(HDRMainWindow* window);
    ~CMainWindowPresetsHost() override;

    QString settingsPath() override;
    QString expandStyleSheet(const QString& sheet) override;
    bool safetyPrompts() override;
    QString readLastSaveSetting(const QString& key) override;
    QString presetsPath() override;
    bool isAddonLoaded(int index) override;
    QString addonPresetFolder(int index) override;
    void countUsage(const char* counter) override;
    void homepage() override;
    QString homepageUnavailableReason() override;
    CExposureSeries* exposureSeries() override;
    SPresetImage seriesPreviewImage() override;
    int seriesFullWidth() override;
    int seriesFullHeight() override;
    SPresetImage currentImage() override;
    SPresetImage masterExposureImage() override;
    QString masterCameraModel() override;
    int masterIso() override;
    bool previewMode() override;
    bool displayGamma() override;
    void togglePreviewMode() override;
    bool writeResultImage(const QString& path, const SPresetImage& image, int quality) override;
    int runVariantBrowser(const QVector<const uint8_t*>& pictures, int width, int height,
                          const QStringList& names) override;
    void setThumbnailMode(int mode) override;
    void setThumbnailProgress(float fraction) override;
    void setThumbnailTime(int milliseconds) override;
    bool userAbort() override;
    void clearUserAbort() override;
    void processEvents() override;
    bool askQuestion(QWidget* parent, const QString& title, const QString& text,
                     const QString& yes, const QString& no, const QString& styleSheet) override;
    void showInformation(QWidget* parent, const QString& title, const QString& text,
                         const QString& button, const QString& styleSheet) override;
    bool askText(QWidget* parent, const QString& title, const QString& label, QString* text,
                 const QString& okText, const QString& cancelText,
                 const QString& styleSheet) override;
    QStringList openFileNames(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& proposal,
                         const QString& filter) override;
    QString existingFolder(QWidget* parent, const QString& title, const QString& folder) override;
    void openUrl(const QUrl& url) override;
    void fatalNoPresets(const QString& title, const QString& text) override;

private:
    HDRMainWindow* m_pWindow;
};
