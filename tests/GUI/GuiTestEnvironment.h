// Shared pieces of the widget tests: the temporary home folder and a clock
// the tests move by hand.
#pragma once

#include <QString>

#include <chrono>

namespace GuiTest {

// The temporary folder that HOME and the XDG folders point at.
QString homeFolder();

// Points HOME and the XDG folders at a new, empty temporary folder (the last
// one goes), as a test program's start does.
void useNewHome();

// A modal window that stays unanswered for two minutes fails the running
// test and is answered (rejected, closed, or Continue on a progress window).
// A shorter limit while the object lives, for the test of that rule.
struct UnansweredModalLimit
{
    explicit UnansweredModalLimit(std::chrono::milliseconds limit);
    ~UnansweredModalLimit();
};

// A manual clock for the library's time-based rules.
struct ManualClock
{
    ManualClock();   // installs the clock at 10,000 ms
    ~ManualClock();  // restores the default clock
    static void advance(double ms);
    static void set(double ms);
};

}  // namespace GuiTest

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
