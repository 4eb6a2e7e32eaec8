// Keeping the chosen-filter list and the chain being edited in step: loading
// a chain, adding, copying, removing, resetting, reordering, switching
// operators on and off, selecting one (its values into the template's
// controls), and the layer icons of the list items.
#include "HDRPostProcessingDockWidget.h"

#include "OperatorListWidgets.h"
#include "PostProcessingDockHost.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/SliderControls.h"
#include "views/HDRPositionPicker.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>
#include <cstring>

namespace {

// Each mask state's icon and the word its tool tip shows (translated).
struct SLayerIcon {
    const char* icon;
    const char* word;
};

// Mask states 0 to 3 select their own entry, and any other state uses entry 4. The words are only
// marked for extraction here; tr() translates them when the tool tip is built.
constexpr SLayerIcon kLayerIcons[5] = {
    {"Layer_00_normal", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "normal")},
    {"Layer_01_lighten", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "aktiv")},
    {"Layer_00_normal+selective", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "normal")},
    {"Layer_01_lighten+selective", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "aktiv")},
    {"Layer_xx_impossible", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "nicht verfügbar")}};

// Running index per parameter kind while walking an operator's parameters.
struct SKindCounters {
    int n[7] = {};
    // A kind outside 0 to 6 gives -1, which at() turns into the null entry, so unknown kinds are
    // skipped.
    int next(int kind) { return kind >= 0 && kind < 7 ? n[kind]++ : -1; }
};

template <class List> auto at(const List& list, int k) -> decltype(list[0])
{
    // Returns a reference to a static null pointer for any out-of-range k, so callers only need to
    // test the result for null.
    static typename std::remove_reference<decltype(list[0])>::type none = nullptr;
    return k >= 0 && k < list.size() ? list[k] : none;
}

HDRPositionPicker* pickerOfKind(const SOperatorControls& set, int kind, int n)
{
    // Sliders and combos have no picker, so they, like any unknown kind, give nullptr.
    switch (kind) {
    case ePOS: return at(set.positions, n);
    case eSPLINE: return at(set.splines, n);
    case eCOLOR: return at(set.colors, n);
    case eLINE: return at(set.lines, n);
    case eGEO: return at(set.geometries, n);
    default: return nullptr;
    }
}

void loadPickerPoints(HDRPositionPicker* picker, const float* values, int points)
{
    // The values are laid out as x,y pairs: 6 points read 12 floats.
    for (int i = 0; i < points; ++i)
        picker->setPoint(values[2 * i], values[2 * i + 1], i);
    picker->updatePicture();
}

// A stored slider fraction as the slider position it stands for. Files keep
// thousandths, so a position of a range that does not divide 1000 (1..500 px)
// comes back up to half a thousandth beside its exact fraction, where the
// slider's own conversion, which cuts off, can show the step below. A
// fraction that close to a position is taken as that position; any other is
// left to the slider.
float sliderFraction(const HDRSlider& slider, float t)
{
    const int range = slider.maximum() - slider.minimum();
    if (range <= 0 || !std::isfinite(t))
        return t;
    // For example, with a range of 300 the file's 0.333 gives nearest = round(99.9) / 300 =
    // 0.33333. The difference of 0.00033 is within 0.0005, so the exact step 100 is used. A range
    // of 0 or less, and a non-finite t, are passed through unchanged.
    const double nearest = std::round(double(t) * double(range)) / double(range);
    return std::fabs(double(t) - nearest) <= 0.0005 + 1e-6 ? float(nearest) : t;
}

}  // namespace

bool HDRPostProcessingDockWidget::confirm(const QString& title, const QString& text)
{
    IPostProcessingDockHost& host = postProcessingDockHost();
    // When safety questions are switched off, every action counts as confirmed without asking.
    return !host.safetyQuestions() || host.askQuestion(this, title, text);
}

void HDRPostProcessingDockWidget::rebuildActiveStateCache()
{
    // The cache holds one check state per row. operatorItemChanged compares against it to tell a
    // real check change from other item changes.
    m_activeStates.clear();
    for (int i = 0; i < m_pChosenFilterList->count(); ++i)
        m_activeStates.append(m_pChosenFilterList->item(i)->checkState() == Qt::Checked);
}

void HDRPostProcessingDockWidget::showControlPages()
{
    // In finishing mode the stack stays hidden whatever the list holds.
    if (m_pExpertModeButton->isChecked())
        m_pOperatorStack->setVisible(m_pChosenFilterList->count() > 0);
}

void HDRPostProcessingDockWidget::markChanged()
{
    // The changed flag is set only when a chain is attached, but the update signal is emitted in
    // every case.
    if (m_pPostProcessing)
        m_pPostProcessing->changed = true;
    emit updateCurrentPostProcessing();
}

void HDRPostProcessingDockWidget::setOperatorItemIcon(QListWidgetItem* item, int maskState)
{
    if (!item)
        return;
    const SLayerIcon& entry = kLayerIcons[maskState >= 0 && maskState < 4 ? maskState : 4];
    item->setIcon(QIcon::fromTheme(QLatin1String(entry.icon), QIcon()));
    const int t = templateIndexByHash(item->data(Qt::UserRole).toUInt());
    // The key is "tooltip " plus the template's kernel, translated in the "PPOperators.xml"
    // context. value() gives an empty kernel for an index outside the list.
    const QByteArray key = (QStringLiteral("tooltip ") + m_pPages->m_operatorKernels.value(t)).toUtf8();
    item->setToolTip(QStringLiteral("<H4><p>") + tr("Layer Effekt: ") + tr(entry.word) +
                     QStringLiteral("<br/><br/>") +
                     QCoreApplication::translate("PPOperators.xml", key.constData()) +
                     QStringLiteral("</p></H4><p></p>"));
}

void HDRPostProcessingDockWidget::refreshOperatorItemIcons()
{
    if (!m_pPostProcessing)
        return;
    // Signals are blocked because the icon and tool-tip changes would otherwise emit itemChanged
    // into operatorItemChanged for each row.
    const bool blocked = m_pChosenFilterList->blockSignals(true);
    for (int r = 0; r < m_pChosenFilterList->count(); ++r)
        setOperatorItemIcon(m_pChosenFilterList->item(r), m_pPostProcessing->operatorMaskState(r));
    m_pChosenFilterList->blockSignals(blocked);
}

void HDRPostProcessingDockWidget::setPostProcessing(CPostProcessing* chain)
{
    if (!chain)
        return;
    m_sTitle = tr("Expertenmodus") + QStringLiteral(": ") + chain->translatedName();
    setActive(false);
    m_pPostProcessing = chain;
    chain->setGreyScaleColor(m_fGreyHue);
    chain->setGreyScaleSaturation(m_fGreyIntensity);
    chain->setFilmType(currentFilmType());
    // Clearing the list leaves the chain's operators untouched. The loop then adds one item per
    // operator, and only the last one selects itself.
    m_pChosenFilterList->clear();
    const int n = int(chain->operators.size());
    for (int i = 0; i < n; ++i) {
        const int t = templateIndexByHash(chain->operators[i].kernelHash);
        addOperator(m_pPages->m_operatorItems.value(t), i == n - 1);
    }
    // With signals blocked, the unchecks below neither reach operatorItemChanged nor mark the
    // chain changed. Each chain operator also takes its list item's text as its name.
    const bool blocked = m_pChosenFilterList->blockSignals(true);
    for (int r = 0; r < n; ++r) {
        QListWidgetItem* item = m_pChosenFilterList->item(r);
        chain->operators[r].name = item->text();
        if (!chain->operators[r].bActive)
            item->setCheckState(Qt::Unchecked);
    }
    m_pChosenFilterList->blockSignals(blocked);
    for (SOperatorControls* set : m_pPages->m_operatorControls)
        for (const auto* pickers : {&set->positions, &set->lines, &set->splines, &set->geometries})
            for (HDRPositionPicker* picker : *pickers)
                picker->updateImageLimits();
    // Row 0 is selected last. selectOperator also rebuilds the active-state cache from the final
    // check states. With an empty chain in expert mode, it hides the stack.
    selectOperator(0);
    updateListHeader();
}

QListWidgetItem* HDRPostProcessingDockWidget::addOperator(QListWidgetItem* templateItem, bool select)
{
    if (!templateItem)
        return nullptr;
    // The item copies the template's text, icon, background and UserRole hash, and always starts
    // checked. The chain is not touched, so callers append the operator themselves, before this
    // call, so that the row and the operator index agree.
    auto* item = new QListWidgetItem(templateItem->text());
    item->setIcon(templateItem->icon());
    item->setBackground(templateItem->background());
    item->setData(Qt::UserRole, templateItem->data(Qt::UserRole));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    m_pChosenFilterList->addItem(item);
    if (select)
        selectOperator(m_pChosenFilterList->count() - 1);
    showControlPages();
    refreshOperatorItemIcons();
    return item;
}

SPostProcessingOperator HDRPostProcessingDockWidget::newOperatorFromTemplate(int t) const
{
    // Only the template's settings are copied. The parameters stay empty for the caller to fill.
    const SPostProcessingOperator& templ = m_pPages->m_operatorTemplates[t];
    SPostProcessingOperator op;
    op.bActive = true;
    op.kernel = templ.kernel;
    op.kernelHash = templ.kernelHash;
    op.name = templ.name;
    op.eType = templ.eType;
    op.iprecalcSmooth = templ.iprecalcSmooth;
    op.bReadBWPoint = templ.bReadBWPoint;
    op.bCalcBW = templ.bCalcBW;
    op.bCalcGradation = templ.bCalcGradation;
    return op;
}

void HDRPostProcessingDockWidget::addNewOperator(QListWidgetItem* templateItem)
{
    if (!templateItem || !m_pPostProcessing)
        return;
    const int t = templateIndexByHash(templateItem->data(Qt::UserRole).toUInt());
    SPostProcessingOperator op = newOperatorFromTemplate(t);
    const SOperatorControls& set = *m_pPages->m_operatorControls[t];
    // The returned pointer points into the last parameter. A later append may move the vector, so
    // each pointer is used before the next append.
    auto append = [&op](int kind) -> float* {
        op.parameters.append(SPostProcessingParameter());
        op.parameters.last().eType = kind;
        return op.parameters.last().pfValues;
    };
    for (HDRSlider* s : set.sliders)
        append(eSLIDER)[0] = s->defaultValueNormalized();
    // Parameters are appended by kind: sliders, positions, lines, splines, colours, combos,
    // geometries. loadOperatorIntoControls counts each kind on its own, so only the order within a
    // kind matters.
    const std::pair<const QVarLengthArray<HDRPositionPicker*, 256>*, int> pickers[] = {
        {&set.positions, ePOS}, {&set.lines, eLINE}, {&set.splines, eSPLINE}, {&set.colors, eCOLOR}};
    for (const auto& [list, kind] : pickers)
        for (HDRPositionPicker* p : *list)
            p->copyDefaultValues(append(kind));
    for (int i = 0; i < set.combos.size(); ++i) {
        float* v = append(eCOMBO);
        // Combos start at item value 0 with opacity 100.
        v[0] = 0.0f;
        v[1] = 100.0f;
    }
    for (HDRPositionPicker* p : set.geometries)
        p->copyDefaultValues(append(eGEO));
    m_pPostProcessing->operators.append(op);
    addOperator(templateItem, true);
    markChanged();
    updateListHeader();
}

void HDRPostProcessingDockWidget::copyOperator(QListWidgetItem* item)
{
    if (!item || !m_pPostProcessing)
        return;
    const int j = m_pChosenFilterList->row(item);
    if (j < 0 || j >= m_pPostProcessing->operators.size())
        return;
    SPostProcessingOperator op = newOperatorFromTemplate(templateIndexByHash(item->data(Qt::UserRole).toUInt()));
    // The copy takes the source's parameters but is always active and appended at the end, even
    // when the source row is unchecked.
    op.parameters = m_pPostProcessing->operators[j].parameters;
    m_pPostProcessing->operators.append(op);
    addOperator(item, true);
    markChanged();
    updateListHeader();
}

void HDRPostProcessingDockWidget::removeOperator(QListWidgetItem* item)
{
    if (!item || !m_pPostProcessing)
        return;
    if (!confirm(tr("Operator entfernen"), tr("Soll der Operator \"%1\" aus der Liste entfernt werden?").arg(item->text()))) {
        // Declining only refreshes the header; nothing is removed.
        updateListHeader();
        return;
    }
    const bool wasChecked = item->checkState() == Qt::Checked;
    const int row = m_pChosenFilterList->row(item);
    if (row < 0)
        return;
    // The chain operator and the list item are removed at the same row, which keeps the two
    // aligned.
    if (row < m_pPostProcessing->operators.size())
        m_pPostProcessing->operators.remove(row);
    delete m_pChosenFilterList->takeItem(row);
    showControlPages();
    // Only the removal of an active operator marks the chain changed. For an inactive one, the
    // cache is rebuilt instead.
    if (wasChecked)
        markChanged();
    else
        rebuildActiveStateCache();
    updateListHeader();
}

void HDRPostProcessingDockWidget::removeAllOperators()
{
    if (!confirm(tr("Alle Operatoren entfernen"), tr("Sollen alle Operatoren aus der Liste entfernt werden?")))
        return;
    clearOperatorList();
    markChanged();
    rebuildActiveStateCache();
    updateListHeader();
}

void HDRPostProcessingDockWidget::clearOperatorList()
{
    // Rows are removed from the last backwards so the lower row numbers stay valid. The final
    // clear also drops chain operators beyond the list's length.
    for (int row = m_pChosenFilterList->count() - 1; row >= 0; --row) {
        if (m_pPostProcessing && row < m_pPostProcessing->operators.size())
            m_pPostProcessing->operators.remove(row);
        delete m_pChosenFilterList->takeItem(row);
        showControlPages();
    }
    if (m_pPostProcessing)
        m_pPostProcessing->operators.clear();
}

void HDRPostProcessingDockWidget::resetOperator(QListWidgetItem* item)
{
    if (!item || !m_pPostProcessing)
        return;
    const int j = m_pChosenFilterList->row(item);
    if (j < 0 || j >= m_pPostProcessing->operators.size())
        return;
    const int t = templateIndexByHash(item->data(Qt::UserRole).toUInt());
    const SOperatorControls& set = *m_pPages->m_operatorControls[t];
    // The values go back to the controls' defaults; the controls then show them.
    SKindCounters k;
    for (SPostProcessingParameter& p : m_pPostProcessing->operators[j].parameters) {
        float* v = p.pfValues;
        const int n = k.next(p.eType);
        switch (p.eType) {
        case eSLIDER:
            if (HDRSlider* s = at(set.sliders, n))
                v[0] = s->defaultValueNormalized();
            break;
        case eCOMBO:
            // A combo resets to its first item's data, or 0 without a combo, with opacity 100.
            v[0] = at(set.combos, n) ? set.combos[n]->itemData(0).toFloat() : 0.0f;
            v[1] = 100.0f;
            break;
        default:
            if (HDRPositionPicker* pk = pickerOfKind(set, p.eType, n))
                pk->copyDefaultValues(v);
            break;
        }
    }
    loadOperatorIntoControls(j, t);
    // Resetting an unchecked operator changes nothing the chain renders, so only a checked one
    // marks it changed.
    if (item->checkState() == Qt::Checked)
        markChanged();
    refreshOperatorItemIcons();
    updateListHeader();
}

void HDRPostProcessingDockWidget::operatorItemChanged(QListWidgetItem* item)
{
    if (!item || !m_pPostProcessing)
        return;
    const int j = m_pChosenFilterList->row(item);
    if (j < 0 || j >= m_pPostProcessing->operators.size())
        return;
    // itemChanged fires for text and icon changes as well, so only a check state that differs from
    // the cache marks the chain changed. The cache grows with false entries for new rows.
    const bool checked = item->checkState() == Qt::Checked;
    m_pPostProcessing->operators[j].bActive = checked;
    if (j >= m_activeStates.size())
        m_activeStates.resize(j + 1);
    if (checked != m_activeStates[j])
        markChanged();
    m_activeStates[j] = checked;
    updateListHeader();
}

void HDRPostProcessingDockWidget::selectOperator(int row)
{
    // The list emits -1 when it is cleared, and that case is ignored. A direct call with -1 still
    // rebuilds the cache and the size.
    if (row < 0 && sender() == m_pChosenFilterList)
        return;
    const int n = m_pChosenFilterList->count();
    if (n > 0 && row >= 0 && row < n) {
        const int t = templateIndexOfRow(row);
        m_pOperatorStack->setCurrentIndex(t);
        if (m_pExpertModeButton->isChecked())
            m_pOperatorStack->show();
        // The current row is set with signals blocked so that currentRowChanged does not call this
        // method again.
        const bool blocked = m_pChosenFilterList->blockSignals(true);
        m_pChosenFilterList->setCurrentRow(row);
        m_pChosenFilterList->blockSignals(blocked);
        loadOperatorIntoControls(row, t);
    } else if (n == 0 && m_pExpertModeButton->isChecked()) {
        m_pOperatorStack->hide();
    }
    rebuildActiveStateCache();
    // The content widget is resized to fit the page now shown.
    m_pContentWidget->adjustSize();
}

void HDRPostProcessingDockWidget::loadOperatorIntoControls(int row, int t)
{
    // The row and template index are assumed to be 0 or greater. Only their upper bounds are
    // checked.
    if (!m_pPostProcessing || row >= m_pPostProcessing->operators.size() || t >= m_pPages->m_operatorControls.size())
        return;
    const SOperatorControls& set = *m_pPages->m_operatorControls[t];
    SKindCounters k;
    for (const SPostProcessingParameter& p : m_pPostProcessing->operators[row].parameters) {
        const float* v = p.pfValues;
        switch (p.eType) {
        case eSLIDER:
            if (HDRSlider* s = at(set.sliders, k.next(eSLIDER)))
                s->setValueNormalizedSilently(sliderFraction(*s, v[0]));
            break;
        case ePOS:
            if (HDRPositionPicker* pk = at(set.positions, k.next(ePOS)))
                loadPickerPoints(pk, v, 1);
            break;
        case eSPLINE:
            if (HDRPositionPicker* pk = at(set.splines, k.next(eSPLINE))) {
                loadPickerPoints(pk, v, 6);
                pk->matchSplinePreset();
            }
            break;
        case eCOLOR:
            if (HDRPositionPicker* pk = at(set.colors, k.next(eCOLOR))) {
                // A colour picker reads its colour from values 2 to 4.
                pk->setColor(v[2], v[3], v[4]);
                pk->updatePicture();
            }
            break;
        case eLINE:
            if (HDRPositionPicker* pk = at(set.lines, k.next(eLINE)))
                loadPickerPoints(pk, v, 2);
            break;
        case eCOMBO: {
            const int c = k.next(eCOMBO);
            if (GUI::CComboBox* combo = at(set.combos, c)) {
                const bool b = combo->blockSignals(true);
                // The stored value is truncated: 2.7 selects the item whose data is 2. No match
                // leaves the last item selected.
                const int wanted = int(std::trunc(v[0]));
                int index = combo->count() - 1;
                for (int i = 0; i < combo->count(); ++i) {
                    const QVariant data = combo->itemData(i);
                    if (data.isValid() && data.toInt() == wanted) {
                        index = i;
                        break;
                    }
                }
                combo->setCurrentIndex(index);
                combo->blockSignals(b);
                combo->update();
            }
            // The opacity spin box at the same combo index takes the second value, with signals
            // blocked like the combo.
            if (GUI::CDoubleSpinBox* spin = at(set.opacitySpinBoxes, c)) {
                const bool b = spin->blockSignals(true);
                spin->setValue(v[1]);
                spin->blockSignals(b);
            }
            break;
        }
        case eGEO:
            if (HDRPositionPicker* pk = at(set.geometries, k.next(eGEO)))
                loadPickerPoints(pk, v, 128);
            break;
        default: break;
        }
    }
}

void HDRPostProcessingDockWidget::operatorOrderChanged()
{
    if (!m_pPostProcessing)
        return;
    // Each new row names its old row. For example, the map {2, 0, 1} rebuilds the chain as the old
    // operators 2, 0, 1. A map of a different length leaves the chain unchanged.
    const QVector<int>& map = _QListWidget::reorderMap();
    const auto copy = m_pPostProcessing->operators;
    if (map.size() != copy.size())
        return;
    m_pPostProcessing->operators.clear();
    for (int from : map)
        m_pPostProcessing->operators.append(copy[from]);
    rebuildActiveStateCache();
    QListWidgetItem* current = m_pChosenFilterList->currentItem();
    // The chain is marked changed only when the current item is active.
    if (current && current->checkState() == Qt::Checked)
        markChanged();
}

void HDRPostProcessingDockWidget::choosenFilterButtonClicked()
{
    _QListWidget* list = m_pChosenFilterList;
    const QObject* s = sender();
    // Signals stay blocked while every row is set, so operatorItemChanged never runs here. bActive
    // is written from the rebuilt cache afterwards.
    const bool blocked = list->blockSignals(true);
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // last is the row of the final entry in selectedItems(). For example, with row 2 selected, "up
    // to this" checks rows 0 to 2 and unchecks the rest.
    const int last = selected.isEmpty() ? 0 : list->row(selected.last());
    for (int r = 0; r < list->count(); ++r) {
        QListWidgetItem* item = list->item(r);
        bool on = item->checkState() == Qt::Checked;
        if (s == m_pAllActiveButton)
            on = true;
        else if (s == m_pUpToThisButton)
            on = r <= last;
        else if (s == m_pOnlyThisButton)
            on = item->isSelected();
        else if (s == m_pAllInactiveButton)
            on = false;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    list->blockSignals(blocked);
    rebuildActiveStateCache();
    if (m_pPostProcessing)
        for (int r = 0; r < m_activeStates.size() && r < m_pPostProcessing->operators.size(); ++r)
            m_pPostProcessing->operators[r].bActive = m_activeStates[r];
    // The chain is marked changed after every button, even when no check state moved.
    markChanged();
    updateListHeader();
}
