// One series of the image browser: thumbnails of its exposures, a preview of
// its calculated result, an enlarged copy of the thumbnail under the mouse
// and a menu that opens the series as the program's project.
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

    // The series' merged image with the HDR operator dock's operator.
    void applyHdrOperator();
    // The automatic denoise preset search on the merged image.
    void calculate();
    void calculatePreview(bool mergeFirst);

    CExposureSeries* series() const { return m_pSeries; }
    HDRPreviewLabel* previewLabel() const { return m_pPreviewLabel; }
    const QVector<HDRExposureLabel*>& labels() const { return m_Labels; }
    QAction* openAsProjectAction() const { return m_pOpenAsProjectAction; }

    bool m_bInteractive = false;

signals:
    void openSeriesAsProject();

public slots:
    void contextMenuClicked();
    void labelEntered();
    void labelLeft();
    void OnPreviewDoubleClicked();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void runPreset(int iso);

    QVector<HDRExposureLabel*> m_Labels;
    HDRPreviewLabel* m_pPreviewLabel = nullptr;
    CExposureSeries* m_pSeries = nullptr;
    VecSExp m_Files;
    QAction* m_pOpenAsProjectAction = nullptr;
    IBatchWindowHost* m_pHost = nullptr;
};
