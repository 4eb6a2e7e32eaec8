// The main window's document commands: opening images, saving the result,
// projects, undo points, messages and sending. The main window owns one and
// forwards its slots; everything it needs of the window goes through the host.
#pragma once

#include "model/CExposureSeries.h"  // VecSExp

#include <QString>
#include <QStringList>

#include <cstdint>

class IDocumentHost;
struct FIBITMAP;
struct SCropData;
struct SResultSaveTarget;
struct SResultSource;
struct SJobFile;
struct SMessagePlan;
struct SProjectPaths;

// Side files of saved projects use byte planes only (exact); see SaveMode.
constexpr int kProjectSaveMode = 1;
// The thumbnail of an undo point: 160 x 120 RGB48.
constexpr int kUndoThumbWidth = 160;
constexpr int kUndoThumbHeight = 120;
constexpr int kUndoThumbnailBytes = kUndoThumbWidth * kUndoThumbHeight * 6;

// undo.dat of an undo folder; mid grey when missing, short or not to be read
// (engine/MP_NamedFile.h).
QByteArray undoThumbnail(const QString& undoFolder);
// "datetime" of the folder's datetime.ini ("" when missing or not to be read).
QString undoDateTime(const QString& undoFolder);
// Whether the data folder holds a timeline.ini to be read.
bool hasStoredTimeline(const QString& dataFolder);

class CDocuments
{
public:
    explicit CDocuments(IDocumentHost* host) : m_pHost(host) {}

    // Saving the result image. An empty path asks the user; the send flag
    // marks a save made for sending. True when the file was written.
    bool saveResultImage(const QString& path = QString(), bool send = false);
    bool writeResultImage(const QString& path, const uint16_t* image, unsigned quality, bool blend,
                          int width, int height, const QString& masterPath, const SCropData* crop);

    // Opening images; newDocument closes an open document, once the new
    // pictures are read and after the save question.
    void loadImageFromAction(const QString& path = QString(), bool newDocument = true);
    void loadImage(const QString& path = QString(), bool newDocument = true);
    // The series dialog from the menu; refused in filter-plug-in mode.
    void loadExposureLatitudeFromAction();
    // True when the pictures opened.
    bool loadExposureLatitude(const QStringList& files = QStringList(), bool newDocument = true);
    bool loadExposureLatitudeVecSExp(VecSExp& images, bool newDocument = true);
    void afterImagesLoaded(bool fromProject, bool postProcessingStage, bool resetDenoise);
    void exposureSeriesBrowse();
    void realTimeModeToggled(bool on);
    void applyPendingFit();
    void setFitPending() { m_bFitPending = true; }
    QString openCurveFileDialog();
    QString saveCurveFileDialog();
    // "Alle Dateien (*.*)" and the image types, joined by ";;".
    static QString openFileFilter();

    // Project files. The path uses "/" separators.
    void setProjectPath(const QString& path) { m_sProjectPath = path; }
    const QString& projectPath() const { return m_sProjectPath; }
    // True when the project was written completely; a failed write leaves
    // the previous project as it was, the document unsaved, and names the
    // file it could not write in *unwritten.
    bool writeProjectFile(QString* unwritten = nullptr);
    bool readProjectFile();
    // The side-file transform flags of the project being written or read.
    int saveModeFlags() const { return m_iSaveMode; }
    // The number of the newest undo point, -1 for none; the window's undo
    // action follows it.
    int undoLevel() const { return m_iUndoLevel; }
    void setUndoLevel(int level);
    void setActualProjectUndo(bool on) { m_bIsActualProjectUndo = on; }

    // Project commands.
    bool newProjectFromAction();
    // False when the user cancelled the save question.
    bool newProject();
    void openProjectFromAction(const QString& path = QString());
    bool openProject(const QString& path = QString());
    // number: 1, 2 or 3, from the sending action.
    void exampleProject(int number);
    // True when the project was written.
    bool saveProject();
    bool saveProjectAs();
    // True when the project was written there.
    bool saveProjectTo(const QString& path);
    // 1 saved, 0 not to be saved, -1 cancelled (also when saving failed).
    int askSaveProject();
    // False while the window must stay open.
    bool closeEvent();
    bool isExampleProject() const { return m_bExampleProject; }

    // Undo points.
    // Deletes the per-user undo folders ("temp" and digits).
    void clearUndo();
    void setUndo();
    // Writes undo point undoLevel() + 1 and adds its timeline entry. A point
    // that cannot be written completely is removed again, gets no entry and
    // no level, and the user is told which file failed: false.
    bool writeUndoSnapshot();
    // The timeline's load button: replaces the document by undo point N and
    // keeps the history. More than 3 changes since the last point are kept
    // as a point of their own first. False when the point cannot be read: it
    // stays listed and on disk, the user is told and the document is the one
    // before wherever a protective point could be written.
    bool readUndoSnapshot(int level);
    // Restores the newest point and removes it; a point that cannot be read
    // stays, as above.
    void getUndo();
    // Deletes point i and renumbers the later ones; on a failure the error
    // is shown and the timeline is rebuilt from the folders on disk.
    bool deleteUndoPoint(int index);
    void rebuildTimelineFromDisk();
    // Changes since the last undo point: 2 right after one, 0 after a new
    // project. A change enables saving, clears the timeline's highlight once
    // the count passes 2 and refreshes the title.
    int changesSinceUndo() const { return m_iChangesSinceUndo; }
    void recordChange();

    // Sending: saves the result (a dated name in the private export folder,
    // beside the source, or the filter plug-in's name) and starts the program
    // with it, or in filter mode closes the window. True when sent.
    bool saveResultImageAndSendTo(const QString& program, bool besideSource, const QString& extension);

    // A message from the program's arguments or a second start; refused
    // while a progress window is current.
    void interpretReceivedMessage(const QString& message, bool fromStartup);
    // Local paths dropped on the window, in drop order; refused like messages
    // while a progress window is current.
    void dropPaths(const QStringList& paths);

    // Asks for a name and writes the series' depth map as a grey picture.
    bool saveDepthMap();

    // The send-to commands: the current external editor, editor 0..3 made
    // current first, or the chosen family program.
    void sendResultImageTo();
    void sendResultImageToEditor(int index);
    void sendResultImageToOrvik();
    // The host program of a plug-in job ("FILTER" type: filter mode); shown
    // by the docks' export buttons.
    void setImportApplication(const QString& application, const QString& pluginType);
    const QString& importApplication() const { return m_sImportApplication; }
    // Sends the full-size result to the editor of the import application.
    void exportToHostApplication();
    // Loads a file by its content, then its name; for RAW files the embedded
    // preview's average luminance goes through the pointer first. Null when
    // unreadable. Safe on loader threads.
    static FIBITMAP* loadImageToFiBitmap(const QString& path, float* rawPreviewLuminance);

private:
    QString askSingleImage();
    QString askProjectPath();
    // A chosen file that cannot be opened (unusable names why) is refused
    // with the reason shown, before the open document is touched.
    bool refuseChosenFile(const QString& unusable);
    // Closes the open document for the project after the save question;
    // false when the project cannot be read or the user keeps the document.
    bool closeForProject(const QString& path);
    // Why the project file cannot be read: missing, without its data folder,
    // or of an unknown save mode or a later version; empty when it can.
    static QString incompatibleProjectText(const QString& path);
    QStringList askSeriesImages();
    QString curveFileDialog(bool save);
    // Decodes the entries that bring no bitmap yet, as their files store
    // them, and drops those that cannot be read, telling why in a progress
    // window. False when none is left: nothing to open.
    bool decodeImages(VecSExp& images);
    // Runs the image browser with the engine held; whether the user chose
    // pictures in it.
    bool browseImages(VecSExp* chosen);
    // writeProjectFile, and on a failure the warning that names the file.
    bool saveProjectFile();
    bool writeProjectStaged(QString* unwritten);
    QString writeStagedProject(const SProjectPaths& paths, const QString& previous);
    bool refuseProject(const QString& text);
    // Tells the user of a preset the project read was saved with that the
    // program no longer has, and counts the document as changed then.
    void tellGoneProjectPreset();
    QString projectStartFolder() const;
    // The save dialogs' proposal: the folder (the photo's own folder while
    // none is remembered) and the name.
    QString saveStartFile(const QString& folder, const QString& name) const;
    bool writeUndoProject(int level, QString* unwritten);
    bool acceptMessage(const QString& message, const SMessagePlan& plan, bool fromStartup, SJobFile* job);
    bool acceptJobFile(const QString& path, bool fromStartup, SJobFile* job);
    void loadJobFile(const SJobFile& job);
    void runMessagePlan(const SMessagePlan& plan, const SJobFile& job);
    bool acceptDroppedImages(const QStringList& paths);
    bool sendTarget(bool besideSource, QString* folder, QString* name, QString* ending);
    bool closeWithoutExport();
    bool writeUndoPictures(int level, QString* unwritten);
    void dropUnwrittenUndoPoint(const QString& unwritten);
    // Takes the project's undo points back; its timeline.ini is there to be
    // read (hasStoredTimeline).
    void recoverUndo(const QString& dataFolder);
    void tellUndoPointsLeftOut(int copied, int points, const QString& failed);
    struct SUndoRead;
    bool takeBackUndoPoint(int level, bool keepProtection);
    int writeProtectivePoint(bool keep);
    // writeUndoSnapshot without the usage count.
    bool writeUndoPoint();
    SUndoRead beginUndoRead();
    bool loadUndoPoint(int level, const SUndoRead& read);
    void endUndoRead(const SUndoRead& read, bool documentShown);
    void listUndoPoints();
    SResultSaveTarget askResultTarget(SCropData* crop, bool* useCrop);
    SResultSaveTarget askSaveTarget(const QString& title, QString start, const QStringList& filters,
                                    QString* filter);
    void rememberResultFolder(const QString& path, bool send);
    bool offerFullSize(bool send);
    bool writeResultShowingProgress(const SResultSaveTarget& target, const SResultSource& source,
                                    const SCropData* crop);
    bool refuseExampleExport();
    QString sendExtension() const;

    IDocumentHost* m_pHost;
    bool m_bFitPending = true;
    QString m_sProjectPath;
    int m_iSaveMode = kProjectSaveMode;
    int m_iUndoLevel = -1;
    bool m_bIsActualProjectUndo = false;
    bool m_bExampleProject = false;
    // The last project read met a preset no longer installed.
    bool m_bProjectPresetGone = false;
    int m_iHighestUndoLevel = -1;
    int m_iChangesSinceUndo = 0;
    QString m_sImportApplication;
    QString m_sPluginType;
};
