// The dock's frame: construction in its fixed order with timing lines, the
// title bar with the two mode buttons, the chosen-filter group with the
// control stack, the list headers, the style sheets and the help text.
#include "HDRPostProcessingDockWidget.h"

#include "DockToolTip.h"
#include "OperatorListWidgets.h"
#include "PostProcessingDockHost.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorPages.h"
#include "postprocessing/XmlFile.h"

#include "GUI/Controls.h"
#include "GUI/HDRCollapsible.h"
#include "MP_State.h"
#include "MP_Timer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace {

HDRPostProcessingDockWidget* g_pDock = nullptr;

// Writes " <ms> ms - <label>" and restarts the step's clock.
class CStepClock {
public:
    void step(const char* label)
    {
        std::printf(" %d ms - %s\n", int(MP_GetElapsedMs(m_dStart)), label);
        std::fflush(stdout);
        m_dStart = MP_GetPerfCounter();
    }

private:
    double m_dStart = MP_GetPerfCounter();
};

}  // namespace

void _QRadarLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    emit clicked();
}

HDRPostProcessingDockWidget* HDRPostProcessingDockWidget::instance() { return g_pDock; }

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString& title, QWidget* parent,
                                                         Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    CStepClock clock;
    auto* titleBar = new QWidget(this);
    // The width is taken once, from the dock's width at construction, so the title bar does not
    // follow later resizes of the dock.
    titleBar->setFixedWidth(width() - 10);
    // m_pSpareLayout becomes the title bar's layout here, and InitializeEditingMode later adds the
    // row with the two mode buttons to it, so the buttons sit in the title bar.
    titleBar->setLayout(m_pSpareLayout);
    setTitleBarWidget(titleBar);
    m_pContentLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pContentLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pContentLayout->setSpacing(5);
    // 7 px at either side: the sections (254 px) fit beside the vertical
    // scroll bar (the dock shows 268 px of its contents while it is up).
    m_pContentLayout->setContentsMargins(7, 11, 7, 11);
    // Registered before the Initialize calls run, so any code reached during construction that
    // asks instance() already gets this dock.
    g_pDock = this;
    m_fOptimizerTrends.fill(0.5f);
    // Each label names the work finished since the previous step. Where two step calls follow each
    // other with nothing between them, the second prints roughly 0 ms.
    clock.step("Clear Data");
    m_fOptimizerOffsets.fill(0.0f);
    clock.step("SetupOptimizerTrends");
    InitializeEditingMode();
    clock.step("InitializeEditingMode");
    InitializeExportArea();
    clock.step("InitializeExportArea");
    InitializeRadarLabel();
    clock.step("InitializeRadarLabel");
    clock.step("InitializeExpertInfoArea");
    InitializeDeNoiseArea();
    clock.step("InitializeDeNoiseArea");
    InitializeTonemappingPostprocessList();
    clock.step("InitializeTonemappingPostprocessList");
    // These grey defaults are handed to every chain that setPostProcessing loads.
    m_fGreyHue = 0.5f;
    m_fGreyIntensity = 0.0f;
    clock.step("InitializeGreyConversion");
    InitializeFilmtypes();
    clock.step("InitializeFilmtypes");
    InitializeLightEffect();
    clock.step("InitializeMultipleTonemapping");
    m_fOptimizeOpacity = 1.0f;
    m_bOptimizerChecked.fill(false);
    clock.step("InitializeOptimizerArea");
    resetStructureValues();
    InitializeStencilArea();
    clock.step("InitializeStencilPainter");
    // InitializeFilterStack must come after the post-process list, its section and the filter
    // buttons exist, because connectFilterLists connects all of them. It creates m_pOperatorStack,
    // which AddEffectsToStackedWidget then needs.
    InitializeFilterStack();
    clock.step("InitializeFilterStack");
    AddEffectsToStackedWidget();
    clock.step("AddEffectsToStackedWidget");
    // Add-on pages are appended to the m_pPages that the built-in pages created. Template indices
    // therefore run built-ins first, then add-ons in add-on order.
    AddonsAddEffectsToStackedWidget();
    clock.step("Addons AddEffectsToStackedWidget");
    AddEffectsToListWidgets();
    clock.step("AddEffectsToListWidgets");
    clock.step("RecalcExpertInfoArea");
    // updateListHeader runs only after both lists exist, since it reads the post-process list, the
    // chosen list and both titles.
    updateListHeader();
    clock.step("updateListHeader");
    SetDynamicStyleSheets();
    clock.step("SetDynamicStyleSheets");
    // click() emits clicked as a user click would, so whatever is connected to the all-on button
    // runs once against the filled list.
    m_pFilterAllOnButton->click();
    clock.step("ResetAllFilterButtons");
    // This runs last, with Finalisieren already checked, so the dock opens in the finishing view.
    SetupDockWidgetByMode();
    clock.step("SetupDockWidgetByMode");
}

HDRPostProcessingDockWidget::~HDRPostProcessingDockWidget()
{
    // The template items leave their lists before the lists go.
    delete m_pPages;
    // The pointer is cleared only if it still refers to this dock, so a newer dock's registration
    // stays in place.
    if (g_pDock == this)
        g_pDock = nullptr;
}

void HDRPostProcessingDockWidget::InitializeLightEffect()
{
    // The member and the global edge-protect value are both set to 0, so they agree from the
    // start.
    MP_SetTonemappingMultipleMode(0);
    m_fEdgeProtect = 0.0f;
    MP_SetTMEdgeProtect(m_fEdgeProtect);
}

void HDRPostProcessingDockWidget::resetStructureValues()
{
    m_iStructureType = 0;
    m_fStructureSmooth = 0.25f;
    // Every value and each remembered set go back to 1.0, while the smoothing goes back to 0.25.
    m_fStructureValues.fill(1.0f);
    for (auto& values : m_fStructureRemembered)
        values.fill(1.0f);
}

void HDRPostProcessingDockWidget::InitializeEditingMode()
{
    auto* row = new QHBoxLayout;
    // Adding the row to m_pSpareLayout places the mode buttons in the title bar that the
    // constructor built from that layout.
    m_pSpareLayout->addLayout(row);
    m_pFinishModeButton = new QPushButton(tr("Finalisieren"), this);
    m_pExpertModeButton = new QPushButton(tr("Experte"), this);
    m_pFinishModeButton->setToolTip(wrappedTip(tr("tooltip Finalisieren Button")));
    m_pExpertModeButton->setToolTip(wrappedTip(tr("tooltip Expertenmodus Button")));
    // The buttons are checkable but share no button group. modeButtonClicked keeps exactly one of
    // them checked.
    for (QPushButton* b : {m_pFinishModeButton, m_pExpertModeButton}) {
        b->setCheckable(true);
        b->setFixedHeight(24);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
    }
    // setChecked does not emit clicked, so no layout happens here. The constructor's final
    // SetupDockWidgetByMode applies this mode.
    m_pFinishModeButton->setChecked(true);
}

void HDRPostProcessingDockWidget::modeButtonClicked()
{
    // A click has already toggled the sender. Clicking the checked Finalisieren button unchecks it
    // first; then expert is false, and the two lines below check it again and uncheck Experte.
    const bool expert = sender() == m_pExpertModeButton;
    // Any other caller skips the button sync but still re-lays out the dock by the current check
    // states.
    if (expert || sender() == m_pFinishModeButton) {
        m_pExpertModeButton->setChecked(expert);
        m_pFinishModeButton->setChecked(!expert);
    }
    SetupDockWidgetByMode();
}

void HDRPostProcessingDockWidget::SetupDockWidgetByMode()
{
    if (m_pExpertModeButton->isChecked()) {
        m_pPostProcessSection->show();
        m_pChosenFilterGroup->show();
        m_pDeNoiseGroup->hide();
        // The control pages are shown only when at least one filter is chosen, because an empty
        // list has no operator to edit.
        m_pOperatorStack->setVisible(m_pChosenFilterList->count() > 0);
    }
    if (m_pFinishModeButton->isChecked()) {
        m_pDeNoiseGroup->show();
        m_pPostProcessSection->hide();
        m_pChosenFilterGroup->hide();
        m_pOperatorStack->hide();
    }
    // The correction tools belong to the expert's view.
    if (m_pStencilGroup)
        m_pStencilGroup->setVisible(m_pExpertModeButton->isChecked());
    // The tonemapping section is hidden in both modes.
    m_pTonemappingSection->hide();
}

void HDRPostProcessingDockWidget::InitializeFilterStack()
{
    m_pChosenFilterGroup = new QGroupBox(tr("gewählte Filter"), this);
    m_pChosenFilterGroup->setMaximumWidth(260);
    m_pContentLayout->addWidget(m_pChosenFilterGroup);
    auto* layout = new QVBoxLayout(m_pChosenFilterGroup);
    layout->setContentsMargins(11, 5, 11, 11);
    layout->setSpacing(3);
    m_pChosenFilterGroup->setToolTip(wrappedTip(tr("tooltip gewählte Filter groupBox")));

    m_pAllActiveButton = new QPushButton(this);
    m_pUpToThisButton = new QPushButton(this);
    m_pOnlyThisButton = new QPushButton(this);
    m_pAllInactiveButton = new QPushButton(this);
    // Each button has two connections: choosenFilterButtonClicked picks its action from sender(),
    // and the lambda highlights the dock.
    for (QPushButton* b : {m_pAllActiveButton, m_pUpToThisButton, m_pOnlyThisButton, m_pAllInactiveButton}) {
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::choosenFilterButtonClicked);
        connect(b, &QPushButton::clicked, this, [] { postProcessingDockHost().highlightDock(); });
    }

    m_pChosenFilterList = new _QListWidget(this);
    layout->addWidget(m_pChosenFilterList);
    m_pChosenFilterList->setDragEnabled(true);
    // Internal moves reorder the items in place, and the resulting orderChanged signal is handled
    // by operatorOrderChanged.
    m_pChosenFilterList->setDragDropMode(QAbstractItemView::InternalMove);
    m_pChosenFilterList->setFixedWidth(230);
    m_pChosenFilterList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pChosenFilterList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    // This caps the row count that updateListHeader uses for the list's fixed height.
    m_iChosenFilterMaxRows = 200;
    // The list and the four buttons must already exist here, because connectFilterLists connects
    // them to the list's context-menu signals.
    connectFilterLists();
    // The four buttons stay hidden and are reached only through the chosen list's context menu,
    // which clicks them.
    for (QPushButton* b : {m_pAllActiveButton, m_pUpToThisButton, m_pOnlyThisButton, m_pAllInactiveButton})
        b->hide();

    auto* lastRow = new QHBoxLayout;
    m_pPanoramaModeCheckBox = new QCheckBox(tr("360 Grad Panorama mode"), this);
    m_pRadiusDisplayButton = new QPushButton(this);
    m_pRadiusDisplayButton->setCheckable(true);
    lastRow->addWidget(m_pPanoramaModeCheckBox);
    lastRow->addWidget(m_pRadiusDisplayButton);
    layout->addLayout(lastRow);
    m_pPanoramaModeCheckBox->hide();
    m_pRadiusDisplayButton->hide();

    // The stack goes into the content layout below the group, not inside it. The operator pages
    // fill it later.
    m_pOperatorStack = new QStackedWidget(this);
    m_pContentLayout->addWidget(m_pOperatorStack);
}

void HDRPostProcessingDockWidget::connectFilterLists()
{
    using D = HDRPostProcessingDockWidget;
    HDRPostProcessListWidget* pp = m_pPostProcessList;
    _QListWidget* chosen = m_pChosenFilterList;
    connect(m_pPostProcessSection, &HDRCollapsible::collapse, this, &D::removeFilterButtonMargins);
    connect(pp, &QListWidget::itemDoubleClicked, this, &D::addNewOperator);
    connect(pp, &HDRTonemappingListWidget::contextItemAdd, this, &D::addNewOperator);
    // The two arrays are paired by index: filters[i] clicks buttons[i]. For example,
    // contextFilterEnhance at index 1 clicks m_pCategoryButtons[0]. Their order must match.
    const std::array<void (HDRPostProcessListWidget::*)(), 9> filters = {
        &HDRPostProcessListWidget::contextFilterAll,      &HDRPostProcessListWidget::contextFilterEnhance,
        &HDRPostProcessListWidget::contextFilterGeometry, &HDRPostProcessListWidget::contextFilterExposure,
        &HDRPostProcessListWidget::contextFilterColorize, &HDRPostProcessListWidget::contextFilterSmooth,
        &HDRPostProcessListWidget::contextFilterArtistic, &HDRPostProcessListWidget::contextFilterPanorama,
        &HDRPostProcessListWidget::contextFilterNone};
    const std::array<QPushButton*, 9> buttons = {
        m_pFilterAllOnButton,  m_pCategoryButtons[0], m_pCategoryButtons[1],
        m_pCategoryButtons[2], m_pCategoryButtons[3], m_pCategoryButtons[4],
        m_pCategoryButtons[5], m_pCategoryButtons[6], m_pFilterAllOffButton};
    for (size_t i = 0; i < filters.size(); ++i) {
        connect(pp, filters[i], buttons[i], &QPushButton::click);
        // All nine filter buttons are hidden, so the post-process list's context menu is their
        // only trigger.
        buttons[i]->hide();
    }
    connect(chosen, &_QListWidget::itemContextRemoveAllClicked, this, &D::removeAllOperators);
    connect(chosen, &QListWidget::itemDoubleClicked, this, &D::removeOperator);
    connect(chosen, &_QListWidget::itemContextRemoveClicked, this, &D::removeOperator);
    connect(chosen, &_QListWidget::itemContextCopyClicked, this, &D::copyOperator);
    connect(chosen, &_QListWidget::itemContextResetClicked, this, &D::resetOperator);
    connect(chosen, &QListWidget::itemChanged, this, &D::operatorItemChanged);
    connect(chosen, &QListWidget::currentRowChanged, this, &D::selectOperator);
    connect(chosen, &_QListWidget::orderChanged, this, &D::operatorOrderChanged);
    connect(chosen, &_QListWidget::contextFilterAllActivate, m_pAllActiveButton, &QPushButton::click);
    connect(chosen, &_QListWidget::contextFilterAllToggle, m_pUpToThisButton, &QPushButton::click);
    connect(chosen, &_QListWidget::contextFilterAllSingle, m_pOnlyThisButton, &QPushButton::click);
    connect(chosen, &_QListWidget::contextFilterAllDeactivate, m_pAllInactiveButton, &QPushButton::click);
    for (QListWidget* list : {static_cast<QListWidget*>(pp), static_cast<QListWidget*>(chosen)}) {
        connect(list, &QListWidget::itemClicked, this, [] { postProcessingDockHost().highlightDock(); });
        connect(list, &QListWidget::itemEntered, this, &D::listItemEntered);
        // Mouse tracking lets itemEntered fire while the pointer merely moves over an item, with
        // no button pressed.
        list->setMouseTracking(true);
    }
}

void HDRPostProcessingDockWidget::AddEffectsToStackedWidget()
{
    // The pages own the operator templates, their controls and the stack's pages. The lambda fills
    // each layer-mode combo they create.
    m_pPages = new COperatorPages(this, m_pOperatorStack, this,
                                  [](GUI::CComboBox* combo) { fillLayerModeCombo(combo); });
    // The resource is registered before the ":/operators/" path below is read.
    Q_INIT_RESOURCE(mppostprocessing);
    QDomDocument document;
    // If the built-in file does not parse, no built-in pages are added, but m_pPages still exists
    // for the add-ons and for later lookups.
    if (readXmlFile(QStringLiteral(":/operators/PPOperators.xml"), QStringLiteral("PPOperators.xml"),
                    &document) == EXmlRead::Parsed)
        m_pPages->AddEffectsToStackedWidget(document);
}

void HDRPostProcessingDockWidget::AddonsAddEffectsToStackedWidget()
{
    IPostProcessingDockHost& host = postProcessingDockHost();
    // Add-on slots 0 to 127 are checked. Slots not loaded, and files that do not parse, are
    // skipped without a message; only successful ones are printed.
    for (int n = 0; n < 128; ++n) {
        if (!host.isAddonLoaded(n))
            continue;
        const QString path = host.addonOperatorXml(n);
        QDomDocument document;
        if (readXmlFile(path, path, &document) != EXmlRead::Parsed)
            continue;
        std::printf("Addon XML %s successful\n", qPrintable(path));
        std::fflush(stdout);
        m_pPages->AddEffectsToStackedWidget(document);
    }
}

bool HDRPostProcessingDockWidget::hasKernel(const QString& kernel) const
{
    // Returns false while no pages exist, so it can be asked before AddEffectsToStackedWidget has
    // run.
    return m_pPages && m_pPages->hasKernel(kernel);
}

int HDRPostProcessingDockWidget::templateIndexByHash(uint32_t hash) const
{
    // The search is linear over the template items and needs m_pPages to exist.
    const QVector<QListWidgetItem*>& items = m_pPages->m_operatorItems;
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->data(Qt::UserRole).toUInt() == hash)
            return i;
    // No match gives 0, the same as a match at index 0, so an unknown hash falls back to the first
    // template.
    return 0;
}

int HDRPostProcessingDockWidget::templateIndexOfRow(int row) const
{
    QListWidgetItem* item = m_pChosenFilterList->item(row);
    // A row outside the list also gives template 0.
    return item ? templateIndexByHash(item->data(Qt::UserRole).toUInt()) : 0;
}

void HDRPostProcessingDockWidget::updateListHeader()
{
    int shown = 0;
    for (int i = 0; i < m_pPostProcessList->count(); ++i)
        shown += m_pPostProcessList->item(i)->isHidden() ? 0 : 1;
    // The title shows shown/total, for example "(5/40)" when a category filter hides 35 of 40
    // entries.
    m_pPostProcessSection->setTitle(tr("Post-Processing Filter") +
                                    QStringLiteral(" (%1/%2)").arg(shown).arg(m_pPostProcessList->count()));
    int checked = 0;
    for (int i = 0; i < m_pChosenFilterList->count(); ++i)
        checked += m_pChosenFilterList->item(i)->checkState() == Qt::Checked ? 1 : 0;
    m_pChosenFilterGroup->setTitle(tr("gewählte Filter") +
                                   QStringLiteral(" (%1/%2)").arg(checked).arg(m_pChosenFilterList->count()));
    // One spare row is added. For 3 chosen filters, rows = clamp(4, 1, 200) = 4 and the height is
    // 2 + int(71.6) = 73; an empty list gives 2 + int(17.9) = 19.
    const int rows = std::clamp(m_pChosenFilterList->count() + 1, 1, m_iChosenFilterMaxRows);
    m_pChosenFilterList->setFixedHeight(2 + int(17.9f * float(rows)));
}

void HDRPostProcessingDockWidget::SetDynamicStyleSheets()
{
    IPostProcessingDockHost& host = postProcessingDockHost();
    if (m_pSearchLineEdit) {
        // %1 is the selector and %2 to %4 are the colours. The STYLE_ names are left for
        // host.expandStyleSheet to replace, so the sheet is complete only after expansion.
        static const char* const rule =
            "%1 { border: 1px solid #%2; border-radius: STYLE_BORDERRADIUS-3; background: "
            "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #%3, stop:1 #%4); "
            "background-image: url(:/FilterSearch.png); color: #STYLE_TEXTCOLOR; font-weight: bold; }";
        // The normal rule and the hover rule are built from the same template and joined into one
        // sheet.
        const QString sheet =
            QString::fromLatin1(rule).arg(QStringLiteral("QLineEdit"), QStringLiteral("STYLE_BORDERCOLOR"),
                                          QStringLiteral("STYLE_BACKGROUND+5"),
                                          QStringLiteral("STYLE_BACKGROUND+4")) +
            QString::fromLatin1(rule).arg(QStringLiteral("QLineEdit::hover"), QStringLiteral("STYLE_BORDERCOLOR+1"),
                                          QStringLiteral("STYLE_BACKGROUND+6"),
                                          QStringLiteral("STYLE_BACKGROUND+5"));
        m_pSearchLineEdit->setStyleSheet(host.expandStyleSheet(sheet));
    }
    for (QPushButton* b : {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton})
        host.setGreenButtonStyle(b);
    host.setRedButtonStyle(m_pExportCancelButton);
}

void HDRPostProcessingDockWidget::removeFilterButtonMargins()
{
    // This is connected to the post-process section's collapse signal in connectFilterLists.
    m_pFilterButtonLayout->setSpacing(0);
    m_pFilterButtonLayout->setContentsMargins(0, 0, 0, 0);
}

// Same reset as the constructor's last filter step: the all-on filter button is clicked
// programmatically.
void HDRPostProcessingDockWidget::clickFilterButton() { m_pFilterAllOnButton->click(); }

void HDRPostProcessingDockWidget::helpText(QString& text)
{
    // m_helpText is rebuilt on each call and then handed out through text, with "</br>" appended.
    m_helpText = tr("HDRPostProcessingDockWidget mireval VERSION_NORMAL") + QStringLiteral("</br>");
    text = m_helpText;
}
