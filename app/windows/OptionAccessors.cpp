/*
 * Small option rules and one process-wide lock count around the registered preview timer. Calls to
 * take and release nest. The first take stops the timer, and the release that brings the count
 * back to zero restarts it.
 */
#include "OptionAccessors.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

// A QPointer turns null when the timer is deleted, so later lock calls skip it instead of touching
// a dead object.
QPointer<QTimer> g_pPreviewTimer;
int g_iTimerLocks = 0;
constexpr int kPreviewIntervalMs = 20;

}  // namespace

QString existingFolderOrCurrent(const QString& folder)
{
    return folder.isEmpty() || QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

QString externalEditorPathIfValid(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.isExecutable() ? path : QString();
}

int undoLevelsForIndex(int index)
{
    constexpr int kLevels[] = {1, 5, 10, 20, 50, 134217727};
    return index >= 0 && index < int(std::size(kLevels)) ? kLevels[index] : 1;
}

void registerPresetsPreviewTimer(QTimer* timer) { g_pPreviewTimer = timer; }

int takePostProcessingTimerLock()
{
    // Only the outermost take stops the timer; nested takes just count.
    if (g_iTimerLocks == 0 && g_pPreviewTimer)
        g_pPreviewTimer->stop();
    return ++g_iTimerLocks;
}

int releasePostProcessingTimerLock()
{
    // The count never goes below zero. A release without a take still restarts the timer.
    if (g_iTimerLocks > 0)
        --g_iTimerLocks;
    if (g_iTimerLocks == 0 && g_pPreviewTimer)
        g_pPreviewTimer->start(kPreviewIntervalMs);
    return g_iTimerLocks;
}
