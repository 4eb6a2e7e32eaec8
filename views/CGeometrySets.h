// The 32 geometry sets of one operator while the painter edits them, with
// the picture rectangle P (where the fitted picture lies in the label) and
// the hit rectangle (P grown by 5 pixels), and the operations on them: add,
// duplicate, delete, invert, select the next or previous, move by keys and
// the exchange with the operator's geometry picker.
#pragma once

#include "CGeometry.h"
#include "ViewTypes.h"

#include "GUI/Helpers.h"

#include <memory>

class CGeometrySets {
public:
    CGeometrySets();
    ~CGeometrySets();

    CGeometry* set(int i) const { return m_Sets[i].get(); }
    SRangedRectI& picture() { return m_Picture; }
    const SRangedRectI& picture() const { return m_Picture; }
    SRangedRectI& hit() { return m_Hit; }
    const SRangedRectI& hit() const { return m_Hit; }

    int UsedCount() const;
    int SelectedIndex() const;
    bool HasFreeSlot() const;
    void DeselectAll();
    void Select(int index);
    void AddGeometry(bool positive);
    void DuplicateSelected();
    void DeleteSelected();
    void InvertGeometry(int index);
    void InvertAll();
    void SelectOther(bool next);
    void MoveSelected(const QPoint& delta);
    SGeometryValues SelectedValues() const;
    void LoadFromPicker(const HDRPositionPicker* picker);
    void StoreToPicker(HDRPositionPicker* picker) const;
    void ResetAll();

private:
    int firstFree() const;
    int lastUsed() const;

    std::unique_ptr<CGeometry> m_Sets[MP_MAX_GEOMETRYSETS];
    SRangedRectI m_Picture;
    SRangedRectI m_Hit;
};
