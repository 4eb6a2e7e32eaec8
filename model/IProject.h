// Everything that stores itself in a project file: participants register in
// one program-wide table of eight slots on construction and leave it on
// destruction; the project writer and reader broadcast save and restore to
// them in slot order.
#pragma once

#include <QString>

class QSettings;

class IProject
{
public:
    IProject();
    virtual ~IProject();
    IProject(const IProject&) = delete;
    IProject& operator=(const IProject&) = delete;

    // True when everything the participant stores is in place: its keys and
    // every file it writes into the data folder. Otherwise it names the first
    // file it could not write in *unwritten (never null) and returns false.
    virtual bool Save(QSettings* settings, const QString& dataFolder, QString* unwritten) = 0;
    virtual void Load(QSettings* settings, const QString& dataFolder) = 0;
    // The first file of what the participant stored that its Load would not
    // take whole, checked as the reader checks a project before it opens
    // it; empty when it takes everything.
    virtual QString UnreadableFile(QSettings*, const QString&) { return QString(); }

    // Leaves the table for good: an object made for display only (a browser's
    // series) is neither saved nor loaded and keeps no slot from the document.
    void withdrawFromProjects();

    // Stops at the first participant whose save fails: false, and the file
    // it could not write in *unwritten.
    static bool SaveAll(QSettings* settings, const QString& dataFolder, QString* unwritten);
    static void LoadAll(QSettings* settings, const QString& dataFolder);
    // The first participant's unreadable file; empty when all take theirs.
    static QString UnreadableFileAll(QSettings* settings, const QString& dataFolder);
    // Set while LoadAll runs.
    static bool isLoading();

    // A project's data folder is named <base> + kDataFolderEnding (an older
    // build's: <base> + kLegacyDataFolderEnding); a save fills a folder of
    // that name + kStagingEnding, which then takes the data folder's place.
    static constexpr const char* kDataFolderEnding = ".mirevaldata";
    static constexpr const char* kLegacyDataFolderEnding = "UNUSED_STRING";
    static constexpr const char* kStagingEnding = ".saving";
    // An existing folder named as a data folder or as one being saved: the
    // only kind of folder a participant may delete its own files in.
    static bool isDataFolder(const QString& folder);
    // A file just written is there: a regular file of `size` bytes, or of
    // any size above 0 when size is -1.
    static bool isWritten(const QString& path, qint64 size = -1);

    static constexpr int kSlots = 8;
};
