// What a change of a control on an operator's page does to the selected
// chain operator, the four geometry buttons, the texture buttons and the
// layer-mode combo boxes.
#include "HDRPostProcessingDockWidget.h"

#include "OperatorListWidgets.h"
#include "PostProcessingDockHost.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/SliderControls.h"
#include "MP_State.h"
#include "app/SessionState.h"
#include "views/HDRPositionPicker.h"

#include <QComboBox>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// One row of the layer-mode combo box: id is stored as the item's data and kept in the eCOMBO
// parameter, label is translated when the combo is filled, and separatorAfter closes a group.
struct SLayerMode {
    int id;
    const char* label;
    bool separatorAfter;
};

// Rows are in display order, not id order (4 before 3, 26 before 7), and each id from 0 to 31
// appears once. Since the combo's data is read back rather than its row, regrouping rows leaves
// stored modes valid. Seven rows end a group, giving eight groups.
constexpr SLayerMode kLayerModes[32] = {
    {0, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Normal"), false},
    {1, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Aufhellen"), false},
    {2, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Abdunkeln"), false},
    {4, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Durchschnitt"), true},
    {3, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Multiplizieren"), false},
    {5, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Länge"), false},
    {6, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Doppelte Stärke"), false},
    {26, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Kubisch"), false},
    {27, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Euklidisch"), false},
    {30, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Überblenden"), true},
    {7, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Differenz"), false},
    {8, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Negation"), false},
    {10, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Ausschluss"), false},
    {31, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Invers Addieren"), true},
    {9, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Negativ Multiplizieren"), true},
    {12, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Weiches Licht"), false},
    {13, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Hartes Licht"), false},
    {18, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lineares Licht"), false},
    {19, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Strahlendes Licht"), false},
    {20, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lichtpunkt"), true},
    {14, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbig abwedeln"), false},
    {15, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbig nachbelichten"), false},
    {16, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Linear abwedeln"), false},
    {17, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Linear nachbelichten"), true},
    {22, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Reflektieren"), false},
    {23, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Leuchten"), false},
    {28, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbe expandieren"), false},
    {29, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbe komprimieren"), false},
    {21, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Harte Mischung"), true},
    {11, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Quadratische Division"), false},
    {24, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Phoenix"), false},
    {25, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Division"), false}};

// Finds the object by pointer identity and returns its position, or -1. Callers try one control
// list after another, and the first non-negative answer names both the list and the parameter's
// rank.
template <class List> int indexIn(const List& list, const QObject* object)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i] == object)
            return i;
    return -1;
}

// The k-th parameter of the kind, or null.
SPostProcessingParameter* parameterOfKind(SPostProcessingOperator& op, int kind, int k)
{
    // k is consumed only on matching kinds because of the short-circuit. With kinds SLIDER, POS,
    // SLIDER and k = 1, the first slider turns k to 0, the POS is skipped and the second slider is
    // returned.
    for (SPostProcessingParameter& p : op.parameters)
        if (p.eType == kind && k-- == 0)
            return &p;
    return nullptr;
}

// Takes the picker's values; true when one of the kind's used values differs.
bool takePickerValues(const HDRPositionPicker* picker, SPostProcessingParameter& p)
{
    float now[MP_MAX_PARAMETERSETS];
    picker->copyValues(now);
    bool differs = false;
    // Only the first parameterValueCount(kind) values are compared, though the whole array is
    // copied. A difference beyond that count is stored without being reported as a change.
    for (int i = 0; i < parameterValueCount(p.eType); ++i)
        differs = differs || now[i] != p.pfValues[i];
    std::memcpy(p.pfValues, now, sizeof now);
    return differs;
}

}  // namespace

// A null combo is ignored. Each separator takes a row of its own, so combo indexes drift from
// table indexes and only the id kept as item data identifies a mode.
void HDRPostProcessingDockWidget::fillLayerModeCombo(QComboBox* combo)
{
    if (!combo)
        return;
    for (const SLayerMode& m : kLayerModes) {
        combo->addItem(tr(m.label), m.id);
        if (m.separatorAfter)
            combo->insertSeparator(combo->count());
    }
}

int HDRPostProcessingDockWidget::currentTemplate() const
{
    return templateIndexOfRow(m_pChosenFilterList->currentRow());
}

// Stores the sender's value in its parameter of op; true when that counts as
// a change. handled is false when the sender is none of the page's controls.
bool HDRPostProcessingDockWidget::storeParameterFromSender(QObject* s, SPostProcessingOperator& op, bool* handled)
{
    // The sender is looked for on the page of the selected row's template: first the sliders, then
    // the five picker lists, then the combos and opacity spin boxes.
    const SOperatorControls& set = *m_pPages->m_operatorControls[currentTemplate()];
    *handled = true;
    int k = indexIn(set.sliders, s);
    if (k >= 0) {
        SPostProcessingParameter* p = parameterOfKind(op, eSLIDER, k);
        if (!p)
            return false;
        const float now = set.sliders[k]->valueNormalized();
        // A move under 0.0002 of the normalized range is stored but not reported: going from
        // 0.5000 to 0.50015 updates pfValues[0] and returns false.
        const bool changed = std::fabs(p->pfValues[0] - now) >= 0.0002f;
        p->pfValues[0] = now;
        return changed;
    }
    // Each picker list is paired with the parameter kind its pickers edit; the first list that
    // contains the sender decides.
    const std::pair<const QVarLengthArray<HDRPositionPicker*, 256>*, int> pickers[] = {
        {&set.positions, ePOS}, {&set.lines, eLINE},      {&set.splines, eSPLINE},
        {&set.colors, eCOLOR},  {&set.geometries, eGEO}};
    for (const auto& [list, kind] : pickers) {
        k = indexIn(*list, s);
        if (k < 0)
            continue;
        SPostProcessingParameter* p = parameterOfKind(op, kind, k);
        // Returns false when op has fewer parameters of this kind than the page has pickers.
        return p && takePickerValues((*list)[k], *p);
    }
    // A combo and an opacity spin box at the same index edit one eCOMBO parameter: pfValues[0]
    // holds the mode id and pfValues[1] the opacity.
    k = indexIn(set.combos, s);
    if (k < 0)
        k = indexIn(set.opacitySpinBoxes, s);
    if (k >= 0) {
        SPostProcessingParameter* p = parameterOfKind(op, eCOMBO, k);
        if (!p)
            return false;
        // When one list has no control at k, that half keeps its stored value: with two combos and
        // one spin box, combo 1 leaves pfValues[1] as it is.
        const float mode = k < set.combos.size() ? set.combos[k]->currentData().toFloat() : p->pfValues[0];
        const float opacity =
            k < set.opacitySpinBoxes.size() ? float(set.opacitySpinBoxes[k]->value()) : p->pfValues[1];
        // Mode ids are whole numbers, so any other mode passes 0.002.
        const bool changed = std::fabs(p->pfValues[0] - mode) >= 0.002f ||
                             std::fabs(p->pfValues[1] - opacity) >= 0.001f;
        p->pfValues[0] = mode;
        p->pfValues[1] = opacity;
        refreshOperatorItemIcons();
        return changed;
    }
    *handled = false;
    return false;
}

void HDRPostProcessingDockWidget::parameterValueChanged()
{
    const int row = m_pChosenFilterList->currentRow();
    if (m_pChosenFilterList->count() == 0 || !m_pPostProcessing || row < 0 ||
        row >= m_pPostProcessing->operators.size())
        return;
    SPostProcessingOperator& op = m_pPostProcessing->operators[row];
    bool handled = false;
    const bool changed = storeParameterFromSender(sender(), op, &handled);
    // The value is already stored in op here. An unchecked operator only skips the changed flag
    // and the update request.
    if (m_pChosenFilterList->item(row)->checkState() != Qt::Checked)
        return;
    if (changed)
        m_pPostProcessing->changed = true;
    // The update is requested even when the change stayed under the thresholds; only the changed
    // flag depends on them.
    emit updateCurrentPostProcessing();
}

void HDRPostProcessingDockWidget::opactiySpinBoxValueChanged()
{
    // While the engine is busy the spin box value is not stored at all.
    if (MP_GetBusy() == 1)
        return;
    parameterValueChanged();
}

void HDRPostProcessingDockWidget::geometryButtonPressed()
{
    const int row = m_pChosenFilterList->currentRow();
    if (!m_pPostProcessing || row < 0 || row >= m_pPostProcessing->operators.size())
        return;
    const SOperatorControls& set = *m_pPages->m_operatorControls[currentTemplate()];
    const QObject* s = sender();
    // The button lists are searched separately; the others give -1, so the maximum below is the
    // geometry index of the list that holds the sender.
    const int edit = indexIn(set.geometryEditButtons, s);
    const int copy = indexIn(set.geometryCopyButtons, s);
    const int paste = indexIn(set.geometryPasteButtons, s);
    const int remove = indexIn(set.geometryDeleteButtons, s);
    const int g = std::max({edit, copy, paste, remove});
    if (g < 0 || g >= set.geometries.size())
        return;
    HDRPositionPicker* picker = set.geometries[g];
    std::printf("corresponding GeometryPicker found\n");
    std::fflush(stdout);
    IPostProcessingDockHost& host = postProcessingDockHost();
    // Turns preview mode on for the painter. It is turned back, and the icons refreshed, only when
    // showGeometryPainter returns 1.
    if (edit >= 0) {
        const bool preview = CSessionState::instance()->m_bPreviewMode;
        if (!preview)
            host.togglePreviewModeButton();
        if (host.showGeometryPainter(picker, m_pPostProcessing->operators[row].name) == 1) {
            if (CSessionState::instance()->m_bPreviewMode != preview)
                host.togglePreviewModeButton();
            refreshOperatorItemIcons();
        }
    } else if (copy >= 0) {
        // The clipboard now holds data, so paste is enabled on every operator's page, not just
        // this one.
        for (const SOperatorControls* other : m_pPages->m_operatorControls)
            for (QPushButton* b : other->geometryPasteButtons)
                b->setEnabled(true);
        // The clipboard holds 32 geometries of 8 floats each, and places points into it so
        // getGeometryValues writes in place. Geometry 2, for example, fills
        // m_fGeometryClipboard[16] to [23].
        for (int n = 0; n < 32; ++n) {
            float* places[8];
            for (int i = 0; i < 8; ++i)
                places[i] = &m_fGeometryClipboard[size_t(8 * n + i)];
            picker->getGeometryValues(places, n);
        }
    } else if (paste >= 0) {
        if (!confirm(tr("Geometrien einfügen"), tr("Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?")))
            return;
        // Overwrites all 32 geometries from the layout the copy used, then signals once for the
        // whole set.
        for (int n = 0; n < 32; ++n)
            picker->setGeometryPoints(&m_fGeometryClipboard[size_t(8 * n)], n);
        picker->emitValueUpdated();
        refreshOperatorItemIcons();
    } else {
        if (!confirm(tr("Alle Geometrien löschen"), tr("Sollen alle Geometrien für diesen Effekt entfernt werden?"))) {
            refreshOperatorItemIcons();
            return;
        }
        picker->resetToDefaults(true);
        picker->emitValueUpdated();
        refreshOperatorItemIcons();
    }
}

void HDRPostProcessingDockWidget::textureButtonPressed()
{
    // The pages work out which texture control was clicked; the callback shows the host's chooser
    // with the range and the current value, and returns its choice.
    m_pPages->chooseTexture(currentTemplate(), sender(), [](int minimum, int maximum, int value) {
        return postProcessingDockHost().chooseTexture(minimum, maximum, value);
    });
}
