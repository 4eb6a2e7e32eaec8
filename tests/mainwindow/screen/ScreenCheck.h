// Checks of what a window shows, independent of the language: every visible
// label (a message box's text too), button, check box and combo box shows
// its whole text (or elides it on purpose with the whole text as tool tip),
// every widget lies inside its window, dock and scroll area's width, and
// every visible push or tool button shows a text or an icon, and no two
// visible controls of a window overlap.
#pragma once

#include <QStringList>

class QWidget;

namespace ScreenCheck {

// One line per fault, naming the widget, its text and the sizes.
QStringList problems(QWidget* top);

// Every ":/..." file named in the C++ sources under the folder that does not
// load from the resources linked into this program.
QStringList missingResources(const QString& sourceFolder);

}  // namespace ScreenCheck
