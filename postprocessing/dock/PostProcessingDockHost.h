// What the post-processing dock needs of the windows around it: the main
// window (style, questions, preview, images, geometry painter, export), the
// options window (safety questions, luminance weights), the presets dock
// (tiles by title, filter buttons, previews) and the add-on catalogues. The
// main window installs a host; without one the dock works on its own with
// neutral answers (no images, no presets, questions shown as message boxes).
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

class HDRPositionPicker;
class QPushButton;
class QWidget;

class IPostProcessingDockHost {
public:
    virtual ~IPostProcessingDockHost() = default;

    // --- Main window ---
    // Marks the post-processing dock as the current workflow stage.
    virtual void highlightDock() {}
    // The style sheet with the STYLE_ placeholders of the chosen style filled.
    virtual QString expandStyleSheet(const QString& sheet);
    virtual void setGreenButtonStyle(QPushButton*) {}
    virtual void setRedButtonStyle(QPushButton*) {}
    // A yes/no question ("Ja" / "Nein"); true when answered yes.
    virtual bool askQuestion(QWidget* parent, const QString& title, const QString& text);
    // Toggles the preview's preview-mode button (which re-renders).
    virtual void togglePreviewModeButton() {}
    // Runs the geometry painter on the picker; 1 when accepted.
    virtual int showGeometryPainter(HDRPositionPicker*, const QString&) { return 0; }
    // Texture chooser for a slider's range and value; the chosen slot.
    virtual int chooseTexture(int, int, int value) { return value; }
    // Recomputes the series' image preparation (no follow-up dock update).
    virtual void recalculateSeries() {}
    // The master exposure image and the post-processing result buffer (RGB48,
    // the series' size), or null.
    virtual const uint16_t* masterExposureImage(int* width, int* height);
    virtual const uint16_t* resultImageBuffer(int* width, int* height);
    // The mouse is over the preview's image label.
    virtual bool isMouseOverPreviewImage() { return false; }
    // Hands the result back to the host application of a plug-in job.
    virtual void exportToHostApplication() {}
    // Closes the main window (the save prompt is already off).
    virtual void closeMainWindow() {}
    // Runs the stencil painter on the post-processing result; true when the
    // user closed it (false also when there is no result).
    virtual bool showStencilPainter() { return false; }
    // Shows the pictures (8-bit RGB, not owned) in the variant browser; the
    // chosen index, -1 for none, -2 when a new project cancelled it.
    virtual int runVariantBrowser(const QVector<const uint8_t*>&, int, int, const QStringList&) { return -2; }
    // Adds one use to a counter of the usage statistics.
    virtual void countUse(const char*) {}
    // The add-on's operator catalogue path and whether the add-on is loaded.
    virtual QString addonOperatorXml(int) { return QString(); }
    virtual bool isAddonLoaded(int) { return false; }

    // --- Options window ---
    virtual bool safetyQuestions() { return true; }
    // Sets the options' weight sliders and the engine's luminance weights.
    virtual void setLuminanceWeights(float red, float green, float blue);

    // --- Presets dock ---
    // The text before " ISO <n>" in the titles of filter button n's tiles.
    virtual QString presetTitlePrefix(int) { return QString(); }
    // Whether a tile has exactly this title; its preview label's highlight.
    virtual bool findPresetTile(const QString&, bool* highlighted)
    {
        if (highlighted)
            *highlighted = false;
        return false;
    }
    // Applies the tile (its chain runs on the image at once) and highlights it.
    virtual void selectPresetTile(const QString&) {}
    virtual void scrollPresetsToSelected() {}
    // While held back, tile selections still run their chains (and measure
    // the result noise) but the picture, histogram and fit are not redrawn;
    // releasing shows the current result once when a run was held back.
    virtual void holdResultDisplay(bool) {}
    // While held back: draws the last run's result now (nothing after a
    // failed run). Releasing does not draw that chain's result again.
    virtual void showHeldResult() {}
    // Paints the preview again: the level search's busy text goes with it
    // once the search has ended.
    virtual void repaintPreview() {}
    virtual void clickPresetFilterButton(int) {}
    virtual bool isPresetFilterButtonChecked(int) { return false; }
    virtual void activateFirstVisiblePreset() {}
    virtual void stopPresetPreviews() {}
    virtual void updatePresetPreviews(bool) {}
    virtual void setGreyScaleForAll(float, float) {}
    virtual void setFilmTypeForAll(int) {}
};

// The installed host, or the neutral one when none is installed.
IPostProcessingDockHost& postProcessingDockHost();
void setPostProcessingDockHost(IPostProcessingDockHost* host);
