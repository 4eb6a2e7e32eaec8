// The documents module's view of the main window: dialogs and questions,
// the series and its stages, the progress windows and the views a load or
// a save touches. Windows that are not part of the build yet answer as
// absent (each such answer writes a log line when it matters).
#pragma once

#include "documents/IDocumentHost.h"

#include <QMutex>

#include <memory>

class HDRMainWindow;
class CProgressRun;

class CMainWindowDocumentHost : public IDocumentHost
{
public:
    // The window creates this host in createDocumentServices and keeps it in a unique_ptr of its
    // own, so the pointer stays valid for the host's whole life; the host does not own it.
    explicit CMainWindowDocumentHost(HDRMainWindow* window);
    // Declared here but defined out of line because m_pProgress is a unique_ptr to CProgressRun,
    // which is only forward-declared in this header; the destructor must be compiled where that
    // type is complete.
    ~CMainWindowDocumentHost() override;

    // A const getter that reads the cached options; the mutex and the cache are both mutable so
    // that a const member like this one can lock and write them.
    SImageWriteOptions imageWriteOptions() const override;
    int masterExposureDpi() const override;
    int masterFileOrientation() const override;
    void paintSubtitle(QPainter* painter, const SCropData* data) override;
    bool fillExposureBlendSet(SExposureBlendSet* set) override;

    bool postProcessingDockVisible() const override;
    SCropResult showResultCropWindow() override;
    // The filter is passed by non-const pointer, so the chosen filter can be handed back to the
    // caller next to the returned file name.
    QString askSaveFileName(const QString& title, const QString& startFile, const QString& filters,
                            QString* filter) override;
    QString resultsFolder() const override;
    QString proposedResultFileName() const override;
    bool previewMode() const override;
    bool askYesNo(const QString& title, const QString& text) override;
    void togglePreviewModeButton() override;
    SResultSource resultSource() override;
    QString masterExposurePath() const override;
    std::optional<SFloatRange> masterFloatRange() const override;
    // Default arguments on a virtual function follow the static type of the call: a call through
    // an IDocumentHost pointer uses that interface's default, not the 1 written here.
    void countUsage(const char* counter, int amount = 1) override;
    void openProgressWindow(int levels, int showDelayMs) override;
    void closeProgressWindow() override;

    bool isFilterPluginMode() const override;
    void showPluginModeMessage(int kind) override;
    void showImportApplication(const QString& application, const QString& pluginType) override;
    bool hasSeries() const override;
    bool newProject() override;
    QString askOpenFileName(const QString& title, const QString& folder, const QString& filters,
                            QString* filter) override;
    QStringList askOpenFileNames(const QString& title, const QString& folder, const QString& filters,
                                 QString* filter) override;
    QString askCurveFileName(bool save, const QString& title, const QString& folder,
                             const QString& filters) override;
    QString singleImageFolder() const override;
    QString seriesFolder() const override;
    QString presetsFolder() const override;
    void showWarning(const QString& title, const QString& text) override;
    bool ensureExposureSeries() override;
    int importStepLevels() const override;
    // Takes the image list by non-const reference, so the call may change the caller's list; the
    // int result is whatever count or status the load reports.
    int loadIntoSeries(VecSExp& images) override;
    QString pictureReductionNote() const override;
    void deleteSeries() override;
    int rawMotifType() const override;
    void showLoadedSeries(bool mergeStage) override;
    void estimateSourceNoise() override;
    void resetDenoiseArea() override;
    void enterStage(bool mergeStage) override;
    // Returns whether browsing produced a choice and writes the chosen images through the pointer.
    bool runImageBrowser(VecSExp* chosen) override;
    void setProjectSaveEnabled(bool on) override;
    void setRealTimeMode(bool on) override;
    void refreshClicked() override;
    void setRefreshEnabled(bool on) override;
    bool fitPreviewToScreen() override;

    bool exposureDockVisible() const override;
    void updateWindowTitle() override;
    void createProjectSeries() override;
    void applyOperatorToSeries() override;
    int seriesExposureCount() const override;
    void recomputeSeries() override;
    QString takeProjectPresetNote() override;
    void stopPresetPreviews() override;
    void restartPresetPreviews() override;
    void openTimeline() override;
    void clearTimeline() override;
    void addTimelineEntry(const QByteArray& thumbnail, int width, int height, int index, const QString& text,
                          bool current) override;
    void checkUndoSpace(bool ask) override;

    int askSaveQuestion() override;
    bool isProjectSaveEnabled() const override;
    bool isProjectSaveAsEnabled() const override;
    void closeToolWindows() override;
    void prepareNewProject() override;
    void clearPluginTexts() override;
    void resetForNewProject() override;
    void showEmptyDocument() override;
    QString projectsFolder() const override;
    QString askProjectFileName(bool save, const QString& title, const QString& start,
                               const QString& filter) override;
    void showInformation(const QString& title, const QString& text) override;
    void prepareClose() override;
    void storeWindowState() override;

    int screenWidth() const override;
    SResultSource currentImage() override;
    void showUndoLevel(int level) override;
    void clearTimelineSelection() override;
    void setProjectSaveEnabledState(bool on) override;
    void syncTimelineAction() override;
    void keepTimelineEntries() override;
    // Getter and setter of one value; setTimelineHighestEntry is the only member here that sets it
    // from outside.
    int timelineHighestEntry() const override;
    void setTimelineHighestEntry(int entry) override;
    void removeTimelineEntry(int index) override;
    void updateTimelineTitle() override;
    void rememberPluginTexts() override;
    void restorePluginTexts() override;
    // rememberViewModes and restoreViewModes share m_bKeptPreviewMode and m_bKeptRealTimeMode, so
    // the modes a remember stores are the ones a later restore finds.
    void rememberViewModes() override;
    void restoreViewModes() override;

    QString jobSourcePath() const override;
    QString jobExportPath() const override;
    QString jobExportImage() const override;
    QString exportPrefix() const override;
    QString exportSuffix() const override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    void closeMainWindow() override;
    QString currentExternalEditorPath() const override;
    void setExternalEditorIndex(int index) override;
    void chooseExternalEditor() override;
    int sendFormatIndex() const override;
    bool sendBesideSource() const override;
    QStringList familyPrograms() const override;
    int familyProgramIndex() const override;

    void showLoadRefused() override;
    bool showImportPreparation() const override;
    void saveRawGroupStates() override;
    void restoreRawGroupStates() override;
    void uncheckAllRawGroups() override;
    void bringToFront() override;
    void setPluginState(const QString& pluginType, const QString& sourcePath,
                        const QString& exportImage, const QString& importPath,
                        const QString& exportPath, const QString& application) override;
    void browseFolderLater(const QString& folder) override;
    SResultSource seriesDepthMap() override;

private:
    // The neighbours' resets of a new project, one each.
    void resetNoiseArea();
    // Each of these resets one neighbouring part of the window; they are private, so only the
    // host's own members call them.
    void releaseSeries();
    void resetPresetsDock();
    void resetPostProcessingDockTools();
    void resetOperatorDock();
    void resetViewDocks();
    void resetToolWindows();

    // Non-owning pointer to the window that owns this host; every window access goes through it.
    HDRMainWindow* m_pWindow;
    // Owned by the host and freed with it; being a unique_ptr to a type forward-declared above, it
    // is why the destructor is declared out of line.
    std::unique_ptr<CProgressRun> m_pProgress;
    // The options' image-file controls as last read on the GUI thread.
    mutable QMutex m_OptionsMutex;
    // Written under m_OptionsMutex; reads from another thread must take the same mutex, or they
    // could see half-written options.
    mutable SImageWriteOptions m_WriteOptions;
    // The view modes an undo point keeps through its new project.
    bool m_bKeptPreviewMode = false;
    // Start values before any remember: real-time mode on, preview mode off.
    bool m_bKeptRealTimeMode = true;
};
