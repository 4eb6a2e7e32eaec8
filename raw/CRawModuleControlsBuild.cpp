// Building the RAW module's control panel: groups, the grid row, the value
// controls, the colour row and the defaults buttons, in this order.
#include "CRawModuleControls.h"

#include "CRawModuleValueContainer.h"

#include "GUI/Helpers.h"
#include "app/windows/WindowHelpers.h"
#include "engine/MP_State.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalMapper>
#include <QVBoxLayout>

namespace {

// The engine's highlight colour converted to a QRgb; it is used as the changed-value marking
// colour on the controls.
QColor highlightColor() { return QColor::fromRgb(QRgb(uint32_t(MP_GetHighlightColor()))); }

// Looks the text up in the CRawModuleControls translation context, which is where all of the
// panel's QT_TRANSLATE_NOOP strings are marked.
QString panelText(const char* text)
{
    return QCoreApplication::translate("CRawModuleControls", text);
}

// A fixed-size empty widget; a zero width or height gives a gap in only one direction. The layout
// or group it is added to takes ownership.
QWidget* fixedSpacer(int width, int height)
{
    auto* spacer = new QWidget;
    spacer->setFixedSize(width, height);
    return spacer;
}

// Vertical gap above each group, indexed by group id: none above group 0, 16 pixels above group 9
// and 6 above the others.
const int kGroupSpacing[10] = {0, 6, 6, 6, 6, 6, 6, 6, 6, 16};

}  // namespace

QString rawModuleGroupCaption(int id)
{
    // The captions are only marked for extraction here and translated at call time, so a language
    // change takes effect on the next call.
    static const char* const captions[10] = {
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "Weißabgleich"),
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "Entrauschen / Schärfen"),
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "Farbbalance"),
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "Belichtung"),
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "Detail"),
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "Farbe"),
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "Palette"),
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "Verzeichnung"),
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "FX"),
        QT_TRANSLATE_NOOP("CRawModuleValueContainer", "Allgemein")};
    if (id < 0 || id > 9)
        return QStringLiteral("___UNKNOWN___");
    return QCoreApplication::translate("CRawModuleValueContainer", captions[id]);
}

CRawModuleControls::CRawModuleControls(QWidget* parent, const CRawModuleValueContainer* container,
                                       SRawModuleData* values)
    : QScrollArea(parent), m_pContainer(container), m_pValues(values)
{
    // The panel has a fixed width and scrolls only vertically; with SetFixedSize the content
    // widget always takes its layout's size hint.
    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto* content = new QWidget;
    m_pContentLayout = new QVBoxLayout(content);
    m_pContentLayout->setSpacing(0);
    m_pContentLayout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(content);
    // The defaults must exist before any control is built.
    initDefaultValues();
    // Groups are created before anything is placed in them. The grid row, value controls, colour
    // row and defaults buttons are then appended in order, so the grid row sits at the top of
    // group 7 and the defaults button at the bottom of every group.
    createGroups();
    // createGridRow and createColorRow use their group without a null check, so each is called
    // only when that group exists.
    if (groupOf(7))
        createGridRow();
    createSliders();
    createCheckBoxes();
    if (groupOf(0))
        createColorRow();
    createGroupDefaultButtons();
    // Applies the initial state: active flags set, all groups collapsed, and the selection marked
    // for the next refresh.
    resetState();
}

// Defaults come from the descriptors' integer defaults, each normalized into its own
// minimum..maximum range; check boxes take their boolean default. Descriptors are included whether
// or not a control is built for them.
void CRawModuleControls::initDefaultValues()
{
    const auto& sliders = m_pContainer->m_SliderDescs;
    for (int i = 0; i < sliders.count(); ++i) {
        const SRawModuleSliderDesc& d = sliders.at(i);
        m_DefaultValues.setValue(ERawModuleFloatValue(d.iValueId),
                                 normalizedIntValue(d.iMinimum, d.iMaximum, d.iDefault));
    }
    const auto& spins = m_pContainer->m_SpinBoxDescs;
    for (int i = 0; i < spins.count(); ++i) {
        const SRawModuleSpinBoxDesc& d = spins.at(i);
        m_DefaultValues.setValue(ERawModuleFloatValue(d.iValueId),
                                 normalizedIntValue(d.iMinimum, d.iMaximum, d.iDefault));
    }
    const auto& checks = m_pContainer->m_CheckBoxDescs;
    for (int i = 0; i < checks.count(); ++i)
        m_DefaultValues.setFlag(ERawModuleBoolValue(checks.at(i).iValueId), checks.at(i).bDefault);
}

void CRawModuleControls::addSpacer(CRawModuleGroup* group, int width, int height)
{
    group->addWidget(fixedSpacer(width, height), true, true);
}

// When the group does not exist, the control is not placed in any layout, although the caller
// still keeps it in its list.
void CRawModuleControls::placeInGroup(QWidget* control, int groupId, int spacing)
{
    CRawModuleGroup* group = groupOf(groupId);
    if (!group)
        return;
    // A descriptor spacing of zero or less adds no gap.
    if (spacing > 0)
        addSpacer(group, 0, spacing);
    group->addWidget(control, true, true);
}

// Groups are built in ascending id order, only for ids in g_UsedGroups. m_Groups and
// m_GroupSpacers are filled together, so index i refers to the same group in both, which
// applyGroupSelection relies on.
void CRawModuleControls::createGroups()
{
    for (int id = 0; id <= 9; ++id) {
        if (!g_UsedGroups.contains(id))
            continue;
        auto* group = new CRawModuleGroup;
        group->setFixedWidth(310);
        group->setStyleSheet("QGroupBox { padding-top: 0px; }");
        group->setTitle(rawModuleGroupCaption(id));
        group->m_iGroupId = id;
        m_Groups.append(group);
        // Each group's collapse signal goes to OnCollapseGroup, so the preview is redrawn when
        // expanding or collapsing group 7 changes whether the grid is visible.
        connect(group, &HDRCollapsible::collapse, this, &CRawModuleControls::OnCollapseGroup);
        QWidget* spacer = fixedSpacer(0, kGroupSpacing[id]);
        m_GroupSpacers.append(spacer);
        m_pContentLayout->addWidget(spacer);
        m_pContentLayout->addWidget(group);
    }
}

// Group 7 gets a row with the grid switch in a left column and the size and opacity sliders in a
// right column, with 10 pixels of space above and 15 below.
void CRawModuleControls::createGridRow()
{
    CRawModuleGroup* group = groupOf(7);
    addSpacer(group, 0, 10);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    group->addLayout(row, true);
    auto* buttonColumn = new QVBoxLayout;
    row->addLayout(buttonColumn);
    m_pGridButton = new QPushButton(this);
    m_pGridButton->setFixedSize(26, 52);
    m_pGridButton->setFlat(true);
    m_pGridButton->setIcon(QIcon::fromTheme("RAWadjust_grid", QIcon()));
    m_pGridButton->setCheckable(true);
    m_pGridButton->setToolTip(richToolTip(
        panelText(QT_TRANSLATE_NOOP("CRawModuleControls", "tooltip Raw Adjust Window Grid"))));
    buttonColumn->addWidget(m_pGridButton, 0, Qt::AlignLeft | Qt::AlignTop);
    // The button is both placed in the row layout and passed to addCollapsingWidget; every widget
    // of the row is handled the same way.
    group->addCollapsingWidget(m_pGridButton);
    connect(m_pGridButton, &QPushButton::toggled, this, &CRawModuleControls::OnGridEnable);

    auto* sliderColumn = new QVBoxLayout;
    row->addLayout(sliderColumn);
    // Each slider starts at its member value, and its default of 0.5 matches the members' initial
    // values.
    auto makeGridSlider = [&](const char* caption, float value, const char* toolTip) {
        auto* line = new QHBoxLayout;
        sliderColumn->addLayout(line);
        QWidget* indent = fixedSpacer(12, 0);
        line->addWidget(indent, 0, Qt::AlignLeft);
        group->addCollapsingWidget(indent);
        auto* slider = new GUI::CSlider(this, panelText(caption),
                                        panelText(QT_TRANSLATE_NOOP("CRawModuleControls", "-")),
                                        panelText(QT_TRANSLATE_NOOP("CRawModuleControls", "+")));
        slider->setGrooveGradient("stop:0 #3f3f3f, stop:1 #dfdfdf");
        slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        slider->setDefaultValue(0.5f);
        slider->setValue(value, true);
        // With tracking on, SigValueChanged fires while the slider is dragged, so the grid follows
        // the drag and does not wait for release.
        slider->setTracking(true);
        slider->setToolTip(richToolTip(panelText(toolTip)));
        line->addWidget(slider);
        group->addCollapsingWidget(slider);
        return slider;
    };
    m_pGridSizeSlider = makeGridSlider(
        QT_TRANSLATE_NOOP("CRawModuleControls", "Größe"), m_fGridSize,
        QT_TRANSLATE_NOOP("CRawModuleControls", "tooltip Raw Adjust Window Grid Size"));
    connect(m_pGridSizeSlider, &GUI::CSlider::SigValueChanged, this,
            &CRawModuleControls::OnGridSize);
    m_pGridOpacitySlider = makeGridSlider(
        QT_TRANSLATE_NOOP("CRawModuleControls", "Sichtbarkeit"), m_fGridOpacity,
        QT_TRANSLATE_NOOP("CRawModuleControls", "tooltip Raw Adjust Window Grid Visibility"));
    connect(m_pGridOpacitySlider, &GUI::CSlider::SigValueChanged, this,
            &CRawModuleControls::OnGridOpacity);
    addSpacer(group, 0, 15);
}

// Only descriptors in g_UsedFloatValues get a slider. The value and default start at 0 and are
// later replaced by updateFromValues and setControlDefaults.
void CRawModuleControls::createSliders()
{
    const auto& descs = m_pContainer->m_SliderDescs;
    for (int i = 0; i < descs.count(); ++i) {
        const SRawModuleSliderDesc& d = descs.at(i);
        if (!g_UsedFloatValues.contains(d.iValueId))
            continue;
        auto* slider = new CRawModuleSlider(this, d);
        slider->setGrooveGradient(d.strGradient);
        slider->setFixedWidth(286);
        slider->setValue(0.0f, true);
        slider->setDefaultValue(0.0f);
        slider->setHighlightChanges(true);
        // The reference is the descriptor's own default, normalized. updateChangedMarks compares
        // against it, so a group counts as changed whenever it differs from the descriptor
        // defaults, whatever the current control defaults are.
        slider->setReferenceValue(normalizedIntValue(d.iMinimum, d.iMaximum, d.iDefault));
        slider->setColor(highlightColor());
        slider->setToolTip(richToolTip(d.strToolTip));
        placeInGroup(slider, d.iGroup, d.iSpacing);
        m_Sliders.append(slider);
        // Sliders report only when an edit finishes, not on every step of a drag.
        connect(slider, &GUI::CSlider::SigControlFinished, this,
                &CRawModuleControls::OnControlUpdated);
    }
}

// Only descriptors in g_UsedBoolValues get a check box, and the descriptor's default is its
// reference for the changed marks.
void CRawModuleControls::createCheckBoxes()
{
    const auto& descs = m_pContainer->m_CheckBoxDescs;
    for (int i = 0; i < descs.count(); ++i) {
        const SRawModuleCheckBoxDesc& d = descs.at(i);
        if (!g_UsedBoolValues.contains(d.iValueId))
            continue;
        auto* box = new CRawModuleCheckBox(this, d);
        box->setHighlightChanges(true);
        box->setReferenceChecked(d.bDefault);
        box->setColor(highlightColor());
        box->setToolTip(richToolTip(d.strToolTip));
        placeInGroup(box, d.iGroup, d.iSpacing);
        m_CheckBoxes.append(box);
        connect(box, &GUI::CCheckBox::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
    }
}

// Group 0 gets a row with a label, the pipette and reset buttons, and one compact spin box for
// each spin box descriptor.
void CRawModuleControls::createColorRow()
{
    CRawModuleGroup* group = groupOf(0);
    addSpacer(group, 0, 15);
    auto* row = new QHBoxLayout;
    group->addLayout(row, true);
    auto* label = new QLabel(panelText(QT_TRANSLATE_NOOP("CRawModuleControls", "Farbe")));
    row->addWidget(label, 1, Qt::AlignLeft);
    group->addCollapsingWidget(label);
    auto makeButton = [&](const char* icon, const char* toolTip) {
        auto* button = new QPushButton;
        button->setFixedSize(22, 22);
        button->setIcon(QIcon::fromTheme(icon, QIcon()));
        button->setFlat(true);
        button->setToolTip(richToolTip(panelText(toolTip)));
        row->addWidget(button, 0, Qt::AlignRight);
        group->addCollapsingWidget(button);
        return button;
    };
    auto addRowSpacer = [&](int width) {
        QWidget* spacer = fixedSpacer(width, 0);
        row->addWidget(spacer, 0, Qt::AlignRight);
        group->addCollapsingWidget(spacer);
    };
    m_pPipetteButton = makeButton(
        "Pipette", QT_TRANSLATE_NOOP("CRawModuleControls",
                                     "tooltip Raw Adjust Window Weißabgleich Farbe Pipette"));
    m_pPipetteButton->setCheckable(true);
    connect(m_pPipetteButton, &QPushButton::toggled, this, &CRawModuleControls::OnPipette);
    addRowSpacer(22);
    m_pResetColorButton = makeButton(
        "Reset", QT_TRANSLATE_NOOP("CRawModuleControls",
                                   "tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen"));
    connect(m_pResetColorButton, &QPushButton::clicked, this, &CRawModuleControls::OnResetColor);
    addRowSpacer(10);
    // No g_Used filter is applied here, so m_SpinBoxes[i] always corresponds to m_SpinBoxDescs[i],
    // as OnSetColor and OnResetColor require.
    const auto& descs = m_pContainer->m_SpinBoxDescs;
    for (int i = 0; i < descs.count(); ++i) {
        const SRawModuleSpinBoxDesc& d = descs.at(i);
        auto* spin = new CRawModuleSpinBox(this, d);
        spin->setFixedWidth(34);
        spin->setHighlightChanges(true);
        // A spin box's reference is the raw integer default, not a normalized value, because spin
        // boxes hold integer positions.
        spin->setReferenceValue(d.iDefault);
        spin->setColor(highlightColor());
        // The box shows the minimum until the first updateFromValues.
        spin->setValueClamped(d.iMinimum, true);
        // The descriptor's style is kept, and the up and down arrows are reduced to zero size.
        spin->setBaseStyleSheet(d.strStyleSheet +
                                "QSpinBox::up-button { width: 0px; height: 0px; } "
                                "QSpinBox::down-button { width: 0px; height: 0px; }");
        spin->setToolTip(richToolTip(d.strToolTip));
        // The box is placed in group 0's row but passed to addCollapsingWidget of its own
        // descriptor group. If that group does not exist, the box is left out of the row but still
        // added to the list.
        if (CRawModuleGroup* target = groupOf(d.iGroup)) {
            row->addWidget(spin, 0, Qt::AlignRight);
            target->addCollapsingWidget(spin);
        }
        m_SpinBoxes.append(spin);
        connect(spin, &GUI::CSpinBoxExt::SigValueChanged, this,
                &CRawModuleControls::OnControlUpdated);
    }
    // Puts the reset button before the pipette button in the tab order.
    setTabOrder(m_pResetColorButton, m_pPipetteButton);
}

// One defaults button per group, added in m_Groups order so m_GroupDefaultButtons[i] belongs to
// m_Groups[i].
void CRawModuleControls::createGroupDefaultButtons()
{
    for (CRawModuleGroup* group : m_Groups) {
        addSpacer(group, 0, 20);
        auto* row = new QHBoxLayout;
        group->addLayout(row, true);
        // Each button gets its own mapper, which turns the click into OnGroupDefaults with that
        // button's group id.
        auto* mapper = new QSignalMapper(this);
        connect(mapper, &QSignalMapper::mappedInt, this, &CRawModuleControls::OnGroupDefaults);
        auto* button = new QPushButton(this);
        button->setFixedSize(26, 26);
        button->setFlat(true);
        button->setIcon(QIcon::fromTheme("RAWToDefault", QIcon()));
        button->setToolTip(richToolTip(panelText(
            QT_TRANSLATE_NOOP("CRawModuleControls", "tooltip Raw Adjust Window Group Defaults"))));
        row->addWidget(button, 0, Qt::AlignLeft);
        group->addCollapsingWidget(button);
        m_GroupDefaultButtons.append(button);
        mapper->setMapping(button, group->m_iGroupId);
        connect(button, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    }
}
