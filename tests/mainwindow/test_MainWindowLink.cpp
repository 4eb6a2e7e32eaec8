// What the widgets and the operator chain report to the real main window: the
// info dialogs' help box, the docks' help texts, the placement of windows over
// the main window, and a chain run's frame colour and run time.
#include "MainWindowFixture.h"

#include "postprocessing/KernelRecorder.h"

#include "GUI/Dialogs.h"
#include "GUI/MainWindowLink.h"
#include "app/SessionState.h"
#include "app/windows/OptionAccessors.h"
#include "batch/benchmark/HDRBenchmarkWindow.h"
#include "batch/statistic/HDRStatistic.h"
#include "engine/image/MP_Statistics.h"
#include "mainwindow/documents/CDocuments.h"
#include "model/DisplayPictures.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"
#include "views/PreviewLabel.h"
#include "views/PreviewScrollArea.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MainWindowLink, TheWindowIsTheWidgetsLinkWhileItLives)
{
    {
        CTestMainWindow window;
        ASSERT_NE(mainWindowLink(), nullptr);
        EXPECT_EQ(mainWindowLink()->mainWidget(), &window);
        mainWindowLink()->setPreviewSubCaption(QStringLiteral("Radius"));
        EXPECT_EQ(window.m_pImagePreview->subCaption(), "Radius");
    }
    EXPECT_EQ(mainWindowLink(), nullptr);
}

// The options window opened by "Einstellungen...": it takes the toggle's
// state, hides the info dock while it is open and hands its own help box
// state back; the info dock's text is what it was before.
TEST(MainWindowLink, AnInfoDialogTakesAndReturnsTheHelpBoxState)
{
    CTestMainWindow window;
    window.show();
    window.infoAct->setEnabled(true);
    for (const bool checkedBefore : {true, false}) {
        SCOPED_TRACE(checkedBefore);
        window.setInfoWindowChecked(checkedBefore);
        ASSERT_EQ(window.m_pInfoDockWidget->isVisible(), checkedBefore);
        window.m_pInfoDockWidget->setHtml(QStringLiteral("<p>Text der Sitzung</p>"));
        const QString before = window.m_pInfoDockWidget->helpHtml();
        bool helpChecked = !checkedBefore, browserShown = !checkedBefore, dockShown = true;
        QString dialogHelp;
        QTimer::singleShot(0, &window, [&] {
            HDROptionsWindow* options = window.m_pOptionsWindow;
            helpChecked = options->helpButton()->isChecked();
            browserShown = options->helpBrowser()->isVisible();
            dockShown = window.m_pInfoDockWidget->isVisible();
            dialogHelp = options->helpBrowser()->toPlainText();
            options->helpButton()->click();  // the user turns the box over
            options->reject();
        });
        window.properties();
        EXPECT_EQ(helpChecked, checkedBefore);
        EXPECT_EQ(browserShown, checkedBefore);
        EXPECT_FALSE(dockShown);
        EXPECT_FALSE(dialogHelp.isEmpty());
        EXPECT_EQ(window.infoAct->isChecked(), !checkedBefore);
        EXPECT_EQ(window.m_pInfoDockWidget->isVisible(), !checkedBefore);
        EXPECT_EQ(window.m_pInfoDockWidget->helpHtml(), before);
    }
}

TEST(MainWindowLink, ActivatingADockShowsItsHelpTextInTheInformationDock)
{
    CTestMainWindow window;
    window.show();
    struct Case {
        int stage;
        HDRDockWidget* dock;
    };
    const Case cases[] = {{3, window.m_pPresetsDockWidget},
                          {4, window.m_pPostProcessingDockWidget}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        window.m_pInfoDockWidget->setHtml(QStringLiteral("<p>vorher</p>"));
        window.showWorkflowDocks(c.stage);
        QString expected;
        c.dock->helpText(expected);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(c.dock->windowTitle().startsWith(">> "));
        EXPECT_EQ(window.m_pInfoDockWidget->html(), expected);
    }
}

TEST(MainWindowLink, WindowsAreCentredOverTheMainWindow)
{
    CTestMainWindow window;
    window.setGeometry(100, 80, 900, 700);
    window.show();
    QWidget tool(nullptr, Qt::Window);
    tool.resize(200, 100);
    centerOnMainWindow(&tool, true);
    const QRect g = window.geometry();
    const QPoint centre((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2);
    EXPECT_LE((tool.frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST(MainWindowLink, TheBenchmarkNamesTheSystemAsAClient)
{
    CTestMainWindow window;
    EXPECT_EQ(window.osName(), "test platform (x86 Client)");
    auto* benchmark = window.findChild<HDRBenchmarkWindow*>();
    ASSERT_NE(benchmark, nullptr);
    EXPECT_EQ(benchmark->osName(), window.osName());
}

namespace {

// Every colour denoise (once per chain run) takes a known minimum time.
class CSlowRecorder : public CKernelRecorder {
public:
    int32_t executeKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                          uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                          MP_Params* params, int32_t level, float offset, float span, bool upload,
                          bool readBack) override
    {
        if (QLatin1String(name) == QLatin1String("MP_calcPixelDeNoiseColor"))
            QThread::msleep(kSleepMs);
        return CKernelRecorder::executeKernel(name, width, height, source, destination, sourceBpp,
                                              destinationBpp, params, level, offset, span, upload,
                                              readBack);
    }
    static constexpr int kSleepMs = 40;
};

}  // namespace

// A chain run of the real window: the statistics keep its time as the
// highest run time, and the preview's frame takes the border colour of the
// result picture it shows.
TEST(MainWindowChainReports, ARunMovesTheHighestRunTimeAndTheFrameColour)
{
    QTemporaryDir dir;
    CSessionState::instance()->m_bPreviewMode = true;
    CSessionState::instance()->m_bRealTimeMode = true;
    CSlowRecorder recorder;
    CContinueClicker clicker;
    CTestMainWindow window;
    window.show();
    // A fresh statistics file, so the record starts at 0.
    HDRStatistic* statistic = window.hdrStatistic();
    ASSERT_NE(statistic, nullptr);
    QFile file(dir.filePath("statistic.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nm_iHighestPPCalcTime=0\n");
    file.close();
    statistic->setSettingsPath(dir.path() + "/");
    statistic->load();
    ASSERT_EQ(statistic->value("m_iHighestPPCalcTime"), 0);

    window.documents()->loadImage(writeNoisyPhoto(dir), true);
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    window.frameColorAct->setChecked(false);
    window.frameColorAct->setChecked(true);
    setDisplayBackdrop(1, 2, 3);
    window.m_pImagePreview->setRefreshEnabled(true);
    window.refreshClicked();
    QCoreApplication::processEvents();

    EXPECT_GE(statistic->value("m_iHighestPPCalcTime"), CSlowRecorder::kSleepMs);
    const QImage shown =
        window.m_pImagePreview->label()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(shown.isNull());
    uint8_t red = 0, green = 0, blue = 0;
    MP_GetBorderColor(shown.width(), shown.height(),
                      reinterpret_cast<const uint32_t*>(shown.constBits()), &red, &green, &blue);
    const QString sheet = window.m_pImagePreview->scrollArea()->styleSheet();
    EXPECT_FALSE(sheet.contains("rgb(1, 2, 3)")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QString("rgb(%1, %2, %3)").arg(red).arg(green).arg(blue)))
        << sheet.toStdString();
}

// The window's pause around modal work stops the presets dock's own timer.
TEST(MainWindowThumbnailPause, ThePauseStopsAndRestartsThePresetsTimer)
{
    CTestMainWindow window;
    QTimer& timer = window.m_pPresetsDockWidget->previewTimer();
    timer.start(1000);
    EXPECT_EQ(takePostProcessingTimerLock(), 1);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(releasePostProcessingTimerLock(), 0);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 20);
    timer.stop();
}
