/*
 * Builds and shows the report for an exception that escaped an event handler. reportCrash first
 * tries to save a recovery project, because whether it was saved goes into the text. It then
 * gathers the exception message and the demangled run-time types of event and receiver, shows the
 * text through the hook or a message box, and asks the event loop to end.
 */
#include "CrashReport.h"

#include "MainWindowHost.h"
#include "ProgramInfo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

CrashBoxHook g_crashBoxHook = nullptr;

QString demangled(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, so the name is released with std::free; on any
    // demangling failure the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

void showCrashBox(const QString& text)
{
    if (g_crashBoxHook) {
        g_crashBoxHook(text);
        return;
    }
    QMessageBox box;
    box.setText(text);
    box.exec();
}

}  // namespace

QString crashReportText(const SCrashFacts& facts)
{
    const QString lineEnd = QStringLiteral("\r\n");
    // Lines end in CR LF. For a memory error with a saved project the text runs: version line,
    // platform line, blank line, memory message, blank line, recovery sentence, blank line, then
    // the error line with message, event, object name and receiver type.
    QString text = QCoreApplication::translate("HDRApplication", "Client Version") +
                   QStringLiteral(": ") + Program::clientVersionText() + lineEnd;
    text += facts.platformLine + lineEnd + lineEnd;
    text += facts.bMemory
                ? QCoreApplication::translate("HDRApplication",
                                              "Ein schwerwiegender Speicherfehler ist aufgetreten")
                : QCoreApplication::translate("HDRApplication",
                                              "Ein schwerwiegender Fehler ist aufgetreten");
    text += lineEnd + lineEnd;
    if (facts.bSaved)
        text += QCoreApplication::translate("HDRApplication",
                                            "Eine Projektdatei wurde gespeichert - dieses Projekt "
                                            "wird mit dem nächsten regulären "
                                            "Programmstart automatisch geladen.") +
                lineEnd + lineEnd;
    // The technical details line is added only for std::bad_alloc.
    if (facts.bMemory)
        text += QString::asprintf(
            "Error %s sending event %s to object %s (%s)", facts.what.toLocal8Bit().constData(),
            facts.eventType.toLocal8Bit().constData(), facts.objectName.toLocal8Bit().constData(),
            facts.receiverType.toLocal8Bit().constData());
    return text;
}

bool saveRecoveryProject()
{
    IMainWindow* window = currentMainWindow();
    if (!window)
        return false;
    // The program is already in trouble: a second failure while saving must
    // not take the report with it.
    try {
        return window->saveProjectTo(window->settingsPath() +
                                     QStringLiteral("Recover.mirevalProject"));
    } catch (...) {
        return false;
    }
}

void setCrashBoxHook(CrashBoxHook hook) { g_crashBoxHook = hook; }

void reportCrash(bool memory, const char* what, const QObject* receiver, const QEvent* event,
                 const QString& platformLine)
{
    SCrashFacts facts;
    facts.bMemory = memory;
    facts.bSaved = saveRecoveryProject();
    facts.platformLine = platformLine;
    facts.what = QString::fromLocal8Bit(what ? what : "");
    // typeid on the dereferenced pointer yields the dynamic type, because both classes are
    // polymorphic.
    facts.eventType = event ? demangled(typeid(*event)) : QString();
    facts.objectName = receiver ? receiver->objectName() : QString();
    facts.receiverType = receiver ? demangled(typeid(*receiver)) : QString();
    showCrashBox(crashReportText(facts));
    QCoreApplication::exit(0);
}
