// Alignment of the series' members to the master in passes of up to five
// stages, with a crop to the commonly covered area.
#include "CExposureSeries.h"
#include "EngineRunLock.h"

#include "AlignmentThread.h"
#include "KernelRunner.h"
#include "ModelHost.h"
#include "ModelTiming.h"

#include "GUI/Progress.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "analysis/align/MP_AlignBitmaps.h"
#include "analysis/align/MP_AlignQuality.h"
#include "analysis/align/MP_AlignSearch.h"
#include "image/MP_Statistics.h"
#include "model/ExposureTexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <new>

namespace {

// One row of the stage table: the job kind queued for each candidate, the progress text, the
// timing-log label, whether the stage's results narrow the crop rectangle, and whether it is a
// mesh stage.
struct SStage
{
    int job;
    const char* text;
    const char* label;
    // Set only for rotate, scroll and zoom. For these stages report() intersects each job's bounds
    // into the run's rectangle.
    bool collectsRectangle;
    // Mesh rows sit at indices 3 and 4, which is why stageOpen and runStage index meshRun with
    // stage - 3.
    bool mesh;
};

// Rotation, translation, scale, detail mesh, micro mesh.
const SStage kStages[5] = {
    {eALIGN_ROTATE, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Rotate-Bildausrichtung"),
     "AlignRotate", true, false},
    {eALIGN_SCROLL, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Verschiebungs-Bildausrichtung"),
     "AlignScroll", true, false},
    {eALIGN_ZOOM, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Zoom-Bildausrichtung"),
     "AlignZoom", true, false},
    {eALIGN_MESH, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Detail-Bildausrichtung"),
     "AlignDetail", false, true},
    {eALIGN_MESH_DEFAULT,
     QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Mikrodetail-Bildausrichtung"), "AlignMikro",
     false, true},
};

// Runs the re-expose kernel in place, from exposure `from` to `to`. Align calls it in pairs: the
// later call swaps the two values to bring the image back to its level.
void reExpose(uint16_t* image, int width, int height, float from, float to)
{
    MP_Params p;
    initKernelParams(&p);
    p.p[0][0] = from;
    p.p[1][0] = to;
    runKernel("MP_calcPixelReExposePicture", width, height, image, image, &p);
}

// A synthetic member made again from the aligned master.
void reExposeInto(uint16_t* source, uint16_t* destination, int width, int height, float value)
{
    // The master is only read here: the kernel writes from level 0.5 to `value` into the
    // destination buffer.
    MP_Params p;
    initKernelParams(&p);
    p.p[0][0] = 0.5f;
    p.p[1][0] = value;
    runKernel("MP_calcPixelReExposePicture", width, height, source, destination, &p);
}

// Maps a job result code to a translatable message and the message type handed to progressMessage.
// A result code missing from kResults produces no message.
struct SResultText
{
    int code;
    const char* text;
    int type;
};

const SResultText kResults[] = {
    {0, QT_TRANSLATE_NOOP("CExposureSeries", "wurde erfolgreich ausgerichtet"), 0},
    {-5, QT_TRANSLATE_NOOP("CExposureSeries", "erreichte keine Verbesserung"), 1},
    {-4, QT_TRANSLATE_NOOP("CExposureSeries", "benötigt keine Ausrichtung"), 1},
    {-3, QT_TRANSLATE_NOOP("CExposureSeries", "enthält zu wenig Information"), 1},
    {-2, QT_TRANSLATE_NOOP("CExposureSeries", "enthält einen Leerzeiger"), 2},
    {-1, QT_TRANSLATE_NOOP("CExposureSeries", "nicht genug freier Speicher verfügbar"), 2}};

// The state of one alignment call.
struct SAlignRun
{
    // Width, height and master are read from the series at each use, because a crop between passes
    // shrinks the series.
    CExposureSeries& series;
    // Indexed like kStages (rotate, scroll, zoom, detail, micro). Align copies the flags in that
    // order.
    bool enabled[5];
    float radius, quality;
    int interpolation;
    // candidates, excluded and succeeded are parallel by index. excluded persists across passes,
    // while succeeded is reset at the start of every pass.
    std::vector<CExposure*> candidates;
    std::vector<bool> excluded, succeeded;
    // Work areas are shared by the jobs of a stage round robin (see fillJob).
    std::vector<uint8_t*> work;
    uint8_t* reference = nullptr;
    uint8_t* scratch = nullptr;
    // The average match improvement of each stage in the current pass. Align zeroes it per stage,
    // report() sums it, and runStage divides it by the candidate count.
    float gain[5] = {1, 1, 1, 1, 1};
    // Ensures that the detail and micro stages each run at most once per Align call.
    bool meshRun[2] = {false, false};
    int threads = 1, maxPasses = 1;
    // fraction is the overall progress. stageSpan is one stage's share of it, spread over
    // maxPasses passes.
    float fraction = 0.0f, stageSpan = 0.0f;
    // The area covered by every candidate so far in this pass. It starts as the full image and
    // only shrinks.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    explicit SAlignRun(CExposureSeries& s) : series(s) {}
    ~SAlignRun() { freeBuffers(); }

    // The two bitmaps and `areas` work areas of 8 bytes per pixel, all or
    // none.
    bool takeBuffers(int areas)
    {
        // The product is taken in 64 bits, so sizes such as 50000 x 50000 (2.5e9 pixels) do not
        // overflow int.
        const size_t pixels = size_t(int64_t(series.m_iWidth) * series.m_iHeight);
        reference = new (std::nothrow) uint8_t[pixels];
        scratch = new (std::nothrow) uint8_t[pixels];
        bool ok = reference && scratch;
        // Allocation stops at the first failure. The null then left in work is harmless, because
        // delete[] on null does nothing.
        for (int i = 0; ok && i < areas; ++i) {
            work.push_back(new (std::nothrow) uint8_t[pixels * 8]);
            ok = work.back() != nullptr;
        }
        // On failure nothing is kept, so the caller never sees partial buffers.
        if (!ok)
            freeBuffers();
        return ok;
    }
    void freeWorkAreas()
    {
        for (uint8_t* w : work)
            delete[] w;
        work.clear();
    }
    void freeBuffers()
    {
        freeWorkAreas();
        delete[] reference;
        delete[] scratch;
        reference = scratch = nullptr;
    }

    // Non-mesh stages open on every pass when enabled. Mesh stages open only from firstMeshPass on
    // and only once per call. For example, with firstMeshPass 2 and a single pass, detail and
    // micro stay closed.
    bool stageOpen(int stage, int pass, int firstMeshPass) const
    {
        if (!enabled[stage])
            return false;
        return !kStages[stage].mesh || (pass >= firstMeshPass && !meshRun[stage - 3]);
    }

    // The job aligns the candidate's image (target) against the master (source). number counts the
    // jobs queued so far in this stage, so with 3 work areas, jobs 0, 3 and 6 share area 0. work
    // is never empty here, because takeBuffers was asked for at least one area.
    void fillJob(CAlignmentThread* job, size_t index, int number, int pass, int stage) const
    {
        CExposure* master = series.m_pMaster;
        CExposure* e = candidates[index];
        job->m_pExposure = e;
        job->m_pSource = master->m_pImage;
        job->m_pTarget = e->m_pImage;
        job->m_iWidth = series.m_iWidth;
        job->m_iHeight = series.m_iHeight;
        job->m_pReferenceBitmap = reference;
        job->m_iIndex = int(index);
        job->m_pWork = work[size_t(number) % work.size()];
        job->m_iMode = interpolation;
        job->m_iPass = pass;
        // Only the scroll stage receives the radius, and only the detail mesh stage receives
        // quality, grid and match fraction.
        if (stage == 1)
            job->m_fRadius = radius;
        if (stage == 3) {
            job->m_fQuality = quality;
            job->m_fRadius = radius;
            job->m_iGrid = 64;
            job->m_fMatchFraction = 0.9f;
        }
    }

    // Posts the message for the job's result. Gain counts only on result 0. A candidate with no
    // structure, or one that needs no alignment in a mesh stage, is excluded from all later stages
    // and passes.
    void report(const CAlignmentThread* job, int stage)
    {
        const CExposure* e = candidates[size_t(job->m_iIndex)];
        for (const SResultText& r : kResults)
            if (r.code == job->m_iResult)
                progressMessage(
                    6, e->FileName() + QStringLiteral(" ") + SExposureSeriesText::tr(r.text),
                    r.type, fraction);
        if (job->m_iResult == 0) {
            gain[stage] += job->m_fMatchAfter - job->m_fMatchBefore;
            succeeded[size_t(job->m_iIndex)] = true;
        }
        if (job->m_iResult == MP_NOSTRUCTURE || (kStages[stage].mesh && job->m_iResult == MP_NOALIGNNEEDED))
            excluded[size_t(job->m_iIndex)] = true;
        if (MP_GetTimingLog())
            std::cout << job->m_iIndex << " to Master - from " << job->m_fMatchBefore << " to " << job->m_fMatchAfter
                      << " - Error:" << job->m_iResult << std::endl;
        // Intersects the job's bounds into the rectangle. For example, x0 = 0 with a left of 12
        // gives 12, and x1 = 4000 with a right of 3990 gives 3990.
        if (kStages[stage].collectsRectangle) {
            x0 = std::max(x0, job->m_iLeft);
            y0 = std::max(y0, job->m_iTop);
            x1 = std::min(x1, job->m_iRight);
            y1 = std::min(y1, job->m_iBottom);
        }
    }

    // Queues one job per candidate that is not excluded, runs them all, then reads the results in
    // job order.
    void runStage(int stage, int pass)
    {
        CAlignmentThreadPool pool(threads);
        progressText(6, SExposureSeriesText::tr(kStages[stage].text), 0);
        const CTimingLine timing;
        int number = 0;
        for (size_t i = 0; i < candidates.size(); ++i)
            if (!excluded[i])
                fillJob(pool.AddJob(kStages[stage].job), i, number++, pass, stage);
        pool.RunAll();
        for (const CAlignmentThread* job : pool.m_Jobs)
            report(job, stage);
        // The divisor counts excluded candidates as well. With 3 candidates, gains of 0.02 and
        // 0.04 and one candidate excluded, the average is 0.06 / 3 = 0.02.
        gain[stage] /= float(std::max<size_t>(1, candidates.size()));
        if (MP_GetTimingLog())
            std::printf("%11.4f ms %s Gesamt\n", timing.elapsedMs(), kStages[stage].label);
        fraction += stageSpan / float(maxPasses);
        progressFraction(6, fraction);
        // Marks the mesh stage as done so that stageOpen closes it for the remaining passes.
        if (kStages[stage].mesh)
            meshRun[stage - 3] = true;
    }

    // Rebuilt at the start of each pass from the master's current image, which an earlier crop may
    // have shrunk. The smoothing uses scratch as temporary space.
    void buildReference()
    {
        float low = 0, median = 0, high = 0;
        MP_CalcAlignBitmap(series.m_pMaster->m_pImage, reference, series.m_iWidth, series.m_iHeight, &low, &median,
                           &high);
        MP_SmoothBitmap(2, series.m_iWidth, series.m_iHeight, reference, scratch);
    }

    // Widens the rectangle to a minimum size, then crops every member, master included, without
    // rebuilding previews. Align builds the previews at its end. The buffers allocated at the
    // original size stay large enough, because the rectangle never leaves the image.
    void cropToCoveredArea()
    {
        const CTimingLine timing;
        progressText(6, SExposureSeriesText::tr("Unnötige Bereiche werden entfernt"), 0);
        if (MP_GetTimingLog())
            std::cout << "Cropping Images\nOld size: " << series.m_iWidth << "/" << series.m_iHeight << " - "
                      << series.m_iPreviewWidth << "/" << series.m_iPreviewHeight << "\nPlanned Size: " << x0 << ","
                      << y0 << " - " << x1 << "," << y1 << std::endl;
        const int rounds = CExposureSeries::widenCropRectangle(x0, y0, x1, y1, series.m_iWidth, series.m_iHeight);
        if (MP_GetTimingLog())
            std::cout << "Count: " << rounds << " Cropped Size: " << x0 << "," << y0 << " - " << x1 << "," << y1
                      << std::endl;
        series.Resize(x0, y0, x1, y1, false);
        if (MP_GetTimingLog())
            std::cout << "New size: " << series.m_iWidth << "/" << series.m_iHeight << " - "
                      << series.m_iPreviewWidth << "/" << series.m_iPreviewHeight << std::endl;
        // Each crop adds 0.1 of the progress, shared over the passes.
        fraction += 0.1f / float(maxPasses);
        progressFraction(6, fraction);
        if (MP_GetTimingLog())
            std::printf("%11.4f ms Alignment Rescale\n", timing.elapsedMs());
    }
};

}  // namespace

int CExposureSeries::widenCropRectangle(int& x0, int& y0, int& x1, int& y1, int width, int height)
{
    int rounds = 0;
    while (rounds < 1000) {
        if (x1 - x0 >= 250 && y1 - y0 >= 250)
            break;
        ++rounds;
        if (x1 - x0 < 250) {
            --x0;
            ++x1;
        }
        if (y1 - y0 < 250) {
            --y0;
            ++y1;
        }
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width);
        y1 = std::min(y1, height);
    }
    return rounds;
}

// Re-exposes the master and any very dark or bright candidates, runs alignment passes of the
// enabled stages, and crops after a pass when asked. It then restores the exposures, rebuilds the
// synthetic members from the master, and makes the previews of all members.
void CExposureSeries::Align(int firstMeshPass, bool scroll, bool rotate, bool zoom, bool detail, bool micro,
                            float radiusFactor, float qualityFactor, bool crop, int interpolation, bool refine,
                            CExposure* only)
{
    // The engine lock is held for the whole call.
    const CEngineRunGuard engine(&engineRunLock());
    IModelHost& host = modelHost();
    beginProgressLevel(6, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildausrichtung"));
    MP_SetAlignQuality(host.importOptions().alignQuality);
    const int32_t timingLog = MP_GetTimingLog();
    // Timing output is forced on for the call. Every return restores the previous setting.
    MP_SetTimingLog(1);
    MP_UI_CalcZoomTable(interpolation);
    std::cout << "_____________________________________________________________\nAlignment -> Radius: "
              << radiusFactor << " Quality: " << qualityFactor << std::endl;
    progressMessage(6, SExposureSeriesText::tr("Berechne Bildausrichtung"), 0, 0.0f);

    SAlignRun run(*this);
    const bool flags[5] = {rotate, scroll, zoom, detail, micro};
    std::copy(flags, flags + 5, run.enabled);
    run.radius = radiusFactor;
    run.quality = qualityFactor;
    run.interpolation = interpolation;
    const int stages = int(std::count(flags, flags + 5, true));
    // For example, with 4 enabled stages including scroll, each stage gets 0.85 / 4 = 0.2125 of
    // the progress, divided among the passes. With no stage enabled, the divisor is 1.
    run.stageSpan = (scroll ? 0.85f : 0.95f) / float(std::max(1, stages));
    MP_FreeScratchBuffer();
    host.applyLuminanceWeights();
    // Without a master, the call returns before any image or buffer is touched.
    if (!m_pMaster) {
        MP_SetTimingLog(timingLog);
        return;
    }
    // Every buffer is taken before an image is touched: without them the
    // call ends with the series as it was.
    run.threads = MP_GetMaxBufferCount(m_iWidth, m_iHeight, 8);
    // Counts every non-master, non-synthetic member even when `only` limits the candidates. The
    // number of work areas is the lesser of threads and this count, clamped to 1..32. For example,
    // 12 threads and 4 members give 4 areas, and 0 members give 1.
    const int others = int(std::count_if(m_Exposures.begin(), m_Exposures.end(),
                                         [this](const CExposure* e) { return e != m_pMaster && !e->Synthetic; }));
    if (!run.takeBuffers(std::clamp(std::min(run.threads, others), 1, 32))) {
        progressText(6, QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."),
                     2);
        MP_SetTimingLog(timingLog);
        return;
    }
    progressText(6, SExposureSeriesText::tr("Masterbild wird temporär umbelichtet"), 0);
    const float lm = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pMaster->m_pImage);
    // The master goes from 0.5 to 1 - lm (0.3 gives 0.7). It is restored with the same lm after
    // the passes.
    reExpose(m_pMaster->m_pImage, m_iWidth, m_iHeight, 0.5f, 1.0f - lm);
    for (CExposure* e : m_Exposures)
        if (e != m_pMaster && !e->Synthetic && (!only || e == only))
            run.candidates.push_back(e);
    std::cout << run.candidates.size() << " Pictures found for alignment" << std::endl;
    run.excluded.assign(run.candidates.size(), false);

    // Very dark or bright candidates are re-exposed for the search.
    std::vector<float> reExposed(run.candidates.size(), -1.0f);
    const bool brightened = stages > 0 && !run.candidates.empty();
    if (brightened) {
        const CTimingLine timing;
        for (size_t i = 0; i < run.candidates.size(); ++i) {
            CExposure* e = run.candidates[i];
            const float l = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), e->m_pImage);
            if (l <= 0.02f || l >= 0.98f) {
                // For example, l = 0.01 gives 0.9801 and l = 0.99 gives 0.0001.
                reExposed[i] = (1.0f - l) * (1.0f - l);
                progressText(6,
                             e->FileName() + QStringLiteral(" ") +
                                 SExposureSeriesText::tr("wird temporär umbelichtet"),
                             0);
                std::cout << "Umbelichtung von " << l << " auf " << reExposed[i] << 0 << std::endl;
                reExpose(e->m_pImage, m_iWidth, m_iHeight, 0.5f, reExposed[i]);
            }
        }
        std::printf("%11.4f ms Umbelichtung\n", timing.elapsedMs());
    }
    const CTimingLine full;
    MP_SetAlignRefine(refine ? 1 : 0);
    const bool refining = MP_GetAlignRefine() != 0;
    const int minPasses = refining ? 2 : 1;
    // Refinement runs at least 2 passes, and at most the larger of 2 and the quality setting's
    // maximum. Without refinement there is exactly one pass.
    run.maxPasses = refining ? std::max(2, MP_GetAlignQuality().max_passes) : 1;
    std::cout << "Using up to " << run.threads << " threads at 32BIT" << std::endl;
    float overall = 0.0f;
    for (int pass = 1;; ++pass) {
        // The gains read here are still those of the previous pass. For example, with up to 4
        // passes, passes 1 and 2 always run, and pass 3 runs only if pass 2's summed gain exceeded
        // min_pass_gain. The negated test also stops on NaN.
        if (pass > minPasses) {
            const float last = run.gain[0] + run.gain[1] + run.gain[2] + run.gain[3] + run.gain[4];
            if (pass > run.maxPasses || !(last > MP_GetAlignQuality().min_pass_gain))
                break;
        }
        run.buildReference();
        run.succeeded.assign(run.candidates.size(), false);
        // The rectangle is reset to the series' current size, which earlier crops may have
        // reduced.
        run.x0 = 0, run.y0 = 0, run.x1 = m_iWidth, run.y1 = m_iHeight;
        for (int stage = 0; stage < 5; ++stage) {
            // Zeroed even for closed stages, so the sums count only this pass.
            run.gain[stage] = 0.0f;
            if (run.stageOpen(stage, pass, firstMeshPass))
                run.runStage(stage, pass);
        }
        // Candidates that no stage improved in this pass get no jobs in later passes.
        if (MP_GetAlignQuality().drop_unimproved)
            for (size_t i = 0; i < run.candidates.size(); ++i)
                if (!run.succeeded[i])
                    run.excluded[i] = true;
        // The crop runs only when some stage narrowed the rectangle.
        if (crop && (run.x0 > 0 || run.y0 > 0 || run.x1 < m_iWidth || run.y1 < m_iHeight))
            run.cropToCoveredArea();
        // The printed order S R Z D M corresponds to gain indices 1, 0, 2, 3, 4.
        std::printf("Alignment Pass %d - avg.Improvement S:%6.4f R:%6.4f Z:%6.4f D:%6.4f M:%6.4f\n", pass,
                    double(run.gain[1]), double(run.gain[0]), double(run.gain[2]), double(run.gain[3]),
                    double(run.gain[4]));
        overall += run.gain[0] + run.gain[1] + run.gain[2] + run.gain[3] + run.gain[4];
    }
    std::printf("Overall Improvement: %7.5f\n", double(overall));
    // The work areas go now. The reference bitmap and scratch are kept until the previews are
    // done.
    run.freeWorkAreas();
    if (brightened) {
        const CTimingLine timing;
        // Uses the series' current, possibly cropped, size, so it matches the cropped candidate
        // images.
        for (size_t i = 0; i < run.candidates.size(); ++i)
            if (reExposed[i] >= 0.0f)
                reExpose(run.candidates[i]->m_pImage, m_iWidth, m_iHeight, reExposed[i], 0.5f);
        std::printf("%11.4f ms Zurückbelichtung\n", timing.elapsedMs());
    }
    std::printf("%11.4f ms Alignment Full\n", full.elapsedMs());
    progressText(6, SExposureSeriesText::tr("Masterbild wird wieder hergestellt"), 0);
    reExpose(m_pMaster->m_pImage, m_iWidth, m_iHeight, 1.0f - lm, 0.5f);

    progressText(6, SExposureSeriesText::tr("Erstelle Preview Belichtungsreihe"), 0);
    const CTimingLine previews;
    // Synthetic members are regenerated from the restored master, then every member, including the
    // master and synthetic ones, gets a preview job. The pool's scope ends before the timing is
    // printed.
    const int previewThreads = MP_GetMaxBufferCount(m_iWidth, m_iHeight, 0);
    std::cout << "Using up to " << previewThreads << " threads at 32BIT" << std::endl;
    {
        CAlignmentThreadPool pool(previewThreads);
        for (CExposure* e : m_Exposures) {
            if (e->Synthetic && e != m_pMaster && e->m_pImage)
                reExposeInto(m_pMaster->m_pImage, e->m_pImage, m_iWidth, m_iHeight, e->ExposureValue);
            pool.AddJob(eMAKE_PREVIEW)->m_pExposure = e;
        }
        pool.RunAll();
    }
    std::printf("%11.4f ms build Preview exposure\n", previews.elapsedMs());
    run.freeBuffers();
    progressFraction(6, 1.0f);
    MP_SetTimingLog(timingLog);
}
