/*
 * A fixed-size modal dialog around a CGeometryLabel for editing the geometry sets of one
 * HDRPositionPicker. Show loads the sets from the picker and runs the dialog. Edits made with
 * buttons, shortcuts and slider releases go through editSets or commit, which store the sets back
 * into the picker and emit its value update. OnUpdate is the refresh hub: it passes the mouse,
 * display mode and strength to the label, re-renders, and enables sliders and buttons by
 * selection, used count and free slots. A 100 ms timer advances the marker pulse while the dialog
 * is shown, and shortcuts fire only while the mouse is inside the window.
 */
#include "CGeometryPainter.h"

#include "CGeometryLabel.h"
#include "HDRPositionPicker.h"
#include "ViewHelpers.h"
#include "ViewsHost.h"
#include "ViewsResources.h"

#include "GUI/FittingSize.h"
#include "GUI/HDRSlider.h"
#include "GUI/Helpers.h"
#include "GUI/OpacityWidgets.h"
#include "GUI/ShortcutSettings.h"
#include "engine/MP_Timer.h"

#include <QButtonGroup>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace {

// Display strengths for the strong, normal and weak menu entries, indexed by each menu action's
// data.
const float kStrengths[3] = {0.7f, 0.5f, 0.3f};

}  // namespace

CGeometryPainter::CGeometryPainter(QWidget* parent) : GUI::CDialog(parent)
{
    initViewsResources();
    const QSize screen = primaryScreenSize();
    // The dialog is 80% of the primary screen: 1920 x 1080 gives 1536 x 864.
    m_iWidth = int(0.8 * screen.width());
    m_iHeight = int(0.8 * screen.height());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iWidth, m_iHeight);
    setWindowTitle(tr("Geometry Painter"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The timer stays stopped until showEvent starts it.
    m_Timer.stop();
    connect(&m_Timer, &QTimer::timeout, this, &CGeometryPainter::OnTimer);

    m_pTitle = new QLabel(this);
    QFont font = m_pTitle->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setUnderline(true);
    m_pTitle->setFont(font);
    m_pTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pTitle);
    layout->addSpacing(10);
    buildSliderRow(layout);

    m_pLabel = new CGeometryLabel(this);
    m_pLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_pLabel, 1);
    connect(m_pLabel, &CGeometryLabel::SigUpdate, this, &CGeometryPainter::OnUpdate);
    // A set's own geometry changes go straight to the picker, and selection changes load its
    // values into the sliders.
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        connect(m_pLabel->sets().set(i), &CGeometry::SigUpdateGeometry, this,
                &CGeometryPainter::OnUpdateGeometry);
        connect(m_pLabel->sets().set(i), &CGeometry::SigSelectionChanged, this,
                &CGeometryPainter::OnSelectionChanged);
    }
    buildButtonRow(layout);
    // Checking the button programmatically does not emit idPressed, so the display mode is left as
    // it is here.
    m_pDisplayGroup->button(0)->setChecked(true);
    GUI::fitFixedSizeToLayout(this);
}

void CGeometryPainter::buildSliderRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The gap is 2.6% of the dialog width and at least 20 pixels. For example, a width of 1536
    // gives 40.
    const int gap = std::max(20, roundToInt(0.026f * float(m_iWidth)));
    struct SSlider {
        const char *name, *left, *right, *tip;
    };
    // Source strings are marked for translation here and translated with tr when the sliders are
    // built.
    const SSlider sliders[3] = {
        {QT_TR_NOOP("Rundung"), QT_TR_NOOP("Raute"), QT_TR_NOOP("Rechteck"),
         QT_TR_NOOP("tooltip Geometry Window Exponent")},
        {QT_TR_NOOP("Schärfe"), QT_TR_NOOP("Weich"), QT_TR_NOOP("Scharf"),
         QT_TR_NOOP("tooltip Geometry Window Sharpness")},
        {QT_TR_NOOP("Stärke"), QT_TR_NOOP("Gering"), QT_TR_NOOP("Hoch"),
         QT_TR_NOOP("tooltip Geometry Window Intensity")},
    };
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            row->addSpacing(gap);
        auto* s = new HDRSlider(this, tr(sliders[i].name), tr(sliders[i].left),
                                tr(sliders[i].right), false);
        s->setGrooveGradient("stop:0 #3f3f3f, stop:1 #dfdfdf");
        s->setFixedWidth(200);
        s->setSpinBoxWidth(28);
        s->setDefaultValueNormalized(0.5f);
        s->setValueNormalized(0.5f);
        // With tracking on, controlUpdated fires during a drag, where the change is only rendered,
        // and controlFinished fires at release, where it is also committed.
        s->setControlTracking(true);
        s->setToolTip(richToolTip(tr(sliders[i].tip)));
        connect(s, &HDRSlider::controlUpdated, this, &CGeometryPainter::OnSliderControlUpdated);
        connect(s, &HDRSlider::controlFinished, this, &CGeometryPainter::OnSliderControlFinished);
        row->addWidget(s);
        m_pSliders[i] = s;
    }
    row->addStretch(1);
    layout->addLayout(row);
}

QPushButton* CGeometryPainter::addButton(QHBoxLayout* row, const QString& name, const QString& text,
                                         const QString& icon, const char* tip)
{
    // Text buttons are plain QPushButtons. Icon buttons are CContextMenuPushButtons, which the
    // display loop's static_cast relies on. The object name is the key that button() looks up.
    QPushButton* b =
        icon.isEmpty() ? new QPushButton(text, this) : new GUI::CContextMenuPushButton(this);
    if (icon.isEmpty()) {
        GUI::setFittingFixedSize(b, 76, 34);
    } else {
        b->setIcon(QIcon::fromTheme(icon, QIcon()));
        b->setFixedSize(34, 34);
    }
    b->setObjectName(name);
    b->setToolTip(richToolTip(tr(tip)));
    row->addWidget(b);
    m_Buttons << b;
    return b;
}

void CGeometryPainter::buildButtonRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(4);
    connect(addButton(row, "reset", tr("Reset"), "", QT_TR_NOOP("tooltip Geometry Window Reset")),
            &QPushButton::clicked, this, &CGeometryPainter::OnReset);
    connect(addButton(row, "addPos", "", "GeometryAddPositive",
                      QT_TR_NOOP("tooltip Geometry Window Add Positive")),
            &QPushButton::clicked, this, &CGeometryPainter::OnAddPos);
    connect(addButton(row, "addNeg", "", "GeometryAddNegative",
                      QT_TR_NOOP("tooltip Geometry Window Add Negative")),
            &QPushButton::clicked, this, &CGeometryPainter::OnAddNeg);
    row->addSpacing(10);
    connect(addButton(row, "invert", "", "GeometryInvert",
                      QT_TR_NOOP("tooltip Geometry Window Invert Selected")),
            &QPushButton::clicked, this, &CGeometryPainter::OnInvertSelected);
    connect(addButton(row, "duplicate", "", "GeometryDuplicate",
                      QT_TR_NOOP("tooltip Geometry Window Duplicate Selected")),
            &QPushButton::clicked, this, &CGeometryPainter::OnDuplicateSelected);
    connect(addButton(row, "delete", "", "GeometrySingleDelete",
                      QT_TR_NOOP("tooltip Geometry Window Delete Selected")),
            &QPushButton::clicked, this, &CGeometryPainter::OnDeleteSelected);
    row->addSpacing(10);
    connect(addButton(row, "invertAll", "", "GeometryInvertAll",
                      QT_TR_NOOP("tooltip Geometry Window Invert All")),
            &QPushButton::clicked, this, &CGeometryPainter::OnInvertAll);
    row->addSpacing(50);
    m_pDisplayGroup = new QButtonGroup(this);
    const char* display[3][3] = {
        {"displayNone", "GeometryShowNone",
         QT_TR_NOOP("tooltip Geometry Window Display Geometries None")},
        {"displaySingle", "GeometryShowSingle",
         QT_TR_NOOP("tooltip Geometry Window Display Geometries Single")},
        {"displayAll", "GeometryShowAll",
         QT_TR_NOOP("tooltip Geometry Window Display Geometries All")},
    };
    for (int id = 0; id < 3; ++id) {
        auto* b = static_cast<GUI::CContextMenuPushButton*>(
            addButton(row, display[id][0], "", display[id][1], display[id][2]));
        b->setCheckable(true);
        // None gets id -1 and Single/All get 0; OnContextmenu acts only on id 0, so the strength
        // menu opens from Single and All.
        b->setId(id == 0 ? -1 : 0);
        b->setOnlyWhenChecked(true);
        m_pDisplayGroup->addButton(b, id);
        connect(b, &GUI::CContextMenuPushButton::SigContextMenu, this,
                &CGeometryPainter::OnContextmenu);
    }
    m_pDisplayGroup->setExclusive(true);
    // Group ids 0, 1 and 2 map to the none, single and all display modes.
    connect(m_pDisplayGroup, &QButtonGroup::idPressed, this,
            &CGeometryPainter::OnDisplayGeometriesChanged);
    row->addSpacing(50);
    connect(addButton(row, "next", "", "GeometrySelectNext",
                      QT_TR_NOOP("tooltip Geometry Window Select Next Geometry")),
            &QPushButton::clicked, this, [this] { OnSelectOther(1); });
    connect(addButton(row, "previous", "", "GeometrySelectPrevious",
                      QT_TR_NOOP("tooltip Geometry Window Select Previous Geometry")),
            &QPushButton::clicked, this, [this] { OnSelectOther(0); });
    row->addStretch(1);
    connect(
        addButton(row, "finish", tr("Beenden"), "", QT_TR_NOOP("tooltip Geometry Window Beenden")),
        &QPushButton::clicked, this, &CGeometryPainter::OnFinish);
    row->addSpacing(4);
    layout->addLayout(row);
}

// Linear search by object name; it returns nullptr for an unknown name, which OnUpdate and the
// shortcuts would then dereference.
QPushButton* CGeometryPainter::button(const QString& name) const
{
    for (QPushButton* b : m_Buttons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

// ---- showing -------------------------------------------------------------------

bool CGeometryPainter::Show(HDRPositionPicker* picker, const QString& title)
{
    // A null picker returns false without showing the dialog.
    if (!picker)
        return false;
    m_pPicker = picker;
    m_pTitle->setText(title);
    m_pLabel->sets().LoadFromPicker(picker);
    // The result is false only when the dialog reports eCONTROLLED_CLOSED.
    const bool result = GUI::CDialog::Show() != eCONTROLLED_CLOSED;
    std::printf("CGeometryPainter::Show() -> Return value: %d\n", result ? 1 : 0);
    std::fflush(stdout);
    return result;
}

bool CGeometryPainter::UpdateIfVisible()
{
    if (!isVisible())
        return false;
    OnUpdate();
    return true;
}

void CGeometryPainter::showEvent(QShowEvent* event)
{
    const SHostImage image = hostCurrentImage();
    // The size taken here is what Render compares the host image against; an invalid image leaves
    // it empty, so nothing is drawn.
    m_pLabel->setPictureSize(image.isValid() ? QSize(image.width, image.height) : QSize());
    // Resetting the tick keeps the first timer step from counting the time spent hidden.
    m_dLastTick = MP_GetPerfCounter();
    m_Timer.start(100);
    GUI::CDialog::showEvent(event);
    OnUpdate();
    setFocus(Qt::OtherFocusReason);
}

void CGeometryPainter::hideEvent(QHideEvent* event)
{
    // Clearing the size stops Render while the dialog is hidden.
    m_pLabel->setPictureSize(QSize());
    m_Timer.stop();
    GUI::CDialog::hideEvent(event);
}

void CGeometryPainter::setMouseInside(bool inside)
{
    m_bMouseInside = inside;
    // Shortcuts are blocked rather than deleted, so they come back when the mouse re-enters.
    for (QShortcut* s : m_Shortcuts)
        s->blockSignals(!inside);
    OnUpdate();
}

void CGeometryPainter::enterEvent(QEnterEvent* event)
{
    setMouseInside(true);
    GUI::CDialog::enterEvent(event);
}

// A menu or tool tip over the window is no leaving.
void CGeometryPainter::leaveEvent(QEvent* event)
{
    // Counts as leaving only when the cursor really lies outside the dialog's rectangle.
    if (!rect().contains(mapFromGlobal(hostCursorPos())))
        setMouseInside(false);
    GUI::CDialog::leaveEvent(event);
}

void CGeometryPainter::OnTimer()
{
    if (!m_pPicker || !isVisible())
        return;
    // The elapsed time since the last tick becomes the phase step, and the tick is taken again
    // straight after.
    m_pLabel->AdvancePhase(float(MP_GetElapsedMs(m_dLastTick)));
    m_dLastTick = MP_GetPerfCounter();
    update();
    m_pLabel->update();
}

// ---- refresh and commit ----------------------------------------------------------

void CGeometryPainter::OnUpdate()
{
    // The view state must be set before Render, because fillOverlay reads it.
    m_pLabel->setViewState(m_bMouseInside, m_iDisplayMode, m_fDisplayStrength);
    m_pLabel->Render();
    const CGeometrySets& sets = m_pLabel->sets();
    const bool selected = sets.SelectedIndex() >= 0;
    const int used = sets.UsedCount();
    for (HDRSlider* s : m_pSliders)
        s->setEnabledSilently(selected);
    button("reset")->setEnabled(used > 0);
    button("invertAll")->setEnabled(used > 0);
    button("addPos")->setEnabled(sets.HasFreeSlot());
    button("addNeg")->setEnabled(sets.HasFreeSlot());
    button("invert")->setEnabled(selected);
    button("delete")->setEnabled(selected);
    // Duplicate needs both a selection and a free slot; next and previous need at least two used
    // sets.
    button("duplicate")->setEnabled(selected && sets.HasFreeSlot());
    button("next")->setEnabled(used >= 2);
    button("previous")->setEnabled(used >= 2);
    update();
    m_pLabel->update();
}

void CGeometryPainter::commit()
{
    // Without a picker nothing is stored or emitted.
    if (!m_pPicker)
        return;
    m_pLabel->sets().StoreToPicker(m_pPicker);
    m_pPicker->emitValueUpdated();
}

void CGeometryPainter::editSets(const std::function<void(CGeometrySets&)>& edit)
{
    // Edits are made only when a picker exists, and each is followed by commit so the picker
    // receives the result.
    if (!m_pPicker)
        return;
    edit(m_pLabel->sets());
    commit();
}

void CGeometryPainter::OnAddPos()
{
    editSets([](CGeometrySets& sets) { sets.AddGeometry(true); });
}

void CGeometryPainter::OnAddNeg()
{
    editSets([](CGeometrySets& sets) { sets.AddGeometry(false); });
}

void CGeometryPainter::OnDuplicateSelected()
{
    editSets([](CGeometrySets& sets) { sets.DuplicateSelected(); });
}

void CGeometryPainter::OnDeleteSelected()
{
    editSets([](CGeometrySets& sets) { sets.DeleteSelected(); });
}

void CGeometryPainter::OnInvertSelected()
{
    editSets([](CGeometrySets& sets) { sets.InvertGeometry(sets.SelectedIndex()); });
}

void CGeometryPainter::OnInvertAll()
{
    editSets([](CGeometrySets& sets) { sets.InvertAll(); });
}

void CGeometryPainter::OnMoveGeometry(int move)
{
    // Only move codes 0 to 11 are accepted; any other code is ignored.
    if (move < 0 || move > 11)
        return;
    editSets([move](CGeometrySets& sets) { sets.MoveSelected(keyMoveDelta(move)); });
}

void CGeometryPainter::OnUpdateGeometry() { commit(); }

void CGeometryPainter::OnSelectOther(int next)
{
    // Any non-zero value selects the next set and 0 the previous one. Selecting is not committed,
    // since it changes no values.
    m_pLabel->sets().SelectOther(next != 0);
    OnUpdate();
}

void CGeometryPainter::OnDisplayGeometriesChanged(int id)
{
    // Any id other than 1 or 2 falls back to mode 0.
    m_iDisplayMode = id == 1 || id == 2 ? id : 0;
    OnUpdate();
}

void CGeometryPainter::OnFinish() { accept(); }

void CGeometryPainter::OnReset()
{
    if (!m_pPicker)
        return;
    // The question is asked only when the host has safety prompts on; answering no leaves
    // everything unchanged.
    if (hostSafetyPrompts()) {
        if (!hostAskQuestion(this, tr("Alle Geometrien löschen"),
                             tr("Sollen alle Geometrien wirklich gelöscht werden?"), tr("Ja"),
                             tr("Nein")))
            return;
    } else {
        std::printf("CGeometryPainter::OnReset() -> Security query suppressed.\n");
        std::fflush(stdout);
    }
    // The picker is reset first and the sets are reloaded from it, so the commit writes the reset
    // values back.
    m_pPicker->resetToDefaults(true);
    m_pLabel->sets().LoadFromPicker(m_pPicker);
    commit();
}

// ---- sliders ---------------------------------------------------------------------

void CGeometryPainter::OnSelectionChanged()
{
    const CGeometrySets& sets = m_pLabel->sets();
    // With nothing selected, the sliders keep their values.
    if (sets.SelectedIndex() < 0)
        return;
    const SGeometryValues v = sets.SelectedValues();
    m_pSliders[0]->setValueNormalized(v.exponent.value);
    m_pSliders[1]->setValueNormalized(v.sharpness.value);
    m_pSliders[2]->setValueNormalized(v.strength.value);
}

void CGeometryPainter::applySlidersToSelection()
{
    const int i = m_pLabel->sets().SelectedIndex();
    // With nothing selected, slider moves change no set.
    if (i < 0)
        return;
    SGeometryValues& v = m_pLabel->sets().set(i)->values();
    v.exponent.setValue(m_pSliders[0]->valueNormalized());
    v.sharpness.setValue(m_pSliders[1]->valueNormalized());
    v.strength.setValue(m_pSliders[2]->valueNormalized());
}

void CGeometryPainter::OnSliderControlUpdated()
{
    applySlidersToSelection();
    OnUpdate();
}

void CGeometryPainter::OnSliderControlFinished()
{
    applySlidersToSelection();
    OnUpdate();
    // Unlike the update during a drag, the release also commits, so the picker gets one update per
    // gesture.
    commit();
}

// ---- display strength menu ---------------------------------------------------------

QMenu* CGeometryPainter::strengthMenu()
{
    auto* menu = new QMenu(this);
    const char* texts[3] = {QT_TR_NOOP("Darstellung stark"), QT_TR_NOOP("Darstellung normal"),
                            QT_TR_NOOP("Darstellung schwach")};
    for (int i = 0; i < 3; ++i) {
        QAction* a = menu->addAction(tr(texts[i]));
        a->setCheckable(true);
        a->setData(i);
        // An entry is checked when the current strength lies within 0.1 of its preset; the presets
        // are 0.2 apart, so at most one entry is checked.
        a->setChecked(std::fabs(m_fDisplayStrength - kStrengths[i]) < 0.1f);
    }
    return menu;
}

void CGeometryPainter::OnContextmenu(int id, const QPoint& position)
{
    if (id != 0)
        return;
    QMenu* menu = strengthMenu();
    const QAction* chosen =
        menu->exec(QPoint(position.x(), position.y() - menu->sizeHint().height()));
    if (chosen) {
        // The chosen index is clamped to 0..2 before indexing kStrengths; closing the menu without
        // a choice changes nothing.
        m_fDisplayStrength = kStrengths[clampInt(chosen->data().toInt(), 0, 2)];
        OnUpdate();
    }
    // A new menu is built on each request and freed afterwards.
    menu->deleteLater();
}

// ---- shortcuts -----------------------------------------------------------------------

void CGeometryPainter::addShortcut(CShortcutSettings* settings, const QString& action,
                                   int modifiers, const std::function<void()>& slot)
{
    QShortcut* s = settings->createShortcut(this, action, modifiers);
    if (!s)
        return;
    // A new shortcut starts blocked or unblocked to match the current mouse state.
    s->blockSignals(!m_bMouseInside);
    connect(s, &QShortcut::activated, this, slot);
    m_Shortcuts << s;
}

void CGeometryPainter::SetupShortcuts(CShortcutSettings* settings)
{
    // Runs once; later calls, or a null settings object, return without adding shortcuts.
    if (!settings || m_bShortcutsCreated)
        return;
    m_bShortcutsCreated = true;
    settings->setGroup("GeometryPainter");
    // click() does nothing on a disabled button, so these shortcuts follow the same enabling as
    // their buttons. The select shortcuts call OnSelectOther directly instead.
    addShortcut(settings, "deleteSelected", 0, [this] { button("delete")->click(); });
    addShortcut(settings, "selectPrevious", 0, [this] { OnSelectOther(0); });
    addShortcut(settings, "selectNext", 0, [this] { OnSelectOther(1); });
    addShortcut(settings, "displayNone", 0, [this] { button("displayNone")->click(); });
    addShortcut(settings, "displaySelected", 0, [this] { button("displaySingle")->click(); });
    addShortcut(settings, "displayAll", 0, [this] { button("displayAll")->click(); });
    for (QShortcut* s :
         createMoveShortcuts(settings, this, [this](int id) { OnMoveGeometry(id); })) {
        // Move shortcuts join m_Shortcuts so setMouseInside blocks them too.
        s->blockSignals(!m_bMouseInside);
        m_Shortcuts << s;
    }
}
