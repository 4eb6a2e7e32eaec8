// The scroll area of the central preview: turns mouse gestures into requests
// to the preview. Dragging scrolls, a left double click switches between fit
// and actual size, the right button held shows the unprocessed picture, and
// a resize asks for a refit.
#pragma once

#include <QScrollArea>

class _QScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit _QScrollArea(QWidget* parent = nullptr);

    bool isPressed() const { return m_bPressed; }
    bool isLeftPress() const { return m_bLeftButton; }
    int dragDistance() const { return m_iDragDistance; }

signals:
    void cursorDrag(qint32 dx, qint32 dy, quint32 startHorizontal, quint32 startVertical);
    void sizeUpdated();
    void doubleClick();
    void SigSwapImage(bool unprocessed);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void repaintPicture();

    int m_iPressX = 0;
    int m_iPressY = 0;
    int m_iStartHorizontal = 0;
    int m_iStartVertical = 0;
    bool m_bPressed = false;
    int m_iDragDistance = 0;
    bool m_bLeftButton = false;
};
