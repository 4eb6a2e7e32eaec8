#include "ImageMetadata.h"

#include "app/ProgramInfo.h"
#include "app/windows/WindowHelpers.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>

void setBitmapDpi(FIBITMAP* bitmap, int dpi)
{
    if (!bitmap) {
        return;
    }
    const unsigned dpm = unsigned(float(dpi) / 0.0254f);
    FreeImage_SetDotsPerMeterX(bitmap, dpm);
    FreeImage_SetDotsPerMeterY(bitmap, dpm);
}

namespace {

// Degrees counter-clockwise for FreeImage_Rotate; later matches override.
double orientationAngle(const char* text)
{
    static const struct { const char* words; double angle; } kTurns[] = {
        {"top, left side", 0.0},
        {"right side, top", -90.0},
        {"left side, bottom", 90.0},
        {"bottom, right side", 180.0},
    };
    double angle = 0.0;
    for (const auto& t : kTurns) {
        if (std::strstr(text, t.words)) {
            angle = t.angle;
        }
    }
    return angle;
}

}  // namespace

FIBITMAP* applyExifOrientation(FIBITMAP* bitmap, bool autoRotate)
{
    if (!bitmap || !autoRotate) {
        return bitmap;
    }
    FITAG* tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &tag) || !tag) {
        return bitmap;
    }
    const char* text = FreeImage_TagToString(FIMD_EXIF_MAIN, tag);
    const double angle = text ? orientationAngle(text) : 0.0;
    if (std::fabs(angle) <= 0.01) {
        return bitmap;
    }
    FIBITMAP* turned = FreeImage_Rotate(bitmap, angle, nullptr);
    if (!turned) {
        return bitmap;
    }
    FreeImage_Unload(bitmap);
    return turned;
}

void setMetadataTag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const QByteArray& value)
{
    FITAG* tag = FreeImage_CreateTag();
    if (!tag) {
        return;
    }
    const DWORD length = DWORD(value.size() + 1);
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagType(tag, FIDT_ASCII);
    FreeImage_SetTagLength(tag, length);
    FreeImage_SetTagCount(tag, length);
    FreeImage_SetTagValue(tag, value.constData());
    FreeImage_SetMetadata(model, bitmap, FreeImage_GetTagKey(tag), tag);
    FreeImage_DeleteTag(tag);
}

void setProgramMetadata(FIBITMAP* bitmap)
{
    const QString title = programDisplayName();
    const QString version =
        QString("%1 %2").arg(title, QCoreApplication::translate("Program", "V1.21.02653"));
    setMetadataTag(FIMD_IPTC, bitmap, "OriginatingProgram", title.toLocal8Bit());
    setMetadataTag(FIMD_IPTC, bitmap, "ProgramVersion", version.toLocal8Bit());
}
