// One geometry set while it is edited: its values, its interaction state,
// its eight handles, the mapping between its fractions and label pixels, its
// hit tests and its mouse state machine. The collection it belongs to gives
// the picture and hit rectangles.
#pragma once

#include "GeometryHandle.h"
#include "GeometryValues.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QRect>

class CGeometrySets;
class HDRPositionPicker;
class QMouseEvent;

class CGeometry : public QObject {
    Q_OBJECT
public:
    CGeometry(CGeometrySets* owner, int index);

    int index() const { return m_iIndex; }
    int state() const { return m_iState; }
    void setState(int state) { m_iState = state; }
    bool isUsed() const { return m_Values.direction != eGEOMETRY_EMPTY; }
    const SGeometryValues& values() const { return m_Values; }
    SGeometryValues& values() { return m_Values; }
    const SGeometryHandle& handle(int i) const { return m_Handles[i]; }

    void Init(bool positive);
    // State, offsets, values and handles back to new; a set that takes
    // another's values keeps its own index.
    void Reset();
    void LoadFromPicker(const HDRPositionPicker* picker);
    void StoreToPicker(HDRPositionPicker* picker) const;
    void WriteRecord(float block[256]) const;
    QColor Color() const;

    QPoint CenterPixel() const;
    QPoint HalfSizePixel() const;
    QRect FrameRect() const;
    void SetCenterPixel(const QPoint& p);
    void SetHalfSizePixel(const QPoint& d);
    bool FrameContains(const QPoint& p) const;
    bool IsNearCenter(const QPoint& p) const;
    bool HitTest(const QPoint& p) const;
    int HoverRadius(int handle) const;

    void LayoutHandles();
    void ClearHover();
    void MousePress(const QMouseEvent* event, bool justSelected);
    void MouseMove(const QMouseEvent* event);
    void MouseRelease(const QMouseEvent* event);

signals:
    void SigUpdateGeometry();
    void SigSelectionChanged();

private:
    bool hasArea() const;
    void layoutHandle(SGeometryHandle& h, const QRect& frame, const QRect& picture,
                      const QPoint& centre);
    void resizeByHandles(const QPoint& mouse);
    void hoverHandles(const QPoint& mouse);

    CGeometrySets* m_pOwner;
    int m_iIndex;
    int m_iState = eIDLE;
    int m_iDx = 0;
    int m_iDy = 0;
    SGeometryHandle m_Handles[GEOMETRY_HANDLES];
    SGeometryValues m_Values;
};
