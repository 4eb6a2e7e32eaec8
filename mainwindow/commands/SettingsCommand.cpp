/*
 * Counts the options window's use; settings applied while a series is open prune undo points,
 * recompute the series and refresh the current stage.
 */
#include "SettingsCommand.h"

bool runSettingsCommand(ISettingsCommandHost& host)
{
    host.countUse("m_iOptionsOpened");
    const bool applied = host.runOptionsWindow();
    if (!applied || !host.hasSeries())
        return false;
    host.pruneUndoPointsQuietly();
    host.recomputeSeries();
    if (host.postProcessingStage())
        host.rerunPostProcessing();
    else
        host.refreshExposureView();
    return true;
}
