/*
 * One image file's exposure: SetImage takes path, name, kept orientation and both sizes from a
 * bitmap; Allocate and Clear manage the full and preview weight and correction maps; Load converts
 * the bitmap and measures its brightness. ReExpose, ReExposeFrom and MatchRawPreviewLuminance push
 * pictures through the engine's re-expose kernel, with ExposureValue holding the setting the
 * current pixels were made with. Reload reads the stored path again and accepts only the same
 * resolution. AvgLuminance is measured again after each step that changes the pixels.
 */
#include "CExposure.h"

#include "DisplayPictures.h"
#include "ExposureBuffers.h"
#include "ExposureHelpers.h"
#include "ImageLoader.h"
#include "ImportScaling.h"
#include "KernelRunner.h"
#include "ModelHost.h"
#include "ModelTiming.h"
#include "PictureSizeLimit.h"

#include "GUI/Progress.h"
#include "MP_State.h"
#include "image/MP_Statistics.h"
#include "model/ExposureTexts.h"

#include <QCoreApplication>

#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

// Both sides are widened before multiplying, so 50000 x 50000 gives 2,500,000,000 instead of
// overflowing int.
int64_t pixels(int width, int height) { return int64_t(width) * int64_t(height); }

// The orientation a loaded bitmap still needs to show upright: the loader
// marks a picture it turned upright, so one it left as stored keeps its own.
int keptFileOrientation(FIBITMAP* bitmap)
{
    // 1 means already upright, so it and 0 (nothing readable) both give 0.
    const int orientation = exifOrientationOf(bitmap);
    return orientation > 1 ? orientation : 0;
}

}  // namespace

namespace {

// Atomic, so exposures constructed on different threads still get distinct serials; the first one
// is 1.
std::atomic<uint64_t> g_nextSerial{1};

}  // namespace

CExposure::CExposure() : m_uSerial(g_nextSerial++) {}

CExposure::~CExposure()
{
    releaseWeightMaps();
    releaseCorrectionMaps();
}

void CExposure::releaseWeightMaps()
{
    releaseBuffer(m_pWeightMap);
    releaseBuffer(m_pPreviewWeightMap);
}

void CExposure::releaseCorrectionMaps()
{
    releaseBuffer(m_pCorrectionMap);
    releaseBuffer(m_pPreviewCorrectionMap);
}

void CExposure::reportFileError(const QString& text) const
{
    progressText(1, m_sFileName + QStringLiteral(": ") + text, 2);
}

uint16_t* CExposure::currentWeightMap() const { return usesPreview() ? m_pPreviewWeightMap : m_pWeightMap; }
int16_t* CExposure::currentCorrectionMap() const
{
    return usesPreview() ? m_pPreviewCorrectionMap : m_pCorrectionMap;
}

bool CExposure::Allocate()
{
    const int64_t full = pixels(m_iWidth, m_iHeight);
    const int64_t preview = pixels(m_iPreviewWidth, m_iPreviewHeight);
    // The chain stops at the first failure. Weight maps are renewed on every call, but correction
    // maps are allocated only when missing, so painted corrections survive a second Allocate.
    const bool ok = renewBuffer(m_pWeightMap, full) && allocateIfMissing(m_pCorrectionMap, full) &&
                    renewBuffer(m_pPreviewWeightMap, preview) && allocateIfMissing(m_pPreviewCorrectionMap, preview);
    if (!ok) {
        ReportOutOfMemory();
        return false;
    }
    // The base buffers are allocated only after all four maps succeeded.
    return IExposure::Allocate();
}

void CExposure::Clear()
{
    zeroBuffer(m_pWeightMap, pixels(m_iWidth, m_iHeight));
    zeroBuffer(m_pPreviewWeightMap, pixels(m_iPreviewWidth, m_iPreviewHeight));
    // Weight maps are zeroed on every Clear, correction maps only on the first one, so later
    // Clears keep the user's corrections.
    if (!m_bCorrectionMapsCleared) {
        zeroBuffer(m_pCorrectionMap, pixels(m_iWidth, m_iHeight));
        zeroBuffer(m_pPreviewCorrectionMap, pixels(m_iPreviewWidth, m_iPreviewHeight));
        m_bCorrectionMapsCleared = true;
    }
    IExposure::Clear();
}

bool CExposure::SetImage(const QString& path, FIBITMAP* bitmap)
{
    // A null bitmap leaves every member unchanged.
    if (!bitmap) {
        progressText(1, decodeFailureText(path), 2);
        return false;
    }
    // Path, name and orientation are taken before the size check, so a picture that is too large
    // still leaves them set.
    m_sFilePath = path;
    m_sFileName = fileNameFromPath(path);
    m_iFileOrientation = keptFileOrientation(bitmap);
    const unsigned width = FreeImage_GetWidth(bitmap), height = FreeImage_GetHeight(bitmap);
    if (exceedsPictureLimit(width, height)) {
        reportFileError(pictureTooLargeText());
        return false;
    }
    m_iWidth = int(width);
    m_iHeight = int(height);
    float previewWidth = 0.0f, previewHeight = 0.0f;
    // The preview keeps the aspect ratio at the engine's preview megapixel count, truncated to
    // whole pixels.
    MP_FitToMegapixels(float(m_iWidth), float(m_iHeight), MP_GetPreviewMegapixels(), &previewWidth,
                       &previewHeight, nullptr);
    m_iPreviewWidth = int(previewWidth);
    m_iPreviewHeight = int(previewHeight);
    return true;
}

// Convert allocates and clears the buffers itself (the correction maps only
// when missing), so they are not allocated and cleared here a first time.
bool CExposure::Load(FIBITMAP* bitmap, float rawPreviewLuminance)
{
    // Convert takes the bitmap on success and on failure alike.
    if (!Convert(bitmap, rawPreviewLuminance))
        return false;
    AvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
    return true;
}

void CExposure::MatchRawPreviewLuminance(float previewLuminance)
{
    // A negative value (Reload's default -1) means there is no RAW preview brightness to match.
    if (previewLuminance < 0.0f)
        return;
    // The CPU path is forced and the timing log switched off only for this match; both are
    // restored at the end.
    const EMPCalcMode forced = MP_UI_GetCalcForceMode();
    const int32_t timing = MP_GetTimingLog();
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    MP_SetTimingLog(0);
    // The picture counts as neutral before ReExpose, so the kernel maps from 0.5 to the setting.
    ExposureValue = 0.5f;
    const float raw = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
    const float d = previewLuminance - raw;
    const float sign = d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f);
    // Worked example: preview 0.6 and raw 0.4 give d = 0.2, 0.2^0.175 ≈ 0.754, so the setting is
    // 0.5 + 0.377 ≈ 0.877; d = 0 gives 0.5, and the result is clamped to 0.01..1.
    const float setting = std::clamp(sign * 0.5f * std::pow(std::fabs(d), 0.175f) + 0.5f, 0.01f, 1.0f);
    ReExpose(setting);
    // Reset after ReExpose, so the matched picture counts as unadjusted.
    ExposureValue = 0.5f;
    std::printf("Raw:%f, Preview:%f - Slider:%f -> New:%f\n", double(raw), double(previewLuminance),
                double(setting), double(AvgLuminance));
    MP_SetTimingLog(timing);
    MP_UI_SetCalcForceMode(forced);
}

void CExposure::ReExpose(float value)
{
    MP_Params params;
    initKernelParams(&params);
    // p[0][0] is the setting the pixels have now and p[1][0] the target; both images are changed
    // in place, preview first.
    params.p[0][0] = ExposureValue;
    params.p[1][0] = value;
    runKernel("MP_calcPixelReExposePicture", m_iPreviewWidth, m_iPreviewHeight, m_pPreviewImage,
              m_pPreviewImage, &params);
    runKernel("MP_calcPixelReExposePicture", m_iWidth, m_iHeight, m_pImage, m_pImage, &params);
    // Recorded so the next call maps from this setting and not from 0.5 again.
    ExposureValue = value;
    AvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
}

bool CExposure::ReExposeFrom(CExposure* source, float value)
{
    // Without a source the exposure returns to its file, which works only when a path is known.
    if (!source) {
        if (m_sFilePath.isEmpty())
            return false;
        Synthetic = false;
        return Reload();
    }
    // Buffers are made only when there is no image yet, taking the source's sizes.
    if (!m_pImage) {
        m_iWidth = source->m_iWidth;
        m_iHeight = source->m_iHeight;
        m_iPreviewWidth = source->m_iPreviewWidth;
        m_iPreviewHeight = source->m_iPreviewHeight;
        if (!Allocate())
            return false;
    }
    Synthetic = true;
    // A negative value selects the neutral 0.5.
    ExposureValue = value < 0.0f ? 0.5f : value;
    // Remembers whether the synthetic picture was made at preview size, since only the current
    // size is written below.
    m_bSyntheticPreview = usesPreview();
    MP_Params params;
    initKernelParams(&params);
    // The source is treated as neutral (0.5) and re-exposed to the requested value into this
    // exposure's current image.
    params.p[0][0] = 0.5f;
    params.p[1][0] = ExposureValue;
    runKernel("MP_calcPixelReExposePicture", currentWidth(), currentHeight(), source->currentImage(),
              currentImage(), &params);
    AvgLuminance = MP_UI_GetAverageLuminance(float(currentWidth()), float(currentHeight()), currentImage());
    return true;
}

bool CExposure::Reload()
{
    beginProgressLevel(1, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));
    CImageLoader loader;
    loader.AddFile(m_sFilePath, true);
    loader.Run();
    // The first loaded bitmap, or null when loading failed.
    FIBITMAP* bitmap = loader.m_Bitmaps.value(0, nullptr);
    // -1 when the loader has no RAW preview brightness, so no match happens in Load.
    const float luminance = loader.m_RawPreviewLuminances.value(0, -1.0f);
    if (bitmap)
        bitmap = rescaleBitmap(bitmap, -1.0f, -1, -1);
    // Cleared so the EXIF captions are read again on demand.
    m_bExifLoaded = false;
    if (!bitmap) {
        reportFileError(SExposureText::tr("Die Bilddatei konnte nicht neu geladen werden"));
        return false;
    }
    // The buffers are sized for the old resolution, so a different size is refused and the bitmap
    // freed here.
    if (int(FreeImage_GetWidth(bitmap)) != m_iWidth || int(FreeImage_GetHeight(bitmap)) != m_iHeight) {
        reportFileError(
            SExposureText::tr("Die neu geladene Bilddatei hat nicht die passene Auflösung"));
        FreeImage_Unload(bitmap);
        return false;
    }
    // Read before Load, because Convert unloads the bitmap.
    const int orientation = keptFileOrientation(bitmap);
    if (!Load(bitmap, luminance))
        return false;
    // Set only after a successful Load, so a failed reload keeps the old value.
    m_iFileOrientation = orientation;
    const CTimingLine timing;
    AvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
    timing.print("MP_UI_GetAverageLuminance");
    // The reloaded pixels are the file's own, so the setting is neutral again.
    ExposureValue = 0.5f;
    return true;
}

QPixmap CExposure::PlanesPixmap(int targetWidth, int targetHeight)
{
    const int width = currentWidth(), height = currentHeight();
    // The target sizes are adjusted to the current size's aspect ratio; the returned flag is
    // passed on negated.
    const bool given = fitSizeKeepingAspect(targetWidth, targetHeight, width, height);
    return planesToPixmap(currentWeightMap(), currentCorrectionMap(), width, height, targetWidth,
                          targetHeight, !given);
}
