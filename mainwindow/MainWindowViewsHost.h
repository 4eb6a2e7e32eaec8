// The image tools' view of the main window: its settings folder, style and
// questions, the series and its pictures, and the preview's mode buttons.
// Installed while the window lives.
#pragma once

#include "views/ViewsHost.h"

class HDRMainWindow;

class CMainWindowViewsHost : public IViewsHost
{
public:
    explicit CMainWindowViewsHost(HDRMainWindow* window);
    ~CMainWindowViewsHost() override;

    SHostImage currentImage() override;
    SHostImage seriesPreviewImage() override;
    QSize seriesSize() override;
    QString settingsPath() override;
    QString openCurveFileDialog() override;
    QString saveCurveFileDialog() override;
    bool safetyPromptsEnabled() override;
    QString expandStyleSheet(const QString& sheet) override;
    bool askQuestion(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                     const QString& no) override;
    QPoint cursorPos() override;

    void previewModeToggled(bool on) override;
    void realTimeModeToggled(bool on) override;
    void refreshClicked() override;
    void updateRadar(float x, float y) override;
    void recordDocumentChange() override;
    QPixmap masterExposurePixmap() override;
    QPixmap currentViewPixmap() override;
    bool hasSeries() override;
    int seriesExposureCount() override;
    CExposure* seriesExposure(int index) override;
    CExposure* seriesMaster() override;
    int seriesActiveCount() override;
    QSize seriesPreviewSize() override;
    void swapSeriesExposures(int i, int j) override;
    void calcGlobalWeights(int method) override;
    void recalculateSeries(bool forced) override;
    bool postProcessingStage() override;
    SHostImage seriesImage() override;
    SHostImage resultImage() override;
    SHostImage masterExposureImage() override;
    bool viewGamma() override;
    // The preview's mirror, flip and rotate buttons.
    void imageCommand(EImageCommand command) override;

private:
    HDRMainWindow* m_pWindow;
};
