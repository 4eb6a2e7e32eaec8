/*
 * Base dialogs and docks tied to the main window through mainWindowLink. CDialog wraps exec so
 * callers can tell a user's accept or reject from a close the program forced with CloseControlled.
 * HDRInfoDialog can add a help button and browser whose checked state is taken from the main
 * window's info dock on show and written back on close. HDRMessageBox widens its text label until
 * the title fits and lets rich-text boxes grow. HDRDockWidget wraps its contents in a scroll area
 * and publishes its help text when made active.
 */
#include "Dialogs.h"

#include "MainWindowLink.h"
#include "Resources.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace GUI {

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

EDialogResult CDialog::Show()
{
    // Reset for each run, so a controlled close of an earlier run doesn't colour this one.
    m_bControlledClose = false;
    const int code = exec();
    EDialogResult result = eCONTROLLED_CLOSED;
    // CloseControlled also rejects, so exec returns Rejected; the flag is what turns that into
    // eCONTROLLED_CLOSED.
    if (!m_bControlledClose) {
        if (code == QDialog::Accepted)
            result = eACCEPTED;
        else if (code == QDialog::Rejected)
            result = eREJECTED;
    }
    // Indexed by the enum's values 0 to 2.
    static const char* const names[] = {"eACCEPTED", "eREJECTED", "eCONTROLLED_CLOSED"};
    std::printf("GUI::CDialog::Show() -> Return value: %s\n", names[result]);
    std::fflush(stdout);
    return result;
}

void CDialog::CloseControlled()
{
    // A hidden dialog isn't running exec, so nothing is set and the flag keeps its value.
    if (!isVisible())
        return;
    m_bControlledClose = true;
    reject();
    std::printf("GUI::CDialog::CloseControlled() -> Window closed.\n");
    std::fflush(stdout);
}

}  // namespace GUI

// ---- _QTextBrowser ----------------------------------------------------------------

_QTextBrowser::_QTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

// An empty handler swallows the event, so no context menu appears.
void _QTextBrowser::contextMenuEvent(QContextMenuEvent*) {}

// ---- HDRInfoDialog ------------------------------------------------------------------

HDRInfoDialog::HDRInfoDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With a fixed-size constraint the dialog always takes its layout's size hint, which is why
    // showing or hiding the help browser resizes it.
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

void HDRInfoDialog::addInfoArea()
{
    initGuiResources();
    auto* separator = new QWidget(this);
    separator->setFixedWidth(2);
    separator->setStyleSheet(QStringLiteral("border: 2px solid black;"));
    m_pMainLayout->addWidget(separator);

    m_pInfoLayout = new QVBoxLayout;
    m_pMainLayout->addLayout(m_pInfoLayout, 0);
    m_pInfoLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_pHelpButton = new QPushButton(this);
    m_pHelpButton->setIcon(QIcon::fromTheme(QStringLiteral("help")));
    m_pHelpButton->setFixedSize(34, 34);
    m_pHelpButton->setCheckable(true);
    m_pHelpButton->setToolTip(QStringLiteral("<H4><p>") + tr("Informationen") + QStringLiteral("</p></H4><p></p>"));
    connect(m_pHelpButton, &QPushButton::clicked, this, &HDRInfoDialog::infoButtonClicked);
    m_pInfoLayout->addWidget(m_pHelpButton);
    // Created hidden; the browser below shows the help text.
    m_pHelpButton->hide();

    m_pHelpBrowser = new _QTextBrowser(this);
    m_pHelpBrowser->setFixedWidth(300);
    m_pHelpBrowser->setOpenExternalLinks(true);
    m_pInfoLayout->addWidget(m_pHelpBrowser);

    QObject* target = parent();
    // The string-based connection is made only when the parent has the slot, so other parents get
    // no connection and no warning.
    if (target && target->metaObject()->indexOfSlot("showInfoClickedExternal(bool)") >= 0)
        connect(this, SIGNAL(showInfo(bool)), target, SLOT(showInfoClickedExternal(bool)));
}

void HDRInfoDialog::showEvent(QShowEvent* event)
{
    // A dialog without an info area has nothing of it to bring up to date.
    if (m_pHelpButton && m_pHelpBrowser) {
        IMainWindowLink* link = mainWindowLink();
        const bool checked = link && link->isInfoWindowChecked();
        // The help button mirrors the main window's info-dock setting.
        m_pHelpButton->setChecked(checked);
        m_pHelpBrowser->setHtml(link ? link->infoDockHelpHtml() : QString());
        m_pHelpBrowser->setVisible(link && link->isInfoWindowChecked());
        // The dock is hidden while the dialog shows its own copy of the help.
        if (link)
            link->hideInfoDock();
        centerOnMainWindow(this, true);
    }
    QDialog::showEvent(event);
}

void HDRInfoDialog::done(int result)
{
    // The checked state is written back on every outcome, accepted or not.
    if (m_pHelpButton) {
        if (IMainWindowLink* link = mainWindowLink())
            link->setInfoWindowChecked(m_pHelpButton->isChecked());
    }
    QDialog::done(result);
}

void HDRInfoDialog::infoButtonClicked()
{
    const bool show = m_pHelpButton->isChecked();
    m_pHelpBrowser->setVisible(show);
    emit showInfo(show);
    // Resizes the dialog after the browser is shown or hidden.
    adjustSize();
}

// ---- HDRMessageBox ------------------------------------------------------------------

HDRMessageBox::HDRMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                             const QString& acceptText, const QString& rejectText)
    : QMessageBox(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    // Without accept text the box has only the reject button.
    if (!acceptText.isEmpty())
        m_pAcceptButton = addButton(acceptText, QMessageBox::YesRole);
    m_pRejectButton = addButton(rejectText, QMessageBox::NoRole);
    // Enter chooses reject unless setAcceptDefault is called.
    setDefaultButton(m_pRejectButton);
}

int HDRMessageBox::titleBarWidth() const
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int button = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // For example, a title 200 px wide with a 24 px title-bar height needs 200 + 96 = 296 px.
    return QFontMetrics(font).horizontalAdvance(windowTitle()) + 4 * button;
}

// The toolkit sizes a box to its contents and leaves only 50 px beside the
// title, less than a title bar's buttons take: a box with a short text would
// show its title cut ("Sa… file"). The text's label, which the box's layout
// keeps, takes up what the title needs more. It is measured unwrapped, as the
// toolkit measures it before it decides to wrap: a wrapped measure would hold
// a rich text narrower than its lines.
void HDRMessageBox::showEvent(QShowEvent* event)
{
    if (auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        // The widening from an earlier show is dropped, so each show measures afresh.
        text->setMinimumWidth(0);
        text->setWordWrap(false);
        // Activating the layout makes its minimum size reflect the unwrapped label.
        layout()->activate();
        // For example, 296 px needed against a 250 px layout minimum leaves 46 px, added to the
        // label's own minimum.
        const int missing = titleBarWidth() - layout()->totalMinimumSize().width();
        if (missing > 0)
            text->setMinimumWidth(text->minimumSizeHint().width() + missing);
    }
    QMessageBox::showEvent(event);
    // Runs after the base show, which settles the box's size.
    allowGrowing();
}

bool HDRMessageBox::event(QEvent* event)
{
    const bool handled = QMessageBox::event(event);
    // Each layout pass fixes the size again, so the growth limits are restored after it.
    if (event->type() == QEvent::LayoutRequest)
        allowGrowing();
    return handled;
}

bool HDRMessageBox::showsRichText() const
{
    return textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
}

void HDRMessageBox::allowGrowing()
{
    // Only a visible rich-text box is changed; plain-text boxes keep the fixed size.
    if (!isVisible() || !showsRichText())
        return;
    setSizeGripEnabled(true);
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void HDRMessageBox::setAcceptDefault()
{
    if (m_pAcceptButton)
        setDefaultButton(m_pAcceptButton);
}

bool HDRMessageBox::isAccepted() const
{
    return clickedButton() == static_cast<QAbstractButton*>(m_pAcceptButton);
}

// ---- HDRInputDialog -----------------------------------------------------------------

HDRInputDialog::HDRInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& text,
                               const QString& okText, const QString& cancelText)
    : QInputDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setInputMode(QInputDialog::TextInput);
    setWindowTitle(title);
    // Fifty trailing spaces widen the label and with it the dialog.
    setLabelText(label + QString(50, QLatin1Char(' ')));
    setTextValue(text);
    setOkButtonText(okText);
    setCancelButtonText(cancelText);
}

// ---- HDRDockWidget ------------------------------------------------------------------

HDRDockWidget::HDRDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_sTitle(title)
{
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setFixedWidth(282);

    m_pContentWidget = new QWidget;
    m_pScrollArea = new QScrollArea;
    // The contents are as wide as the dock shows them while its vertical
    // scroll bar is up, so that a long dock never needs scrolling across.
    const int bar = m_pScrollArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                        m_pScrollArea->verticalScrollBar());
    // For example, a 282 px dock with a 17 px bar and a 1 px frame leaves 282 - 19 = 263 px; at
    // least 10 px are always reserved.
    m_pContentWidget->setFixedWidth(width() - std::max(10, bar + 2 * m_pScrollArea->frameWidth()));
    m_pScrollArea->setWidget(m_pContentWidget);
    // Should contents still outgrow the dock, they scroll across rather than
    // being cut at its edge.
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pContentLayout = new QVBoxLayout(m_pContentWidget);
    setWidget(m_pScrollArea);

    m_pSpareLayout = new QVBoxLayout;
    m_pSpareLayout->setContentsMargins(4, 5, 4, 5);
    setWindowTitle(m_sTitle);
}

HDRDockWidget::~HDRDockWidget()
{
    // The spare layout belongs to whoever installed it; unused, it is ours.
    if (m_pSpareLayout && !m_pSpareLayout->parent())
        delete m_pSpareLayout;
}

void HDRDockWidget::setActive(bool active)
{
    if (!active) {
        setWindowTitle(m_sTitle);
        return;
    }
    // The arrows mark the active dock; helpText comes from the subclass and goes to the main
    // window's info dock.
    setWindowTitle(QStringLiteral(">> ") + m_sTitle + QStringLiteral(" <<"));
    QString text;
    helpText(text);
    if (IMainWindowLink* link = mainWindowLink())
        link->setInfoDockHtml(text);
}

// ---- centring -----------------------------------------------------------------------

void centerOnMainWindow(QWidget* window, bool center)
{
    // The window is sized to its contents even when it isn't centred.
    window->adjustSize();
    if (!center)
        return;
    window->adjustSize();
    IMainWindowLink* link = mainWindowLink();
    QWidget* main = link ? link->mainWidget() : nullptr;
    if (!main)
        return;
    const QRect g = main->geometry();
    QRect frame = window->frameGeometry();
    // Midpoints use the inclusive right and bottom; left 0 and right 999 give 499.
    frame.moveCenter(QPoint((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2));
    window->move(frame.topLeft());
}
