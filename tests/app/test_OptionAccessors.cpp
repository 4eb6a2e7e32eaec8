// The options window's accessor rules and the preview timer lock.
#include "AppTestEnvironment.h"

#include "app/windows/OptionAccessors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

// existingFolderOrCurrent answers an existing folder with itself and an empty path with an empty
// string. A path that does not exist, or that names a file, is answered with the current folder
// instead. The "gone" folder is made and then removed so that its path is known not to exist.
TEST(OptionAccessors, AStandardFolderIsAnsweredWhenItExistsAnEmptyOneStaysEmpty)
{
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone");
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    const QString file = dir.filePath("notes.txt");
    ASSERT_TRUE(AppTest::writeFile(file, "text"));
    EXPECT_EQ(existingFolderOrCurrent(dir.path()), dir.path());
    EXPECT_EQ(existingFolderOrCurrent(QString()), QString());
    EXPECT_EQ(existingFolderOrCurrent(gone), QDir::currentPath());
    EXPECT_EQ(existingFolderOrCurrent(file), QDir::currentPath());
}

// Only a file with the execute permission passes, and the link to it is answered with the link's
// own path rather than its target. X.EXE is readable and writable but not executable, so its name
// alone does not make it an editor. A folder, a missing path and an empty path all give an empty
// string.
TEST(OptionAccessors, OnlyAnExecutableRegularFileIsAnEditor)
{
    QTemporaryDir dir;
    const QString tool = dir.filePath("EDITOR.EXE");
    const QString plain = dir.filePath("notes.txt");
    const QString windows = dir.filePath("X.EXE");
    const QString link = dir.filePath("link");
    ASSERT_TRUE(AppTest::writeFile(tool, "#!/bin/sh\n"));
    ASSERT_TRUE(AppTest::writeFile(plain, "text"));
    ASSERT_TRUE(AppTest::writeFile(windows, "MZ"));
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(windows, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(QFile::link(tool, link));
    const struct {
        QString path;
        QString expected;
    } cases[] = {{tool, tool},           {link, link},     {plain, QString()},
                 {windows, QString()},   {dir.path(), QString()},
                 {dir.filePath("gone"), QString()},        {QString(), QString()}};
    for (const auto& c : cases)
        EXPECT_EQ(externalEditorPathIfValid(c.path), c.expected) << c.path.toStdString();
}

// Indexes 0 to 5 map onto the listed level counts. Indexes outside that range, such as 6 and -1,
// fall back to the single level of index 0.
TEST(OptionAccessors, UndoLevels)
{
    const int expected[][2] = {{0, 1},  {1, 5},         {2, 10}, {3, 20},
                               {4, 50}, {5, 134217727}, {6, 1},  {-1, 1}};
    for (const auto& c : expected)
        EXPECT_EQ(undoLevelsForIndex(c[0]), c[1]) << c[0];
}

// The lock counts nesting. The first take stops the registered timer, and each release lowers the
// count by one. Only the release that reaches zero starts the timer again, now with a 20 ms
// interval in place of the 1000 it had.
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
    // A release at zero stays at zero and still starts the stopped timer again.
    EXPECT_TRUE(timer.isActive());
    // The registration is cleared because this timer lives on the stack and is destroyed when the
    // test ends.
    registerPresetsPreviewTimer(nullptr);
}
