// The operator chain's view of the main window: the document bookkeeping
// of a run, the master image, the frame colour and the messages. The dock's
// own state comes from the post-processing dock.
#pragma once

#include "postprocessing/PostProcessingHost.h"

class HDRMainWindow;

class CMainWindowPostProcessingHost : public IPostProcessingHost
{
public:
    explicit CMainWindowPostProcessingHost(HDRMainWindow* window);
    ~CMainWindowPostProcessingHost() override;

    bool hasDock() const override;
    bool hasKernel(const QString& kernel) const override;
    int currentFilmType() const override;
    float filmIntensity() const override;
    float filmGraining() const override;
    bool isAutoLuminanceWeights() const override;
    int denoiseViewMode() const override;
    float differenceAmount() const override;
    float sourceNoiseLevel() const override;
    void showResultNoise(const QString& text, float level) override;
    void applyLuminanceWeights() override;
    void beginDocumentRun() override;
    void refreshAfterCancel() override;
    const uint16_t* masterExposureImage(int* width, int* height) override;
    bool depthMapSize(CExposureSeries* series, int* width, int* height) override;
    // Statistics row "m_iHighestPPCalcTime" keeps the longest run.
    void addHighestRunTime(int milliseconds) override;
    // The shared frame colour that the preview copies with its next picture.
    void setFrameColour(uint8_t red, uint8_t green, uint8_t blue) override;
    void showCritical(const QString& title, const QString& text) override;
    // The stencil painter's units, for runs over the window's own series.
    const SCompactStencils* stencilCorrections(const CExposureSeries* series) override;

private:
    HDRMainWindow* m_pWindow;
};
