/*
 * Builds the dock's operator list items and one stacked page of controls per catalogue operator.
 * AddEffectsToStackedWidget passes a document to the catalogue, and for each record it added,
 * addOperator makes a list item, a page and an SOperatorControls set. These are kept in parallel
 * lists indexed by the order the operators were added. Each control's change signal is connected
 * by slot name to the receiver. chooseTexture later finds the texture button that was pressed on a
 * page and updates the slider mapped to it. List items and control sets are owned here and deleted
 * in the destructor; pages belong to their parent widgets.
 */
#include "OperatorPages.h"

#include "GUI/Controls.h"
#include "GUI/HDRSlider.h"
#include "GUI/SliderControls.h"
#include "MP_Textures.h"
#include "app/windows/WindowHelpers.h"
#include "views/HDRPositionPicker.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QString translated(const QString& text)
{
    // Uses the catalogue's translation context, so captions and tooltips match the texts read in
    // OperatorCatalogue.
    return QCoreApplication::translate("PPOperators.xml", text.toUtf8().constData());
}

QString dockText(const char* text)
{
    return QCoreApplication::translate("HDRPostProcessingDockWidget", text);
}

// Picker kinds of the control kinds.
int pickerKind(int kind)
{
    // addPicker only ever passes line, position, curve and colour kinds. Kind 5 is also the value
    // addGeometry passes directly.
    switch (kind) {
    case ePOS: return 0;
    case eLINE: return 1;
    case eSPLINE: return 3;
    case eCOLOR: return 4;
    default: return 5;
    }
}

QPushButton* makeButton(const char* icon, const char* tip, QSize size, bool hidden,
                        QObject* receiver, const char* slot)
{
    auto* button = new QPushButton;
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    button->setToolTip(richToolTip(dockText(tip)));
    // A width of 0 or less leaves the size free. The texture button relies on this by passing {0,
    // 0} and then fixing only its height.
    if (size.width() > 0)
        button->setFixedSize(size);
    button->setHidden(hidden);
    // The connection is made by signal and slot name, so a slot the receiver lacks fails only at
    // run time, with a warning.
    QObject::connect(button, SIGNAL(clicked()), receiver, slot);
    return button;
}

}  // namespace

QColor operatorCategoryColour(int category)
{
    // The low alpha of 28 keeps the list tints faint. Index 7 (grey) also covers any category
    // outside 0 to 7, including -1 for an unknown type word.
    static const QColor colours[8] = {{255, 127, 57, 28},  {248, 255, 57, 28}, {118, 255, 57, 28},
                                      {57, 255, 211, 28},  {57, 99, 255, 28},  {187, 57, 255, 28},
                                      {255, 57, 178, 28},  {128, 128, 128, 28}};
    return colours[category >= 0 && category < 8 ? category : 7];
}

QString operatorToolTip(const QString& key) { return richToolTip(translated(key)); }

COperatorPages::COperatorPages(QWidget* pageParent, QStackedWidget* stack, QObject* receiver,
                               std::function<void(GUI::CComboBox*)> fillLayerModes)
    : m_pPageParent(pageParent), m_pOperatorStack(stack), m_pReceiver(receiver),
      m_fillLayerModes(std::move(fillLayerModes))
{
}

COperatorPages::~COperatorPages()
{
    qDeleteAll(m_operatorControls);
    qDeleteAll(m_operatorItems);
}

void COperatorPages::AddEffectsToStackedWidget(const QDomDocument& document)
{
    // The catalogue may reject elements, so only the records from first on get pages. This keeps
    // record index, list item index and control set index equal.
    const int first = int(m_catalogue.operators().size());
    m_catalogue.addDocument(document);
    for (int i = first; i < m_catalogue.operators().size(); ++i)
        addOperator(m_catalogue.operators()[i]);
}

void COperatorPages::addOperator(const SCatalogueOperator& op)
{
    // Each operator adds exactly one entry to m_operatorKernels, m_operatorItems,
    // m_operatorTemplates and m_operatorControls, and one page to the stack, so all share one
    // index.
    m_operatorKernels.append(op.templ.kernel);
    auto* item = new QListWidgetItem(op.templ.name);
    // The item carries the kernel hash under UserRole, so an item can be matched to its operator
    // without its translated name.
    item->setData(Qt::UserRole, op.templ.kernelHash);
    item->setBackground(operatorCategoryColour(operatorCategoryOfWord(op.typeWord)));
    m_operatorItems.append(item);
    // A type word seen for the first time is appended to m_operatorTypes, keeping the order in
    // which words are first met.
    if (!m_itemsByType.contains(op.typeWord)) {
        m_operatorTypes.append(op.typeWord);
        m_itemsByType.insert(op.typeWord, {});
    }
    m_itemsByType[op.typeWord].append(item);
    m_operatorTemplates.append(op.templ);

    QVBoxLayout* layout = nullptr;
    m_pOperatorStack->addWidget(makePage(op.templ.name, &layout));
    auto* set = new SOperatorControls;
    // Page rows by kind: combos, geometries, sliders, lines, positions, curves, colours.
    for (int kind : {eCOMBO, eGEO, eSLIDER, eLINE, ePOS, eSPLINE, eCOLOR}) {
        for (const SCatalogueControl& c : op.controls) {
            if (c.kind != kind)
                continue;
            if (kind == eCOMBO)
                addCombo(layout, c, *set);
            else if (kind == eGEO)
                addGeometry(layout, c, *set);
            else if (kind == eSLIDER)
                addSlider(layout, c, *set);
            else
                addPicker(layout, c, *set);
        }
    }
    // An operator with no controls gets a notice label. Its empty set is still appended below to
    // keep the indices aligned.
    if (op.controls.isEmpty()) {
        auto* label = new QLabel(dockText(
            QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "keine Parameter verfügbar")));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("font: italic"));
        label->setFixedSize(233, 15);
        layout->addWidget(label);
    }
    m_operatorControls.append(set);
}

QWidget* COperatorPages::makePage(const QString& title, QVBoxLayout** layout)
{
    auto* page = new QGroupBox(title, m_pPageParent);
    auto* box = new QVBoxLayout(page);
    box->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The page takes its content's size instead of stretching in the stack.
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->setContentsMargins(9, 0, 10, 11);
    box->addSpacing(5);
    *layout = box;
    return page;
}

// Two rows: the layer mode (its browser button and the combo, as wide as the
// page), then the opacity at the right; in one row the three did not fit
// beside the dock's scroll bar with the longer mode names.
void COperatorPages::addCombo(QVBoxLayout* page, const SCatalogueControl& c, SOperatorControls& set)
{
    auto* row = new QHBoxLayout;
    auto* opacityRow = new QHBoxLayout;
    opacityRow->addStretch(1);
    auto* combo = new GUI::CComboBox;
    if (m_fillLayerModes)
        m_fillLayerModes(combo);
    combo->setToolTip(operatorToolTip(c.tooltip));
    // Shows every layer mode without scrolling; the minimum of 1 covers a combo left empty when no
    // filler was given.
    combo->setMaxVisibleItems(std::max(1, combo->count()));
    combo->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    combo->setHidden(c.hidden);
    QObject::connect(combo, SIGNAL(currentIndexChanged(int)), m_pReceiver,
                     SLOT(parameterValueChanged()));
    // The layer modes side by side in the variant browser, at the row's
    // start beside the combo it chooses for.
    if (!c.hidden) {
        QPushButton* browse = makeButton(
            "LayerModeBrowser",
            QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip LayerEffekt Browser"),
            {22, 22}, false, m_pReceiver, SLOT(layermodeTypBrowserButtonClicked()));
        browse->setObjectName(QStringLiteral("layerModeBrowserButton"));
        row->addWidget(browse);
    }
    row->addWidget(combo);
    // Only the label depends on visibility. The opacity spin box is always created, so
    // opacitySpinBoxes stays index-aligned with combos.
    if (!c.hidden) {
        auto* label =
            new QLabel(dockText(QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Deckkraft")));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("font: 9px;"));
        opacityRow->addWidget(label);
    }
    // Opacity runs 0 to 100 percent in steps of 10 and starts at 100.
    auto* opacity = new GUI::CDoubleSpinBox;
    opacity->setToolTip(richToolTip(
        dockText(QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip LayerEffekt SpinBox"))));
    opacity->setFixedSize(55, 22);
    opacity->setDecimals(0);
    opacity->setRange(0.0, 100.0);
    opacity->setSingleStep(10.0);
    opacity->setAccelerated(true);
    opacity->setValue(100.0);
    opacity->setSuffix(QStringLiteral("%"));
    opacity->setHidden(c.hidden);
    QObject::connect(opacity, SIGNAL(valueChanged(double)), m_pReceiver,
                     SLOT(opactiySpinBoxValueChanged()));
    opacityRow->addWidget(opacity);
    page->addLayout(row);
    page->addLayout(opacityRow);
    set.combos.append(combo);
    set.opacitySpinBoxes.append(opacity);
}

void COperatorPages::addGeometry(QVBoxLayout* page, const SCatalogueControl& c,
                                 SOperatorControls& set)
{
    // A geometry picker is created hidden and enabled only for a visible control. Its 128 default
    // points are all set to the origin before the reset, so it starts empty.
    auto* picker = new HDRPositionPicker(5, translated(c.name));
    picker->setFixedWidth(230);
    picker->setHidden(true);
    picker->setEnabled(!c.hidden);
    for (int n = 0; n < 128; ++n)
        picker->setDefaultPoint(0.0f, 0.0f, n);
    picker->resetToDefaults(false);
    QObject::connect(picker, SIGNAL(valueUpdated()), m_pReceiver, SLOT(parameterValueChanged()));
    page->addWidget(picker);
    set.geometries.append(picker);

    // All four buttons share one slot. The receiver can tell them apart by sender, since each
    // button sits in its own list of the set.
    const char* slot = SLOT(geometryButtonPressed());
    QPushButton* edit = makeButton(
        "GeometryEdit",
        QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButton Select"), {52, 32},
        c.hidden, m_pReceiver, slot);
    QPushButton* copy = makeButton(
        "GeometryCopy",
        QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButtonCopy Select"),
        {32, 32}, c.hidden, m_pReceiver, slot);
    QPushButton* paste = makeButton(
        "GeometryPaste",
        QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButtonPaste Select"),
        {32, 32}, c.hidden, m_pReceiver, slot);
    QPushButton* clear = makeButton(
        "GeometryDelete",
        QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButtonClear Select"),
        {40, 32}, c.hidden, m_pReceiver, slot);
    paste->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(copy, 0, Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(paste, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(clear, 0, Qt::AlignRight | Qt::AlignVCenter);
    page->addLayout(row);
    set.geometryEditButtons.append(edit);
    set.geometryCopyButtons.append(copy);
    set.geometryPasteButtons.append(paste);
    set.geometryDeleteButtons.append(clear);
}

void COperatorPages::addSlider(QVBoxLayout* page, const SCatalogueControl& c, SOperatorControls& set)
{
    auto* row = new QHBoxLayout;
    QPushButton* textureButton = nullptr;
    if (c.hasTexture) {
        // Marks texture slots min to max as needed, with negative slots clamped to 0. For example,
        // min -2 and max 3 mark slots 0 to 3.
        for (int slot = std::max(0, c.min); slot <= c.max; ++slot)
            MP_SetTextureNeeded(uint32_t(slot), 1);
        textureButton = makeButton(
            "TextureSelect",
            QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip SliderButton Texture Select"),
            {0, 0}, c.hidden, m_pReceiver, SLOT(textureButtonPressed()));
        // The width is left free by the {0, 0} size; only the height is fixed, at 51.
        textureButton->setFixedHeight(51);
        row->addWidget(textureButton);
        set.textureButtons.append(textureButton);
    }
    QWidget* pageWidget = page->parentWidget();
    auto* slider = new HDRSlider(pageWidget, translated(c.name), translated(c.low),
                                 translated(c.high), c.unit, c.min, c.max,
                                 HDRSlider::automaticSingleStep(c.min, c.max),
                                 c.grating > 0 ? c.grating : 1, true, translated(c.style), false);
    slider->setFixedWidth(230);
    slider->setToolTip(operatorToolTip(c.tooltip));
    // A texture slider is never shown. Its button stands in its place, and chooseTexture sets its
    // value.
    slider->setHidden(c.hidden || c.hasTexture);
    if (!c.hidden)
        slider->setEnabledSilently(true);
    // The default is applied as a fraction of the range, both as the current value and as the
    // reset value.
    slider->setValueNormalized(c.defaultValue);
    slider->setDefaultValueNormalized(c.defaultValue);
    slider->setRadius(c.isRadius);
    // Maps the button to its slider, so chooseTexture can find the target from the button alone.
    if (textureButton)
        m_textureTargets.insert(textureButton, slider);
    QObject::connect(slider, SIGNAL(valueUpdated()), m_pReceiver, SLOT(parameterValueChanged()));
    row->addWidget(slider);
    page->addLayout(row);
    set.sliders.append(slider);
}

void COperatorPages::addPicker(QVBoxLayout* page, const SCatalogueControl& c, SOperatorControls& set)
{
    auto* picker = new HDRPositionPicker(pickerKind(c.kind), translated(c.name), nullptr,
                                         c.splineCategory);
    picker->setFixedWidth(230);
    picker->setToolTip(operatorToolTip(c.tooltip));
    picker->setHidden(c.hidden);
    picker->setEnabled(!c.hidden);
    // Curve pickers get their preset and colour mode but no resetToDefaults call, unlike the other
    // kinds.
    switch (c.kind) {
    case eLINE:
        picker->setDefaultPoint(c.x1, c.y1, 0);
        picker->setDefaultPoint(c.x2, c.y2, 1);
        picker->resetToDefaults(false);
        set.lines.append(picker);
        break;
    case ePOS:
        picker->setPositionType(c.positionType);
        picker->setDefaultPoint(c.x, c.y, 0);
        picker->resetToDefaults(false);
        set.positions.append(picker);
        break;
    case eSPLINE:
        picker->setSplinePreset(c.splineCategory, c.splineDefault);
        picker->setSplineColor(c.splineColour);
        set.splines.append(picker);
        break;
    default:
        picker->setDefaultColor(c.r, c.g, c.b);
        picker->resetToDefaults(false);
        set.colors.append(picker);
        break;
    }
    QObject::connect(picker, SIGNAL(valueUpdated()), m_pReceiver, SLOT(parameterValueChanged()));
    page->addWidget(picker);
}

// Nothing happens when templateIndex is out of range or sender is not a texture button of that
// page. The chooser receives the slider's minimum, maximum and current value, and a negative
// result cancels.
void COperatorPages::chooseTexture(int templateIndex, QObject* sender,
                                   const std::function<int(int, int, int)>& chooser)
{
    if (templateIndex < 0 || templateIndex >= m_operatorControls.size())
        return;
    const SOperatorControls& set = *m_operatorControls[templateIndex];
    for (QPushButton* button : set.textureButtons) {
        if (button != sender)
            continue;
        HDRSlider* target = m_textureTargets.value(button);
        const int slot = chooser(target->minimum(), target->maximum(), target->value());
        if (slot < 0)
            return;
        target->setValueQuantised(slot);
        // Emitted by hand so the receiver's parameterValueChanged runs for the chosen slot, just
        // as it does when the slider is dragged.
        emit target->valueUpdated();
        return;
    }
}
