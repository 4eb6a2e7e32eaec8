// The document model's view of the main window: the session's modes, the
// views it refreshes and the noise displays of the post-processing dock.
// Installed while the window lives.
#pragma once

#include "model/ModelHost.h"

class HDRMainWindow;

class CMainWindowModelHost : public IModelHost
{
public:
    explicit CMainWindowModelHost(HDRMainWindow* window);
    ~CMainWindowModelHost() override;

    bool previewMode() const override;
    void applyLuminanceWeights() override;
    bool displayGamma() const override { return false; }
    FIBITMAP* applyExifOrientation(FIBITMAP* bitmap) override { return bitmap; }
    SImportOptions importOptions() const override { return {}; }
    int saveModeFlags() const override;
    FIBITMAP* loadImageToFiBitmap(const QString& path, float* rawPreviewLuminance) override;
    void writeJpeg8(const QString& path, const uint16_t* image, int quality, int width, int height) override;
    void setPreviewMode(bool on) override;
    bool realTimeMode() const override;
    void documentChanged() override;
    void refreshPendingPreview() override {}
    void refreshCompareDock() override;
    bool postProcessingVisible() const override;
    float deghostIntensity() const override { return 0.5f; }
    bool hasPostProcessingDock() const override { return false; }
    void showSourceNoise(float, const QString&) override {}
    void showColourNoise(const QString&) override {}
    void setIsoLabel(int) override {}
    void recordLargestImage(int64_t) override {}
    QString importApplication() const override { return QString(); }
    void criticalMessage(const QString& title, const QString& text) override;

private:
    HDRMainWindow* m_pWindow;
};
