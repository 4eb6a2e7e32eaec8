// The keys and side files of a series of one 8 x 6 exposure, as a project
// or an undo point stores them, so that the project passes the check made
// before a document is closed for it.
#pragma once

#include "model/SideFiles.h"

#include "engine/MP_State.h"
#include "engine/image/MP_Statistics.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

namespace DocTest {

inline void writeSmallSeries(QSettings& s, const QString& dataFolder)
{
    const float factor = MP_GetPreviewScalingFactor();
    float previewWidth = 0.0f, previewHeight = 0.0f;
    MP_FitToMegapixels(8.0f, 6.0f, MP_GetPreviewMegapixels(), &previewWidth, &previewHeight, nullptr);
    MP_SetPreviewScalingFactor(factor);
    s.setValue("ExposureSeries/Size", 1);
    s.setValue("ExposureSeries/Width", 8);
    s.setValue("ExposureSeries/Height", 6);
    s.setValue("ExposureSeries/WidthPrev", int(previewWidth));
    s.setValue("ExposureSeries/HeightPrev", int(previewHeight));
    const QByteArray pixels(8 * 6 * 6, 0);
    writeCompressedFile(pixels.constData(), 8 * 6 * 6, dataFolder + "/CMap0000.dat");
    writeCompressedFile(pixels.constData(), 8 * 6 * 2, dataFolder + "/MWMap0000.dat");
}

}  // namespace DocTest
