// The program's one main window: owns the document and every dock, dialog
// and tool window, and serves the pixmap requests of worker threads.
#pragma once

#include "app/MainWindowHost.h"
#include "textures/CTextureLoader.h"

#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class CAddonManager;
class CWebDownloads;
class IWebHost;
class CCompareDockWidget;
class CDocuments;
class CMainWindowDocumentHost;
class CMainWindowModelHost;
class CMainWindowPostProcessingHost;
class HDRPresetGroupBox;
class IExposure;
struct SRawValueBlock;
class CCropWindow;
class CExposure;
class CExposureSeries;
class CGeometryPainter;
class CMainWindowTimelineHost;
class CMainWindowLink;
class CMainWindowViewsHost;
class CMainWindowRawHost;
class CMainWindowPresetsHost;
class CMainWindowPostProcessingDockHost;
class CPixmapServer;
class CPostProcessing;
class CRawModule;
class CSRCompareWindow;
class CSequencePlayer;
class CShortcutSettings;
class CStencilPainter;
class CStepTimer;
class CTextureLoader;
class CTextureSelector;
class HDRAboutWindow;
class HDRAlgorithmBrowser;
class HDRBatchWindow;
class HDRBenchmarkWindow;
class HDRExifDockwidget;
class HDRExposureDockWidget;
class HDRGradientWindow;
class HDRHistogramDockWidget;
class HDRImagePreview;
class HDRInfoDockWidget;
class HDROperatorDockWidget;
class HDROptionsWindow;
class HDRPanoramaView;
class HDRPostProcessingDockWidget;
class HDRPresetCombineWindow;
class HDRPresetsDockWidget;
class HDRRAWDevelopmentWindow;
class HDRRawformatWindow;
class HDRShortcutWindow;
class HDRStatistic;
class HDRStatisticWindow;
class HDRStyleSelectWindow;
class HDRTimelineDockWidget;
class HDRWelcomeWindow;
class QAction;
class QMenu;
class QPushButton;
namespace GUI {
class CComboBox;
}
class QSettings;
class QShortcut;
class QToolBar;
class QWidgetAction;

Q_MOC_INCLUDE("postprocessing/presets/HDRPresetGroupBox.h")

// The texts a plug-in job file gives the document (empty without a job).
struct SPluginTexts {
    QString pluginType;
    QString importApplication;
    QString sourcePath;
    QString exportImage;
    QString importPath;
    QString exportPath;
};

class HDRMainWindow : public QMainWindow, public IMainWindow
{
    Q_OBJECT
    friend class CMainWindowBatchHost;
    friend class CMainWindowTimelineHost;
    friend class CMainWindowPostProcessingDockHost;

    friend class CMainWindowDocumentHost;
    friend class CMainWindowModelHost;
    friend class CMainWindowOperatorDockHost;
    friend class CMainWindowPostProcessingHost;
    friend class CMainWindowViewsHost;
    friend class CMainWindowPresetsHost;
    friend class CMainWindowLink;

public:
    HDRMainWindow(int openCLStatus, const QString& arguments, const QString& platform);
    ~HDRMainWindow() override;

    // The main window while it exists (null before and after).
    static HDRMainWindow* instance();

    // The question boxes of start-up (title, text; true for "Ja"). Tests
    // answer them here; by default an HDRMessageBox asks.
    using QuestionSeam = std::function<bool(const QString& title, const QString& text)>;
    static void setQuestionSeam(QuestionSeam seam);
    static bool hasQuestionSeam();

    // IMainWindow
    QWidget* widget() override { return this; }
    void receiveMessage(const QString& text) override;
    QString settingsPath() const override { return m_sSettingsPath; }
    bool saveProjectTo(const QString& path) override;
    // No homepage address is configured for this build (as for downloads),
    // so the about window's link text stays empty.
    QString homepageUrl() const override { return QString(); }

    QString homeFolder() const { return m_sHomePath; }
    // "Sicherheitsabfragen immer anzeigen" of the options.
    bool safetyPromptsEnabled() const;
    int openCLStatus() const { return m_iOpenCLStatus; }
    QString platform() const { return m_sPlatform; }
    HDRStatistic* hdrStatistic() const { return m_pHDRStatistic.get(); }
    CPixmapServer* pixmapServer() const { return m_pPixmapServer; }

    QString openFileFilter() const { return m_sOpenFileFilter; }
    QString saveFileFilter() const { return m_sSaveFileFilter; }
    QString saveFileFilterHDR() const { return m_sSaveFileFilterHDR; }
    QString projectFileFilter() const { return m_sProjectFileFilter; }

    // Opens what a message or the command line names; false when nothing
    // could be loaded.
    bool InterpretReceivedMessage(const QString& text, bool atStart);
    // Loads the texture files of the groups into the engine's slots.
    void loadTextures(const STextureGroups& groups);
    // Frees every engine texture and clears their loaded flags.
    void freeAllTextures();

    // The installed add-ons, read at start (n outside 0..127: false or
    // empty), the texture groups those in use ask for, and the import of a
    // package by its descriptor path.
    bool isAddonLoaded(int n) const;
    QString addonOperatorXml(int n) const;
    QString addonPresetFolder(int n) const;
    STextureGroups requestedTextureGroups() const;
    // Loads the texture groups that the add-ons in use request.
    void LoadAllTextures();
    void importAddon(const QString& path);
    CAddonManager& addonManager() const { return *m_pAddonManager; }

    // Filter-plug-in mode: the import application and plug-in type the
    // documents set (plug-in type "FILTER" marks it; the title follows), the
    // refusal boxes of kinds 0..4, and the OpenCL version text of the device
    // in use (empty on the CPU).
    void showImportApplication(const QString& application, const QString& pluginType = QString());
    const SPluginTexts& pluginTexts() const { return m_PluginTexts; }
    bool isFilterPluginMode() const;
    void showPluginModeMessage(int kind);
    void setOpenCLVersionText(const QString& text) { m_sOpenCLVersion = text; }
    QString openCLVersionText() const { return m_sOpenCLVersion; }
    // The system's description for the benchmark report: the platform text
    // followed by " (x86 Client)".
    QString osName() const;

    // Starts a family program or an editor with the arguments (no shell);
    // false for a path that is no executable file or a failed start.
    bool startProgramDetached(const QString& program, const QStringList& arguments);
    CWebDownloads* webDownloads() const { return m_pWebDownloads; }
    // The welcome window is shown at most once; opening a project given on
    // the command line or by a second instance marks it as done.
    void markWelcomeShown() { m_bWelcomeShown = true; }
    // The start page on the engine's view background colour.
    void buildStartPageHtml();
    QString startPageHtml() const { return m_sStartPageHtml; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // "window.ini": written (true) or read and applied (false). False when
    // the file could not be written (logged; the previous file is kept).
    bool storeWindowState(bool save);
    QString windowStatePath() const;
    // Shows the docks of workflow stage 1 to 4 (any other value hides them).
    void showWorkflowDocks(int stage);
    // Hides the workspace of a loaded document.
    void hideWorkspaceDocks();

    // The documents' undo level (-1 for none); setting it also sets the
    // undo action's state and icon.
    void setUndoLevel(int level);
    int undoLevel() const;
    // The get-undo action enabled from level 0 and its icon for the level.
    void showUndoLevel(int level);
    static QString undoIconName(int level);
    // Prunes the oldest undo points when space or count demand it; the
    // number to prune when below 1, else 0.
    int checkUndoSpace(bool ask);
    void syncTimelineAction();
    // The post-processing result while a chain is shown; null and 0 x 0
    // otherwise.
    const uint16_t* resultImageBuffer(int& width, int& height) const;
    void bufferPixmap(QPixmap& out, const uint16_t* buffer, int width, int height) const;
    void hoverPreviewSize(int& width, int& height) const;

    // The interface style: "stylecode.ini" readers (each writes a log line)
    // and writer, the main sheet, the menu sheet and the button sheets.
    int StyleCodeFromFolderSettings() const;
    int StyleColorFromFolderSettings() const;
    bool StyleBorderFromFolderSettings() const;
    void saveStyleCode(int code, int color, bool border, int fontMode);
    void setStyleSheetFromCSS();
    QString menuStyleSheet() const;
    void setGreenButtonStyle(QPushButton* button) const;
    void setRedButtonStyle(QPushButton* button) const;
    // How often a style change re-applied the style (for tests).
    int styleApplications() const { return m_iStyleApplications; }

    // Refills the main tool bar for the editing stage (true) or the loading
    // stage (false).
    void rebuildToolBar(bool editing);

    // The document commands (opening, saving, projects, undo points).
    CDocuments* documents() const { return m_pDocuments.get(); }
    CExposureSeries* exposureSeries() const { return m_pExposureSeries; }
    CPostProcessing* currentPostProcessing() const { return m_pCurrentPostProcessing; }
    // The chain the post-processing stage shows when no preset tile hands
    // one over: "Entrauschen Luminance (HD)" then "Entrauschen (Farbe)".
    CPostProcessing* defaultPostProcessing() const { return m_pDefaultPostProcessing.get(); }

    // The current images (RGB48): null and 0 x 0 without a series.
    const uint16_t* currentImage(int& width, int& height) const;
    const uint16_t* seriesImage(int& width, int& height) const;
    const uint16_t* masterExposureImage(int& width, int& height) const;
    QPixmap masterExposurePixmap() const;
    QPixmap currentViewPixmap() const;
    // Show delay of a progress window: 500 ms for images up to the preview
    // budget, else 0 (and 0 without a series).
    int progressWindowDelay() const;
    // Whether the series stage (exposure dock visible) is shown.
    bool seriesStageShown() const;
    // In the post-processing stage, a chain result of the series image's
    // current size: the current chain runs again when its result is of
    // another size or its last run failed, the default chain when there is
    // no current chain. False when that run failed: the buffer then holds
    // no result to save.
    bool ensureChainResult();

    void updateExposureView(bool keepSelection, bool refreshPreview, bool picturesOnly);
    void refreshCompareDock();
    // Closes the open tool windows and shows a hidden interface again.
    void closeToolWindows();
    // Shows a hidden interface again.
    void showInterfaceAgain();
    void setInfoWindowChecked(bool checked);
    // Draws a histogram (of the source, else of the result when fromResult)
    // into the dock or the preview; the small one becomes the action's icon.
    void updateHistogramPixmap(IExposure* source, bool fromResult, int width, int height, bool intoDock);
    // Creates the series when there is none and hands it the HDR operator.
    bool ensureExposureSeries();
    void recalculateSeries(bool showStage);
    void updateOperatorWithProgress();
    // Clears the correction maps of every exposure and, for the automatic
    // de-ghosting, marks the ghosts again; then merges when thenUpdate.
    void recalculateDeghosting(bool thenUpdate);
    void clearDeghosting(bool thenUpdate);
    // The progress levels the RAW development window's import steps add to a
    // load or a developed exposure.
    int rawImportStepLevels() const;
    // Develops every RAW exposure of the series again with the RAW module's
    // values, then recomputes as after a geometry change.
    void developRawSeries(const SRawValueBlock& values);
    // How often a progress run ran (for tests).
    int progressRuns() const { return m_iProgressRuns; }

signals:
    // A chain's result was drawn on the preview (picture, histogram, fit).
    void chainResultShown();

public slots:
    // Documents.
    void newProjectFromAction();
    void openProjectFromAction();
    void exampleProject();
    void saveProject();
    void saveProjectAs();
    void loadImageFromAction();
    void loadExposureLatitudeFromAction();
    void exposureSeriesBrowse();
    void saveResultImage();
    void sendResultImageTo();
    void sendResultImageToNo1();
    void sendResultImageToNo2();
    void sendResultImageToNo3();
    void sendResultImageToNo4();
    void setUndo();
    void getUndo();
    // Image commands, help and settings.
    void Mirror();
    void Flip();
    void RotateLeft();
    void RotateRight();
    void rawDevelopment();
    void properties();
    void help();
    void benchmark();
    void printResultImage();
    // Web pages and family programs.
    void varnholtLogo();
    void homepage();
    void orderpage();
    void updatePage();
    void showWelcomeWindow();
    void sendResultImageToOrvik();
    void SelectedOrvikComboBoxChanged(int index);
    // Add-ons.
    void importAddonClicked();
    void removeAddonClicked();
    void infoAddonClicked();
    // Stages, docks, windows and styles.
    void postProcessing();
    // Processing runs of both stages.
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile);
    void updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile, bool thumbnailOnly);
    void updateCurrentPostProcessing();
    void previewModeToggled(bool on);
    void refreshClicked();
    void realTimeModeToggled(bool on);
    void showLimitsClicked();
    void geometryClicked();
    void showResultImage();
    void weightSliderUpdated() { showResultImage(); }
    void updateHistogram();
    void showHistogram();
    void highlightPresetsDockWidget();
    void highlightPostProcessingDockWidget();
    // The preset combine window, modal, inside the thumbnail pause.
    void presetCombineClicked();
    // The menu's way to it: through the presets dock, which counts it.
    void combinePresets();
    // Series stage.
    void activateExposure(CExposure* exposure, bool active);
    void deleteExposure(CExposure* exposure);
    void displayExposureColour(CExposure* exposure);
    void displayExposureWeightmap(CExposure* exposure);
    void globalWeightChanged(CExposure* exposure, float weight);
    void synExposureValueChanged(CExposure* exposure, float value);
    void syntheticExposure(CExposure* exposure);
    void operatorUpdated();
    void operatorUpdatedForced();
    void editExposureLatitude();
    void editWeightMaps();
    void editWeightMaps(bool) { editWeightMaps(); }
    void showHeatmapClicked();
    void restoreDefaultWindowState();
    void resetWindowState();
    void dockVisibilityChanged(bool visible);
    void showFullscreenClicked();
    void OnTimelineWindowAct();
    void OnCompareWindowAct();
    void sequencePlayer();
    void panoramaView();
    void statistic();
    void about();
    void shortcut();
    void rawformat();
    void showInfoClicked();
    void showExifClicked();
    void showHistogramClicked();
    void frameColorClicked(bool on);
    void OnCompareWindowClosed();
    void OnTimelineWindowClosed();
    void showInfoClickedExternal(bool on);
    void infoDockClosed();
    void exifDockClosed();
    void histogramDockClosed();
    void styleSheetActClicked();
    // Closes the window through its normal close handling.
    void exit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    // Dropped files open as the documents say (project, job file, folder,
    // image or series).
    void dropEvent(QDropEvent* event) override;

    // Document and stage state.
    CExposureSeries* m_pExposureSeries = nullptr;
    CPostProcessing* m_pCurrentPostProcessing = nullptr;
    CExposure* m_pSelectedExposure = nullptr;
    bool m_bSelectedExposureColour = false;

    // Docks.
    HDRExposureDockWidget* m_pExposureSeriesDock = nullptr;
    HDROperatorDockWidget* m_pHDROperatorDock = nullptr;
    HDRExifDockwidget* m_pExifDock = nullptr;
    HDRHistogramDockWidget* m_pHistogramDock = nullptr;
    HDRPostProcessingDockWidget* m_pPostProcessingDockWidget = nullptr;
    HDRPresetsDockWidget* m_pPresetsDockWidget = nullptr;
    HDRInfoDockWidget* m_pInfoDockWidget = nullptr;
    HDRInfoDockWidget* m_pInfoDockWidgetStart = nullptr;
    CCompareDockWidget* m_pCompareDock = nullptr;
    HDRTimelineDockWidget* m_pTimelineDock = nullptr;
    HDRImagePreview* m_pImagePreview = nullptr;

    // Dialogs and tool windows.
    HDROptionsWindow* m_pOptionsWindow = nullptr;
    HDRWelcomeWindow* m_pWelcomeWindow = nullptr;
    HDRRAWDevelopmentWindow* m_pRAWDevelopmentWindow = nullptr;
    HDRAboutWindow* m_pAboutWindow = nullptr;
    HDRShortcutWindow* m_pShortcutWindow = nullptr;
    HDRRawformatWindow* m_pRawformatWindow = nullptr;
    HDRGradientWindow* m_pGradientWindow = nullptr;
    HDRStyleSelectWindow* m_pStyleSelectWindow = nullptr;
    HDRPanoramaView* m_pPanoramaView = nullptr;
    HDRAlgorithmBrowser* m_pAlgorithmBrowser = nullptr;
    CGeometryPainter* m_pGeometryPainter = nullptr;
    CStencilPainter* m_pStencilPainter = nullptr;
    CSequencePlayer* m_pSequencePlayer = nullptr;
    CRawModule* m_pRawModule = nullptr;
    CSRCompareWindow* m_pSRCompareWindow = nullptr;
    CTextureSelector* m_pTextureSelector = nullptr;
    HDRStatisticWindow* m_pStatisticWindow = nullptr;
    HDRBenchmarkWindow* m_pBenchmarkWindow = nullptr;
    CCropWindow* m_pCropWindow = nullptr;
    CCropWindow* m_pCropWindowSeries = nullptr;
    HDRBatchWindow* m_pBatchWindow = nullptr;
    HDRPresetCombineWindow* m_pPresetCombineWindow = nullptr;

    // Actions, menus and tool bars.
    QPushButton* logoButton = nullptr;
    QAction* newProjectAct = nullptr;
    QAction* openProjectAct = nullptr;
    QAction* example1Act = nullptr;
    QAction* example2Act = nullptr;
    QAction* example3Act = nullptr;
    QAction* saveProjectAct = nullptr;
    QAction* saveProjectAsAct = nullptr;
    QAction* loadImageAct = nullptr;
    QAction* loadExposureLatitudeAct = nullptr;
    QAction* batchBrowserAct = nullptr;
    QAction* saveResultImageAct = nullptr;
    QAction* printResultImageAct = nullptr;
    QAction* sendResultImageToOrvikAct = nullptr;
    GUI::CComboBox* orvikComboBox = nullptr;
    QAction* sendResultImageToAct = nullptr;
    QMenu* sendResultImageToMenu = nullptr;
    QAction* setUndoAct = nullptr;
    QAction* getUndoAct = nullptr;
    QAction* timelineWindowAct = nullptr;
    QAction* sequencePlayerAct = nullptr;
    QAction* panoramaViewAct = nullptr;
    QAction* compareWindowAct = nullptr;
    QAction* exitAct = nullptr;
    QAction* postProcessingAct = nullptr;
    QAction* editExposureLatitudeAct = nullptr;
    // "Bearbeiten" > "Voreinstellungen kombinieren...": the presets dock's
    // combine request, which opens the combine window.
    QAction* presetCombineAct = nullptr;
    QAction* rawDevelopmentAct = nullptr;
    QAction* restoreDefaultWindowStateAct = nullptr;
    QAction* propertiesAct = nullptr;
    QAction* homepageAct = nullptr;
    QAction* orderpageAct = nullptr;
    QAction* updatePageAct = nullptr;
    QAction* helpAct = nullptr;
    QAction* statisticAct = nullptr;
    QAction* benchmarkAct = nullptr;
    QAction* aboutAct = nullptr;
    QAction* shortcutAct = nullptr;
    QAction* rawformatAct = nullptr;
    QAction* infoAct = nullptr;
    QAction* showExifAct = nullptr;
    QAction* showHistogramAct = nullptr;
    QAction* showFullscreenAct = nullptr;
    QAction* showHistogramMenuAct = nullptr;
    QAction* styleSheetAct[7] = {};
    QAction* styleSheetActFree = nullptr;
    QAction* fontSizeAct[3] = {};
    QAction* frameColorAct = nullptr;
    QAction* importAddonAct = nullptr;
    QAction* removeAddonAct = nullptr;
    QAction* infoAddonAct = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* projectMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* extrasMenu = nullptr;
    QMenu* infoMenu = nullptr;
    QMenu* styleMenu = nullptr;
    QMenu* addonMenu = nullptr;
    QToolBar* toolBar = nullptr;
    QToolBar* toolBarImage = nullptr;
    QWidgetAction* m_pLogoAction = nullptr;
    QWidgetAction* m_pOrvikAction = nullptr;
    QShortcut* zoomInShortcut = nullptr;
    QShortcut* zoomOutShortcut = nullptr;
    QShortcut* zoomActualSizeShortcut = nullptr;
    QShortcut* magnifierLockShortcut = nullptr;
    // The display names of the installed family programs.
    QStringList m_slOrvikNames;
    // Their verified program files, the only ones sent to.
    QStringList m_slOrvikApplications;

    QString m_sProjectPath;
    int m_iProjectSaveMode = 8;
    int m_iFontSizeMode = 1;

private:
    void buildSteps(CStepTimer& timer, const QString& arguments);
    void startServices(CStepTimer& timer);
    void createDocks(CStepTimer& timer);
    void createStartScreen(CStepTimer& timer);
    void createInfoDocks(CStepTimer& timer);
    void createWindows(CStepTimer& timer);
    void createToolWindows(CStepTimer& timer);
    void createImagePreview(CStepTimer& timer);
    void createFileFilters();
    void finishLayout(CStepTimer& timer);
    void offerRecovery(const QString& arguments);

    // Steps whose content other parts of the window fill.
    void LoadAllOrvikSeriesIniInformation();
    void LoadAllLinkIniInformation();
    void removeUnusedAddonFiles();
    void AddonLoadAllInformation();
    void applyStartStyle();
    void createActions();
    void createFileActions();
    void createWindowActions();
    void createViewActions();
    void createOrvikComboBox();
    void createSendToMenu();
    void createMenus();
    void createOtherMenus();
    void offerHomepage();
    // Why the home page cannot be opened (no address for this program
    // version); empty when it can.
    QString homepageUnavailableReason() const;
    void createToolBars();
    void createStylesMenu();
    void loadSelectedExternal();
    void saveSelectedExternal();
    QString styleCodePath() const;
    void applyMenuStyleSheet();
    void reapplyStyle();
    static QString pushButtonSheet(const char* top, const char* bottom);
    QString editorName(int index) const;
    void createShortCuts();
    void applyShortcut(QAction* action, const QString& key);
    void applyMenuShortcuts();
    void createOtherShortcuts();
    void updateWindowTitle();
    void placeDefaultOptionalDocks();
    void placeDefaultWindow();
    void placeDefaultFloatingDocks();
    void writeWindowState(QSettings& ini) const;
    void readWindowState(QSettings& ini);
    QList<QWidget*> interfaceWidgets() const;
    void countUse(const char* counter);
    void stopThumbnails();
    void restartThumbnails();
    // Mirror, flip or quarter turn of the series, then both stages again.
    void runGeometryCommand(int command);
    void startDownload(const char* which);
    void createDocumentServices();
    void connectWorkflowSignals();

    // Processing runs: the thumbnail pause, the main render of a chain and
    // the refresh after a chain run.
    void enterThumbnailPause();
    void leaveThumbnailPause();
    void setStage(int stage) { showWorkflowDocks(stage); }
    bool hasExposures() const;
    bool runChain(CPostProcessing* chain, const uint16_t* source, int width, int height, bool thumbnail);
    bool renderMain(CPostProcessing* chain);
    void showMainResult(bool thumbnail);
    // Shows a selected tile's fresh result, or only notes it while the
    // display is held (a failed run leaves nothing to show).
    void showSelectedResult(CPostProcessing* chain, bool rendered, bool thumbnail);
    void holdResultDisplay(bool on);
    // Draws the result noted while the display is held, unless the picture
    // shown is that chain's result drawn earlier in the same hold.
    void showHeldResult();
    void refreshAfterChainRun();
    void updatePresetPreviews();
    void renderTileThumbnail(CPostProcessing* chain, HDRPresetGroupBox* tile, const uint16_t* source,
                             int width, int height);
    void enableTileButtons(HDRPresetGroupBox* tile);
    void selectSeriesPicture(CExposure* exposure, bool colour);
    bool recalculate(bool forced);
    bool gatedRecalculation(bool forced);
    void redoDeghosting(bool automatic, bool thenUpdate);
    bool runRawDevelopmentWindow();
    void setRefreshEnabled(bool on);
    void drawDockHistogram(IExposure* source, bool fromResult);
    IExposure* shownSeriesPicture() const;

    bool askQuestion(const QString& title, const QString& text);
    // A message with "Ok" (logged instead while tests answer the questions).
    void informUser(QMessageBox::Icon icon, const QString& title, const QString& text);
    // The warning that a file the user asked for could not be written (the
    // previous file stays as it was).
    void tellFileNotWritten(const QString& path);
    // The save question of the documents: 1 "Ja", 0 "Nein", -1 cancelled.
    int askSaveQuestion();

    int m_iOpenCLStatus = -2;
    QString m_sPlatform;
    QString m_sSettingsPath;
    QString m_sHomePath;
    QString m_sWelcomeText;
    QString m_sCaptionText;
    // The plug-in job's texts of the document, and their copy kept through
    // the new project of an undo restore.
    SPluginTexts m_PluginTexts;
    SPluginTexts m_RememberedPluginTexts;
    QString m_sOpenCLVersion;
    bool m_bWelcomeShown = false;
    QString m_sStartPageHtml;
    QString m_sOpenFileFilter;
    QString m_sSaveFileFilter;
    QString m_sSaveFileFilterHDR;
    QString m_sProjectFileFilter;
    double m_dDownloadStart = 0.0;
    int m_iStyleApplications = 0;

    // The interface-hidden mode's memory of the window and its widgets.
    QRect m_NormalGeometry;
    bool m_bWasMaximized = false;
    QList<bool> m_InterfaceVisible;

    CPixmapServer* m_pPixmapServer = nullptr;
    // The shortcut reader while the keys are set up.
    CShortcutSettings* m_pShortcutSettings = nullptr;
    std::unique_ptr<HDRStatistic> m_pHDRStatistic;
    std::unique_ptr<CTextureLoader> m_pTextureLoader;
    std::unique_ptr<CAddonManager> m_pAddonManager;
    // The web downloads and what the window gives them.
    std::unique_ptr<IWebHost> m_pWebHost;
    CWebDownloads* m_pWebDownloads = nullptr;
    std::unique_ptr<CMainWindowLink> m_pLink;
    std::unique_ptr<CMainWindowViewsHost> m_pViewsHost;
    std::unique_ptr<CMainWindowTimelineHost> m_pTimelineHost;
    std::unique_ptr<CMainWindowRawHost> m_pRawHost;
    std::unique_ptr<CMainWindowPresetsHost> m_pPresetsHost;
    std::unique_ptr<CMainWindowPostProcessingDockHost> m_pPostProcessingDockHost;
    std::unique_ptr<CMainWindowDocumentHost> m_pDocumentHost;
    std::unique_ptr<CMainWindowModelHost> m_pModelHost;
    std::unique_ptr<CMainWindowPostProcessingHost> m_pPostProcessingHost;
    std::unique_ptr<CDocuments> m_pDocuments;
    std::unique_ptr<CPostProcessing> m_pDefaultPostProcessing;
    int m_iProgressRuns = 0;
    bool m_bResultDisplayHeld = false;
    // The main buffer holds the whole result of the last main chain run (a
    // failed run leaves a partly processed picture there).
    bool m_bChainResultComplete = false;
    // While held: the chain of the last run when it succeeded, and the chain
    // whose result the hold has drawn.
    CPostProcessing* m_pHeldResult = nullptr;
    CPostProcessing* m_pHeldResultShown = nullptr;

    // --- The RAW module and the crop of the series, and the messages and
    // drops that wait while the RAW module is open ---
public slots:
    void rawModule();
    void OnImageCrop();

public:
    // The RAW module's action is enabled while the series holds a RAW
    // exposure, the crop's while a series exists.
    void updateToolActions();
    QAction* rawModuleAct = nullptr;
    QAction* imageCropAct = nullptr;

private:
    void createToolActions();
    // Runs a message or a drop now, or once the RAW module has closed.
    void runOrDefer(std::function<void()> input);
    void runDeferredInput();
    QList<std::function<void()>> m_DeferredInput;
};
