// The RAW module's control panel: every value control sorted into collapsible
// groups, the white-balance colour row, the alignment-grid row and a defaults
// button per group. User changes go into the module values and are announced
// with SigUpdate; updateFromValues shows the values again.
#pragma once

#include "CRawModuleControl.h"
#include "SRawModuleData.h"

#include "GUI/HDRCollapsible.h"

#include <QScrollArea>
#include <QVarLengthArray>

#include <functional>

class CRawModuleValueContainer;
class QPushButton;
class QVBoxLayout;

class CRawModuleGroup : public HDRCollapsible {
    Q_OBJECT
public:
    explicit CRawModuleGroup(QWidget* parent = nullptr) : HDRCollapsible(parent) {}
    int m_iGroupId = -1;
};

// The translated caption of a group id, "___UNKNOWN___" outside 0..9.
QString rawModuleGroupCaption(int id);

class CRawModuleControls : public QScrollArea {
    Q_OBJECT
public:
    // The panel edits `values` in place and reads the descriptors and active
    // lists of `container`; both outlive it.
    CRawModuleControls(QWidget* parent, const CRawModuleValueContainer* container,
                       SRawModuleData* values);

    void resetState();
    void updateActiveFlags();
    void updateFromValues(bool refresh);
    void setControlDefaults();
    bool isGridVisible() const;
    // Whether the preview's last paint drew the grid.
    void setGridDrawnQuery(std::function<bool()> query) { m_GridDrawn = std::move(query); }
    // Position of the group with that id in the group list, -1 when none.
    int groupIndex(int id) const;

    bool m_bExpandChanged = false;
    bool m_bSelectionChanged = true;
    int m_iSelectedGroup = -1;
    SRawModuleData m_DefaultValues;
    QPushButton* m_pPipetteButton = nullptr;
    QPushButton* m_pResetColorButton = nullptr;
    QVarLengthArray<CRawModuleSlider*, 256> m_Sliders;
    QVarLengthArray<CRawModuleSpinBox*, 256> m_SpinBoxes;
    QVarLengthArray<CRawModuleCheckBox*, 256> m_CheckBoxes;
    QVarLengthArray<CRawModuleGroup*, 256> m_Groups;
    QVarLengthArray<QPushButton*, 256> m_GroupDefaultButtons;
    QVarLengthArray<QWidget*, 256> m_GroupSpacers;
    bool m_bGridEnabled = false;
    float m_fGridSize = 0.5f;
    float m_fGridOpacity = 0.5f;
    QPushButton* m_pGridButton = nullptr;
    GUI::CSlider* m_pGridSizeSlider = nullptr;
    GUI::CSlider* m_pGridOpacitySlider = nullptr;

signals:
    void SigUpdate(quint32 mask);
    void SigPipette(bool on);

public slots:
    void OnControlUpdated();
    void OnPipette(bool on);
    void OnSetColor(const QColor& color);
    void OnResetColor();
    void OnGroupSelected(int id);
    void OnGridEnable(bool on);
    void OnGridSize();
    void OnGridOpacity();
    void OnCollapseGroup();
    void OnGroupDefaults(int id);

private:
    void initDefaultValues();
    void createGroups();
    void createGridRow();
    void createSliders();
    void createCheckBoxes();
    void createColorRow();
    void createGroupDefaultButtons();
    void applyGroupSelection();
    void updateChangedMarks();
    void expandChangedGroups();
    void updateGroupDefaultButtons();
    bool setValueIfChanged(int id, float v);
    CRawModuleGroup* groupOf(int id) const;
    void addSpacer(CRawModuleGroup* group, int width, int height);
    // Into the control's group (when it exists), below its spacing.
    void placeInGroup(QWidget* control, int group, int spacing);

    const CRawModuleValueContainer* m_pContainer;
    SRawModuleData* m_pValues;
    QVBoxLayout* m_pContentLayout = nullptr;
    std::function<bool()> m_GridDrawn;
};
