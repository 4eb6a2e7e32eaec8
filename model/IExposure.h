// An image of the document in the engine's working format (three 16-bit
// channels per pixel, rows without gaps, top row first), held at full size
// and as a preview of at most the engine's preview budget. The session's
// preview mode decides which of the two is current.
#pragma once

#include <QPixmap>

#include <cstdint>

struct SHistogramChannels
{
    bool luminance = true, red = true, green = true, blue = true, cumulative = false;
};

class IExposure
{
public:
    IExposure();
    virtual ~IExposure();
    IExposure(const IExposure&) = delete;
    IExposure& operator=(const IExposure&) = delete;

    // Allocates both images (and the display scratch buffer when there is
    // none), then Clear; reports out of memory and returns false on failure.
    virtual bool Allocate();
    // Fills both images with 0.
    virtual void Clear();
    // Allocates the images that are missing (both, through Allocate, when
    // neither is there); reports out of memory and returns false on failure.
    bool AllocateMissing();
    // Drops the full-size image and keeps the preview; the next full-size
    // pass allocates it again.
    void ReleaseFullImage();

    static void ReportOutOfMemory();
    static int instanceCount();

    // Picture of the current image fitted into the target (-1, -1: its own
    // size, which also takes the backdrop colour from the picture).
    QPixmap Pixmap(int targetWidth = -1, int targetHeight = -1);
    QPixmap HistogramPixmap(int targetWidth, int targetHeight, const SHistogramChannels& channels);

    // The current size and image (preview while the preview mode is on).
    bool usesPreview() const;
    int currentWidth() const;
    int currentHeight() const;
    uint16_t* currentImage() const;

    int m_iWidth = -1;
    int m_iHeight = -1;
    uint16_t* m_pImage = nullptr;
    int m_iPreviewWidth = -1;
    int m_iPreviewHeight = -1;
    uint16_t* m_pPreviewImage = nullptr;

protected:
    void releaseImages();
};

// Values per image of a size (3 per pixel), counted in 64 bits.
int64_t rgb48Values(int width, int height);
