// Preparation of the series' result image: a copy of the master's image,
// sharpened lightly at preview size.
#include "CExposureSeries.h"
#include "DisplayPictures.h"
#include "EngineRunLock.h"
#include "ExposureBuffers.h"

#include "KernelRunner.h"
#include "ModelHost.h"
#include "ModelTiming.h"

#include "GUI/Progress.h"
#include "MP_State.h"
#include "image/MP_CachedTables.h"
#include "model/ExposureTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>

namespace {

// A function-local static shared by every series. It stays invalid until CalcHDR first starts it,
// so the first timing line prints 0.
QElapsedTimer& sinceLastResult()
{
    static QElapsedTimer clock;
    return clock;
}

void sharpenPreview(uint16_t* image, int width, int height)
{
    MP_Params p;
    initKernelParams(&p);
    p.loopstep = MP_GetLoopstep();
    p.previewscalingfactor = MP_GetPreviewScalingFactor();
    p.p[0][0] = 0.4f;
    // Twelve values copied into parameter row 1 and passed to the kernel as they stand.
    const float bell[12] = {0, 0, 0.2f, 0.8f, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 0};
    std::copy(bell, bell + 12, p.p[1]);
    p.p[2][0] = 0.0f;
    p.p[2][1] = 100.0f;
    // Runs in place: the same buffer is the kernel's input and output.
    runKernel("MP_calcPixelSharpen", width, height, image, image, &p);
}

}  // namespace

// The active master's image; without one the last active member darker
// than 0.5, else the middle active member.
CExposure* CExposureSeries::resultSource() const
{
    std::vector<CExposure*> active;
    CExposure* master = nullptr;
    CExposure* darker = nullptr;
    for (CExposure* e : m_Exposures) {
        if (!e->Active)
            continue;
        active.push_back(e);
        if (e->Master)
            master = e;
        // Overwritten for each match, so the last active member darker than 0.5 is used.
        if (e->AvgLuminance < 0.5f)
            darker = e;
    }
    if (master)
        return master;
    if (darker)
        return darker;
    // With four active members the middle one is index 2.
    return active.empty() ? nullptr : active[active.size() / 2];
}

bool CExposureSeries::allocateResultImages()
{
    // When either buffer already exists, only the missing one is allocated.
    if (m_pImage || m_pPreviewImage)
        return AllocateMissing();
    // Short-circuit order: the preview buffer and display scratch are tried only after the full
    // buffer succeeds, and any failure reports out of memory once.
    const bool ok =
        renewZeroedBuffer(m_pImage, rgb48Values(m_iWidth, m_iHeight)) &&
        renewZeroedBuffer(m_pPreviewImage, rgb48Values(m_iPreviewWidth, m_iPreviewHeight)) &&
        reserveDisplayScratch(int64_t(m_iWidth) * m_iHeight);
    if (!ok)
        ReportOutOfMemory();
    return ok;
}

bool CExposureSeries::preparePass(bool preview, bool last, const CTimingLine& sinceStart)
{
    IModelHost& host = modelHost();
    // Set first, since the current image and size used below are taken after the mode changes.
    host.setPreviewMode(preview);
    if (last)
        progressMessage(3, SExposureSeriesText::tr("Berechne HDR-Bild"), 0, 0.0f);
    if (MP_GetTimingLog()) {
        std::printf("------------------------------------\n%11.4f ms Time since last HDR - MP_buffer_size: %llu\n",
                    sinceLastResult().isValid() ? double(sinceLastResult().nsecsElapsed()) / 1e6 : 0.0,
                    static_cast<unsigned long long>(MP_GetScratchBufferCapacity()));
    }
    // Synthetic members made for the other size are re-exposed from the master at their own
    // exposure value; the master itself is never re-exposed.
    for (CExposure* e : m_Exposures)
        if (e->Synthetic && e->m_bSyntheticPreview != preview && m_pMaster && e != m_pMaster)
            e->ReExposeFrom(m_pMaster, e->ExposureValue);
    CExposure* source = resultSource();
    // Having no source image is not a failure: the pass returns true and leaves the result
    // untouched.
    if (!source || !source->currentImage())
        return true;
    if (!currentImage() && !allocateResultImages()) {
        host.criticalMessage(QCoreApplication::translate("IExposure", "Kritischer Fehler"),
                             QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."));
        return false;
    }
    host.applyLuminanceWeights();
    if (last)
        progressMessage(3, SExposureSeriesText::tr("Erzeuge Gewichtungsmaps"), 0, 0.01f);
    MP_FreeScratchBuffer();
    const CTimingLine copyTiming;
    const int width = currentWidth(), height = currentHeight();
    // 6 bytes per pixel, three 16-bit channels, at the size of the current mode; the source must
    // have that same size.
    std::memcpy(currentImage(), source->currentImage(), size_t(width) * size_t(height) * 6);
    copyTiming.print("copy image to HDR");
    if (preview)
        sharpenPreview(currentImage(), width, height);
    QString throughput;
    if (MP_GetTimingLog()) {
        const double ms = sinceStart.elapsedMs();
        // Megapixels per second = pixels/ms/1000; 12,000,000 pixels in 2000 ms give 6.00.
        throughput = QString::asprintf(" (%5.2f Megapixel/s)", double(width) * height / ms / 1000.0);
        std::printf("%11.4f ms HDR calculation time - MP_buffer_size: %llu%s\n", ms,
                    static_cast<unsigned long long>(MP_GetScratchBufferCapacity()), throughput.toUtf8().constData());
    }
    if (last)
        progressMessage(3, SExposureSeriesText::tr("HDR-Berechnung abgeschlossen") + throughput, 0,
                        1.0f);
    return true;
}

bool CExposureSeries::CalcHDR(bool force)
{
    const CEngineRunGuard engine(&engineRunLock());
    IModelHost& host = modelHost();
    if (!force) {
        // The snapshot is compared and then reset in both cases, so the next unforced call
        // compares against a fresh state.
        const bool unchanged = m_Snapshot.Equals(*this);
        m_Snapshot.Reset();
        // A result whose full-size image was dropped is prepared again when
        // the full size is asked for.
        const bool fullImageDropped = !host.previewMode() && m_pPreviewImage && !m_pImage;
        if (unchanged && !fullImageDropped)
            return false;
    }
    const CTimingLine timing;
    // The panorama mode is saved here and restored before returning, even when a pass fails.
    const int32_t panorama = MP_GetPanoramaMode();
    if (MP_GetPanoramaImage() == 1)
        MP_SetPanoramaMode(1);
    MP_SetBusy(1);
    MP_SetMergeParameter(0.0f);
    MP_SetMergeMode(0);
    // Only the document's own series changes the document; a browser's
    // series is made for display.
    if (current() == this)
        host.documentChanged();
    beginProgressLevel(3, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildvorbereitung"));
    host.refreshPendingPreview();
    MP_GetGainTable(host.deghostIntensity());
    const bool fullMode = !host.previewMode();
    // The preview pass always runs. In preview mode it is also the last pass; in full mode a
    // second, full-size pass follows only if the first succeeded.
    bool ok = preparePass(true, !fullMode, timing);
    if (ok && fullMode)
        ok = preparePass(false, true, timing);
    if (fullMode)
        host.setPreviewMode(false);
    // Restarted after every run, so the next timing line measures the time since this result.
    sinceLastResult().start();
    if (ok && !host.postProcessingVisible())
        host.refreshCompareDock();
    MP_SetPanoramaMode(panorama);
    MP_SetBusy(0);
    return ok;
}
