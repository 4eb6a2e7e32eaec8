/*
 * Builds a read-only text page of fixed size with an exit button below it, right-aligned. On each
 * show the page is filled with a report freshly built from the statistic object, so counts that
 * changed while the window was hidden appear at the next opening. The exit button closes the
 * window.
 */
#include "HDRStatisticWindow.h"

#include "GUI/FittingSize.h"
#include "HDRStatistic.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

HDRStatisticWindow::HDRStatisticWindow(QWidget* parent, HDRStatistic* statistic)
    : HDRInfoDialog(parent)
    , m_pStatistic(statistic)
{
    setWindowTitle(tr("Statistic Window Title"));
    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    mainLayout()->addLayout(column);

    m_pTextBrowser = new _QTextBrowser(this);
    column->addWidget(m_pTextBrowser);
    m_pTextBrowser->setReadOnly(true);
    // The report is not reflowed to the window; it always gets 600 x 600 pixels and scrolls inside
    // that area.
    m_pTextBrowser->setFixedSize(600, 600);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    // Links in the page open in the system browser, not inside this view.
    m_pTextBrowser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    m_pExitButton = new QPushButton(tr("Statistic Exit"), this);
    buttons->addWidget(m_pExitButton, 0, Qt::AlignBottom | Qt::AlignRight);
    GUI::setFittingFixedSize(m_pExitButton, 76, 34);
    m_pExitButton->setToolTip(QStringLiteral("<H4><p>") + tr("tooltip StatistikWindow verlassen")
                              + QStringLiteral("</p></H4><p></p>"));
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRStatisticWindow::exitClicked);
}

HDRStatisticWindow::~HDRStatisticWindow() = default;

void HDRStatisticWindow::showEvent(QShowEvent* event)
{
    // With no statistic set, the view keeps its previous text, which is empty until a report was
    // shown.
    if (m_pStatistic)
        m_pTextBrowser->setHtml(m_pStatistic->createReport());
    QDialog::showEvent(event);
}

// Leaves through close(), the same path as the window's own close button.
void HDRStatisticWindow::exitClicked() { close(); }

void HDRStatisticWindow::done(int result) { QDialog::done(result); }
