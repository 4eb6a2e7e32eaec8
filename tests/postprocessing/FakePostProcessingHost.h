// A host of the operator chain whose answers the tests set and whose calls
// they read back.
#pragma once

#include "postprocessing/PostProcessingHost.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Each query answers either from a public field that a test sets or from a fixed value: film type
// 0, intensity 1, graining 0.2, no automatic luminance weights, no difference amount, no master
// image and no depth map size. Each notification only appends or counts into a public field that
// the test reads afterwards.
class FakePostProcessingHost : public IPostProcessingHost {
public:
    bool hasDock() const override { return m_bDock; }
    bool hasKernel(const QString& kernel) const override { return m_kernels.contains(kernel); }
    int currentFilmType() const override { return 0; }
    float filmIntensity() const override { return 1.0f; }
    float filmGraining() const override { return 0.2f; }
    bool isAutoLuminanceWeights() const override { return false; }
    int denoiseViewMode() const override { return m_iViewMode; }
    float differenceAmount() const override { return 0.0f; }
    float sourceNoiseLevel() const override { return m_fSourceNoise; }
    // Every text is kept in call order, but only the level of the latest call survives.
    void showResultNoise(const QString& text, float level) override
    {
        m_noiseTexts.append(text);
        m_fShownLevel = level;
    }
    void applyLuminanceWeights() override {}
    void beginDocumentRun() override { ++m_iDocumentRuns; }
    void refreshAfterCancel() override { ++m_iRefreshes; }
    const uint16_t* masterExposureImage(int*, int*) override { return nullptr; }
    bool depthMapSize(CExposureSeries*, int*, int*) override { return false; }
    // The run time itself is dropped; only the number of calls is counted.
    void addHighestRunTime(int) override { ++m_iTimes; }
    void setFrameColour(uint8_t, uint8_t, uint8_t) override {}
    void showCritical(const QString& title, const QString& text) override
    {
        m_criticals.append(title + ": " + text);
    }

    // Without a dock, hasDock answers false until a test turns it on.
    bool m_bDock = false;
    QSet<QString> m_kernels;
    int m_iViewMode = 0;
    // The source noise level answers 1.0 until a test changes it.
    float m_fSourceNoise = 1.0f;
    QStringList m_noiseTexts;
    float m_fShownLevel = 0.0f;
    int m_iDocumentRuns = 0;
    int m_iRefreshes = 0;
    int m_iTimes = 0;
    // Each critical message is stored as "title: text", in call order.
    QStringList m_criticals;
};
