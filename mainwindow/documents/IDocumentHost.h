// What the documents module needs of the main window: option snapshots,
// the series' master exposure, the crop window's subtitle painter and the
// exposure blend of the series. The main window implements it; tests fake it.
#pragma once

#include "views/ViewTypes.h"

#include <QString>

#include <cstdint>

class QPainter;
struct SExposureBlendSet;

// The image the save command hands to the writer.
struct SResultSource
{
    const uint16_t* image = nullptr;  // RGB48
    int width = 0;
    int height = 0;
    bool blend = false;  // the exposure dock is visible: float formats blend the exposures
};

// The options window's image-file controls, copied on the GUI thread so the
// batch and loader threads never read widgets.
struct SImageWriteOptions
{
    float jpegQuality = 1.0f;  // quality slider, normalised 0..1
    bool jpegProgressive = false;
    bool jpegOptimize = false;
    int tiffCompression = 0;   // "nicht komprimiert", "Packbits", "Deflate", "LZW"
    int pngCompression = 0;    // "nicht komprimiert", schnell, normal, maximal
    bool pngInterlace = false;
    bool exifAutoRotate = true;  // RAW window's "automatische Drehung"
};

class IDocumentHost
{
public:
    virtual ~IDocumentHost() = default;

    // The latest snapshot of the options; safe from any thread.
    virtual SImageWriteOptions imageWriteOptions() const = 0;
    // DPI of the series' master exposure; 0 without a series or master.
    virtual int masterExposureDpi() const = 0;
    // Draws the crop setting's subtitle over the painter's whole device.
    virtual void paintSubtitle(QPainter* painter, const SCropData* data) = 0;
    // Fills the set from the series' active exposures (size, images, weight
    // and correction maps, master image, "Kompression"); false without a
    // series. The writer sets the output bitmap.
    virtual bool fillExposureBlendSet(SExposureBlendSet* set) = 0;

    // Saving the result.
    virtual bool postProcessingDockVisible() const = 0;
    // Shows the result crop window "crop_window" and returns its answer.
    virtual SCropResult showResultCropWindow() = 0;
    // The save dialog; empty when cancelled. The filter is preselected and
    // receives the chosen one.
    virtual QString askSaveFileName(const QString& title, const QString& startFile,
                                    const QString& filters, QString* filter) = 0;
    // The options' results folder ("" when unset).
    virtual QString resultsFolder() const = 0;
    virtual QString proposedResultFileName() const = 0;
    virtual bool previewMode() const = 0;
    // A question box with "Ja" (default) and "Nein"; true for "Ja".
    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    // Toggles the central preview's preview-mode button (recomputes the result).
    virtual void togglePreviewModeButton() = 0;
    // The series' merged image while the exposure dock is visible, else the
    // post-processing buffer, at the current (preview or full) size.
    virtual SResultSource resultSource() = 0;
    // File path of the series' master exposure; "" without one.
    virtual QString masterExposurePath() const = 0;
    // Adds 1 to a usage counter, e.g. "m_iImagesSaved".
    virtual void countUsage(const char* counter) = 0;
    // A progress window of one level without show delay, and its end (which
    // waits for "continue" after an error).
    virtual void openProgressWindow() = 0;
    virtual void closeProgressWindow() = 0;
};
