// The HDR operator dock's construction and its operator part: the
// catalogue's list and slider pages, the HDR presets and the smoothing
// choice.
#include "HDROperatorDockWidget.h"

#include "HDRPresetTable.h"
#include "OperatorDockHost.h"
#include "OperatorListWidget.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "app/windows/WindowHelpers.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstring>

// Cleared by the destructor only while it still points at that dock, so destroying a second dock
// leaves the first published.
HDROperatorDockWidget* g_pHDROperatorDock = nullptr;

namespace {

// Catalogue strings are translated in the "HDROperators.xml" context with the raw text as key.
// Without a translation the text comes back unchanged.
QString catalogueText(const QString& text)
{
    return QCoreApplication::translate("HDROperators.xml", text.toUtf8().constData());
}

// Entry index of the smoothing slider in every operator's parameter block.
constexpr int kSmoothingEntry = 4;  // "Glättung"
// Slider positions of smoothing combo entries 1 to 4. Entry 0 ("individuell") stands for any other
// position.
constexpr float kSmoothingValues[] = {0.0f, 0.25f, 0.5f, 0.75f};

} // namespace

// Build order matters. The list must exist before the preset group, which inserts itself above the
// list and filters by m_iOperatorCount, and before the parameter group, which takes its title from
// the current item. One page is built per list row after the stack exists, so page index equals
// list row.
HDROperatorDockWidget::HDROperatorDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    const std::vector<SHDROperatorInfo> operators = readHDROperatorCatalogue(hdrOperatorCataloguePath());
    contentLayout()->setSizeConstraint(QLayout::SetFixedSize);
    contentLayout()->setSpacing(5);
    buildExportButtons();
    buildFusionGroup();
    buildOperatorList(operators);
    buildPresetGroup();
    buildSmoothingGroup();
    buildParameterGroup();
    // m_iOperatorCount was counted from this same vector, so every row has its catalogue entry.
    for (int row = 0; row < m_iOperatorCount; ++row)
        buildPage(row, operators[size_t(row)]);
    updateStyleSheet();
    buildDeGhostGroup();
    buildDepthmapGroup();
    buildDynamicGroup();
    updateSigmoidCurve();

    m_pDynamicRangeLabel->hide();
    m_pDynamicGroupBox->hide();
    m_pPresetComboBox->setFixedWidth(std::max(245, width() - 40));
    m_pOperatorList->hide();
    m_pSmoothingGroupBox->hide();
    m_pParameterGroupBox->hide();
    // Only the preset row is visible at first, and the dock is pinned to 90 px.
    setFixedHeight(90);
    // Blocking the dock's own signals keeps operatorUpdated quiet during the reset. The list's row
    // change still runs operatorSelected and switches the page.
    blockSignals(true);
    resetAllOperators();
    blockSignals(false);
    g_pHDROperatorDock = this;
    // Taken after the dock is published and reset, so the first snapshot holds the default
    // operator.
    renewSnapshot();
    contentWidget()->adjustSize();
}

HDROperatorDockWidget::~HDROperatorDockWidget()
{
    if (g_pHDROperatorDock == this)
        g_pHDROperatorDock = nullptr;
}

void HDROperatorDockWidget::helpText(QString& text) { text = tr("HDROperatorDockWidget mireval"); }

void HDROperatorDockWidget::buildOperatorList(const std::vector<SHDROperatorInfo>& operators)
{
    // Each item keeps its kernel name under Qt::UserRole. The first item becomes current.
    m_pOperatorList = new _QListWidgetWithContextMenu(this);
    for (const SHDROperatorInfo& info : operators) {
        auto* item = new QListWidgetItem(catalogueText(info.name), m_pOperatorList);
        item->setData(Qt::UserRole, info.kernel);
        if (m_iOperatorCount++ == 0)
            m_pOperatorList->setCurrentItem(item);
    }
    const int rowHeight = m_iOperatorCount > 0 ? m_pOperatorList->sizeHintForRow(0) : 0;
    // One spare row of height: with a 20 px row hint and 6 operators the list is 20 * 7 = 140 px
    // high. An empty catalogue gives 8 * 1 = 8 px.
    m_pOperatorList->setFixedHeight(std::max(8, rowHeight) * (m_iOperatorCount + 1));
    // One table per operator. Entries stay null until buildPage stores the sliders it creates.
    m_pParameterSliders.assign(size_t(m_iOperatorCount), SliderTable{});
    contentLayout()->addWidget(m_pOperatorList);
}

void HDROperatorDockWidget::buildPresetGroup()
{
    m_pPresetGroupBox = new QGroupBox(tr("HDR Presets"), this);
    m_pPresetGroupBox->setFixedHeight(50);
    m_pPresetGroupBox->setToolTip(richToolTip(tr("tooltip HDRPreset Groupbox")));
    auto* layout = new QVBoxLayout(m_pPresetGroupBox);
    layout->setContentsMargins(4, 1, 4, 5);
    m_pPresetComboBox = new GUI::CComboBox(m_pPresetGroupBox);
    // Preset row 0 is not offered, and presets whose operator row lies beyond the catalogue are
    // left out.
    for (int row = 1; row < kHDRPresetRows; ++row)
        if (hdrPreset(row).operatorRow < m_iOperatorCount)
            m_pPresetComboBox->addItem(tr(hdrPreset(row).text));
    m_pPresetComboBox->setMaxVisibleItems(41);
    m_pPresetComboBox->setMinimumWidth(245);
    layout->addWidget(m_pPresetComboBox);
    // The dock's layout holds the presets above the (hidden) list.
    contentLayout()->insertWidget(contentLayout()->indexOf(m_pOperatorList), m_pPresetGroupBox);
    // Runs before the connect below, so choosing the start index here applies no slider positions.
    ResetPreset();
    connect(m_pPresetComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::comboBoxIndexChanged);
}

void HDROperatorDockWidget::buildSmoothingGroup()
{
    m_pSmoothingGroupBox = new QGroupBox(this);
    m_pSmoothingGroupBox->setFixedHeight(50);
    m_pSmoothingGroupBox->setToolTip(richToolTip(tr("tooltip HDRSmoothing Groupbox")));
    auto* layout = new QVBoxLayout(m_pSmoothingGroupBox);
    layout->setContentsMargins(4, 1, 4, 5);
    m_pSmoothingComboBox = new GUI::CComboBox(m_pSmoothingGroupBox);
    m_pSmoothingComboBox->setMinimumWidth(245);
    layout->addWidget(m_pSmoothingComboBox);
    contentLayout()->addWidget(m_pSmoothingGroupBox);
    connect(m_pSmoothingComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::smoothingSelected);
}

void HDROperatorDockWidget::buildParameterGroup()
{
    m_pParameterGroupBox = new QGroupBox(this);
    auto* layout = new QVBoxLayout(m_pParameterGroupBox);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pParameterStack = new QStackedWidget(m_pParameterGroupBox);
    layout->addWidget(m_pParameterStack);
    contentLayout()->addWidget(m_pParameterGroupBox);
    if (QListWidgetItem* item = m_pOperatorList->currentItem())
        m_pParameterGroupBox->setTitle(item->text());

    using W = _QListWidgetWithContextMenu;
    // Connections fire in connect order, so the stack switches before operatorSelected runs;
    // showOperatorPage then sets the same index again.
    connect(m_pOperatorList, &W::currentRowChanged, m_pParameterStack, &QStackedWidget::setCurrentIndex);
    connect(m_pOperatorList, &W::currentRowChanged, this, &HDROperatorDockWidget::operatorSelected);
    connect(m_pOperatorList, &W::itemDoubleClicked, this, &HDROperatorDockWidget::itemDoubleClicked);
    // Reset from the context menu takes the double-click path: that item's sliders return to their
    // defaults.
    connect(m_pOperatorList, &W::itemContextResetClicked, this, &HDROperatorDockWidget::itemDoubleClicked);
    connect(m_pOperatorList, &W::itemEntered, this, &HDROperatorDockWidget::listItemEntered);
    // itemEntered fires on hover only with mouse tracking on.
    m_pOperatorList->setMouseTracking(true);
}

// Lays out sliders by their place on the page. For each place from 0 to count - 1, it scans the
// entries for visible sliders with that order. Entries with orders 2, 0, 1 are shown as entry 1,
// entry 2, entry 0. Two entries sharing an order appear in entry order, and an order outside 0 to
// count - 1 is never shown. Each slider is stored at its entry index, its row in the parameter
// block.
void HDROperatorDockWidget::buildPage(int row, const SHDROperatorInfo& info)
{
    auto* page = new QWidget(this);
    m_pParameterStack->addWidget(page);
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const int count = int(info.parameters.size());
    // Entries past the block's rows have no place in it and get no slider.
    const int entries = std::min(count, int(MP_MAX_PARAMETER));
    for (int place = 0; place < count; ++place) {
        for (int entry = 0; entry < entries; ++entry) {
            const SHDRParameterInfo& p = info.parameters[size_t(entry)];
            if (p.order != place || !p.visible || p.type != QLatin1String("slider"))
                continue;
            auto* slider = new HDRSlider(page, catalogueText(p.name), catalogueText(p.low), catalogueText(p.high),
                                         p.unit, p.minimum, p.maximum, 5, p.grating, false, catalogueText(p.style),
                                         false);
            slider->setToolTip(richToolTip(catalogueText(p.tooltip)));
            // The catalogue default is both the start position and the target of resetToDefault.
            slider->setValueNormalized(p.defaultPosition);
            slider->setDefaultValueNormalized(p.defaultPosition);
            connect(slider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::parameterSliderValueChanged);
            m_pParameterSliders[size_t(row)][size_t(entry)] = slider;
            layout->addWidget(slider);
        }
    }
}

// Null for a row or entry out of range, including currentRow()'s -1, and for entries without a
// slider.
HDRSlider* HDROperatorDockWidget::tableSlider(int row, int entry) const
{
    if (row < 0 || row >= m_iOperatorCount || entry < 0 || entry >= MP_MAX_PARAMETER)
        return nullptr;
    return m_pParameterSliders[size_t(row)][size_t(entry)];
}

// ---- what other parts read ----

QString HDROperatorDockWidget::currentKernelName() const
{
    const QListWidgetItem* item = m_pOperatorList->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void HDROperatorDockWidget::getCurrentParameters(float (*block)[MP_MAX_PARAMETERSETS]) const
{
    // Zeroes the whole block and then fills only column 0 of entries that have a slider. With no
    // current row every value stays 0.
    std::memset(block, 0, sizeof(HDRParameterBlock));
    const int row = m_pOperatorList->currentRow();
    for (int entry = 0; entry < MP_MAX_PARAMETER; ++entry)
        if (const HDRSlider* slider = tableSlider(row, entry))
            block[entry][0] = slider->valueNormalized();
}

SOperatorSnapshot HDROperatorDockWidget::snapshot() const
{
    // The lock lets the merge and batch threads copy while the GUI thread renews.
    const QMutexLocker lock(&m_SnapshotMutex);
    return m_Snapshot;
}

void HDROperatorDockWidget::renewSnapshot()
{
    // Built outside the lock and moved in under it, so readers wait only for the swap.
    SOperatorSnapshot next;
    next.kernel = currentKernelName();
    // The flat array is read as rows of MP_MAX_PARAMETERSETS floats: entry e starts at e *
    // MP_MAX_PARAMETERSETS.
    getCurrentParameters(reinterpret_cast<float(*)[MP_MAX_PARAMETERSETS]>(next.block.data()));
    next.sigmoid = sigmoidPosition();
    const QMutexLocker lock(&m_SnapshotMutex);
    m_Snapshot = std::move(next);
}

// ---- resets and presets ----

void HDROperatorDockWidget::resetOperatorSliders(int row)
{
    if (row < 0 || row >= m_iOperatorCount)
        return;
    for (HDRSlider* slider : m_pParameterSliders[size_t(row)]) {
        if (!slider)
            continue;
        // Blocked so a reset does not run parameterSliderValueChanged once per slider. The callers
        // renew the snapshot afterwards.
        const QSignalBlocker blocker(slider);
        slider->resetToDefault();
    }
}

void HDROperatorDockWidget::resetAllOperators()
{
    for (int row = 0; row < m_iOperatorCount; ++row)
        resetOperatorSliders(row);
    // Row 1 is the default operator when there are two or more. The row change runs
    // operatorSelected as a user selection would.
    m_pOperatorList->setCurrentRow(m_iOperatorCount > 1 ? 1 : 0);
    m_pSigmoidSlider->resetToDefault();
    updateSigmoidCurve();
    renewSnapshot();
}

void HDROperatorDockWidget::ResetPreset()
{
    std::printf("------------------------------------\nHDROperatorDockWidget::ResetPreset()\n"
                "------------------------------------\n");
    std::fflush(stdout);
    // Once connected, a change of index applies that preset through comboBoxIndexChanged. Setting
    // the index it already has emits nothing.
    m_pPresetComboBox->setCurrentIndex(3);
}

// Quietly: with no document there is nothing to merge again.
void HDROperatorDockWidget::resetForNewProject()
{
    ResetPreset();
    // Only the smoothing slider is blocked; the invert button is unchecked with its signals live.
    const QSignalBlocker slider(m_pDepthmapSmoothSlider);
    m_pDepthmapSmoothSlider->resetToDefault();
    m_pDepthmapInvertButton->setChecked(false);
}

bool HDROperatorDockWidget::presetDiffers() const
{
    // The combo index is shifted by one, so no selection (-1) reads preset row 0.
    const SHDRPreset& preset = hdrPreset(m_pPresetComboBox->currentIndex() + 1);
    // A preset with a negative operator row always counts as differing, as does a different
    // current row.
    if (preset.operatorRow < 0 || preset.operatorRow != m_pOperatorList->currentRow())
        return true;
    // Only the first five entries are compared, and positions must match exactly.
    for (int p = 0; p < 5; ++p)
        if (const HDRSlider* slider = tableSlider(preset.operatorRow, p))
            if (slider->valueNormalized() != preset.positions[p])
                return true;
    return false;
}

void HDROperatorDockWidget::comboBoxIndexChanged(int index)
{
    const SHDRPreset& preset = hdrPreset(index + 1);
    // Index -1 (a cleared combo) and presets with a negative operator row change nothing.
    if (index < 0 || preset.operatorRow < 0)
        return;
    for (int p = 0; p < 5; ++p)
        if (HDRSlider* slider = tableSlider(preset.operatorRow, p))
            slider->setValueNormalized(preset.positions[p]);
    // Switching the row afterwards runs operatorSelected and the page switch for the preset's
    // operator.
    m_pOperatorList->setCurrentRow(preset.operatorRow);
    updateSmoothingChoice();
    renewSnapshot();
    emit operatorUpdated();
}

void HDROperatorDockWidget::operatorSelected(int)
{
    // When the row or sliders no longer match the chosen preset, the combo falls back to index 0.
    if (presetDiffers())
        m_pPresetComboBox->setCurrentIndex(0);
    showOperatorPage();
    renewSnapshot();
    emit operatorUpdated();
}

// The current row's page, its title and its smoothing choice.
void HDROperatorDockWidget::showOperatorPage()
{
    const int row = m_pOperatorList->currentRow();
    if (row >= 0 && row < m_pParameterStack->count())
        m_pParameterStack->setCurrentIndex(row);
    updateSmoothingChoice();
    if (QListWidgetItem* item = m_pOperatorList->currentItem())
        m_pParameterGroupBox->setTitle(item->text());
}

void HDROperatorDockWidget::parameterSliderValueChanged()
{
    if (presetDiffers())
        m_pPresetComboBox->setCurrentIndex(0);
    updateSmoothingChoice();
    renewSnapshot();
    emit operatorUpdated();
}

void HDROperatorDockWidget::itemDoubleClicked(QListWidgetItem* item)
{
    // A null item resets nothing but still renews the snapshot and signals.
    if (item)
        resetOperatorSliders(m_pOperatorList->row(item));
    parameterSliderValueChanged();
}

void HDROperatorDockWidget::listItemEntered(QListWidgetItem* item)
{
    if (!item)
        return;
    // Looks up "tooltip <kernel>" in the catalogue translations. Without an entry the raw key
    // becomes the tooltip.
    const QString key = QStringLiteral("tooltip ") + item->data(Qt::UserRole).toString();
    m_pOperatorList->setToolTip(richToolTip(catalogueText(key)));
}

// ---- smoothing ----

void HDROperatorDockWidget::updateSmoothingChoice()
{
    // Rebuilds the combo on every call. Entry 0 carries -1 and entries 1 to 4 carry
    // kSmoothingValues. The first value within 0.01 of the slider becomes current; otherwise entry
    // 0 stays. A slider at 0.505 selects "normal" (index 2), while one at 0.6 stays on
    // "individuell".
    const QListWidgetItem* item = m_pOperatorList->currentItem();
    m_pSmoothingGroupBox->setTitle((item ? item->text() : QString()) + QLatin1Char(' ') + tr("Glättung"));
    // Blocked so clearing and refilling do not run smoothingSelected.
    const QSignalBlocker blocker(m_pSmoothingComboBox);
    m_pSmoothingComboBox->clear();
    m_pSmoothingComboBox->addItem(tr("individuell"), -1.0f);
    const int row = m_pOperatorList->currentRow();
    const HDRSlider* smoothing = tableSlider(row, kSmoothingEntry);
    // Row 0 and an operator without a smoothing slider offer no choice.
    m_pSmoothingComboBox->setEnabled(row > 0 && smoothing);
    if (row <= 0 || !smoothing)
        return;
    const char* const texts[] = {QT_TR_NOOP("scharf"), QT_TR_NOOP("normal"), QT_TR_NOOP("weich"),
                                 QT_TR_NOOP("sehr weich")};
    for (int i = 0; i < 4; ++i)
        m_pSmoothingComboBox->addItem(tr(texts[i]), kSmoothingValues[i]);
    const float g = smoothing->valueNormalized();
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(g - kSmoothingValues[i]) < 0.01f) {
            m_pSmoothingComboBox->setCurrentIndex(i + 1);
            break;
        }
    }
}

void HDROperatorDockWidget::smoothingSelected(int index)
{
    // Entry 0 ("individuell") and a cleared combo change nothing.
    if (index < 1)
        return;
    HDRSlider* smoothing = tableSlider(m_pOperatorList->currentRow(), kSmoothingEntry);
    if (!smoothing)
        return;
    smoothing->setValueNormalized(m_pSmoothingComboBox->itemData(index).toFloat());
    {
        // Blocked, so the combo drops to index 0 without comboBoxIndexChanged applying that
        // preset.
        const QSignalBlocker blocker(m_pPresetComboBox);
        m_pPresetComboBox->setCurrentIndex(0);
    }
    renewSnapshot();
    emit operatorUpdated();
}
