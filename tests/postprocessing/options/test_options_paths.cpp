// A chosen program that is the running program itself.
#include "postprocessing/options/OptionsPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OptionsPaths : public ::testing::Test {
protected:
    // Writes a tiny shell script with owner read and write permissions, plus owner execute when
    // executable is set.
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

TEST_F(OptionsPaths, OwnProgramIsRecognisedThroughLinks)
{
    const QString program = makeFile("mireval", true);
    const QString other = makeFile("other", true);
    const QString link = m_dir.filePath("to-program");
    // A symbolic link to the program. isOwnProgram has to resolve it to match.
    ASSERT_TRUE(QFile::link(program, link));
    EXPECT_TRUE(isOwnProgram(link, program));
    EXPECT_TRUE(isOwnProgram(program, program));
    EXPECT_FALSE(isOwnProgram(other, program));
    // A path that does not exist is never the own program, even when compared with itself.
    EXPECT_FALSE(isOwnProgram(m_dir.filePath("missing"), m_dir.filePath("missing")));
}

} // namespace
