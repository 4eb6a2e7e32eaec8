/*
 * Keeps the installed post-processing host in a file-local pointer and hands out a neutral host
 * while none is installed, so every caller of postProcessingHost() gets a usable reference.
 */
#include "PostProcessingHost.h"

#include <QMessageBox>

namespace {

// Answers as if no dock existed: every kernel counts as offered, there is no channel view, image
// or depth map, and only critical messages are shown.
class CNeutralHost final : public IPostProcessingHost {
public:
    bool hasDock() const override { return false; }
    bool hasKernel(const QString&) const override { return true; }
    int currentFilmType() const override { return 0; }
    float filmIntensity() const override { return 1.0f; }
    float filmGraining() const override { return 0.2f; }
    bool isAutoLuminanceWeights() const override { return false; }
    int denoiseViewMode() const override { return 0; }
    float differenceAmount() const override { return 0.0f; }
    float sourceNoiseLevel() const override { return 0.0f; }
    void showResultNoise(const QString&, float) override {}
    void applyLuminanceWeights() override {}
    void beginDocumentRun() override {}
    void refreshAfterCancel() override {}
    const uint16_t* masterExposureImage(int*, int*) override { return nullptr; }
    bool depthMapSize(CExposureSeries*, int*, int*) override { return false; }
    void addHighestRunTime(int) override {}
    void setFrameColour(uint8_t, uint8_t, uint8_t) override {}
    void showCritical(const QString& title, const QString& text) override
    {
        QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
    }
};

CNeutralHost g_neutralHost;
IPostProcessingHost* g_pHost = nullptr;

}  // namespace

IPostProcessingHost& postProcessingHost() { return g_pHost ? *g_pHost : g_neutralHost; }

// Passing null makes postProcessingHost() return the neutral host again.
void setPostProcessingHost(IPostProcessingHost* host) { g_pHost = host; }
