// The RAW module's exposure strip: one tile per real exposure of the series
// with a developed thumbnail, the file name as title and "Masterbild" on the
// master; a click chooses the exposure the preview shows.
#pragma once

#include "CRawModuleLabel.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QVarLengthArray>

class CRawModuleExposure;
class QLabel;
class QSignalMapper;
class QVBoxLayout;

class CRawModuleExposureLabel : public CRawModuleLabel {
    Q_OBJECT
public:
    explicit CRawModuleExposureLabel(CRawModuleExposure* tile);

    Helper::CGrowingBuffer<uint16_t>& resultBuffer() override;
    void updatePreview(bool changed, const SRawModuleData& values);

protected:
    bool mayCalculate() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSelectionFrame(QPainter& painter);

    CRawModuleExposure* m_pExposure;
};

class CRawModuleExposure : public QGroupBox {
    Q_OBJECT
public:
    explicit CRawModuleExposure(QWidget* strip);

    void reset();
    void updateTitle();

    bool m_bSelected = false;
    bool m_bMaster = false;
    int m_iExposureIndex = -1;
    CRawModuleExposureLabel* m_pThumbnail = nullptr;
    QLabel* m_pMasterCaption = nullptr;

signals:
    void SigClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class CRawModuleExposureSeries : public QScrollArea {
    Q_OBJECT
public:
    explicit CRawModuleExposureSeries(QWidget* parent = nullptr);

    void populate();
    void clear();
    int selectedIndex() const;
    void select(int position);
    void scrollToSelected();
    void updatePreviews(bool changed, const SRawModuleData& values);
    // Where the thumbnails report their finished calculations.
    void setUpdateReceiver(QObject* receiver, const char* slot);

    QVarLengthArray<CRawModuleExposure*, 256> m_Exposures;

signals:
    void SigUpdate(quint32 mask);

public slots:
    void OnExposureClicked(int position);
    void OnSliderValueChanged(int value);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* m_pLayout = nullptr;
    QSignalMapper* m_pMapper = nullptr;
    QObject* m_pUpdateReceiver = nullptr;
    const char* m_pUpdateSlot = nullptr;
};
