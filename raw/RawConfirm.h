// The RAW module's confirmation questions: asked while the options window's
// "Sicherheitsabfragen immer anzeigen" is checked, otherwise answered yes at
// once with the given log line.
#pragma once

#include <QString>

class QWidget;

// Title, text and the "Ja"/"Nein" captions are translated in the context.
bool rawConfirm(QWidget* parent, const char* context, const char* title, const char* text,
                const QString& suppressedLog);
