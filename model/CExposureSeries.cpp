/*
 * Holds the exposures of one series, up to three, and the calls that add, remove, reorder and
 * re-expose them. It also gives indexed access to each member's buffers. The constructor makes the
 * new series the current one through a file-level pointer, and the destructor clears that pointer
 * only while it still names this series. The first member added through AddExposure fixes the
 * series size, and any later file of another size is refused. Removing a member chooses the master
 * again and recomputes the result. A memory reserve is shared by counted holders and is freed when
 * the last holder lets go.
 */
#include "CExposureSeries.h"

#include "CExposureBatch.h"
#include "ModelHost.h"

#include "GUI/Progress.h"
#include "MP_State.h"
#include "analysis/noise/MP_NoiseEstimate.h"
#include "model/ExposureTexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// Set by every constructor and by setCurrent; the destructor clears it only when it points at that
// series.
CExposureSeries* g_current = nullptr;
constexpr size_t kMaxExposures = 3;
constexpr size_t kReserveBytes = 120000000;

QString outOfMemoryText()
{
    // The German text is the translation source and is shown where no translation exists.
    return QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung.");
}

bool timingLog() { return MP_GetTimingLog() != 0; }

}  // namespace

CExposureSeries::CExposureSeries()
{
    m_Exposures.reserve(kMaxExposures);
    g_current = this;
}

// The series deletes every member it holds, and frees the depth map and the reserve.
CExposureSeries::~CExposureSeries()
{
    for (CExposure* e : m_Exposures)
        delete e;
    m_Exposures.clear();
    std::free(m_pDepthMap);
    std::free(m_pReserve);
    if (g_current == this)
        g_current = nullptr;
}

CExposureSeries* CExposureSeries::current() { return g_current; }
void CExposureSeries::setCurrent(CExposureSeries* series) { g_current = series; }

// Returns true when the series is full, so the caller can stop adding. It returns false when a
// file is refused or fails. When the series is already full on entry, the bitmap is unloaded and
// true is returned.
bool CExposureSeries::AddExposure(SExp exp)
{
    if (m_Exposures.size() >= kMaxExposures) {
        progressText(
            0, SExposureSeriesText::tr("Die maximale Anzahl ladbarer Bilddateien ist erreicht."),
            1);
        if (exp.bitmap)
            FreeImage_Unload(exp.bitmap);
        return true;
    }
    auto* exposure = new CExposure;
    // Posts the message at the given level, unloads the bitmap, deletes the new exposure and
    // returns false.
    auto refuse = [&](int level, const QString& text) {
        progressText(level, text, 2);
        if (exp.bitmap)
            FreeImage_Unload(exp.bitmap);
        delete exposure;
        return false;
    };
    if (!exposure->SetImage(exp.path, exp.bitmap)) {
        // Without a bitmap a SetImage failure returns false with no message; with one it is
        // reported as lack of memory.
        if (!exp.bitmap) {
            delete exposure;
            return false;
        }
        return refuse(2, outOfMemoryText());
    }
    const QString prefix = exposure->FileName() + QStringLiteral(": ");
    if (!m_Exposures.empty()) {
        if (timingLog())
            std::cout << "Size Match (Series - New Image): " << m_iWidth << "," << m_iHeight << " - "
                      << exposure->m_iWidth << "," << exposure->m_iHeight << std::endl;
        if (exposure->m_iWidth != m_iWidth || exposure->m_iHeight != m_iHeight)
            return refuse(1,
                          prefix + SExposureSeriesText::tr(
                                       "Die geladene Bilddatei hat nicht die passene Auflösung."));
    } else {
        // The first member must be at least 250 pixels on each side; for example, 300 x 200 is
        // refused. Its sizes then become the series sizes.
        if (exposure->m_iWidth < 250 || exposure->m_iHeight < 250)
            return refuse(1, prefix + SExposureSeriesText::tr(
                                          "Die geladene Bilddatei hat eine zu geringe Auflösung."));
        m_iWidth = exposure->m_iWidth;
        m_iHeight = exposure->m_iHeight;
        m_iPreviewWidth = exposure->m_iPreviewWidth;
        m_iPreviewHeight = exposure->m_iPreviewHeight;
    }
    if (exposure->Load(exp.bitmap, exp.rawPreviewLuminance)) {
        m_Exposures.push_back(exposure);
    } else {
        // A failed Load is reported only when a bitmap came with the entry.
        if (exp.bitmap)
            progressText(2, outOfMemoryText(), 2);
        delete exposure;
    }
    return m_Exposures.size() >= kMaxExposures;
}

void CExposureSeries::AddBatchExposure(CExposureBatch* exposure)
{
    // The sizes are taken from the first batch exposure. Once three members are held, the exposure
    // is neither stored nor deleted here.
    if (m_Exposures.empty()) {
        m_iWidth = exposure->m_iWidth;
        m_iHeight = exposure->m_iHeight;
        m_iPreviewWidth = exposure->m_iPreviewWidth;
        m_iPreviewHeight = exposure->m_iPreviewHeight;
    }
    if (m_Exposures.size() < kMaxExposures) {
        m_Exposures.push_back(exposure);
        SortByLuminance();
        chooseBatchMaster();
    }
}

// Inserts at the front without checking the three-member limit.
void CExposureSeries::PrependExposure(CExposure* exposure) { m_Exposures.insert(m_Exposures.begin(), exposure); }

void CExposureSeries::RemoveExposure(CExposure* exposure, bool destroy, bool evenMaster)
{
    // The master stays unless evenMaster is set. A pointer not in the list changes nothing.
    if (!evenMaster && exposure == m_pMaster)
        return;
    auto it = std::find(m_Exposures.begin(), m_Exposures.end(), exposure);
    if (it == m_Exposures.end())
        return;
    m_Exposures.erase(it);
    if (exposure == m_pMaster)
        m_pMaster = nullptr;
    if (destroy)
        delete exposure;
    // An empty series skips choosing a master and computing the result.
    if (!m_Exposures.empty()) {
        UpdateMaster();
        CalcHDR(false);
    }
}

// Removes and deletes every member other than the master with the flag.
void CExposureSeries::removeFrames(bool CExposure::*flag)
{
    for (size_t i = 0; i < m_Exposures.size();) {
        CExposure* e = m_Exposures[i];
        const size_t before = m_Exposures.size();
        if (e != m_pMaster && e->*flag)
            RemoveExposure(e, true, false);
        // The index advances only when nothing was removed, because erase shifts the next member
        // into place i.
        if (m_Exposures.size() == before)
            ++i;
    }
}

void CExposureSeries::RemoveFlatFrames() { removeFrames(&CExposure::Flat); }
void CExposureSeries::RemoveDarkFrames() { removeFrames(&CExposure::Dark); }

bool CExposureSeries::AcquireReserve()
{
    // While the block is null, every call tries again to allocate it.
    if (!m_pReserve)
        m_pReserve = std::malloc(kReserveBytes);
    // The holder is counted even when allocation fails, so each Acquire needs a matching Release.
    ++m_uReserveHolders;
    return m_pReserve != nullptr;
}

void CExposureSeries::ReleaseReserve()
{
    // Extra releases are ignored, and the block is freed when the count reaches zero.
    if (m_uReserveHolders == 0)
        return;
    if (--m_uReserveHolders == 0) {
        std::free(m_pReserve);
        m_pReserve = nullptr;
    }
}

// Given an exposure, it re-exposes that member; without one, it makes a new member from the master
// at value. Returns whether the series is full.
bool CExposureSeries::AddSyntheticExposure(CExposure* exposure, float value, bool append, bool recompute)
{
    if (exposure) {
        // The master itself, or a pointer that is not a member, changes nothing.
        if (exposure == m_pMaster || std::find(m_Exposures.begin(), m_Exposures.end(), exposure) == m_Exposures.end())
            return m_Exposures.size() >= kMaxExposures;
        const bool wasSynthetic = exposure->Synthetic;
        // A synthetic member is re-exposed with a null source, any other from the master, with the
        // value -1 passed as given.
        const bool ok = wasSynthetic ? exposure->ReExposeFrom(nullptr, -1.0f) : exposure->ReExposeFrom(m_pMaster, -1.0f);
        if (!ok) {
            // A member that fails to re-expose is removed and deleted.
            RemoveExposure(exposure, true, false);
            return m_Exposures.size() >= kMaxExposures;
        }
        if (wasSynthetic) {
            UpdateMaster();
            SortByLuminance();
        }
    } else {
        if (m_Exposures.size() >= kMaxExposures)
            return true;
        // The reserve is released again even when it could not be had, to keep the holder count
        // balanced.
        if (!AcquireReserve()) {
            progressText(2, outOfMemoryText(), 2);
            ReleaseReserve();
            return false;
        }
        auto* made = new CExposure;
        // Without a master the new exposure is deleted and nothing is added.
        const bool ok = m_pMaster && made->ReExposeFrom(m_pMaster, value);
        ReleaseReserve();
        if (!ok) {
            delete made;
            return m_Exposures.size() >= kMaxExposures;
        }
        if (append)
            m_Exposures.push_back(made);
        else
            PrependExposure(made);
    }
    // The result is recomputed only in real-time mode and only when recompute is set.
    if (modelHost().realTimeMode() && recompute)
        CalcHDR(false);
    return m_Exposures.size() >= kMaxExposures;
}

void CExposureSeries::RebuildSyntheticExposures()
{
    // Each synthetic member other than the master is made again from the master at its stored
    // ExposureValue. The results are not checked.
    for (CExposure* e : m_Exposures)
        if (e->Synthetic && m_pMaster && e != m_pMaster)
            e->ReExposeFrom(m_pMaster, e->ExposureValue);
}

void CExposureSeries::SwapExposures(int i, int j)
{
    if (m_Exposures.empty())
        return;
    const int last = int(m_Exposures.size()) - 1;
    // Indices are clamped. With three members, SwapExposures(-1, 5) swaps members 0 and 2.
    i = std::clamp(i, 0, last);
    j = std::clamp(j, 0, last);
    if (i != j)
        std::swap(m_Exposures[size_t(i)], m_Exposures[size_t(j)]);
}

void CExposureSeries::SortByLuminance() { sortDarkestFirst(m_Exposures); }

void CExposureSeries::sortDarkestFirst(std::vector<CExposure*>& list)
{
    // Ascending AvgLuminance.
    std::stable_sort(list.begin(), list.end(),
                     [](const CExposure* a, const CExposure* b) { return a->AvgLuminance < b->AvgLuminance; });
}

int CExposureSeries::ActiveCount() const
{
    return int(std::count_if(m_Exposures.begin(), m_Exposures.end(), [](const CExposure* e) { return e->Active; }));
}

CExposure* CExposureSeries::member(int index) const
{
    if (m_Exposures.empty())
        return nullptr;
    // Out-of-range indices are clamped; index 7 with two members gives the second. Null is
    // returned only for an empty series.
    return m_Exposures[size_t(std::clamp(index, 0, int(m_Exposures.size()) - 1))];
}

uint16_t* CExposureSeries::ImageBuffer(int index) const
{
    CExposure* e = member(index);
    return e ? e->currentImage() : nullptr;
}

uint16_t* CExposureSeries::WeightMap(int index) const
{
    CExposure* e = member(index);
    return e ? e->currentWeightMap() : nullptr;
}

int16_t* CExposureSeries::CorrectionMap(int index) const
{
    CExposure* e = member(index);
    return e ? e->currentCorrectionMap() : nullptr;
}

QString CExposureSeries::ExposureFileName(int index) const
{
    CExposure* e = member(index);
    return e ? e->FileName() : QString();
}

void CExposureSeries::TakeStateSnapshot() { m_Snapshot.Take(*this); }

bool CExposureSeries::StateChanged(bool reset)
{
    // The comparison is made before any reset, so the result reflects the snapshot as it was.
    const bool changed = !m_Snapshot.Equals(*this);
    if (reset)
        m_Snapshot.Reset();
    return changed;
}

