// Shared pieces of the widget tests: the temporary home folder and a clock
// the tests move by hand.
#pragma once

#include <QString>

namespace GuiTest {

// The temporary folder that HOME and the XDG folders point at.
QString homeFolder();

// Points HOME and the XDG folders at a new, empty temporary folder (the last
// one goes), as a test program's start does.
void useNewHome();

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
