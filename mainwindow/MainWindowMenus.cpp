// The menus and the two tool bars of the main window, and the main tool
// bar's content by stage.
#include "HDRMainWindow.h"

#include "GUI/Controls.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QWidgetAction>

namespace {

QToolBar* makeToolBar(QMainWindow* window, const char* name, const QString& title)
{
    auto* bar = new QToolBar(title, window);
    bar->setObjectName(QLatin1String(name));
    bar->setOrientation(Qt::Horizontal);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(38, 38));
    bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    bar->toggleViewAction()->setEnabled(false);
    return bar;
}

}  // namespace

void HDRMainWindow::createMenus()
{
    fileMenu = new QMenu(tr("Datei"), this);
    fileMenu->addAction(newProjectAct);
    fileMenu->addSeparator();
    // The series dialog stands beside the single image: up to three files.
    fileMenu->addActions({loadImageAct, loadExposureLatitudeAct, batchBrowserAct});
    fileMenu->addSeparator();
    // The print command stands beside the other result-image commands.
    fileMenu->addActions({saveResultImageAct, sendResultImageToAct, printResultImageAct});
    fileMenu->addSeparator();
    projectMenu = fileMenu->addMenu(QIcon::fromTheme(QStringLiteral("menuProject")), tr("Projekte..."));
    projectMenu->addActions({openProjectAct, saveProjectAct, saveProjectAsAct});
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);
    editMenu = new QMenu(tr("Bearbeiten"), this);
    // The two stages in the order of the work: the series, then the chain
    // with the combine window of its presets.
    editMenu->addActions({editExposureLatitudeAct, postProcessingAct, presetCombineAct, imageCropAct});
    viewMenu = new QMenu(tr("Ansicht"), this);
    // The compare window stands with the other docks it shows and hides.
    viewMenu->addActions({showExifAct, showHistogramMenuAct, compareWindowAct, showFullscreenAct});
    viewMenu->addSeparator();
    styleMenu = viewMenu->addMenu(QIcon::fromTheme(QStringLiteral("StyleMenu")), tr("Styles..."));
    styleMenu->addAction(styleSheetActFree);
    for (QAction* action : styleSheetAct)
        styleMenu->addAction(action);
    createStylesMenu();
    viewMenu->addSeparator();
    viewMenu->addAction(frameColorAct);
    viewMenu->addSeparator();
    viewMenu->addAction(restoreDefaultWindowStateAct);
    createOtherMenus();
}

void HDRMainWindow::createOtherMenus()
{
    extrasMenu = new QMenu(tr("Extras"), this);
    extrasMenu->addActions({rawDevelopmentAct, rawModuleAct});
    extrasMenu->addSeparator();
    extrasMenu->addAction(benchmarkAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(propertiesAct);
    extrasMenu->addSeparator();
    // The panorama viewer stands beside the other player of the picture.
    extrasMenu->addActions({setUndoAct, timelineWindowAct, sequencePlayerAct, panoramaViewAct});
    // Members come and go without a new document (deleted, made from the
    // master): the menu's tools follow the series as it stands when it opens.
    connect(extrasMenu, &QMenu::aboutToShow, this, &HDRMainWindow::updateToolActions);
    infoMenu = new QMenu(tr("Information"), this);
    // The usage counters stand with the other information windows.
    infoMenu->addActions({homepageAct, shortcutAct, rawformatAct, helpAct, statisticAct});
    offerHomepage();
    infoMenu->addSeparator();
    infoMenu->addAction(aboutAct);
    addonMenu = new QMenu(tr("Addons"), this);
    addonMenu->addActions({importAddonAct, removeAddonAct, infoAddonAct});
    // The add-on commands get a menu of their own after "Extras".
    for (QMenu* menu : {fileMenu, editMenu, viewMenu, extrasMenu, addonMenu, infoMenu})
        menuBar()->addMenu(menu);
}

void HDRMainWindow::createToolBars()
{
    toolBar = makeToolBar(this, "toolBar", tr("Werkzeugleiste"));
    toolBarImage = makeToolBar(this, "toolBarImage", tr("Bildfunktionen"));
    // The two widgets keep one tool-bar entry each across rebuilds.
    m_pLogoAction = new QWidgetAction(toolBar);
    m_pLogoAction->setDefaultWidget(logoButton);
    m_pOrvikAction = new QWidgetAction(toolBar);
    m_pOrvikAction->setDefaultWidget(orvikComboBox);
    rebuildToolBar(false);
}

void HDRMainWindow::rebuildToolBar(bool editing)
{
    toolBar->clear();
    if (editing) {
        toolBar->addAction(newProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(saveProjectAct);
        toolBar->addSeparator();
        toolBar->addActions({postProcessingAct, rawModuleAct});
        toolBar->addSeparator();
        toolBar->addAction(saveResultImageAct);
        if (!m_slOrvikNames.isEmpty()) {
            toolBar->addAction(sendResultImageToOrvikAct);
            orvikComboBox->show();
            orvikComboBox->adjustSize();
            orvikComboBox->setFixedWidth(orvikComboBox->width());
            toolBar->addAction(m_pOrvikAction);
        }
        toolBar->addSeparator();
        toolBar->addAction(sendResultImageToAct);
        toolBar->addSeparator();
        toolBar->addActions({setUndoAct, timelineWindowAct});
        toolBar->addSeparator();
        toolBar->addAction(showHistogramAct);
    } else {
        logoButton->show();
        toolBar->addAction(m_pLogoAction);
        toolBar->addSeparator();
        toolBar->addAction(batchBrowserAct);
        toolBar->addSeparator();
        toolBar->addActions({loadImageAct, openProjectAct});
        toolBar->addSeparator();
        toolBar->addActions({example1Act, example2Act});
    }
    setFocus(Qt::OtherFocusReason);
}
