// One series of the image browser: thumbnails of its exposures, a preview of
// its calculated result, an enlarged copy of the thumbnail under the mouse
// and a menu that opens the series as the program's project.
//
// A browser lists thousands of series, of which a few are on screen: a
// series widget starts as an empty group box of its final size, and its
// labels, thumbnails and merged preview are built when it is first painted
// (one widget per slice of a zero-timer queue) or first asked for them.
#pragma once

#include "model/CExposureSeries.h"

#include "GUI/HDRExposureLabel.h"

#include <QGroupBox>
#include <QVector>

class CExposureBatch;
class IBatchWindowHost;
class QAction;

// A thumbnail: only the pixmap is painted, fitted and centred.
class _HDRExposureLabel : public HDRExposureLabel
{
public:
    explicit _HDRExposureLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HDRPreviewLabel : public _HDRExposureLabel
{
    Q_OBJECT
public:
    using _HDRExposureLabel::_HDRExposureLabel;

signals:
    void SigDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class HDRBatchExposureWidget : public QGroupBox
{
    Q_OBJECT
public:
    HDRBatchExposureWidget(int browserMode, IBatchWindowHost* host);
    ~HDRBatchExposureWidget() override;

    // Hands the exposure to the series; false (the caller keeps it) when the
    // series is full.
    bool addExposure(CExposureBatch* exposure);
    void collectFiles();
    const VecSExp& files() const { return m_Files; }
    void updateThumbnails(bool force);
    void updateTitle();
    HDRExposureLabel* findLabel(QObject* object) const;
    // Whether the labels, thumbnails and merged preview exist yet; builds
    // them now.
    bool contentsBuilt() const { return m_bContentsBuilt; }
    void buildContents();
    // The contents queue's turn: builds them unless the widget is no longer
    // on screen.
    void buildQueuedContents();

    // The series' merged image with the HDR operator dock's operator.
    void applyHdrOperator();
    // The automatic denoise preset search on the merged image, each run
    // measured on the series' own result.
    void calculate();
    void calculatePreview(bool mergeFirst);

    CExposureSeries* series() const { return m_pSeries; }
    // The residual noise of the search's last run on this series (its
    // source noise before the first run).
    float residualNoise() const { return m_fResidualNoise; }
    // These build the contents when they are not built yet.
    HDRPreviewLabel* previewLabel();
    const QVector<HDRExposureLabel*>& labels();
    QAction* openAsProjectAction();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool m_bInteractive = false;

    // Whether the series is in the window's list. Rows scrolled out of view
    // are hidden widgets but still listed: they take their previews too.
    void setListed(bool listed) { m_bListed = listed; }
    bool isListed() const { return m_bListed; }

signals:
    void openSeriesAsProject();

public slots:
    void contextMenuClicked();
    void labelEntered();
    void labelLeft();
    void OnPreviewDoubleClicked();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void runPreset(int iso);
    void fillThumbnails();
    // The size hint (or the minimum one) of the built contents.
    QSize contentsHint(bool minimum) const;
    void showPreview(const QPixmap& pixmap);

    QVector<HDRExposureLabel*> m_Labels;
    HDRPreviewLabel* m_pPreviewLabel = nullptr;
    CExposureSeries* m_pSeries = nullptr;
    VecSExp m_Files;
    QAction* m_pOpenAsProjectAction = nullptr;
    IBatchWindowHost* m_pHost = nullptr;
    bool m_bListed = false;
    bool m_bContentsBuilt = false;
    bool m_bBuildQueued = false;
    // The preview as last computed, shown once the contents are built; a
    // calculated preview is not replaced by the merged image when they are.
    QPixmap m_PreviewPixmap;
    bool m_bPreviewCalculated = false;
    float m_fResidualNoise = 0.0f;
};
