// The row of category buttons above the control panel: one for all groups
// and one per used group; a button is highlighted while its group holds
// changed values and hidden while the group has no active control.
#pragma once

#include "GUI/Controls.h"

#include <QVarLengthArray>

class CRawModuleControls;
class CRawModuleValueContainer;
class QButtonGroup;

class CRawModuleGroupButton : public GUI::CPushButton {
    Q_OBJECT
public:
    explicit CRawModuleGroupButton(QWidget* parent = nullptr) : GUI::CPushButton(parent) {}
    int m_iGroupId = -1;
};

class CRawModuleSelector : public GUI::CSectionFrame {
    Q_OBJECT
public:
    CRawModuleSelector(QWidget* parent, const CRawModuleValueContainer* container,
                       const CRawModuleControls* panel);

    void EnableSelectors();
    void selectAll();
    void updateHighlights();

    QVarLengthArray<CRawModuleGroupButton*, 256> m_Buttons;

signals:
    void SigGroupSelected(int id);

public slots:
    void OnSelection(int id);

private:
    const CRawModuleValueContainer* m_pContainer;
    const CRawModuleControls* m_pPanel;
};
