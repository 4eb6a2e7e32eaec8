/*
 * Asks a yes/no question through the active views host when safety prompts are on; otherwise logs
 * the line and answers yes.
 */
#include "RawConfirm.h"

#include "views/ViewsHost.h"

#include <QCoreApplication>
#include <QTextStream>

bool rawConfirm(QWidget* parent, const char* context, const char* title, const char* text,
                const QString& suppressedLog)
{
    IViewsHost& host = activeViewsHost();
    if (!host.safetyPromptsEnabled()) {
        QTextStream(stdout) << suppressedLog << Qt::endl;
        return true;
    }
    // The buttons are always translated in the "CRawModule" context, whatever context is passed.
    return host.askQuestion(parent, QCoreApplication::translate(context, title),
                            QCoreApplication::translate(context, text),
                            QCoreApplication::translate("CRawModule", "Ja"),
                            QCoreApplication::translate("CRawModule", "Nein"));
}
