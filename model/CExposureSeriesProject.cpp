// The series in a project: its keys in the project file and one image and
// one correction-map side file per exposure in the data folder.
#include "CExposureSeries.h"
#include "EngineRunLock.h"

#include "AlignmentThread.h"
#include "ModelTiming.h"
#include "PictureSizeLimit.h"
#include "SideFiles.h"

#include "GUI/Progress.h"
#include "MP_State.h"
#include "analysis/align/MP_AlignBitmaps.h"
#include "image/MP_Statistics.h"
#include "model/ExposureTexts.h"
#include "model/IProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

const char* const kSeparator = "------------------------------------";

// The slot number is formatted into the pattern; slot 1 with "CMap%04i.dat" gives "CMap0001.dat"
// in the folder.
QString slotFile(const QString& folder, const char* pattern, int slot)
{
    return folder + QDir::separator() + QString::asprintf(pattern, slot);
}

// Slot 2 and "Active" give "Exposure0002/Active"; writeExposureKeys and readExposureKeys must use
// the same names.
QString key(int slot, const char* name) { return QString::asprintf("Exposure%04i/", slot) + QLatin1String(name); }

void writeExposureKeys(QSettings* s, int i, const CExposure& e)
{
    s->setValue(key(i, "FileName"), e.FileName());
    s->setValue(key(i, "FilePath"), e.FilePath());
    s->setValue(key(i, "Active"), e.Active);
    s->setValue(key(i, "Master"), e.Master);
    s->setValue(key(i, "Dark"), e.Dark);
    s->setValue(key(i, "Flat"), e.Flat);
    s->setValue(key(i, "Synthetic"), e.Synthetic);
    s->setValue(key(i, "GlobalWeight"), QVariant::fromValue(e.GlobalWeight));
    s->setValue(key(i, "ExposureValue"), QVariant::fromValue(e.ExposureValue));
    s->setValue(key(i, "AvgLuminance"), QVariant::fromValue(e.AvgLuminance));
    s->setValue(key(i, "FileOrientation"), e.m_iFileOrientation);
}

void readExposureKeys(QSettings* s, int i, CExposure& e)
{
    e.m_sFileName = s->value(key(i, "FileName")).toString();
    e.m_sFilePath = s->value(key(i, "FilePath")).toString();
    e.Active = s->value(key(i, "Active"), false).toBool();
    e.Master = s->value(key(i, "Master"), false).toBool();
    // A Dark or Flat key that is absent reads as false.
    e.Dark = s->contains(key(i, "Dark")) && s->value(key(i, "Dark")).toBool();
    e.Flat = s->contains(key(i, "Flat")) && s->value(key(i, "Flat")).toBool();
    e.Synthetic = s->value(key(i, "Synthetic"), false).toBool();
    e.GlobalWeight = s->value(key(i, "GlobalWeight"), 0.0f).toFloat();
    e.ExposureValue = s->value(key(i, "ExposureValue"), 0.0f).toFloat();
    e.AvgLuminance = s->value(key(i, "AvgLuminance"), 0.0f).toFloat();
    const int orientation = s->value(key(i, "FileOrientation"), 0).toInt();
    // Any stored orientation outside 2–8 is reset to 0.
    e.m_iFileOrientation = orientation >= 2 && orientation <= 8 ? orientation : 0;
}

// Sides of at least 1 within the program's picture limit, and the preview size
// the engine would give that size (within one pixel).
bool plausibleSizes(int width, int height, int previewWidth, int previewHeight)
{
    if (width < 1 || height < 1 || exceedsPictureLimit(width, height))
        return false;
    float fitWidth = 0.0f, fitHeight = 0.0f;
    // The engine's factor is read before the fit call, so it can be put back afterwards.
    const float factor = MP_GetPreviewScalingFactor();
    MP_FitToMegapixels(float(width), float(height), MP_GetPreviewMegapixels(), &fitWidth, &fitHeight, nullptr);
    MP_SetPreviewScalingFactor(factor);  // the stored factor stays the engine's
    // Each preview side may differ from the fitted size by at most one pixel; a larger mismatch
    // rejects the project.
    return std::abs(previewWidth - int(fitWidth)) <= 1 && std::abs(previewHeight - int(fitHeight)) <= 1;
}

// The series' size keys as a project stores them; at most three members.
struct SStoredSize
{
    int count, width, height, previewWidth, previewHeight;
};

SStoredSize storedSize(QSettings* s)
{
    // The count is clamped to 0–3, matching the three slots SaveProject writes; a stored Size of 5
    // reads as 3.
    return {std::clamp(s->value("ExposureSeries/Size", 0).toInt(), 0, 3),
            s->value("ExposureSeries/Width", 0).toInt(), s->value("ExposureSeries/Height", 0).toInt(),
            s->value("ExposureSeries/WidthPrev", 0).toInt(), s->value("ExposureSeries/HeightPrev", 0).toInt()};
}

bool plausibleSizes(const SStoredSize& size)
{
    return plausibleSizes(size.width, size.height, size.previewWidth, size.previewHeight);
}

// The side file a save job could not write, or one of its files that is not
// there after the job; empty when both are in place.
QString unwrittenSideFile(const CAlignmentThread& job)
{
    // A failed job reports the file it names as unwritten, or its image file when it names none.
    if (job.m_iResult != 0)
        return job.m_sUnwritten.isEmpty() ? job.m_sFile1 : job.m_sUnwritten;
    // A synthetic member's image file isn't checked, while its correction map always is.
    if (!job.m_pExposure->Synthetic && !IProject::isWritten(job.m_sFile1))
        return job.m_sFile1;
    return IProject::isWritten(job.m_sFile2) ? QString() : job.m_sFile2;
}

// Posts the file error once per failed job; the first file that is missing.
QString firstUnwrittenSideFile(const CAlignmentThreadPool& pool)
{
    QString first;
    for (const CAlignmentThread* job : pool.m_Jobs) {
        const QString missing = unwrittenSideFile(*job);
        if (missing.isEmpty())
            continue;
        if (first.isEmpty())
            first = missing;
        // The error is posted once for each failing job, but only the first missing file is
        // returned.
        progressText(9,
                     SExposureSeriesText::tr("Dateifehler:") + QStringLiteral(" ") +
                         SExposureSeriesText::tr("Eine Datei konnte nicht geschrieben werden"),
                     2);
    }
    return first;
}

}  // namespace

bool CExposureSeries::SaveProject(QSettings* s, const QString& folder, QString* unwritten)
{
    // The engine lock is held for the whole save, including the parallel jobs.
    const CEngineRunGuard engine(&engineRunLock());
    progressText(9, SExposureSeriesText::tr("Speichere Projektdatei."), 0);
    // Size stores the full count even though at most three slots are written; storedSize clamps it
    // again on load.
    s->setValue("ExposureSeries/Size", unsigned(m_Exposures.size()));
    s->setValue("ExposureSeries/Width", unsigned(m_iWidth));
    s->setValue("ExposureSeries/Height", unsigned(m_iHeight));
    s->setValue("ExposureSeries/WidthPrev", unsigned(m_iPreviewWidth));
    s->setValue("ExposureSeries/HeightPrev", unsigned(m_iPreviewHeight));
    s->setValue("ExposureSeries/ScalingFactor", QVariant::fromValue(MP_GetPreviewScalingFactor()));
    const CTimingLine timing;
    std::cout << kSeparator << "\nSave Project" << std::endl;
    MP_FreeScratchBuffer();
    const int threads = MP_GetMaxBufferCount(m_iWidth, m_iHeight, 14);
    if (MP_GetTimingLog())
        std::cout << "Using up to " << threads << " threads at 32BIT" << std::endl;
    CAlignmentThreadPool pool(threads);
    const int n = int(m_Exposures.size());
    // Only the first three members get keys and save jobs; the progress shares are (i+1)·0.75/n,
    // so for n = 3 they are 0.25, 0.5 and 0.75.
    for (int i = 0; i < std::min(n, 3); ++i) {
        writeExposureKeys(s, i, *m_Exposures[size_t(i)]);
        CAlignmentThread* job = pool.AddJob(eSAVE_MAPS);
        job->m_pExposure = m_Exposures[size_t(i)];
        job->m_sFile1 = slotFile(folder, "CMap%04i.dat", i);
        job->m_sFile2 = slotFile(folder, "MWMap%04i.dat", i);
        progressMessage(9,
                        SExposureSeriesText::tr("Belichtungsreihenbild wird komprimiert") +
                            QString(" ... %1/%2").arg(i + 1).arg(n),
                        0, float(i + 1) * 0.75f / float(n));
    }
    progressText(9, SExposureSeriesText::tr("Bitte Geduld"), 1);
    // Results and written files are checked only after every job has run.
    pool.RunAll();
    const QString missing = firstUnwrittenSideFile(pool);
    // Stale files are removed only after a complete save, so a failed save leaves the previous
    // slot files in place.
    if (missing.isEmpty())
        removeFilesNotOwned(folder);
    else if (unwritten)
        *unwritten = missing;
    std::printf("%11.4f ms Save Project time\n", timing.elapsedMs());
    return missing.isEmpty();
}

// Files the current series does not own any more: empty slots, and the
// image file of an exposure that is synthetic now.
void CExposureSeries::removeFilesNotOwned(const QString& folder) const
{
    const int n = int(m_Exposures.size());
    // All three slots are checked. Slots past the member count lose both files; a synthetic member
    // keeps its map but loses its image file.
    for (int i = 0; i < 3; ++i) {
        if (i >= n || m_Exposures[size_t(i)]->Synthetic)
            QFile::remove(slotFile(folder, "CMap%04i.dat", i));
        if (i >= n)
            QFile::remove(slotFile(folder, "MWMap%04i.dat", i));
    }
}

void CExposureSeries::abandonProject()
{
    // The series owns its exposures; the pointers are deleted before the list is cleared, and the
    // master pointer is reset so it doesn't dangle.
    for (CExposure* e : m_Exposures)
        delete e;
    m_Exposures.clear();
    m_pMaster = nullptr;
    progressText(10, SExposureSeriesText::tr("Projekt could not be loaded"), 2);
}

bool CExposureSeries::readStoredExposures(QSettings* s, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* e = new CExposure;
        // Pushed before allocation, so abandonProject also deletes an exposure whose Allocate
        // failed.
        m_Exposures.push_back(e);
        readExposureKeys(s, i, *e);
        // Every member takes the series' sizes read from the project file.
        e->m_iWidth = m_iWidth;
        e->m_iHeight = m_iHeight;
        e->m_iPreviewWidth = m_iPreviewWidth;
        e->m_iPreviewHeight = m_iPreviewHeight;
        if (!e->Allocate())
            return false;
        e->Clear();
        // When several stored members are flagged Master, the last one becomes m_pMaster.
        if (e->Master)
            m_pMaster = e;
    }
    return true;
}

bool CExposureSeries::readSideFiles(const QString& folder)
{
    const int threads = MP_GetMaxBufferCount(m_iWidth, m_iHeight, 14);
    if (MP_GetTimingLog())
        std::cout << "Using up to " << threads << " threads at 32BIT" << std::endl;
    CAlignmentThreadPool pool(threads);
    const int n = int(m_Exposures.size());
    // One load job per member. The count came through storedSize, so there are at most three
    // slots.
    for (int i = 0; i < n; ++i) {
        CAlignmentThread* job = pool.AddJob(eLOAD_MAPS);
        job->m_pExposure = m_Exposures[size_t(i)];
        job->m_sFile1 = slotFile(folder, "CMap%04i.dat", i);
        job->m_sFile2 = slotFile(folder, "MWMap%04i.dat", i);
        progressMessage(10,
                        SExposureSeriesText::tr("Belichtungsreihenbild wird dekomprimiert") +
                            QString(" ... %1/%2").arg(i + 1).arg(n),
                        0, float(i + 1) * 0.8f / float(n));
    }
    progressText(10, SExposureSeriesText::tr("Bitte Geduld"), 1);
    pool.RunAll();
    // A single failing job fails the whole load.
    for (const CAlignmentThread* job : pool.m_Jobs)
        if (job->m_iResult != 0)
            return false;
    return true;
}

void CExposureSeries::LoadProject(QSettings* s, const QString& folder)
{
    const CEngineRunGuard engine(&engineRunLock());
    progressText(10, SExposureSeriesText::tr("Lade Projektdatei."), 0);
    const SStoredSize size = storedSize(s);
    m_iWidth = size.width;
    m_iHeight = size.height;
    m_iPreviewWidth = size.previewWidth;
    m_iPreviewHeight = size.previewHeight;
    // The scaling factor is restored before any other engine call, and plausibleSizes relies on it
    // staying unchanged.
    MP_SetPreviewScalingFactor(s->value("ExposureSeries/ScalingFactor", 0.0f).toFloat());
    const CTimingLine timing;
    std::cout << kSeparator << "\nLoad Project" << std::endl;
    MP_FreeScratchBuffer();
    // A stored count of 0 skips the size check and loads an empty series.
    if (size.count > 0 && !plausibleSizes(size)) {
        abandonProject();
        return;
    }
    // Short-circuit order means side files are read only once every exposure has been allocated;
    // either failure discards all members.
    if (!readStoredExposures(s, size.count) || !readSideFiles(folder)) {
        abandonProject();
        return;
    }
    progressMessage(10, SExposureSeriesText::tr("Erzeuge Previewbilder"), 0, 0.8f);
    std::printf("%11.4f ms time for Load\n", timing.elapsedMs());
    const CTimingLine zoom;
    {
        // The pool lives in its own scope, so every preview is built before synthetic exposures
        // are rebuilt from them.
        CAlignmentThreadPool previews(MP_GetMaxBufferCount(m_iWidth, m_iHeight, 1));
        for (CExposure* e : m_Exposures)
            previews.AddJob(eMAKE_PREVIEW_LOADED)->m_pExposure = e;
        previews.RunAll();
    }
    progressMessage(10, SExposureSeriesText::tr("Erzeuge synthetische Bilder"), 0, 0.92f);
    RebuildSyntheticExposures();
    progressMessage(10, SExposureSeriesText::tr("Projekt geladen"), 0, 1.0f);
    std::printf("%11.4f ms Zoom Previews\n", zoom.elapsedMs());
}

// The files as loadMaps reads them: an image file for every member that is
// not synthetic, a correction map for every member.
QString CExposureSeries::unreadableStoredFile(QSettings* s, const QString& folder)
{
    const SStoredSize size = storedSize(s);
    // The project file itself is named when it holds no member or implausible sizes.
    if (size.count == 0 || !plausibleSizes(size))
        return s->fileName();
    // 64-bit so the byte counts can't overflow: image files announce 6 bytes per pixel, correction
    // maps 2.
    const int64_t pixels = int64_t(size.width) * size.height;
    for (int i = 0; i < size.count; ++i) {
        const QString image = slotFile(folder, "CMap%04i.dat", i);
        if (!s->value(key(i, "Synthetic"), false).toBool() && !sideFileAnnounces(image, pixels * 6))
            return image;
        const QString map = slotFile(folder, "MWMap%04i.dat", i);
        if (!sideFileAnnounces(map, pixels * 2))
            return map;
    }
    return QString();
}
