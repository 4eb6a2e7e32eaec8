// The post-processing dock's view of the main window and its neighbours.
// Installed while the window lives.
#pragma once

#include "postprocessing/dock/PostProcessingDockHost.h"

// Forward declarations are enough here because the header only stores and returns pointers.
class HDRMainWindow;
class HDRPresetsDockWidget;

// Forwards the post-processing dock's requests to the main window and its neighbours. Most methods
// fall back to a neutral result when the target widget does not exist yet.
class CMainWindowPostProcessingDockHost : public IPostProcessingDockHost
{
public:
    explicit CMainWindowPostProcessingDockHost(HDRMainWindow* window);
    ~CMainWindowPostProcessingDockHost() override;

    void highlightDock() override;
    QString expandStyleSheet(const QString& sheet) override;
    void setGreenButtonStyle(QPushButton* button) override;
    void setRedButtonStyle(QPushButton* button) override;
    bool askQuestion(QWidget* parent, const QString& title, const QString& text) override;
    void togglePreviewModeButton() override;
    int showGeometryPainter(HDRPositionPicker* picker, const QString& name) override;
    int chooseTexture(int minimum, int maximum, int value) override;
    void recalculateSeries() override;
    const uint16_t* masterExposureImage(int* width, int* height) override;
    // Out parameters must be non-null. The size is 0×0 and the result null while no result picture
    // is available.
    const uint16_t* resultImageBuffer(int* width, int* height) override;
    bool isMouseOverPreviewImage() override;
    void exportToHostApplication() override;
    void closeMainWindow() override;
    QString addonOperatorXml(int index) override;
    bool isAddonLoaded(int index) override;
    bool safetyQuestions() override;
    void setLuminanceWeights(float red, float green, float blue) override;
    QString presetTitlePrefix(int filterButton) override;
    // highlighted is optional; the return value alone tells whether a tile with that title exists.
    bool findPresetTile(const QString& title, bool* highlighted) override;
    void selectPresetTile(const QString& title) override;
    void scrollPresetsToSelected() override;
    void holdResultDisplay(bool on) override;
    void showHeldResult() override;
    void repaintPreview() override;
    void clickPresetFilterButton(int filterButton) override;
    bool isPresetFilterButtonChecked(int filterButton) override;
    void activateFirstVisiblePreset() override;
    void stopPresetPreviews() override;
    void updatePresetPreviews(bool onlyHighlighted) override;
    void setGreyScaleForAll(float colour, float saturation) override;
    void setFilmTypeForAll(int filmType) override;
    bool showStencilPainter() override;
    int runVariantBrowser(const QVector<const uint8_t*>& pictures, int width, int height,
                          const QStringList& names) override;
    void countUse(const char* counter) override;

private:
    // Read from the window on each call rather than cached, so a presets dock created after this
    // host is still found, and null is returned before it exists.
    HDRPresetsDockWidget* presets() const;

    // Not owned; this host does not delete the window.
    HDRMainWindow* m_pWindow;
};
