// Creates the application object for all widget tests, on the offscreen
// platform, with HOME and the XDG folders in a temporary folder.
#include "GuiTestEnvironment.h"

#include "GUI/Clock.h"
#include "GUI/Progress.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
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

// A modal window no test answers would wait for ever: one that stays the
// active modal window this long fails the running test, naming the window
// and its text, and is answered so the test goes on.
constexpr std::chrono::milliseconds kUnansweredModal = std::chrono::seconds(120);
std::chrono::milliseconds g_unansweredModal = kUnansweredModal;

class CModalWatchdog {
public:
    CModalWatchdog()
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { check(); });
        m_Timer.start(1000);
    }

private:
    void check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_pModal) {
            m_pModal = modal;
            m_Since = std::chrono::steady_clock::now();
            return;
        }
        if (!modal || std::chrono::steady_clock::now() - m_Since < g_unansweredModal)
            return;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "a modal window nobody answered: " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\" "
                      << (box ? (box->text() + ' ' + box->informativeText()).toStdString() : std::string());
        m_pModal = nullptr;
        // A progress window ignores closing: its error prompt is answered
        // with Continue.
        if (auto* progress = qobject_cast<HDRProgressWindow*>(modal))
            progress->continueButton()->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer m_Timer;
    QPointer<QWidget> m_pModal;
    std::chrono::steady_clock::time_point m_Since;
};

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
        // Each line reaches the log at once: a test stopped by its time
        // limit shows where it was.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        m_pApp = new QApplication(argc, argv);
        m_pWatchdog = new CModalWatchdog;
    }

    void TearDown() override
    {
        delete m_pWatchdog;
        delete m_pApp;
        delete g_home;
        g_home = nullptr;
    }

private:
    QApplication* m_pApp = nullptr;
    CModalWatchdog* m_pWatchdog = nullptr;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

QString homeFolder() { return g_home ? g_home->path() : QString(); }

UnansweredModalLimit::UnansweredModalLimit(std::chrono::milliseconds limit) { g_unansweredModal = limit; }
UnansweredModalLimit::~UnansweredModalLimit() { g_unansweredModal = kUnansweredModal; }

ManualClock::ManualClock()
{
    g_now = 10000.0;
    GUI::setClock(&manualNow);
}

ManualClock::~ManualClock() { GUI::setClock(nullptr); }
void ManualClock::advance(double ms) { g_now = g_now.load() + ms; }
void ManualClock::set(double ms) { g_now = ms; }

}  // namespace GuiTest
