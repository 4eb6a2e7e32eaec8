// The default layout, "window.ini", the workflow stages and the mode that
// hides the interface.
#include "MainWindowFixture.h"

#include "GUI/GuiTestEnvironment.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRExposureDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "batch/statistic/HDRStatistic.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Each test starts without "window.ini".
class MainWindowLayout : public ::testing::Test
{
protected:
    // Each test starts without the settings file and removes it again at the end, so a file
    // written by one test cannot shape the layout of the next.
    MainWindowLayout() { QFile::remove(iniPath()); }
    ~MainWindowLayout() override { QFile::remove(iniPath()); }
    // The window under test reads and writes this same file, as the round trip below shows by
    // finding its keys here.
    static QString iniPath() { return QDir::homePath() + "/Mireval standard/window.ini"; }
    // 80 % of the screen, centred (the offscreen screen is 800 x 800).
    static QRect defaultGeometry()
    {
        // Worked example on the 800 x 800 offscreen screen: the size is 640 x 640, and x = 799 / 2
        // - 639 / 2 = 399 - 319 = 80, so the result is QRect(80, 80, 640, 640).
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize size(int(float(screen.width()) * 0.8f), int(float(screen.height()) * 0.8f));
        return QRect(QPoint((screen.width() - 1) / 2 - (size.width() - 1) / 2,
                            (screen.height() - 1) / 2 - (size.height() - 1) / 2),
                     size);
    }
    // The QSettings object writes its values when it goes out of scope, so the file is complete
    // before a window created afterwards reads it.
    static void writeIni(const std::vector<std::pair<QString, QVariant>>& values)
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        for (const auto& [key, value] : values)
            ini.setValue(key, value);
    }
};

}  // namespace

TEST_F(MainWindowLayout, FirstStartCoversFourFifthsOfTheScreenCentred)
{
    CTestMainWindow window;
    // The fixed numbers below hold only for this screen size.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
    // 640 is 80 % of 800, and 80 is the centring offset that defaultGeometry derives.
    EXPECT_EQ(window.geometry(), QRect(80, 80, 640, 640));
    EXPECT_EQ(window.toolBarArea(window.toolBar), Qt::TopToolBarArea);
    EXPECT_EQ(window.toolBarArea(window.toolBarImage), Qt::TopToolBarArea);
    // Docks that start inside the window, with the area each must occupy and not floating.
    const std::pair<QDockWidget*, Qt::DockWidgetArea> areas[] = {
        {window.m_pHDROperatorDock, Qt::LeftDockWidgetArea},
        {window.m_pExposureSeriesDock, Qt::LeftDockWidgetArea},
        {window.m_pPresetsDockWidget, Qt::LeftDockWidgetArea},
        {window.m_pPostProcessingDockWidget, Qt::RightDockWidgetArea},
        {window.m_pInfoDockWidget, Qt::BottomDockWidgetArea},
        {window.m_pInfoDockWidgetStart, Qt::TopDockWidgetArea},
        {window.m_pTimelineDock, Qt::BottomDockWidgetArea},
    };
    for (const auto& [dock, area] : areas) {
        EXPECT_EQ(window.dockWidgetArea(dock), area) << dock->objectName().toStdString();
        EXPECT_FALSE(dock->isFloating()) << dock->objectName().toStdString();
    }
    // The Exif, histogram and compare docks start as floating windows instead.
    EXPECT_TRUE(window.m_pExifDock->isFloating());
    EXPECT_TRUE(window.m_pHistogramDock->isFloating());
    EXPECT_TRUE(window.m_pCompareDock->isFloating());
    // The Exif dock sits 120 pixels below the frame's top edge, with its right edge 40 pixels
    // inside the 640-pixel window width; the compare dock sits at the same height, 40 pixels in
    // from the left.
    EXPECT_EQ(window.m_pExifDock->pos().y(), window.frameGeometry().y() + 120);
    EXPECT_EQ(window.m_pExifDock->pos().x(),
              window.frameGeometry().x() + 640 - window.m_pExifDock->width() - 40);
    EXPECT_EQ(window.m_pCompareDock->pos(), window.frameGeometry().topLeft() + QPoint(40, 120));
    // The start page shows while nothing is loaded; the workspace is hidden.
    EXPECT_FALSE(window.m_pInfoDockWidgetStart->isHidden());
    // The casts give the initializer list a single element type.
    for (QDockWidget* dock : {static_cast<QDockWidget*>(window.m_pExposureSeriesDock),
                              static_cast<QDockWidget*>(window.m_pPresetsDockWidget),
                              static_cast<QDockWidget*>(window.m_pInfoDockWidget)})
        EXPECT_TRUE(dock->isHidden()) << dock->objectName().toStdString();
    // The information and timeline docks share the bottom area as tabs.
    window.show();
    // With the window and both docks shown, the information dock must have exactly one tab
    // partner, the timeline.
    window.m_pInfoDockWidget->show();
    window.m_pTimelineDock->show();
    const QList<QDockWidget*> tabs = window.tabifiedDockWidgets(window.m_pInfoDockWidget);
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs.front(), window.m_pTimelineDock);
}

TEST_F(MainWindowLayout, WindowIniRoundTrip)
{
    {
        // The window is destroyed at the end of this block, after it has written its state, so the
        // file is read back only once complete.
        CTestMainWindow window;
        window.infoAct->setChecked(true);
        window.showExifAct->setChecked(true);
        window.showHistogramAct->setChecked(true);
        window.timelineWindowAct->setChecked(true);
        window.frameColorAct->setChecked(true);
        window.storeWindowState(true);
    }
    QSettings ini(iniPath(), QSettings::IniFormat);
    // The expected keys are listed alphabetically and must match what the file holds exactly, with
    // no extras.
    const QStringList keys = {"comparewindowact/checked", "exifact/checked", "framecoloract/checked",
                              "histogramact/checked", "imagepreview/additional/checked",
                              "infoact/checked", "infodock/height", "infodock/width",
                              "presetsdock/height", "presetsdock/width", "timelinewindowact/checked",
                              "window/geometry", "window/state"};
    EXPECT_EQ(ini.allKeys(), keys);
    EXPECT_TRUE(ini.value("exifact/checked").toBool());
    // An action left unchecked is still stored, with the value false.
    EXPECT_FALSE(ini.value("comparewindowact/checked").toBool());

    // A second window reads the file, so every action checked above must come back checked.
    CTestMainWindow again;
    EXPECT_TRUE(again.infoAct->isChecked());
    EXPECT_TRUE(again.showExifAct->isChecked());
    EXPECT_TRUE(again.showHistogramAct->isChecked());
    // The histogram's menu action follows the stored histogram state even though it was never set
    // directly.
    EXPECT_TRUE(again.showHistogramMenuAct->isChecked());
    EXPECT_TRUE(again.timelineWindowAct->isChecked());
    EXPECT_TRUE(again.frameColorAct->isChecked());
    EXPECT_FALSE(again.compareWindowAct->isChecked());
    // A checked info action shows its dock only once it is enabled.
    EXPECT_TRUE(again.m_pInfoDockWidget->isHidden());
    // The stored geometry was the default one, so the window returns to it.
    EXPECT_EQ(again.geometry(), defaultGeometry());
}

TEST_F(MainWindowLayout, SizeNeedsBothKeysAndARejectedStateKeepsTheDefault)
{
    // The size of an untouched window's presets dock serves as the reference.
    QSize defaultSize;
    {
        CTestMainWindow window;
        defaultSize = window.m_pPresetsDockWidget->size();
    }
    // A width without its height is ignored, and byte arrays that are not a saved state or
    // geometry are rejected, so the dock size, the geometry and the dock areas all stay at their
    // defaults.
    writeIni({{"presetsdock/width", 333},
              {"window/state", QByteArray("not a state")},
              {"window/geometry", QByteArray("nor a geometry")}});
    CTestMainWindow window;
    EXPECT_EQ(window.m_pPresetsDockWidget->size(), defaultSize);
    EXPECT_EQ(window.geometry(), defaultGeometry());
    EXPECT_EQ(window.dockWidgetArea(window.m_pPostProcessingDockWidget), Qt::RightDockWidgetArea);
}

TEST_F(MainWindowLayout, UserResetIsCounted)
{
    CTestMainWindow window;
    // A reset done by the user raises the counter from 0 to 1.
    window.resetWindowState();
    EXPECT_EQ(window.hdrStatistic()->value("m_iWindowsResetted"), 1);
}

TEST_F(MainWindowLayout, StagesShowTheirDocksWithoutSwitchingAgain)
{
    CTestMainWindow window;
    window.show();
    struct Stage {
        int stage;
        bool exposure, operators, presets, chain, presetsActive, chainActive, checked;
    };
    // Each row gives a stage number and the expected visibility of the exposure, operator, presets
    // and chain docks, followed by the checked state of the post-processing action; stages 0 and 7
    // hide all four docks.
    const Stage stages[] = {
        {1, true, true, false, false, false, false, false},
        {2, true, true, false, false, false, false, false},
        {3, false, false, true, true, true, false, true},
        {4, false, false, true, true, false, true, true},
        {0, false, false, false, false, false, false, false},
        {7, false, false, false, false, false, false, false},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.stage);
        // A fresh spy for each stage must record no visibilityChanged signal from the presets dock
        // during the call, including for the stages that show or hide it.
        QSignalSpy spy(window.m_pPresetsDockWidget, &QDockWidget::visibilityChanged);
        window.showWorkflowDocks(s.stage);
        EXPECT_EQ(!window.m_pExposureSeriesDock->isHidden(), s.exposure);
        EXPECT_EQ(!window.m_pHDROperatorDock->isHidden(), s.operators);
        EXPECT_EQ(!window.m_pPresetsDockWidget->isHidden(), s.presets);
        EXPECT_EQ(!window.m_pPostProcessingDockWidget->isHidden(), s.chain);
        EXPECT_EQ(window.postProcessingAct->isChecked(), s.checked);
        EXPECT_EQ(spy.count(), 0);
    }
    // A dock that becomes visible by itself selects its stage; hiding one does not.
    window.showWorkflowDocks(3);
    // Showing the exposure dock by itself switches from stage 3 to the exposure stage, so the
    // presets dock is hidden and the operator dock is shown.
    window.m_pExposureSeriesDock->show();
    EXPECT_TRUE(window.m_pPresetsDockWidget->isHidden());
    EXPECT_FALSE(window.m_pHDROperatorDock->isHidden());
    // Hiding the operator dock does not switch stages, so the exposure dock stays visible.
    window.m_pHDROperatorDock->hide();
    EXPECT_FALSE(window.m_pExposureSeriesDock->isHidden());
}

TEST_F(MainWindowLayout, HiddenInterfaceRestoresExactlyTheVisibleWidgets)
{
    CTestMainWindow window;
    window.show();
    window.showWorkflowDocks(4);
    window.showFullscreenAct->setEnabled(true);
    // Hiding the interface hides the docks that stage 4 showed as well as the toolbar, and
    // disables the actions that would change the layout.
    window.showFullscreenAct->trigger();
    for (QWidget* widget : {static_cast<QWidget*>(window.m_pPresetsDockWidget),
                            static_cast<QWidget*>(window.m_pPostProcessingDockWidget),
                            static_cast<QWidget*>(window.toolBar)})
        EXPECT_TRUE(widget->isHidden()) << widget->objectName().toStdString();
    EXPECT_FALSE(window.postProcessingAct->isEnabled());
    EXPECT_FALSE(window.restoreDefaultWindowStateAct->isEnabled());

    // Triggering a second time shows only the widgets that were visible before; the exposure and
    // Exif docks, hidden beforehand, stay hidden.
    window.showFullscreenAct->trigger();
    EXPECT_FALSE(window.m_pPresetsDockWidget->isHidden());
    EXPECT_FALSE(window.m_pPostProcessingDockWidget->isHidden());
    EXPECT_FALSE(window.toolBar->isHidden());
    EXPECT_TRUE(window.m_pExposureSeriesDock->isHidden());
    EXPECT_TRUE(window.m_pExifDock->isHidden());
    EXPECT_TRUE(window.postProcessingAct->isEnabled());
    EXPECT_TRUE(window.restoreDefaultWindowStateAct->isEnabled());
}
