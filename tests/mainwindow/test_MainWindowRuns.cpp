// The processing runs of the main window on a loaded photo, with the kernel
// calls recorded instead of computed: which chain runs when, what the views
// keep when a kernel fails, the thumbnail pause, and the series-stage slots.
#include "MainWindowFixture.h"

#include "postprocessing/KernelRecorder.h"

#include "app/SessionState.h"
#include "app/windows/OptionAccessors.h"
#include "mainwindow/documents/CDocuments.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "model/CExposureSeries.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/operators/OperatorDockHost.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The colour denoise ends every run of the default chain once (the
// luminance denoise may take several passes).
int chainRuns(const CKernelRecorder& recorder)
{
    // Counts the recorded kernel names that equal the colour denoise, so one run of the default
    // chain counts 1 and a thumbnail run plus a main run count 2.
    return int(recorder.names().count(QStringLiteral("MP_calcPixelDeNoiseColor")));
}

// Records the kernels and can act from inside a run (a nested edit).
class CHookedRecorder : public CKernelRecorder
{
public:
    // Before handing each call on to the base recorder, notes whether the watched timer is running
    // and fires a pending hook once. The hook therefore runs ahead of the call that triggered it,
    // and any kernels it starts reach the base recorder before the outer call does.
    int32_t executeKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                          uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                          MP_Params* params, int32_t level, float offset, float span, bool upload,
                          bool readBack) override
    {
        // Sticky OR: a single kernel call with the timer running makes the flag true for the rest
        // of the test. With no timer set it stays false.
        m_bTimerActiveDuringRun = m_bTimerActiveDuringRun || (m_pTimer && m_pTimer->isActive());
        if (m_hook) {
            // The hook is moved out and emptied before it is called. If the nested run reaches
            // this method again, it finds no hook and cannot recurse.
            auto hook = std::move(m_hook);
            m_hook = nullptr;
            hook();
        }
        return CKernelRecorder::executeKernel(name, width, height, source, destination, sourceBpp,
                                              destinationBpp, params, level, offset, span, upload, readBack);
    }
    // Set by a test and consumed by the next kernel call, so it fires at most once per assignment.
    std::function<void()> m_hook;
    // The timer to watch, or null to watch none.
    QTimer* m_pTimer = nullptr;
    bool m_bTimerActiveDuringRun = false;
};

// A shown window with a 320 x 256 noisy photo loaded and the default chain current. The recorder
// is declared before the window, so the load's kernels are recorded; the window is declared last,
// so it is destroyed first.
class MainWindowRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both modes are set before the load so that the load's run uses them; every test starts
        // with real-time mode on.
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        m_window.show();
        // TearDown passes nullptr to the same function, so the registration ends before the
        // fixture's timer is destroyed.
        registerPresetsPreviewTimer(&m_thumbnailTimer);
        m_window.documents()->loadImage(writeNoisyPhoto(m_dir), true);
        ASSERT_NE(m_window.m_pExposureSeries, nullptr);
        // The default chain is the current one, whatever a preset dock chose.
        m_window.updatePostProcessing(m_window.defaultPostProcessing(), nullptr);
        // The load and the chain switch above ran kernels. Clearing the record makes each test
        // count only its own runs.
        m_recorder.m_calls.clear();
    }
    void TearDown() override
    {
        registerPresetsPreviewTimer(nullptr);
        // The session state is shared across tests, and several tests turn real-time mode off.
        CSessionState::instance()->m_bRealTimeMode = true;
    }
    // The pause counter is back at 0 when the next lock counts 1.
    static bool pauseEnded()
    {
        // Takes one lock and releases it at once. A count of 1 means no run left a lock held; a
        // leftover lock would make it 2.
        const int count = takePostProcessingTimerLock();
        releasePostProcessingTimerLock();
        return count == 1;
    }

    QTemporaryDir m_dir;
    QTimer m_thumbnailTimer;
    CHookedRecorder m_recorder;
    CContinueClicker m_clicker;
    // Constructed after the recorder and the clicker, which the load already needs.
    CTestMainWindow m_window;
};

TEST_F(MainWindowRuns, ALoadedPhotoShowsTheDefaultChainInStageThree)
{
    EXPECT_TRUE(m_window.postProcessingAct->isChecked());
    EXPECT_TRUE(m_window.m_pPresetsDockWidget->isVisible());
    EXPECT_FALSE(m_window.m_pExposureSeriesDock->isVisible());
    EXPECT_EQ(m_window.m_pCurrentPostProcessing, m_window.defaultPostProcessing());
    EXPECT_TRUE(m_window.saveResultImageAct->isEnabled());
    int width = 0, height = 0;
    // With a photo loaded, the current image is the chain's buffer, and the call writes its size
    // into the two arguments.
    EXPECT_EQ(m_window.currentImage(width, height), CPostProcessing::buffer());
    EXPECT_EQ(QSize(width, height), QSize(320, 256));
    EXPECT_EQ(m_window.resultImageBuffer(width, height), CPostProcessing::buffer());
    // The window without a series reports 0 here, as the last test shows.
    EXPECT_EQ(m_window.progressWindowDelay(), 500);
    EXPECT_EQ(m_window.showHistogramAct->icon().availableSizes().value(0), QSize(32, 28));
    // The HDR operator dock sees the same series image.
    int dockWidth = 0, dockHeight = 0;
    // The same pointer and size through the operator dock's host as through the window.
    EXPECT_EQ(operatorDockHost().seriesImage(&dockWidth, &dockHeight), m_window.seriesImage(width, height));
    EXPECT_EQ(QSize(dockWidth, dockHeight), QSize(320, 256));
    float range = 0.0f;
    EXPECT_TRUE(operatorDockHost().seriesDynamicRange(&range));
}

TEST_F(MainWindowRuns, ATileClickedTwiceRendersAgainOnlyWithRealTimeOff)
{
    struct Case {
        bool realTime;
        int first, second;  // chain runs of each click (thumbnail and main)
    };
    // Real time on: the first click renders once and the second click renders nothing. Real time
    // off: each click renders the thumbnail and the main image.
    const Case cases[] = {
        {true, 1, 0},
        {false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realTime ? "real time" : "real time off");
        CSessionState::instance()->m_bRealTimeMode = c.realTime;
        // A copy, so the tile's chain is a different object from the window's default chain.
        CPostProcessing chain = *m_window.defaultPostProcessing();
        HDRPresetGroupBox tile;
        m_recorder.m_calls.clear();
        m_window.updatePostProcessing(&chain, &tile);
        EXPECT_EQ(chainRuns(m_recorder), c.first);
        EXPECT_TRUE(tile.m_bApplied);
        EXPECT_EQ(m_window.m_pCurrentPostProcessing, &chain);
        m_recorder.m_calls.clear();
        m_window.updatePostProcessing(&chain, &tile);
        EXPECT_EQ(chainRuns(m_recorder), c.second);
        EXPECT_FALSE(chain.refreshRequested);
        EXPECT_TRUE(pauseEnded());
        // `chain` is loop-local and the window now points at it. Switching back to the default
        // chain keeps the window from holding a pointer to a destroyed object.
        m_window.updatePostProcessing(m_window.defaultPostProcessing(), nullptr);
    }
}

TEST_F(MainWindowRuns, AFailingKernelKeepsThePictureTheTileAndTheCurrentChain)
{
    // The pixmap's cache key changes whenever a new pixmap is set, so an equal key means the
    // picture was not replaced.
    const qint64 shown = m_window.m_pImagePreview->label()->pixmap().cacheKey();
    CPostProcessing chain = *m_window.defaultPostProcessing();
    HDRPresetGroupBox tile;
    // The run stops at the colour denoise; its call is still expected in the record, once.
    m_recorder.m_failOn = "MP_calcPixelDeNoiseColor";
    m_window.updatePostProcessing(&chain, &tile);
    EXPECT_EQ(chainRuns(m_recorder), 1);
    EXPECT_EQ(m_window.m_pImagePreview->label()->pixmap().cacheKey(), shown);
    // The failed chain does not become current, and the tile is not marked applied.
    EXPECT_EQ(m_window.m_pCurrentPostProcessing, m_window.defaultPostProcessing());
    EXPECT_FALSE(tile.m_bApplied);
    EXPECT_TRUE(pauseEnded());
    EXPECT_FALSE(m_window.m_pImagePreview->isRefreshEnabled());
}

TEST_F(MainWindowRuns, NestedRunsRestartTheThumbnailTimerOnceAfterTheOuterRun)
{
    // A tile chosen with real-time mode off renders its thumbnail and the
    // main image; an edit arriving meanwhile runs its own slot.
    CSessionState::instance()->m_bRealTimeMode = false;
    CPostProcessing chain = *m_window.defaultPostProcessing();
    HDRPresetGroupBox tile;
    m_recorder.m_pTimer = &m_thumbnailTimer;
    // Started at 1000 ms, so an interval of 20 afterwards shows the window restarted the timer and
    // did not just leave it running.
    m_thumbnailTimer.start(1000);
    bool innerRan = false;
    // Runs inside the outer run's first kernel. The window's edit slot starts a second run while
    // the first is still going.
    m_recorder.m_hook = [&] {
        m_window.updateCurrentPostProcessing();
        innerRan = true;
        EXPECT_FALSE(m_thumbnailTimer.isActive()) << "the inner run restarted the timer";
    };
    m_window.updatePostProcessing(&chain, &tile);
    EXPECT_TRUE(innerRan);
    // The timer was already stopped when the first kernel of either run began.
    EXPECT_FALSE(m_recorder.m_bTimerActiveDuringRun);
    EXPECT_EQ(chainRuns(m_recorder), 2);
    EXPECT_TRUE(m_thumbnailTimer.isActive());
    EXPECT_EQ(m_thumbnailTimer.interval(), 20);
    EXPECT_TRUE(pauseEnded());
    m_window.updatePostProcessing(m_window.defaultPostProcessing(), nullptr);
}

// A luminance button of the post-processing dock computes the series and the
// chain again with the presets' thumbnails paused, and renders them after.
TEST_F(MainWindowRuns, TheLuminanceButtonsRecalculateWhileTheThumbnailsPause)
{
    // This test watches the dock's own preview timer, not the fixture's registered one.
    QTimer& thumbnails = m_window.m_pPresetsDockWidget->previewTimer();
    m_recorder.m_pTimer = &thumbnails;
    thumbnails.start(1000);
    m_window.m_pPostProcessingDockWidget->m_pDeNoiseRGBButtons[2]->click();
    EXPECT_GE(chainRuns(m_recorder), 1);
    EXPECT_FALSE(m_recorder.m_bTimerActiveDuringRun);
    EXPECT_TRUE(thumbnails.isActive());
    EXPECT_EQ(thumbnails.interval(), 20);
    // Stopped so the dock's timer does not fire after the test's checks.
    thumbnails.stop();
    EXPECT_TRUE(pauseEnded());
}

TEST_F(MainWindowRuns, OnlyAnOperatorChangeEnablesTheSelectedTilesButtons)
{
    struct Case {
        bool realTime;
        bool chainWide;
        bool enabled;
        int runs;  // thumbnail and main
    };
    // Only a change that is not chain-wide enables the buttons. With real time off nothing runs,
    // and the refresh button is enabled instead.
    const Case cases[] = {
        {true, false, true, 2},
        {true, true, false, 2},
        {false, false, true, 0},
        {false, true, false, 0},
    };
    CPostProcessing* chain = m_window.m_pCurrentPostProcessing;
    // An editable tile of the dock, highlighted: the selected one.
    HDRPresetsDockWidget* dock = m_window.m_pPresetsDockWidget;
    // Every other tile is unhighlighted so that the new tile is the only highlighted one, the one
    // `selectedPresetGroupBox` returns.
    for (HDRPresetGroupBox* each : dock->m_lPresetGroupBoxes)
        each->setHighlighted(false);
    auto* tile = new HDRPresetGroupBox(dock, true);
    dock->m_lPresetGroupBoxes.prepend(tile);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("real time %1, chain-wide %2").arg(c.realTime).arg(c.chainWide).toStdString());
        // The buttons are disabled before each row so that any enabled state comes from this row's
        // run. The save button may be missing, hence the null checks.
        tile->resetButton()->setEnabled(false);
        if (tile->saveButton())
            tile->saveButton()->setEnabled(false);
        tile->setHighlighted(true);
        ASSERT_EQ(dock->selectedPresetGroupBox(), tile);
        CSessionState::instance()->m_bRealTimeMode = c.realTime;
        chain->changed = true;
        chain->transientChange = c.chainWide;
        m_recorder.m_calls.clear();
        m_window.updateCurrentPostProcessing();
        EXPECT_EQ(tile->resetButton()->isEnabled(), c.enabled);
        if (tile->saveButton())
            EXPECT_EQ(tile->saveButton()->isEnabled(), c.enabled);
        EXPECT_EQ(chainRuns(m_recorder), c.runs);
        EXPECT_EQ(m_window.m_pImagePreview->isRefreshEnabled(), !c.realTime);
        // A chain-wide change stays flagged only when real time is off, so a later run can still
        // see it.
        EXPECT_EQ(chain->transientChange, c.chainWide && !c.realTime);
        tile->setHighlighted(false);
    }
    // Taken out of the dock's list before deletion, so the list holds no pointer to a deleted
    // tile.
    dock->m_lPresetGroupBoxes.removeAll(tile);
    delete tile;
    // Clears the flags on the window's current chain so no pending change is left behind.
    chain->changed = false;
    chain->transientChange = false;
}

TEST_F(MainWindowRuns, TheRecalculateButtonRunsTheChainWithRealTimeOff)
{
    CSessionState::instance()->m_bRealTimeMode = false;
    m_window.m_pImagePreview->setRefreshEnabled(true);
    m_window.refreshClicked();
    EXPECT_EQ(chainRuns(m_recorder), 1);
    // Recalculating runs once and leaves real-time mode off; it also clears the request and
    // disables the button.
    EXPECT_FALSE(CSessionState::instance()->m_bRealTimeMode);
    EXPECT_FALSE(m_window.m_pCurrentPostProcessing->refreshRequested);
    EXPECT_FALSE(m_window.m_pImagePreview->isRefreshEnabled());
}

TEST_F(MainWindowRuns, ClickingTheCheckedStageActionKeepsItAndShowsThePresets)
{
    // Shows stage 4's docks first. Triggering the already checked stage action must then bring
    // back the presets without running a kernel.
    m_window.showWorkflowDocks(4);
    m_window.postProcessingAct->trigger();
    EXPECT_TRUE(m_window.postProcessingAct->isChecked());
    EXPECT_TRUE(m_window.m_pPresetsDockWidget->isVisible());
    EXPECT_TRUE(m_recorder.names().isEmpty());
}

TEST_F(MainWindowRuns, SwitchingPreviewModeRendersTheChainAndResetsTheZoom)
{
    // Zooms in first, so the zoom reading 100 afterwards shows the toggle reset it.
    m_window.m_pImagePreview->zoomInClicked();
    m_window.previewModeToggled(false);
    EXPECT_FALSE(CSessionState::instance()->m_bPreviewMode);
    EXPECT_EQ(chainRuns(m_recorder), 1);
    EXPECT_EQ(m_window.m_pImagePreview->zoom(), 100);
    EXPECT_TRUE(pauseEnded());
}

TEST_F(MainWindowRuns, SeriesStageEditsWithRealTimeOffOnlyEnableTheRecalculateButton)
{
    m_window.editExposureLatitude();
    ASSERT_TRUE(m_window.m_pExposureSeriesDock->isVisible());
    EXPECT_EQ(m_window.m_pCurrentPostProcessing, nullptr);
    CExposure* exposure = m_window.m_pExposureSeries->m_Exposures.front();
    CSessionState::instance()->m_bRealTimeMode = false;
    m_window.m_pImagePreview->setRefreshEnabled(false);
    // Baseline for progress runs; the counts below are relative to it.
    const int runs = m_window.progressRuns();
    // With real time off, activating an exposure starts no progress run and only enables the
    // refresh button.
    m_window.activateExposure(exposure, false);
    EXPECT_EQ(m_window.progressRuns(), runs);
    EXPECT_TRUE(m_window.m_pImagePreview->isRefreshEnabled());
    m_window.refreshClicked();
    EXPECT_EQ(m_window.progressRuns(), runs + 1);
    EXPECT_FALSE(m_window.m_pImagePreview->isRefreshEnabled());
    exposure->Active = true;
    // The same exposure value again only switches the stage.
    m_window.showWorkflowDocks(2);
    // Passing the exposure's own value is an unchanged edit, so no run and no kernels follow.
    m_window.synExposureValueChanged(exposure, exposure->ExposureValue);
    EXPECT_EQ(m_window.progressRuns(), runs + 1);
    EXPECT_TRUE(m_window.m_pExposureSeriesDock->isVisible());
    EXPECT_TRUE(m_recorder.names().isEmpty());
}

TEST_F(MainWindowRuns, ASecondClickOnTheSameExposurePictureReturnsToTheSeries)
{
    m_window.editExposureLatitude();
    CExposure* exposure = m_window.m_pExposureSeries->m_Exposures.front();
    for (bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "weight map");
        // A member-function pointer, so the same two calls test both displays. The second call on
        // the same exposure clears the selection.
        auto show = colour ? &HDRMainWindow::displayExposureColour : &HDRMainWindow::displayExposureWeightmap;
        (m_window.*show)(exposure);
        EXPECT_EQ(m_window.m_pSelectedExposure, exposure);
        EXPECT_EQ(m_window.m_bSelectedExposureColour, colour);
        (m_window.*show)(exposure);
        EXPECT_EQ(m_window.m_pSelectedExposure, nullptr);
    }
}

TEST(MainWindowRunsWithoutSeries, SlotsOnlySwitchTheStage)
{
    // No photo is loaded here. The recorder is declared before the window so that any kernel the
    // slots start would be recorded.
    CKernelRecorder recorder;
    CTestMainWindow window;
    window.show();
    // Starts at 7 so the checks show the call writes 0 x 0 into both arguments.
    int width = 7, height = 7;
    EXPECT_EQ(window.currentImage(width, height), nullptr);
    EXPECT_EQ(QSize(width, height), QSize(0, 0));
    EXPECT_EQ(window.progressWindowDelay(), 0);
    float range = 0.0f;
    EXPECT_FALSE(operatorDockHost().seriesDynamicRange(&range));
    window.updateCurrentPostProcessing();
    window.updatePostProcessing(window.defaultPostProcessing(), nullptr);
    window.activateExposure(nullptr, true);
    EXPECT_TRUE(window.m_pExposureSeriesDock->isVisible());
    window.operatorUpdated();
    window.geometryClicked();
    window.previewModeToggled(true);
    EXPECT_TRUE(recorder.names().isEmpty());
    EXPECT_EQ(window.m_pCurrentPostProcessing, nullptr);
}

}  // namespace

namespace {

TEST_F(MainWindowRuns, ARawDevelopmentOfTheSeriesRendersTheChainAgain)
{
    const int runs = m_window.progressRuns();
    // Develops with a default-constructed value block. At least two progress runs follow, yet the
    // chain renders exactly once.
    m_window.developRawSeries(SRawValueBlock{});
    // Its own run, then the geometry change's, whose presets update renders.
    EXPECT_GE(m_window.progressRuns(), runs + 2);
    EXPECT_EQ(chainRuns(m_recorder), 1);
    EXPECT_NE(m_window.m_pCurrentPostProcessing, nullptr);
    EXPECT_TRUE(pauseEnded());
}

}  // namespace
