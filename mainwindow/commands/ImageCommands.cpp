/*
 * Maps the geometry commands to the picture's new size, pixel positions and usage counter names.
 * It runs a command against the host in a fixed order: series check, preview stop in the
 * post-processing stage, rotation refusal in plug-in mode, then a progress run around the count
 * and series operation, and finally the recomputation.
 */
#include "ImageCommands.h"

#include <QCoreApplication>

namespace {

bool isRotation(EImageCommand command)
{
    return command == eIMAGE_ROTATE_LEFT || command == eIMAGE_ROTATE_RIGHT;
}

}  // namespace

QSize imageCommandSize(EImageCommand command, QSize size)
{
    return isRotation(command) ? size.transposed() : size;
}

QPoint imageCommandPixel(EImageCommand command, QSize size, QPoint p)
{
    switch (command) {
    case eIMAGE_MIRROR:
        return QPoint(size.width() - 1 - p.x(), p.y());
    case eIMAGE_FLIP:
        return QPoint(p.x(), size.height() - 1 - p.y());
    case eIMAGE_ROTATE_LEFT:
        // For a 4x3 picture, (0,0) goes to (0,3), the bottom-left corner of the 3x4 result. A
        // right turn instead sends (0,0) to (2,0).
        return QPoint(p.y(), size.width() - 1 - p.x());
    case eIMAGE_ROTATE_RIGHT:
        return QPoint(size.height() - 1 - p.y(), p.x());
    }
    // Values outside the four commands leave the pixel unchanged.
    return p;
}

const char* imageCommandCounter(EImageCommand command)
{
    switch (command) {
    case eIMAGE_MIRROR:
        return "m_iHMirrorClicked";
    case eIMAGE_FLIP:
        return "m_iVMirrorClicked";
    case eIMAGE_ROTATE_LEFT:
        return "m_iRotateLeftClicked";
    case eIMAGE_ROTATE_RIGHT:
        return "m_iRotateRightClicked";
    }
    return "";
}

bool runImageCommand(IImageCommandHost& host, EImageCommand command)
{
    if (!host.hasSeries())
        return false;
    if (host.postProcessingStage())
        host.stopPreviewCreation();
    const bool rotation = isRotation(command);
    if (rotation && host.isFilterPluginMode()) {
        // A quarter turn would change the size of the host's image.
        host.showPluginModeMessage(0);
        return false;
    }
    // Rotations and mirrors report under different progress levels.
    const int level = rotation ? 25 : 26;
    const char* const text =
        rotation ? QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gedreht")
                 : QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gespiegelt");
    const QString title = QCoreApplication::translate("HDRMainWindow", text);
    host.beginProgress(1, 0);
    host.progress(level, title, 0.01f);
    host.countUse(imageCommandCounter(command));
    // Without exposures the series operation is skipped, but the progress run still completes and
    // geometryClicked still runs.
    if (host.exposureCount() > 0)
        host.runSeriesOperation(command);
    // These fractions follow immediately after the operation returns; they do not track the
    // operation's own progress.
    host.progress(level, title, 0.5f);
    host.progress(level, title, 1.0f);
    host.geometryClicked();
    host.endProgress();
    return true;
}
