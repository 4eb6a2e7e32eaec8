// The family programs found through their descriptors, the remembered
// choice, and starting a program with an argument list.
#include "mainwindow/family/FamilyPrograms.h"

#include "../MainWindowFixture.h"
#include "GUI/Controls.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Writes a shell script that exits with 0; only when executable is true does the owner get the
// execute bit, so a file written with false is one that cannot be run.
void writeProgram(const QString& path, bool executable = true)
{
    // Creates the parent folders first, because the open below fails if the nested bin folder does
    // not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    file.setPermissions(executable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A descriptor "<file>.ini" for program <bin>/<name>; application empty
// means the program file itself.
void writeDescriptor(const QString& folder, const QString& file, const QString& name, int family, int rank,
                     const QString& application = QString())
{
    // The folder is joined to the file name as it stands, so it must end with a slash.
    QSettings ini(folder + file + ".ini", QSettings::IniFormat);
    ini.setValue("Path", folder + "bin");
    ini.setValue("Display_Name", name);
    ini.setValue("Application", application.isEmpty() ? folder + "bin/" + name : application);
    ini.setValue("Version_Family", family);
    ini.setValue("Version_Version", rank);
}

QStringList names(const std::vector<SFamilyProgram>& list)
{
    QStringList out;
    for (const SFamilyProgram& p : list)
        out.append(p.name);
    return out;
}

}  // namespace

// Of the descriptors written here, only the five names below are expected. "Missing" has no
// program file, NotExec cannot be run, Folder is a directory, H44's Application points at another
// file and F-1 has family -1.
TEST(FamilyPrograms, ListedByFamilyThenRankWhenTheirProgramIsThere)
{
    QTemporaryDir dir;
    const QString f = dir.path() + "/";
    for (const char* name : {"A41", "B43", "C50", "D52", "E47", "F-1", "G43", "H44", "L45"})
        writeProgram(f + "bin/" + name);
    writeProgram(f + "bin/NotExec", false);
    writeProgram(f + "bin/Other");
    writeDescriptor(f, "1", "A41", 4, 1);
    writeDescriptor(f, "2", "B43", 4, 3);
    writeDescriptor(f, "3", "C50", 5, 0);
    writeDescriptor(f, "4", "D52", 5, 2);
    writeDescriptor(f, "5", "E47", 4, 7);
    writeDescriptor(f, "6", "F-1", -1, 0);
    writeDescriptor(f, "7", "G43", 4, 3);
    writeDescriptor(f, "8", "Missing", 4, 0);
    writeDescriptor(f, "9", "NotExec", 4, 0);
    writeDescriptor(f, "a", "H44", 4, 4, f + "bin/Other");
    QDir().mkpath(f + "bin/Folder");
    writeDescriptor(f, "b", "Folder", 4, 0);
    // "Application" through a link to the same file.
    QFile::link(f + "bin/L45", f + "bin/L45link");
    writeDescriptor(f, "c", "L45", 4, 2, f + "bin/L45link");
    std::ostringstream log;
    const std::vector<SFamilyProgram> listed = scanFamilyPrograms(f, log);
    // The expected order puts family 4 before family 5 and, within family 4, a higher
    // Version_Version first. B43 and G43 share 4 and 3.
    EXPECT_EQ(names(listed), QStringList({"B43", "G43", "L45", "A41", "C50"}));
    // Each entry's program is compared with the canonical path of its file.
    EXPECT_EQ(listed[0].program, QFileInfo(f + "bin/B43").canonicalFilePath());
    // The log holds the listed names one per line, between two lines of 61 underscores.
    EXPECT_EQ(log.str(), std::string(61, '_') + "\nLooking for installed Orvik products\nB43\nG43\nL45\nA41\nC50\n" +
                             std::string(61, '_') + "\n");
    std::ostringstream quiet;
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(scanFamilyPrograms(f + "none/", quiet).empty());
}

TEST(FamilyPrograms, TheWindowRemembersTheChoice)
{
    // This test works in the real home folder, so it clears this folder before it starts and again
    // at the end.
    const QString folder = QDir::homePath() + "/Orvik Series/";
    QDir(folder).removeRecursively();
    for (const char* name : {"One", "Two"}) {
        writeProgram(folder + "bin/" + name);
        writeDescriptor(folder, name, name, 4, 1);
    }
    {
        CCapturedOutput quiet;
        CTestMainWindow window;
        EXPECT_EQ(window.m_slOrvikNames, QStringList({"One", "Two"}));
        EXPECT_EQ(window.orvikComboBox->currentIndex(), 0);
        // Choosing an entry in the combo box writes that name to the settings file at once.
        window.orvikComboBox->setCurrentIndex(1);
        EXPECT_EQ(readSelectedExternal(window.settingsPath()), "Two");
    }
    {
        CCapturedOutput quiet;
        CTestMainWindow window;
        EXPECT_EQ(window.orvikComboBox->currentIndex(), 1);
        // Writes a name that no scanned program has.
        ASSERT_TRUE(writeSelectedExternal(window.settingsPath(), "Gone"));
    }
    {
        CCapturedOutput quiet;
        CTestMainWindow window;
        // An unknown stored name falls back to the first entry but leaves the stored name as it
        // is.
        EXPECT_EQ(window.orvikComboBox->currentIndex(), 0);
        EXPECT_EQ(readSelectedExternal(window.settingsPath()), "Gone");
    }
    QDir(folder).removeRecursively();
    QFile::remove(QDir::homePath() + "/Mireval standard/selectedexternal.ini");
}

// The path reaches the program as one argument, whatever it holds.
TEST(FamilyPrograms, StartsWithTheArgumentAsGiven)
{
    QTemporaryDir dir;
    const QString script = dir.path() + "/record.sh";
    const QString out = dir.path() + "/out.txt";
    {
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        // The script writes its argument count and first argument to a .part file and then renames
        // it, so the polling below never reads half-written output.
        file.write(("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out + ".part'\nmv '" + out + ".part' '" + out +
                    "'\n")
                       .toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The name holds quotes, a command substitution and single quotes. If it passed through a
    // shell, "touch pwned" would create a file.
    const QString image = dir.path() + "/my \"best\" $(touch pwned) 'x'.tif";
    ASSERT_TRUE(startProgramDetached(script, {image}));
    QElapsedTimer timer;
    timer.start();
    // The program runs detached, so the test polls for its output every 5 ms for up to 5 s.
    while (!QFile::exists(out) && timer.elapsed() < 5000)
        QThread::msleep(5);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "1\n" + image + "\n");
    EXPECT_FALSE(QFile::exists(dir.path() + "/pwned"));
    EXPECT_FALSE(QFile::exists("pwned"));

    // A missing path, a directory and a file without the execute bit are each refused.
    EXPECT_FALSE(startProgramDetached(dir.path() + "/missing", {image}));
    EXPECT_FALSE(startProgramDetached(dir.path(), {image}));
    QFile::setPermissions(script, QFileDevice::ReadOwner);
    EXPECT_FALSE(startProgramDetached(script, {image}));
    QStringList seen;
    // This hook records each program it is given and reports failure. The now executable script
    // passes the checks and reaches the hook, and startProgramDetached returns the hook's false.
    setProgramStarter([&](const QString& program, const QStringList&) {
        seen.append(program);
        return false;
    });
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(startProgramDetached(script, {image}));
    setProgramStarter(nullptr);
    EXPECT_EQ(seen, QStringList{script});
}
