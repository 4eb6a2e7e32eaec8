// The main window's help, print, benchmark and settings commands, and the
// mirror, flip and quarter turns of the series (the stencil corrections
// turned with it).
#include "HDRMainWindow.h"

#include "ProcessingRun.h"

#include "GUI/Progress.h"
#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "commands/HelpDocument.h"
#include "commands/ImageCommands.h"
#include "commands/PrintImage.h"
#include "commands/SettingsCommand.h"
#include "engine/MP_State.h"
#include "model/CExposureSeries.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "batch/benchmark/HDRBenchmarkWindow.h"
#include "batch/statistic/HDRStatistic.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "views/tools/CStencilLabel.h"
#include "views/tools/CStencilPainter.h"
#include "views/tools/StencilGeometry.h"

#include <QAction>
#include <QDir>

#include <iostream>
#include <memory>

void HDRMainWindow::help()
{
    // Counts the use. If no program can open the locale's help PDF, the user is warned and shown
    // its path with native separators.
    countUse("m_iHelpOpened");
    const QString folder = Program::programFolderPath();
    const QString locale = CSessionState::instance()->m_sLocale;
    if (!openHelpDocument(folder, locale))
        informUser(QMessageBox::Warning, tr("Hilfe"),
                   tr("Kein Programm konnte die Hilfe anzeigen. Die Hilfe ist die PDF-Datei:") +
                       "\n" + QDir::toNativeSeparators(helpDocumentPath(folder, locale)));
}

// The post-processing result while a chain is shown.
void HDRMainWindow::printResultImage()
{
    int width = 0, height = 0;
    // resultImageBuffer fills in the width and height that the print command uses.
    const uint16_t* image = resultImageBuffer(width, height);
    printImageCommand(this, image, width, height);
}

// The preset thumbnails pause while the benchmark runs and are rendered
// again when the post-processing stage is still shown.
void HDRMainWindow::benchmark()
{
    countUse("m_iBenchmarkOpened");
    std::cout << "IsPostProcessingModeActive(): " << (postProcessingAct->isChecked() ? 1 : 0) << std::endl;
    // Thumbnails stop before the modal benchmark dialog and restart after exec returns.
    stopThumbnails();
    m_pBenchmarkWindow->exec();
    restartThumbnails();
}

void HDRMainWindow::Mirror() { runGeometryCommand(eIMAGE_MIRROR); }
void HDRMainWindow::Flip() { runGeometryCommand(eIMAGE_FLIP); }
void HDRMainWindow::RotateLeft() { runGeometryCommand(eIMAGE_ROTATE_LEFT); }
void HDRMainWindow::RotateRight() { runGeometryCommand(eIMAGE_ROTATE_RIGHT); }

// The local host adapts the window to IImageCommandHost. runImageCommand decides the order of
// calls, and the host and its progress run are destroyed when this method returns.
void HDRMainWindow::runGeometryCommand(int command)
{
    class CHost : public IImageCommandHost
    {
    public:
        explicit CHost(HDRMainWindow& window) : w(window) {}
        bool hasSeries() const override { return w.m_pExposureSeries != nullptr; }
        bool postProcessingStage() const override { return w.postProcessingAct->isChecked(); }
        bool isFilterPluginMode() const override { return w.isFilterPluginMode(); }
        void showPluginModeMessage(int kind) override { w.showPluginModeMessage(kind); }
        void stopPreviewCreation() override { w.stopThumbnails(); }
        void beginProgress(int levels, int showDelayMs) override
        {
            // The unique_ptr keeps the progress run open until endProgress resets it, or until the
            // host is destroyed.
            m_pRun = std::make_unique<CProgressRun>(levels, showDelayMs);
            ++w.m_iProgressRuns;
        }
        // The level opens with its title at the first report.
        void progress(int level, const QString& title, float fraction) override
        {
            // m_iLevel starts at -1, so the first report always opens its level and sets its
            // title. Later reports on the same level only update the fraction.
            if (level != m_iLevel) {
                m_iLevel = level;
                beginProgressLevel(level, false);
                setProgressTitle(title);
            }
            progressFraction(level, fraction);
        }
        void endProgress() override { m_pRun.reset(); }
        void countUse(const char* counter) override { w.countUse(counter); }
        int exposureCount() const override { return int(w.m_pExposureSeries->m_Exposures.size()); }
        // The stencil corrections turn with the picture.
        void runSeriesOperation(EImageCommand command) override
        {
            CExposureSeries& series = *w.m_pExposureSeries;
            // The size is taken before the series changes. moveStencils maps each stencil point
            // from this old size to the command's new size through imageCommandPixel.
            const QSize before(series.m_iWidth, series.m_iHeight);
            switch (command) {
            case eIMAGE_MIRROR:
                series.Mirror();
                break;
            case eIMAGE_FLIP:
                series.Flip();
                break;
            case eIMAGE_ROTATE_LEFT:
                series.RotateLeft();
                break;
            case eIMAGE_ROTATE_RIGHT:
                series.RotateRight();
                break;
            }
            moveStencils(w.m_pStencilPainter->imageLabel()->table(), before,
                         imageCommandSize(command, before),
                         [&](const QPoint& p) { return imageCommandPixel(command, before, p); });
        }
        void geometryClicked() override { w.geometryClicked(); }

    private:
        HDRMainWindow& w;
        std::unique_ptr<CProgressRun> m_pRun;
        int m_iLevel = -1;
    } host(*this);
    // The int is cast back to the command enum that runImageCommand expects.
    runImageCommand(host, EImageCommand(command));
}

// The RAW import options; "ensureExposureSeries" shows them too before a
// series is made in RAW development mode.
void HDRMainWindow::rawDevelopment()
{
    m_pRAWDevelopmentWindow->exec();
    // With timing logging on, whether the RAW options were confirmed is printed as 1 or 0.
    if (MP_GetTimingLog())
        std::cout << "rawDevelopment: " << (m_pRAWDevelopmentWindow->isConfirmed() ? 1 : 0) << std::endl;
}

// Undo points are pruned without asking, as before every settings change.
void HDRMainWindow::properties()
{
    // The host exposes the options dialog and the recompute steps. runSettingsCommand decides
    // which of them run and in what order.
    class CHost : public ISettingsCommandHost
    {
    public:
        explicit CHost(HDRMainWindow& window) : w(window) {}
        void countUse(const char* counter) override { w.countUse(counter); }
        bool runOptionsWindow() override
        {
            w.m_pOptionsWindow->exec();
            // Reports whether the dialog's settings were applied, not just whether the dialog
            // closed.
            return w.m_pOptionsWindow->wasApplied();
        }
        bool hasSeries() const override { return w.m_pExposureSeries != nullptr; }
        void pruneUndoPointsQuietly() override { w.checkUndoSpace(false); }
        void recomputeSeries() override
        {
            const CProgressRun run(1, w.progressWindowDelay());
            ++w.m_iProgressRuns;
            w.m_pExposureSeries->StateChanged(true);
            w.recalculate(false);
        }
        bool postProcessingStage() const override { return w.postProcessingAct->isChecked(); }
        // Redraws the exposure view after recomputeSeries.
        void refreshExposureView() override { w.updateExposureView(true, true, false); }
        // The current chain is forgotten; the presets dock hands its
        // highlighted one over again.
        void rerunPostProcessing() override
        {
            const CProgressRun run(1, w.progressWindowDelay());
            CProgressRun::beginChainLevel();
            ++w.m_iProgressRuns;
            // Forgetting the chain makes updatePresetPreviews pick it again, either from the
            // presets dock or as the default chain.
            w.m_pCurrentPostProcessing = nullptr;
            w.updatePresetPreviews();
            w.setRefreshEnabled(false);
        }

    private:
        HDRMainWindow& w;
    } host(*this);
    runSettingsCommand(host);
}
