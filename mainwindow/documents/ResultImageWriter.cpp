/*
 * Writes an engine RGB48 image to a file. writeResultImage looks up the format from the path and
 * hands over to writeResultImageAs. That function holds the engine run lock, checks its inputs,
 * optionally swaps in a cropped copy, and writes 16-bit PPM rows directly. Every other format is
 * converted to a FreeImage bitmap, given master metadata and a thumbnail as the format asks, and
 * saved with flags from the host's options. writeJpeg8 is a separate path that writes the high
 * bytes as an 8-bit JPEG with no metadata or messages.
 */
#include "ResultImageWriter.h"
#include "model/EngineRunLock.h"

#include "IDocumentHost.h"
#include "ImageFileSave.h"
#include "ImageMetadata.h"
#include "MasterMetadata.h"
#include "ResultBitmaps.h"
#include "ResultImageCrop.h"
#include "ResultImageFormats.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
#include "engine/analysis/masks/MP_WeightMaps.h"
#include "engine/image/MP_FreeImage.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// A float picture from the filter plug-in goes back through the inverse of
// the mapping that read it, so unchanged values return as they came.
std::optional<SFloatRange> filterReturnRange(IDocumentHost* host)
{
    // Without a host, or outside filter plug-in mode, there is no range.
    return host && host->isFilterPluginMode() ? host->masterFloatRange() : std::nullopt;
}

BitmapPtr makeFloatBitmap(IDocumentHost* host, const uint16_t* image, int width, int height, bool blend)
{
    // Float output is chosen in order: the filter's inverse range, then the exposure blend, then
    // the plain conversion.
    if (const std::optional<SFloatRange> range = filterReturnRange(host)) {
        BitmapPtr bitmap(FreeImage_AllocateT(FIT_RGBF, width, height));
        if (bitmap) {
            MP_RGB48ToFreeImageFloatRange(width, height, bitmap.get(), image, *range);
        }
        return bitmap;
    }
    SExposureBlendSet set;
    // A blend needs a host that fills a set of positive size. The bitmap then takes the set's
    // size, not the image's.
    if (blend && host && host->fillExposureBlendSet(&set) && set.width > 0 && set.height > 0) {
        BitmapPtr bitmap(FreeImage_AllocateT(FIT_RGBF, set.width, set.height));
        if (bitmap) {
            set.outputBitmap = bitmap.get();
            MP_BlendExposures(&set, 0, set.height, 4);
        }
        return bitmap;
    }
    BitmapPtr bitmap(FreeImage_AllocateT(FIT_RGBF, width, height));
    if (bitmap) {
        MP_RGB48ToFreeImageFloat(width, height, bitmap.get(), image);
    }
    return bitmap;
}

BitmapPtr convert(IDocumentHost* host, const SResultFormat& f, const uint16_t* image, int width,
                  int height, bool blend)
{
    switch (f.depth) {
    case EResultDepth::Bits8:
        return BitmapPtr(makeBitmap8(image, width, height, true));
    case EResultDepth::Bits16:
        return BitmapPtr(makeBitmap16(image, width, height, true));
    case EResultDepth::Float:
        return makeFloatBitmap(host, image, width, height, blend);
    }
    // Reached only for a depth outside the enum's values.
    return nullptr;
}

void addThumbnail(FIBITMAP* bitmap)
{
    // The thumbnail fits 100 pixels on its longer side.
    if (FIBITMAP* thumb = FreeImage_MakeThumbnail(bitmap, 100, TRUE)) {
        FreeImage_SetThumbnail(bitmap, thumb);
        FreeImage_Unload(thumb);
    }
}

// A 16-bit PPM carries neither metadata nor a thumbnail: its rows go to the
// file without a bitmap in between.
bool writePpm(const QString& target, const uint16_t* image, int width, int height, const SResultFormat& format)
{
    // The file goes under the written ending, with progress reported per row.
    const bool written = savePpm16ToFile(image, width, height, resultFileName(target, format),
                                         [height](int y) { reportRow(y, height, true); });
    // The format message is shown before the result is checked, so a failure follows it.
    progressMessage(4, target + " " + SMainWindowText::tr(format.message), 0, 0.5f);
    if (!written) {
        reportResultFileError(target);
        return false;
    }
    progressMessage(4, SMainWindowText::tr("Speichern erfolgreich"), 0, 1.0f);
    return true;
}

}  // namespace

void reportResultFileError(const QString& path)
{
    progressText(4,
                 SMainWindowText::tr("Dateifehler:") + " " + path + " " +
                     SMainWindowText::tr("konnte nicht erstellt werden"),
                 2);
}

bool writeResultImage(IDocumentHost* host, const QString& path, const uint16_t* image, unsigned quality,
                      bool blend, int width, int height, const QString& masterPath,
                      const SCropData* crop)
{
    return writeResultImageAs(host, path, resultFormatFor(path), image, quality, blend, width,
                              height, masterPath, crop);
}

bool writeResultImageAs(IDocumentHost* host, const QString& path, const SResultFormat* format,
                        const uint16_t* image, unsigned quality, bool blend, int width, int height,
                        const QString& masterPath, const SCropData* crop)
{
    // The guard keeps the engine locked for the whole write.
    const CEngineRunGuard engine(&engineRunLock());
    const QString target = path;
    MP_FreeScratchBuffer();
    if (!crop && MP_GetTimingLog()) {
        std::printf("CropData=NULL\n");
    }
    // Any invalid input is reported as a file error for the path, and nothing is written.
    if (!format || !image || width <= 0 || height <= 0) {
        reportResultFileError(target);
        return false;
    }
    SCroppedImage cut;
    if (crop) {
        cut = cropResultImage(image, width, height, *crop, host);
    }
    // If the crop came back empty, the uncropped image and its size are kept.
    if (!cut.pixels.empty()) {
        image = cut.pixels.data();
        width = cut.width;
        height = cut.height;
    }
    // Only 16-bit PPM skips the bitmap and so gets no metadata or thumbnail.
    if (format->format == FIF_PPMRAW && format->depth == EResultDepth::Bits16) {
        return writePpm(target, image, width, height, *format);
    }
    // The master is loaded only when the format wants its metadata.
    const BitmapPtr master(format->master ? loadMasterBitmap(masterPath) : nullptr);
    // Blending is turned off with a crop, since the blended bitmap takes the exposure set's size
    // rather than the cut's.
    const BitmapPtr bitmap = convert(host, *format, image, width, height, blend && !crop);
    // A null bitmap from any depth is reported as a memory shortage.
    if (!bitmap) {
        progressMessage(4,
                        SMainWindowText::tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."),
                        2, 1.0f);
        return false;
    }
    progressMessage(4, target + " " + SMainWindowText::tr(format->message), 0, 0.5f);
    if (master) {
        copyMasterMetadata(host, bitmap.get(), master.get());
    }
    if (format->thumbnail) {
        addThumbnail(bitmap.get());
    }
    // Without a host the default options are used.
    const SImageWriteOptions options = host ? host->imageWriteOptions() : SImageWriteOptions{};
    const int flags = resultSaveFlags(*format, options, quality);
    if (!saveBitmapToFile(bitmap.get(), format->format, flags, resultFileName(target, *format))) {
        reportResultFileError(target);
        return false;
    }
    progressMessage(4, SMainWindowText::tr("Speichern erfolgreich"), 0, 1.0f);
    return true;
}

bool writeJpeg8(const QString& path, const uint16_t* image, int quality, int width, int height)
{
    const CEngineRunGuard engine(&engineRunLock());
    MP_FreeScratchBuffer();
    // Unlike resultFormatFor, this checks the ending with case, so ".JPG" is refused.
    if (!path.endsWith(QLatin1String(".jpg")) || !image || width <= 0 || height <= 0) {
        return false;
    }
    const BitmapPtr bitmap(makeBitmap8(image, width, height, false));
    // The quality goes to FreeImage as the save flags as it is.
    return bitmap && saveBitmapToFile(bitmap.get(), FIF_JPEG, quality, path);
}
