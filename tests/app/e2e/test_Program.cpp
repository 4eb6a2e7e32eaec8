// The real program with a temporary home: single start per user, hand-over
// of a later start's arguments, installer starts and the files they write.
#include "FileSizeLimit.h"
#include "ProgramRun.h"

#include "plugins/common/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Reads the first start's output until it holds the text.
bool waitForOutput(QProcess& process, QByteArray& output, const QByteArray& text)
{
    // Polls for up to 10 s in 100 ms steps and stops early when the process ends; the final check
    // still counts text from the last read.
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(text) && timer.elapsed() < 10000 &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
    }
    return output.contains(text);
}

// A later start hands its path arguments over resolved against its own
// working folder (the test's).
QString resolved(const QString& name) { return QDir::cleanPath(QDir::current().absoluteFilePath(name)); }

// Killed rather than asked to quit, then waited for, so the QProcess can be destroyed without a
// running child.
void stop(QProcess& process)
{
    process.kill();
    process.waitForFinished();
}

}  // namespace

// A first start, then later starts with arguments, none and non-ASCII ones: each later start must
// exit with 0 and print the hand-over, and the first must print each message it receives.
TEST(Program, LaterStartsHandTheirArgumentsToTheFirst)
{
    CProgramHome home;
    QProcess first;
    home.start(first, {});
    QByteArray output;
    ASSERT_TRUE(CProgramHome::waitUntilStarted(first, output)) << output.constData();

    const QFileInfo socket(home.socketPath());
    ASSERT_TRUE(socket.exists());
    // Any group or other read or write bit left on the socket makes the masked value non-zero.
    EXPECT_EQ(int(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther)),
              0);

    // The running program's log stays whole; the later start reports on
    // its standard output.
    const QByteArray firstLog = readAll(home.settingsFolder() + "startup.log");
    ASSERT_TRUE(firstLog.contains("Starting...")) << firstLog.constData();
    QByteArray handOver;
    // run() waits for the later start to end; it hands over and exits with 0 rather than becoming
    // a second program.
    EXPECT_EQ(home.run({"a", "b"}, &handOver), 0);
    const QString ab = resolved("a") + " " + resolved("b");
    // The log is compared whole, so the later start must not add a single line to it.
    EXPECT_EQ(readAll(home.settingsFolder() + "startup.log"), firstLog);
    EXPECT_TRUE(handOver.contains(
        "Application already running: terminating\nSendMessage: " + ab.toUtf8() + "\n"))
        << handOver.constData();
    EXPECT_TRUE(waitForOutput(first, output, ("Message received: " + ab + "\n").toUtf8()))
        << output.constData();

    // A start without arguments still hands over, as an empty message.
    EXPECT_EQ(home.run({}), 0);
    EXPECT_TRUE(waitForOutput(first, output, "Message received: \n")) << output.constData();

    // Arguments travel as UTF-8 text, whatever their characters.
    EXPECT_EQ(home.run({QStringLiteral("Bild ü"), QStringLiteral("€.jpg")}), 0);
    const QString named =
        resolved(QStringLiteral("Bild ü")) + " " + resolved(QStringLiteral("€.jpg"));
    EXPECT_TRUE(waitForOutput(first, output, ("Message received: " + named + "\n").toUtf8()))
        << output.constData();
    // Three hand-overs later the first start must still be running; only then is it killed.
    EXPECT_EQ(first.state(), QProcess::Running);
    stop(first);
}

TEST(Program, StartAfterAKilledFirstBecomesFirst)
{
    CProgramHome home;
    QProcess first;
    home.start(first, {});
    QByteArray output;
    ASSERT_TRUE(CProgramHome::waitUntilStarted(first, output));
    ::kill(pid_t(first.processId()), SIGKILL);
    first.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(home.socketPath()));  // left behind

    // An argument that names a readable file with nothing to open: a missing
    // file or project would stop the start-up at its warning box.
    QTemporaryDir folder;
    const QString notes = folder.filePath("notes.txt");
    QFile(notes).open(QIODevice::WriteOnly);
    QProcess next;
    // The next start must become first despite the stale socket: its own log line names its
    // argument and no "already running" appears.
    home.start(next, {notes});
    QByteArray nextOutput;
    ASSERT_TRUE(CProgramHome::waitUntilStarted(next, nextOutput)) << nextOutput.constData();
    const QByteArray log = readAll(home.settingsFolder() + "startup.log");
    // Argc counts the program name as well, hence 2 for one argument.
    EXPECT_TRUE(log.contains(("Argc: 2 Argv: " + notes + "\n").toUtf8())) << log.constData();
    EXPECT_FALSE(log.contains("Application already running"));
    // A further start then hands over to the new first.
    EXPECT_EQ(home.run({"c"}), 0);
    EXPECT_TRUE(
        waitForOutput(next, nextOutput, ("Message received: " + resolved("c") + "\n").toUtf8()));
    stop(next);
}

TEST(Program, FirstStartWritesItsFilesAndLog)
{
    CProgramHome home;
    QProcess first;
    home.start(first, {});
    QByteArray output;
    ASSERT_TRUE(CProgramHome::waitUntilStarted(first, output));
    stop(first);
    const QByteArray log = readAll(home.settingsFolder() + "startup.log");
    // Each line is searched from where the previous one was found, so they must appear in this
    // order. indexOf from at returns at least at, or -1 when missing; a miss fails the check and
    // at stays put, so the lines after it are still searched.
    const char* const inOrder[] = {"Programm-ID: MIREVAL_1_2_FBC348A0\n",
                                   "Selected Locale: ",
                                   "QSysInfo::WindowsVersion: ",
                                   "Setting IdealThreadCount: ",
                                   "CPU -> possible maximum picture size: ",
                                   "siErrorFlag: ",
                                   "OpenCL initialisation finished\n",
                                   "Argc: 1 Argv: \n",
                                   "Starting...\n"};
    qsizetype at = 0;
    for (const char* line : inOrder) {
        const qsizetype found = log.indexOf(line, at);
        EXPECT_GE(found, at) << line << "\n" << log.constData();
        at = std::max(at, found);
    }
    EXPECT_TRUE(QFile::exists(home.path() +
                              "/.local/share/mime/packages/application-x-mireval-project.xml"));
    EXPECT_TRUE(QFile::exists(home.path() + "/.local/share/applications/mireval.desktop"));
    EXPECT_TRUE(QFile::exists(home.settingsFolder() + "language.ini"));
    // The entry and the project files carry the program's icon.
    EXPECT_TRUE(readAll(home.path() + "/.local/share/applications/mireval.desktop")
                    .contains("\nIcon=mireval\n"));
    EXPECT_TRUE(readAll(home.path() + "/.local/share/mime/packages/application-x-mireval-project.xml")
                    .contains("<icon name=\"mireval\"/>"));
    // "\x89PNG" is how every PNG file begins, so this checks the icon is a PNG picture.
    EXPECT_TRUE(readAll(home.path() + "/.local/share/icons/hicolor/128x128/apps/mireval.png")
                    .startsWith("\x89PNG"));
}

// A 16-bit TIFF opened from the command line: libtiff's complaints about the
// EXIF tags FreeImage asks it for land in the image library's log, none on
// the terminal.
TEST(Program, TiffMessagesGoToTheImageLibraryLog)
{
    CProgramHome home;
    QTemporaryDir folder;
    const QString tiff = folder.filePath("ramp16.tif");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MP_TEST_DATA_DIR "/ramp16.tif"), tiff));
    QProcess program;
    home.start(program, {tiff});
    QByteArray output;
    ASSERT_TRUE(CProgramHome::waitUntilStarted(program, output)) << output.constData();
    const QString log = home.settingsFolder() + "freeimage.log";
    QElapsedTimer timer;
    timer.start();
    // waitForReadyRead(50) serves as a pause between reads of the log, for up to 20 s or until the
    // program ends.
    while (!readAll(log).contains("TIFFFieldWithTag") && timer.elapsed() < 20000 &&
           program.state() == QProcess::Running)
        program.waitForReadyRead(50);
    // Gives the program 200 ms more to write anything further to its terminal before it is killed.
    QThread::msleep(200);
    stop(program);
    // What the program wrote stays readable from the QProcess after it has ended.
    const QByteArray errors = program.readAllStandardError();
    output += program.readAllStandardOutput();
    EXPECT_TRUE(readAll(log).contains("TIFFFieldWithTag: Internal error, unknown tag"))
        << readAll(log).constData();
    EXPECT_FALSE(errors.contains("TIFF")) << errors.constData();
    EXPECT_FALSE(output.contains("TIFFFieldWithTag"));
}

TEST(Program, InstallerStarts)
{
    // Each case runs in a home of its own, so no file from one case is seen by the next.
    struct Case {
        QStringList arguments;
        QString locale;
    };
    const Case cases[] = {
        {{"-InitializeAndExit"}, ""},
        {{"-InitializeAndExit", "-Lang_FR"}, "fr_FR"},
        {{"-InitializeAndExit", "-Lang_XX"}, ""},
    };
    for (const Case& c : cases) {
        CProgramHome home;
        QByteArray output;
        EXPECT_EQ(home.run(c.arguments, &output), 0);
        // This file lies at the home's top level, not in the settings folder.
        EXPECT_TRUE(QFile::exists(home.path() + "/Orvik Series/Mireval standard.ini"));
        QSettings plugin(home.settingsFolder() + "plugin.ini", QSettings::IniFormat);
        EXPECT_EQ(plugin.value("ApplicationPath").toString(), QStringLiteral(MP_PROGRAM_FOLDER));
        EXPECT_EQ(plugin.value("MaxImages").toInt(), 3);
        // An installer start writes no start-up log and leaves no socket: it never becomes the
        // running program.
        EXPECT_FALSE(QFile::exists(home.settingsFolder() + "startup.log"));
        EXPECT_FALSE(QFileInfo::exists(home.socketPath()));
        const QString language = home.settingsFolder() + "language.ini";
        // Only a known language writes language.ini: -Lang_FR gives fr_FR, while -Lang_XX and no
        // flag give none.
        EXPECT_EQ(QFile::exists(language), !c.locale.isEmpty());
        if (!c.locale.isEmpty())
            EXPECT_EQ(QSettings(language, QSettings::IniFormat).value("locale").toString(),
                      c.locale);
    }
}

// An installer start on a disk with no room: the start files an earlier
// start left stay byte for byte, and the output names each file not written.
TEST(Program, AnInstallerStartWithoutRoomKeepsTheEarlierFilesAndSaysWhich)
{
    CProgramHome home;
    // A first installer start in German writes all three files.
    ASSERT_EQ(home.run({"-InitializeAndExit", "-Lang_DE"}), 0);
    const QString files[] = {home.path() + "/Orvik Series/Mireval standard.ini",
                             home.settingsFolder() + "plugin.ini",
                             home.settingsFolder() + "language.ini"};
    // Files as another install left them, which this start would change.
    QSettings(files[0], QSettings::IniFormat).setValue("Path", "/opt/earlier");
    QSettings(files[1], QSettings::IniFormat).setValue("ApplicationPath", "/opt/earlier");
    QByteArray before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = readAll(files[i]);
    QByteArray output;
    {
        // The block limits full to this one run; the checks below run after it is gone.
        const CFileSizeLimit full(0);
        EXPECT_EQ(home.run({"-InitializeAndExit", "-Lang_FR"}, &output), 0);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(readAll(files[i]), before[i]) << files[i].toStdString();
        EXPECT_TRUE(output.contains("File not written: " + files[i].toUtf8()))
            << output.constData();
        // filter() keeps every name containing the file's name, so exactly one entry means no
        // second file with that name in it, such as a left-behind temporary copy, remains.
        EXPECT_EQ(QDir(QFileInfo(files[i]).absolutePath())
                      .entryList(QDir::Files)
                      .filter(QFileInfo(files[i]).fileName()),
                  QStringList(QFileInfo(files[i]).fileName()));
    }
}

namespace {

// A program folder of its own holding a copy of the executable.
QString installCopy(const QTemporaryDir& install, const QString& name)
{
    // Each test gets its own program folder, with the executable set owner read and execute only.
    const QString folder = install.filePath(name);
    QDir().mkpath(folder);
    QFile::copy(QStringLiteral(MP_MIREVAL_PATH), folder + "/mireval");
    QFile::setPermissions(folder + "/mireval", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The preset library: without it the program ends at start.
    const QDir presets(QFileInfo(QStringLiteral(MP_MIREVAL_PATH)).absolutePath() + "/settings");
    QDir().mkpath(folder + "/settings");
    for (const QString& name : presets.entryList({"mirevalpp_v2_*.ini"}, QDir::Files))
        QFile::copy(presets.filePath(name), folder + "/settings/" + name);
    return folder;
}

bool writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace

TEST(Program, PluginIniIsReadByThePlugInsReaderAndTheModuleIsCopied)
{
    CProgramHome home;
    QTemporaryDir install;
    // The space and the "ü" check that the path is written and read back whole.
    const QString folder = installCopy(install, QStringLiteral("Mireval Programm ü"));
    // A plugin module in the program folder; the Lightroom folder in the home gives the installer
    // start a place to copy it to.
    ASSERT_TRUE(writeText(folder + "/LightroomPlugin/mireval.lrplugin/Info.lua", "return {}\n"));
    ASSERT_TRUE(QDir().mkpath(home.path() + "/.local/share/Adobe/Lightroom"));
    ASSERT_EQ(home.run({"-InitializeAndExit"}, nullptr, folder + "/mireval"), 0);
    EXPECT_EQ(
        readAll(home.path() + "/.local/share/Adobe/Lightroom/Modules/mireval.lrplugin/Info.lua"),
        QByteArray("return {}\n"));

    // The reader takes the folder from the test's own HOME, which is switched for this one call
    // and put back before any ASSERT can return early.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    CIniFile reader;
    std::string read;
    const bool found = readApplicationPath(reader, read);
    qputenv("HOME", oldHome);
    ASSERT_TRUE(found);
    // The path comes back with a trailing "/" added to the folder.
    EXPECT_EQ(QString::fromStdString(read), folder + "/");
}

TEST(Program, LinkPageOpensOnTheFirstTwoStarts)
{
    CProgramHome home;
    QTemporaryDir install;
    const QString folder = installCopy(install, QStringLiteral("linked"));
    ASSERT_TRUE(writeText(folder + "/settings/link_mireval.ini",
                          "[General]\nopenbrowserpage=https://example.org/hello\n"));
    // A browser stand-in that notes what it was asked to open.
    const QString opened = home.path() + "/opened.txt";
    const QString browser = home.path() + "/bin/xdg-open";
    // The script appends the address it is given to opened.txt; the bin folder goes first on PATH
    // for each start below.
    ASSERT_TRUE(writeText(browser, ("#!/bin/sh\necho \"$1\" >> '" + opened + "'\n").toUtf8()));
    QFile::setPermissions(browser, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    for (int start = 1; start <= 3; ++start) {
        QProcess first;
        QProcessEnvironment env = home.environment();
        env.insert("PATH", home.path() + "/bin:" + env.value("PATH"));
        env.insert("XDG_CURRENT_DESKTOP", "X-Generic");
        first.setProcessEnvironment(env);
        first.start(folder + "/mireval", {});
        QByteArray output;
        ASSERT_TRUE(CProgramHome::waitUntilStarted(first, output)) << output.constData();
        stop(first);
        // oem.ini's "loaded" counts the starts: 1, 2 and then 3.
        EXPECT_EQ(QSettings(home.settingsFolder() + "oem.ini", QSettings::IniFormat)
                      .value("loaded")
                      .toInt(),
                  start);
    }
    QElapsedTimer timer;
    timer.start();
    // The script may still be running after the program is killed, so the test waits up to 5 s for
    // two lines. Exactly two are expected, so the third start must open no page.
    while (readAll(opened).count('\n') < 2 && timer.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_EQ(readAll(opened),
              QByteArray("https://example.org/hello\nhttps://example.org/hello\n"));
}
