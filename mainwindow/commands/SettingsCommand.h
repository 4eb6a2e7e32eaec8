// The settings command: the options window runs modally; only settings
// that were applied while a series is open make the program compute again.
#pragma once

// What the command needs of the main window; tests fake it.
class ISettingsCommandHost
{
public:
    virtual ~ISettingsCommandHost() = default;
    virtual void countUse(const char* counter) = 0;
    // Runs the options window modally; true when it applied its settings.
    virtual bool runOptionsWindow() = 0;
    virtual bool hasSeries() const = 0;
    // Prunes undo points that space or count demand, without asking.
    virtual void pruneUndoPointsQuietly() = 0;
    // Clears the series' state snapshot and computes it again (unforced),
    // inside a progress run.
    virtual void recomputeSeries() = 0;
    virtual bool postProcessingStage() const = 0;
    // Series stage: the exposure view refreshed.
    virtual void refreshExposureView() = 0;
    // Post-processing stage: the chain forgotten and run again, thumbnails
    // re-rendered, the recalculate button disabled.
    virtual void rerunPostProcessing() = 0;
};

// Returns whether the program computed again.
bool runSettingsCommand(ISettingsCommandHost& host);
