// The host plug-ins with the real program under Xvfb, driven by the plug-in
// test host: the filter plug-in hands a picture over, the program's user
// presses the export button, and the host reads back the picture the window
// showed; the export plug-in hands a picture over and the window opens it;
// a filter job without an export folder ends the program with nothing back.
#include "ProgramRun.h"

#include "ExportHost.h"
#include "FilterHost.h"
#include "PluginLibrary.h"
#include "Sandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>

namespace {

// The program enlarges pictures with a side under 251 pixels on import; this
// one keeps its size, so the window shows it as the host has it.
constexpr int kWidth = 300;
constexpr int kHeight = 256;

// The program's display, XDG folders and script in this process's
// environment, which the plug-in's start of the program inherits; HOME and
// TMPDIR stay the sandbox's.
void useProgramEnvironment(const CProgramHome& home, const QString& script, const char* session)
{
    const QProcessEnvironment env = home.environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        if (env.contains(QLatin1String(name)))
            qputenv(name, env.value(QLatin1String(name)).toLocal8Bit());
    QDir().mkpath(script);
    qputenv("MIREVAL_E2E_DIR", script.toLocal8Bit());
    qputenv("MIREVAL_E2E_SESSION", session);
}

bool xvfbAvailable()
{
    return CProgramHome().environment().value(QStringLiteral("QT_QPA_PLATFORM")) ==
           QStringLiteral("xcb");
}

bool waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QThread::msleep(50);
    return condition();
}

// A 16-bit RGB document (0..32768) against an RGB48 picture (0..65535):
// samples that differ by more than the host's rounding.
int differingSamples(const SHostImage& document, const SDump& picture)
{
    int differing = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const double value =
                    picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * 3 + size_t(c)];
                const double expected = std::min(value * 32768.0 / 65535.0, 32768.0);
                differing += std::fabs(document.sample(x, y, c) - expected) > 1.0;
            }
    return differing;
}

class PluginRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!xvfbAvailable())
            GTEST_SKIP() << "no Xvfb";
        ASSERT_TRUE(m_sandbox.valid());
        m_sandbox.installProgram(MP_MIREVAL_E2E_PATH);
    }

    // Runs the loaded filter plug-in with the program's "filter"
    // session; the session's folder holds what the window showed.
    QString runFilter(CFilterHost& host)
    {
        const QString script = m_home.path() + QStringLiteral("/e2e-filter");
        useProgramEnvironment(m_home, script, "filter");
        EXPECT_EQ(host.runFilter(), 0);
        return script;
    }

    CProgramHome m_home;
    CPluginSandbox m_sandbox;
    CPluginLibrary m_library;
    const SHostImage m_image = makePatternImage(kHostRGB48Mode, 16, 3, kWidth, kHeight);
};

}  // namespace

TEST_F(PluginRoundTrip, TheFilterPluginReadsBackTheResultTheWindowShowed)
{
    ASSERT_TRUE(m_library.load(MP_TEST_FILTER_PLUGIN)) << m_library.error();
    CFilterHost host(m_library.entry(), m_image);
    const QString script = runFilter(host);
    const SDump source = readDump(script, QStringLiteral("source"));
    const SDump result = readDump(script, QStringLiteral("result"));
    ASSERT_EQ(result.width, kWidth) << "the window showed no result";
    ASSERT_EQ(result.height, kHeight);
    ASSERT_EQ(source.width, kWidth);
    // The window opened the document the plug-in handed over ...
    EXPECT_EQ(differingSamples(m_image, source), 0);
    // ... processed it, and the document now holds the shown result.
    EXPECT_NE(result.pixels, source.pixels);
    EXPECT_NE(host.image().bytes, m_image.bytes);
    EXPECT_EQ(host.image().width, kWidth);
    EXPECT_EQ(host.image().height, kHeight);
    EXPECT_EQ(differingSamples(host.image(), result), 0);
}

// A small picture is enlarged on import; the host still gets its own size back.
TEST_F(PluginRoundTrip, ASmallPictureComesBackAtItsOwnSize)
{
    const SHostImage small = makePatternImage(kHostRGB48Mode, 16, 3, 96, 64);
    ASSERT_TRUE(m_library.load(MP_TEST_FILTER_PLUGIN)) << m_library.error();
    CFilterHost host(m_library.entry(), small);
    const QString script = runFilter(host);
    const SDump source = readDump(script, QStringLiteral("source"));
    ASSERT_GT(source.width, 250) << "the program did not enlarge the picture";
    EXPECT_EQ(host.image().width, 96);
    EXPECT_EQ(host.image().height, 64);
    EXPECT_NE(host.image().bytes, small.bytes);
}

TEST_F(PluginRoundTrip, TheExportPluginsDocumentOpensInTheWindow)
{
    ASSERT_TRUE(m_library.load(MP_TEST_EXPORT_PLUGIN)) << m_library.error();
    const QString script = m_home.path() + QStringLiteral("/e2e-export");
    useProgramEnvironment(m_home, script, "export");
    CExportHost host(m_library.entry(), m_image);
    ASSERT_EQ(host.runExport(), 0);

    ASSERT_TRUE(
        waitFor([&] { return QFile::exists(script + QStringLiteral("/shown.txt")); }, 90000))
        << "the program did not show the document";
    const SDump source = readDump(script, QStringLiteral("source"));
    ASSERT_EQ(source.width, kWidth);
    ASSERT_EQ(source.height, kHeight);
    EXPECT_EQ(differingSamples(m_image, source), 0);
    // The program leaves through its exit action and gives up its channel.
    QFile(script + QStringLiteral("/exit")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(m_home.socketPath()); }, 30000));
}

// A host's job without an export folder: the program cannot hand anything
// back, so after the export button it ends by itself, and the host learns
// that nothing came back and keeps its document. The program is started
// through a script that empties the job's "ExportPath" first and notes the
// program's process id, so a program that stays open is ended after the
// wait and the test fails instead of hanging.
TEST_F(PluginRoundTrip, AFilterJobWithoutAnExportFolderEndsTheProgramWithNothingBack)
{
    const QString root = QString::fromStdString(m_sandbox.root());
    const QString pidFile = root + QStringLiteral("/program.pid");
    const QString starter = root + QStringLiteral("/start-without-export.sh");
    {
        QFile script(starter);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\n"
                                    "sed -i 's#<ExportPath>[^<]*</ExportPath>#<ExportPath></ExportPath>#' \"$1\"\n"
                                    "exec '%2' \"$@\"\n")
                         .arg(pidFile, QStringLiteral(MP_MIREVAL_E2E_PATH))
                         .toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    m_sandbox.installProgram(starter.toStdString());
    ASSERT_TRUE(m_library.load(MP_TEST_FILTER_PLUGIN)) << m_library.error();
    CFilterHost host(m_library.entry(), m_image);
    const QString script = m_home.path() + QStringLiteral("/e2e-filter");
    useProgramEnvironment(m_home, script, "filter");

    std::future<int> run = std::async(std::launch::async, [&host] { return int(host.runFilter()); });
    const bool ended = run.wait_for(std::chrono::seconds(120)) == std::future_status::ready;
    if (!ended) {
        const qint64 pid = readAll(pidFile).trimmed().toLongLong();
        if (pid > 0)
            ::kill(pid_t(pid), SIGKILL);
    }
    const int result = run.get();
    ASSERT_TRUE(ended) << "the program did not end by itself";
    ASSERT_TRUE(readDump(script, QStringLiteral("source")).width > 0) << "the program showed no picture";
    EXPECT_EQ(result, kErrOpen) << "the host was told something came back";
    EXPECT_TRUE(host.image().bytes == m_image.bytes);
}
