// The sequence player's two pictures: the current frame (with the file name
// of the exposure in view while the mouse is over the player's pictures) and
// the film strip with its playhead, on which a drag seeks.
#pragma once

#include "GUI/Controls.h"
#include "Helper/HelperBuffers.h"

class CSequencePlayer;

class CSequenceImageLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CSequenceImageLabel(CSequencePlayer* player);

    // Renders the current frame pair into the label's picture.
    void renderFrame();
    QRectF drawRect() const { return m_rDrawRect; }
    bool showsFileName() const { return m_bShowFileName; }

public slots:
    void OnShowFileName(bool show);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFileName(QPainter& painter);

    CSequencePlayer* m_pPlayer;
    bool m_bShowFileName = false;
    QRectF m_rDrawRect;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};

class CSequenceTimelineLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CSequenceTimelineLabel(CSequencePlayer* player);

    void updateStrip();
    bool isDragging() const { return m_bDragging; }
    QRectF stripRect() const { return m_rStripRect; }
    // The strip fraction of an x coordinate, 0..1.
    float relativePosition(double x) const;

signals:
    void SigShowFileName(bool show);
    void SigSequencePosRel(float position);

public slots:
    void OnUpdateTimeline();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CSequencePlayer* m_pPlayer;
    bool m_bRebuild = false;
    bool m_bDragging = false;
    QRectF m_rStripRect;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};
