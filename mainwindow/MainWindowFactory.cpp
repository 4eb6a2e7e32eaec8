// The start-up builds the program's main window here.
#include "HDRMainWindow.h"

std::unique_ptr<IMainWindow> createMainWindow(int openCLStatus, const QString& arguments,
                                              const QString& platform)
{
    return std::make_unique<HDRMainWindow>(openCLStatus, arguments, platform);
}
