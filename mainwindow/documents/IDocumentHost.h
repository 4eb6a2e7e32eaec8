// What the documents module needs of the main window: option snapshots,
// the series' master exposure, the crop window's subtitle painter and the
// exposure blend of the series. The main window implements it; tests fake it.
#pragma once

#include "views/ViewTypes.h"

#include "model/CExposureSeries.h"  // VecSExp

#include "image/MP_FreeImage.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QPainter;
struct SExposureBlendSet;

// The image the save command hands to the writer.
struct SResultSource
{
    const uint16_t* image = nullptr;  // RGB48
    int width = 0;
    int height = 0;
    bool blend = false;  // the exposure dock is visible: float formats blend the exposures
};

// The options window's image-file controls, copied on the GUI thread so the
// batch and loader threads never read widgets.
struct SImageWriteOptions
{
    float jpegQuality = 1.0f;  // quality slider, normalised 0..1
    bool jpegProgressive = false;
    bool jpegOptimize = false;
    int tiffCompression = 0;   // "nicht komprimiert", "Packbits", "Deflate", "LZW"
    int pngCompression = 0;    // "nicht komprimiert", schnell, normal, maximal
    bool pngInterlace = false;
    bool exifAutoRotate = true;  // RAW window's "automatische Drehung"
};

class IDocumentHost
{
public:
    virtual ~IDocumentHost() = default;

    // The latest snapshot of the options; safe from any thread.
    virtual SImageWriteOptions imageWriteOptions() const = 0;
    // DPI of the series' master exposure; 0 without a series or master.
    virtual int masterExposureDpi() const = 0;
    // The EXIF orientation the master exposure keeps from its file
    // (CExposure::m_iFileOrientation); 0 when its picture is upright as it is.
    virtual int masterFileOrientation() const { return 0; }
    // Draws the crop setting's subtitle over the painter's whole device.
    virtual void paintSubtitle(QPainter* painter, const SCropData* data) = 0;
    // Fills the set from the series' active exposures (size, images, weight
    // and correction maps, master image, "Kompression"); false without a
    // series. The writer sets the output bitmap.
    virtual bool fillExposureBlendSet(SExposureBlendSet* set) = 0;

    // Saving the result.
    virtual bool postProcessingDockVisible() const = 0;
    // Shows the result crop window "crop_window" and returns its answer.
    virtual SCropResult showResultCropWindow() = 0;
    // The save dialog; empty when cancelled. The filter is preselected and
    // receives the chosen one.
    virtual QString askSaveFileName(const QString& title, const QString& startFile,
                                    const QString& filters, QString* filter) = 0;
    // The options' results folder ("" when unset).
    virtual QString resultsFolder() const = 0;
    virtual QString proposedResultFileName() const = 0;
    virtual bool previewMode() const = 0;
    // A question box with "Ja" (default) and "Nein"; true for "Ja".
    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    // Toggles the central preview's preview-mode button (recomputes the result).
    virtual void togglePreviewModeButton() = 0;
    // The series' merged image while the exposure dock is visible, else the
    // post-processing buffer, at the current (preview or full) size.
    virtual SResultSource resultSource() = 0;
    // File path of the series' master exposure; "" without one.
    virtual QString masterExposurePath() const = 0;
    // How the master exposure's float picture was mapped into 16 bits; none
    // when it was no float picture.
    virtual std::optional<SFloatRange> masterFloatRange() const = 0;
    // Adds to a usage counter of the statistics object, e.g. "m_iImagesSaved".
    virtual void countUsage(const char* counter, int amount = 1) = 0;
    // A progress window (levels, show delay in ms), and its end (which waits
    // for "continue" after an error).
    virtual void openProgressWindow(int levels, int showDelayMs) = 0;
    virtual void closeProgressWindow() = 0;

    // Opening images.
    virtual bool isFilterPluginMode() const = 0;
    // The plug-in message of the kind (1 loading, 3 image browser).
    virtual void showPluginModeMessage(int kind) = 0;
    virtual bool hasSeries() const = 0;
    // Closes the document (asking to save); false when the user cancels.
    virtual bool newProject() = 0;
    virtual QString askOpenFileName(const QString& title, const QString& folder, const QString& filters,
                                    QString* filter) = 0;
    virtual QStringList askOpenFileNames(const QString& title, const QString& folder,
                                         const QString& filters, QString* filter) = 0;
    virtual QString askCurveFileName(bool save, const QString& title, const QString& folder,
                                     const QString& filters) = 0;
    // The options' default folders ("" when unset).
    virtual QString singleImageFolder() const = 0;
    virtual QString seriesFolder() const = 0;
    virtual QString presetsFolder() const = 0;
    // A modal warning box with "Ok" only.
    virtual void showWarning(const QString& title, const QString& text) = 0;
    // Creates the series when there is none; false when the RAW development
    // window was not accepted.
    virtual bool ensureExposureSeries() = 0;
    // The RAW window's import steps that add a progress level.
    virtual int importStepLevels() const = 0;
    // Snapshot of the series' state, then loading; returns the exposure count.
    virtual int loadIntoSeries(VecSExp& images) = 0;
    // The note on a picture that the last load reduced to the program's
    // picture limit, with both sizes; empty when none was reduced.
    virtual QString pictureReductionNote() const = 0;
    virtual void deleteSeries() = 0;
    // The motif type chosen in the RAW development window (0 none).
    virtual int rawMotifType() const = 0;
    // Docks, actions and views for the loaded series; the merge or the
    // post-processing stage.
    virtual void showLoadedSeries(bool mergeStage) = 0;
    // Estimates the noise of the loaded images for the post-processing dock.
    virtual void estimateSourceNoise() = 0;
    // The denoise area's first noise-behaviour button (when the dock exists).
    virtual void resetDenoiseArea() = 0;
    // Merge stage: the workflow docks of stage 1; else the operator chain runs.
    virtual void enterStage(bool mergeStage) = 0;
    // The batch window in browser mode, modal; true with the chosen series.
    virtual bool runImageBrowser(VecSExp* chosen) = 0;
    virtual void setProjectSaveEnabled(bool on) = 0;
    virtual void setRealTimeMode(bool on) = 0;
    virtual void refreshClicked() = 0;
    virtual void setRefreshEnabled(bool on) = 0;
    // Fits the preview with the fit button checked; false without a preview.
    virtual bool fitPreviewToScreen() = 0;

    // Project files.
    virtual bool exposureDockVisible() const = 0;
    virtual void updateWindowTitle() = 0;
    // A new series that registers as a project participant and becomes the
    // current one.
    virtual void createProjectSeries() = 0;
    // The HDR operator dock's kernel name and parameters into the series.
    virtual void applyOperatorToSeries() = 0;
    virtual int seriesExposureCount() const = 0;
    // Resets the series' state snapshot and recomputes its result image.
    virtual void recomputeSeries() = 0;
    // The note on the preset the project just read was saved with when the
    // program no longer has it; empty when it was found. Read once.
    virtual QString takeProjectPresetNote() = 0;
    // The presets dock's tile previews (only while post-processing shows them).
    virtual void stopPresetPreviews() = 0;
    virtual void restartPresetPreviews() = 0;
    // Checks the timeline action when it is not (the dock opens).
    virtual void openTimeline() = 0;
    virtual void clearTimeline() = 0;
    // A 160 x 120 RGB48 thumbnail entry of the timeline dock.
    virtual void addTimelineEntry(const QByteArray& thumbnail, int width, int height, int index,
                                  const QString& text, bool current) = 0;
    // Prunes the undo history to the allowed count and free space.
    virtual void checkUndoSpace(bool ask) = 0;

    // Project commands.
    // The save question: 1 "Ja", 0 "Nein", -1 "Abbrechen" or closed.
    virtual int askSaveQuestion() = 0;
    virtual bool isProjectSaveEnabled() const = 0;
    virtual bool isProjectSaveAsEnabled() const = 0;
    // Closes the tool windows and shows a hidden interface again.
    virtual void closeToolWindows() = 0;
    // Luminance weights to the engine, edit flag off, deghost settings.
    virtual void prepareNewProject() = 0;
    // Empties the plug-in texts (import application "none").
    virtual void clearPluginTexts() = 0;
    // Every neighbour's reset of a new project, in order: the post-processing
    // dock's noise area, textures, presets, the series and its views, the
    // tool windows' and docks' state, the timeline's entries.
    virtual void resetForNewProject() = 0;
    // The window of no document: actions off, timeline action in line, the
    // loading stage's tool bar and docks, the start info, the title.
    virtual void showEmptyDocument() = 0;
    // The options' projects folder ("" when unset).
    virtual QString projectsFolder() const = 0;
    virtual QString askProjectFileName(bool save, const QString& title, const QString& start,
                                       const QString& filter) = 0;
    // A modal information box with "Ok" only.
    virtual void showInformation(const QString& title, const QString& text) = 0;
    // Before closing: tile previews stopped, collapsible sections stored,
    // interface shown again.
    virtual void prepareClose() = 0;
    virtual void storeWindowState() = 0;

    // Undo points.
    // Width of the primary screen in pixels.
    virtual int screenWidth() const = 0;
    // The image of the current stage (series image or post-processing result).
    virtual SResultSource currentImage() = 0;
    // The get-undo action: enabled from level 0, its icon for the level.
    virtual void showUndoLevel(int level) = 0;
    // Takes the highlight off every timeline entry.
    virtual void clearTimelineSelection() = 0;
    virtual void setProjectSaveEnabledState(bool on) = 0;
    // Brings the timeline action in line with the dock's entries.
    virtual void syncTimelineAction() = 0;
    // The timeline dock keeps its entries through the next new project.
    virtual void keepTimelineEntries() = 0;
    virtual int timelineHighestEntry() const = 0;
    virtual void setTimelineHighestEntry(int entry) = 0;
    virtual void removeTimelineEntry(int index) = 0;
    virtual void updateTimelineTitle() = 0;
    // The six plug-in texts, remembered and put back around a new project.
    virtual void rememberPluginTexts() = 0;
    virtual void restorePluginTexts() = 0;
    // The session's preview and real-time modes, remembered and put back
    // around a new project; the preview's mode buttons follow.
    virtual void rememberViewModes() = 0;
    virtual void restoreViewModes() = 0;

    // Sending results.
    // The plug-in job's "SourcePath" (with "/"), "ExportPath" and "ExportImage".
    virtual QString jobSourcePath() const = 0;
    virtual QString jobExportPath() const = 0;
    virtual QString jobExportImage() const = 0;
    // The options' export prefix and suffix.
    virtual QString exportPrefix() const = 0;
    virtual QString exportSuffix() const = 0;
    // Starts the program detached with the arguments (no shell); false when
    // it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    virtual void closeMainWindow() = 0;
    // The options window's four external editors: the current one's path
    // ("" when it is no executable file), choosing the current one (0..3),
    // and its program dialog followed by applying and storing the options.
    virtual QString currentExternalEditorPath() const { return QString(); }
    virtual void setExternalEditorIndex(int) {}
    virtual void chooseExternalEditor() {}
    // The options' format for sending (0 ".tif", 1 ".jpg", 2 ".tiff") and
    // "external/useoriginalpath".
    virtual int sendFormatIndex() const { return 2; }
    virtual bool sendBesideSource() const { return false; }
    // The "Application" values of the family programs found at start-up and
    // the family combo box's current index; empty without the combo box.
    virtual QStringList familyPrograms() const { return QStringList(); }
    virtual int familyProgramIndex() const { return -1; }
    // The docks' export buttons for the import application and plug-in type.
    virtual void showImportApplication(const QString&, const QString&) {}

    // Messages, drops and job files.
    // The box "Ladevorgang abgelehnt" (a calculation or load is running).
    virtual void showLoadRefused() = 0;
    // The options check box "Bildvorbereitung bei Import anzeigen".
    virtual bool showImportPreparation() const = 0;
    // The RAW development window's seven import groups.
    virtual void saveRawGroupStates() = 0;
    virtual void restoreRawGroupStates() = 0;
    virtual void uncheckAllRawGroups() = 0;
    virtual void bringToFront() = 0;
    // Stores the job's plug-in texts with the document (the import
    // application follows through CDocuments::setImportApplication).
    virtual void setPluginState(const QString& pluginType, const QString& sourcePath,
                                const QString& exportImage, const QString& importPath,
                                const QString& exportPath, const QString& application) = 0;
    // The image browser on a dropped folder (10 ms later).
    virtual void browseFolderLater(const QString& folder) = 0;

    // The series' depth map (RGB48, its own size); null image without one.
    virtual SResultSource seriesDepthMap() = 0;
};
