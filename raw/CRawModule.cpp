/*
 * Builds the RAW adjustment dialog in three columns plus a bottom row of reset, apply and close
 * buttons, and routes every child's update signal into OnUpdate. Show() prepares all children for
 * the current series, runs the dialog modally and, when accepted, hands the value block to the raw
 * host. enterBusy and leaveBusy pair an application-wide event filter with an override cursor, so
 * input is swallowed and a mouse press can forward an abort. The dialog registers itself in
 * globals that the destructor clears only while they still name it.
 */
#include "CRawModule.h"

#include "CRawModuleCalcThread.h"
#include "CRawModuleControls.h"
#include "CRawModuleExposureSeries.h"
#include "CRawModuleImage.h"
#include "CRawModuleOptions.h"
#include "CRawModuleProfileControls.h"
#include "CRawModuleSelector.h"
#include "CRawModuleValueContainer.h"
#include "RawCameraList.h"
#include "RawConfirm.h"
#include "RawHost.h"

#include "GUI/FittingSize.h"
#include "GUI/ShortcutSettings.h"
#include "app/windows/WindowHelpers.h"
#include "model/CExposureSeries.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QVBoxLayout>

CRawModule* g_pRawModule = nullptr;

CRawModule::CRawModule(QWidget* parent) : GUI::CDialog(parent)
{
    g_pRawModule = this;
    setRawModuleBusy(this);
    initRawResources();
    // Without a primary screen the size comes from 1280x1024; a 1920x1080 screen gives an initial
    // fixed 1728x972.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1280, 1024);
    m_iWidth = int(float(size.width()) * 0.9f);
    m_iHeight = int(float(size.height()) * 0.9f);
    setWindowTitle(tr("Raw Adjust Window"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(m_iWidth, m_iHeight);

    auto* main = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    main->addLayout(row);
    auto* column1 = new QVBoxLayout;
    auto* column2 = new QVBoxLayout;
    auto* column3 = new QVBoxLayout;
    row->addLayout(column1);
    row->addLayout(column2);
    row->addLayout(column3);

    m_pExposureSeries = new CRawModuleExposureSeries(this);
    // Both registrations end in OnUpdate with the update mask.
    m_pExposureSeries->setUpdateReceiver(this, SLOT(OnUpdate(quint32)));
    connect(m_pExposureSeries, &CRawModuleExposureSeries::SigUpdate, this, &CRawModule::OnUpdate);
    column1->addWidget(m_pExposureSeries);

    m_pValueContainer = new CRawModuleValueContainer(this);
    CRawModuleValueContainer::setCurrent(m_pValueContainer);
    m_pImage = new CRawModuleImage(this);
    connect(m_pImage, &CRawModuleLabel::SigUpdate, this, &CRawModule::OnUpdate);
    m_pOptions = new CRawModuleOptions(this);
    m_pOptions->setImage(m_pImage);
    m_pImage->setOptions(m_pOptions);
    connect(m_pOptions, &CRawModuleOptions::SigResetZoom, m_pImage, &CRawModuleImage::OnResetZoom);
    connect(m_pOptions, &CRawModuleOptions::SigUpdate, this, &CRawModule::OnUpdate);
    m_pTopControls = new CRawModuleTopControls(this);
    connect(m_pTopControls, &CRawModuleTopControls::SigUpdate, this, &CRawModule::OnUpdate);
    m_pImage->setHistogram(m_pTopControls->histogram());

    // The controls edit m_Values through this pointer, which is why OnUpdate can compare m_Values
    // with the control defaults.
    m_pControls = new CRawModuleControls(this, m_pValueContainer, &m_Values);
    m_pControls->setGridDrawnQuery([this] { return m_pImage->isGridDrawn(); });
    m_pImage->setPanel(m_pControls);
    m_pSelector = new CRawModuleSelector(this, m_pValueContainer, m_pControls);
    m_pProfileControls = new CRawModuleProfileControls(this, &m_Values, m_pControls);
    connect(m_pProfileControls, &CRawModuleProfileControls::SigProfileDataSet, this,
            &CRawModule::OnProfileDataSet);
    connect(m_pControls, &CRawModuleControls::SigUpdate, this, &CRawModule::OnUpdate);
    // Pipette round trip: the controls ask the image to pick, and the image sends back the colour
    // and the pipette state.
    connect(m_pControls, &CRawModuleControls::SigPipette, m_pImage, &CRawModuleImage::OnPipette);
    connect(m_pImage, &CRawModuleImage::SigSetColor, m_pControls, &CRawModuleControls::OnSetColor);
    connect(m_pImage, &CRawModuleImage::SigPipette, m_pControls, &CRawModuleControls::OnPipette);
    connect(m_pSelector, &CRawModuleSelector::SigGroupSelected, m_pControls,
            &CRawModuleControls::OnGroupSelected);

    column2->addWidget(m_pProfileControls);
    column2->addWidget(m_pImage);
    column3->addWidget(m_pOptions);
    column3->addWidget(m_pTopControls);
    column3->addWidget(m_pSelector);
    column3->addWidget(m_pControls);
    createBottomButtons(main);
    GUI::fitFixedSizeToLayout(this);
}

CRawModule::~CRawModule()
{
    // The labels wait for a running worker before they go.
    delete m_pImage;
    m_pImage = nullptr;
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    // An open busy state is left so the event filter and override cursor do not outlive the
    // dialog.
    if (m_bBusy)
        leaveBusy();
    // Each global is cleared only if it still names this dialog, so another instance's
    // registration survives.
    if (rawModuleBusy() == this)
        setRawModuleBusy(nullptr);
    if (CRawModuleValueContainer::current() == m_pValueContainer)
        CRawModuleValueContainer::setCurrent(nullptr);
    if (g_pRawModule == this)
        g_pRawModule = nullptr;
}

void CRawModule::createBottomButtons(QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    // Every button gets the given width and a height of 34, plus a translated tooltip; stretch 1
    // on apply keeps reset at the left and apply and close at the right.
    auto makeButton = [&](const char* text, int width, int stretch, Qt::Alignment align,
                          const char* toolTip) {
        auto* button = new QPushButton(tr(text), this);
        GUI::setFittingFixedSize(button, width, 34);
        button->setToolTip(richToolTip(tr(toolTip)));
        row->addWidget(button, stretch, align);
        return button;
    };
    m_pResetButton = makeButton(QT_TR_NOOP("Unbearbeitet"), 152, 0, Qt::AlignLeft,
                                QT_TR_NOOP("tooltip Raw Adjust Window Reset To Defaults"));
    connect(m_pResetButton, &QPushButton::clicked, this, &CRawModule::OnResetToDefaults);
    m_pApplyButton = makeButton(QT_TR_NOOP("Anwenden"), 152, 1, Qt::AlignRight,
                                QT_TR_NOOP("tooltip Raw Adjust Window Anwenden"));
    connect(m_pApplyButton, &QPushButton::clicked, this, &CRawModule::OnFinish);
    m_pCloseButton = makeButton(QT_TR_NOOP("Schließen"), 76, 0, Qt::AlignRight,
                                QT_TR_NOOP("tooltip Raw Adjust Window Schließen"));
    connect(m_pCloseButton, &QPushButton::clicked, this, &CRawModule::OnClose);
}

void CRawModule::setShortcuts(CShortcutSettings* reader)
{
    if (!reader)
        return;
    reader->setGroup("RawModule");
    m_pImage->setShortcuts(reader);
}

void CRawModule::Show()
{
    const CExposureSeries* series = CExposureSeries::current();
    // Without a current series, or with an empty exposure list, the dialog is not shown at all.
    if (!series || series->m_Exposures.empty())
        return;
    m_pValueContainer->updateActiveValues();
    const CRawModuleValueContainer& c = *m_pValueContainer;
    QTextStream out(stdout);
    out << "CRawModule::Show() -> Available float-values: " << g_UsedFloatValues.size() << "/" << 75
        << Qt::endl;
    out << "CRawModule::Show() -> Available bool-values: " << g_UsedBoolValues.size() << "/" << 2
        << Qt::endl;
    out << "CRawModule::Show() -> Available groups: " << g_UsedGroups.size() << "/" << 10
        << Qt::endl;
    out << "CRawModule::Show() -> Active float-values: " << c.m_ActiveFloatValues.size() << "/"
        << g_UsedFloatValues.size() << Qt::endl;
    out << "CRawModule::Show() -> Active bool-values: " << c.m_ActiveBoolValues.size() << "/"
        << g_UsedBoolValues.size() << Qt::endl;
    out << "CRawModule::Show() -> Active groups: " << c.m_ActiveGroups.size() << "/"
        << g_UsedGroups.size() << Qt::endl;
    // Each opening starts in preview mode without smooth transform, with all groups selected and
    // with the image, thumbnails, histogram and profiles freshly loaded.
    m_pOptions->m_bPreviewMode = true;
    m_pOptions->m_bSmoothTransform = false;
    m_pControls->resetState();
    m_pSelector->selectAll();
    m_pImage->reset();
    m_pExposureSeries->populate();
    m_pTopControls->histogram()->clear();
    m_pProfileControls->loadProfiles();
    // Blocks until the dialog closes; only an accepted result develops the series with the final
    // value block.
    if (GUI::CDialog::Show() == eACCEPTED)
        rawHost().developRawSeries(m_Values.m_Block);
    // Image and thumbnail data are released after every closing, whether accepted or not.
    m_pImage->clearImage();
    m_pExposureSeries->clear();
}

bool CRawModule::isActive()
{
    // True while a calculation thread exists, even with the dialog hidden, or while the dialog is
    // visible.
    return g_pRawModuleCalcThread || (g_pRawModule && g_pRawModule->isVisible());
}

void CRawModule::accept()
{
    m_pProfileControls->SaveProfileQuestion();
    GUI::CDialog::accept();
}

void CRawModule::reject()
{
    // Ignored while busy, so no close request ends the dialog during a calculation or a pipette
    // wait.
    if (m_bBusy)
        return;
    m_pProfileControls->SaveProfileQuestion();
    GUI::CDialog::reject();
}

void CRawModule::OnFinish() { accept(); }

void CRawModule::OnClose() { reject(); }

// Buttons, options and selector highlights refresh on every call whatever the mask; with mask 4
// the preview and thumbnails are still called, but with false, so they are not recalculated.
void CRawModule::OnUpdate(quint32 mask)
{
    m_pProfileControls->updateButtons();
    // Reset and apply are enabled only while the values differ from the control defaults.
    const bool changed = !m_Values.isEqual(m_pControls->m_DefaultValues);
    m_pResetButton->setEnabled(changed);
    m_pApplyButton->setEnabled(changed);
    m_pOptions->refresh();
    m_pControls->updateFromValues((mask & 4) != 0);
    const int selected = m_pExposureSeries->selectedIndex();
    // With no selected thumbnail the preview gets exposure -1; otherwise it gets the selected
    // entry's exposure index, which need not equal its list position.
    const int exposure =
        selected < 0 ? -1 : m_pExposureSeries->m_Exposures[selected]->m_iExposureIndex;
    m_pImage->updatePreview((mask & 1) != 0, exposure, m_Values);
    m_pExposureSeries->updatePreviews((mask & 2) != 0, m_Values);
    m_pSelector->updateHighlights();
}

void CRawModule::OnResetToDefaults()
{
    if (!rawConfirm(this, "CRawModule", QT_TR_NOOP("Einstellungen zurücksetzen"),
                    QT_TR_NOOP("Sollen alle Einstellungen auf Dadazuzuwerte zurückgesetzt werden?"),
                    "CRawModule::OnResetToDefaults() -> Security query suppressed."))
        return;
    // Only the value block is copied from the defaults; the controls are then reset, expansion is
    // marked as changed, and mask 7 recalculates everything.
    m_Values.m_Block = m_pControls->m_DefaultValues.m_Block;
    m_pControls->setControlDefaults();
    m_pControls->m_bExpandChanged = true;
    OnUpdate(7);
}

void CRawModule::OnProfileDataSet(bool expandChanged, bool recompute)
{
    // The whole profile data replaces m_Values; with recompute false the update is limited to the
    // controls (mask 4).
    m_Values = m_pProfileControls->m_CurrentProfile.data;
    m_pControls->setControlDefaults();
    m_pControls->m_bExpandChanged = expandChanged;
    OnUpdate(recompute ? 7 : 4);
}

// A second entry is refused, so each successful enterBusy must be matched by exactly one
// leaveBusy.
bool CRawModule::enterBusy(QObject* target)
{
    if (m_bBusy)
        return false;
    m_pAbortTarget = target;
    // The filter sits on the whole application, so it sees events for every widget, not just this
    // dialog.
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
    // SigAbort is connected by name to the target's OnAbort slot; a null target gets no abort.
    if (target)
        connect(this, SIGNAL(SigAbort()), target, SLOT(OnAbort()));
    m_bBusy = true;
    return true;
}

void CRawModule::leaveBusy()
{
    if (!m_bBusy)
        return;
    if (m_pAbortTarget)
        disconnect(this, SIGNAL(SigAbort()), nullptr, nullptr);
    m_pAbortTarget = nullptr;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    m_bBusy = false;
}

bool CRawModule::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // Mouse events aimed at the abort target pass through; any other press emits SigAbort when a
    // target is set; every other press, release and move is swallowed. Double clicks, keys, focus,
    // wheel, tooltips and hover are always swallowed while the filter is installed.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (m_pAbortTarget && watched == m_pAbortTarget)
            return GUI::CDialog::eventFilter(watched, event);
        if (m_pAbortTarget && event->type() == QEvent::MouseButtonPress)
            emit SigAbort();
        return true;
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::Wheel:
    case QEvent::ToolTip:
    case QEvent::HoverEnter:
    case QEvent::HoverMove: return true;
    default: return GUI::CDialog::eventFilter(watched, event);
    }
}

void CRawModule::showEvent(QShowEvent* event)
{
    // Selects the automatic profile row only when it lies within the combo's range; -1 or a stale
    // row leaves the combo unchanged.
    const int row = m_pProfileControls->m_iAutoProfileRow;
    if (row >= 0 && row < m_pProfileControls->m_pCombo->count())
        m_pProfileControls->m_pCombo->setCurrentIndex(row);
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}
