// The actions, menus and tool bars of the main window.
#include "HDRMainWindow.h"

#include <QAction>
#include <QIcon>
#include <QMenuBar>
#include <QToolBar>

void HDRMainWindow::createActions()
{
    saveProjectAct = new QAction(QIcon::fromTheme(QStringLiteral("saveProject")),
                                 tr("Projekt speichern"), this);
    saveProjectAct->setEnabled(false);
    exitAct = new QAction(QIcon::fromTheme(QStringLiteral("ProgramQuit")), tr("Beenden"), this);
    connect(exitAct, &QAction::triggered, this, &QWidget::close);
    showFullscreenAct = new QAction(QIcon::fromTheme(QStringLiteral("HideInterface")),
                                    tr("Interface ein/ausblenden"), this);
    showFullscreenAct->setCheckable(true);
    showFullscreenAct->setEnabled(false);
    connect(showFullscreenAct, &QAction::triggered, this, &HDRMainWindow::showFullscreenClicked);
    frameColorAct = new QAction(QIcon::fromTheme(QStringLiteral("FrameColor")), QString(), this);
    frameColorAct->setCheckable(true);
    frameColorAct->setChecked(true);
    frameColorAct->setEnabled(false);
}

void HDRMainWindow::createMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(tr("Datei"));
    fileMenu->addAction(saveProjectAct);
    fileMenu->addAction(exitAct);
}

void HDRMainWindow::createToolBars()
{
    m_pImageToolBar = new QToolBar(this);
    m_pImageToolBar->setObjectName(QStringLiteral("m_pImageToolBar"));
}

void HDRMainWindow::showFullscreenClicked() {}
