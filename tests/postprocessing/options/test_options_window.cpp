// The options window's settings: what a start writes and reads, the
// engine switches it pushes, and the accessors over its controls.
#include "OptionsWindowFixture.h"

#include "GUI/HDRSlider.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>

using T = COptionsWindowTest;

TEST_F(OptionsWindowTest, FirstStartWritesTheDefaults)
{
    // No options file exists yet, so opening the window writes all 27 default keys. The opened
    // window also registers itself as g_pOptionsWindow.
    HDROptionsWindow& w = open();
    EXPECT_EQ(g_pOptionsWindow, &w);
    EXPECT_EQ(storedKeys().size(), 27);
    EXPECT_EQ(stored("external/exportsuffix").toString(), "Mireval");
    EXPECT_EQ(stored("external/saveformat").toInt(), 2);
    EXPECT_EQ(stored("fileformat/m_pFFtifCompressionComboBox").toInt(), 3);
    EXPECT_EQ(stored("fileformat/m_pFFpngCompressionComboBox").toInt(), 2);
    EXPECT_FLOAT_EQ(stored("fileformat/m_pFFjpgQualitySlider").toFloat(), 85.0f / 90.0f);
    EXPECT_EQ(stored("compression/undoamountindex").toInt(), 5);
    EXPECT_DOUBLE_EQ(stored("compression/undosafetymem").toDouble(), 50.0);
    EXPECT_EQ(stored("OpenCL/activated").toInt(), 2);
    EXPECT_FLOAT_EQ(stored("gamma/value").toFloat(), 2.2f);

    EXPECT_EQ(w.undoAmount(), 134217727);
    EXPECT_DOUBLE_EQ(w.undoSafetySpace(), 50.0);
    // The undo safety box allows up to 500, while its value is 50.
    EXPECT_DOUBLE_EQ(T::undoSafety(w)->maximum(), 500.0);
    EXPECT_FLOAT_EQ(w.jpgQuality(), 85.0f / 90.0f);
    EXPECT_EQ(w.exportFormatIndex(), 2);
    EXPECT_TRUE(w.useOriginalPath());
    EXPECT_TRUE(w.toolTipsEnabled());
    EXPECT_TRUE(w.safetyPrompts());
    EXPECT_TRUE(w.showImagePreparationOnImport());
    EXPECT_FALSE(w.autoUndoBeforeRAW() || w.autoUndoBeforeStencil() || w.batchAutoLoadLastFolder() ||
                 w.batchIncludeSubfolders());
    // Opening the window already applies its settings, and the default write succeeds without a
    // warning.
    EXPECT_TRUE(w.wasApplied());
    EXPECT_TRUE(host.warnings.isEmpty());
}

TEST_F(OptionsWindowTest, StoredKeysAreReadAndApplyRewritesAllOfThem)
{
    QTemporaryDir results;
    // An existing results folder, an out-of-range editor index 7 and a key that is not one of the
    // 27.
    store({{"paths/results", results.path()}, {"external/index", 7}, {"hand/added", 1},
           {"external/exportprefix", "pre"}, {"compression/undosafetymem", 12.0}});
    HDROptionsWindow& w = open();
    EXPECT_EQ(w.resultsPath(), results.path());
    EXPECT_EQ(w.projectsPath(), "");
    // Index 7 is out of range, so editor 0 is chosen and its box is checked.
    EXPECT_EQ(w.externalEditorIndex(), 0);
    EXPECT_TRUE(T::editorBoxes(w)[0]->isChecked());
    EXPECT_EQ(w.exportPrefix(), "pre");
    EXPECT_DOUBLE_EQ(w.undoSafetySpace(), 12.0);

    EXPECT_EQ(storedKeys().size(), 27);
    EXPECT_FALSE(storedKeys().contains("hand/added"));
    EXPECT_EQ(stored("paths/results").toString(), results.path());
    // The index is written back corrected to 0, and the missing export suffix is filled with its
    // default.
    EXPECT_EQ(stored("external/index").toInt(), 0);
    EXPECT_EQ(stored("external/exportsuffix").toString(), "Mireval");

    const QString gone = results.path() + "/gone";
    T::paths(w)[0]->setText(gone);
    // An empty projects path reads as "", but a path to a folder that does not exist reads as the
    // current directory.
    EXPECT_EQ(w.projectsPath(), QDir::currentPath());
}

TEST_F(OptionsWindowTest, OpenCLChoiceAndForceMode)
{
    const struct {
        int forceMode;
        QVariant stored;
        bool enabled, checked;
        int forceAfterApply, storedAfterApply;
    } cases[] = {
        {0, 0, true, false, 1, 0},           // the user's "off" is kept
        {0, QVariant(), true, true, 0, 2},   // missing: on
        {1, 2, false, false, 1, 0},          // no OpenCL: stays on the CPU
    };
    for (const auto& c : cases) {
        // The file is removed on each round, so one case's stored value cannot carry into the
        // next.
        QFile::remove(iniPath());
        if (c.stored.isValid())
            store({{"OpenCL/activated", c.stored}});
        // Set before opening, because the window reads the force mode when it starts.
        MP_UI_SetCalcForceMode(c.forceMode);
        HDROptionsWindow& w = open();
        EXPECT_EQ(T::openCL(w)->isEnabled(), c.enabled) << c.forceMode;
        EXPECT_EQ(T::openCL(w)->isChecked(), c.checked) << c.forceMode;
        EXPECT_EQ(int(MP_UI_GetCalcForceMode()), c.forceAfterApply) << c.forceMode;
        EXPECT_EQ(stored("OpenCL/activated").toInt(), c.storedAfterApply) << c.forceMode;
        // Closes the window before the next case opens a new one.
        window.reset();
    }
}

TEST_F(OptionsWindowTest, ApplyPushesGammaAndUndoSaving)
{
    store({{"gamma/value", 1.8}, {"compression/undosave", false}});
    HDROptionsWindow& w = open();
    // Opening applies, so the stored gamma and undo saving reach the engine without a click.
    EXPECT_NEAR(MP_GetGamma(), 1.8f, 1e-6);
    EXPECT_EQ(MP_GetUndoSave(), 0);
    EXPECT_NEAR(w.gamma(), 1.8, 1e-9);
}

TEST_F(OptionsWindowTest, UnknownDiskSizeLeavesOneGiB)
{
    host.disk = -1.0;
    HDROptionsWindow& w = open();
    // With an unknown disk size, both the value and the maximum of the safety box are 1 GiB.
    EXPECT_DOUBLE_EQ(w.undoSafetySpace(), 1.0);
    EXPECT_DOUBLE_EQ(T::undoSafety(w)->maximum(), 1.0);
}

TEST_F(OptionsWindowTest, FailedWriteWarnsOnceNamingTheFile)
{
    HDROptionsWindow& w = open();
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The settings folder lies below an ordinary file, so neither it nor options.ini can be
    // created there.
    host.folder = dir.filePath("file") + "/sub/";
    w.applyClicked();
    // One write that fails gives exactly one warning, and that warning holds the full path of the
    // file it tried to write.
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_TRUE(host.warnings[0].contains(dir.filePath("file") + "/sub/options.ini"));
    EXPECT_EQ(storedKeys().size(), 27);  // the earlier file is untouched
}

TEST_F(OptionsWindowTest, LuminanceWeightsReachTheEngine)
{
    HDROptionsWindow& w = open();
    w.applyLuminanceWeights();
    float r = 0, g = 0, b = 0;
    MP_GetLumWeights(&r, &g, &b);
    // The weights after the window's own apply, within 5e-5.
    EXPECT_NEAR(r, 0.2105f, 5e-5);
    EXPECT_NEAR(g, 0.7368f, 5e-5);
    EXPECT_NEAR(b, 0.0526f, 5e-5);

    w.setLuminanceWeights(0.299f, 0.587f, 0.114f);
    MP_GetLumWeights(&r, &g, &b);
    // The engine holds 0.30, 0.60 and 0.10 rather than the values that were passed in.
    EXPECT_NEAR(r, 0.30f, 1e-6);
    EXPECT_NEAR(g, 0.60f, 1e-6);
    EXPECT_NEAR(b, 0.10f, 1e-6);
    EXPECT_EQ(T::lumPresets(w)->currentIndex(), 3);  // the preset choice stays
}

TEST_F(OptionsWindowTest, EditorAccessorsAndChoice)
{
    QFile script(dir.filePath("editor.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    // Made executable, since only this script and not the missing path is expected back as an
    // editor path.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);

    HDROptionsWindow& w = open();
    T::editors(w)[0]->setText(script.fileName());
    T::editors(w)[1]->setText(dir.filePath("missing"));
    EXPECT_EQ(w.externalEditorPath(0), script.fileName());
    // A missing file and an index past the four editors both give an empty path.
    EXPECT_EQ(w.externalEditorPath(1), "");
    EXPECT_EQ(w.externalEditorPath(4), "");
    EXPECT_EQ(w.editorName(2), "Bildbearbeiter LR4");

    w.setExternalEditorIndex(2);
    // 9 is outside the four editors, so index 2 stays chosen.
    w.setExternalEditorIndex(9);  // ignored
    EXPECT_EQ(w.externalEditorIndex(), 2);
    // Editor 2 was never given a path, so the current path is empty.
    EXPECT_EQ(w.currentExternalEditorPath(), "");
    // Clicking the checked box unchecks it, and the choice falls back to editor 0. That box
    // becomes the only checked one.
    T::editorBoxes(w)[2]->click();  // the chosen box again: back to editor 0
    EXPECT_EQ(w.externalEditorIndex(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(T::editorBoxes(w)[i]->isChecked(), i == 0) << i;
    EXPECT_EQ(w.currentExternalEditorPath(), script.fileName());
    T::editorBoxes(w)[3]->click();
    EXPECT_EQ(w.externalEditorIndex(), 3);
    // The boxes are exclusive: choosing editor 3 unchecks editor 0.
    EXPECT_FALSE(T::editorBoxes(w)[0]->isChecked());
}
