// The crop frame over the picture in the crop label: the picture area, the
// largest frame of the current ratio, the current frame, its nine handles,
// the limits that keep the frame at least 12 hs + 4 pixels wide and high, the
// mouse operations and the drawing of frame, helpers and handles.
#pragma once

#include "ViewTypes.h"

#include "GUI/Helpers.h"

#include <QList>
#include <QPoint>

class QMouseEvent;
class QPainter;

struct SCropHandle {
    bool visible = false;
    bool hovered = false;
    bool dragging = false;
    int flags = 0;  // 1 left, 2 top, 4 right, 8 bottom, 16 move
    int x = 0;
    int y = 0;
    int dx = 0;  // grab offset: press point minus handle position
    int dy = 0;

    void reset();
};

class CCropSelection {
public:
    enum {
        eTOPLEFT,
        eTOPRIGHT,
        eBOTTOMRIGHT,
        eBOTTOMLEFT,
        eTOP,
        eBOTTOM,
        eLEFT,
        eRIGHT,
        eMOVE,
        eHANDLES
    };
    static constexpr int IMAGE_RATIO_PRESET = 1;

    CCropSelection(const SCropData* data, int handleSize);

    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }
    void setAspectPreset(int preset) { m_iPreset = preset; }
    int handleSize() const { return m_iHandleSize; }
    int minimumSize() const { return 12 * m_iHandleSize + 4; }
    const SRangedRectI& picture() const { return m_Picture; }
    const SRangedRectI& initialFrame() const { return m_Initial; }
    const SRangedRectI& frame() const { return m_Frame; }
    float minimumRatio() const { return m_fMinRatio; }
    float maximumRatio() const { return m_fMaxRatio; }
    int orientation() const { return m_iOrientation; }
    const SCropHandle& handle(int i) const { return m_Handles[i]; }
    bool hasPicture() const;
    bool isDragging() const;

    void Reset();
    void SetFrame(const SRangedRectI& picture);
    SRangedRectI InitialFrame(const SRangedRectI& picture) const;
    bool IsCropped() const;
    SRangedRect NormalizedFrame() const;
    void PlaceHandles();
    void MoveBy(int dx, int dy);
    bool HitsMoveArea(const QPoint& p) const;

    void OnMousePress(const QMouseEvent* event);
    void OnMouseMove(const QMouseEvent* event);
    void OnMouseRelease(const QMouseEvent* event);
    void OnLeave();

    void Paint(QPainter* painter);

private:
    float ratio() const { return m_pData->fAspectRatio; }
    bool hasRatio() const { return m_pData->fAspectRatio > 0.0f; }
    void hover(const QPoint& p, Qt::MouseButtons buttons);
    void dropHandles();
    void dragEdge(const SCropHandle& h, const QPoint& p);
    void dragEdgeWithRatio(const SCropHandle& h, const QPoint& p);
    void paintHelpers(QPainter* painter);
    void paintHandles(QPainter* painter) const;

    const SCropData* m_pData;
    int m_iHandleSize;
    bool m_bEnabled = false;
    int m_iPreset = 0;
    SRangedRectI m_Picture;
    SRangedRectI m_Initial;
    SRangedRectI m_Frame;
    SCropHandle m_Handles[eHANDLES];
    float m_fMinRatio = 1.0f;
    float m_fMaxRatio = 1.0f;
    int m_iOrientation = -1;
};
