// Small pieces the program's small windows share.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The rich tool tip of buttons and fields: "<H4><p>" text "</p></H4><p></p>".
QString richToolTip(const QString& text);
// A fixed-size button with a translated caption and a rich tool tip.
QPushButton* makeDialogButton(const QString& caption, const QString& toolTip, int width, int height,
                              QWidget* parent);
// The program's display name ("VERSION_NAME MIREVAL" in the context "Program").
QString programDisplayName();
// The per-user program folder: the main window's copy when it exists.
QString userSettingsPath();
// Makes the program's own icons available in the theme.
void initAppResources();
// "Kein Programm konnte die Seite anzeigen. Die Seite ist die Datei:" and the
// file in the system's notation, on a line of its own.
QString pageNotShownText(const QString& path);
// Opens a page the program wrote in the desktop's browser; when no program
// takes it, a warning box titled like the window says so and names the file.
void openPageInBrowser(QWidget* window, const QString& path);
