// What the operator chain needs of the program above it: the post-processing
// dock's catalogue, film type, luminance-weight and channel-view state and
// noise display, the main window's document bookkeeping and master image,
// the options window's luminance weights and the statistics. The main window
// installs a host; without one the chain runs as if no dock existed (no
// kernel check, no film type, no channel view, nothing shown).
#pragma once

#include <QString>

#include <cstdint>

class CExposureSeries;
struct SCompactStencils;

class IPostProcessingHost {
public:
    virtual ~IPostProcessingHost() = default;

    // Whether the post-processing dock exists (its catalogue and state).
    virtual bool hasDock() const = 0;
    // The dock's catalogue offers the kernel.
    virtual bool hasKernel(const QString& kernel) const = 0;
    virtual int currentFilmType() const = 0;
    virtual float filmIntensity() const = 0;  // 0..1
    virtual float filmGraining() const = 0;   // 0..1
    virtual bool isAutoLuminanceWeights() const = 0;
    // Channel view: 0 none, 1 luminance, 2 chromaticity, 3..5 red, green,
    // blue, 6 difference to the master exposure.
    virtual int denoiseViewMode() const = 0;
    virtual float differenceAmount() const = 0;  // 0..1
    virtual float sourceNoiseLevel() const = 0;
    // The result noise: its label text and level; level < 0 clears the icon.
    virtual void showResultNoise(const QString& text, float level) = 0;

    // Options window: hands its luminance weights to the engine again.
    virtual void applyLuminanceWeights() = 0;

    // Main window: fit pending for a new document, count a document change
    // and update the title (start of every run that is not a thumbnail).
    virtual void beginDocumentRun() = 0;
    // After a cancelled run: enable and lock the preview's recalculate button.
    virtual void refreshAfterCancel() = 0;
    // The master exposure image of the series (RGB48) and its size, or null.
    virtual const uint16_t* masterExposureImage(int* width, int* height) = 0;
    // The series' depth map size; false when it has none.
    virtual bool depthMapSize(CExposureSeries* series, int* width, int* height) = 0;
    // Statistics: keeps the highest chain run time in milliseconds.
    virtual void addHighestRunTime(int milliseconds) = 0;
    // The preview's ambient frame colour.
    virtual void setFrameColour(uint8_t red, uint8_t green, uint8_t blue) = 0;
    // A message box without parent: title and text already translated.
    virtual void showCritical(const QString& title, const QString& text) = 0;
    // The stencil painter's units for a run over this series (the document's
    // own; none for any other series), or null.
    virtual const SCompactStencils* stencilCorrections(const CExposureSeries*) { return nullptr; }
};

// The installed host, or the neutral one when none is installed.
IPostProcessingHost& postProcessingHost();
void setPostProcessingHost(IPostProcessingHost* host);
