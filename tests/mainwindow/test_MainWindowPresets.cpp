// The main window builds the real presets dock over the program folder's
// preset library and the combine window beside it, and answers the dock's
// questions about folders.
#include "MainWindowFixture.h"

#include "postprocessing/presets/HDRPresetCombineWindow.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "postprocessing/presets/PresetsHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(MainWindowPresets, TheDockLoadsTheProgramFoldersLibrary)
{
    QTemporaryDir folder;
    const QString old = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QDir().mkpath("settings");
    const QDir library(MP_SOURCE_DIR "/resources/presets");
    const QStringList names = library.entryList({"mirevalpp_v2_*.ini"}, QDir::Files);
    for (const QString& name : names)
        QFile::copy(library.filePath(name), "settings/" + name);
    {
        CTestMainWindow window;
        auto* dock = window.findChild<HDRPresetsDockWidget*>("m_pPresetsDockWidget");
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(dock->presetGroupBoxCount(), names.size());
        EXPECT_EQ(g_pPresetsDock, dock);
        EXPECT_NE(window.findChild<HDRPresetCombineWindow*>("preset_combine_window"), nullptr);
        EXPECT_EQ(presetsHost().settingsPath(), window.settingsPath());
        EXPECT_TRUE(presetsHost().settingsPath().endsWith('/'));
    }
    EXPECT_EQ(g_pPresetsDock, nullptr);
    QDir::setCurrent(old);
}
