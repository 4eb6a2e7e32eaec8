// Whether a path handed in from outside (a second start, a drop, a job file)
// or an undo point can be opened, decided before the open document is closed
// for it.
#pragma once

#include <QString>
#include <QStringList>

class QSettings;
struct SProjectPaths;

// "The file does not exist or cannot be read", naming it.
QString unreadableFileText(const QString& path);
// Why the file cannot be opened: a folder, or missing or unreadable; empty
// when it can. Empty paths are skipped.
QString unopenableFileText(const QString& path);
// As above, and also when the file is empty or no image the loader can read
// (its type is unknown or its header does not decode); the first path that
// fails is named.
QString unopenableImagesText(const QStringList& paths);
// As unopenableFileText for a project file, and also when it does not read
// as a settings file, its data folder is missing, or its keys name no
// exposure or a side file that is missing or not of the size they give
// (judged as the series would, under the current side-file compression).
QString unreadableProjectText(const QString& projectPath);

// A project file's "SaveMode" 0..15 (missing: 3); -1 for anything else.
int projectSaveMode(const QSettings& settings);
// Whether this program reads the project file's save mode and version.
bool compatibleProject(const QSettings& settings);

// The staged project file and data folder of `paths`, checked as the reader
// checks a project before it takes one: a settings file of the data folder's
// generation that this program reads, every file its participants stored
// (IProject::UnreadableFileAll) and the undo history its timeline gives.
// The first file the reader would not take (named as it is in the staging
// places); empty when it takes them all.
QString unreadableStagedFile(const SProjectPaths& paths);
