// One exposure of the series in the exposure dock: the file name as the
// title, the picture and its weight map, the master mark, the delete button
// and the global-weight and exposure-value sliders. The box only reports the
// user's actions; the main window changes the series.
#pragma once

#include <QGroupBox>

class CExposure;
class HDRExposureLabel;
class HDRSlider;
class QCheckBox;
class QLabel;
class QPushButton;

class HDRExposureGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit HDRExposureGroupBox(QWidget* parent = nullptr);

    void setExposure(CExposure* exposure, bool picturesOnly);
    CExposure* exposure() const { return m_pExposure; }

    QLabel* masterLabel() const { return m_pMasterLabel; }
    QCheckBox* syntheticBox() const { return m_pSynthetic; }
    QPushButton* deleteButton() const { return m_pDeleteButton; }
    HDRExposureLabel* pictureLabel() const { return m_pPictureLabel; }
    HDRExposureLabel* weightMapLabel() const { return m_pWeightLabel; }
    HDRSlider* weightSlider() const { return m_pWeightSlider; }
    HDRSlider* exposureValueSlider() const { return m_pExposureSlider; }

signals:
    void activateExposure(CExposure* exposure, bool active);
    void syntheticExposure(CExposure* exposure);
    void deleteExposure(CExposure* exposure);
    void displayExposureColour(CExposure* exposure);
    void displayExposureWeightmap(CExposure* exposure);
    void globalWeightChanged(CExposure* exposure, float weight);
    void synExposureValueChanged(CExposure* exposure, float value);
    void selectWeightColor();

public slots:
    void activateClicked(bool checked);
    void syntheticClicked() { emit syntheticExposure(m_pExposure); }
    void deleteClicked() { emit deleteExposure(m_pExposure); }
    void labelClicked();
    void sliderWeightValueChanged();
    void sliderSynExposureValueChanged();
    void upButtonClicked();
    void downButtonClicked();
    void setMasterClicked() {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPictureRow(class QVBoxLayout* layout);
    void buildMarkRow(class QVBoxLayout* layout);
    void buildSliders(class QVBoxLayout* layout);
    void setPictures();
    void fill(CExposure* exposure);
    void empty();
    // 0, 1 or 2 in the dock; -1 outside one.
    int index() const;

    CExposure* m_pExposure = nullptr;
    QLabel* m_pMasterLabel = nullptr;
    QCheckBox* m_pSynthetic = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    HDRExposureLabel* m_pPictureLabel = nullptr;
    HDRExposureLabel* m_pWeightLabel = nullptr;
    HDRSlider* m_pWeightSlider = nullptr;
    HDRSlider* m_pExposureSlider = nullptr;
    QWidget* m_pSpacer = nullptr;
    bool m_bStyleApplied = false;
};
