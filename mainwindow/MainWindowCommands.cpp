// The main window's help, print, benchmark and settings commands.
#include "HDRMainWindow.h"

#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "commands/HelpDocument.h"
#include "commands/PrintImage.h"
#include "commands/SettingsCommand.h"
#include "model/CExposureSeries.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "batch/benchmark/HDRBenchmarkWindow.h"
#include "batch/statistic/HDRStatistic.h"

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

// Undo points are pruned without asking, as before every settings change.
void HDRMainWindow::properties()
{
    class CHost : public ISettingsCommandHost
    {
    public:
        explicit CHost(HDRMainWindow& window) : w(window) {}
        void countUse(const char* counter) override { w.countUse(counter); }
        bool runOptionsWindow() override
        {
            w.m_pOptionsWindow->exec();
            return w.m_pOptionsWindow->wasApplied();
        }
        bool hasSeries() const override { return w.m_pExposureSeries != nullptr; }
        void pruneUndoPointsQuietly() override { w.checkUndoSpace(false); }
        void recomputeSeries() override
        {
            w.m_pExposureSeries->StateChanged(true);
            w.m_pExposureSeries->CalcHDR(false);
        }
        bool postProcessingStage() const override { return w.postProcessingAct->isChecked(); }
        // The view refreshes belong to the processing runs, which are not
        // part of this window yet; each logs that it was left out.
        void refreshExposureView() override { std::cout << "properties: exposure view not refreshed" << std::endl; }
        void rerunPostProcessing() override { std::cout << "properties: chain not run again" << std::endl; }

    private:
        HDRMainWindow& w;
    } host(*this);
    runSettingsCommand(host);
}
