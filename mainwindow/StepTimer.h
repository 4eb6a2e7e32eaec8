// Times the steps of the main window's construction: each step writes its
// elapsed milliseconds as an integer followed by its label to standard output
// (the start-up log while the program starts).
#pragma once

#include <QString>

class CStepTimer
{
public:
    CStepTimer();

    // Ends the current step with its label and starts the next one.
    void step(const char* label);
    // Writes the time since the timer was made, with the label.
    void total(const char* label) const;

private:
    double m_dStart;
    double m_dStep;
};
