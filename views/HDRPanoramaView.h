// The panorama viewer: the current image as a 360-degree equirectangular
// panorama seen through a perspective camera that the mouse turns (and that
// coasts after a drag), the wheel zooms and an automatic mode moves. A timer
// redraws while anything moves. The mouse inversion lives in "panorama.ini".
#pragma once

#include "GUI/Dialogs.h"

class QPushButton;
class QTimer;
class panoviewQLabel;
class panoviewQScrollArea;

class HDRPanoramaView : public HDRInfoDialog {
    Q_OBJECT
public:
    explicit HDRPanoramaView(QWidget* parent = nullptr);

    // The view size for a screen: at most 90 % of its width, two to one,
    // multiples of 32, below the screen's height.
    static QSize viewSize(QSize screen);

    struct SCamera {
        float yaw = -1.57f;
        float pitch = 0.0f;
        float yawSpeed = 0.003f;
        float pitchSpeed = 0.0f;
        float zoom = 1.3f;
        float zoomTarget = 1.0f;
        bool redrawForced = true;
        bool automatic = false;
        int counter = 0;
    };
    SCamera& camera() { return m_Camera; }
    bool isVerticalInverted() const { return m_bVerticalInvert; }
    bool isHorizontalInverted() const { return m_bHorizontalInvert; }
    float frameInterval() const { return m_fFrameInterval; }
    QSize view() const { return QSize(m_iViewWidth, m_iViewHeight); }
    QTimer* redrawTimer() const { return m_pTimer; }
    panoviewQLabel* label() const { return m_pLabel; }
    panoviewQScrollArea* area() const { return m_pArea; }
    QPushButton* automaticButton() const { return m_pAutomatic; }
    QPushButton* verticalInvertButton() const { return m_pVerticalInvert; }
    QPushButton* horizontalInvertButton() const { return m_pHorizontalInvert; }

public slots:
    void calcView();
    void resetClicked();
    void mouseVertikalInvertClicked();
    void mouseHorizontalInvertClicked();
    void autoClicked();
    void exitClicked() { close(); }
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* addButton(class QHBoxLayout* row, const char* text, const char* toolTip,
                           QSize size, Qt::Alignment alignment);
    bool isIdle() const;
    void animate(float dt);
    void render();
    void stopAutomatic();
    QString settingsFile() const;
    void readSettings();
    // False when the file could not be written (logged; the previous file
    // is kept).
    bool writeSettings();

    panoviewQScrollArea* m_pArea = nullptr;
    panoviewQLabel* m_pLabel = nullptr;
    QPushButton* m_pReset = nullptr;
    QPushButton* m_pVerticalInvert = nullptr;
    QPushButton* m_pHorizontalInvert = nullptr;
    QPushButton* m_pAutomatic = nullptr;
    QPushButton* m_pExit = nullptr;
    QTimer* m_pTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    SCamera m_Camera;
    bool m_bVerticalInvert = false;
    bool m_bHorizontalInvert = false;
    float m_fFrameInterval = 1.0f;
};
