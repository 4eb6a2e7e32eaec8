// The RAW development dialog's busy mode as its preview labels see it: a
// calculation may only start once the dialog has blocked user input, and
// leaves it again when the result is shown.
#pragma once

class QObject;

class IRawModuleBusy {
public:
    virtual ~IRawModuleBusy() = default;
    // False when the dialog is busy already (the caller then does not start).
    // A target (the pipette's picture) keeps its mouse input and is told
    // through its OnAbort() slot when the user presses elsewhere.
    virtual bool enterBusy(QObject* target) = 0;
    virtual void leaveBusy() = 0;
};

// The dialog's busy mode; null while no dialog exists (labels then run
// without one).
IRawModuleBusy* rawModuleBusy();
void setRawModuleBusy(IRawModuleBusy* busy);
