/*
 * Tests CGlobalState, which routes application input to an IGlobalStateReceiver. start calls
 * begin. While capture is on, each event goes to handleEvent, and presses no longer reach widgets,
 * while a move still does. When the receiver returns true (here on a release) capture ends: end is
 * called, the release still reaches the widget, and later events go straight to widgets. The
 * instance remains until release(). A second start replaces the first receiver without calling its
 * end.
 */
#include "GUI/GlobalState.h"

#include "GuiTestEnvironment.h"
#include "WidgetTestHelpers.h"

#include <QMouseEvent>

#include <functional>
#include <gtest/gtest.h>

using namespace GuiTest;

namespace {

struct CountingWidget : QWidget
{
    // Counts each mouse handler's calls, to show which events got past the capture.
    int presses = 0, releases = 0, moves = 0;
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

struct Receiver : IGlobalStateReceiver
{
    int begins = 0, ends = 0, events = 0;
    // By default the receiver never ends the capture.
    std::function<bool(QEvent*)> decide = [](QEvent*) { return false; };
    void begin() override { ++begins; }
    void end() override { ++ends; }
    bool handleEvent(QObject*, QEvent* event) override
    {
        ++events;
        return decide(event);
    }
};

}  // namespace

TEST(GlobalState, CapturesPressesUntilTheReceiverLetsGo)
{
    CountingWidget widget;
    widget.setMouseTracking(true);
    Receiver receiver;
    // Ends the capture on the first release.
    receiver.decide = [](QEvent* e) { return e->type() == QEvent::MouseButtonRelease; };
    CGlobalState::start(&receiver);
    EXPECT_EQ(receiver.begins, 1);

    sendMouse(&widget, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
    EXPECT_EQ(widget.moves, 1);
    sendMouse(&widget, QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_EQ(widget.presses, 0);
    sendMouse(&widget, QEvent::MouseButtonRelease, QPoint(3, 3));
    EXPECT_EQ(widget.releases, 1);
    EXPECT_EQ(receiver.ends, 1);

    // The capture ended: further presses go straight to the widget.
    const int events = receiver.events;
    sendMouse(&widget, QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_EQ(widget.presses, 1);
    EXPECT_EQ(receiver.events, events);
    EXPECT_NE(CGlobalState::instance(), nullptr);
    CGlobalState::release();
    EXPECT_EQ(CGlobalState::instance(), nullptr);
}

TEST(GlobalState, SecondCaptureReplacesTheFirst)
{
    CountingWidget widget;
    Receiver first, second;
    CGlobalState::start(&first);
    // Replacing the receiver calls neither first.end nor any handler of first.
    CGlobalState::start(&second);
    EXPECT_EQ(first.ends, 0);
    EXPECT_EQ(second.begins, 1);
    sendMouse(&widget, QEvent::MouseButtonPress, QPoint(1, 1));
    // Key events are captured as well, so second sees two events.
    sendKey(&widget, Qt::Key_A);
    EXPECT_EQ(first.events, 0);
    EXPECT_EQ(second.events, 2);
    EXPECT_EQ(widget.presses, 0);
    // After release, presses reach the widget again.
    CGlobalState::release();
    sendMouse(&widget, QEvent::MouseButtonPress, QPoint(1, 1));
    EXPECT_EQ(widget.presses, 1);
}
