// The crop window's picture area: shows the rendered picture at 2 hs from
// its edges, paints the subtitle and the crop selection over it, and turns
// mouse and move keys into changes of the frame. SigUpdate carries the
// window's update flags: 3 after a press, release, double click or leaving,
// 0 while the frame is dragged or moved by keys.
#pragma once

#include "CCropSelection.h"

#include "GUI/Controls.h"

class CShortcutSettings;
class QPainter;

class CCropLabel : public GUI::CBaseLabel {
    Q_OBJECT
public:
    CCropLabel(QWidget* parent, const SCropData* data, int handleSize);
    ~CCropLabel() override;

    CCropSelection* selection() const { return m_pSelection; }
    const SRangedRectI& imageArea() const { return m_ImageArea; }
    void SetupShortcuts(CShortcutSettings* settings);
    void SetImageArea(const SRangedRect& fractions);
    void ClearImageArea() { m_ImageArea = SRangedRectI(); }
    bool IsCropped() const { return m_pSelection->IsCropped(); }

    struct SSubtitleLayout {
        bool visible = false;
        qreal pointSize = 0.0;
        int margin = 0;
        QRect textRect;
    };
    // Where and how large a subtitle goes into a frame on a device.
    static SSubtitleLayout SubtitleLayout(const QRect& frame, int textSize, const QSize& device);
    // The subtitle of a crop setting into the frame; the box behind it only
    // when asked for, with text, and with the background set.
    static void PaintSubtitle(QPainter* painter, const QRect& frame, const SCropData* data,
                              bool drawBox);

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnMoveSelection(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasPicture() const { return !pixmap().isNull(); }

    const SCropData* m_pData;
    int m_iHandleSize;
    CCropSelection* m_pSelection;
    SRangedRectI m_ImageArea;
};
