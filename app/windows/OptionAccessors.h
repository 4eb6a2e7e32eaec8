// The rules behind the options window's small accessors, and the lock that
// pauses the presets dock's tile previews around modal work.
#pragma once

#include <QString>

class QTimer;

// A standard folder's text as it is answered: empty stays empty, an existing
// folder is returned as written, anything else gives the current directory.
QString existingFolderOrCurrent(const QString& folder);
// The path when it names an existing regular file the user may execute
// (links followed), else empty.
QString externalEditorPathIfValid(const QString& path);
// Undo levels for the undo combo box's index: 1, 5, 10, 20, 50, 2^27 - 1
// ("beliebig"); any other index gives 1.
int undoLevelsForIndex(int index);

// The presets dock registers its preview timer (null when it goes).
void registerPresetsPreviewTimer(QTimer* timer);
// Stops the preview timer when the first lock is taken; returns the count.
int takePostProcessingTimerLock();
// Releases one lock; the outermost release (or one without a lock) restarts
// the preview timer at 20 ms. Returns the count after the release.
int releasePostProcessingTimerLock();
