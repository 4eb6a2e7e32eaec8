// Loading a list of image files into the series, the import pre-processing
// and the RAW development of all members.
#include "CExposureSeries.h"

#include "ExposureHelpers.h"
#include "ImageLoader.h"
#include "ImportScaling.h"
#include "EngineRunLock.h"
#include "ModelHost.h"
#include "ModelTiming.h"
#include "RawAdjustChain.h"

#include "GUI/Progress.h"
#include "MP_State.h"
#include "image/MP_Resample.h"
#include "model/ExposureTexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// A later image within half to twice the first one's pixels and of about
// its aspect takes exactly the first one's size.
bool fitsFirstSize(int fw, int fh, int w, int h)
{
    // q is the first image's pixel count over the later one's. For 4000 x 3000 against 3000 x
    // 2000, q is 2.0 and the aspects are 1.33 and 1.5, a difference under 0.25, so it fits. max(1,
    // ...) keeps a zero size from dividing by zero.
    const float q = float(int64_t(fw) * fh) / float(std::max<int64_t>(1, int64_t(w) * h));
    const float a1 = float(fw) / float(std::max(1, fh)), a2 = float(w) / float(std::max(1, h));
    if (MP_GetTimingLog())
        std::cout << "Size Fixed: " << fw << "," << fh << " - Actual: " << w << "," << h << "\n  Quotient: " << q
                  << " -> Scale: " << -1 << " -> Aspect fixed: " << a1 << " - Actual: " << a2 << std::endl;
    return q >= 0.5f && q <= 2.0f && std::fabs(a1 - a2) < 0.25f;
}

// The pictures of the entries with a path, in their order: decoded here
// where an entry brings none, turned upright where it brings one decoded as
// stored. The entries' bitmaps pass to the result and are cleared.
VecSExp takePictures(VecSExp& images)
{
    // Only entries with a path and no bitmap are queued. The loader's results are consumed in that
    // same order through the decoded counter.
    CImageLoader loader;
    for (const SExp& e : images)
        if (!e.path.isEmpty() && !e.bitmap)
            loader.AddFile(e.path, true);
    loader.Run();
    VecSExp pictures;
    int decoded = 0;
    for (SExp& e : images) {
        // Entries without a path are dropped and any bitmap they bring is unloaded.
        if (e.path.isEmpty()) {
            if (e.bitmap)
                FreeImage_Unload(e.bitmap);
        } else if (e.bitmap) {
            pictures.push_back(SExp{e.path, modelHost().applyExifOrientation(e.bitmap), e.rawPreviewLuminance});
        } else {
            pictures.push_back(SExp{e.path, loader.m_Bitmaps.value(decoded, nullptr),
                                    loader.m_RawPreviewLuminances.value(decoded, -1.0f)});
            ++decoded;
        }
        // Cleared so that the bitmap has one owner, the result.
        e.bitmap = nullptr;
    }
    return pictures;
}

}  // namespace

// The first picture fixes the size. Later pictures that fit it are rescaled to exactly that size.
// The first reduction recorded is kept for the load. Once AddExposure reports the series full, the
// remaining pictures are unloaded. Only when members were added does the series sort, run the
// import pre-processing over all members, and compute the HDR.
void CExposureSeries::LoadImages(VecSExp& images)
{
    beginProgressLevel(1, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));
    m_LoadReduction = SPictureReduction();
    if (!AcquireReserve()) {
        progressText(2, QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."), 2);
        ReleaseReserve();
        return;
    }
    const size_t membersBefore = m_Exposures.size();
    VecSExp pictures = takePictures(images);
    beginProgressLevel(2, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildvorbereitung"));

    int firstWidth = 0, firstHeight = 0;
    size_t k = 0;
    bool full = false;
    for (; k < pictures.size() && !full; ++k) {
        SExp& e = pictures[k];
        progressMessage(2,
                        fileNameFromPath(e.path) + QStringLiteral(": ") +
                            SExposureSeriesText::tr("Bild wird vorbereitet"),
                        0, float(k + 1) / float(pictures.size()));
        if (e.bitmap) {
            const int w = int(FreeImage_GetWidth(e.bitmap)), h = int(FreeImage_GetHeight(e.bitmap));
            const bool fixed = firstWidth > 0 && fitsFirstSize(firstWidth, firstHeight, w, h);
            SPictureReduction reduction;
            e.bitmap = rescaleBitmap(e.bitmap, -1.0f, fixed ? firstWidth : -1, fixed ? firstHeight : -1, &reduction);
            if (!m_LoadReduction.isSet())
                m_LoadReduction = reduction;
            // Taken after rescaling, so later pictures match the rescaled first one.
            if (firstWidth == 0) {
                firstWidth = int(FreeImage_GetWidth(e.bitmap));
                firstHeight = int(FreeImage_GetHeight(e.bitmap));
            }
        }
        full = AddExposure(e);
        if (full)
            progressText(
                2,
                SExposureSeriesText::tr("Die maximale Anzahl ladbarer Bilddateien ist erreicht."),
                1);
    }
    bool leftOver = false;
    // k already points past the picture that filled the series, because that picture was added
    // before the loop's increment.
    for (; k < pictures.size(); ++k) {
        leftOver = true;
        if (pictures[k].bitmap)
            FreeImage_Unload(pictures[k].bitmap);
    }
    if (leftOver)
        progressText(2, SExposureSeriesText::tr("Es konnten nicht alle Bilder geladen werden."), 2);
    UpdateMaster();
    if (m_Exposures.size() > membersBefore) {
        SortByLuminance();
        ReleaseReserve();
        RunImportPreprocessing(nullptr);
        modelHost().recordLargestImage(int64_t(m_iWidth) * m_iHeight);
        CalcHDR(false);
    }
    ReleaseReserve();
}

namespace {

// Values below 0.5 map onto 0.2..0.5 (0 gives 0.2, 0.25 gives 0.35). Values from 0.5 up pass
// unchanged, so the mapping is continuous at 0.5.
float alignFactor(float x) { return x < 0.5f ? 0.2f + 0.6f * x : x; }

}  // namespace

// The order is alignment, then exposure optimisation, then the rebuild of synthetic members, then
// deghosting. Deghosting is skipped when the run is limited to one member.
void CExposureSeries::RunImportPreprocessing(CExposure* only)
{
    modelHost().applyLuminanceWeights();
    const SImportOptions o = modelHost().importOptions();
    const bool align = o.alignment && (o.alignDisplacement || o.alignRotation || o.alignZoom || o.alignDetail ||
                                       o.alignMicroDetails);
    if (align)
        Align(2, o.alignDisplacement, o.alignRotation, o.alignZoom, o.alignDetail, o.alignMicroDetails,
              alignFactor(o.alignRadius), alignFactor(o.alignAccuracy), o.alignCrop, o.alignInterpolation,
              o.alignRefine, only);
    if (o.optimize && o.optimizeExposure)
        OptimizeLatitude();
    if (align || o.optimize)
        RebuildSyntheticExposures();
    if (o.deghost && !only)
        AutoDeghost(o.deghostSharpness);
}

// Holds the engine lock throughout: the development runs engine kernels on
// the shared scratch buffer, which a preset thumbnail rendering on a worker
// thread would otherwise free and reallocate underneath it.
void CExposureSeries::DevelopRaw(SRawValueBlock values)
{
    const CEngineRunGuard engine(&engineRunLock());
    const int32_t timing = MP_GetTimingLog();
    MP_SetTimingLog(0);
    // Counts real members, at least 1, so the progress share below never divides by zero.
    const int n = std::max<int>(1, int(std::count_if(m_Exposures.begin(), m_Exposures.end(),
                                                     [](const CExposure* e) { return !e->Synthetic; })));
    MP_SetProgress(0.0f);
    int k = 0;
    for (CExposure* e : m_Exposures) {
        if (e->Synthetic)
            continue;
        ++k;
        const QString title = QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung") +
                              QString::asprintf(" %d/%d", k, n);
        setProgressTitle(title);
        const CTimingLine clock;
        if (e->m_pImage)
            CalcRAWAdjustOnBuffer(values, this, e->m_iWidth, e->m_iHeight, e->m_pImage, e->m_pImage, 22,
                                  float(k - 1) / float(n), 1.0f / float(n), float(n));
        // The preview is made again from the developed full image.
        if (e->m_pPreviewImage && e->m_pImage)
            MP_UI_zoomPreviewPictureMT(float(e->m_iPreviewWidth), float(e->m_iPreviewHeight), float(e->m_iPreviewWidth),
                                       float(e->m_iWidth), float(e->m_iHeight), 0.0f, 0.0f, float(e->m_iWidth),
                                       float(e->m_iHeight), e->m_pImage, e->m_pPreviewImage);
        setProgressTitle(title);
        progressFraction(22, float(k) / float(n));
        std::cout << "RAW-Adjust " << k << "/" << n << ": " << clock.elapsedMs() << " ms" << std::endl;
    }
    // Synthetic members are skipped above and rebuilt from the developed ones.
    RebuildSyntheticExposures();
    MP_SetTimingLog(timing);
}
