#include "ImageCommands.h"

#include <QCoreApplication>

namespace {

bool isRotation(EImageCommand command)
{
    return command == eIMAGE_ROTATE_LEFT || command == eIMAGE_ROTATE_RIGHT;
}

}  // namespace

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
    const int level = rotation ? 25 : 26;
    const char* const text =
        rotation ? QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gedreht")
                 : QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gespiegelt");
    const QString title = QCoreApplication::translate("HDRMainWindow", text);
    host.beginProgress(1, 0);
    host.progress(level, title, 0.01f);
    host.countUse(imageCommandCounter(command));
    if (host.exposureCount() > 0)
        host.runSeriesOperation(command);
    host.progress(level, title, 0.5f);
    host.progress(level, title, 1.0f);
    host.geometryClicked();
    host.endProgress();
    return true;
}
