// The RAW import options: what happens to files while they are opened
// (colour space, white balance, a first denoise pass, exposure optimisation,
// alignment and de-ghosting of a series). The dialog computes nothing; the
// model and the main window read its widget states through the queries, and
// its states are kept in "rawdev.ini" between runs. Every stored control's
// object name is its key in that file.
#pragma once

#include "GUI/Dialogs.h"
#include "model/ModelHost.h"

#include <QString>

class HDRSlider;
class HDRWhiteBalanceLabel;
class HDRWhiteBalanceSpinBox;
class QAbstractButton;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace GUI {
class CComboBox;
}

// The operator dock's de-ghosting controls as the dialog copies them.
struct SDeghostSettings {
    bool group = false;
    bool local = true;
    int localMethod = 2;
    float blend = 0.5f;
    float strength = 0.5f;
    bool panorama = false;
};

class HDRRAWDevelopmentWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    explicit HDRRAWDevelopmentWindow(QWidget* parent = nullptr);
    ~HDRRAWDevelopmentWindow() override;

    // Queries of the import options.
    int getImageType() const;
    bool isColorSpaceEnabled() const;
    int getColorSpaceIndex() const;
    bool isWhiteBalanceEnabled() const;
    float getWhiteBalanceTemperature() const { return m_fWhiteBalanceTemperature; }
    double getScalePercent() const;
    int getScaleMethod() const;
    bool isDenoiseEnabled() const;
    int getDenoiseQuality() const;
    float getDenoiseStrength() const;
    bool isDenoiseDarkChecked() const;
    bool isHotPixelChecked() const;
    bool isOptimizeEnabled() const;
    bool isOptimizeExposureChecked() const;
    bool isOptimizeDarkGreyChecked() const;
    bool isAlignmentEnabled() const;
    bool isAlignDisplacementChecked() const;
    bool isAlignRotateChecked() const;
    bool isAlignZoomChecked() const;
    bool isAlignDetailChecked() const;
    bool isAlignMicroDetailsChecked() const;
    int getAlignQuality() const;
    float getAlignSearchRadius() const;
    float getAlignAccuracy() const;
    bool isAlignGeneticChecked() const;
    bool isAlignAutoCropChecked() const;
    int getAlignReduceArtifactsIndex() const;
    bool isDeGhostEnabled() const;
    bool isDeGhostLocalChecked() const;
    int getDeGhostLocalMethod() const;
    float getDeGhostBlend() const;
    float getDeGhostStrength() const;
    bool isDeGhostPanoramaChecked() const;
    bool isShowAlwaysChecked() const;
    bool isConfirmed() const { return m_bConfirmed; }

    // All import options at once, read on the GUI thread.
    SImportOptions importOptions() const;

    // Openings by command line, message or drop switch the import steps off
    // and back on.
    void saveGroupStates();
    void restoreGroupStates();
    void uncheckAllGroups();

    // The operator dock's de-ghosting controls, copied into this dialog.
    void syncDeghostFromOperatorDock(const SDeghostSettings& dock);

    // "rawdev.ini" (base name "rawdev") in the per-user program folder.
    // False when the file could not be written (logged; the previous file
    // is kept).
    bool saveWidgetStates(const QString& name);
    void restoreWidgetStates(const QString& name);
    static QString widgetStatesPath(const QString& name);

    void setWhiteBalanceTemperature(float kelvin);

signals:
    void closed();

public slots:
    void whiteBalanceSelected(int row);
    void whiteBalanceSelected(float kelvin);
    void whiteBalanceSpinboxUpdated();
    void whiteBalanceSpinboxChanged();
    void alignmentAlgorithmSelected();
    void confirmClicked();
    void defaultClicked();
    void imageTypeClicked();
    void deGhostLocalClicked();
    void denoiseQualityClicked();
    void alignQualityClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createImageTypeGroup(class QBoxLayout* column);
    void createScaleGroup(QBoxLayout* column);
    void createColorspaceGroup(QBoxLayout* column);
    void createWhiteBalanceGroup(QBoxLayout* column);
    void createRawOptionsGroup(QBoxLayout* column);
    void createDenoiseGroup(QBoxLayout* column);
    void createOptimizeGroup(QBoxLayout* column);
    void createAlignmentGroup(QBoxLayout* column);
    void createDeGhostGroup(QBoxLayout* column);
    void createBottomRow(QBoxLayout* column);
    void connectWhiteBalance();
    void updateDeGhostLocalCombo();
    QGroupBox* groupAt(int index) const;

    float m_fWhiteBalanceTemperature = -1.0f;
    bool m_bConfirmed = false;
    bool m_SavedGroupStates[7] = {};
    bool m_bWhiteBalanceEdited = false;  // the user changed the spin box since it was set
    void setWhiteBalanceSpinBox(int kelvin);
    QString m_sSavedInfoHtml;

public:
    // The controls, named as their keys.
    QGroupBox* m_pImageTypeGroupBox = nullptr;
    QPushButton* m_pTypButtons[9] = {};
    QGroupBox* m_pScaleGroupBox = nullptr;
    QDoubleSpinBox* m_pScaleSpinBox = nullptr;
    GUI::CComboBox* m_pScaleComboBox = nullptr;
    QGroupBox* m_pColorspaceGroupBox = nullptr;
    GUI::CComboBox* m_pColorspaceComboBox = nullptr;
    QGroupBox* m_pWhiteBalanceGroupBox = nullptr;
    QListWidget* m_pWhiteBalanceListWidget = nullptr;
    QLabel* m_pWhiteBalanceMinLabel = nullptr;
    QLabel* m_pWhiteBalanceCaptionLabel = nullptr;
    HDRWhiteBalanceSpinBox* m_pWhiteBalanceSpinBox = nullptr;
    QLabel* m_pWhiteBalanceMaxLabel = nullptr;
    HDRWhiteBalanceLabel* m_pWhiteBalanceLabel = nullptr;
    QGroupBox* m_pRAWOptionsGroupBox = nullptr;
    QCheckBox* m_pRAWOptimizeCheckBox = nullptr;
    QCheckBox* m_pOrientationCheckBox = nullptr;
    QGroupBox* m_pDenoiseGroupBox = nullptr;
    QPushButton* m_pDenoiseQualityButtons[3] = {};
    HDRSlider* m_pDenoiseSlider = nullptr;
    QCheckBox* m_pDenoiseDarkCheckBox = nullptr;
    QCheckBox* m_pDenoiseHotPixelCheckBox = nullptr;
    QGroupBox* m_pOptimizeGroupBox = nullptr;
    QCheckBox* m_pOptimizeExposureCheckBox = nullptr;
    QCheckBox* m_pOptimizeDarkGreyCheckBox = nullptr;
    QCheckBox* m_pOptimizeLightsCheckBox = nullptr;
    QCheckBox* m_pOptimizeUseSensorDataCheckBox = nullptr;
    QGroupBox* m_pAlignmentGroupBox = nullptr;
    QPushButton* m_pAlignmentQualityButtons[4] = {};
    QCheckBox* m_pAlignmentAutoCropCheckBox = nullptr;
    GUI::CComboBox* m_pAlignmentReduceArtifactsComboBox = nullptr;
    QCheckBox* m_pAlignmentDisplacementCheckBox = nullptr;
    QCheckBox* m_pAlignmentRotateCheckBox = nullptr;
    QCheckBox* m_pAlignmentZoomCheckBox = nullptr;
    QCheckBox* m_pAlignmentDetailCheckBox = nullptr;
    QCheckBox* m_pAlignmentMicroDetailsCheckBox = nullptr;
    HDRSlider* m_pAlignmentAccuracySlider = nullptr;
    HDRSlider* m_pAlignmentSearchRadiusSlider = nullptr;
    QCheckBox* m_pAlignmentAlignGeneticCheckBox = nullptr;
    QGroupBox* m_pDeGhostGroupBox = nullptr;
    QCheckBox* m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox* m_pDeGhostLocalComboBox = nullptr;
    HDRSlider* m_pDeGhostBlendSlider = nullptr;
    HDRSlider* m_pDeGhostSlider = nullptr;
    QCheckBox* m_pDeGhostPanoramaCheckBox = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QCheckBox* m_pShowAgainCheckBox = nullptr;
    QPushButton* m_pConfirmButton = nullptr;
};

// The single import options dialog, null while none exists.
extern HDRRAWDevelopmentWindow* g_pRawDevelopmentWindow;
