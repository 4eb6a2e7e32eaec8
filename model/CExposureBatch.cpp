/*
 * The batch window's exposure: it keeps maps only for the current size and a fixed 0.05 megapixel
 * preview, and its failures are silent. In preview mode Convert resamples the bitmap's rows
 * straight into the preview when it can, so no full-size image is made; otherwise it converts the
 * full image, builds the preview from it and frees the full one. allocateForConversion prepares
 * the buffers for either path, and Load leaves the bitmap with the caller and measures brightness
 * on the preview, which exists in both modes.
 */
#include "CExposureBatch.h"

#include "DisplayPictures.h"
#include "ExposureBuffers.h"
#include "ExposureHelpers.h"
#include "FreeImageConvert.h"
#include "ModelHost.h"
#include "PictureSizeLimit.h"

#include "MP_State.h"
#include "image/MP_Resample.h"
#include "image/MP_Statistics.h"

// Unlike CExposure, no message is shown and no file orientation is kept.
bool CExposureBatch::SetImage(const QString& path, FIBITMAP* bitmap)
{
    if (!bitmap)
        return false;
    const unsigned width = FreeImage_GetWidth(bitmap), height = FreeImage_GetHeight(bitmap);
    if (exceedsPictureLimit(width, height))
        return false;
    m_sFilePath = path;
    m_sFileName = fileNameFromPath(path);
    m_iWidth = int(width);
    m_iHeight = int(height);
    float previewWidth = 0.0f, previewHeight = 0.0f;
    MP_FitToMegapixels(float(m_iWidth), float(m_iHeight), 0.05f, &previewWidth, &previewHeight, nullptr);
    m_iPreviewWidth = int(previewWidth);
    m_iPreviewHeight = int(previewHeight);
    return true;
}

// The fields are references to the members, so renewing a buffer through them replaces the member
// pointer itself.
CExposureBatch::SCurrentMaps CExposureBatch::currentMaps()
{
    if (usesPreview())
        return {m_pPreviewWeightMap, m_pPreviewCorrectionMap, int64_t(m_iPreviewWidth) * m_iPreviewHeight};
    return {m_pWeightMap, m_pCorrectionMap, int64_t(m_iWidth) * m_iHeight};
}

bool CExposureBatch::Allocate()
{
    const SCurrentMaps maps = currentMaps();
    // The correction map is made only when missing, so existing corrections survive.
    if (!renewBuffer(maps.weight, maps.count) || !allocateIfMissing(maps.correction, maps.count)) {
        ReportOutOfMemory();
        return false;
    }
    return IExposure::Allocate();
}

bool CExposureBatch::allocateForConversion(bool intoPreview)
{
    const SCurrentMaps maps = currentMaps();
    // An existing correction map is zeroed in place; a missing one is made zeroed.
    if (maps.correction)
        zeroBuffer(maps.correction, maps.count);
    bool ok = renewZeroedBuffer(maps.weight, maps.count) &&
              (maps.correction || renewZeroedBuffer(maps.correction, maps.count));
    // The image written whole is taken as it comes; the preview resampled
    // from a full-size image starts at 0, as after Clear.
    const int64_t previewValues = rgb48Values(m_iPreviewWidth, m_iPreviewHeight);
    // Going into the preview, only the preview image is renewed uncleared; otherwise the full
    // image is left uncleared (it is written whole) and the preview is zeroed.
    if (ok && intoPreview)
        ok = renewBuffer(m_pPreviewImage, previewValues);
    else if (ok)
        ok = renewBuffer(m_pImage, rgb48Values(m_iWidth, m_iHeight)) &&
             renewZeroedBuffer(m_pPreviewImage, previewValues);
    // Scratch is reserved for the full-size pixel count even when only the preview is made.
    ok = ok && reserveDisplayScratch(int64_t(m_iWidth) * m_iHeight);
    if (!ok)
        ReportOutOfMemory();
    return ok;
}

void CExposureBatch::Clear()
{
    const SCurrentMaps maps = currentMaps();
    zeroBuffer(maps.weight, maps.count);
    zeroBuffer(maps.correction, maps.count);
    IExposure::Clear();
}

bool CExposureBatch::Convert(FIBITMAP* bitmap, float rawPreviewLuminance)
{
    // The old buffers go first, so they are released even when an early check fails.
    releaseImages();
    releaseWeightMaps();
    if (!bitmap || !FreeImage_HasPixels(bitmap) ||
        IsTooSmall(FreeImage_GetWidth(bitmap), FreeImage_GetHeight(bitmap)))
        return false;
    // In preview mode the full-size image would only be resampled into the
    // preview and dropped (unless a RAW preview's brightness is matched on
    // it): the preview is resampled from the bitmap's rows as they are
    // converted instead (for the bitmap whose size SetImage took).
    const bool sizeTaken =
        int(FreeImage_GetWidth(bitmap)) == m_iWidth && int(FreeImage_GetHeight(bitmap)) == m_iHeight;
    // Only when no RAW preview brightness must be matched and the bitmap has the size SetImage
    // took; unusable rows fall through to the full-size path.
    if (usesPreview() && rawPreviewLuminance < 0.0f && sizeTaken) {
        CBitmapRows rows(bitmap);
        if (rows.usable())
            return convertIntoPreview(rows);
    }
    if (!allocateForConversion(false))
        return false;
    // A bitmap of another size than SetImage took does not cover the image.
    if (!sizeTaken)
        zeroBuffer(m_pImage, rgb48Values(m_iWidth, m_iHeight));
    // A nonzero result is a failure; the image is cleared so no half-converted pixels remain.
    if (own_FreeImage_ConvertToRGB16(bitmap, m_pImage, true) != 0) {
        zeroBuffer(m_pImage, rgb48Values(m_iWidth, m_iHeight));
        return false;
    }
    modelHost().applyLuminanceWeights();
    MatchRawPreviewLuminance(rawPreviewLuminance);
    // In preview mode the preview is resampled from the full image and the full image is then
    // dropped.
    if (usesPreview()) {
        MakePreviewImage();
        FreeFullBuffer();
    }
    return true;
}

bool CExposureBatch::convertIntoPreview(CBitmapRows& rows)
{
    if (!allocateForConversion(true))
        return false;
    modelHost().applyLuminanceWeights();
    // Capture-free, so it converts to the plain function pointer the engine takes; user is the
    // CBitmapRows passed below.
    const auto makeRow = [](void* user, int32_t y, uint16_t* row) {
        static_cast<const CBitmapRows*>(user)->convertRow(y, row);
    };
    // The whole image is resampled, so every preview pixel is written.
    if (!MP_UI_zoomPreviewPictureFromRows(float(m_iPreviewWidth), float(m_iPreviewHeight), float(m_iPreviewWidth),
                                          float(m_iWidth), float(m_iHeight), 0.0f, 0.0f, float(m_iWidth),
                                          float(m_iHeight), makeRow, &rows, m_pPreviewImage))
        zeroBuffer(m_pPreviewImage, rgb48Values(m_iPreviewWidth, m_iPreviewHeight));
    // A failed resample leaves a zeroed preview and still returns true.
    return true;
}

bool CExposureBatch::Load(FIBITMAP* bitmap, float rawPreviewLuminance)
{
    if (!Convert(bitmap, rawPreviewLuminance))
        return false;
    // Measured on the preview, because the full image may already be freed.
    AvgLuminance = MP_UI_GetAverageLuminance(float(m_iPreviewWidth), float(m_iPreviewHeight), m_pPreviewImage);
    return true;
}

void CExposureBatch::FreeFullBuffer()
{
    if (!usesPreview())
        return;
    releaseBuffer(m_pImage);
}
