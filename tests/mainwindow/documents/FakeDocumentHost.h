// A stand-in for the main window as the documents module sees it.
#pragma once

#include "mainwindow/documents/IDocumentHost.h"

#include "app/ProgramInfo.h"

#include <QFile>

#include <QPainter>
#include <QRect>
#include <QStringList>

#include <utility>
#include <vector>

namespace DocTest {

// Forgets the file dialogs' remembered folder, format and filter.
inline void clearDialogMemory()
{
    // Both memory files live in the program's settings folder; removing a missing file is
    // harmless.
    QFile::remove(Program::settingsFolderPath() + "lastsaveformat.ini");
    QFile::remove(Program::settingsFolderPath() + "lastfilefilter.ini");
}

// Each override either answers from a public field that a test sets beforehand or records the call
// in a counter or list that the test reads afterwards; the fields are grouped by the area of the
// documents module they serve.
struct FakeDocumentHost : IDocumentHost
{
    SImageWriteOptions options;
    int dpi = 0;
    QRect subtitleRect;  // painted white, in device pixels
    int subtitleCalls = 0;

    SImageWriteOptions imageWriteOptions() const override { return options; }
    int masterExposureDpi() const override { return dpi; }
    void paintSubtitle(QPainter* painter, const SCropData*) override
    {
        ++subtitleCalls;
        // The rectangle is filled white, so a test can find the subtitle area in the written
        // pixels.
        painter->fillRect(subtitleRect, Qt::white);
    }
    // Filling an exposure blend set always fails here.
    bool fillExposureBlendSet(SExposureBlendSet*) override { return false; }

    // Saving the result.
    bool postProcessingVisible = false;
    SCropResult cropAnswer;
    QString saveAnswer;             // what the save dialog returns
    QString saveFilterAnswer;       // the file type chosen in it; empty: the preselected one
    QString dialogStartFile, dialogFilters, dialogFilter;
    int dialogCalls = 0;
    QString results, proposedName;
    bool preview = false;
    bool yesAnswer = false;
    bool togglesFlipPreview = false;  // the preview button switches the mode
    QStringList questions;
    int toggles = 0;
    // The default result picture is 8 x 6 RGB with 30000 in each channel, matching the 8 and 6 in
    // the source below.
    std::vector<uint16_t> image = std::vector<uint16_t>(8 * 6 * 3, 30000);
    // The image pointer is left null here and filled by resultSource on each call.
    SResultSource source{nullptr, 8, 6, false};
    QString masterPath;
    std::optional<SFloatRange> masterRange;
    QStringList counted;
    int progressOpen = 0, progressClosed = 0;

    bool postProcessingDockVisible() const override { return postProcessingVisible; }
    SCropResult showResultCropWindow() override { return cropAnswer; }
    QString askSaveFileName(const QString&, const QString& startFile, const QString& filters,
                            QString* filter) override
    {
        // The dialog's inputs are recorded for checking; filter is dereferenced, so callers must
        // pass a non-null pointer.
        ++dialogCalls;
        dialogStartFile = startFile;
        dialogFilters = filters;
        dialogFilter = *filter;
        // The chosen file type is replaced only when a test set one; otherwise the preselected
        // filter stays.
        if (!saveFilterAnswer.isEmpty()) {
            *filter = saveFilterAnswer;
        }
        return saveAnswer;
    }
    QString resultsFolder() const override { return results; }
    QString proposedResultFileName() const override { return proposedName; }
    bool previewMode() const override { return preview; }
    bool askYesNo(const QString&, const QString& text) override
    {
        questions << text;
        return yesAnswer;
    }
    void togglePreviewModeButton() override
    {
        ++toggles;
        // Each toggle is counted, but the preview mode switches only when togglesFlipPreview is
        // set.
        preview = togglesFlipPreview ? !preview : preview;
    }
    SResultSource resultSource() override
    {
        SResultSource s = source;
        // The pointer is taken from the vector on every call, so a test that resizes image still
        // hands out its current data.
        s.image = image.data();
        return s;
    }
    QString masterExposurePath() const override { return masterPath; }
    std::optional<SFloatRange> masterFloatRange() const override { return masterRange; }
    void countUsage(const char* counter, int amount = 1) override
    {
        // An amount of 1 records the bare name; any other amount records for example
        // countUsage("x", 3) as "x+3".
        counted << (amount == 1 ? QString(counter) : QString("%1+%2").arg(counter).arg(amount));
    }
    void openProgressWindow(int levels, int) override
    {
        ++progressOpen;
        progressLevels << levels;
    }
    void closeProgressWindow() override { ++progressClosed; }

    // Opening images.
    QList<int> progressLevels;
    bool filterMode = false;
    QList<int> pluginMessages;
    bool series = false;
    bool newProjectAnswer = true;
    int newProjects = 0;
    QString openAnswer;
    QStringList openAnswers;
    // Open dialogs write openFilterOut back through the filter pointer, by default the PNG filter.
    QString openFolder, openFilterIn, openFilterOut = "PNG (*.png)";
    QString curveAnswer, curveFolder, curveTitle, curveFilters;
    QString singleFolder, seriesFolderPath, presetsFolderPath;
    QStringList warnings;
    bool ensureAnswer = true;
    int importLevels = 0;
    QStringList loadedPaths;
    // With -1 the load reports as many images as were handed in; any other value is returned as
    // is.
    int seriesCount = -1;  // -1: as many as handed in
    QString reductionNote;  // the load's note on a picture reduced to the limit
    QString presetNote;     // the project read's note on a preset no longer installed
    int deletedSeries = 0;
    int motif = 0;
    QStringList calls;
    bool browserChooses = false;
    VecSExp browserList;
    bool projectSaveEnabled = true;
    bool realTime = false;
    bool previewExists = true;
    int fits = 0;

    bool isFilterPluginMode() const override { return filterMode; }
    void showPluginModeMessage(int kind) override { pluginMessages << kind; }
    bool hasSeries() const override { return series; }
    bool newProject() override
    {
        ++newProjects;
        // An accepted new project closes the series; a refused one leaves it open.
        if (newProjectAnswer) {
            series = false;
        }
        return newProjectAnswer;
    }
    QString askOpenFileName(const QString&, const QString& folder, const QString&, QString* filter) override
    {
        openFolder = folder;
        openFilterIn = *filter;
        *filter = openFilterOut;
        return openAnswer;
    }
    QStringList askOpenFileNames(const QString&, const QString& folder, const QString&, QString* filter) override
    {
        openFolder = folder;
        openFilterIn = *filter;
        *filter = openFilterOut;
        return openAnswers;
    }
    QString askCurveFileName(bool, const QString& title, const QString& folder, const QString& filters) override
    {
        curveTitle = title;
        curveFolder = folder;
        curveFilters = filters;
        return curveAnswer;
    }
    QString singleImageFolder() const override { return singleFolder; }
    QString seriesFolder() const override { return seriesFolderPath; }
    QString presetsFolder() const override { return presetsFolderPath; }
    void showWarning(const QString&, const QString& text) override { warnings << text; }
    bool ensureExposureSeries() override
    {
        // A true answer opens the series; a false one leaves the series flag as it was.
        series = series || ensureAnswer;
        return ensureAnswer;
    }
    int importStepLevels() const override { return importLevels; }
    int loadIntoSeries(VecSExp& images) override
    {
        for (const SExp& e : images) {
            loadedPaths << e.path;
        }
        // The paths are recorded in the order the images are handed in.
        return seriesCount < 0 ? int(images.size()) : seriesCount;
    }
    QString pictureReductionNote() const override { return reductionNote; }
    void deleteSeries() override
    {
        ++deletedSeries;
        series = false;
    }
    int rawMotifType() const override { return motif; }
    void showLoadedSeries(bool merge) override { calls << QString("show %1").arg(merge); }
    void estimateSourceNoise() override { calls << "noise"; }
    void resetDenoiseArea() override { calls << "denoise"; }
    void enterStage(bool merge) override { calls << QString("stage %1").arg(merge); }
    bool runImageBrowser(VecSExp* chosen) override
    {
        *chosen = browserList;
        return browserChooses;
    }
    void setProjectSaveEnabled(bool on) override { projectSaveEnabled = on; }
    void setRealTimeMode(bool on) override { realTime = on; }
    void refreshClicked() override { calls << "refresh"; }
    void setRefreshEnabled(bool on) override { calls << QString("refreshEnabled %1").arg(on); }
    bool fitPreviewToScreen() override
    {
        ++fits;
        // Each fit is counted, and the answer says whether a preview exists.
        return previewExists;
    }

    // Project files.
    bool exposureDock = false;
    int titleUpdates = 0;
    int seriesCreated = 0;
    int exposures = 1;
    struct SEntry
    {
        QByteArray thumbnail;
        int index;
        QString text;
        bool current;
    };
    std::vector<SEntry> timeline;
    int timelineOpened = 0;
    int undoChecks = 0;

    bool exposureDockVisible() const override { return exposureDock; }
    void updateWindowTitle() override { ++titleUpdates; }
    void createProjectSeries() override { ++seriesCreated; }
    void applyOperatorToSeries() override { calls << "operator"; }
    int seriesExposureCount() const override { return exposures; }
    void recomputeSeries() override { calls << "recompute"; }
    // The preset note is handed out once; std::exchange leaves it empty for the next read.
    QString takeProjectPresetNote() override { return std::exchange(presetNote, QString()); }
    void stopPresetPreviews() override { calls << "stopPreviews"; }
    void restartPresetPreviews() override { calls << "restartPreviews"; }
    void openTimeline() override { ++timelineOpened; }
    void clearTimeline() override { timeline.clear(); }
    void addTimelineEntry(const QByteArray& thumb, int, int, int index, const QString& text, bool current) override
    {
        // The two unnamed int arguments are not kept.
        timeline.push_back({thumb, index, text, current});
    }
    void checkUndoSpace(bool) override { ++undoChecks; }

    // Project commands.
    QList<int> saveAnswers;  // answers of the save question, in turn (-1 when none left)
    int saveQuestions = 0;
    bool saveAsEnabled = true;
    QString projectAnswer, projectTitle, projectStart, projectFilter;
    QString projectsFolderPath;
    QStringList informations;
    int resets = 0;

    int askSaveQuestion() override
    {
        ++saveQuestions;
        return saveAnswers.isEmpty() ? -1 : saveAnswers.takeFirst();
    }
    bool isProjectSaveEnabled() const override { return projectSaveEnabled; }
    bool isProjectSaveAsEnabled() const override { return saveAsEnabled; }
    void closeToolWindows() override { calls << "closeTools"; }
    void prepareNewProject() override {}
    void clearPluginTexts() override { calls << "clearPlugin"; }
    void resetForNewProject() override
    {
        ++resets;
        series = false;
    }
    // Showing the empty document turns project saving off.
    void showEmptyDocument() override { projectSaveEnabled = false; }
    QString projectsFolder() const override { return projectsFolderPath; }
    QString askProjectFileName(bool, const QString& title, const QString& start, const QString& filter) override
    {
        projectTitle = title;
        projectStart = start;
        projectFilter = filter;
        return projectAnswer;
    }
    void showInformation(const QString&, const QString& text) override { informations << text; }
    void prepareClose() override { calls << "prepareClose"; }
    void storeWindowState() override { calls << "storeState"; }

    // Undo points.
    int screen = 1920;
    bool getUndoEnabled = false;
    int shownUndoLevel = -1;
    int selectionClears = 0;
    int highestEntry = -1;
    int keepCalls = 0;
    QList<int> removedEntries;
    int pluginRemembered = 0, pluginRestored = 0;

    int screenWidth() const override { return screen; }
    SResultSource currentImage() override { return resultSource(); }
    void showUndoLevel(int level) override
    {
        shownUndoLevel = level;
        // Undo counts as enabled for levels 0 and above; -1 disables it.
        getUndoEnabled = level >= 0;
    }
    void clearTimelineSelection() override { ++selectionClears; }
    void setProjectSaveEnabledState(bool on) override { projectSaveEnabled = on; }
    void syncTimelineAction() override {}
    void keepTimelineEntries() override { ++keepCalls; }
    int timelineHighestEntry() const override { return highestEntry; }
    void setTimelineHighestEntry(int entry) override { highestEntry = entry; }
    void removeTimelineEntry(int index) override
    {
        removedEntries << index;
        // Removing erases the entry at that position, so the index must lie within the timeline.
        timeline.erase(timeline.begin() + index);
    }
    void updateTimelineTitle() override {}
    void rememberPluginTexts() override { ++pluginRemembered; }
    void restorePluginTexts() override { ++pluginRestored; }
    void rememberViewModes() override { calls << "rememberViewModes"; }
    void restoreViewModes() override { calls << "restoreViewModes"; }

    // Sending results.
    QString sourcePath, exportPathValue, exportImageValue, prefix, suffix;
    // For example, program "prog" with arguments a and b is recorded as "prog a|b".
    QStringList started;  // program + " " + argument
    bool startWorks = true;
    int closes = 0;

    QString jobSourcePath() const override { return sourcePath; }
    QString jobExportPath() const override { return exportPathValue; }
    QString jobExportImage() const override { return exportImageValue; }
    QString exportPrefix() const override { return prefix; }
    QString exportSuffix() const override { return suffix; }
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        started << program + " " + arguments.join("|");
        return startWorks;
    }
    void closeMainWindow() override { ++closes; }

    // External editors, sending format and family programs.
    QString editors[4];
    // The editor index selects one of the four editor paths, so it must stay within 0 to 3.
    int editorIndex = 0;
    QString chosenEditor;  // what the program dialog sets for the current editor
    int chooseCalls = 0;
    int sendFormat = 2;
    bool besideSourceOption = false;
    QStringList family;
    int familyIndex = -1;
    QStringList importShown;  // application + "|" + plug-in type

    QString currentExternalEditorPath() const override { return editors[editorIndex]; }
    void setExternalEditorIndex(int index) override { editorIndex = index; }
    void chooseExternalEditor() override
    {
        ++chooseCalls;
        // Choosing stores chosenEditor in the slot of the current editor index.
        editors[editorIndex] = chosenEditor;
    }
    int sendFormatIndex() const override { return sendFormat; }
    bool sendBesideSource() const override { return besideSourceOption; }
    QStringList familyPrograms() const override { return family; }
    int familyProgramIndex() const override { return familyIndex; }
    void showImportApplication(const QString& application, const QString& type) override
    {
        // Recorded as application + "|" + type.
        importShown << application + "|" + type;
    }

    // Messages, drops and job files.
    int refusals = 0;
    bool importPreparation = false;
    QStringList rawGroupCalls;
    QStringList pluginState;
    QString browsedFolder;

    void showLoadRefused() override { ++refusals; }
    bool showImportPreparation() const override { return importPreparation; }
    void saveRawGroupStates() override { rawGroupCalls << "save"; }
    void restoreRawGroupStates() override { rawGroupCalls << "restore"; }
    void uncheckAllRawGroups() override { rawGroupCalls << "uncheck"; }
    void bringToFront() override {}
    void setPluginState(const QString& type, const QString& source, const QString& exportImage,
                        const QString& importPath, const QString& exportPath, const QString& app) override
    {
        // The six values are kept in parameter order: type, source, export image, import path,
        // export path and application.
        pluginState = {type, source, exportImage, importPath, exportPath, app};
    }
    void browseFolderLater(const QString& folder) override { browsedFolder = folder; }

    std::vector<uint16_t> depth;
    int depthWidth = 0, depthHeight = 0;
    SResultSource seriesDepthMap() override
    {
        // An empty depth vector gives a null image pointer, so a test can simulate a series
        // without a depth map.
        return SResultSource{depth.empty() ? nullptr : depth.data(), depthWidth, depthHeight, false};
    }
};

}  // namespace DocTest
