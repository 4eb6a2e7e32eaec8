/*
 * Keeps one CGeometry per slot, each created once with its slot index and a pointer back to the
 * container, and implements every edit as a scan over that fixed array. Every operation that
 * changes the selection deselects all sets first, so at most one set is in a selected state
 * afterwards. DeleteSelected shifts later sets down one slot to close the gap. StoreToPicker
 * resets the picker to its defaults before each set writes itself into it.
 */
#include "CGeometrySets.h"

#include "HDRPositionPicker.h"

CGeometrySets::CGeometrySets()
{
    // Every slot owns its set for the container's whole life, so set(i) is never null for a slot
    // index.
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i)
        m_Sets[i] = std::make_unique<CGeometry>(this, i);
}

CGeometrySets::~CGeometrySets() = default;

int CGeometrySets::UsedCount() const
{
    int n = 0;
    for (const auto& s : m_Sets)
        n += s->isUsed() ? 1 : 0;
    return n;
}

int CGeometrySets::SelectedIndex() const
{
    // The selected, moving and resizing states all count as selected; the first such set wins, and
    // -1 means none.
    for (const auto& s : m_Sets)
        if (isSelectedState(s->state()))
            return s->index();
    return -1;
}

int CGeometrySets::firstFree() const
{
    for (const auto& s : m_Sets)
        if (!s->isUsed())
            return s->index();
    return -1;
}

int CGeometrySets::lastUsed() const
{
    // Scans from the top so the highest used slot is found, even with empty slots below it.
    for (int i = MP_MAX_GEOMETRYSETS - 1; i >= 0; --i)
        if (m_Sets[i]->isUsed())
            return i;
    return -1;
}

bool CGeometrySets::HasFreeSlot() const { return firstFree() >= 0; }

void CGeometrySets::DeselectAll()
{
    for (const auto& s : m_Sets)
        s->setState(eIDLE);
}

void CGeometrySets::Select(int index)
{
    // Clearing every set first keeps at most one set selected; the selection signal comes from the
    // newly selected set.
    DeselectAll();
    CGeometry* s = m_Sets[index].get();
    if (s->state() == eIDLE) {
        s->setState(eSELECTED);
        emit s->SigSelectionChanged();
    }
}

void CGeometrySets::AddGeometry(bool positive)
{
    // Nothing happens when every slot is in use.
    const int f = firstFree();
    if (f < 0)
        return;
    DeselectAll();
    m_Sets[f]->Init(positive);
    Select(f);
}

void CGeometrySets::DuplicateSelected()
{
    const int s = SelectedIndex();
    const int f = firstFree();
    if (s < 0 || f < 0)
        return;
    DeselectAll();
    m_Sets[f]->Reset();
    // The copy takes every value of the selected set, direction included, and is then moved to the
    // picture centre at 0.5, 0.5.
    m_Sets[f]->values() = m_Sets[s]->values();
    m_Sets[f]->values().centerX.setValue(0.5f);
    m_Sets[f]->values().centerY.setValue(0.5f);
    Select(f);
}

void CGeometrySets::DeleteSelected()
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    DeselectAll();
    // Each later slot takes its successor's values and the last slot is only reset; for example,
    // deleting slot 1 of used slots 0..2 moves 2 into 1 and leaves 2 empty.
    for (int k = i; k < MP_MAX_GEOMETRYSETS; ++k) {
        m_Sets[k]->Reset();
        if (k < MP_MAX_GEOMETRYSETS - 1)
            m_Sets[k]->values() = m_Sets[k + 1]->values();
    }
    // The selection goes to the highest used slot, not to a neighbour of the deleted set.
    const int last = lastUsed();
    if (last >= 0)
        Select(last);
}

void CGeometrySets::InvertGeometry(int index)
{
    if (!isValidIndex(index, MP_MAX_GEOMETRYSETS))
        return;
    int& d = m_Sets[index]->values().direction;
    // Only positive and negative swap; an empty direction stays empty, so InvertAll leaves unused
    // slots alone.
    if (d == eGEOMETRY_POSITIVE)
        d = eGEOMETRY_NEGATIVE;
    else if (d == eGEOMETRY_NEGATIVE)
        d = eGEOMETRY_POSITIVE;
}

void CGeometrySets::InvertAll()
{
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i)
        InvertGeometry(i);
}

void CGeometrySets::SelectOther(bool next)
{
    const int last = lastUsed();
    if (last < 0)
        return;
    // With no selection, next gives 0 and previous gives -2.
    int candidate = SelectedIndex() + (next ? 1 : -1);
    // The unsigned cast also catches negatives; with slots 0..3 used, next from 3 gives 4 and
    // wraps to 0, and previous from 0 gives -1 and wraps to 3.
    if (unsigned(candidate) > unsigned(last))
        candidate = next ? 0 : last;
    // A candidate that lands on an empty slot between used ones leaves the selection unchanged.
    if (candidate < MP_MAX_GEOMETRYSETS && m_Sets[candidate]->isUsed())
        Select(candidate);
}

void CGeometrySets::MoveSelected(const QPoint& delta)
{
    const int i = SelectedIndex();
    // Key moves act only in the plain selected state, not while the mouse is moving or resizing
    // the set.
    if (i < 0 || m_Sets[i]->state() != eSELECTED)
        return;
    m_Sets[i]->SetCenterPixel(m_Sets[i]->CenterPixel() + delta);
}

SGeometryValues CGeometrySets::SelectedValues() const
{
    const int i = SelectedIndex();
    return i < 0 ? SGeometryValues() : m_Sets[i]->values();
}

void CGeometrySets::LoadFromPicker(const HDRPositionPicker* picker)
{
    if (!picker)
        return;
    for (const auto& s : m_Sets)
        s->LoadFromPicker(picker);
}

void CGeometrySets::StoreToPicker(HDRPositionPicker* picker) const
{
    if (!picker)
        return;
    picker->resetToDefaults(true);
    for (const auto& s : m_Sets)
        s->StoreToPicker(picker);
}

void CGeometrySets::ResetAll()
{
    for (const auto& s : m_Sets)
        s->Reset();
    // The picture and hit rectangles are cleared along with the sets.
    m_Picture = SRangedRectI();
    m_Hit = SRangedRectI();
}
