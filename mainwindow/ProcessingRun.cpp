/*
 * Manages progress and timing for a processing run. A run owns a progress thread for its whole
 * lifetime and can open the progress level for the post-processing chain. A thumbnail pause holds
 * the post-processing timer lock from construction until destruction.
 */
#include "ProcessingRun.h"

#include "GUI/Progress.h"
#include "app/windows/OptionAccessors.h"

#include <QCoreApplication>

CProgressRun::CProgressRun(int levels, int showDelayMs)
    : m_pProgress(std::make_unique<HDRProgressThread>(levels, showDelayMs))
{
}

CProgressRun::~CProgressRun() = default;

void CProgressRun::beginChainLevel()
{
    beginProgressLevel(5, false);
    progressText(5, QCoreApplication::translate("HDRMainWindow", "Berechne Post Processing"), 0);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Entrauschen"));
}

CThumbnailPause::CThumbnailPause() { takePostProcessingTimerLock(); }

CThumbnailPause::~CThumbnailPause() { releasePostProcessingTimerLock(); }
