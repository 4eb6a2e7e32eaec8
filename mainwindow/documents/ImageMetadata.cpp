/*
 * Helpers that prepare a FreeImage bitmap before it is saved: they set its DPI, turn it upright by
 * its EXIF orientation, and write ASCII metadata tags such as the program's name and version.
 * applyExifOrientation rotates first, copies the source's metadata onto the turned copy, then
 * flips. It frees whichever bitmap it does not return, and finally calls markUpright. markUpright
 * sets the orientation to 1 in the main EXIF tag, the raw EXIF block and the XMP packet, so the
 * saved file is not turned a second time.
 */
#include "ImageMetadata.h"

#include "OrientationTags.h"

#include "app/ProgramInfo.h"
#include "app/windows/WindowHelpers.h"
#include "model/CExposure.h"

#include <QCoreApplication>

void setBitmapDpi(FIBITMAP* bitmap, int dpi)
{
    if (!bitmap) {
        return;
    }
    // Converts dots per inch to dots per metre, since one inch is 0.0254 m; for example 300 dpi
    // gives 11811.02, which the unsigned cast truncates to 11811.
    const unsigned dpm = unsigned(float(dpi) / 0.0254f);
    FreeImage_SetDotsPerMeterX(bitmap, dpm);
    FreeImage_SetDotsPerMeterY(bitmap, dpm);
}

namespace {

// What shows a picture of an orientation upright: first a turn (degrees
// counter-clockwise, as FreeImage_Rotate takes them), then the flips.
struct SUprightTurn {
    double angle = 0.0;
    bool flipTopBottom = false;
    bool flipLeftRight = false;
};

// Orientation 1 and any value outside 2..8 give no turn and no flips.
SUprightTurn uprightTurn(int orientation)
{
    switch (orientation) {
    case 2: return {0.0, false, true};     // top, right side: mirrored
    case 3: return {180.0, false, false};  // bottom, right side
    case 4: return {0.0, true, false};     // bottom, left side: mirrored
    case 5: return {90.0, true, false};    // left side, top: mirrored along the diagonal
    case 6: return {-90.0, false, false};  // right side, top
    case 7: return {-90.0, true, false};   // right side, bottom: mirrored along the other diagonal
    case 8: return {90.0, false, false};   // left side, bottom
    default: return {};
    }
}

// A same-sized copy of a tag with new value bytes stored under its key.
void replaceTagValue(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, FITAG* tag,
                     const QByteArray& value)
{
    // The clone keeps the original tag's type, count and length, so the value set into it is read
    // at that length.
    FITAG* copy = FreeImage_CloneTag(tag);
    if (!copy) {
        return;
    }
    FreeImage_SetTagValue(copy, value.constData());
    FreeImage_SetMetadata(model, bitmap, FreeImage_GetTagKey(copy), copy);
    FreeImage_DeleteTag(copy);
}

QByteArray tagBytes(FITAG* tag)
{
    return QByteArray(static_cast<const char*>(FreeImage_GetTagValue(tag)),
                      int(FreeImage_GetTagLength(tag)));
}

}  // namespace

void markUpright(FIBITMAP* bitmap)
{
    if (!bitmap) {
        return;
    }
    FITAG* tag = nullptr;
    // The main tag is rewritten only for orientations above 1, while the raw block and XMP packet
    // below are checked in every case.
    if (exifOrientationOf(bitmap) > 1 &&
        FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &tag)) {
        const WORD upright = 1;
        replaceTagValue(FIMD_EXIF_MAIN, bitmap, tag,
                        QByteArray(reinterpret_cast<const char*>(&upright), sizeof upright));
    }
    if (FreeImage_GetMetadata(FIMD_EXIF_RAW, bitmap, "ExifRaw", &tag) && tag &&
        FreeImage_GetTagValue(tag)) {
        QByteArray block = tagBytes(tag);
        if (setExifBlockOrientation(block, 1)) {
            // The raw block is stored back only when setExifBlockOrientation reports that it
            // changed it.
            replaceTagValue(FIMD_EXIF_RAW, bitmap, tag, block);
        }
    }
    if (FreeImage_GetMetadata(FIMD_XMP, bitmap, "XMLPacket", &tag) && tag &&
        FreeImage_GetTagValue(tag)) {
        const QByteArray packet = tagBytes(tag);
        const QByteArray upright = uprightXmpPacket(packet);
        // Replaces the packet only when uprightXmpPacket actually altered it.
        if (upright != packet) {
            replaceTagValue(FIMD_XMP, bitmap, tag, upright);
        }
    }
}

FIBITMAP* applyExifOrientation(FIBITMAP* bitmap, bool autoRotate)
{
    if (!bitmap || !autoRotate) {
        return bitmap;
    }
    const int orientation = exifOrientationOf(bitmap);
    if (orientation < 2) {
        return bitmap;
    }
    const SUprightTurn turn = uprightTurn(orientation);
    FIBITMAP* upright = bitmap;
    if (turn.angle != 0.0) {
        upright = FreeImage_Rotate(bitmap, turn.angle, nullptr);
        if (!upright) {
            return bitmap;
        }
        // The turned bitmap is a new one, so the source's metadata is copied onto it for
        // markUpright to rewrite.
        FreeImage_CloneMetadata(upright, bitmap);
    }
    // A flip changes nothing when it fails.
    if ((turn.flipTopBottom && !FreeImage_FlipVertical(upright)) ||
        (turn.flipLeftRight && !FreeImage_FlipHorizontal(upright))) {
        // A failed flip frees the turned copy and returns the input unchanged, so the caller's
        // pointer stays valid.
        if (upright != bitmap) {
            FreeImage_Unload(upright);
        }
        return bitmap;
    }
    // On success the input is freed when a turned copy replaced it; for orientation 6 that is a
    // -90° turn with no flips, and callers must use only the returned pointer.
    if (upright != bitmap) {
        FreeImage_Unload(bitmap);
    }
    markUpright(upright);
    return upright;
}

void setMetadataTag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key,
                    const QByteArray& value)
{
    FITAG* tag = FreeImage_CreateTag();
    if (!tag) {
        return;
    }
    // The length counts the terminating NUL, so "abc" gives 4.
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
