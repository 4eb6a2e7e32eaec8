// The options window's accessor rules and the preview timer lock.
#include "AppTestEnvironment.h"

#include "app/windows/OptionAccessors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

TEST(OptionAccessors, FoldersAndEditors)
{
    QTemporaryDir dir;
    EXPECT_EQ(existingFolderOrCurrent(dir.path()), dir.path());
    EXPECT_EQ(existingFolderOrCurrent(dir.filePath("missing")), QDir::currentPath());
    EXPECT_EQ(existingFolderOrCurrent(QString()), QDir::currentPath());

    const QString tool = dir.filePath("EDITOR.EXE");
    const QString text = dir.filePath("notes.txt");
    ASSERT_TRUE(AppTest::writeFile(tool, "#!/bin/sh\n"));
    ASSERT_TRUE(AppTest::writeFile(text, "text"));
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(externalEditorPathIfValid(tool), tool);
    EXPECT_EQ(externalEditorPathIfValid(text), QString());
    EXPECT_EQ(externalEditorPathIfValid(dir.filePath("gone")), QString());
    EXPECT_EQ(externalEditorPathIfValid(dir.path()), QString());
}

TEST(OptionAccessors, UndoLevels)
{
    const int expected[][2] = {{0, 1},  {1, 5},         {2, 10}, {3, 20},
                               {4, 50}, {5, 134217727}, {6, 1},  {-1, 1}};
    for (const auto& c : expected)
        EXPECT_EQ(undoLevelsForIndex(c[0]), c[1]) << c[0];
}

TEST(OptionAccessors, NestedLocksRestartTheTimerOnce)
{
    QTimer timer;
    timer.start(1000);
    registerPresetsPreviewTimer(&timer);
    EXPECT_EQ(takePostProcessingTimerLock(), 1);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(takePostProcessingTimerLock(), 2);
    EXPECT_EQ(releasePostProcessingTimerLock(), 1);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(releasePostProcessingTimerLock(), 0);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 20);

    timer.stop();
    EXPECT_EQ(releasePostProcessingTimerLock(), 0);  // without a lock
    EXPECT_TRUE(timer.isActive());
    registerPresetsPreviewTimer(nullptr);
}
