// Stored folder and editor paths as the rest of the program gets them.
#include "postprocessing/options/OptionsPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OptionsPaths : public ::testing::Test {
protected:
    QString makeFile(const char* name, bool executable) const
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        QFileDevice::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        file.setPermissions(permissions);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(OptionsPaths, StandardFolderIsAnsweredWhenItExists)
{
    const QString gone = m_dir.filePath("gone");
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir().rmdir(gone));
    EXPECT_EQ(standardFolderPath(m_dir.path()), m_dir.path());
    EXPECT_EQ(standardFolderPath(QString()), QString());
    EXPECT_EQ(standardFolderPath(gone), QDir::currentPath());
}

TEST_F(OptionsPaths, OnlyAnExecutableRegularFileIsAUsableEditor)
{
    const QString script = makeFile("edit.sh", true);
    const QString plain = makeFile("edit.txt", false);
    const QString windows = makeFile("X.EXE", false);
    const QString link = m_dir.filePath("link");
    ASSERT_TRUE(QFile::link(script, link));
    const struct {
        QString path;
        QString expected;
    } cases[] = {{script, script},      {link, link},         {plain, QString()},
                 {windows, QString()},  {m_dir.path(), QString()},
                 {m_dir.filePath("missing"), QString()},      {QString(), QString()}};
    for (const auto& c : cases)
        EXPECT_EQ(usableEditorPath(c.path), c.expected) << c.path.toStdString();
}

TEST_F(OptionsPaths, OwnProgramIsRecognisedThroughLinks)
{
    const QString program = makeFile("mireval", true);
    const QString other = makeFile("other", true);
    const QString link = m_dir.filePath("to-program");
    ASSERT_TRUE(QFile::link(program, link));
    EXPECT_TRUE(isOwnProgram(link, program));
    EXPECT_TRUE(isOwnProgram(program, program));
    EXPECT_FALSE(isOwnProgram(other, program));
    EXPECT_FALSE(isOwnProgram(m_dir.filePath("missing"), m_dir.filePath("missing")));
}

} // namespace
