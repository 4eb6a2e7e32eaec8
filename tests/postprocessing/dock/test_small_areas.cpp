// The export-to-host buttons, the magnifier and the remembered sections.
#include "DockTestSupport.h"

#include "MP_State.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <vector>

// The cases run in order on one dock, so setupExportButtons must set every one of the four buttons
// on each call; otherwise a button shown by an earlier case would still be visible in a later one.
// The lowercase rows show that the application name is matched with its exact case, and the empty
// name and type hide all four buttons.
TEST_F(DockTest, ExportButtonsFollowTheHostExactly)
{
    struct Case {
        const char* application;
        const char* type;
        bool lr, ps, pse, cancel;
    };
    for (const Case& c : {Case{"Photoshop", "FILTER", false, true, false, true},
                          Case{"photoshop", "FILTER", false, false, false, true},
                          Case{"ImageEditorHost", "FILTER", false, true, false, true},
                          Case{"imageeditorhost", "FILTER", false, false, false, true},
                          Case{"Lightroom", "", true, false, false, false},
                          Case{"Photoshop Elements", "filter", false, false, true, false},
                          Case{"", "", false, false, false, false}}) {
        m_pDock->setupExportButtons(QLatin1String(c.application), QLatin1String(c.type));
        EXPECT_EQ(!m_pDock->m_pExportLRButton->isHidden(), c.lr) << c.application;
        EXPECT_EQ(!m_pDock->m_pExportPSButton->isHidden(), c.ps) << c.application;
        EXPECT_EQ(!m_pDock->m_pExportPSEButton->isHidden(), c.pse) << c.application;
        EXPECT_EQ(!m_pDock->m_pExportCancelButton->isHidden(), c.cancel) << c.application;
    }
    EXPECT_EQ(m_pDock->m_pExportPSButton->text(), "  Export -> Photoshop");
    // One click is one call into the host, which the fake counts in m_iExports.
    m_pDock->m_pExportPSButton->click();
    EXPECT_EQ(m_host.m_iExports, 1);
    // Cancel closes without the save question.
    MP_SetSavePrompt(1);
    m_pDock->m_pExportCancelButton->click();
    // Cancel drops the global save-prompt flag to 0 before closing, so the close that follows does
    // not ask about saving.
    EXPECT_EQ(MP_GetSavePrompt(), 0);
    EXPECT_EQ(m_host.m_iCloses, 1);
    // The prompt flag is global engine state, so it is set back to 1 for the tests that run after
    // this one.
    MP_SetSavePrompt(1);
}

class Magnifier : public DockTest {
protected:
    // Fills a three-channel 16-bit master with 0x2000 and a result with 0xE000, so the two halves
    // of the drawn picture differ in their 8-bit red (0x20 against 0xE0). The vectors are fixture
    // members so the raw pointers handed to the host stay valid until the test ends; a second call
    // may reallocate them, which is why both pointers are set again.
    void giveImages(int w, int h, int resultW, int resultH)
    {
        m_master.assign(size_t(w) * h * 3, 0x2000);
        m_result.assign(size_t(resultW) * resultH * 3, 0xE000);
        m_host.m_pMaster = m_master.data();
        m_host.m_pResult = m_result.data();
        m_host.m_masterSize = QSize(w, h);
        m_host.m_resultSize = QSize(resultW, resultH);
    }
    // Reads the radar label's pixmap back as an image so single pixels can be checked.
    QImage picture() const { return m_pDock->m_pRadarLabel->pixmap().toImage(); }
    std::vector<uint16_t> m_master;
    std::vector<uint16_t> m_result;
};

TEST_F(Magnifier, CentreFollowsOnlyValidUnlockedPositions)
{
    struct Step {
        float x, y;
        float actualX, actualY;
    };
    // The first and last steps are taken as the new centre, while (-1,-1) and (0.3,0) leave it at
    // (0.25,0.75). m_fRadarLast is expected to hold the raw input on every step, including the
    // rejected ones.
    for (const Step& s : {Step{0.25f, 0.75f, 0.25f, 0.75f}, Step{-1.0f, -1.0f, 0.25f, 0.75f},
                          Step{0.3f, 0.0f, 0.25f, 0.75f}, Step{0.0f, 0.1f, 0.0f, 0.1f}}) {
        m_pDock->updateRadar(s.x, s.y);
        EXPECT_FLOAT_EQ(m_pDock->m_fRadarActualX, s.actualX) << s.x << "," << s.y;
        EXPECT_FLOAT_EQ(m_pDock->m_fRadarActualY, s.actualY) << s.x << "," << s.y;
        EXPECT_FLOAT_EQ(m_pDock->m_fRadarLastX, s.x);
        EXPECT_FLOAT_EQ(m_pDock->m_fRadarLastY, s.y);
    }
    // Before an image is loaded the picture stays as it was.
    EXPECT_TRUE(m_pDock->m_pRadarLabel->pixmap().isNull());

    // Lock through the shortcut (only visible and over the preview), then unlock.
    m_pDock->show();
    // The dock is shown but the host still reports the mouse outside the preview, so the lock
    // request does nothing.
    m_pDock->OnRadarLock();
    EXPECT_FALSE(m_pDock->m_bRadarLocked);
    m_host.m_bMouseOverPreview = true;
    m_pDock->OnRadarLock();
    EXPECT_TRUE(m_pDock->m_bRadarLocked);
    // While locked, the centre stays at 0.0 from the last valid step, although the new position is
    // still recorded as the last one.
    m_pDock->updateRadar(0.9f, 0.9f);
    EXPECT_FLOAT_EQ(m_pDock->m_fRadarActualX, 0.0f);
    // Unlocking jumps the centre to the last position given while locked, 0.9.
    m_pDock->OnRadarLock();
    EXPECT_FALSE(m_pDock->m_bRadarLocked);
    EXPECT_FLOAT_EQ(m_pDock->m_fRadarActualX, 0.9f);

    // A preview reduced by 2 doubles the position, held to the image.
    MP_ReducePreviewSize(40000, 1000, nullptr, nullptr);
    ASSERT_EQ(MP_GetPreviewReductionFactor(), 2);
    // With a reduction factor of 2, (0.6, 0.2) doubles to (1.2, 0.4); x is held to the image at
    // 1.0 and y stays 0.4.
    m_pDock->updateRadar(0.6f, 0.2f);
    // The global preview size is set back before the checks, so the factor of 2 does not carry
    // into later tests.
    MP_ReducePreviewSize(1000, 1000, nullptr, nullptr);
    EXPECT_FLOAT_EQ(m_pDock->m_fRadarActualX, 1.0f);
    EXPECT_FLOAT_EQ(m_pDock->m_fRadarActualY, 0.4f);

    // Resetting puts both the actual and the last position back at the middle, 0.5, and releases
    // the lock.
    m_pDock->resetRadar();
    EXPECT_FLOAT_EQ(m_pDock->m_fRadarActualX, 0.5f);
    EXPECT_FLOAT_EQ(m_pDock->m_fRadarLastY, 0.5f);
    EXPECT_FALSE(m_pDock->m_bRadarLocked);
}

TEST_F(Magnifier, DrawsSourceLeftResultRightOnlyForEqualSizes)
{
    // A result smaller than the master means nothing is drawn and the pixmap stays null.
    giveImages(400, 300, 200, 150);
    m_pDock->updateRadar(0.5f, 0.5f);
    EXPECT_TRUE(m_pDock->m_pRadarLabel->pixmap().isNull());
    giveImages(400, 300, 400, 300);
    m_pDock->updateRadar(0.5f, 0.5f);
    const QImage image = picture();
    // With equal sizes the picture is 230 by 172: the pixel at x 50 carries the master's red and
    // the one at x 180 carries the result's, so the source is on the left and the result on the
    // right.
    ASSERT_EQ(image.size(), QSize(230, 172));
    EXPECT_EQ(qRed(image.pixel(50, 86)), 0x20);
    EXPECT_EQ(qRed(image.pixel(180, 86)), 0xE0);
    // A click on the label switches the magnifier to mode 1.
    m_pDock->m_pRadarLabel->clicked();
    EXPECT_EQ(m_pDock->m_iRadarMode, 1);
    // Clearing replaces the picture, so the left half no longer shows the master's red.
    m_pDock->clearRadarImage();
    EXPECT_NE(qRed(picture().pixel(50, 86)), 0x20);
}

TEST(CollapsibleState, OnlyStoredKeysChangeTheSectionsAndABusyEngineWritesNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    {
        QSettings s(folder + "collapsibles.ini", QSettings::IniFormat);
        // Only the Radar key is stored, so loading may change only that section.
        s.setValue("PostProcessingDock/Radar", false);
    }
    FakeDockHost host;
    setPostProcessingDockHost(&host);
    auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"));
    // The state the constructor gave is recorded first, so the check can show that loading leaves
    // a section without a stored key alone.
    const bool postBuilt = dock->m_pPostProcessSection->isExpanded();
    // The folder has to be set before loading, or the dock would not read this temporary file.
    dock->setSettingsFolder(folder);
    dock->loadCollapsibleState();
    EXPECT_FALSE(dock->m_pRadarSection->isExpanded());
    EXPECT_EQ(dock->m_pPostProcessSection->isExpanded(), postBuilt);

    // The file is removed so that any later write shows up as the file existing again.
    QFile::remove(folder + "collapsibles.ini");
    // A busy engine must not write the file; the flag is cleared right after so it cannot block
    // the final save.
    MP_SetBusy(1);
    dock->saveCollapsibleStateIfIdle();
    MP_SetBusy(0);
    EXPECT_FALSE(QFile::exists(folder + "collapsibles.ini"));
    // The same holds for animation mode.
    MP_SetAnimMode(1);
    dock->saveCollapsibleStateIfIdle();
    MP_SetAnimMode(0);
    EXPECT_FALSE(QFile::exists(folder + "collapsibles.ini"));
    dock->m_pPostProcessSection->setExpanded(true);
    // An idle save writes both keys: PostProcess now true, and Radar false as it was loaded.
    dock->saveCollapsibleStateIfIdle();
    QSettings written(folder + "collapsibles.ini", QSettings::IniFormat);
    EXPECT_EQ(written.value("PostProcessingDock/PostProcess").toBool(), true);
    EXPECT_EQ(written.value("PostProcessingDock/Radar").toBool(), false);
    // The dock is destroyed while the host is still installed, then the global pointer is cleared
    // so it does not outlive the local host.
    dock.reset();
    setPostProcessingDockHost(nullptr);
}
