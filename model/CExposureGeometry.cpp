// Cropping, turning and mirroring of an exposure: the images and correction
// maps of both sizes move together; weight maps are derived data and stay.
#include "CExposure.h"

#include "MP_State.h"
#include "analysis/masks/MP_WeightMaps.h"
#include "image/MP_Resample.h"
#include "image/MP_Statistics.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Moves rows of `channels` values from the rectangle to the start of the
// same buffer; rows go top to bottom, each with an overlap-safe move.
template <typename T>
void compact(T* buffer, int width, int channels, int left, int top, int newWidth, int newHeight)
{
    // A null buffer is skipped, so callers need not check maps that were never made.
    if (!buffer)
        return;
    // Row r is read from ((top + r) * width + left) * channels. That is never before its
    // destination r * newWidth * channels, so moving rows in order never overwrites a row not yet
    // moved. Example: width 10, left 2, top 1 and 3 channels move row 0 from element 36 to element
    // 0.
    for (int r = 0; r < newHeight; ++r)
        std::memmove(buffer + int64_t(r) * newWidth * channels,
                     buffer + (int64_t(top + r) * width + left) * channels,
                     size_t(newWidth) * channels * sizeof(T));
}

// A quarter turn or a mirror of one buffer through the temporary block.
enum class ETurn { Left, Right, Mirror, Flip };

// Copies the whole buffer into temporary, which must hold width * height * channels * sizeof(T)
// bytes. Each pixel is then written to its new index. After Left or Right the rows are height
// long. Example: a 3 x 2 buffer turned Left sends (0, 0) to index (3 - 1 - 0) * 2 + 0 = 4, which
// is row 2, column 0 of a 2-wide image.
template <typename T>
void turn(T* buffer, int width, int height, int channels, ETurn how, void* temporary)
{
    if (!buffer || width < 1 || height < 1)
        return;
    const size_t bytes = size_t(width) * height * channels * sizeof(T);
    std::memcpy(temporary, buffer, bytes);
    const T* in = static_cast<const T*>(temporary);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int64_t to = 0;
            switch (how) {
            case ETurn::Left:  // (x, y) → (y, width - 1 - x) in an image height wide
                to = int64_t(width - 1 - x) * height + y;
                break;
            case ETurn::Right:  // (x, y) → (height - 1 - y, x)
                to = int64_t(x) * height + (height - 1 - y);
                break;
            case ETurn::Mirror:
                to = int64_t(y) * width + (width - 1 - x);
                break;
            case ETurn::Flip:
                // Flip reverses the row order and keeps columns; Mirror reverses the columns
                // within each row.
                to = int64_t(height - 1 - y) * width + x;
                break;
            }
            const T* from = in + (int64_t(y) * width + x) * channels;
            std::memcpy(buffer + to * channels, from, channels * sizeof(T));
        }
    }
}

}  // namespace

// right and bottom are exclusive. A rectangle outside the frame or with no area is ignored. Weight
// maps are neither compacted nor resized.
void CExposure::CropBuffers(int left, int top, int right, int bottom, bool rebuildPreview)
{
    if (left < 0 || top < 0 || right > m_iWidth || bottom > m_iHeight || right <= left || bottom <= top)
        return;
    const int newWidth = right - left, newHeight = bottom - top;
    float fitWidth = 0.0f, fitHeight = 0.0f;
    MP_FitToMegapixels(float(newWidth), float(newHeight), MP_GetPreviewMegapixels(), &fitWidth,
                       &fitHeight, nullptr);
    // The fitted size is truncated to whole pixels.
    const int previewWidth = int(fitWidth), previewHeight = int(fitHeight);
    const int64_t previewPixels = int64_t(previewWidth) * previewHeight;
    // Preview buffers are replaced only when the new preview needs more pixels; a smaller crop
    // keeps using the larger blocks.
    if (previewPixels > int64_t(m_iPreviewWidth) * m_iPreviewHeight) {
        // Take all three larger buffers before giving up any old one.
        auto* image = static_cast<uint16_t*>(std::calloc(size_t(previewPixels) * 3, 2));
        auto* weight = static_cast<uint16_t*>(std::calloc(size_t(previewPixels), 2));
        auto* correction = static_cast<int16_t*>(std::calloc(size_t(previewPixels), 2));
        // On any failed allocation all three new blocks are freed and nothing is changed, sizes
        // included.
        if (!image || !weight || !correction) {
            std::free(image);
            std::free(weight);
            std::free(correction);
            ReportOutOfMemory();
            return;
        }
        // The swaps put the new blocks in place and hand the old ones to the locals, which are
        // freed next.
        std::swap(m_pPreviewImage, image);
        std::swap(m_pPreviewWeightMap, weight);
        std::swap(m_pPreviewCorrectionMap, correction);
        std::free(image);
        std::free(weight);
        std::free(correction);
    }
    // Full-size buffers are compacted in place and keep their old allocation.
    compact(m_pImage, m_iWidth, 3, left, top, newWidth, newHeight);
    compact(m_pCorrectionMap, m_iWidth, 1, left, top, newWidth, newHeight);
    m_iWidth = newWidth;
    m_iHeight = newHeight;
    m_iPreviewWidth = previewWidth;
    m_iPreviewHeight = previewHeight;
    if (m_pPreviewCorrectionMap)
        std::memset(m_pPreviewCorrectionMap, 0, size_t(previewPixels) * 2);
    // Without a rebuild, the preview image keeps stale content in its new size until MakePreview
    // runs.
    if (rebuildPreview)
        MakePreview();
}

void CExposure::MakePreview()
{
    MakePreviewImage();
    MakeMapPreview();
}

void CExposure::MakePreviewImage()
{
    // Samples the whole full-size image, from (0, 0) to (width, height), into the preview; nothing
    // is done when either buffer is missing.
    if (m_pImage && m_pPreviewImage)
        MP_UI_zoomPreviewPicture(float(m_iPreviewWidth), float(m_iPreviewHeight), float(m_iPreviewWidth),
                                 float(m_iWidth), float(m_iHeight), 0.0f, 0.0f, float(m_iWidth),
                                 float(m_iHeight), m_pImage, m_pPreviewImage);
}

void CExposure::MakeMapPreview()
{
    if (m_pCorrectionMap && m_pPreviewCorrectionMap)
        MP_ResampleSignedMap(m_iPreviewWidth, m_iPreviewHeight, m_iPreviewWidth, m_iWidth, m_iHeight,
                             0.0f, 0.0f, float(m_iWidth), float(m_iHeight), m_pCorrectionMap,
                             m_pPreviewCorrectionMap);
}

template <typename Transform>
void CExposure::transformAll(Transform transform, bool swapSides)
{
    // 6 bytes per pixel is three 2-byte channels at full size. If allocation fails, nothing is
    // turned and the file orientation is kept.
    void* temporary = std::malloc(size_t(int64_t(m_iWidth) * m_iHeight * 6));
    if (!temporary)
        return;
    // Weight maps are not turned.
    transform(m_pImage, m_iWidth, m_iHeight, 3, temporary);
    transform(m_pCorrectionMap, m_iWidth, m_iHeight, 1, temporary);
    transform(m_pPreviewImage, m_iPreviewWidth, m_iPreviewHeight, 3, temporary);
    transform(m_pPreviewCorrectionMap, m_iPreviewWidth, m_iPreviewHeight, 1, temporary);
    std::free(temporary);
    // Turned by the user: what the file's orientation says no longer applies.
    m_iFileOrientation = 0;
    if (swapSides) {
        // The sides are swapped only after every buffer has been turned, because turn uses the old
        // width and height.
        std::swap(m_iWidth, m_iHeight);
        std::swap(m_iPreviewWidth, m_iPreviewHeight);
    }
}

namespace {

// Carries the direction as a template parameter. One functor then serves both the uint16_t and the
// int16_t buffers in transformAll.
template <ETurn How>
struct STurnAll
{
    template <typename T>
    void operator()(T* buffer, int width, int height, int channels, void* temporary) const
    {
        turn(buffer, width, height, channels, How, temporary);
    }
};

}  // namespace

// Quarter turns swap width and height; Mirror and Flip keep them.
void CExposure::RotateLeft() { transformAll(STurnAll<ETurn::Left>{}, true); }
void CExposure::RotateRight() { transformAll(STurnAll<ETurn::Right>{}, true); }
void CExposure::Mirror() { transformAll(STurnAll<ETurn::Mirror>{}, false); }
void CExposure::Flip() { transformAll(STurnAll<ETurn::Flip>{}, false); }
