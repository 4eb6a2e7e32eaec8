/*
 * Shows the RAW module's values in the panel's controls and writes user edits back into them.
 * updateFromValues copies the stored values into the sliders, spin boxes, check boxes and grid
 * row, then runs four steps in order: group selection, changed marks, expanding changed groups,
 * and enabling the per-group defaults buttons. The slots read the controls back, or change the
 * grid and selection state, and announce the result with SigUpdate. The selection and expansion
 * flags are one-shot: OnGroupSelected sets them and the next refresh consumes and clears them.
 */
#include "CRawModuleControls.h"

#include "CRawModuleValueContainer.h"
#include "RawConfirm.h"

#include "GUI/Helpers.h"

#include <QPushButton>
#include <QTextStream>

namespace {

// Reads a float value clamped to 0..1, so the controls never see an out-of-range stored value.
float storedValue(const SRawModuleData& data, int id)
{
    return clampFloat(data.getValue(ERawModuleFloatValue(id)), 0.0f, 1.0f);
}

// Only the distortion autofit and panorama mode flags are read from the data; any other check box
// id reads as unchecked.
bool storedFlag(const SRawModuleData& data, int id)
{
    return (id == eDISTORTION_AUTOFIT || id == ePANORAMA_MODE) &&
           data.getFlag(ERawModuleBoolValue(id));
}

}  // namespace

// Null when no group with that id was built, for example an id missing from g_UsedGroups.
CRawModuleGroup* CRawModuleControls::groupOf(int id) const
{
    const int index = groupIndex(id);
    return index < 0 ? nullptr : m_Groups[index];
}

// Linear search by group id; the result also indexes the parallel m_GroupSpacers and
// m_GroupDefaultButtons lists.
int CRawModuleControls::groupIndex(int id) const
{
    for (int i = 0; i < m_Groups.size(); ++i)
        if (m_Groups[i]->m_iGroupId == id)
            return i;
    return -1;
}

// Sets m_bSelectionChanged so the next refresh rebuilds group visibility for the "no group
// selected" case, which shows all active groups.
void CRawModuleControls::resetState()
{
    m_fGridSize = 0.5f;
    m_fGridOpacity = 0.5f;
    m_bExpandChanged = false;
    m_bSelectionChanged = true;
    m_iSelectedGroup = -1;
    m_bGridEnabled = false;
    // Refreshes the active marks before the groups are collapsed.
    updateActiveFlags();
    for (CRawModuleGroup* group : m_Groups)
        group->setExpanded(false);
}

// A control counts as active when its value id is in the container's active float or bool list;
// spin boxes use the float list like the sliders.
void CRawModuleControls::updateActiveFlags()
{
    for (CRawModuleSlider* s : m_Sliders)
        s->setActive(m_pContainer->m_ActiveFloatValues.contains(s->desc().iValueId));
    for (CRawModuleSpinBox* s : m_SpinBoxes)
        s->setActive(m_pContainer->m_ActiveFloatValues.contains(s->desc().iValueId));
    for (CRawModuleCheckBox* c : m_CheckBoxes)
        c->setActive(m_pContainer->m_ActiveBoolValues.contains(c->desc().iValueId));
}

// Does nothing while the panel is hidden or when no refresh is asked for.
void CRawModuleControls::updateFromValues(bool refresh)
{
    if (!isVisible() || !refresh)
        return;
    for (CRawModuleSlider* s : m_Sliders)
        s->setValue(storedValue(*m_pValues, s->desc().iValueId), true);
    bool colourChanged = false;
    for (CRawModuleSpinBox* s : m_SpinBoxes) {
        const auto& d = s->desc();
        // Spin boxes hold integer positions, so the normalized stored value is converted into the
        // descriptor's minimum..maximum range first.
        s->setValueClamped(
            rawPositionOfValue(d.iMinimum, d.iMaximum, storedValue(*m_pValues, d.iValueId)), true);
        // The colour reset button is enabled only when at least one spin box differs from its
        // default.
        colourChanged = colourChanged || !s->isAtDefault();
    }
    if (m_pResetColorButton)
        m_pResetColorButton->setEnabled(colourChanged);
    for (CRawModuleCheckBox* c : m_CheckBoxes)
        c->setCheckedSilently(storedFlag(*m_pValues, c->desc().iValueId), true);
    // The signal blocker stops setChecked from re-entering OnGridEnable and emitting another
    // SigUpdate during a refresh.
    if (m_pGridButton && m_pGridButton->isChecked() != m_bGridEnabled) {
        const QSignalBlocker block(m_pGridButton);
        m_pGridButton->setChecked(m_bGridEnabled);
    }
    for (auto [slider, value] : {std::pair{m_pGridSizeSlider, m_fGridSize},
                                 std::pair{m_pGridOpacitySlider, m_fGridOpacity}})
        if (slider) {
            // The size and opacity sliders follow the grid switch, and their values come from the
            // members rather than from the module data.
            slider->setEnabledParts(m_bGridEnabled);
            slider->setValue(value, true);
        }
    // Changed marks must be set before expandChangedGroups and updateGroupDefaultButtons, because
    // both read isChanged.
    applyGroupSelection();
    updateChangedMarks();
    expandChangedGroups();
    updateGroupDefaultButtons();
}

// Runs only after a selection change. When the selected id names a built group, only that group
// stays visible (and only if it is active), with its spacer hidden and collapsing turned off.
// Otherwise every active group is shown with its spacer and can be collapsed.
void CRawModuleControls::applyGroupSelection()
{
    if (!m_bSelectionChanged)
        return;
    const int k = groupIndex(m_iSelectedGroup);
    for (int i = 0; i < m_Groups.size(); ++i) {
        CRawModuleGroup* group = m_Groups[i];
        const bool active = m_pContainer->m_ActiveGroups.contains(group->m_iGroupId);
        if (k >= 0) {
            m_GroupSpacers[i]->setVisible(false);
            group->setVisible(i == k && active);
            group->setCollapsible(false);
        } else {
            m_GroupSpacers[i]->setVisible(active);
            group->setVisible(active);
            group->setCollapsible(active);
        }
    }
    m_bSelectionChanged = false;
}

// All marks are cleared first, so a group stays marked only while at least one of its controls is
// off its reference value.
void CRawModuleControls::updateChangedMarks()
{
    for (CRawModuleGroup* group : m_Groups)
        group->setChanged(false);
    auto mark = [this](int groupId) {
        if (CRawModuleGroup* group = groupOf(groupId))
            group->setChanged(true);
    };
    for (CRawModuleSlider* s : m_Sliders)
        if (!s->isAtReference())
            mark(s->desc().iGroup);
    for (CRawModuleSpinBox* s : m_SpinBoxes)
        if (!s->isAtReference())
            mark(s->desc().iGroup);
    for (CRawModuleCheckBox* c : m_CheckBoxes)
        if (!c->isAtReference())
            mark(c->desc().iGroup);
}

// One-shot: expands exactly the marked groups and collapses the rest, then clears the request.
void CRawModuleControls::expandChangedGroups()
{
    if (!m_bExpandChanged)
        return;
    for (CRawModuleGroup* group : m_Groups)
        group->setExpanded(group->isChanged());
    m_bExpandChanged = false;
}

// Needs one button per group, in the same order as m_Groups; until the buttons are built, the
// sizes differ and the method does nothing.
void CRawModuleControls::updateGroupDefaultButtons()
{
    if (m_GroupDefaultButtons.isEmpty() || m_GroupDefaultButtons.size() != m_Groups.size())
        return;
    for (int i = 0; i < m_Groups.size(); ++i) {
        // Focus is cleared before a button can be disabled.
        m_GroupDefaultButtons[i]->clearFocus();
        m_GroupDefaultButtons[i]->setEnabled(m_Groups[i]->isChanged());
    }
}

// Makes the currently stored values the controls' defaults, so isAtDefault and resetToDefault
// compare against them from then on.
void CRawModuleControls::setControlDefaults()
{
    for (CRawModuleSlider* s : m_Sliders)
        s->setDefaultValue(storedValue(*m_pValues, s->desc().iValueId));
    for (CRawModuleSpinBox* s : m_SpinBoxes) {
        const auto& d = s->desc();
        s->setDefaultValue(
            rawPositionOfValue(d.iMinimum, d.iMaximum, storedValue(*m_pValues, d.iValueId)));
    }
}

// With a single group selected, the grid shows only when that group is 7, the group that holds the
// grid row. With no selection, it shows when group 7 exists and is expanded.
bool CRawModuleControls::isGridVisible() const
{
    if (!m_bGridEnabled)
        return false;
    if (m_iSelectedGroup >= 0 && m_iSelectedGroup <= 9)
        return m_iSelectedGroup == 7;
    const CRawModuleGroup* group = groupOf(7);
    return group && group->isExpanded();
}

// Returns true whenever the new value differs from the stored, clamped one by at least about
// 1.19e-6, including when the data has no slot for that id and nothing is written.
bool CRawModuleControls::setValueIfChanged(int id, float v)
{
    const auto valueId = ERawModuleFloatValue(id);
    const float old = storedValue(*m_pValues, id);
    if (std::fabs(v - old) < 1.1920929e-6f)
        return false;
    if (m_pValues->valuePtr(valueId))
        m_pValues->setValue(valueId, clampFloat(v, 0.0f, 1.0f));
    return true;
}

void CRawModuleControls::OnControlUpdated()
{
    bool changed = false;
    for (CRawModuleSlider* s : m_Sliders)
        changed = setValueIfChanged(s->desc().iValueId, s->value()) || changed;
    for (CRawModuleSpinBox* s : m_SpinBoxes) {
        const auto& d = s->desc();
        changed =
            setValueIfChanged(d.iValueId, normalizedIntValue(d.iMinimum, d.iMaximum, s->value())) ||
            changed;
    }
    for (CRawModuleCheckBox* c : m_CheckBoxes) {
        const int id = c->desc().iValueId;
        if (c->isChecked() != storedFlag(*m_pValues, id)) {
            m_pValues->setFlag(ERawModuleBoolValue(id), c->isChecked());
            changed = true;
        }
    }
    // One SigUpdate covers all the controls that changed in this pass.
    if (changed)
        emit SigUpdate(7);
}

void CRawModuleControls::OnPipette(bool on)
{
    // Blocking signals keeps setChecked from calling this slot again through the toggled
    // connection.
    if (m_pPipetteButton && m_pPipetteButton->isChecked() != on) {
        const QSignalBlocker block(m_pPipetteButton);
        m_pPipetteButton->setChecked(on);
    }
    emit SigPipette(on);
}

// The first three spin box descriptors take red, green and blue in that order, each normalized
// into its own range. SigUpdate is emitted even if no value changed.
void CRawModuleControls::OnSetColor(const QColor& color)
{
    const int channels[3] = {color.red(), color.green(), color.blue()};
    const auto& descs = m_pContainer->m_SpinBoxDescs;
    for (int i = 0; i < 3 && i < descs.count(); ++i) {
        const SRawModuleSpinBoxDesc& d = descs.at(i);
        m_pValues->setValue(ERawModuleFloatValue(d.iValueId),
                            normalizedIntValue(d.iMinimum, d.iMaximum, channels[i]));
    }
    emit SigUpdate(7);
}

void CRawModuleControls::OnResetColor()
{
    // Spin box i was built from descriptor i, so the first three boxes are the colour channels
    // that OnSetColor writes.
    for (int i = 0; i < 3 && i < m_SpinBoxes.size(); ++i)
        m_SpinBoxes[i]->resetToDefault(true);
    // resetToDefault only moves the spin boxes; OnControlUpdated writes their values into the data
    // and emits the update.
    OnControlUpdated();
}

void CRawModuleControls::OnGroupSelected(int id)
{
    // An id outside 0..9 means no single group, and the next refresh then expands every group that
    // holds changes.
    if (!m_Groups.isEmpty() && (id < 0 || id > 9))
        m_bExpandChanged = true;
    m_bSelectionChanged = true;
    m_iSelectedGroup = id;
    emit SigUpdate(4);
}

void CRawModuleControls::OnGridEnable(bool on)
{
    m_bGridEnabled = on;
    emit SigUpdate(4);
}

void CRawModuleControls::OnGridSize()
{
    if (m_pGridSizeSlider)
        m_fGridSize = m_pGridSizeSlider->value();
    emit SigUpdate(4);
}

void CRawModuleControls::OnGridOpacity()
{
    if (m_pGridOpacitySlider)
        m_fGridOpacity = m_pGridOpacitySlider->value();
    emit SigUpdate(4);
}

void CRawModuleControls::OnCollapseGroup()
{
    // Without a query, the grid counts as not drawn.
    const bool drawn = m_GridDrawn ? m_GridDrawn() : false;
    // A redraw is requested only when collapsing or expanding a group changes whether the grid
    // should be visible.
    if (drawn != isGridVisible()) {
        QTextStream(stdout) << "CRawModuleControls::OnCollapseGroup -> Redraw grid." << Qt::endl;
        emit SigUpdate(0);
    }
}

void CRawModuleControls::OnGroupDefaults(int id)
{
    QTextStream(stdout) << "CRawModuleControls::OnGroupDefaults: " << id << Qt::endl;
    // Ids outside 0..9 are ignored before the confirmation is shown.
    if (id < 0 || id > 9)
        return;
    if (!rawConfirm(this, "CRawModuleControls", QT_TR_NOOP("Bereich zurücksetzen"),
                    QT_TR_NOOP("Sollen die Einstellungen von diesem Bereich auf Dadazuzuwerte "
                               "zurückgesetzt werden?"),
                    "CRawModuleControls::OnGroupDefaults() -> Security query suppressed."))
        return;
    // Every descriptor in the group is reset from m_DefaultValues, including descriptors that have
    // no control in the panel.
    const auto& sliders = m_pContainer->m_SliderDescs;
    for (int i = 0; i < sliders.count(); ++i)
        if (sliders.at(i).iGroup == id)
            m_pValues->setValue(ERawModuleFloatValue(sliders.at(i).iValueId),
                                storedValue(m_DefaultValues, sliders.at(i).iValueId));
    const auto& spins = m_pContainer->m_SpinBoxDescs;
    for (int i = 0; i < spins.count(); ++i)
        if (spins.at(i).iGroup == id)
            m_pValues->setValue(ERawModuleFloatValue(spins.at(i).iValueId),
                                storedValue(m_DefaultValues, spins.at(i).iValueId));
    const auto& checks = m_pContainer->m_CheckBoxDescs;
    for (int i = 0; i < checks.count(); ++i)
        if (checks.at(i).iGroup == id)
            m_pValues->setFlag(ERawModuleBoolValue(checks.at(i).iValueId),
                               m_DefaultValues.getFlag(ERawModuleBoolValue(checks.at(i).iValueId)));
    // The restored values become the controls' new defaults before the update is announced.
    setControlDefaults();
    emit SigUpdate(7);
}
