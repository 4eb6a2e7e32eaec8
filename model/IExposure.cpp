#include "IExposure.h"

#include "DisplayPictures.h"
#include "ExposureHelpers.h"
#include "ModelHost.h"

#include "GUI/Progress.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<int> g_instances{0};

// Replaces a buffer with a new one of the given values; false when it cannot
// be had (the old one is released either way).
bool reallocate(uint16_t*& buffer, int64_t values)
{
    std::free(buffer);
    buffer = values > 0 ? static_cast<uint16_t*>(std::malloc(size_t(values) * 2)) : nullptr;
    return buffer != nullptr;
}

}  // namespace

int64_t rgb48Values(int width, int height) { return int64_t(width) * int64_t(height) * 3; }

IExposure::IExposure() { ++g_instances; }

IExposure::~IExposure()
{
    releaseImages();
    if (--g_instances == 0)
        releaseDisplayScratch();
}

int IExposure::instanceCount() { return g_instances.load(); }

void IExposure::releaseImages()
{
    std::free(m_pImage);
    std::free(m_pPreviewImage);
    m_pImage = nullptr;
    m_pPreviewImage = nullptr;
}

bool IExposure::Allocate()
{
    const bool ok = reallocate(m_pImage, rgb48Values(m_iWidth, m_iHeight)) &&
                    reallocate(m_pPreviewImage, rgb48Values(m_iPreviewWidth, m_iPreviewHeight)) &&
                    reserveDisplayScratch(int64_t(m_iWidth) * m_iHeight);
    if (!ok) {
        ReportOutOfMemory();
        return false;
    }
    Clear();
    return true;
}

void IExposure::Clear()
{
    if (m_pImage)
        std::memset(m_pImage, 0, size_t(rgb48Values(m_iWidth, m_iHeight)) * 2);
    if (m_pPreviewImage)
        std::memset(m_pPreviewImage, 0, size_t(rgb48Values(m_iPreviewWidth, m_iPreviewHeight)) * 2);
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
    const bool given = fitSizeKeepingAspect(targetWidth, targetHeight, width, height);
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
