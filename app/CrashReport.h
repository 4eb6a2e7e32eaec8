// The report made when an event handler throws: it saves a recovery project
// when a main window exists, tells the user and ends the event loop with 0.
#pragma once

#include <QString>

class QEvent;
class QObject;

struct SCrashFacts {
    bool bMemory = false;  // std::bad_alloc
    bool bSaved = false;   // the recovery project was written
    QString platformLine;
    QString what;          // the exception's message
    QString eventType;     // run-time type name of the event
    QString objectName;    // the receiver's object name
    QString receiverType;  // run-time type name of the receiver
};

// The text of the report box.
QString crashReportText(const SCrashFacts& facts);

// Saves "Recover.mirevalProject" in the per-user folder through the main
// window; false without a main window or when saving failed or threw.
bool saveRecoveryProject();

// Shows the report: by default a modal message box without parent. Tests
// install a function that receives the text instead.
using CrashBoxHook = void (*)(const QString& text);
void setCrashBoxHook(CrashBoxHook hook);

// Saves, shows the report for the exception and asks the event loop to end
// with 0.
void reportCrash(bool memory, const char* what, const QObject* receiver, const QEvent* event,
                 const QString& platformLine);
