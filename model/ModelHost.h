// What the document model needs of the program above it: the session's
// preview mode, the options window's luminance weights and display-gamma
// switch, the main window's EXIF rotation and document calls, and a
// snapshot of the RAW development window's import options. The program
// installs a host; without one the model reads the session's preview mode and
// runs with neutral answers otherwise (no rotation, 100 % import size, no import
// steps, no display gamma).
#pragma once

#include <FreeImage.h>

#include <QString>

#include <cstdint>

// The import options of the RAW development window, read once per
// conversion.
struct SImportOptions
{
    bool denoise = false;          // denoise group checked
    int denoiseQuality = 1;        // 0 quick (inside the combined pass), 1 and 2 full
    float denoiseStrength = 0.0f;  // slider, normalised 0..1
    bool denoiseDark = false;      // strength adapts to the image's darkness
    bool hotPixels = false;
    bool optimize = false;         // optimisation group checked
    bool optimizeDarkGrey = false;
    bool whiteBalance = false;
    float colourTemperature = 6500.0f;  // Kelvin, 1,000..16,500
    bool colourSpace = false;
    int colourSpaceIndex = 0;           // 0 = sRGB
    bool alignment = false;             // alignment group checked
    bool alignDisplacement = false;
    bool alignDetail = false;
    bool alignMicroDetails = false;
    bool alignRotation = false;         // "Kamerarotation korrigieren"
    bool alignZoom = false;             // "Kamerazoom korrigieren"
    float alignRadius = 0.5f;           // "Suchradius", normalised
    float alignAccuracy = 0.5f;         // "Genauigkeit", normalised
    bool alignCrop = false;             // "automatischer Beschnitt ausgerichteter Bilder"
    int alignInterpolation = 1;         // interpolation combo, 0..6
    bool alignRefine = false;           // "genetischen Algorithmus verwenden"
    int alignQuality = 1;               // getAlignQuality, 0..3
    bool optimizeExposure = false;      // "Belichtung optimieren"
    bool deghost = false;               // deghosting group checked
    float deghostSharpness = 0.5f;      // "RAW DeGhost Slider Schärfe", normalised
    bool deghostLocalMtb = true;        // "use local MTB"
    int scalePercent = 100;  // import scaling of the pixel count, 10..400
    int scaleMethod = 1;     // "RAW Skalierung Methode", 0..5
};

class IModelHost
{
public:
    virtual ~IModelHost() = default;

    // True while operations work on the preview images.
    virtual bool previewMode() const = 0;
    // Hands the options window's luminance weights to the engine again.
    virtual void applyLuminanceWeights() = 0;
    // The options window's "gamma/view" switch.
    virtual bool displayGamma() const = 0;
    // Turns a bitmap by its EXIF orientation when automatic rotation is on;
    // may release the bitmap and return a new one. Called on loader threads.
    virtual FIBITMAP* applyExifOrientation(FIBITMAP* bitmap) = 0;
    virtual SImportOptions importOptions() const = 0;

    // The main window's document calls used by the engine jobs.
    // The side-file filter flags of the project being written or read.
    virtual int saveModeFlags() const = 0;
    // Loads a file (RAW: the preview's luminance through the pointer, then
    // the development) and turns it as applyExifOrientation does; null when
    // unreadable.
    virtual FIBITMAP* loadImageToFiBitmap(const QString& path, float* rawPreviewLuminance) = 0;
    // The high bytes of an RGB48 image as an 8-bit JPEG (paths ending ".jpg").
    virtual void writeJpeg8(const QString& path, const uint16_t* image, int quality, int width, int height) = 0;

    // The session state's flags the series writes or reads.
    virtual void setPreviewMode(bool on) = 0;
    virtual bool realTimeMode() const = 0;
    // The main window's reaction to a recomputed result: save action on,
    // change counter (and timeline selection), window title.
    virtual void documentChanged() = 0;
    virtual void refreshPendingPreview() = 0;
    virtual void refreshCompareDock() = 0;
    // Whether the post-processing dock exists and is visible.
    virtual bool postProcessingVisible() const = 0;
    // The RAW window's "RAW DeGhost Slider Intensität", normalised 0..1.
    virtual float deghostIntensity() const = 0;
    // The post-processing dock's noise displays; false when there is no dock.
    virtual bool hasPostProcessingDock() const = 0;
    // Its source-noise value, the texts beside "Quellbild-Rauschen:" and
    // "Ergebnisbild-Rauschen:", and the noise-level display of both.
    virtual void showSourceNoise(float noise, const QString& text) = 0;
    // The text beside "Quellbild-Farbrauschen:".
    virtual void showColourNoise(const QString& text) = 0;
    virtual void setIsoLabel(int iso) = 0;
    // Usage statistics: keeps the largest image loaded (pixels).
    virtual void recordLargestImage(int64_t pixels) = 0;
    // The source application of the last plug-in job file ("" otherwise).
    virtual QString importApplication() const = 0;
    // A critical message box of the program.
    virtual void criticalMessage(const QString& title, const QString& text) = 0;
};

// The installed host, or the neutral one when none is installed.
IModelHost& modelHost();
void setModelHost(IModelHost* host);
