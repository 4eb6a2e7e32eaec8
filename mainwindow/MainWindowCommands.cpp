// The main window's help and print commands.
#include "HDRMainWindow.h"

#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "commands/HelpDocument.h"
#include "commands/PrintImage.h"
#include "pending/HDRStatistic.h"

void HDRMainWindow::help()
{
    countUse("m_iHelpOpened");
    openHelpDocument(Program::programFolderPath(), CSessionState::instance()->m_sLocale);
}

// The post-processing result while a chain is shown.
void HDRMainWindow::printResultImage()
{
    int width = 0, height = 0;
    const uint16_t* image = resultImageBuffer(width, height);
    printImageCommand(this, image, width, height);
}
