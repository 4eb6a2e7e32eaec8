// Steps of the main window whose content is not part of the build yet: the
// RAW development command. It does nothing until its real version replaces it.
#include "HDRMainWindow.h"

void HDRMainWindow::rawDevelopment() {}
