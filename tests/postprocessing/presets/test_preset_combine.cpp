// The combine window: its choices, the combination and its files.
#include "DockFixture.h"

#include "postprocessing/presets/HDRPresetCombineWindow.h"

#include "GUI/Controls.h"
#include "GUI/HDRExposureLabel.h"

namespace {

class PresetCombine : public DockFixture {
protected:
    void SetUp() override
    {
        DockFixture::SetUp();
        // Preset a has the host's current time as its stamp. b and c have small stamps.
        writePreset(system("mirevalpp_v2_a.ini"), "web", "a", 1800000000);
        writePreset(system("mirevalpp_v2_b.ini"), "web", "b", 2);
        writePreset(system("mirevalpp_v2_c.ini"), "raw", "c", 3);
        QSettings c(system("mirevalpp_v2_c.ini"), QSettings::IniFormat);
        // c's first operator is made inactive, and a second, active operator with no parameters is
        // added.
        c.setValue("Operator_000000/bActive", false);
        c.setValue("Operator_000001/Kernel", "MP_calcPixelBasicTools");
        c.setValue("Operator_000001/bActive", true);
        c.sync();
        makeDock();
        // The window works over the dock, so the dock is built first. TearDown destroys the window
        // before the dock.
        m_pWindow = std::make_unique<HDRPresetCombineWindow>(nullptr, m_pDock.get());
    }
    void TearDown() override
    {
        m_pWindow.reset();
        DockFixture::TearDown();
    }
    QStringList workingFiles() const
    {
        // The combine window's temporary files plus the user presets it creates, sorted by name
        // for stable comparison.
        return QDir(m_host.user()).entryList({"_temp*.ini", "mirevalpp_vu_*.ini"}, QDir::Files, QDir::Name);
    }

    std::unique_ptr<HDRPresetCombineWindow> m_pWindow;
};

TEST_F(PresetCombine, OpensWithTheSelectedPresetAsAAndTheFirstAsB)
{
    // Tile 2 is c. With it selected, A starts as c and B as the first preset, a.
    m_pDock->selectPresetGroupBox(tile(2));
    m_pWindow->show();
    EXPECT_EQ(m_pWindow->m_pPresetAComboBox->currentText(), "raw c");
    EXPECT_EQ(m_pWindow->m_pPresetBComboBox->currentText(), "web a");
    EXPECT_EQ(m_pWindow->m_pPresetAComboBox->count(), 3);
    EXPECT_EQ(m_pWindow->m_sResultFilePath, user("mirevalpp_vu_000000.ini"));
    m_pWindow->m_pPresetAGroupBox->setHighlighted(true);
    // Highlighting the A box is refused, so it stays unhighlighted.
    EXPECT_FALSE(m_pWindow->m_pPresetAGroupBox->isHighlighted());
    EXPECT_EQ(m_pWindow->m_pResultGroupBox->m_pPreviewLabel->size(), QSize(504, 320));
    const CPostProcessing& result = *m_pWindow->m_pResultGroupBox->m_pPostProcessing;
    EXPECT_EQ(result.displayName, "c + a");
    EXPECT_EQ(result.category, "user");
    // c's two operators come first, then a's one, in the order A then B.
    ASSERT_EQ(result.operators.size(), 3);
    EXPECT_FALSE(result.operators[0].bActive);  // A's inactive operator stays inactive
    EXPECT_TRUE(result.operators[1].bActive);
    EXPECT_EQ(workingFiles(), QStringList({"_tempA.ini", "_tempB.ini", "mirevalpp_vu_000000.ini"}));
    m_pWindow->cancelClicked();
    // Cancelling removes the temporary files and the result, and the dock keeps its three presets.
    EXPECT_TRUE(workingFiles().isEmpty());
    EXPECT_EQ(m_pDock->presetGroupBoxCount(), 3);
}

TEST_F(PresetCombine, APresetWithItselfDoublesItsOperatorsUnderAFreshStamp)
{
    m_pWindow->show();
    // Without a selection, A is the first preset, so choosing index 0 for B combines a with
    // itself.
    m_pWindow->m_pPresetBComboBox->setCurrentIndex(0);
    const CPostProcessing& result = *m_pWindow->m_pResultGroupBox->m_pPostProcessing;
    EXPECT_EQ(result.operators.size(), 2);
    EXPECT_EQ(result.displayName, "a + a");
    // Now is taken by preset a: the next free second.
    EXPECT_EQ(result.timeStamp, 1800000001);
    m_host.m_sText = "doppelt";
    m_pWindow->confirmClicked();
    EXPECT_FALSE(m_pWindow->isVisible());
    ASSERT_EQ(m_pDock->presetGroupBoxCount(), 4);
    EXPECT_EQ(tile(3)->m_pPostProcessing->displayName, "doppelt");
    EXPECT_EQ(tile(3)->m_pPostProcessing->filePath, user("mirevalpp_vu_000000.ini"));
    // After confirming, the temporary files are gone and only the new user preset remains. It is
    // added as a fourth tile, applied and counted as created.
    EXPECT_EQ(QStringList(workingFiles()), QStringList({"mirevalpp_vu_000000.ini"}));
    EXPECT_EQ(appliedTitles().last(), "user doppelt");
    EXPECT_EQ(m_host.m_counters, QStringList({"m_iPresetCreated"}));
}

// A name of nothing or of blanks only is told and refused: the window stays
// open with its proposal, and no preset is made.
TEST_F(PresetCombine, AnEmptyNameIsRefusedAndTheProposalKept)
{
    m_pWindow->show();
    m_host.m_bAnswer = true;
    for (const char* name : {"", "  \t "}) {
        SCOPED_TRACE(name);
        // Messages are cleared on each round, so exactly one message is expected per name.
        m_host.m_messages.clear();
        m_host.m_sText = name;
        m_pWindow->confirmClicked();
        EXPECT_TRUE(m_pWindow->isVisible());
        EXPECT_EQ(m_pWindow->m_pResultGroupBox->m_pPostProcessing->displayName, "a + a");
        ASSERT_EQ(m_host.m_messages.size(), 1);
        EXPECT_TRUE(m_host.m_messages[0].contains("braucht einen Namen")) << m_host.m_messages[0].toStdString();
    }
    EXPECT_TRUE(m_host.m_counters.isEmpty());
    m_pWindow->close();
    EXPECT_TRUE(workingFiles().isEmpty());
    EXPECT_EQ(m_pDock->presetGroupBoxCount(), 3);
}

// Two presets without an operator make no preset: the result shows none and
// the combine is refused with a word.
TEST_F(PresetCombine, PresetsWithoutOperatorsMakeNoPreset)
{
    // The window is dropped first, because the dock it uses is rebuilt below over the changed
    // files.
    m_pWindow.reset();
    int stamp = 0;
    for (const char* name : {"a", "b"}) {
        const QString path = system(QString("mirevalpp_v2_%1.ini").arg(name));
        ASSERT_TRUE(QFile::remove(path));
        // a and b are rewritten with no operator, with stamps 1 and 2.
        writePreset(path, "web", name, ++stamp, QString(), false);
    }
    makeDock();
    m_pWindow = std::make_unique<HDRPresetCombineWindow>(nullptr, m_pDock.get());
    m_pWindow->show();
    m_pWindow->m_pPresetBComboBox->setCurrentIndex(1);
    EXPECT_EQ(m_pWindow->m_pPresetAComboBox->currentText(), "web a");
    EXPECT_EQ(m_pWindow->m_pPresetBComboBox->currentText(), "web b");
    // With no operator to show, the result tile has no title. The temporary files still exist, but
    // no result file does.
    EXPECT_EQ(m_pWindow->m_pResultGroupBox->title(), "");
    EXPECT_EQ(workingFiles(), QStringList({"_tempA.ini", "_tempB.ini"}));
    m_host.m_bAnswer = true;
    m_host.m_sText = "leer";
    m_pWindow->confirmClicked();
    EXPECT_TRUE(m_pWindow->isVisible());
    ASSERT_EQ(m_host.m_messages.size(), 1);
    EXPECT_TRUE(m_host.m_messages[0].contains("keine Filter")) << m_host.m_messages[0].toStdString();
    m_pWindow->close();
    EXPECT_TRUE(workingFiles().isEmpty());
    EXPECT_EQ(m_pDock->presetGroupBoxCount(), 3);
}

TEST_F(PresetCombine, ACancelledNameKeepsTheWindowAndClosingLeavesNoFiles)
{
    m_pWindow->show();
    // Refusing the name dialog leaves the window open with nothing made.
    m_host.m_bAnswer = false;
    m_pWindow->confirmClicked();
    EXPECT_TRUE(m_pWindow->isVisible());
    // Closing the window, not only cancelling, removes the working files.
    m_pWindow->close();
    EXPECT_TRUE(workingFiles().isEmpty());
    EXPECT_EQ(m_pDock->presetGroupBoxCount(), 3);
}

}  // namespace
