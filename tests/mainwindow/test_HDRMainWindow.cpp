// The main window's construction: its neighbours and their object names, the
// timed steps in order, the recovery offer, the event filter and the pixmap
// requests it serves.
#include "MainWindowFixture.h"

#include "GUI/CThreadSafePixmap.h"
#include "GUI/Controls.h"
#include "GUI/RunOnWorker.h"
#include "app/ProgramInfo.h"
#include "mainwindow/documents/CDocuments.h"
#include "model/CExposureSeries.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "batch/statistic/HDRStatistic.h"
#include "views/ViewsHost.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <atomic>
#include <iostream>
#include <sstream>
#include <thread>
#include <gtest/gtest.h>

namespace {

// The step labels of the lines "<ms> ms - <label>", in order.
std::vector<std::string> stepLabels(const std::string& output)
{
    // Only timing lines become labels; any other text the window prints into the captured output
    // is skipped, so it cannot disturb the order comparison.
    std::vector<std::string> labels;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The separator " ms - " is six characters long, which is why the label is taken from at +
        // 6.
        const size_t at = line.find(" ms - ");
        // The line must start with at least one digit, and its first non-digit must be where the
        // separator begins. For example, "12 ms - createToolBars" gives at = 2 and a first
        // non-digit at 2, so the label is "createToolBars". " ms - x" fails at > 0, and "a1 ms -
        // x" fails the digit check.
        if (at != std::string::npos && at > 0 && line.find_first_not_of("0123456789") == at)
            labels.push_back(line.substr(at + 6));
    }
    // An output with no timing lines gives an empty vector.
    return labels;
}

}  // namespace

TEST(HDRMainWindow, CreatesEveryNeighbourWithItsObjectNameAndClass)
{
    CTestMainWindow window;
    const std::pair<const char*, const char*> neighbours[] = {
        {"m_pExposureSeriesDock", "HDRExposureDockWidget"},
        {"m_pHDROperatorDock", "HDROperatorDockWidget"},
        {"m_pExifDock", "HDRExifDockwidget"},
        {"m_pHistogramDock", "HDRHistogramDockWidget"},
        {"m_pPostProcessingDockWidget", "HDRPostProcessingDockWidget"},
        {"m_pPresetsDockWidget", "HDRPresetsDockWidget"},
        {"m_pInfoDockWidget", "HDRInfoDockWidget"},
        {"m_pInfoDockWidgetStart", "HDRInfoDockWidget"},
        {"compare_window", "CCompareDockWidget"},
        {"timeline_window", "HDRTimelineDockWidget"},
        {"options_window", "HDROptionsWindow"},
        {"m_pWelcomeWindow", "HDRWelcomeWindow"},
        {"about_window", "HDRAboutWindow"},
        {"shortcut_window", "HDRShortcutWindow"},
        {"Rawformat window", "HDRRawformatWindow"},
        {"gradient_window", "HDRGradientWindow"},
        {"styleseelect_window", "HDRStyleSelectWindow"},
        {"panorama_window", "HDRPanoramaView"},
        {"HDRalgorithmbrowser", "HDRAlgorithmBrowser"},
        {"geometry_painter_window", "CGeometryPainter"},
        {"stencil_painter_window", "CStencilPainter"},
        {"sequence_player_window", "CSequencePlayer"},
        {"raw_adjust_window", "CRawModule"},
        {"super_resolution_compare_window", "CSRCompareWindow"},
        {"texture_selector_window", "CTextureSelector"},
        {"statistic_window", "HDRStatisticWindow"},
        {"benchmark_window", "HDRBenchmarkWindow"},
        {"crop_window", "CCropWindow"},
        {"crop_window_es", "CCropWindow"},
        {"batch_window", "HDRBatchWindow"},
        {"preset_combine_window", "HDRPresetCombineWindow"},
    };
    for (const auto& [name, className] : neighbours) {
        // findChildren searches the whole tree, so a name reused by any deeper widget also breaks
        // the count of one.
        const QList<QWidget*> found = window.findChildren<QWidget*>(QLatin1String(name));
        // ASSERT stops the test at the first name found zero or several times, because front()
        // below needs exactly one match.
        ASSERT_EQ(found.size(), 1) << name;
        EXPECT_STREQ(found.front()->metaObject()->className(), className) << name;
        // The parent must be the window itself, not a dock area or another neighbour.
        EXPECT_EQ(found.front()->parentWidget(), &window) << name;
        // Only the start page's info dock shows before the window does.
        EXPECT_EQ(!found.front()->isHidden(), QByteArray(name) == "m_pInfoDockWidgetStart") << name;
    }
    // The RAW development window is the one neighbour without a name.
    int rawWindows = 0;
    // Only direct children are scanned, and inherits() also matches subclasses of the RAW
    // development window.
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->inherits("HDRRAWDevelopmentWindow")) {
            ++rawWindows;
            EXPECT_TRUE(child->objectName().isEmpty());
        }
    // Exactly one unnamed RAW window must be among the direct children.
    EXPECT_EQ(rawWindows, 1);
}

TEST(HDRMainWindow, WritesTheStepLabelsInOrder)
{
    // The capture starts before the window exists, and the inner braces destroy the window before
    // the text is read. This way every step the constructor prints is included.
    CCapturedOutput output;
    { CTestMainWindow window; }
    // The whole vectors are compared, so a missing, extra, renamed or reordered step fails the
    // test.
    const std::vector<std::string> expected = {
        "LoadAllOrvikSeriesIniInformation", "LoadAllLinkIniInformation",
        "AddonLoadAllInformation", "Create m_pHDRStatistic", "setStyleSheetFromCSS",
        "createOptionsWindow", "createToolBars", "createExposureDock", "createHDROperatorDock",
        "createExifDock", "createHistogramDock", "createPostProcessingDock", "createPresetDock",
        "createStartScreen", "createInfoDock", "createInfoDockStart",
        "createRAWDevelopmentWindow", "createAboutWindow", "createShortcutWindow",
        "createRawformatWindow", "createGradientWindow", "createStyleSelectWindow",
        "createPanoramaWindow", "createAlgorithmBrowserWindow", "createGeometyPainterWindow",
        "createStencilPainterWindow", "createSequencePlayerWindow", "createCompareDock",
        "createTimelineDock", "createRAWModule", "createTextureSelector",
        "createStatisticWindow", "createBenchmarkWindow", "createCropWindow",
        "createBatchWindow", "createPresetCombineWindow", "createImagePreview",
        "createShortCuts", "MainWindow Init"};
    EXPECT_EQ(stepLabels(output.text()), expected);
}

TEST(HDRMainWindow, StartLeavesTheResetCounterAndCountsTheStart)
{
    CTestMainWindow window;
    // A normal start leaves the reset counter at zero, while the start counter shows exactly one
    // start for this construction.
    EXPECT_EQ(window.hdrStatistic()->value(QStringLiteral("m_iWindowsResetted")), 0);
    EXPECT_EQ(window.hdrStatistic()->value(QStringLiteral("m_iProgramStarted")), 1);
}

TEST(HDRMainWindow, IsTheProgramsWindowWhileItLives)
{
    {
        // Built through the factory and held as the interface, so the checks below cover the
        // global registration as well as the concrete class.
        std::unique_ptr<IMainWindow> window = createMainWindow(0, QString(), QString());
        auto* main = dynamic_cast<HDRMainWindow*>(window.get());
        ASSERT_NE(main, nullptr);
        // The global accessor returns the same object as the interface pointer, and the static
        // instance() returns it as the concrete class.
        EXPECT_EQ(currentMainWindow(), window.get());
        EXPECT_EQ(HDRMainWindow::instance(), main);
        EXPECT_EQ(window->widget(), main);
        EXPECT_EQ(window->settingsPath(), QDir::homePath() + "/Mireval standard/");
        // Construction alone does not show the window.
        EXPECT_FALSE(window->widget()->isVisible());
    }
    // Once the window is destroyed, both accessors are null again, so destruction clears the
    // registration.
    EXPECT_EQ(currentMainWindow(), nullptr);
    EXPECT_EQ(HDRMainWindow::instance(), nullptr);
}

TEST(HDRMainWindow, BuildsTheFileDialogFilters)
{
    CTestMainWindow window;
    // Only the first two entries, the last entry and the separator count are pinned. 29 ";;"
    // separators means 30 filter entries.
    EXPECT_TRUE(window.openFileFilter().startsWith("Alle Dateien (*.*);;JPEG (*.jpeg *.jpg *.jp2 *.jif)"));
    EXPECT_TRUE(window.openFileFilter().endsWith(";;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)"));
    EXPECT_EQ(window.openFileFilter().count(";;"), 29);
    // The save filters are compared in full, so their order is fixed too.
    EXPECT_EQ(window.saveFileFilter(), "TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff)"
                                       ";;PNG 16-Bit (*.png);;PPM 16-Bit (*.ppm);;Jpeg 16-Bit (*.jp2)");
    EXPECT_EQ(window.saveFileFilterHDR(), "Radiance RGBE (*.hdr);;Open EXR (*.exr)"
                                          ";;TIFF 32-Bit (*.tif32 *.tif);;Portable Floatmap 32-Bit (*.pfm)");
    EXPECT_EQ(window.projectFileFilter(), "Mireval Projektdatei(*.mirevalProject)");
}

// The recovery project and its data folder by start arguments and answer.
TEST(HDRMainWindow, RecoveryOffer)
{
    // arguments is the start argument; fileThere says whether a recovery project exists before the
    // start; answer is what the question seam returns; asked says whether the question is
    // expected; filesKept says whether the project and its data folder should survive.
    struct Case {
        const char* arguments;
        bool fileThere;
        bool answer;
        bool asked;
        bool filesKept;
    };
    // The recovery project here is incomplete, so an accepted offer fails
    // to load and keeps the files for a later try.
    const Case cases[] = {
        {"", false, true, false, false},
        {"", true, false, true, false},
        {"", true, true, true, true},
        {"picture.jpg", true, true, false, true},
    };
    const QString settings = Program::settingsFolderPath();
    const QString project = settings + "Recover.mirevalProject";
    const QString data = settings + "Recover.mirevaldata";
    const CContinueClicker clicker;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.arguments) + (c.fileThere ? " file" : " none") +
                     (c.answer ? " Ja" : " Nein"));
        // The data folder and its marker file are recreated each round, so the marker's survival
        // shows whether the window deleted the folder.
        QDir().mkpath(data);
        QFile(data + "/slot.bin").open(QIODevice::WriteOnly);
        QFile::remove(project);
        // Without fileThere the project was just removed, so the window starts with only the data
        // folder present.
        if (c.fileThere) {
            QFile file(project);
            file.open(QIODevice::WriteOnly);
            file.write("[Project]\n");
        }
        int asked = 0;
        // The seam stands in for the question box: it counts calls, checks the title and returns
        // the case's answer. It captures c and asked by reference, so it must be reset before they
        // go out of scope.
        HDRMainWindow::setQuestionSeam([&](const QString& title, const QString&) {
            ++asked;
            EXPECT_EQ(title, "Automatisch gespeichertes Projekt");
            return c.answer;
        });
        { CTestMainWindow window(QString::fromLatin1(c.arguments)); }
        // Reset before the next round, so no later construction calls a lambda holding references
        // into this loop.
        HDRMainWindow::setQuestionSeam(nullptr);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        // The project is checked only when it was written; otherwise it was removed beforehand and
        // its absence proves nothing.
        if (c.fileThere)
            EXPECT_EQ(QFile::exists(project), c.filesKept);
        // In the second case (file present, answer no), filesKept is false and fileThere is true,
        // so the marker must be gone. In the first case, fileThere is false, so the data folder
        // must be left alone.
        EXPECT_EQ(QFile::exists(data + "/slot.bin"), c.filesKept || !c.fileThere);
        QDir(data).removeRecursively();
        QFile::remove(project);
    }
}

TEST(HDRMainWindow, EventFilterSwallowsToolTipsWhenSwitchedOff)
{
    CTestMainWindow window;
    QWidget target;
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    window.m_pOptionsWindow->setToolTipsEnabled(false);
    // The target is an unrelated widget, so the result depends on the tool-tip option alone; true
    // means the event is swallowed.
    EXPECT_TRUE(window.eventFilter(&target, &tip));
    window.m_pOptionsWindow->setToolTipsEnabled(true);
    EXPECT_FALSE(window.eventFilter(&target, &tip));
}

TEST(HDRMainWindow, WheelNeverChangesAPlainComboBox)
{
    CTestMainWindow window;
    QComboBox plain;
    GUI::CComboBox own;
    for (QComboBox* box : {&plain, static_cast<QComboBox*>(&own)}) {
        box->addItems({"a", "b", "c"});
        box->setCurrentIndex(1);
    }
    // A vertical delta of -120 is one notch downward, which would move a combo box that handled
    // it.
    QWheelEvent wheel(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    CCapturedOutput output;
    // The event goes through Qt's normal delivery instead of a direct eventFilter call. The
    // printed message therefore shows that the window's filter sees wheel events of a combo box
    // the window does not own.
    QApplication::sendEvent(&plain, &wheel);
    // The index stays 1, so the caught wheel event never reached the combo box.
    EXPECT_EQ(plain.currentIndex(), 1);
    EXPECT_EQ(output.text(), "HDRMainWindow::eventFilter() -> Wheel event of a 'QComboBox' caught.\n");
    // A fresh event is built, so nothing left on the first one after delivery carries over.
    QWheelEvent again(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The program's own combo box class is let through: the filter returns false.
    EXPECT_FALSE(window.eventFilter(&own, &again));
}

TEST(HDRMainWindow, EscapeLeavesFullScreenOnlyWhileItIsOn)
{
    CTestMainWindow window;
    QWidget target;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // With full screen off, Escape passes through the filter unhandled.
    EXPECT_FALSE(window.eventFilter(&target, &escape));
    window.showFullscreenAct->setChecked(true);
    // With full screen on, Escape is consumed and the full-screen action is unchecked, which
    // leaves full screen.
    EXPECT_TRUE(window.eventFilter(&target, &escape));
    EXPECT_FALSE(window.showFullscreenAct->isChecked());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    window.showFullscreenAct->setChecked(true);
    // Any other key passes through even while full screen is on.
    EXPECT_FALSE(window.eventFilter(&target, &other));
}

TEST(HDRMainWindow, ServesWorkerPixmapsWhileItLives)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgb(40, 80, 120));
    QPixmap fromWorker;
    {
        CTestMainWindow window;
        // The window owns the pixmap server that the global accessor returns while the window
        // lives.
        EXPECT_EQ(CPixmapServer::instance(), window.pixmapServer());
        // On the GUI thread, the pixmap is made directly from the image.
        CThreadSafePixmap onGui(&image);
        EXPECT_EQ(onGui.pixmap.toImage().pixel(0, 0), qRgb(40, 80, 120));
        // The result is read straight after this call, so runOnWorker is relied on to return only
        // once the lambda has run.
        runOnWorker([&] { fromWorker = CThreadSafePixmap(&image).pixmap; });
        EXPECT_EQ(fromWorker.size(), QSize(3, 2));
        EXPECT_EQ(fromWorker.toImage().pixel(2, 1), qRgb(40, 80, 120));
    }
    // With the window gone the server is unregistered. A worker request then yields a null pixmap
    // instead of a picture.
    EXPECT_EQ(CPixmapServer::instance(), nullptr);
    runOnWorker([&] { fromWorker = CThreadSafePixmap(&image).pixmap; });
    EXPECT_TRUE(fromWorker.isNull());
}

TEST(HDRMainWindow, IsTheImageToolsHostWhileItLives)
{
    {
        CTestMainWindow window;
        ASSERT_NE(viewsHost(), nullptr);
        // The host functions read through to the live window, so the settings path and the prompt
        // option come from it.
        EXPECT_EQ(hostSettingsPath(), window.settingsPath());
        // Without "stylecode.ini" the third fixed style: (101, 101, 101) x 0.4.
        EXPECT_EQ(hostExpandStyleSheet("#STYLE_BACKGROUND"), "#282828");
        window.m_pOptionsWindow->setSafetyPromptsEnabled(false);
        EXPECT_FALSE(hostSafetyPrompts());
    }
    EXPECT_EQ(viewsHost(), nullptr);
}

TEST(HDRMainWindow, AnAcceptedRecoveryProjectLoadsAndItsFilesGo)
{
    const QString settings = Program::settingsFolderPath();
    const QString project = settings + "Recover.mirevalProject";
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.png");
    // The 300-pixel width is what the reloaded series must report later.
    QImage picture(300, 260, QImage::Format_RGB888);
    picture.fill(QColor(120, 90, 60));
    ASSERT_TRUE(picture.save(photo));
    const CContinueClicker clicker;
    {
        CTestMainWindow window(photo);
        ASSERT_NE(window.exposureSeries(), nullptr);
        // The first window, started with the photo, writes a complete project to the recovery
        // path. The second start can then load it.
        ASSERT_TRUE(window.saveProjectTo(project));
    }
    ASSERT_TRUE(QFile::exists(project));
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return true; });
    {
        // Started without arguments, so the recovery offer is made, and the seam accepts it.
        CTestMainWindow window;
        // Reset right after construction, because the offer is only made while the window is being
        // built.
        HDRMainWindow::setQuestionSeam(nullptr);
        ASSERT_NE(window.exposureSeries(), nullptr);
        EXPECT_EQ(window.exposureSeries()->m_iWidth, 300);
        // A recovered project has no project path of its own, yet saving is enabled.
        EXPECT_TRUE(window.documents()->projectPath().isEmpty());
        EXPECT_TRUE(window.saveProjectAct->isEnabled());
    }
    HDRMainWindow::setQuestionSeam(nullptr);
    // Once the recovered project has loaded, the project file, its data folder and any hidden
    // entries matching Recover* are gone.
    EXPECT_FALSE(QFile::exists(project));
    EXPECT_FALSE(QDir(settings + "Recover.mirevaldata").exists());
    EXPECT_EQ(QDir(settings).entryList({"Recover*"}, QDir::AllEntries | QDir::Hidden), QStringList());
}
