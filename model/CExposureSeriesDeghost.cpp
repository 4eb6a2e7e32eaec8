// Automatic deghosting and the exposure optimisation of the series.
#include "CExposureSeries.h"
#include "EngineRunLock.h"

#include "AlignmentThread.h"
#include "ModelHost.h"
#include "ModelTiming.h"

#include "GUI/Progress.h"
#include "MP_State.h"
#include "analysis/align/MP_AlignBitmaps.h"
#include "analysis/align/MP_DeGhost.h"
#include "image/MP_Statistics.h"
#include "model/ExposureTexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

const char* const kSeparator = "------------------------------------";

}  // namespace

// The radius falls as strength rises. For 2000 x 1000 it is 479 at strength 0, 248.6 at strength
// 0.5 and 18.2 at strength 1.
float CExposureSeries::deghostRadius(int width, int height, float strength)
{
    return float(std::max(width, height)) * (0.5f - 0.48f * strength) * 0.48f - 1.0f;
}

// Blurs the correction maps of the members whose detection marked ghosts.
void CExposureSeries::blurGhostMaps(const std::vector<int>& marked, bool preview, float strength)
{
    // Works either on the preview correction maps at preview size or on the full maps at full
    // size.
    const int w = preview ? m_iPreviewWidth : m_iWidth, h = preview ? m_iPreviewHeight : m_iHeight;
    const CTimingLine timing;
    MP_Params params;
    // The parameter block is zeroed, then only the radius and the second value are set. The same
    // block is shared by every job.
    std::memset(&params, 0, sizeof(params));
    params.p[0][0] = deghostRadius(w, h, strength);
    params.p[1][0] = 2.0f;
    CAlignmentThreadPool pool(MP_GetMaxBufferCount(w, h, 2));
    for (size_t i = 0; i < m_Exposures.size(); ++i) {
        // Only members whose detection result was 1 are blurred. Other results and skipped members
        // are left as they are.
        if (marked[i] != 1)
            continue;
        CAlignmentThread* job = pool.AddJob(eBLUR_MAP);
        job->m_iWidth = w;
        job->m_iHeight = h;
        job->m_pMap = preview ? m_Exposures[i]->m_pPreviewCorrectionMap : m_Exposures[i]->m_pCorrectionMap;
        job->m_pParams = &params;
    }
    pool.RunAll();
    std::printf("%11.4f ms CalcDeGhostBlur()-%s\n", timing.elapsedMs(), preview ? "Preview" : "Fullsize");
}

// Takes a median bitmap of the master's preview as the reference. It runs a detection job on every
// other real member that writes both correction maps, then blurs the marked maps at full and then
// preview size.
void CExposureSeries::AutoDeghost(float strength)
{
    const CEngineRunGuard engine(&engineRunLock());
    IModelHost& host = modelHost();
    beginProgressLevel(8, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Geisterbildkorrektur"));
    progressMessage(8, SExposureSeriesText::tr("Ermittle Geisterbilder"), 0, 0.0f);
    MP_FreeScratchBuffer();
    std::cout << kSeparator << "\nAutomatic De-Ghosting" << std::endl;
    host.applyLuminanceWeights();
    const int bitmapMode = host.importOptions().deghostLocalMtb ? 1 : 0;
    MP_SetDeGhostBitmapMode(bitmapMode);
    MP_SetDeGhostLocalMethod(0);
    // Preview-sized. If this allocation fails or the series is empty, detection is skipped, but
    // progress still completes and free(nullptr) does nothing.
    auto* reference = static_cast<uint8_t*>(std::malloc(size_t(int64_t(m_iPreviewWidth) * m_iPreviewHeight)));
    if (reference && !m_Exposures.empty()) {
        size_t best = 0;
        // The last member flagged Master wins. Without one, member 0 is the reference.
        for (size_t i = 0; i < m_Exposures.size(); ++i)
            if (m_Exposures[i]->Master)
                best = i;
        std::cout << "Find best exposure:\nBest Exposure is " << best << ": " << 0 << std::endl;
        const CTimingLine mtb;
        float t45 = 0, t55 = 0;
        const CExposure* r = m_Exposures[best];
        // The same mode was handed to the engine above, so the reference and detection use the
        // same kind of bitmap.
        if (bitmapMode)
            MP_CalcMedianBitmap2(r->m_pPreviewImage, reference, m_iPreviewWidth, m_iPreviewHeight, &t45, &t55);
        else
            MP_CalcMedianBitmap(r->m_pPreviewImage, reference, m_iPreviewWidth, m_iPreviewHeight, &t45, &t55);
        std::printf("%11.4f ms Reference MTB\n", mtb.elapsedMs());
        progressFraction(8, 0.2f);

        const CTimingLine detection;
        std::vector<int> marked(m_Exposures.size(), 0);
        {
            CAlignmentThreadPool pool(MP_GetMaxBufferCount(m_iWidth, m_iHeight, 1));
            for (size_t i = 0; i < m_Exposures.size(); ++i) {
                CExposure* e = m_Exposures[i];
                if (e->Synthetic || i == best)
                    continue;
                CAlignmentThread* job = pool.AddJob(eDEGHOST);
                job->m_fStrength = strength;
                job->m_iWidth = m_iWidth;
                job->m_iHeight = m_iHeight;
                job->m_iWidth2 = m_iPreviewWidth;
                job->m_iHeight2 = m_iPreviewHeight;
                job->m_pTarget = e->m_pPreviewImage;
                job->m_pReferenceBitmap = reference;
                job->m_pMap2 = e->m_pPreviewCorrectionMap;
                job->m_pMap = e->m_pCorrectionMap;
                job->m_iIndex = int(i);
            }
            pool.RunAll();
            for (const CAlignmentThread* job : pool.m_Jobs)
                marked[size_t(job->m_iIndex)] = job->m_iResult;
        }
        std::printf("%11.4f ms CalcDeGhostWeights()\n", detection.elapsedMs());
        progressMessage(8, SExposureSeriesText::tr("Glätte Geisterbildbereiche"), 0, 0.7f);
        blurGhostMaps(marked, false, strength);
        blurGhostMaps(marked, true, strength);
    }
    progressFraction(8, 1.0f);
    std::free(reference);
}

// Spreads the mean preview luminances of the real members evenly between the lowest and highest
// one. It brightens or darkens each member's full and preview images in place to its target.
void CExposureSeries::OptimizeLatitude()
{
    const int32_t timingLog = MP_GetTimingLog();
    // Timing output is off for the call and restored at the end.
    MP_SetTimingLog(0);
    const CTimingLine timing;
    beginProgressLevel(7, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsoptimierung"));
    const float exponent = MP_GetLatitudeExponent();
    std::cout << kSeparator << "\nOptimizeLatitude -> Exponent: " << exponent << std::endl;
    progressMessage(7, SExposureSeriesText::tr("Berechne Belichtungsreihen Optimierung"), 0, 0.0f);
    progressText(7, SExposureSeriesText::tr("Belichtungen werden ermittelt"), 0);
    const float count = float(std::max<size_t>(1, m_Exposures.size()));
    auto measurable = [](const CExposure* e) { return !e->Synthetic && e->m_pPreviewImage; };
    auto mean = [this](const CExposure* e) {
        return MP_GetMeanLuminance(float(m_iPreviewWidth), float(m_iPreviewHeight), e->m_pPreviewImage);
    };
    float lo = 1.0f, hi = 0.0f;
    int m = 0;
    for (size_t i = 0; i < m_Exposures.size(); ++i) {
        if (measurable(m_Exposures[i])) {
            const float v = mean(m_Exposures[i]);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            ++m;
        }
        // Measuring fills the first 0.1 of the progress, and queueing fills the next 0.7.
        progressFraction(7, float(i + 1) * 0.1f / count);
    }
    std::cout << "Bilder:" << m << " Min: " << lo << " Max:" << hi << std::endl;
    // A range under 0.1 is widened. For lo 0.45 and hi 0.5, lo becomes about 0.264 and hi about
    // 0.660. With no measurable member (lo 1, hi 0) the values stay as they are and m stays 0.
    if (hi - lo < 0.1f) {
        lo = std::pow(lo, 1.0f / 0.6f);
        hi = std::pow(hi, 0.6f);
        std::cout << "Belichtungsdistanz vergrößern Min: " << lo << " Max:" << hi << std::endl;
    }
    // At least three measurable members and a scratch buffer of 6 bytes per preview pixel are
    // needed. Otherwise nothing is changed.
    if (m > 2 && MP_GetScratchBuffer(uint64_t(m_iPreviewWidth) * uint64_t(m_iPreviewHeight) * 6)) {
        CAlignmentThreadPool pool(MP_GetMaxBufferCount(m_iPreviewWidth, m_iPreviewHeight, 7));
        int k = 0;
        for (size_t i = 0; i < m_Exposures.size(); ++i) {
            CExposure* e = m_Exposures[i];
            if (measurable(e)) {
                const float v = mean(e);
                if (v >= lo && v <= hi) {
                    // k counts measurable members in series order, so targets rise along that
                    // order. For example, m = 3, exponent 1, lo 0.2 and hi 0.8 give 0.2, 0.5 and
                    // 0.8.
                    const float target = lo + (hi - lo) * std::pow(float(k) / float(m - 1), exponent);
                    std::printf("%s: %6.4f dlum: %6.4f\n", e->FileName().toUtf8().constData(), double(v), double(target));
                    CAlignmentThread* job = pool.AddJob(eMATCH_BRIGHTNESS);
                    job->m_iWidth = m_iWidth;
                    job->m_iHeight = m_iHeight;
                    job->m_iWidth2 = m_iPreviewWidth;
                    job->m_iHeight2 = m_iPreviewHeight;
                    job->m_fLuminanceFrom = v;
                    job->m_fLuminanceTo = target;
                    // Source equals target, so both sizes are adjusted in place.
                    job->m_pSource = job->m_pTarget = e->m_pImage;
                    job->m_pSource2 = job->m_pTarget2 = e->m_pPreviewImage;
                }
                ++k;
            }
            progressFraction(7, float(i + 1) * 0.7f / count + 0.1f);
        }
        pool.RunAll();
    }
    progressMessage(7, SExposureSeriesText::tr("Belichtungsreihen Optimierung abgeschlossen"), 0,
                    1.0f);
    std::printf("%6.2f ms OptimizeLatitude Full\n", timing.elapsedMs());
    MP_SetTimingLog(timingLog);
}
