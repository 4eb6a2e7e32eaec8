// Creates the application object for all widget tests, on the offscreen
// platform, with HOME and the XDG folders in a temporary folder.
#include "GuiTestEnvironment.h"

#include "GUI/Clock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <gtest/gtest.h>

namespace GuiTest {
namespace {

QTemporaryDir* g_home = nullptr;
std::atomic<double> g_now{0.0};
double manualNow() { return g_now.load(); }

}  // namespace

void useNewHome()
{
    delete g_home;
    g_home = new QTemporaryDir;
    const QByteArray home = g_home->path().toUtf8();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_RUNTIME_DIR", home + "/runtime");
    QDir().mkpath(g_home->filePath("runtime"));
    QFile::setPermissions(g_home->filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        useNewHome();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_gui";
        static char* argv[] = {name, nullptr};
        m_pApp = new QApplication(argc, argv);
    }

    void TearDown() override
    {
        delete m_pApp;
        delete g_home;
        g_home = nullptr;
    }

private:
    QApplication* m_pApp = nullptr;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QString homeFolder() { return g_home ? g_home->path() : QString(); }

ManualClock::ManualClock()
{
    g_now = 10000.0;
    GUI::setClock(&manualNow);
}

ManualClock::~ManualClock() { GUI::setClock(nullptr); }
void ManualClock::advance(double ms) { g_now = g_now.load() + ms; }
void ManualClock::set(double ms) { g_now = ms; }

}  // namespace GuiTest
