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
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int chainRuns(const CKernelRecorder& recorder)
{
    return int(recorder.names().count(QStringLiteral("MP_calcPixelDeNoiseColor")));
}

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
        for (int i = 0; i < 4; ++i)
            removeDir(userUndoFolder(i));
    }
    QString masterPath() const
    {
        const CExposureSeries* series = m_window.m_pExposureSeries;
        return series && series->m_pMaster ? series->m_pMaster->FilePath() : QString();
    }
    CDocuments& documents() { return *m_window.documents(); }

    QTemporaryDir m_photoA;
    QTemporaryDir m_photoB;
    CKernelRecorder m_recorder;
    CContinueClicker m_clicker;
    CCapturedOutput m_quiet;
    CTestMainWindow m_window;
};

}  // namespace

TEST_F(MainWindowDocumentLife, ANewProjectLeavesNothingOfTheOldPhoto)
{
    HDRPostProcessingDockWidget* dock = m_window.m_pPostProcessingDockWidget;
    HDRTimelineDockWidget* timeline = m_window.m_pTimelineDock;
    // A's automatic denoise searched its level on opening.
    EXPECT_FALSE(dock->m_bDeNoiseAutoLevelSearch);
    documents().setUndo();
    ASSERT_EQ(timeline->entryCount(), 1);
    ASSERT_EQ(m_window.undoLevel(), 0);
    dock->updateRadar(0.2f, 0.3f);
    ASSERT_NE(dock->m_fRadarActualX, 0.5f);
    const QImage radarOfA = dock->m_pRadarLabel->pixmap().toImage();
    dock->m_pDeNoiseViewButtons[3]->click();
    dock->m_pDeNoiseRGBButtons[2]->click();
    MP_AllocTexture(7, 4, 4, 3, 0);
    ASSERT_NE(MP_GetTextureData(7), nullptr);

    ASSERT_TRUE(documents().newProject());

    EXPECT_EQ(m_window.m_pExposureSeries, nullptr);
    // The timeline and the undo action reach no folder of A.
    EXPECT_EQ(timeline->entryCount(), 0);
    EXPECT_EQ(timeline->highestEntry(), -1);
    EXPECT_EQ(m_window.undoLevel(), -1);
    EXPECT_FALSE(m_window.getUndoAct->isEnabled());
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
    dock->clearRadarImage();
    EXPECT_EQ(dock->m_pRadarLabel->pixmap().toImage(), emptyRadar);
    EXPECT_EQ(MP_GetTextureData(7), nullptr);
    EXPECT_TRUE(m_window.m_pInfoDockWidgetStart->isVisible());
    EXPECT_FALSE(m_window.infoAct->isEnabled());

    const QString photoB = writeNoisyPhoto(m_photoB);
    documents().loadImage(photoB, true);
    ASSERT_NE(m_window.m_pExposureSeries, nullptr);
    EXPECT_EQ(masterPath(), photoB);
    EXPECT_EQ(timeline->entryCount(), 0);
    EXPECT_FALSE(m_window.getUndoAct->isEnabled());
    // The level search ran again for B.
    EXPECT_FALSE(dock->m_bDeNoiseAutoLevelSearch);
}

TEST_F(MainWindowDocumentLife, EditsAreCountedAndTheTimelineKeepsThemBeforeLoadingAnOlderPoint)
{
    HDRTimelineDockWidget* timeline = m_window.m_pTimelineDock;
    documents().setUndo();
    EXPECT_EQ(documents().changesSinceUndo(), 2);
    EXPECT_EQ(m_window.getUndoAct->icon().name(), "UndoLaden01");
    ASSERT_TRUE(timeline->entryLabel(0)->isHighlighted());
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

    // Loading the older point first keeps the edits as a new point.
    timeline->loadButton(0)->click();
    EXPECT_EQ(timeline->entryCount(), 2);
    EXPECT_EQ(m_window.undoLevel(), 1);
    EXPECT_EQ(m_window.getUndoAct->icon().name(), "UndoLaden02");
    EXPECT_TRUE(timeline->entryLabel(0)->isHighlighted());
    EXPECT_FALSE(timeline->entryLabel(1)->isHighlighted());
    ASSERT_NE(m_window.m_pExposureSeries, nullptr);

    // With few changes the load button only loads.
    const int counted = documents().changesSinceUndo();
    ASSERT_LE(counted, 3);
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
    ASSERT_FALSE(m_window.seriesStageShown());
    m_window.m_pCurrentPostProcessing = nullptr;
    const int before = chainRuns(m_recorder);
    ASSERT_TRUE(documents().saveResultImage(out.filePath("result.tiff")));
    EXPECT_EQ(chainRuns(m_recorder), before + 1);
    EXPECT_EQ(m_window.m_pCurrentPostProcessing, m_window.defaultPostProcessing());

    // A current result of the series' size is written as it is.
    ASSERT_TRUE(documents().saveResultImage(out.filePath("again.tiff")));
    EXPECT_EQ(chainRuns(m_recorder), before + 1);
}
