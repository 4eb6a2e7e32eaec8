// What the docks, the image browser, the model and the documents reach
// through the main window once a photo is loaded: the series, the RAW
// development window, the docks' values and the documents' commands. Kernel
// calls are recorded, not computed.
#include "MainWindowFixture.h"

#include "postprocessing/KernelRecorder.h"

#include "app/SessionState.h"
#include "batch/statistic/HDRStatistic.h"
#include "engine/MP_State.h"
#include "engine/MP_Textures.h"
#include "engine/analysis/masks/MP_WeightMaps.h"
#include "mainwindow/MainWindowBatchHost.h"
#include "mainwindow/MainWindowDocumentHost.h"
#include "mainwindow/documents/CDocuments.h"
#include "model/CExposureSeries.h"
#include "model/ModelHost.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/dock/PostProcessingDockHost.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/operators/OperatorDockHost.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "views/CCropWindow.h"
#include "views/HDRExposureDockWidget.h"
#include "views/tools/HDRAlgorithmBrowser.h"
#include "app/windows/HDRAboutWindow.h"
#include "app/windows/HDRGradientWindow.h"

#include "GUI/HDRSlider.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QThread>
#include <QTranslator>

#include <FreeImage.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// What the function answers on a thread of its own (a loader or drawing
// thread).
template <typename Function>
auto onOwnThread(Function function)
{
    decltype(function()) value{};
    QThread* thread = QThread::create([&] { value = function(); });
    thread->start();
    thread->wait();
    delete thread;
    return value;
}

}  // namespace

class MainWindowForwards : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        m_window.show();
        m_window.documents()->loadImage(writeNoisyPhoto(m_dir), true);
        ASSERT_NE(m_window.m_pExposureSeries, nullptr);
        m_window.updatePostProcessing(m_window.defaultPostProcessing(), nullptr);
    }

    QTemporaryDir m_dir;
    CKernelRecorder m_recorder;
    CContinueClicker m_clicker;
    CTestMainWindow m_window;
};

TEST_F(MainWindowForwards, ThePostProcessingDockReachesTheWindow)
{
    IPostProcessingDockHost& host = postProcessingDockHost();
    // A click into the dock makes it the current stage.
    host.highlightDock();
    EXPECT_TRUE(m_window.m_pPostProcessingDockWidget->windowTitle().startsWith(">> "));
    EXPECT_FALSE(m_window.m_pPresetsDockWidget->windowTitle().startsWith(">> "));

    const CExposure* master = m_window.m_pExposureSeries->m_pMaster;
    ASSERT_NE(master, nullptr);
    int width = 0, height = 0;
    EXPECT_EQ(host.masterExposureImage(&width, &height), master->m_pPreviewImage);
    EXPECT_EQ(QSize(width, height), QSize(320, 256));

    // A luminance button recomputes the series without leaving the stage.
    const int runs = m_window.progressRuns();
    host.recalculateSeries();
    EXPECT_EQ(m_window.progressRuns(), runs + 1);
    EXPECT_TRUE(m_window.m_pPresetsDockWidget->isVisible());
    EXPECT_FALSE(m_window.m_pExposureSeriesDock->isVisible());
}

TEST_F(MainWindowForwards, ALoadedPhotoShowsItsSourceNoiseInThePostProcessingDock)
{
    const HDRPostProcessingDockWidget* dock = m_window.m_pPostProcessingDockWidget;
    EXPECT_GT(dock->m_fSourceNoiseLevel, 0.0f);
    EXPECT_TRUE(dock->m_pSourceNoiseText->text().endsWith('%'))
        << dock->m_pSourceNoiseText->text().toStdString();
    // The source's ISO step, one of the values the level table knows.
    EXPECT_GE(dock->m_fDeNoiseBeforeIso, 50.0f);
    // A PNG carries no ISO value.
    EXPECT_EQ(dock->m_pIsoValueLabel->text().trimmed(), "unbekannt");
}

TEST_F(MainWindowForwards, TheImageBrowserPreviewsUseTheDocksAndTheRawWindow)
{
    CMainWindowBatchHost host(&m_window);
    HDRPostProcessingDockWidget* dock = m_window.m_pPostProcessingDockWidget;

    QCheckBox* rotate = g_pRawDevelopmentWindow->m_pOrientationCheckBox;
    for (bool on : {false, true}) {
        rotate->setChecked(on);
        EXPECT_EQ(host.autoRotate(), on);
    }
    // Textures: only what the add-ons in use ask for; none here.
    MP_ResetTextureTable();
    host.loadTextures();
    for (uint32_t slot : {1u, 2u, 3u, 32u, 40u, 45u})
        EXPECT_EQ(MP_GetTextureNeeded(slot), 0) << slot;

    // The browser keeps the dock's structure type and puts it back.
    dock->m_iStructureType = 3;
    EXPECT_EQ(host.structureType(), 3);
    host.setStructureType(0);
    EXPECT_EQ(dock->m_iStructureType, 0);

    const QString kernel = m_window.m_pHDROperatorDock->currentKernelName();
    EXPECT_FALSE(kernel.isEmpty());
    EXPECT_EQ(host.hdrKernelName(), kernel);
    static float expected[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS],
        got[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    std::memset(expected, 0, sizeof(expected));
    std::memset(got, 0x7f, sizeof(got));
    m_window.m_pHDROperatorDock->getCurrentParameters(expected);
    host.hdrParameters(got);
    EXPECT_EQ(std::memcmp(expected, got, sizeof(got)), 0);

    EXPECT_EQ(host.sourceIsoEquivalent(), dock->m_fDeNoiseBeforeIso);

    // Presets by their exact title.
    HDRPresetsDockWidget* presets = m_window.m_pPresetsDockWidget;
    auto* tile = new HDRPresetGroupBox(presets, true);
    tile->setTitle(host.isoPresetCaption() + " ISO 123");
    tile->m_pPostProcessing = std::make_unique<CPostProcessing>();
    presets->m_lPresetGroupBoxes.append(tile);
    EXPECT_EQ(host.presetByTitle(host.isoPresetCaption() + " ISO 123"),
              tile->m_pPostProcessing.get());
    EXPECT_EQ(host.presetByTitle(host.isoPresetCaption() + " ISO 12"), nullptr);
    presets->m_lPresetGroupBoxes.removeAll(tile);
    delete tile;
}

// The image browser looks up the per-ISO presets by the title the presets
// dock gives them: the dock's caption in the language it was made in, not a
// text translated anew.
TEST(MainWindowBatchHost, IsoPresetCaptionIsThePresetsDocks)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_en_GB")));
    QCoreApplication::installTranslator(&english);
    CTestMainWindow window;
    QCoreApplication::removeTranslator(&english);
    const QString caption = window.m_pPresetsDockWidget->filterButtonCaption(2);
    EXPECT_EQ(caption, "Percentage");
    EXPECT_EQ(CMainWindowBatchHost(&window).isoPresetCaption(), caption);
}

TEST_F(MainWindowForwards, DeghostingClearsTheCorrectionMapsAndMergesAgain)
{
    CExposureSeries* series = m_window.m_pExposureSeries;
    CExposure* master = series->m_pMaster;
    ASSERT_NE(master, nullptr);
    ASSERT_NE(master->m_pCorrectionMap, nullptr);
    ASSERT_NE(master->m_pPreviewCorrectionMap, nullptr);
    const auto fillMaps = [&] {
        std::fill_n(master->m_pCorrectionMap, size_t(master->m_iWidth) * master->m_iHeight,
                    int16_t(77));
        std::fill_n(master->m_pPreviewCorrectionMap,
                    size_t(master->m_iPreviewWidth) * master->m_iPreviewHeight, int16_t(77));
    };
    const auto mapsCleared = [&] {
        const size_t full = size_t(master->m_iWidth) * master->m_iHeight;
        const size_t preview = size_t(master->m_iPreviewWidth) * master->m_iPreviewHeight;
        return std::all_of(master->m_pCorrectionMap, master->m_pCorrectionMap + full,
                           [](int16_t v) { return v == 0; }) &&
               std::all_of(master->m_pPreviewCorrectionMap,
                           master->m_pPreviewCorrectionMap + preview,
                           [](int16_t v) { return v == 0; });
    };
    IOperatorDockHost& host = operatorDockHost();
    struct Case {
        bool automatic;
        bool merge;
        int runs;  // the de-ghosting run and, when merging, the operator's
    };
    for (const Case& c :
         {Case{false, false, 1}, Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 2}}) {
        SCOPED_TRACE(QString("automatic %1, merge %2").arg(c.automatic).arg(c.merge).toStdString());
        m_window.showWorkflowDocks(3);
        fillMaps();
        const int runs = m_window.progressRuns();
        c.automatic ? host.recalculateDeghosting(c.merge) : host.clearDeghosting(c.merge);
        // One exposure: nothing moves against it, so nothing is marked.
        EXPECT_TRUE(mapsCleared());
        EXPECT_EQ(m_window.progressRuns(), runs + c.runs);
        EXPECT_EQ(m_window.m_pHDROperatorDock->isVisible(), c.merge);
    }
}

TEST_F(MainWindowForwards, FloatFormatsBlendTheSeriesExposures)
{
    // The set holds the active exposure's preview planes (preview mode is on),
    // the master's image and the operator dock's compression position.
    CMainWindowDocumentHost host(&m_window);
    CExposureSeries* series = m_window.m_pExposureSeries;
    const CExposure* master = series->m_pMaster;
    ASSERT_NE(master, nullptr);
    SExposureBlendSet set;
    set.images[2] = reinterpret_cast<uint16_t*>(&set);  // stale entries are cleared
    ASSERT_TRUE(host.fillExposureBlendSet(&set));
    EXPECT_EQ(set.width, series->currentWidth());
    EXPECT_EQ(set.height, series->currentHeight());
    EXPECT_EQ(set.images[0], master->currentImage());
    EXPECT_EQ(set.weightMaps[0], master->currentWeightMap());
    EXPECT_EQ(set.correctionMaps[0], master->currentCorrectionMap());
    EXPECT_EQ(set.images[2], nullptr);
    EXPECT_EQ(set.masterImage, master->currentImage());
    EXPECT_FLOAT_EQ(set.weightCurve, m_window.m_pHDROperatorDock->sigmoidPosition());
    // Without a series nothing is blended.
    CExposureSeries* held = m_window.m_pExposureSeries;
    m_window.m_pExposureSeries = nullptr;
    EXPECT_FALSE(host.fillExposureBlendSet(&set));
    m_window.m_pExposureSeries = held;
}

TEST_F(MainWindowForwards, TheOperatorDockSavesTheDepthMapAsAGreyPicture)
{
    // A 4 x 2 depth map whose green channel counts up.
    CExposureSeries* series = m_window.m_pExposureSeries;
    auto* map = static_cast<uint16_t*>(std::malloc(4 * 2 * 6));
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 8; ++i) {
        map[i * 3] = 0;
        map[i * 3 + 1] = uint16_t(i * 8000);
        map[i * 3 + 2] = 65535;
    }
    std::free(series->m_pDepthMap);
    series->m_pDepthMap = map;
    series->m_iDepthMapWidth = 4;
    series->m_iDepthMapHeight = 2;
    const QString path = m_dir.filePath("depth.tiff");
    {
        const CFileDialogAnswer answer(path);
        operatorDockHost().saveDepthMap();
    }
    FIBITMAP* written = FreeImage_Load(FIF_TIFF, path.toLocal8Bit().constData());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(written), 4u);
    EXPECT_EQ(FreeImage_GetBPP(written), 48u);
    // Top row first; every channel holds the green value.
    const auto* top = reinterpret_cast<const FIRGB16*>(FreeImage_GetScanLine(written, 1));
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(top[x].red, x * 8000) << x;
        EXPECT_EQ(top[x].green, x * 8000) << x;
        EXPECT_EQ(top[x].blue, x * 8000) << x;
    }
    FreeImage_Unload(written);
}

TEST_F(MainWindowForwards, TheOperatorDocksDeghostSettingsGoToTheRawWindow)
{
    HDRRAWDevelopmentWindow* raw = g_pRawDevelopmentWindow;
    const auto setRaw = [raw](bool group, bool local, float strength) {
        raw->m_pDeGhostGroupBox->setChecked(group);
        raw->m_pDeGhostLocalCheckBox->setChecked(local);
        raw->m_pDeGhostSlider->setValueNormalized(strength);
    };
    setRaw(true, false, 0.8f);
    m_window.m_pHDROperatorDock->takeDeghostSettingsFromRawDevelopment();
    const float dockStrength = raw->getDeGhostStrength();
    setRaw(false, true, 0.1f);
    operatorDockHost().syncDeghostFromOperatorDock();
    EXPECT_TRUE(raw->isDeGhostEnabled());
    EXPECT_FALSE(raw->isDeGhostLocalChecked());
    EXPECT_EQ(raw->getDeGhostStrength(), dockStrength);
    EXPECT_NEAR(dockStrength, 0.8f, 0.02f);
}

TEST_F(MainWindowForwards, TheModelLoadsAndWritesThroughTheDocuments)
{
    IModelHost& host = modelHost();
    float luminance = 0.0f;
    FIBITMAP* bitmap = host.loadImageToFiBitmap(m_dir.filePath("photo.png"), &luminance);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(bitmap), 320u);
    EXPECT_EQ(FreeImage_GetHeight(bitmap), 256u);
    FreeImage_Unload(bitmap);
    EXPECT_EQ(host.loadImageToFiBitmap(m_dir.filePath("missing.png"), &luminance), nullptr);

    // 8-bit JPEG from the high bytes of an RGB48 picture.
    std::vector<uint16_t> grey(size_t(64) * 48 * 3, uint16_t(0x8000));
    const QString jpeg = m_dir.filePath("job.jpg");
    host.writeJpeg8(jpeg, grey.data(), 90, 64, 48);
    const QImage written(jpeg);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(64, 48));
    EXPECT_NEAR(qGray(written.pixel(10, 10)), 128, 2);
}

TEST_F(MainWindowForwards, TheModelReportsToTheStatisticsAndReadsTheWindowsOptions)
{
    IModelHost& host = modelHost();
    EXPECT_EQ(m_window.hdrStatistic()->value("m_iLargestImageLoaded"), 320 * 256);

    m_window.documents()->setImportApplication("Lightroom", QString());
    EXPECT_EQ(host.importApplication(), "Lightroom");
    m_window.documents()->setImportApplication(QString(), QString());

    // "gamma/view": drawing threads get what the GUI thread read last.
    QCheckBox* gamma = nullptr;
    for (QCheckBox* box : m_window.m_pOptionsWindow->findChildren<QCheckBox*>())
        if (box->text() == "HDR-Gamma in der Bildanzeige")
            gamma = box;
    ASSERT_NE(gamma, nullptr);
    const auto fromThread = [&host] {
        return onOwnThread([&host] { return host.displayGamma(); });
    };
    gamma->setChecked(true);
    EXPECT_FALSE(fromThread());
    EXPECT_TRUE(host.displayGamma());
    EXPECT_TRUE(fromThread());
    gamma->setChecked(false);
    EXPECT_FALSE(host.displayGamma());
}

// Loader threads get the RAW window's import options as the GUI thread read
// them last, never the widgets themselves.
TEST_F(MainWindowForwards, LoaderThreadsReadTheImportOptionsTheGuiThreadTook)
{
    IModelHost& host = modelHost();
    QGroupBox* denoise = g_pRawDevelopmentWindow->m_pDenoiseGroupBox;
    const auto fromThread = [&host] {
        return onOwnThread([&host] { return host.importOptions(); });
    };
    denoise->setChecked(true);
    EXPECT_TRUE(host.importOptions().denoise);
    denoise->setChecked(false);
    EXPECT_TRUE(fromThread().denoise);
    // A load starts with the options as they stand.
    m_window.ensureExposureSeries();
    EXPECT_FALSE(fromThread().denoise);
    EXPECT_FALSE(host.importOptions().denoise);
}

// A new series in RAW development mode shows the RAW development window
// first when it is to be shown always; closing it unconfirmed refuses the
// series.
TEST(MainWindowRawStep, ANewSeriesWaitsForTheRawWindowOnlyWhenAskedTo)
{
    struct Case {
        int rawMode;
        bool showAlways;
        bool confirm;
    };
    const Case cases[] = {{0, true, false}, {1, false, false}, {1, true, true}, {1, true, false}};
    CTestMainWindow window;
    HDRRAWDevelopmentWindow* raw = g_pRawDevelopmentWindow;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("mode %1, always %2, confirm %3")
                         .arg(c.rawMode)
                         .arg(c.showAlways)
                         .arg(c.confirm)
                         .toStdString());
        bool shown = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (!raw->isVisible())
                return;
            shown = true;
            if (c.confirm)
                raw->confirmClicked();
            else
                raw->close();
        });
        answer.start(5);
        MP_SetRawDevelopmentMode(c.rawMode);
        raw->m_pShowAgainCheckBox->setChecked(c.showAlways);
        const bool developed = window.ensureExposureSeries();
        answer.stop();
        EXPECT_NE(window.m_pExposureSeries, nullptr);
        EXPECT_EQ(developed, !shown || c.confirm);
        if (c.rawMode == 0 || !c.showAlways)
            EXPECT_FALSE(shown);
        delete window.m_pExposureSeries;
        window.m_pExposureSeries = nullptr;
    }
    MP_SetRawDevelopmentMode(0);
    raw->m_pShowAgainCheckBox->setChecked(false);
}

// The RAW development window's import steps each add a progress level to a
// load; its motif type is counted once a load kept an exposure.
TEST(MainWindowRawStep, ImportStepsAddProgressLevelsAndTheMotifIsCounted)
{
    struct Case {
        bool alignment, displacement, micro, optimize, deghost;
        int levels;
    };
    const Case cases[] = {
        {false, true, true, false, false, 0}, {true, false, false, false, false, 0},
        {true, true, false, false, false, 1}, {true, false, true, true, false, 2},
        {false, false, false, true, true, 2}, {true, true, true, true, true, 3},
    };
    CTestMainWindow window;
    CMainWindowDocumentHost host(&window);
    HDRRAWDevelopmentWindow* raw = g_pRawDevelopmentWindow;
    for (const Case& c : cases) {
        raw->m_pAlignmentGroupBox->setChecked(c.alignment);
        raw->m_pAlignmentDisplacementCheckBox->setChecked(c.displacement);
        raw->m_pAlignmentMicroDetailsCheckBox->setChecked(c.micro);
        raw->m_pOptimizeGroupBox->setChecked(c.optimize);
        raw->m_pDeGhostGroupBox->setChecked(c.deghost);
        EXPECT_EQ(host.importStepLevels(), c.levels) << &c - cases;
        EXPECT_EQ(window.rawImportStepLevels(), c.levels) << &c - cases;
    }
    for (QGroupBox* group :
         {raw->m_pAlignmentGroupBox, raw->m_pOptimizeGroupBox, raw->m_pDeGhostGroupBox})
        group->setChecked(false);

    EXPECT_EQ(host.rawMotifType(), 0);
    raw->m_pTypButtons[3]->setChecked(true);
    EXPECT_EQ(host.rawMotifType(), 4);
    QTemporaryDir dir;
    CContinueClicker clicker;
    window.documents()->loadImage(writeNoisyPhoto(dir), true);
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    EXPECT_EQ(window.hdrStatistic()->value("m_iRawDevMotiv4"), 1);
    EXPECT_EQ(window.hdrStatistic()->value("m_iRawDevMotiv0"), 0);
}

// A new project first closes the open tool windows and shows a hidden
// interface again.
TEST(MainWindowToolWindows, ANewProjectClosesThemAndShowsTheInterface)
{
    CTestMainWindow window;
    window.show();
    window.m_pAboutWindow->show();
    window.m_pGradientWindow->show();
    window.m_pCropWindow->show();
    auto* browser = window.findChild<HDRAlgorithmBrowser*>("HDRalgorithmbrowser");
    ASSERT_NE(browser, nullptr);
    browser->show();
    browser->m_iChosenIndex = 1;
    window.showFullscreenAct->setEnabled(true);  // as with a document
    window.showFullscreenAct->trigger();
    ASSERT_TRUE(window.showFullscreenAct->isChecked());
    window.documents()->newProject();
    EXPECT_FALSE(window.m_pAboutWindow->isVisible());
    EXPECT_FALSE(window.m_pGradientWindow->isVisible());
    EXPECT_FALSE(window.m_pCropWindow->isVisible());
    // The browser is cancelled, so whoever waits on it takes no variant.
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(browser->m_iChosenIndex, -2);
    EXPECT_FALSE(window.showFullscreenAct->isChecked());
}
