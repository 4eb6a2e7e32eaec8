// Steps of the main window whose content is not part of the build yet:
// sending results and the RAW development command. Each does nothing (or
// the least its callers rely on) until its real version replaces it.
#include "HDRMainWindow.h"

// Slots of sending results and image commands.
void HDRMainWindow::sendResultImageTo() {}
void HDRMainWindow::sendResultImageToNo1() {}
void HDRMainWindow::sendResultImageToNo2() {}
void HDRMainWindow::sendResultImageToNo3() {}
void HDRMainWindow::sendResultImageToNo4() {}
void HDRMainWindow::sendResultImageToOrvik() {}
QString HDRMainWindow::editorName(int) const { return QString(); }
