/*
 * Builds the compare dock's widgets once in the constructor and keeps the view in step through
 * OnUpdate. Each button slot stores its state in a member flag, then calls OnUpdate, which redraws
 * the luminance bar, recomposes the before and after pictures taken from the active views host,
 * and enables or disables the controls. Flip, grey, luminance enable and luminance mode live only
 * in these members and reach the view through the settings that composeView passes on. Reset must
 * run after both rows and the view exist, as the constructor ensures, since it touches every
 * button and the view's line.
 */
#include "CCompareDockWidget.h"

#include "CCompareLabel.h"
#include "CLuminanceLabel.h"
#include "ViewHelpers.h"
#include "ViewsHost.h"
#include "ViewsResources.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Indexed by the same ids 0 .. 3 the button group uses; setOrientationIcons appends "Flipped" to
// these names while the sides are swapped.
const char* const kOrientationIcons[4] = {"CompareVertikal", "CompareHorizontal",
                                          "CompareDiagonal1", "CompareDiagonal2"};
const char* const kOrientationTips[4] = {
    QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Vertikal"),
    QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Horizontal"),
    QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Diagonal1"),
    QT_TRANSLATE_NOOP("CCompareDockWidget", "tooltip Compare Window Diagonal2")};

QSpacerItem* expandingSpacer()
{
    // Zero width and horizontally expanding, so the spacers placed at both ends of a row keep its
    // buttons centred.
    return new QSpacerItem(0, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

}  // namespace

CCompareDockWidget::CCompareDockWidget(QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(parent, flags)
{
    initViewsResources();
    m_sBaseTitle = tr("Compare Window");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    // Docked, the widget stays fixed at 282 square; updateDockSize relaxes this only while
    // floating.
    setFixedSize(282, 282);
    auto* content = new QWidget;
    setWidget(content);
    content->adjustSize();
    auto* layout = new QVBoxLayout(content);
    buildOrientationRow(layout);
    m_pView = new CCompareLabel(content);
    layout->addWidget(m_pView, 0);
    connect(m_pView, &CCompareLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
    buildLuminanceRow(layout);
    // Called last because it needs the view, the luminance bar and every button to exist.
    Reset();
}

QPushButton* CCompareDockWidget::smallButton(const QString& icon, const char* toolTip,
                                             bool checkable)
{
    auto* button = new QPushButton;
    button->setFixedSize(26, 26);
    button->setCheckable(checkable);
    // An empty name leaves the button without an icon; orientation and mode buttons get theirs
    // from setOrientationIcons and setModeIcon.
    if (!icon.isEmpty())
        button->setIcon(QIcon::fromTheme(icon, QIcon()));
    button->setToolTip(richToolTip(tr(toolTip)));
    return button;
}

void CCompareDockWidget::buildOrientationRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addItem(expandingSpacer());
    m_pGroup = new QButtonGroup(this);
    m_pGroup->setExclusive(true);
    for (int id = 0; id < 4; ++id) {
        m_pOrientation[id] = smallButton(QString(), kOrientationTips[id], true);
        m_pGroup->addButton(m_pOrientation[id], id);
        row->addWidget(m_pOrientation[id], 0, Qt::AlignHCenter);
    }
    row->addSpacing(10);
    m_pFlipButton =
        smallButton("CompareBufferFlip", QT_TR_NOOP("tooltip Compare Window Buffer Flip"), true);
    row->addWidget(m_pFlipButton, 0, Qt::AlignHCenter);
    row->addItem(expandingSpacer());
    // idPressed is emitted only on a press, so setChecked in Reset checks button 0 without moving
    // the line.
    connect(m_pGroup, &QButtonGroup::idPressed, this, &CCompareDockWidget::OnOrientationChanged);
    connect(m_pFlipButton, &QPushButton::toggled, this, &CCompareDockWidget::OnFlipSide);
}

void CCompareDockWidget::buildLuminanceRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addItem(expandingSpacer());
    m_pLuminanceToggle = smallButton("CompareLuminanceSelectOnOff",
                                     QT_TR_NOOP("tooltip Compare Window Luminance Toggle"), true);
    row->addWidget(m_pLuminanceToggle, 0, Qt::AlignRight);
    m_pLuminanceMode =
        smallButton(QString(), QT_TR_NOOP("tooltip Compare Window Luminance Mode"), false);
    row->addWidget(m_pLuminanceMode, 0, Qt::AlignRight);
    m_pLuminanceBar = new CLuminanceLabel;
    m_pLuminanceBar->setFixedHeight(25);
    m_pLuminanceBar->setMinimumWidth(26);
    m_pLuminanceBar->setMaximumWidth(520);
    m_pLuminanceBar->setToolTip(richToolTip(tr("tooltip Compare Window Luminance Thresholds")));
    row->addWidget(m_pLuminanceBar, 1, Qt::AlignBottom);
    row->addItem(expandingSpacer());
    connect(m_pLuminanceToggle, &QPushButton::toggled, this,
            &CCompareDockWidget::OnLuminanceEnable);
    // The mode button is not checkable, so each press just advances the mode.
    connect(m_pLuminanceMode, &QPushButton::pressed, this, &CCompareDockWidget::OnLuminanceMode);
    // Dragging a threshold recomposes the view the same way dragging the line does.
    connect(m_pLuminanceBar, &CLuminanceLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
}

void CCompareDockWidget::setOrientationIcons()
{
    for (int id = 0; id < 4; ++id)
        m_pOrientation[id]->setIcon(
            QIcon::fromTheme(QString(kOrientationIcons[id]) + (m_bFlip ? "Flipped" : ""), QIcon()));
}

void CCompareDockWidget::setModeIcon()
{
    m_pLuminanceMode->setIcon(
        QIcon::fromTheme(QString("CompareLuminanceSelect%1").arg(m_iLuminanceMode + 1), QIcon()));
}

void CCompareDockWidget::Reset()
{
    m_pView->line().clear();
    m_pLuminanceBar->markers().reset();
    m_pOrientation[0]->setChecked(true);
    m_pView->line().mode = SCompareLine::eVERTICAL;
    m_pView->line().position.setValue(0.5f);
    // Signals are blocked so that unchecking does not run OnFlipSide or OnLuminanceEnable, and
    // thus OnUpdate, halfway through the reset; each button's previous blocking state is restored.
    for (QPushButton* b : {m_pFlipButton, m_pLuminanceToggle}) {
        const bool blocked = b->blockSignals(true);
        b->setChecked(false);
        b->blockSignals(blocked);
    }
    m_bFlip = false;
    m_bLuminanceCompare = false;
    m_bGrey = false;
    m_iLuminanceMode = 0;
    setOrientationIcons();
    setModeIcon();
}

void CCompareDockWidget::composeView(int zoneMode)
{
    IViewsHost& host = activeViewsHost();
    const bool gamma = host.viewGamma();
    SHostImage before, after;
    bool beforeGamma = gamma, afterGamma = gamma;
    // In post-processing the series image is compared with the result, and the result does not get
    // the view's gamma; otherwise the master exposure is compared with the series image, both
    // using the view's gamma.
    if (host.postProcessingStage()) {
        before = host.seriesImage();
        after = host.resultImage();
        afterGamma = false;
    } else {
        before = host.masterExposureImage();
        after = host.seriesImage();
    }
    // If either picture is invalid or their sizes differ, the view is not recomposed and keeps
    // what it showed before.
    if (!before.isValid() || !after.isValid() || before.width != after.width ||
        before.height != after.height)
        return;
    SCompareSettings settings;
    settings.zoneMode = zoneMode;
    settings.flip = m_bFlip;
    settings.grey = m_bGrey;
    settings.threshold[0] = m_pLuminanceBar->markers().value(0);
    settings.threshold[1] = m_pLuminanceBar->markers().value(1);
    m_pView->compose(before.width, before.height, {before.pixels, beforeGamma},
                     {after.pixels, afterGamma}, settings);
}

void CCompareDockWidget::OnUpdate()
{
    // Zone mode 0 means luminance compare is off; 1 .. 3 follow the selected mode.
    const int zoneMode = m_bLuminanceCompare ? m_iLuminanceMode + 1 : 0;
    setWindowTitle(m_sBaseTitle);
    m_pLuminanceBar->render(zoneMode);
    composeView(zoneMode);
    // Orientation and flip buttons work only while the view's line is valid.
    const bool valid = m_pView->line().isValid();
    for (QPushButton* b : m_pOrientation)
        b->setEnabled(valid);
    m_pFlipButton->setEnabled(valid);
    m_pLuminanceMode->setEnabled(m_bLuminanceCompare);
    m_pLuminanceBar->setEnabled(m_bLuminanceCompare);
    repaint();
}

void CCompareDockWidget::OnOrientationChanged(int id)
{
    if (id >= 0 && id < 4) {
        // Button id 0 gives line mode 1, and so on; the line is recentred on each change.
        m_pView->line().mode = id + 1;
        m_pView->line().position.setValue(0.5f);
    }
    OnUpdate();
}

void CCompareDockWidget::OnFlipSide(bool on)
{
    m_bFlip = on;
    setOrientationIcons();
    OnUpdate();
}

void CCompareDockWidget::OnGreyEnable(bool on)
{
    m_bGrey = on;
    OnUpdate();
}

void CCompareDockWidget::OnLuminanceEnable(bool on)
{
    m_bLuminanceCompare = on;
    OnUpdate();
}

void CCompareDockWidget::OnLuminanceMode()
{
    // Cycles 0, 1, 2, then back to 0.
    m_iLuminanceMode = (m_iLuminanceMode + 1) % 3;
    setModeIcon();
    OnUpdate();
}

bool CCompareDockWidget::UpdateIfVisible()
{
    // A hidden dock is not recomposed, and false tells the caller so.
    if (!isVisible())
        return false;
    OnUpdate();
    return true;
}

void CCompareDockWidget::updateDockSize(bool adjust)
{
    // Docked it stays at 282 square; floating it may grow from 282 without limit, and adjust
    // resizes it to its size hint.
    if (!isFloating()) {
        setFixedSize(282, 282);
        return;
    }
    setMinimumSize(282, 282);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (adjust)
        adjustSize();
}

void CCompareDockWidget::closeEvent(QCloseEvent* event)
{
    // SigClosed is emitted before the base class handles the close.
    emit SigClosed();
    QDockWidget::closeEvent(event);
}

void CCompareDockWidget::showEvent(QShowEvent* event)
{
    // The size is settled before the first compose so the view is composed at the shown size.
    updateDockSize(false);
    OnUpdate();
    QDockWidget::showEvent(event);
}

void CCompareDockWidget::resizeEvent(QResizeEvent* event)
{
    // The view is recomposed on every resize so the pictures follow the new size.
    OnUpdate();
    QDockWidget::resizeEvent(event);
}
