/*
 * Maps result file endings to FreeImage formats and save flags. resultFormatFor scans the table in
 * order for a case-insensitive ending match. resultFileName swaps in the ending the file is really
 * written under, and resultSaveFlags builds each format's flags from the options snapshot.
 */
#include "ResultImageFormats.h"

#include "engine/MP_State.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using D = EResultDepth;
// Field order: ending, depth, FreeImage format, thumbnail, master metadata, written ending,
// message.
const std::array<SResultFormat, 11> kFormats{{
    {".tif", D::Bits8, FIF_TIFF, true, true, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .tif gespeichert.")},
    {".pn8", D::Bits8, FIF_PNG, false, true, ".png", QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .png gespeichert.")},
    {".jpg", D::Bits8, FIF_JPEG, true, true, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .jpg gespeichert.")},
    {".tiff", D::Bits16, FIF_TIFF, true, true, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .tiff gespeichert.")},
    {".png", D::Bits16, FIF_PNG, false, true, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .png gespeichert.")},
    {".jp2", D::Bits16, FIF_JP2, false, true, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .jp2 gespeichert.")},
    {".ppm", D::Bits16, FIF_PPMRAW, false, false, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .ppm gespeichert.")},
    {".hdr", D::Float, FIF_HDR, false, false, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als HDR .hdr gespeichert.")},
    {".exr", D::Float, FIF_EXR, false, false, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als OpenEXR .exr gespeichert.")},
    {".tif32", D::Float, FIF_TIFF, false, true, ".tif", QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .tif32 gespeichert.")},
    {".pfm", D::Float, FIF_PFM, false, false, nullptr, QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .pfm gespeichert.")},
}};

int tiffFlags(int index)
{
    static const int kFlags[] = {TIFF_NONE, TIFF_PACKBITS, TIFF_DEFLATE, TIFF_LZW};
    // An index outside 0..3 gives 0, FreeImage's default flags.
    return index >= 0 && index < 4 ? kFlags[index] : 0;
}

int pngFlags(const SImageWriteOptions& o)
{
    static const int kFlags[] = {PNG_Z_NO_COMPRESSION, PNG_Z_BEST_SPEED, PNG_Z_DEFAULT_COMPRESSION,
                                 PNG_Z_BEST_COMPRESSION};
    // An out-of-range compression choice falls back to 0, and interlacing is added on top.
    const int flags = o.pngCompression >= 0 && o.pngCompression < 4 ? kFlags[o.pngCompression] : 0;
    return flags | (o.pngInterlace ? PNG_INTERLACED : 0);
}

int jpegFlags(const SImageWriteOptions& o, unsigned quality)
{
    // A quality in 1..99 is used as given; any other value, 0 included, uses the slider.
    const int q = quality >= 1 && quality <= 99 ? int(quality) : jpegQualityFromSlider(o.jpegQuality);
    return q | (o.jpegOptimize ? JPEG_OPTIMIZE : 0) | (o.jpegProgressive ? JPEG_PROGRESSIVE : 0);
}

}  // namespace

const SResultFormat* resultFormatFor(const QString& path)
{
    for (const SResultFormat& f : kFormats) {
        if (path.endsWith(QLatin1String(f.ending), Qt::CaseInsensitive)) {
            return &f;
        }
    }
    return nullptr;
}

QString resultFileName(const QString& path, const SResultFormat& format)
{
    if (!format.written) {
        return path;
    }
    // The matched ending's length is cut off, so "a.PN8" becomes "a.png" because the match ignored
    // case.
    return path.left(path.size() - int(std::strlen(format.ending))) + QLatin1String(format.written);
}

int jpegQualityFromSlider(float normalized)
{
    // The slider maps 0 to 10, 0.5 to 55 and 1 to 100. Values outside 0..1 are clamped.
    return std::clamp(int(std::clamp(normalized * 90.0f + 10.0f, 1.0f, 100.0f)), 1, 100);
}

int resultSaveFlags(const SResultFormat& format, const SImageWriteOptions& options, unsigned quality)
{
    switch (format.format) {
    case FIF_TIFF:
        return tiffFlags(options.tiffCompression);
    case FIF_PNG:
        // In thumbnail mode an 8-bit PNG is written without compression, whatever the options say.
        if (format.depth == EResultDepth::Bits8 && MP_GetThumbnailMode() != 0) {
            return PNG_Z_NO_COMPRESSION;
        }
        return pngFlags(options);
    case FIF_JPEG:
        return jpegFlags(options, quality);
    case FIF_EXR:
        return EXR_NONE;
    default:
        return 0;
    }
}
