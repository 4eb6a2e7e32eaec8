// The document model's view of the main window: the session's modes, the
// views it refreshes, the RAW development window's import options and the
// noise displays of the post-processing dock. Installed while the window
// lives.
#pragma once

#include "model/ModelHost.h"

#include <QMutex>

#include <atomic>

class HDRMainWindow;

class CMainWindowModelHost : public IModelHost
{
public:
    explicit CMainWindowModelHost(HDRMainWindow* window);
    ~CMainWindowModelHost() override;

    bool previewMode() const override;
    void applyLuminanceWeights() override;
    bool displayGamma() const override;
    FIBITMAP* applyExifOrientation(FIBITMAP* bitmap) override;
    SImportOptions importOptions() const override;
    int saveModeFlags() const override;
    FIBITMAP* loadImageToFiBitmap(const QString& path, float* rawPreviewLuminance) override;
    void writeJpeg8(const QString& path, const uint16_t* image, int quality, int width, int height) override;
    void setPreviewMode(bool on) override;
    bool realTimeMode() const override;
    void documentChanged() override;
    void refreshPendingPreview() override;
    void refreshCompareDock() override;
    bool postProcessingVisible() const override;
    float deghostIntensity() const override;
    bool hasPostProcessingDock() const override;
    void showSourceNoise(float noise, const QString& text) override;
    void showColourNoise(const QString& text) override;
    void setIsoLabel(int iso) override;
    void recordLargestImage(int64_t pixels) override;
    QString importApplication() const override;
    void criticalMessage(const QString& title, const QString& text) override;

    // Reads the RAW development window's import options, its automatic
    // rotation and de-ghosting intensity for the loader and job threads; the GUI thread calls it before a load.
    void takeImportSnapshot() const;

private:
    bool onGuiThread() const;

    HDRMainWindow* m_pWindow;
    mutable QMutex m_ImportMutex;
    mutable SImportOptions m_ImportOptions;
    mutable bool m_bAutoRotate = true;
    mutable float m_fDeghostIntensity = 0.5f;
    // The options' "gamma/view" as the GUI thread read it last.
    mutable std::atomic<bool> m_bDisplayGamma{false};
};
