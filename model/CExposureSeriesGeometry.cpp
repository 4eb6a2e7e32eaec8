// Cropping, mirroring and turning every member of the series.
#include "CExposureSeries.h"
#include "EngineRunLock.h"

#include "AlignmentThread.h"
#include "DisplayPictures.h"
#include "ExposureBuffers.h"
#include "ModelTiming.h"

#include "MP_State.h"
#include "analysis/align/MP_AlignBitmaps.h"
#include "image/MP_Statistics.h"

#include <cstdio>
#include <iostream>
#include <utility>

// One job of the kind per member, run in rounds of the given size.
void CExposureSeries::runOnEveryMember(int job, int maximumThreads, int left, int top, int right, int bottom)
{
    // Every member gets exactly one job with the same rectangle, and RunAll returns once all of
    // them are done.
    CAlignmentThreadPool pool(maximumThreads);
    for (CExposure* e : m_Exposures) {
        CAlignmentThread* t = pool.AddJob(job);
        t->m_pExposure = e;
        t->m_iLeft = left;
        t->m_iTop = top;
        t->m_iRight = right;
        t->m_iBottom = bottom;
    }
    pool.RunAll();
}

// Crops every member, then sets the series' size (left 10 and right 3990 give width 3980), renews
// its own buffer and the display scratch, and fits a new preview size to the preview megapixels.
// The result is always 0.
int CExposureSeries::Resize(int left, int top, int right, int bottom, bool rebuildPreviews)
{
    const CEngineRunGuard engine(&engineRunLock());
    const CTimingLine timing;
    MP_FreeScratchBuffer();
    runOnEveryMember(rebuildPreviews ? eCROP_WITH_PREVIEW : eCROP, MP_GetMaxBufferCount(m_iWidth, m_iHeight, 6), left,
                     top, right, bottom);
    m_iWidth = right - left;
    m_iHeight = bottom - top;
    if (m_pImage)
        renewBuffer(m_pImage, rgb48Values(m_iWidth, m_iHeight));
    releaseDisplayScratch();
    reserveDisplayScratch(int64_t(m_iWidth) * m_iHeight);
    float previewWidth = 0.0f, previewHeight = 0.0f;
    MP_FitToMegapixels(float(m_iWidth), float(m_iHeight), MP_GetPreviewMegapixels(), &previewWidth, &previewHeight,
                       nullptr);
    m_iPreviewWidth = int(previewWidth);
    m_iPreviewHeight = int(previewHeight);
    if (m_pPreviewImage)
        renewBuffer(m_pPreviewImage, rgb48Values(m_iPreviewWidth, m_iPreviewHeight));
    if (MP_GetTimingLog())
        std::cout << "CExposureSeries::Resize: " << timing.elapsedMs() << " ms" << std::endl;
    return 0;
}

int CExposureSeries::turnEveryMember(int job, const char* what, bool swapSides)
{
    const CEngineRunGuard engine(&engineRunLock());
    const CTimingLine timing;
    MP_FreeScratchBuffer();
    // The thread count is computed for the image grown by 20 on each side.
    const int threads = MP_GetMaxBufferCount(m_iWidth + 20, m_iHeight + 20, 6);
    if (MP_GetTimingLog())
        std::cout << "Using up to " << threads << " threads at 32BIT" << std::endl;
    runOnEveryMember(job, threads);
    // Only the quarter turns swap width and height, for both full and preview size.
    if (swapSides) {
        std::swap(m_iWidth, m_iHeight);
        std::swap(m_iPreviewWidth, m_iPreviewHeight);
    }
    std::printf("%11.4f ms %s\n", timing.elapsedMs(), what);
    return 0;
}

int CExposureSeries::Mirror() { return turnEveryMember(eMIRROR, "Mirror", false); }
int CExposureSeries::Flip() { return turnEveryMember(eFLIP, "Flip", false); }
int CExposureSeries::RotateLeft() { return turnEveryMember(eROTATE_LEFT, "RotateLeft", true); }
int CExposureSeries::RotateRight() { return turnEveryMember(eROTATE_RIGHT, "RotateRight", true); }
