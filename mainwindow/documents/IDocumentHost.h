// What the documents module needs of the main window: option snapshots,
// the series' master exposure, the crop window's subtitle painter and the
// exposure blend of the series. The main window implements it; tests fake it.
#pragma once

#include <QString>

class QPainter;
struct SCropData;
struct SExposureBlendSet;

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
};
