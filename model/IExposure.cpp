/*
 * Manages a document image kept at full size and as a preview, both stored as three 16-bit values
 * per pixel. Allocate and AllocateMissing create the two buffers and reserve a display scratch
 * buffer sized by the full image's pixel count; that scratch is shared by all instances. A
 * program-wide instance count frees the scratch when the last instance is destroyed. Pixmap and
 * HistogramPixmap draw from the preview for any target under 250 pixels on a side; otherwise they
 * draw from whichever image the preview mode makes current.
 */
#include "IExposure.h"

#include "DisplayPictures.h"
#include "ExposureBuffers.h"
#include "ExposureHelpers.h"
#include "ModelHost.h"

#include "GUI/Progress.h"

#include <QCoreApplication>

#include <atomic>

namespace {

// Number of live IExposure objects. The destructor frees the shared display scratch only when this
// count drops to zero, since other instances may still draw with it.
std::atomic<int> g_instances{0};

}  // namespace

// The product is taken in 64 bits: 40000 x 30000 x 3 = 3,600,000,000, which would overflow a
// 32-bit int.
int64_t rgb48Values(int width, int height) { return int64_t(width) * int64_t(height) * 3; }

IExposure::IExposure() { ++g_instances; }

IExposure::~IExposure()
{
    releaseImages();
    // Only the last instance to go frees the scratch.
    if (--g_instances == 0)
        releaseDisplayScratch();
}

int IExposure::instanceCount() { return g_instances.load(); }

void IExposure::releaseImages()
{
    releaseBuffer(m_pImage);
    releaseBuffer(m_pPreviewImage);
}

bool IExposure::Allocate()
{
    // The && stops at the first failure, so the preview is not renewed when the full image fails.
    // The scratch is sized by the full image's pixel count, not the preview's.
    const bool ok = renewBuffer(m_pImage, rgb48Values(m_iWidth, m_iHeight)) &&
                    renewBuffer(m_pPreviewImage, rgb48Values(m_iPreviewWidth, m_iPreviewHeight)) &&
                    reserveDisplayScratch(int64_t(m_iWidth) * m_iHeight);
    if (!ok) {
        ReportOutOfMemory();
        return false;
    }
    // Clear runs only after every allocation has succeeded.
    Clear();
    return true;
}

bool IExposure::AllocateMissing()
{
    // With no buffer at all, this takes the full path, which includes Clear. Otherwise an existing
    // buffer keeps its contents and only the missing one is created.
    if (!m_pImage && !m_pPreviewImage)
        return Allocate();
    const bool ok = allocateIfMissing(m_pImage, rgb48Values(m_iWidth, m_iHeight)) &&
                    allocateIfMissing(m_pPreviewImage, rgb48Values(m_iPreviewWidth, m_iPreviewHeight)) &&
                    reserveDisplayScratch(int64_t(m_iWidth) * m_iHeight);
    if (!ok)
        ReportOutOfMemory();
    return ok;
}

void IExposure::ReleaseFullImage() { releaseBuffer(m_pImage); }

void IExposure::Clear()
{
    zeroBuffer(m_pImage, rgb48Values(m_iWidth, m_iHeight));
    zeroBuffer(m_pPreviewImage, rgb48Values(m_iPreviewWidth, m_iPreviewHeight));
}

void IExposure::ReportOutOfMemory()
{
    progressText(0, QCoreApplication::translate("IExposure", "Es steht nicht genügend Arbeitsspeicher zur Verfügung."), 2);
}

bool IExposure::usesPreview() const { return modelHost().previewMode(); }
int IExposure::currentWidth() const { return usesPreview() ? m_iPreviewWidth : m_iWidth; }
int IExposure::currentHeight() const { return usesPreview() ? m_iPreviewHeight : m_iHeight; }
uint16_t* IExposure::currentImage() const { return usesPreview() ? m_pPreviewImage : m_pImage; }

QPixmap IExposure::Pixmap(int targetWidth, int targetHeight)
{
    const int width = currentWidth(), height = currentHeight();
    // When fitSizeKeepingAspect reports that no target was given, the picture is drawn at its own
    // size through the backdrop variant.
    const bool given = fitSizeKeepingAspect(targetWidth, targetHeight, width, height);
    // Below 250 pixels on either side, the preview is used even when preview mode is off.
    const bool small = targetWidth < 250 || targetHeight < 250;
    const uint16_t* image = small ? m_pPreviewImage : currentImage();
    const int imageWidth = small ? m_iPreviewWidth : width;
    const int imageHeight = small ? m_iPreviewHeight : height;
    if (!given)
        return rgb48ToPixmapWithBackdrop(image, imageWidth, imageHeight, targetWidth, targetHeight);
    return rgb48ToPixmap(image, imageWidth, imageHeight, targetWidth, targetHeight);
}

QPixmap IExposure::HistogramPixmap(int targetWidth, int targetHeight, const SHistogramChannels& channels)
{
    // Both negative means the current size is used. A current size under 250 then still falls
    // through to the preview.
    if (targetWidth < 0 && targetHeight < 0) {
        targetWidth = currentWidth();
        targetHeight = currentHeight();
    }
    if (targetWidth < 250 || targetHeight < 250)
        return histogramPixmap(m_pPreviewImage, m_iPreviewWidth, m_iPreviewHeight, targetWidth,
                               targetHeight, channels);
    return histogramPixmap(currentImage(), currentWidth(), currentHeight(), targetWidth, targetHeight,
                           channels);
}
