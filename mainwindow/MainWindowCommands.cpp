// The main window's help, print and benchmark commands.
#include "HDRMainWindow.h"

#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "commands/HelpDocument.h"
#include "commands/PrintImage.h"
#include "pending/HDRBenchmarkWindow.h"
#include "pending/HDRStatistic.h"

#include <QAction>

#include <iostream>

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

// The preset thumbnails pause while the benchmark runs and are rendered
// again when the post-processing stage is still shown.
void HDRMainWindow::benchmark()
{
    countUse("m_iBenchmarkOpened");
    std::cout << "IsPostProcessingModeActive(): " << (postProcessingAct->isChecked() ? 1 : 0) << std::endl;
    stopThumbnails();
    m_pBenchmarkWindow->exec();
    restartThumbnails();
}
