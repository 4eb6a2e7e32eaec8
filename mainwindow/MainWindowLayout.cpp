// The default arrangement of the main window's tool bars and docks, behind
// "Fenster zurücksetzen" and applied at every start before "window.ini".
#include "HDRMainWindow.h"

#include "app/windows/HDRWelcomeWindow.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRExposureDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "batch/statistic/HDRStatistic.h"
#include "documents/HDRTimelineDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>

void HDRMainWindow::restoreDefaultWindowState()
{
    // Each reset is counted in the statistics, but only if the statistics object exists.
    if (m_pHDRStatistic)
        m_pHDRStatistic->add(QStringLiteral("m_iWindowsResetted"), 1);
    toolBar->show();
    addToolBar(Qt::TopToolBarArea, toolBar);
    addToolBar(Qt::TopToolBarArea, toolBarImage);
    // The operator, exposure-series and presets docks are docked in the left area in this order;
    // setFloating(false) first pulls back any that were floating.
    for (QDockWidget* dock : {static_cast<QDockWidget*>(m_pHDROperatorDock),
                              static_cast<QDockWidget*>(m_pExposureSeriesDock),
                              static_cast<QDockWidget*>(m_pPresetsDockWidget)}) {
        dock->setFloating(false);
        addDockWidget(Qt::LeftDockWidgetArea, dock);
    }
    m_pPostProcessingDockWidget->setFloating(false);
    addDockWidget(Qt::RightDockWidgetArea, m_pPostProcessingDockWidget);
    // Order matters: placeDefaultFloatingDocks reads frameGeometry, so the window must be sized
    // and centred by placeDefaultWindow before the floating docks are positioned.
    placeDefaultOptionalDocks();
    placeDefaultWindow();
    placeDefaultFloatingDocks();
}

void HDRMainWindow::placeDefaultOptionalDocks()
{
    m_pExifDock->setFloating(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_pExifDock);
    m_pExifDock->setVisible(showExifAct->isChecked());
    // A zero size lets Qt shrink the floating dock to its minimum size.
    m_pExifDock->resize(0, 0);
    m_pHistogramDock->setFloating(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_pHistogramDock);
    m_pHistogramDock->setVisible(showHistogramAct->isChecked());
    m_pInfoDockWidget->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pInfoDockWidget);
    infoAct->setChecked(false);
    m_pInfoDockWidget->setVisible(false);
    // The info dock's size is fixed only while a series exists.
    m_pInfoDockWidget->setSizeFixed(m_pExposureSeries != nullptr);
    m_pInfoDockWidgetStart->setFloating(false);
    addDockWidget(Qt::TopDockWidgetArea, m_pInfoDockWidgetStart);
    // The start info dock is shown only while infoAct is disabled.
    m_pInfoDockWidgetStart->setVisible(!infoAct->isEnabled());
    // Toggling only when checked leaves the action unchecked, and because toggle emits toggled,
    // the action's handlers run; if it is already unchecked, nothing fires.
    if (frameColorAct->isChecked())
        frameColorAct->toggle();
    m_pImagePreview->additionalButton()->setChecked(false);
}

// 80 % of the primary screen, centred in its available area.
void HDRMainWindow::placeDefaultWindow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the window keeps its size and position.
    if (!screen)
        return;
    const QRect full = screen->geometry();
    // For example, a 1920×1080 screen gives a 1536×864 window.
    resize(int(float(full.width()) * 0.8f), int(float(full.height()) * 0.8f));
    const QRect available = screen->availableGeometry();
    QRect frame = frameGeometry();
    // The window is centred on the available area, which leaves out task bars, and the whole frame
    // including decorations is centred. QRect's right edge is left + width − 1, so an available
    // area from 0 to 1919 gives a centre x of 959.
    frame.moveCenter(QPoint((available.left() + available.right()) / 2,
                            (available.top() + available.bottom()) / 2));
    move(frame.topLeft());
}

void HDRMainWindow::placeDefaultFloatingDocks()
{
    const QPoint at = frameGeometry().topLeft();
    const int width = geometry().width();
    // The Exif dock sits 40 pixels in from the window's right edge and 120 below its top. With the
    // window at x 192, a width of 1536 and a dock 300 wide, x is 192 + 1536 − 300 − 40 = 1388.
    m_pExifDock->move(at.x() + width - m_pExifDock->width() - 40, at.y() + 120);
    // The histogram dock is placed below the Exif dock: the Exif height plus 170 below the top,
    // right-aligned the same way.
    m_pHistogramDock->move(at.x() + width - m_pHistogramDock->width() - 40,
                           at.y() + m_pExifDock->height() + 170);
    m_pCompareDock->setFloating(true);
    addDockWidget(Qt::LeftDockWidgetArea, m_pCompareDock);
    m_pCompareDock->setVisible(compareWindowAct->isChecked());
    m_pCompareDock->move(at.x() + 40, at.y() + 120);
    m_pCompareDock->updateDockSize(true);
    m_pTimelineDock->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pTimelineDock);
    m_pTimelineDock->setVisible(timelineWindowAct->isChecked());
    m_pTimelineDock->move(at.x() + 40, at.y() + 120);
    m_pTimelineDock->adjustFloatingDockSize(true);
    // Both docks sit in the bottom area, and this puts the timeline into a tab beside the info
    // dock.
    tabifyDockWidget(m_pInfoDockWidget, m_pTimelineDock);
}

void HDRMainWindow::resetWindowState()
{
    restoreDefaultWindowState();
    // A manual reset also makes the welcome window show always again.
    m_pWelcomeWindow->setShowAlways();
}
