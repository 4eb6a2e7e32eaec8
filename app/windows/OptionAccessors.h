// The rules behind the options window's small accessors, and the lock that
// pauses the presets dock's tile previews around modal work.
#pragma once

#include <QString>

class QTimer;

// The folder when it exists, else the current directory.
QString existingFolderOrCurrent(const QString& folder);
// The path when it names an existing executable file, else empty.
QString externalEditorPathIfValid(const QString& path);
// Undo levels for the undo combo box's index.
int undoLevelsForIndex(int index);

// The presets dock registers its preview timer (null when it goes).
void registerPresetsPreviewTimer(QTimer* timer);
// Stops the preview timer when the first lock is taken; returns the count.
int takePostProcessingTimerLock();
// Releases one lock; the outermost release (or one without a lock) restarts
// the preview timer at 20 ms. Returns the count after the release.
int releasePostProcessingTimerLock();
