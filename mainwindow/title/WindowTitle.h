// The main window's title and the refusals of the filter-plug-in mode, in
// which the program edits one image on behalf of the image-editor host.
#pragma once

#include <QString>

class QWidget;

// What the title shows of the document being edited.
struct SWindowTitleDocument
{
    bool filterMode = false;
    QString projectPath;       // empty: no project
    bool unsavedChanges = false;
    bool hasSeries = false;
    QString masterPath;        // empty: the series has no master
    int exposureCount = 0;
};

// "<program> <edition> (64-Bit) - V1.21.02653<caption><document>", filled in
// one pass so that a path holding "%5" stays as written.
QString windowTitleText(const QString& caption, const SWindowTitleDocument& document);

// The plug-in type of a job that marks the filter-plug-in mode ("FILTER",
// letter case as written).
bool isFilterPluginType(const QString& pluginType);

// The refusal of a kind 0..4; empty for any other kind.
QString pluginModeMessageText(int kind);
// Shows the refusal of a kind above every other window (nothing for a kind
// outside 0..4); returns whether a box was shown.
bool showPluginModeBox(QWidget* parent, int kind);
