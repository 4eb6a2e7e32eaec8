// The central preview: the picture in its scroll area with zoom, fit, wheel
// zoom and drag scrolling, the status row with the size, position and colour
// of the pixel under the mouse, and the preview's tool-bar buttons (preview
// mode, real time, recalculate, zoom, image commands).
#pragma once

#include <QPixmap>
#include <QWidget>

class HDRSlider;
class QAction;
class QLabel;
class QPushButton;
class QToolBar;
class _QPreviewLabel;
class _QScrollArea;

// The tool-bar buttons are placed in the tool bar given to the constructor, not inside this
// widget.
class HDRImagePreview : public QWidget {
    Q_OBJECT
public:
    HDRImagePreview(QWidget* parent, QToolBar* toolBar);
    ~HDRImagePreview() override;

    void setPixmap(const QPixmap& pixmap);
    void clear();
    void setRefreshEnabled(bool enabled);
    bool isRefreshEnabled() const;
    // The next setRefreshEnabled call leaves the button as it is, and that call drops the lock.
    void setRefreshLocked(bool locked) { m_bRefreshLocked = locked; }
    void resetModeButtons();
    void hidePreviewModeButton();
    void ensureFitted(bool wanted);
    void enableFitToScreen();
    void updateModeButtonIcons();
    void setCaption(const QString& caption) { m_sCaption = caption; }
    void setSubCaption(const QString& caption) { m_sSubCaption = caption; }
    QString caption() const { return m_sCaption; }
    QString subCaption() const { return m_sSubCaption; }
    // True only after ensureFitted(true), until the next setPixmap.
    bool isFitted() const { return m_bFitted; }
    bool isFrameColorOn() const { return m_bFrameColor; }
    // -1×-1 until setPixmap has run.
    QSize pictureSize() const { return QSize(m_iPictureWidth, m_iPictureHeight); }
    int zoom() const;

    // The zoom rules as values.
    static int zoomInValue(int value);
    // The step functions keep their results within 5–1000 percent; fitZoom is not clamped and
    // returns 0 when the view is under about 1 % of the picture.
    static int zoomOutValue(int value);
    static int wheelZoomValue(int value, int delta);
    static int fitZoom(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight);

    QPushButton* previewModeButton() const { return m_pPreviewModeButton; }
    QPushButton* realTimeButton() const { return m_pRealTimeButton; }
    QPushButton* refreshButton() const { return m_pRefreshButton; }
    QPushButton* actualSizeButton() const { return m_pActualSizeButton; }
    QPushButton* fitButton() const { return m_pFitButton; }
    QPushButton* additionalButton() const { return m_pAdditionalButton; }
    // Visible exactly while the command buttons are hidden.
    QAction* spacerAction() const { return m_pSpacerAction; }
    // Hiding the preview-mode button means hiding this action too.
    QAction* previewModeAction() const { return m_pPreviewModeAction; }
    HDRSlider* zoomSlider() const { return m_pZoomSlider; }
    _QScrollArea* scrollArea() const { return m_pScrollArea; }
    _QPreviewLabel* label() const { return m_pLabel; }
    QLabel* imageLabel() const { return m_pImageLabel; }
    QLabel* cameraLabel() const { return m_pCameraLabel; }
    QLabel* positionCaption() const { return m_pPositionCaption; }
    QLabel* positionLabel() const { return m_pPositionLabel; }
    QLabel* redLabel() const { return m_pRedLabel; }
    QLabel* greenLabel() const { return m_pGreenLabel; }
    QLabel* blueLabel() const { return m_pBlueLabel; }
    QLabel* swatch() const { return m_pSwatch; }

signals:
    void showLimitsClicked();
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignDetailClicked();
    void alignMikroClicked();
    void weightSliderUpdated();
    void brushOpacitySliderUpdated();
    void brushSliderUpdated();

public slots:
    void zoomOutClicked();
    void zoomInClicked();
    void actualSizeClicked();
    void fitToScreenClicked();
    void fitToScreenResize();
    void sliderValueUpdated();
    void wheelZoom(qint32 delta, QPoint position);
    void cursorDrag(qint32 dx, qint32 dy, quint32 startHorizontal, quint32 startVertical);
    void doubleClick();
    void previewModeToggled(bool on);
    void realTimeModeToggled(bool on);
    void resizeLabel(bool keepPosition);
    // Slot form for signals without an argument; it keeps the scroll position.
    void resizeLabel() { resizeLabel(true); }
    void updateFrameColor(bool on);
    void updateMirror();
    void updateFlip();
    void updateRotateLeft();
    void updateRotateRight();
    void updateStatusBar(QPoint position, QRgb colour);
    void clearStatusBar();
    void additionalButtonToggled(bool on);
    void OnSwapImage(bool unprocessed);

private:
    void buildToolBar(QToolBar* toolBar);
    QPushButton* addButton(QToolBar* toolBar, const QString& icon, const char* key, bool checkable,
                           QAction** action = nullptr);
    void buildScrollArea();
    void buildStatusRow();
    void setZoom(int value);
    // The current size: the series' preview size in preview mode, else its
    // full size.
    QSize currentSeriesSize() const;

    QPushButton* m_pPreviewModeButton = nullptr;
    QAction* m_pPreviewModeAction = nullptr;
    QPushButton* m_pRealTimeButton = nullptr;
    QPushButton* m_pRefreshButton = nullptr;
    // One-shot: set by setRefreshLocked and cleared by the next setRefreshEnabled.
    bool m_bRefreshLocked = false;
    // RGB used by updateFrameColor; each setPixmap passes these bytes to displayBackdrop.
    unsigned char m_FrameColor[3] = {46, 46, 46};
    HDRSlider* m_pZoomSlider = nullptr;
    QPushButton* m_pActualSizeButton = nullptr;
    QPushButton* m_pFitButton = nullptr;
    QPushButton* m_pAdditionalButton = nullptr;
    // Fills the width of the four command buttons while they are hidden.
    QWidget* m_pSpacer = nullptr;
    QAction* m_pSpacerAction = nullptr;
    QPushButton* m_pMirrorButton = nullptr;
    QPushButton* m_pFlipButton = nullptr;
    QPushButton* m_pRotateLeftButton = nullptr;
    QPushButton* m_pRotateRightButton = nullptr;
    _QScrollArea* m_pScrollArea = nullptr;
    _QPreviewLabel* m_pLabel = nullptr;
    // Pixel size of the last picture given to setPixmap, or -1 before any; at zoom 100 the label
    // has exactly this size.
    int m_iPictureWidth = -1;
    int m_iPictureHeight = -1;
    bool m_bFitted = false;
    bool m_bFrameColor = false;
    QLabel* m_pStatusSpacer = nullptr;
    QLabel* m_pImageLabel = nullptr;
    QLabel* m_pCameraLabel = nullptr;
    QLabel* m_pPositionCaption = nullptr;
    QLabel* m_pPositionLabel = nullptr;
    QLabel* m_pRedLabel = nullptr;
    QLabel* m_pGreenLabel = nullptr;
    QLabel* m_pBlueLabel = nullptr;
    QLabel* m_pSwatch = nullptr;
    QString m_sCaption;
    QString m_sSubCaption;
};

// The central preview, set by its constructor and cleared by its destructor.
extern HDRImagePreview* g_pImagePreview;
