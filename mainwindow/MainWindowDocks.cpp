// The docks, dialogs, tool windows and the preview of the main window: each
// created once, in the order of the construction, with its object name.
#include "HDRMainWindow.h"

#include "StepTimer.h"

#include "app/windows/CTextureSelector.h"
#include "app/windows/HDRAboutWindow.h"
#include "app/windows/HDRGradientWindow.h"
#include "app/windows/HDRShortcutWindow.h"
#include "app/windows/HDRStyleSelectWindow.h"
#include "app/windows/HDRWelcomeWindow.h"
#include "views/CCompareDockWidget.h"
#include "raw/CRawModule.h"
#include "views/tools/CSRCompareWindow.h"
#include "views/tools/CSequencePlayer.h"
#include "views/tools/CStencilPainter.h"
#include "views/tools/StencilProject.h"
#include "views/tools/HDRAlgorithmBrowser.h"
#include "views/HDRExposureDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "MainWindowOperatorDockHost.h"
#include "views/HDRPanoramaView.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/presets/HDRPresetCombineWindow.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "raw/HDRRawformatWindow.h"
#include "MainWindowBatchHost.h"
#include "app/windows/OptionAccessors.h"
#include "batch/benchmark/HDRBenchmarkWindow.h"
#include "batch/browser/HDRBatchWindow.h"
#include "batch/statistic/HDRStatisticWindow.h"
#include "documents/HDRTimelineDockWidget.h"
#include "MainWindowTimelineHost.h"
#include "views/CCropWindow.h"
#include "views/CGeometryPainter.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QToolBar>

namespace {

// Gives a new object its name; returns it.
template <class T> T* named(T* object, const char* name)
{
    // QMainWindow::saveState and restoreState match dock widgets by this object name, so renaming
    // a dock here drops its stored placement. The pointer comes back unchanged, so creating,
    // naming and storing stay one expression.
    object->setObjectName(QLatin1String(name));
    return object;
}

}  // namespace

// The six workflow docks are built in a fixed order. After each one, timer.step records the time
// since the last step under the given label.
void HDRMainWindow::createDocks(CStepTimer& timer)
{
    m_pExposureSeriesDock = named(new HDRExposureDockWidget(tr("Belichtungsreihe"), this), "m_pExposureSeriesDock");
    timer.step(" ms - createExposureDock");
    // The operator dock host is built just before the operator dock, and its pointer is not kept
    // in this method.
    new CMainWindowOperatorDockHost(this);
    m_pHDROperatorDock = named(new HDROperatorDockWidget(tr("HDR Algorithmen"), this), "m_pHDROperatorDock");
    timer.step(" ms - createHDROperatorDock");
    m_pExifDock = named(new HDRExifDockwidget(tr("Exif-Informationen"), this), "m_pExifDock");
    // The Exif and histogram docks report closing through their own closeClicked signals, not
    // through visibilityChanged (see the second loop below).
    connect(m_pExifDock, &HDRExifDockwidget::closeClicked, this, &HDRMainWindow::exifDockClosed);
    timer.step(" ms - createExifDock");
    m_pHistogramDock = named(new HDRHistogramDockWidget(tr("HDR-Histogramm"), this), "m_pHistogramDock");
    connect(m_pHistogramDock, &HDRHistogramDockWidget::closeClicked, this, &HDRMainWindow::histogramDockClosed);
    timer.step(" ms - createHistogramDock");
    m_pPostProcessingDockWidget = named(new HDRPostProcessingDockWidget(tr("Expertenmodus"), this), "m_pPostProcessingDockWidget");
    // The settings folder is set before loadCollapsibleState, so the stored section states are
    // read with the folder already in place.
    m_pPostProcessingDockWidget->setSettingsFolder(m_sSettingsPath);
    m_pPostProcessingDockWidget->loadCollapsibleState();
    timer.step(" ms - createPostProcessingDock");
    m_pPresetsDockWidget = named(new HDRPresetsDockWidget(tr("Voreinstellungen"), this), "m_pPresetsDockWidget");
    timer.step(" ms - createPresetDock");
    // The window's pause counter stops and restarts this timer.
    registerPresetsPreviewTimer(&m_pPresetsDockWidget->previewTimer());
    // Every workflow dock starts hidden. showLoadedSeries and the stage methods later decide which
    // ones to show, according to their menu actions.
    for (QDockWidget* dock : {static_cast<QDockWidget*>(m_pExposureSeriesDock),
                              static_cast<QDockWidget*>(m_pHDROperatorDock),
                              static_cast<QDockWidget*>(m_pExifDock),
                              static_cast<QDockWidget*>(m_pHistogramDock),
                              static_cast<QDockWidget*>(m_pPostProcessingDockWidget),
                              static_cast<QDockWidget*>(m_pPresetsDockWidget)})
        dock->hide();
    // Only these four docks send visibilityChanged to dockVisibilityChanged. Exif and histogram
    // are left out because their closeClicked connections above cover them.
    for (QDockWidget* dock : {static_cast<QDockWidget*>(m_pExposureSeriesDock),
                              static_cast<QDockWidget*>(m_pHDROperatorDock),
                              static_cast<QDockWidget*>(m_pPostProcessingDockWidget),
                              static_cast<QDockWidget*>(m_pPresetsDockWidget)})
        connect(dock, &QDockWidget::visibilityChanged, this, &HDRMainWindow::dockVisibilityChanged);
}

void HDRMainWindow::createStartScreen(CStepTimer& timer)
{
    // The translated start text has its startup image reference swapped before the download starts
    // and before it is copied into the welcome text.
    m_sStartPageHtml = tr("Mireval Start");
    m_sStartPageHtml.replace(QStringLiteral("startup.png"), QStringLiteral("mirevalstartup.png"));
    startDownload("welcome");
    m_sWelcomeText = m_sStartPageHtml;
    // The welcome window gets the text as it stands at this point, plus the settings folder.
    // buildStartPageHtml runs only after the window exists.
    m_pWelcomeWindow = named(new HDRWelcomeWindow(m_sWelcomeText, m_sSettingsPath, this), "m_pWelcomeWindow");
    connect(m_pWelcomeWindow, &HDRWelcomeWindow::fileNotWritten, this,
            &HDRMainWindow::tellFileNotWritten);
    buildStartPageHtml();
    timer.step(" ms - createStartScreen");
}

void HDRMainWindow::createInfoDocks(CStepTimer& timer)
{
    // The main info dock stays hidden until a series is loaded. showLoadedSeries then shows it
    // according to infoAct and fixes its size.
    m_pInfoDockWidget = named(new HDRInfoDockWidget(tr("Informationen"), this), "m_pInfoDockWidget");
    m_pInfoDockWidget->hide();
    connect(m_pInfoDockWidget, &HDRInfoDockWidget::closeClicked, this, &HDRMainWindow::infoDockClosed);
    timer.step(" ms - createInfoDock");
    // A second info dock serves the start screen. It is visible at once, centred, has a free size,
    // and takes an empty QWidget as title bar, which replaces the default title bar.
    // showLoadedSeries hides it.
    m_pInfoDockWidgetStart = named(new HDRInfoDockWidget(QString(), this), "m_pInfoDockWidgetStart");
    m_pInfoDockWidgetStart->setVisible(true);
    m_pInfoDockWidgetStart->setCentered(true);
    m_pInfoDockWidgetStart->setTitleBarWidget(new QWidget(m_pInfoDockWidgetStart));
    m_pInfoDockWidgetStart->setSizeFixed(false);
    timer.step(" ms - createInfoDockStart");
}

void HDRMainWindow::createWindows(CStepTimer& timer)
{
    // Unlike the windows below, the RAW development window gets no object name.
    m_pRAWDevelopmentWindow = new HDRRAWDevelopmentWindow(this);
    timer.step(" ms - createRAWDevelopmentWindow");
    m_pAboutWindow = named(new HDRAboutWindow(this), "about_window");
    timer.step(" ms - createAboutWindow");
    m_pShortcutWindow = named(new HDRShortcutWindow(this), "shortcut_window");
    timer.step(" ms - createShortcutWindow");
    m_pRawformatWindow = named(new HDRRawformatWindow(this), "Rawformat window");
    timer.step(" ms - createRawformatWindow");
    m_pGradientWindow = named(new HDRGradientWindow(this), "gradient_window");
    timer.step(" ms - createGradientWindow");
    m_pStyleSelectWindow = named(new HDRStyleSelectWindow(this), "styleseelect_window");
    timer.step(" ms - createStyleSelectWindow");
    m_pPanoramaView = named(new HDRPanoramaView(this), "panorama_window");
    timer.step(" ms - createPanoramaWindow");
    m_pAlgorithmBrowser = named(new HDRAlgorithmBrowser(this), "HDRalgorithmbrowser");
    timer.step(" ms - createAlgorithmBrowserWindow");
    m_pGeometryPainter = named(new CGeometryPainter(this), "geometry_painter_window");
    timer.step(" ms - createGeometyPainterWindow");
    m_pStencilPainter = named(new CStencilPainter(this), "stencil_painter_window");
    // The lambda asks the window each time it is called, so a later change to the safety-prompt
    // option takes effect without re-registering.
    m_pStencilPainter->setSafetyPrompts([this] { return safetyPromptsEnabled(); });
    // The listener checks the post-processing dock pointer, so a switch reported while that dock
    // does not exist does nothing.
    m_pStencilPainter->project().setSwitchListener([this](bool on) {
        if (m_pPostProcessingDockWidget)
            m_pPostProcessingDockWidget->showStencilSwitch(on);
    });
    timer.step(" ms - createStencilPainterWindow");
    m_pSequencePlayer = named(new CSequencePlayer(this), "sequence_player_window");
    timer.step(" ms - createSequencePlayerWindow");
    // The compare and timeline docks start hidden. enterStage shows them according to their
    // actions, and their SigClosed signals go to the window's close slots.
    m_pCompareDock = named(new CCompareDockWidget(this), "compare_window");
    m_pCompareDock->hide();
    connect(m_pCompareDock, &CCompareDockWidget::SigClosed, this, &HDRMainWindow::OnCompareWindowClosed);
    timer.step(" ms - createCompareDock");
    m_pTimelineDock = named(new HDRTimelineDockWidget(tr("Timeline Window"), this), "timeline_window");
    // The dock gets a raw pointer to the window-owned timeline host, so m_pTimelineHost must
    // already exist when this runs.
    m_pTimelineDock->setHost(m_pTimelineHost.get());
    m_pTimelineDock->hide();
    connect(m_pTimelineDock, &HDRTimelineDockWidget::SigClosed, this, &HDRMainWindow::OnTimelineWindowClosed);
    timer.step(" ms - createTimelineDock");
    m_pRawModule = named(new CRawModule(this), "raw_adjust_window");
    timer.step(" ms - createRAWModule");
    // The tool windows are built last because the batch and preset-combine windows need docks
    // created earlier.
    createToolWindows(timer);
}

void HDRMainWindow::createToolWindows(CStepTimer& timer)
{
    // The super-resolution compare window has no timer step of its own, so its time is counted
    // under the texture selector label.
    m_pSRCompareWindow = named(new CSRCompareWindow(this), "super_resolution_compare_window");
    m_pTextureSelector = named(new CTextureSelector(this), "texture_selector_window");
    timer.step(" ms - createTextureSelector");
    // The statistic window gets the raw pointer of m_pHDRStatistic, which must already be created.
    m_pStatisticWindow = named(new HDRStatisticWindow(this, m_pHDRStatistic.get()), "statistic_window");
    timer.step(" ms - createStatisticWindow");
    m_pBenchmarkWindow = named(new HDRBenchmarkWindow(this), "benchmark_window");
    m_pBenchmarkWindow->setOsName(osName());
    timer.step(" ms - createBenchmarkWindow");
    // Two crop windows are built, differing only in the second argument. The document host uses
    // the first one, "crop_window", for the result crop and the subtitle painting.
    m_pCropWindow = named(new CCropWindow(this, 0), "crop_window");
    m_pCropWindowSeries = named(new CCropWindow(this, 1), "crop_window_es");
    timer.step(" ms - createCropWindow");
    // The batch window needs the operator and presets docks from createDocks, so createDocks must
    // have run before this. Its batch host is created inline and passed in.
    m_pBatchWindow = named(new HDRBatchWindow(this, m_pHDROperatorDock, m_pPresetsDockWidget,
                                              new CMainWindowBatchHost(this)), "batch_window");
    timer.step(" ms - createBatchWindow");
    m_pPresetCombineWindow = named(new HDRPresetCombineWindow(this, m_pPresetsDockWidget), "preset_combine_window");
    timer.step(" ms - createPresetCombineWindow");
}

void HDRMainWindow::createImagePreview(CStepTimer& timer)
{
    // The preview is built with toolBarImage, so the toolbar must exist first. Preview and toolbar
    // stay hidden until showLoadedSeries shows them both.
    m_pImagePreview = new HDRImagePreview(this, toolBarImage);
    setCentralWidget(m_pImagePreview);
    m_pImagePreview->hide();
    toolBarImage->hide();
    // frameColorAct must exist by now. Its toggled state drives the preview's frame colour.
    connect(frameColorAct, &QAction::toggled, m_pImagePreview, &HDRImagePreview::updateFrameColor);
    timer.step(" ms - createImagePreview");
}
