// Moving a staged project into place so that a program stopped at any
// moment leaves the last save or the new one, whole: a project file is read
// only with the data folder of its own save (readableDataFolder), and the
// last save's data folder goes only after the new project file has taken
// its place.
#pragma once

#include <QString>

#include <functional>

struct SProjectPaths;

// The steps of a commit, in their order.
enum class EProjectCommitStep {
    eStaleDiscarded,  // folders no reader takes for the project file are gone
    eDataSetAside,    // the last save's data folder is at its aside name
    eStagingInPlace,  // the new data folder has the data folder's name
    eFileInPlace,     // the new project file has the project file's name
    eAsideDiscarded,  // the last save's data folder is gone
};

struct SProjectCommit {
    QString failed;        // the path that could not be moved; empty when none
    bool stopped = false;  // ended as the program would have been killed
};

// The staged folder and project file of `paths` into place, once the reader
// would take them (unreadableStagedFile). On a failure the last save is
// readable as it was.
SProjectCommit commitProject(const SProjectPaths& paths);

// For tests: asked after each step; true ends the commit there and leaves
// every file as a program killed at that moment would.
using FProjectCommitStop = std::function<bool(EProjectCommitStep)>;
void setProjectCommitStop(FProjectCommitStop stop);
