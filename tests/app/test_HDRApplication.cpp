// The application object: input held back while the engine works, the
// single-instance channel, and the report when an event handler throws.
#include "AppTestEnvironment.h"

#include "app/BusyFilter.h"
#include "app/CrashReport.h"
#include "app/HDRApplication.h"
#include "app/MainWindowHost.h"
#include "app/SingleInstance.h"

#include "engine/MP_State.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

// Tests the application's busy filter, its single-instance channel and its crash report. While the
// engine reports animation or thumbnail mode, busyDecision sorts events. Input, drag-and-drop,
// shortcuts and timer events are dropped, while window housekeeping, queued calls, deferred
// deletions and socket activity pass. Escape becomes an abort that sets the engine's user-abort
// flag. The channel tests hand one message at a time from a second instance to the first over a
// local socket with owner-only rights, and the crash tests throw from an event handler inside
// exec() and check the single report text passed to a hook.
HDRApplication* app() { return static_cast<HDRApplication*>(QCoreApplication::instance()); }

// Holds the engine in thumbnail mode for the scope and resets it to 0 on exit, so a failed
// assertion cannot leave later tests running while busy.
struct BusyScope {
    explicit BusyScope(int thumbnails) { MP_SetThumbnailMode(thumbnails); }
    ~BusyScope() { MP_SetThumbnailMode(0); }
};

}  // namespace

TEST(BusyFilter, EngineModesThatCountAsBusy)
{
    // Requires both engine modes to be 0 on entry, as BusyScope leaves them.
    EXPECT_FALSE(isEngineBusy());
    MP_SetAnimMode(1);
    EXPECT_TRUE(isEngineBusy());
    MP_SetAnimMode(0);
    // A thumbnail mode of 2 counts as busy too, not only 1.
    MP_SetThumbnailMode(2);
    EXPECT_TRUE(isEngineBusy());
    MP_SetThumbnailMode(0);
    EXPECT_FALSE(isEngineBusy());
}

TEST(BusyFilter, DecisionPerEventType)
{
    struct Case {
        QEvent::Type type;
        EBusyDecision expected;
    };
    // Plain QEvent objects carry only their type, so these rows test the decision by type alone;
    // key presses depend on the key and are checked below.
    const Case cases[] = {
        {QEvent::MouseButtonPress, EBusyDecision::eDrop},
        {QEvent::MouseButtonRelease, EBusyDecision::eDrop},
        {QEvent::MouseButtonDblClick, EBusyDecision::eDrop},
        {QEvent::MouseMove, EBusyDecision::eDrop},
        {QEvent::Wheel, EBusyDecision::eDrop},
        {QEvent::KeyRelease, EBusyDecision::eDrop},
        {QEvent::ContextMenu, EBusyDecision::eDrop},
        {QEvent::Drop, EBusyDecision::eDrop},
        {QEvent::DragEnter, EBusyDecision::eDrop},
        {QEvent::TouchBegin, EBusyDecision::eDrop},
        {QEvent::TabletPress, EBusyDecision::eDrop},
        {QEvent::Shortcut, EBusyDecision::eDrop},
        {QEvent::Timer, EBusyDecision::eDrop},
        {QEvent::Leave, EBusyDecision::ePass},
        {QEvent::Paint, EBusyDecision::ePass},
        {QEvent::Move, EBusyDecision::ePass},
        {QEvent::Resize, EBusyDecision::ePass},
        {QEvent::Close, EBusyDecision::ePass},
        {QEvent::UpdateRequest, EBusyDecision::ePass},
        {QEvent::UpdateLater, EBusyDecision::ePass},
        {QEvent::HoverLeave, EBusyDecision::ePass},
        {QEvent::MetaCall, EBusyDecision::ePass},
        {QEvent::DeferredDelete, EBusyDecision::ePass},
        {QEvent::SockAct, EBusyDecision::ePass},
    };
    for (const Case& c : cases) {
        QEvent event(c.type);
        EXPECT_EQ(busyDecision(&event), c.expected) << int(c.type);
    }
    // Key presses split by key: Escape aborts, and another key such as A passes.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(busyDecision(&escape), EBusyDecision::eAbort);
    EXPECT_EQ(busyDecision(&letter), EBusyDecision::ePass);
}

TEST(BusyFilter, ApplicationFilterPerEventTypeAndBusyState)
{
    QObject target;
    struct Case {
        QEvent::Type type;
        bool droppedWhileBusy;
    };
    const Case cases[] = {{QEvent::MouseButtonPress, true}, {QEvent::Wheel, true},
                          {QEvent::KeyRelease, true},       {QEvent::Timer, true},
                          {QEvent::Paint, false},           {QEvent::MetaCall, false},
                          {QEvent::DeferredDelete, false},  {QEvent::User, false}};
    // eventFilter returning true consumes the event, so at busy 0 nothing is consumed and at busy
    // 1 only the rows marked true are; QEvent::User passes in both.
    for (int busy : {0, 1}) {
        BusyScope scope(busy);
        for (const Case& c : cases) {
            QEvent event(c.type);
            EXPECT_EQ(app()->eventFilter(&target, &event), busy && c.droppedWhileBusy)
                << int(c.type) << " " << busy;
        }
        // Clears the abort flag so the check below sees only what this Escape does.
        MP_SetUserAbort(0);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape is consumed and sets the flag to 1 only while busy; when idle it passes and the
        // flag stays 0.
        EXPECT_EQ(app()->eventFilter(&target, &escape), busy == 1);
        EXPECT_EQ(MP_GetUserAbort(), busy);
    }
    MP_SetUserAbort(0);
}

TEST(BusyFilter, ClicksWaitEscapeAbortsWhileThumbnailsRun)
{
    QWidget widget;
    // Counts the presses that reach the widget and returns false, so it never consumes them
    // itself.
    struct Recorder : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            presses += e->type() == QEvent::MouseButtonPress;
            return false;
        }
    } recorder;
    widget.installEventFilter(&recorder);
    const QPointF at(5, 5);
    auto press = [&] {
        QMouseEvent event(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers synchronously through the application filter, so the count is final
        // as soon as the call returns.
        QCoreApplication::sendEvent(&widget, &event);
    };
    MP_SetUserAbort(0);
    {
        BusyScope busy(1);
        press();
        // The press is dropped, not deferred: after the scope only the new press arrives, and the
        // count of 1 shows the earlier one was never replayed.
        EXPECT_EQ(recorder.presses, 0);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &escape);
        EXPECT_EQ(MP_GetUserAbort(), 1);
    }
    MP_SetUserAbort(0);
    press();
    EXPECT_EQ(recorder.presses, 1);
}

TEST(BusyFilter, QueuedSignalsAndDeferredDeletionsStillArrive)
{
    // Busy for the whole test; queued calls and deferred deletions must still be delivered despite
    // it.
    BusyScope busy(1);
    QObject receiver;
    int calls = 0;
    QObject::connect(
        &receiver, &QObject::objectNameChanged, &receiver, [&calls] { ++calls; },
        Qt::QueuedConnection);
    QObject* doomed = new QObject;
    QSignalSpy destroyed(doomed, &QObject::destroyed);
    // A worker's signal crosses into the GUI thread as a queued call.
    std::thread worker([&receiver] { receiver.setObjectName(QStringLiteral("from worker")); });
    worker.join();
    doomed->deleteLater();
    // Deferred deletions are only sent when their type is asked for explicitly, hence the second
    // call.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(destroyed.count(), 1);
}

TEST(BusyFilter, TimerTicksWaitAndComeAgain)
{
    // A single-shot 5 ms timer: its timer events are dropped while busy, so QTimer never sees them
    // and stays active, firing again once the filter lets them through.
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.setSingleShot(true);
    timer.start(5);
    {
        BusyScope busy(1);
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(ticks, 0);
    }
    // Up to 20 rounds for the tick to arrive after the busy scope; exactly one is expected.
    for (int i = 0; i < 20 && ticks == 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ticks, 1);
}

TEST(SingleInstance, SecondChannelHandsOverOneMessageWhole)
{
    // The process id in the key keeps parallel test runs from sharing a socket.
    const QString key =
        QStringLiteral("MIREVAL_CHANNEL_%1").arg(QCoreApplication::applicationPid());
    CSingleInstanceChannel first(key);
    ASSERT_TRUE(first.isListening());
    EXPECT_FALSE(first.isRunning());
    QSignalSpy received(&first, &CSingleInstanceChannel::messageReceived);

    // The socket file must deny read and write to group and others.
    const QFileInfo socket(CSingleInstanceChannel::socketPath(key));
    EXPECT_EQ(int(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther)),
              0);

    // A text with a space, an empty text and a non-ASCII path; each must arrive unchanged as
    // exactly one message.
    for (const QString& text :
         {QStringLiteral("a b"), QString(), QStringLiteral("/tmp/ü ß.mirevalProject")}) {
        CSingleInstanceChannel second(key);
        ASSERT_TRUE(second.isRunning());
        EXPECT_TRUE(second.sendMessage(text));
        // The message may already have arrived before waiting begins, in which case wait() times
        // out with the count already at 1.
        ASSERT_TRUE(received.wait(2000) || received.count() > 0);
        ASSERT_EQ(received.count(), 1);
        // takeFirst empties the spy, so each round starts from a count of 0.
        EXPECT_EQ(received.takeFirst().at(0).toString(), text);
    }
}

TEST(SingleInstance, StaleSocketIsReplaced)
{
    const QString key = QStringLiteral("MIREVAL_STALE_%1").arg(QCoreApplication::applicationPid());
    // A plain file left at the socket path must be replaced so the channel listens, rather than
    // reporting a running instance.
    ASSERT_TRUE(AppTest::writeFile(CSingleInstanceChannel::socketPath(key), "left behind"));
    CSingleInstanceChannel channel(key);
    EXPECT_TRUE(channel.isListening());
    EXPECT_FALSE(channel.isRunning());
}

namespace {

QStringList g_reports;
void recordReport(const QString& text) { g_reports << text; }

// saveProjectTo per mode: eSaves records the path and returns true, eRefuses records it and
// returns false, and eThrows throws before recording anything.
struct FakeWindow : IMainWindow {
    enum EMode { eSaves, eThrows, eRefuses } mode = eSaves;
    QString savedTo;
    QWidget* widget() override { return nullptr; }
    void receiveMessage(const QString&) override {}
    QString settingsPath() const override { return AppTest::settingsFolder(); }
    QString homepageUrl() const override { return QString(); }
    bool saveProjectTo(const QString& path) override
    {
        if (mode == eThrows)
            throw std::runtime_error("disk gone");
        savedTo = path;
        return mode == eSaves;
    }
};

// Throws only on User events, bad_alloc when memory is set and runtime_error otherwise; every
// other event is handled normally.
struct Thrower : QObject {
    bool memory = false;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (memory)
            throw std::bad_alloc();
        throw std::runtime_error("broken");
    }
};

// Runs the event loop, throws from an event handler inside it and returns
// the loop's exit code.
int runWithThrow(Thrower& thrower)
{
    // The event is posted from inside the running loop, so the exception is raised while exec()
    // runs.
    QTimer::singleShot(0, &thrower, [&thrower] {
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    });
    // Fallback exit with 7 after 5 s, so a loop that is not ended by the crash handling shows up
    // as 7 instead of hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    return QCoreApplication::exec();
}

}  // namespace

TEST(CrashReport, ReportPerMainWindowState)
{
    setCrashBoxHook(&recordReport);
    const QString saved = QStringLiteral("Eine Projektdatei wurde gespeichert");
    struct Case {
        bool window;
        FakeWindow::EMode mode;
        bool memory;
        bool savedSentence;
    };
    // Rows: whether a window exists, its save mode, whether bad_alloc is thrown, and whether the
    // report must say a project file was saved, which only a successful save allows.
    const Case cases[] = {
        {true, FakeWindow::eSaves, true, true},
        {true, FakeWindow::eThrows, false, false},
        {true, FakeWindow::eRefuses, false, false},
        {false, FakeWindow::eSaves, true, false},
    };
    for (const Case& c : cases) {
        FakeWindow window;
        window.mode = c.mode;
        // A null window stands for a crash before any main window exists, so no save is attempted.
        setCurrentMainWindow(c.window ? &window : nullptr);
        g_reports.clear();
        Thrower thrower;
        thrower.memory = c.memory;
        thrower.setObjectName(QStringLiteral("painter"));
        // An exit code of 0, not the fallback 7, shows that the crash handling ended the loop
        // itself.
        EXPECT_EQ(runWithThrow(thrower), 0);
        ASSERT_EQ(g_reports.size(), 1);
        const QString& text = g_reports.first();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Client Version: V1.21.02653 (64-Bit)\r\n")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(app()->platformLine() + QStringLiteral("\r\n\r\n")));
        EXPECT_EQ(text.contains(saved), c.savedSentence) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Speicherfehler")), c.memory);
        // For bad_alloc the report names the event and the object by its objectName.
        if (c.memory)
            EXPECT_TRUE(text.contains(QStringLiteral("sending event QEvent to object painter (")));
        if (c.window && c.mode == FakeWindow::eSaves)
            EXPECT_EQ(window.savedTo,
                      AppTest::settingsFolder() + QStringLiteral("Recover.mirevalProject"));
    }
    // Clears both global hooks so later tests start without a window or a report hook.
    setCurrentMainWindow(nullptr);
    setCrashBoxHook(nullptr);
}

TEST(HDRApplication, MessagesBeforeTheWindowAreKeptForIt)
{
    // The test program's own channel: a second start sends before anything
    // listens, as during the first start's start-up.
    CSingleInstanceChannel second(
        QStringLiteral("MIREVAL_TEST_%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(second.isRunning());
    // Sent before anything here connects to messageAvailable; the application must keep the
    // message until it is delivered.
    ASSERT_TRUE(second.sendMessage(QStringLiteral("early.jpg")));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QStringList received;
    QObject context;
    QObject::connect(app(), &HDRApplication::messageAvailable, &context,
                     [&received](const QString& text) { received << text; });
    // Delivers the kept messages once; the second call adds nothing, so delivery empties the
    // store.
    app()->deliverPendingMessages();
    EXPECT_EQ(received, QStringList({QStringLiteral("early.jpg")}));
    app()->deliverPendingMessages();
    EXPECT_EQ(received.size(), 1);
}

TEST(HDRApplication, FileOpenRequestIsKept)
{
    QFileOpenEvent event(QStringLiteral("/tmp/x.mirevalProject"));
    // The application accepts the file-open event and keeps its path for requestedFile().
    EXPECT_TRUE(QCoreApplication::sendEvent(app(), &event));
    EXPECT_EQ(app()->requestedFile(), QStringLiteral("/tmp/x.mirevalProject"));
    EXPECT_TRUE(app()->platformLine().startsWith(QStringLiteral("Betriebssystem: ")));
}
