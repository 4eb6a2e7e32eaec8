/*
 * Wraps a read-only QTextBrowser in a dock: setHtml stores the text and shows it, anchor clicks go
 * through openLink, and the resize, show and close events keep the browser sized to the dock.
 * m_bCentered switches between a centred layout without scroll bars and a scrolling one with
 * margins. m_bSizeFixed makes the dock hold fixed sizes that depend on where it is docked.
 */
#include "HDRInfoDockWidget.h"

#include "app/UrlOpener.h"

#include <QMainWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

HDRInfoDockWidget::HDRInfoDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    m_pBrowser = new QTextBrowser(this);
    // The browser takes its size from the dock itself (see resizeEvent), so
    // the column adds no margin that would push it past the dock's edge.
    contentLayout()->setContentsMargins(0, 0, 0, 0);
    contentLayout()->addWidget(m_pBrowser);
    m_pBrowser->setReadOnly(true);
    // Links are handed to the desktop here, web addresses only.
    m_pBrowser->setOpenLinks(false);
    m_pBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, &HDRInfoDockWidget::openLink);
}

void HDRInfoDockWidget::openLink(const QUrl& url)
{
    // Links that are not web addresses are ignored.
    if (isWebUrl(url))
        openExternalUrl(url);
}

void HDRInfoDockWidget::setHtml(const QString& html)
{
    m_sHtml = html;
    m_pBrowser->setHtml(html);
}

QString HDRInfoDockWidget::helpHtml() const { return m_pBrowser->toHtml(); }

void HDRInfoDockWidget::setSizeFixed(bool on)
{
    m_bSizeFixed = on;
    if (on) {
        applySizeRules();
        return;
    }
    // Turning the rules off releases any fixed size that applySizeRules set.
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void HDRInfoDockWidget::centreAndHideScrollBars()
{
    for (QScrollBar* bar : {m_pBrowser->horizontalScrollBar(), m_pBrowser->verticalScrollBar()}) {
        // The centred layout needs this step again on every resize and show.
        bar->setValue(bar->maximum() / 2);
        bar->hide();
    }
}

void HDRInfoDockWidget::resizeEvent(QResizeEvent* event)
{
    const QSize dock = event->size();
    QWidget* content = contentWidget();
    // Centred: the content is 10 px smaller than the dock both ways, and the browser is 2 px
    // taller than the content. Otherwise the content loses 30 px of height and the browser is 10
    // px narrower than the content.
    if (m_bCentered) {
        content->setFixedSize(dock.width() - 10, dock.height() - 10);
        m_pBrowser->setFixedSize(content->width(), content->height() + 2);
        centreAndHideScrollBars();
    } else {
        content->setFixedSize(dock.width() - 10, dock.height() - 30);
        m_pBrowser->setFixedSize(content->width() - 10, content->height());
    }
    QWidget::resizeEvent(event);
}

void HDRInfoDockWidget::applySizeRules()
{
    // Skipped while hidden; showEvent runs it again once the dock is shown.
    if (!m_bSizeFixed || !isVisible())
        return;
    if (isFloating()) {
        setMinimumSize(282, 200);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    const auto* window = qobject_cast<QMainWindow*>(parentWidget());
    // Without a main window as parent, the dock is treated as docked on the left.
    const Qt::DockWidgetArea area = window ? window->dockWidgetArea(this) : Qt::LeftDockWidgetArea;
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea) {
        setMinimumWidth(1);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(188);
    } else {
        setFixedWidth(282);
        setMinimumHeight(200);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void HDRInfoDockWidget::showEvent(QShowEvent* event)
{
    if (m_bCentered)
        centreAndHideScrollBars();
    applySizeRules();
    QWidget::showEvent(event);
}

void HDRInfoDockWidget::closeEvent(QCloseEvent* event)
{
    // Listeners hear of the close before the dock closes.
    emit closeClicked();
    QDockWidget::closeEvent(event);
}
