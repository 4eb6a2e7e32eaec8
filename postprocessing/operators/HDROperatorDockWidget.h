// The HDR operator dock: the merge operator of an exposure series (an HDR
// preset choosing an operator of the catalogue and its slider positions),
// the merge settings (fusion method, de-ghosting, depth map, dynamic
// compression), the export buttons of a plug-in run and the dock's share
// of project files. Other parts take the operator as a pair: the kernel
// name and an 11 x 256-float parameter block.
#pragma once

#include "GUI/Dialogs.h"
#include "HDROperatorCatalogue.h"
#include "OperatorDockHost.h"
#include "engine/MP_Core.h"
#include "model/IProject.h"

#include <QMutex>

#include <array>
#include <vector>

class HDRSlider;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class _QListWidgetWithContextMenu;
namespace GUI {
class CComboBox;
}

using HDRParameterBlock = float[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];

// What the merge and the batch thread read: renewed by the GUI thread after
// every change of the operator, its sliders or the compression.
struct SOperatorSnapshot {
    QString kernel;
    std::array<float, MP_MAX_PARAMETER * MP_MAX_PARAMETERSETS> block{};
    float sigmoid = 0.5f;  // normalised compression position
};

class HDROperatorDockWidget : public HDRDockWidget, public IProject
{
    Q_OBJECT
public:
    HDROperatorDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~HDROperatorDockWidget() override;

    // 10.108: the operator and its parameters.
    QString currentKernelName() const;
    void getCurrentParameters(float (*block)[MP_MAX_PARAMETERSETS]) const;
    SOperatorSnapshot snapshot() const;
    void resetAllOperators();
    void ResetPreset();
    // A new project: the default preset, the depth map's smoothing at its
    // default and its inversion off.
    void resetForNewProject();
    void helpText(QString& text) override;
    int operatorCount() const { return m_iOperatorCount; }

    // 10.109: merge settings.
    float sigmoidPosition() const;
    void takeDeghostSettingsFromRawDevelopment();
    // The de-ghosting controls as the RAW development window takes them over.
    SRawDeghostState deghostSettings() const;
    void updateDeGhostLocalEnabled();
    void updateFusionButtons();
    void updateSigmoidCurve();
    void updateDynamicRangeLabel();
    void optimizeDynamicRange(float power);
    GUI::CComboBox* presetComboBox() const { return m_pPresetComboBox; }
    HDRSlider* depthmapSmoothSlider() const { return m_pDepthmapSmoothSlider; }
    QPushButton* depthmapInvertButton() const { return m_pDepthmapInvertButton; }

    // 10.110: project state, host export and styles.
    bool Save(QSettings* settings, const QString& dataFolder, QString*) override
    {
        SaveProject(settings, dataFolder);
        return true;
    }
    void Load(QSettings* settings, const QString& dataFolder) override { LoadProject(settings, dataFolder); }
    void SaveProject(QSettings* settings, const QString& dataFolder);
    void LoadProject(QSettings* settings, const QString& dataFolder);
    void setImportApplication(const QString& application, const QString& pluginType);
    void updateExportButtonStyles();
    void updateStyleSheet();

signals:
    void operatorUpdated();
    void operatorUpdatedForced();

public slots:
    void comboBoxIndexChanged(int index);
    void operatorSelected(int row);
    void parameterSliderValueChanged();
    void itemDoubleClicked(QListWidgetItem* item);
    void listItemEntered(QListWidgetItem* item);
    void smoothingSelected(int index);

    void deGhostGroupBoxClicked();
    void deGhostLocalCheckBoxClicked();
    void deGhostLocalComboBoxIndexChanged(int index);
    void deGhostPanoramaCheckBoxClicked();
    void deGhostSliderValueChanged();
    void deGhostBlendSliderValueChanged();
    void hdrFusionButtonClicked();
    void fusionComboBoxIndexChanged(int index);
    void fusionMetricComboBoxIndexChanged(int index);
    void depthmapSmoothSliderValueChanged();
    void depthmapInvertButtonClicked();
    void depthmapSaveButtonClicked();
    void sigmoidSliderValueChanged();
    void sigmoidDarkButtonClicked();
    void sigmoidOptimalButtonClicked();
    void sigmoidBrightButtonClicked();

    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    void exportCancelButtonClicked();

private:
    friend class COperatorDockTest;
    using SliderTable = std::array<HDRSlider*, MP_MAX_PARAMETER>;

    void buildExportButtons();
    QPushButton* exportButton(const char* icon, const QString& text, const char* toolTip, int height);
    void buildFusionGroup();
    void buildOperatorList(const std::vector<SHDROperatorInfo>& operators);
    void buildPresetGroup();
    void buildSmoothingGroup();
    void buildParameterGroup();
    void buildPage(int row, const SHDROperatorInfo& info);
    void buildDeGhostGroup();
    void buildDepthmapGroup();
    void buildDynamicGroup();
    void resetOperatorSliders(int row);
    bool presetDiffers() const;
    void updateSmoothingChoice();
    void showOperatorPage();
    void restoreOperator(QSettings* settings);
    void deGhostChanged();
    void blockDeGhostControls(bool block);
    void renewSnapshot();
    HDRSlider* tableSlider(int row, int entry) const;

    std::vector<SliderTable> m_pParameterSliders;
    int m_iOperatorCount = 0;
    QGroupBox* m_pPresetGroupBox = nullptr;
    GUI::CComboBox* m_pPresetComboBox = nullptr;
    _QListWidgetWithContextMenu* m_pOperatorList = nullptr;
    QGroupBox* m_pSmoothingGroupBox = nullptr;
    GUI::CComboBox* m_pSmoothingComboBox = nullptr;
    QGroupBox* m_pParameterGroupBox = nullptr;
    QStackedWidget* m_pParameterStack = nullptr;

    QGroupBox* m_pFusionGroupBox = nullptr;
    QPushButton* m_pFusionMode1Button = nullptr;
    QPushButton* m_pFusionMode2Button = nullptr;
    QLabel* m_pFusionMetricLabel = nullptr;
    GUI::CComboBox* m_pFusionMetricComboBox = nullptr;
    GUI::CComboBox* m_pFusionComboBox = nullptr;

    QGroupBox* m_pDeGhostGroupBox = nullptr;
    QCheckBox* m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox* m_pDeGhostLocalComboBox = nullptr;
    HDRSlider* m_pDeGhostBlendSlider = nullptr;
    HDRSlider* m_pDeGhostSlider = nullptr;
    QCheckBox* m_pDeGhostPanoramaCheckBox = nullptr;

    QGroupBox* m_pDepthmapGroupBox = nullptr;
    QPushButton* m_pDepthmapInvertButton = nullptr;
    HDRSlider* m_pDepthmapSmoothSlider = nullptr;
    QPushButton* m_pDepthmapSaveButton = nullptr;

    QGroupBox* m_pDynamicGroupBox = nullptr;
    HDRSlider* m_pSigmoidSlider = nullptr;
    QPushButton* m_pSigmoidDarkButton = nullptr;
    QPushButton* m_pSigmoidOptimalButton = nullptr;
    QPushButton* m_pSigmoidBrightButton = nullptr;
    QLabel* m_pSigmoidCurveLabel = nullptr;
    QLabel* m_pDynamicRangeLabel = nullptr;

    QPushButton* m_pExportLRButton = nullptr;
    QPushButton* m_pExportPSButton = nullptr;
    QPushButton* m_pExportPSEButton = nullptr;
    QPushButton* m_pExportCancelButton = nullptr;

    mutable QMutex m_SnapshotMutex;
    SOperatorSnapshot m_Snapshot;
};

// The one dock, set at the end of its constructor.
extern HDROperatorDockWidget* g_pHDROperatorDock;

// "Dynamik: 1023:1 (10.00 EV)": the ratio and its stops, log2(ratio + 1).
QString dynamicRangeText(float ratio);
