// Start-up steps run alone: start files, installer locale, argument text,
// the link page counter and the OpenCL probe.
#include "AppTestEnvironment.h"

#include "app/EngineStartup.h"
#include "app/LinkPage.h"
#include "app/ProgramInfo.h"
#include "app/StartupFiles.h"
#include "app/StartupLog.h"
#include "app/UrlOpener.h"

#include "engine/MP_Engine.h"
#include "engine/MP_State.h"
#include "engine/opencl/OpenCLManager.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

TEST(ProgramInfo, KeyAndVersionTexts)
{
    // The version number text drops the build's leading zero (02653 becomes 2653), while the
    // client text keeps all five digits and adds the bitness.
    EXPECT_EQ(Program::singleInstanceKey(), QStringLiteral("MIREVAL_1_2_FBC348A0"));
    EXPECT_EQ(Program::versionNumberText(), QStringLiteral("1.21.2653"));
    EXPECT_EQ(Program::clientVersionText(), QStringLiteral("V1.21.02653 (64-Bit)"));
}

// writeFamilyIni logs nothing when it succeeds. Path holds the program folder, Application holds
// an executable found in it, and Display_Name holds that executable's file name. Each part of the
// version is stored under its own key.
TEST(StartFiles, FamilyDescriptorNamesTheProgramNotTheProbe)
{
    AppTest::clearHome();
    std::ostringstream log;
    EXPECT_TRUE(writeFamilyIni(log));
    EXPECT_EQ(log.str(), "");
    QSettings ini(familyIniPath(), QSettings::IniFormat);
    const QString folder = Program::programFolderPath();
    EXPECT_EQ(familyIniPath(),
              AppTest::homeFolder() + QStringLiteral("/Orvik Series/Mireval standard.ini"));
    EXPECT_EQ(ini.value("Path").toString(), folder);
    // The test folder holds the two test programs; the last in name order wins.
    const QString application = ini.value("Application").toString();
    EXPECT_TRUE(application.startsWith(folder + QStringLiteral("/test_app")))
        << application.toStdString();
    EXPECT_EQ(ini.value("Display_Name").toString(), application.section(QLatin1Char('/'), -1));
    const std::pair<const char*, int> numbers[] = {{"Version_Family", 5},
                                                   {"Version_Version", 2},
                                                   {"Version_Major", 1},
                                                   {"Version_Minor", 21},
                                                   {"Version_Build", 2653}};
    for (const auto& [key, value] : numbers)
        EXPECT_EQ(ini.value(key).toInt(), value) << key;
}

// The plugin INI records the program folder and a MaxImages of 3.
TEST(StartFiles, PluginIniAndInstallerLocale)
{
    AppTest::clearHome();
    std::ostringstream log;
    EXPECT_TRUE(writePluginIni(log));
    EXPECT_EQ(log.str(), "");
    QSettings plugin(pluginIniPath(), QSettings::IniFormat);
    EXPECT_EQ(plugin.value("ApplicationPath").toString(), Program::programFolderPath());
    EXPECT_EQ(plugin.value("MaxImages").toInt(), 3);

    // installerLocale takes the first known -Lang_ switch, so -Lang_EN ahead of -Lang_FR gives
    // en_GB. An unknown switch such as -Lang_XX, or no switch at all, gives an empty string.
    const struct {
        QStringList arguments;
        QString locale;
    } cases[] = {
        {{"mireval", "-InitializeAndExit", "-Lang_DE"}, "de_DE"},
        {{"mireval", "-InitializeAndExit", "-Lang_EN", "-Lang_FR"}, "en_GB"},
        {{"mireval", "-InitializeAndExit", "-Lang_FR"}, "fr_FR"},
        {{"mireval", "-InitializeAndExit", "-Lang_XX"}, ""},
        {{"mireval", "-InitializeAndExit"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installerLocale(c.arguments), c.locale) << c.arguments.join(' ').toStdString();
    // The arguments after the program name are joined by single spaces without quoting, so "b c"
    // can no longer be told apart from two separate arguments.
    EXPECT_EQ(joinedArguments({"mireval", "a", "b c"}), QStringLiteral("a b c"));
    EXPECT_EQ(joinedArguments({"mireval"}), QString());
}

// Each argument after the first is resolved against the caller's folder, so "../a.png" from
// /home/user/photos becomes /home/user/a.png. Absolute paths and arguments starting with a dash
// are kept as they are, and so is the program name even when it is relative.
TEST(StartupFiles, RelativePathArgumentsResolveAgainstTheCallersFolder)
{
    struct Case {
        QStringList arguments;
        QStringList expected;
    };
    const Case cases[] = {
        {{"mireval", "photo.png"}, {"mireval", "/home/user/photos/photo.png"}},
        {{"mireval", "../a.png", "sub/b.tif"},
         {"mireval", "/home/user/a.png", "/home/user/photos/sub/b.tif"}},
        {{"mireval", "/abs/c.png"}, {"mireval", "/abs/c.png"}},
        {{"mireval", "-rawdevelopment", "d.dng"},
         {"mireval", "-rawdevelopment", "/home/user/photos/d.dng"}},
        {{"mireval", "-InitializeAndExit", "-Lang_DE"},
         {"mireval", "-InitializeAndExit", "-Lang_DE"}},
        {{"relative/mireval"}, {"relative/mireval"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(absoluteArguments(c.arguments, "/home/user/photos"), c.expected)
            << c.arguments.join(' ').toStdString();
}

namespace {
QStringList g_opened;
void recordOpen(const QUrl& url) { g_opened << url.toString(); }
}  // namespace

TEST(LinkPage, OpensOnTheFirstTwoStartsOnly)
{
    AppTest::clearHome();
    QTemporaryDir folder;
    const QString old = QDir::currentPath();
    // The link file is looked up under settings/ in the current folder, so the test moves into a
    // temporary one.
    QDir::setCurrent(folder.path());
    setUrlOpenHook(&recordOpen);
    g_opened.clear();

    openLinkPage();  // no link file: nothing counted
    EXPECT_FALSE(QFile::exists(AppTest::settingsFolder() + QStringLiteral("oem.ini")));
    ASSERT_TRUE(AppTest::writeFile(folder.filePath("settings/link_mireval.ini"),
                                   "[General]\nopenbrowserpage=https://example.org/start\n"));
    // Each start raises "loaded" in oem.ini by one. Only the first two starts open the page, so
    // three starts give a count of 3 but only two opened pages.
    for (int start = 1; start <= 3; ++start) {
        openLinkPage();
        EXPECT_EQ(QSettings(AppTest::settingsFolder() + "oem.ini", QSettings::IniFormat)
                      .value("loaded")
                      .toInt(),
                  start);
    }
    EXPECT_EQ(g_opened, QStringList({"https://example.org/start", "https://example.org/start"}));

    // Only web pages are opened; the start is still counted.
    QFile::remove(AppTest::settingsFolder() + QStringLiteral("oem.ini"));
    ASSERT_TRUE(AppTest::writeFile(folder.filePath("settings/link_mireval.ini"),
                                   "[General]\nopenbrowserpage=file:///etc/passwd\n"));
    g_opened.clear();
    openLinkPage();
    EXPECT_TRUE(g_opened.isEmpty());
    setUrlOpenHook(nullptr);
    QDir::setCurrent(old);
}

TEST(StartupLog, AttachesAndRestoresStandardOutput)
{
    AppTest::clearHome();
    std::ostringstream captured;
    // std::cout is pointed at a string stream first, so the test can see that openStartupLog takes
    // output into the log and that closeStartupLog hands back this earlier buffer.
    std::streambuf* before = std::cout.rdbuf(captured.rdbuf());
    ASSERT_TRUE(openStartupLog());
    std::cout << "into the log" << std::endl;
    closeStartupLog();
    std::cout << "after";
    EXPECT_EQ(AppTest::readFile(startupLogPath()), QByteArray("into the log\n"));
    EXPECT_EQ(captured.str(), "after");

    // A log that cannot be opened leaves standard output where it was.
    QFile::remove(startupLogPath());
    // With a folder sitting at the log's path, the log cannot be opened as a file.
    ASSERT_TRUE(QDir().mkpath(startupLogPath()));  // a folder in the log's place
    EXPECT_FALSE(openStartupLog());
    std::cout << " still";
    closeStartupLog();
    EXPECT_EQ(captured.str(), "after still");
    // std::cout gets its original buffer back, and the folder is removed so later tests can write
    // the log.
    std::cout.rdbuf(before);
    QDir(startupLogPath()).removeRecursively();
}

// Image-library warnings go to their log; the timing log shows them on the
// terminal as well.
TEST(StartupLog, ImageLibraryMessagesGoToTheirLogAndWithTimingToTheTerminal)
{
    AppTest::clearHome();
    Program::ensureSettingsFolder();
    MP_SetTimingLog(0);
    testing::internal::CaptureStdout();
    // With the timing log off, each message is only appended to the log as a block: a newline,
    // "*** " followed by the format name for a known format or by the message alone for
    // FIF_UNKNOWN, then " ***".
    freeImageMessageHandler(FIF_TIFF, "TIFFFieldWithTag: Internal error, unknown tag 0x1");
    freeImageMessageHandler(FIF_UNKNOWN, "second");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(
        AppTest::readFile(freeImageLogPath()),
        QByteArray("\n*** TIFF Format\nTIFFFieldWithTag: Internal error, unknown tag 0x1\n ***\n"
                   "\n*** second\n ***\n"));

    // With the timing log on, the same block is also written to standard output and is still
    // appended after the earlier ones.
    MP_SetTimingLog(1);
    testing::internal::CaptureStdout();
    freeImageMessageHandler(FIF_UNKNOWN, "shown");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n*** shown\n ***\n");
    EXPECT_TRUE(AppTest::readFile(freeImageLogPath()).endsWith("\n*** second\n ***\n\n*** shown\n ***\n"));
    MP_SetTimingLog(0);
}

namespace {

class OpenCLStartup : public ::testing::Test {
protected:
    // Each test starts with a cleared home, no OpenCL manager and a temporary current folder, then
    // initialises the engine. TearDown also clears the forced calculation mode so that forcing the
    // CPU does not carry into later tests.
    void SetUp() override
    {
        AppTest::clearHome();
        releaseOpenCLManager();
        QDir::setCurrent(m_folder.path());
        initEngine();
    }
    void TearDown() override
    {
        releaseOpenCLManager();
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    }
    QString kernelIni() const { return AppTest::settingsFolder() + QStringLiteral("kernel.ini"); }
    int storedCounter() const
    {
        return QSettings(kernelIni(), QSettings::IniFormat).value("forceCPU_MP_loaded", -1).toInt();
    }
    QTemporaryDir m_folder;
};

}  // namespace

TEST_F(OpenCLStartup, FailedProbeLeavesTheLibraryAloneAndForcesTheCPU)
{
    const QString probe = m_folder.filePath(QStringLiteral("failing probe"));
    ASSERT_TRUE(AppTest::writeFile(probe, "#!/bin/sh\nexit 1\n"));
    QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A probe that exits with 1 and a probe that does not exist both give -1. In both cases the
    // library stays unloaded, the CPU is forced and the largest GPU picture size is 0.
    for (const QString& program : {probe, m_folder.filePath(QStringLiteral("missing"))}) {
        EXPECT_EQ(startOpenCL(MP_CALCMODE_OPENCL_GPU, program), -1);
        EXPECT_FALSE(getOpenCLManager()->isLibraryLoaded());
        EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_CPU);
        EXPECT_EQ(MP_UI_GetMaxPictureSize(MP_CALCMODE_OPENCL_GPU), 0.0);
    }
}

TEST_F(OpenCLStartup, DeviceModeRunsInitCounterAndSpeedCheck)
{
    // The test runs only when the probe finds an OpenCL CPU device. Started for that device,
    // OpenCL loads its library and forces no mode.
    if (QProcess::execute(QStringLiteral(MP_GPUPROBE_PATH), {QStringLiteral("cpu")}) != 0)
        GTEST_SKIP() << "no OpenCL CPU device";
    ASSERT_EQ(startOpenCL(MP_CALCMODE_OPENCL_CPU, QStringLiteral(MP_GPUPROBE_PATH)), 0);
    EXPECT_TRUE(getOpenCLManager()->isLibraryLoaded());
    EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_NONE);

    // Stored decisions: the counter goes 1 -> 2 and they are taken.
    Program::ensureSettingsFolder();
    QSettings(kernelIni(), QSettings::IniFormat).setValue("forceCPU_MP_loaded", 1);
    // prepareKernelDecisions raises the stored counter by one and uses the stored decisions, which
    // leaves a positive pixel count per kernel pack.
    prepareKernelDecisions();
    EXPECT_EQ(storedCounter(), 2);
    EXPECT_GT(MP_GetMaxPixelPerKernelPack(), 0);

    // At the 20th start they are measured again and the counter restarts.
    QSettings(kernelIni(), QSettings::IniFormat).setValue("forceCPU_MP_loaded", 19);
    prepareKernelDecisions();
    // Starting from the stored 19, this call is the 20th start, so the decisions are measured
    // again and the counter is stored as 0.
    EXPECT_EQ(storedCounter(), 0);
}
