// The whole-image geometry commands (mirror, flip, the two quarter turns)
// in the order the main window runs them: thumbnails paused, rotations
// refused in filter-plug-in mode, a progress run around the counted series
// operation, then the recomputation of series and result.
#pragma once

#include "views/ViewsHost.h"

#include <QPoint>
#include <QSize>
#include <QString>

// What a geometry command needs of the main window; tests fake it.
class IImageCommandHost
{
public:
    virtual ~IImageCommandHost() = default;
    virtual bool hasSeries() const = 0;
    virtual bool postProcessingStage() const = 0;
    virtual bool isFilterPluginMode() const = 0;
    virtual void showPluginModeMessage(int kind) = 0;
    // The presets dock's thumbnail creation stops (in the post-processing
    // stage only).
    virtual void stopPreviewCreation() = 0;
    virtual void beginProgress(int levels, int showDelayMs) = 0;
    virtual void progress(int level, const QString& title, float fraction) = 0;
    virtual void endProgress() = 0;
    virtual void countUse(const char* counter) = 0;
    virtual int exposureCount() const = 0;
    // The series operation on every exposure.
    virtual void runSeriesOperation(EImageCommand command) = 0;
    // Series and post-processing result computed again, crop frames reset.
    virtual void geometryClicked() = 0;
};

// The picture's size after the command, and where its pixel p (of a
// picture of `size`) lies then, as the series turns its exposures.
QSize imageCommandSize(EImageCommand command, QSize size);
QPoint imageCommandPixel(EImageCommand command, QSize size, QPoint p);

// The usage counter of a command ("m_iHMirrorClicked" ...).
const char* imageCommandCounter(EImageCommand command);

// Runs the command; false when nothing was done (no series, or a rotation
// refused in filter-plug-in mode).
bool runImageCommand(IImageCommandHost& host, EImageCommand command);
