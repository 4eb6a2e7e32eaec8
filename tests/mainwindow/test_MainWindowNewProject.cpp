// A document's life through the real window: a new project leaves nothing
// of the old photo reachable and resets every neighbour; the change counter
// and the undo level live in the documents, drive the timeline's protective
// undo point and the undo icon; saving without a chain result runs a chain.
#include "MainWindowFixture.h"

#include "postprocessing/KernelRecorder.h"

#include "GUI/HDRExposureLabel.h"
#include "app/SessionState.h"
#include "engine/MP_State.h"
#include "engine/MP_Textures.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "model/EngineRunLock.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "views/CCompareDockWidget.h"
#include "views/CCropWindow.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"
#include "views/HDRPanoramaView.h"
#include "views/tools/CSequencePlayer.h"
#include "views/tools/CStencilLabel.h"
#include "views/tools/CStencilPainter.h"

#include "GUI/Controls.h"
#include "GUI/HDRCollapsible.h"
#include "GUI/HDRSlider.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Two fixtures drive a real main window through a document's life. MainWindowDocumentLife opens
// photo A in preview and real-time mode and answers every save question "Nein".
// MainWindowNewProjectResets runs from a temporary folder holding the preset library, and records
// the engine's luminance weights and edit mode at the moment the save question comes. The reset
// test gathers change/atDefault pairs from several case builders, applies every change, checks
// that each one took, calls newProject and checks each default again. chainRuns counts chain runs
// as colour-denoise kernel calls, so tests compare the count before and after a step.
int chainRuns(const CKernelRecorder& recorder)
{
    // The count covers every call recorded since the recorder was made, so callers take a
    // difference; for example, before + 1 after one save means exactly one chain ran.
    return int(recorder.names().count(QStringLiteral("MP_calcPixelDeNoiseColor")));
}

// Each test starts with the window shown and photo A loaded as its series; SetUp stops the test if
// the load gave no series.
class MainWindowDocumentLife : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        // Every save question is answered "Nein".
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_window.show();
        m_window.documents()->loadImage(writeNoisyPhoto(m_photoA), true);
        ASSERT_NE(m_window.m_pExposureSeries, nullptr);
    }
    void TearDown() override
    {
        HDRMainWindow::setQuestionSeam(nullptr);
        // Undo folders 0 to 3 are removed so that undo points saved by one test do not reach the
        // next one.
        for (int i = 0; i < 4; ++i)
            removeDir(userUndoFolder(i));
    }
    QString masterPath() const
    {
        // An empty string comes back when there is no series or no master, so the check after a
        // new project needs no null test of its own.
        const CExposureSeries* series = m_window.m_pExposureSeries;
        return series && series->m_pMaster ? series->m_pMaster->FilePath() : QString();
    }
    CDocuments& documents() { return *m_window.documents(); }

    QTemporaryDir m_photoA;
    QTemporaryDir m_photoB;
    CKernelRecorder m_recorder;
    CContinueClicker m_clicker;
    CCapturedOutput m_quiet;
    // Declared last, the window is built after the recorder, clicker and output capture and
    // destroyed before them, so all of these are in place for its whole life.
    CTestMainWindow m_window;
};

}  // namespace

TEST_F(MainWindowDocumentLife, ANewProjectLeavesNothingOfTheOldPhoto)
{
    HDRPostProcessingDockWidget* dock = m_window.m_pPostProcessingDockWidget;
    HDRTimelineDockWidget* timeline = m_window.m_pTimelineDock;
    // A's automatic denoise searched its level on opening.
    EXPECT_FALSE(dock->m_bDeNoiseAutoLevelSearch);
    // One undo point at level 0 gives the timeline something the new project must clear.
    documents().setUndo();
    ASSERT_EQ(timeline->entryCount(), 1);
    ASSERT_EQ(m_window.undoLevel(), 0);
    // Moving the radar off its centre of 0.5 and changing both button groups leaves dock state
    // that differs from the defaults checked below.
    dock->updateRadar(0.2f, 0.3f);
    ASSERT_NE(dock->m_fRadarActualX, 0.5f);
    const QImage radarOfA = dock->m_pRadarLabel->pixmap().toImage();
    dock->m_pDeNoiseViewButtons[3]->click();
    dock->m_pDeNoiseRGBButtons[2]->click();
    // Texture slot 7 is filled so the test can see that the new project empties the engine's
    // textures.
    MP_AllocTexture(7, 4, 4, 3, 0);
    ASSERT_NE(MP_GetTextureData(7), nullptr);

    ASSERT_TRUE(documents().newProject());

    EXPECT_EQ(m_window.m_pExposureSeries, nullptr);
    // The timeline and the undo action reach no folder of A.
    EXPECT_EQ(timeline->entryCount(), 0);
    EXPECT_EQ(timeline->highestEntry(), -1);
    EXPECT_EQ(m_window.undoLevel(), -1);
    EXPECT_FALSE(m_window.getUndoAct->isEnabled());
    // The icon name follows the undo level: "UndoLaden" at level -1, "UndoLaden01" at level 0 and
    // "UndoLaden02" at level 1, as the timeline test below shows.
    EXPECT_EQ(m_window.getUndoAct->icon().name(), "UndoLaden");
    EXPECT_EQ(documents().changesSinceUndo(), 0);
    EXPECT_FALSE(m_window.timelineWindowAct->isEnabled());
    EXPECT_FALSE(m_window.saveProjectAct->isEnabled());
    EXPECT_FALSE(m_window.saveProjectAsAct->isEnabled());
    // The dock's views and magnifier start again; the level search is armed.
    EXPECT_TRUE(dock->m_bDeNoiseAutoLevelSearch);
    EXPECT_TRUE(dock->m_pDeNoiseViewButtons[0]->isChecked());
    EXPECT_FALSE(dock->m_pDeNoiseViewButtons[3]->isChecked());
    EXPECT_TRUE(dock->m_pDeNoiseRGBButtons[9]->isChecked());
    EXPECT_FALSE(dock->m_pDeNoiseRGBButtons[2]->isChecked());
    EXPECT_FLOAT_EQ(dock->m_fRadarActualX, 0.5f);
    EXPECT_FLOAT_EQ(dock->m_fRadarActualY, 0.5f);
    const QImage emptyRadar = dock->m_pRadarLabel->pixmap().toImage();
    EXPECT_NE(emptyRadar, radarOfA);
    // Clearing the radar again gives the same pixmap, which shows the new project left the radar
    // in its cleared state.
    dock->clearRadarImage();
    EXPECT_EQ(dock->m_pRadarLabel->pixmap().toImage(), emptyRadar);
    EXPECT_EQ(MP_GetTextureData(7), nullptr);
    EXPECT_TRUE(m_window.m_pInfoDockWidgetStart->isVisible());
    EXPECT_FALSE(m_window.infoAct->isEnabled());

    const QString photoB = writeNoisyPhoto(m_photoB);
    documents().loadImage(photoB, true);
    ASSERT_NE(m_window.m_pExposureSeries, nullptr);
    EXPECT_EQ(masterPath(), photoB);
    // After loading B the timeline stays empty, so no entry of A comes back with the new photo.
    EXPECT_EQ(timeline->entryCount(), 0);
    EXPECT_FALSE(m_window.getUndoAct->isEnabled());
    // The level search ran again for B.
    EXPECT_FALSE(dock->m_bDeNoiseAutoLevelSearch);
}

// A preset preview whose stop came too late is still inside its chain and
// holds the engine: New project frees the scratch buffer and the textures
// only once that run has let go.
TEST_F(MainWindowDocumentLife, ANewProjectFreesTheEngineOnlyOnceARunningPreviewLetsGo)
{
    // A 1 MiB scratch buffer plus texture slot 7 are the engine memory that must outlive the
    // running preview.
    constexpr uint64_t kScratch = 1u << 20;
    ASSERT_NE(MP_GetScratchBuffer(kScratch), nullptr);
    MP_AllocTexture(7, 4, 4, 3, 0);
    ASSERT_NE(MP_GetTextureData(7), nullptr);
    std::atomic<bool> holding{false};
    std::atomic<bool> freedUnderTheRun{false};
    // The thread stands in for a late preset preview: it holds the engine run guard for one second
    // and checks every 5 ms whether the buffer shrank or the texture vanished while it held the
    // guard.
    std::thread preview([&] {
        const CEngineRunGuard engine(&engineRunLock());
        holding = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < end) {
            if (MP_GetScratchBufferCapacity() < kScratch || MP_GetTextureData(7) == nullptr)
                freedUnderTheRun = true;
            QThread::msleep(5);
        }
    });
    // Spinning until the guard is held makes sure newProject starts while the run still owns the
    // engine.
    while (!holding)
        QThread::yieldCurrentThread();

    ASSERT_TRUE(documents().newProject());
    preview.join();

    // Together these checks require the engine memory to end up freed, with the thread never
    // having seen it freed under its guard.
    EXPECT_FALSE(freedUnderTheRun);
    EXPECT_EQ(MP_GetScratchBufferCapacity(), 0u);
    EXPECT_EQ(MP_GetTextureData(7), nullptr);
    EXPECT_EQ(m_window.m_pExposureSeries, nullptr);
}

TEST_F(MainWindowDocumentLife, EditsAreCountedAndTheTimelineKeepsThemBeforeLoadingAnOlderPoint)
{
    HDRTimelineDockWidget* timeline = m_window.m_pTimelineDock;
    // Right after setUndo the counter reads 2, the highlight threshold, so each following edit
    // pushes it above: 3 after the chain run, 4 after enabling recalculate, 5 after CalcHDR.
    documents().setUndo();
    EXPECT_EQ(documents().changesSinceUndo(), 2);
    EXPECT_EQ(m_window.getUndoAct->icon().name(), "UndoLaden01");
    ASSERT_TRUE(timeline->entryLabel(0)->isHighlighted());
    // Save is disabled first so that its re-enabling shows the chain run counted as a savable
    // edit.
    m_window.saveProjectAct->setEnabled(false);

    // A chain run is an edit: counted and savable.
    CPostProcessing* chain = m_window.defaultPostProcessing();
    chain->refreshRequested = true;
    m_window.updatePostProcessing(chain, nullptr);
    EXPECT_EQ(documents().changesSinceUndo(), 3);
    EXPECT_TRUE(m_window.saveProjectAct->isEnabled());
    // Above 2 the timeline loses its highlight.
    EXPECT_FALSE(timeline->entryLabel(0)->isHighlighted());
    // Enabling the recalculate button is one more.
    m_window.m_pImagePreview->setRefreshEnabled(true);
    EXPECT_EQ(documents().changesSinceUndo(), 4);
    // So is every new result of the series.
    m_window.m_pExposureSeries->CalcHDR(true);
    EXPECT_EQ(documents().changesSinceUndo(), 5);

    // Loading the older point first keeps the edits as a new point.
    timeline->loadButton(0)->click();
    // With 5 changes the click first stores the edits as a new point: two entries, level 1, icon
    // "UndoLaden02", and the loaded older point highlighted.
    EXPECT_EQ(timeline->entryCount(), 2);
    EXPECT_EQ(m_window.undoLevel(), 1);
    EXPECT_EQ(m_window.getUndoAct->icon().name(), "UndoLaden02");
    EXPECT_TRUE(timeline->entryLabel(0)->isHighlighted());
    EXPECT_FALSE(timeline->entryLabel(1)->isHighlighted());
    ASSERT_NE(m_window.m_pExposureSeries, nullptr);

    // With few changes the load button only loads.
    const int counted = documents().changesSinceUndo();
    ASSERT_LE(counted, 3);
    // With at most 3 changes since the last point, the click adds no entry and leaves the level at
    // 1.
    timeline->loadButton(1)->click();
    EXPECT_EQ(timeline->entryCount(), 2);
    EXPECT_EQ(m_window.undoLevel(), 1);

    // Taking back the newest point lowers the level and its icon.
    documents().getUndo();
    EXPECT_EQ(timeline->entryCount(), 1);
    EXPECT_EQ(m_window.undoLevel(), 0);
    EXPECT_EQ(m_window.getUndoAct->icon().name(), "UndoLaden01");
    EXPECT_TRUE(m_window.getUndoAct->isEnabled());
}

TEST_F(MainWindowDocumentLife, SavingWithoutAChainResultRunsTheDefaultChainFirst)
{
    const QTemporaryDir out;
    // The editing stage is required, and the current chain is cleared, so the save has no result
    // of its own and must run one.
    ASSERT_FALSE(m_window.seriesStageShown());
    m_window.m_pCurrentPostProcessing = nullptr;
    const int before = chainRuns(m_recorder);
    ASSERT_TRUE(documents().saveResultImage(out.filePath("result.tiff")));
    // One colour-denoise call means exactly one chain run, and that chain becomes the current one.
    EXPECT_EQ(chainRuns(m_recorder), before + 1);
    EXPECT_EQ(m_window.m_pCurrentPostProcessing, m_window.defaultPostProcessing());

    // A current result of the series' size is written as it is.
    ASSERT_TRUE(documents().saveResultImage(out.filePath("again.tiff")));
    EXPECT_EQ(chainRuns(m_recorder), before + 1);
}

namespace {

// The using-declarations make protected window members public, so the case builders can reach the
// crop, panorama, player and stencil windows.
class CNewProjectWindow : public CTestMainWindow {
public:
    using HDRMainWindow::m_pCropWindowSeries;
    using HDRMainWindow::m_pPanoramaView;
    using HDRMainWindow::m_pSequencePlayer;
    using HDRMainWindow::m_pStencilPainter;
};

// The engine's state when the save question of a new project comes.
struct SAtTheQuestion {
    // The defaults, asked false and editMode -1, tell "no question came" apart from a real answer.
    bool asked = false;
    float r = 0, g = 0, b = 0;
    int editMode = -1;
};

// A state of one neighbour of the window as a user leaves it, and whether
// it is back at the neighbour's default.
struct SNeighbourCase {
    // change must move the neighbour off its default, which is checked before the new project;
    // atDefault is checked again after it.
    const char* what;
    std::function<void()> change;
    std::function<bool()> atDefault;
};

// The window over the shipped preset library (the program folder's
// "settings"), with a photo open in the editing stage.
class MainWindowNewProjectResets : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sOld = QDir::currentPath();
        // The current folder becomes the temporary one before the library is installed, and
        // TearDown restores the old one.
        QDir::setCurrent(m_Folder.path());
        installPresetLibrary();
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        // The save prompt setting is kept because a preparation case sets it to 1; TearDown puts
        // it back.
        m_iSavePrompt = MP_GetSavePrompt();
        HDRMainWindow::setQuestionSeam([this](const QString&, const QString&) {
            m_atQuestion.asked = true;
            // The seam samples the engine's state during the question itself, because later steps
            // of the new project set the weights and the edit mode again.
            MP_GetLumWeights(&m_atQuestion.r, &m_atQuestion.g, &m_atQuestion.b);
            m_atQuestion.editMode = MP_GetEditMode();
            return false;
        });
        m_pWindow = std::make_unique<CNewProjectWindow>();
        m_pWindow->show();
        m_pWindow->documents()->loadImage(writeNoisyPhoto(m_Folder), true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
        // Triggering only when unchecked avoids turning the stage off; a checkable action's
        // trigger toggles it.
        if (!m_pWindow->postProcessingAct->isChecked())
            m_pWindow->postProcessingAct->trigger();
        // At least two tiles are needed because the presets cases use the tile at index 1.
        ASSERT_GT(m_pWindow->m_pPresetsDockWidget->presetGroupBoxCount(), 1);
    }
    void TearDown() override
    {
        // The window goes first, while the seam and the folder it may use still stand.
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
        MP_SetSavePrompt(m_iSavePrompt);
        QDir::setCurrent(m_sOld);
    }

    QTemporaryDir m_Folder;
    QString m_sOld;
    int m_iSavePrompt = 1;
    SAtTheQuestion m_atQuestion;
    CContinueClicker m_clicker;
    CCapturedOutput m_quiet;
    std::unique_ptr<CNewProjectWindow> m_pWindow;
};

bool near(float a, float b) { return std::abs(a - b) < 0.011f; }

std::vector<SNeighbourCase> operatorDockCases(CNewProjectWindow& w)
{
    HDROperatorDockWidget* dock = w.m_pHDROperatorDock;
    // The HDR preset's default is index 3, so setting index 0 is a visible change.
    return {
        {"HDR preset", [dock] { dock->presetComboBox()->setCurrentIndex(0); },
         [dock] { return dock->presetComboBox()->currentIndex() == 3; }},
        {"depth-map smoothing", [dock] { dock->depthmapSmoothSlider()->setValueNormalized(0.9f); },
         [dock] { return near(dock->depthmapSmoothSlider()->valueNormalized(), 0.5f); }},
        {"depth-map inversion", [dock] { dock->depthmapInvertButton()->click(); },
         [dock] { return !dock->depthmapInvertButton()->isChecked(); }},
    };
}

// Before the save question: the options' luminance weights in the engine,
// no weight editing, and the RAW development's de-ghosting taken over by the
// operator dock. (Later steps set weights and editing again, so the first
// two are looked at when the question comes.)
std::vector<SNeighbourCase> preparationCases(CNewProjectWindow& w, const SAtTheQuestion& at)
{
    HDROperatorDockWidget* dock = w.m_pHDROperatorDock;
    HDRRAWDevelopmentWindow* raw = g_pRawDevelopmentWindow;
    HDROptionsWindow* options = w.m_pOptionsWindow;
    QAction* save = w.saveProjectAct;
    return {
        {"engine luminance weights",
         [options, save] {
             // Save prompt 1 and an enabled save action make the new project ask its question,
             // which the seam records.
             MP_SetSavePrompt(1);
             save->setEnabled(true);
             options->setLuminanceWeights(0.2f, 0.5f, 0.3f);
             // The engine weights 0.6/0.3/0.1 differ from the options' 0.2/0.5/0.3, so matching at
             // the question shows the options' weights were put into the engine first.
             MP_SetLumWeights(0.6f, 0.3f, 0.1f);
         },
         [&at] { return at.asked && near(at.r, 0.2f) && near(at.g, 0.5f) && near(at.b, 0.3f); }},
        {"weight editing", [] { MP_SetEditMode(1); }, [&at] { return at.asked && at.editMode == 0; }},
        {"de-ghosting from the RAW development",
         [raw] {
             // Toggling the group and setting sharpness 0.8 give the operator dock a RAW state it
             // can only match by taking it over.
             raw->m_pDeGhostGroupBox->setChecked(!raw->isDeGhostEnabled());
             raw->m_pDeGhostSlider->setValueNormalized(0.8f);
         },
         [dock, raw] {
             const SRawDeghostState s = dock->deghostSettings();
             return s.group == raw->isDeGhostEnabled() && near(s.sharpness, 0.8f);
         }},
    };
}

std::vector<SNeighbourCase> presetsCases(CNewProjectWindow& w)
{
    HDRPresetsDockWidget* presets = w.m_pPresetsDockWidget;
    HDRPresetGroupBox* tile = presets->presetGroupBoxAt(1);
    // stored returns a reference into the tile's first operator's first value, so a case can both
    // edit the value and later read back what the reset left.
    const auto stored = [tile]() -> float& { return tile->m_pPostProcessing->operators[0].parameters[0].pfValues[0]; };
    // The file's value is captured before any change, and the edit adds 0.25, so the two always
    // differ.
    const float fromFile = stored();
    QScrollBar* scroll = presets->tileArea()->verticalScrollBar();
    // Reset means no tile is still marked as applied or highlighted.
    const auto noneMarked = [presets] {
        for (const HDRPresetGroupBox* t : presets->m_lPresetGroupBoxes)
            if (t->m_bApplied || t->isHighlighted())
                return false;
        return true;
    };
    return {
        {"preset search", [presets] { presets->searchLineEdit()->setText("ISO"); },
         [presets] { return presets->searchLineEdit()->text().isEmpty(); }},
        {"applied tile", [presets, tile] { presets->labelClicked(tile); }, noneMarked},
        {"edited tile",
         [tile, stored, fromFile] {
             stored() = fromFile + 0.25f;
             tile->setResetEnabled(true);
         },
         [tile, stored, fromFile] { return stored() == fromFile && !tile->isResetEnabled(); }},
        {"tile scroll position", [scroll] { scroll->setValue(scroll->maximum()); },
         [scroll] { return scroll->value() == 0; }},
    };
}

std::vector<SNeighbourCase> viewDockCases(CNewProjectWindow& w)
{
    HDRExposureDockWidget* exposures = w.m_pExposureSeriesDock;
    HDRExifDockwidget* exif = w.m_pExifDock;
    HDRPanoramaView* panorama = w.m_pPanoramaView;
    CCompareDockWidget* compare = w.m_pCompareDock;
    // Defaults here: weight preset index 1, EXIF section 0 open and 3 closed, a manual panorama
    // camera at the default SCamera's yaw, and compare orientation 0 not flipped.
    std::vector<SNeighbourCase> cases = {
        {"exposure weight preset", [exposures] { exposures->presetCombo()->setCurrentIndex(3); },
         [exposures] { return exposures->presetCombo()->currentIndex() == 1; }},
        {"EXIF sections",
         [exif] {
             exif->section(0)->setExpanded(false);
             exif->section(3)->setExpanded(true);
         },
         [exif] { return exif->section(0)->isExpanded() && !exif->section(3)->isExpanded(); }},
        {"panorama camera",
         [panorama] {
             panorama->automaticButton()->click();
             panorama->camera().yaw = 1.0f;
         },
         [panorama] {
             return !panorama->automaticButton()->isChecked() && !panorama->camera().automatic &&
                    panorama->camera().yaw == HDRPanoramaView::SCamera().yaw;
         }},
        {"compare line",
         [compare] {
             compare->orientationButton(1)->setChecked(true);
             compare->flipButton()->setChecked(true);
         },
         [compare] {
             return compare->orientationButton(0)->isChecked() && !compare->isFlipped() &&
                    !compare->flipButton()->isChecked();
         }},
    };
    // The same case runs on both crop windows; the non-ASCII subtitle checks that any text at all
    // is cleared.
    for (CCropWindow* crop : {w.m_pCropWindow, w.m_pCropWindowSeries})
        cases.push_back({crop == w.m_pCropWindow ? "result crop window" : "series crop window",
                         [crop] {
                             crop->helperGroup()->button(1)->click();
                             crop->subtitleEdit()->setText("Gruß");
                         },
                         [crop] {
                             return crop->data().iHelperMode == 0 && crop->data().strText.isEmpty() &&
                                    crop->subtitleEdit()->text().isEmpty();
                         }});
    return cases;
}

std::vector<SNeighbourCase> toolWindowCases(CNewProjectWindow& w)
{
    CStencilPainter* painter = w.m_pStencilPainter;
    CSequencePlayer* player = w.m_pSequencePlayer;
    return {
        {"stencil units",
         [painter] {
             // One stencil at (0.4, 0.4) and shown sources leave state off the default of zero
             // active stencils with sources hidden.
             painter->imageLabel()->table().addStencil(QPointF(0.4, 0.4));
             painter->OnShowSources(true);
         },
         [painter] { return painter->imageLabel()->table().activeCount() == 0 && !painter->m_bShowSources; }},
        {"sequence player",
         [player] {
             // Mode 1 with blending clicked off leaves the player off its default of mode 0 with
             // blending on.
             player->modeButton(1)->click();
             player->blendButton()->click();
         },
         [player] { return player->state().m_iMode == 0 && player->state().m_bImageBlend; }},
    };
}

}  // namespace

// Every neighbour the user changed is back at its default after a new
// project, so nothing of the old document goes into the next one.
TEST_F(MainWindowNewProjectResets, EveryNeighbourStartsAgainFromItsDefault)
{
    CNewProjectWindow& w = *m_pWindow;
    std::vector<SNeighbourCase> cases;
    for (auto* group : {&operatorDockCases, &presetsCases, &viewDockCases, &toolWindowCases})
        for (SNeighbourCase& c : (*group)(w))
            cases.push_back(std::move(c));
    // The engine's state last: the other changes run the window's own steps.
    for (SNeighbourCase& c : preparationCases(w, m_atQuestion))
        cases.push_back(std::move(c));
    // All changes are made before the single new project, so one reset must restore every
    // neighbour at once.
    for (const SNeighbourCase& c : cases) {
        c.change();
        EXPECT_FALSE(c.atDefault()) << c.what << ": the change did not take";
    }

    ASSERT_TRUE(w.documents()->newProject());

    ASSERT_EQ(w.m_pExposureSeries, nullptr);
    for (const SNeighbourCase& c : cases)
        EXPECT_TRUE(c.atDefault()) << c.what;
}
