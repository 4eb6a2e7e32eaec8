// The float writer of the batch output and the exposure writer with an
// alpha channel from the exposure's weight.
#include "FloatAndExposureImages.h"
#include "model/EngineRunLock.h"

#include "ImageFileSave.h"
#include "MasterMetadata.h"
#include "ResultImageFormats.h"
#include "ResultImageWriter.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

// Weight plus the signed correction, held to 0..65535: weight 65000 with +1000 gives 65535, weight
// 200 with -500 gives 0. Without the flag every pixel is opaque.
uint16_t alphaOf(bool alpha, uint16_t weight, int16_t correction)
{
    return alpha ? uint16_t(std::clamp(int(weight) + int(correction), 0, 65535)) : uint16_t(65535);
}

FIBITMAP* exposureBitmap8(const SExposurePlanes& e, bool alpha)
{
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_BITMAP, e.width, e.height, 32);
    for (int y = 0; bitmap && y < e.height; ++y) {
        BYTE* out = FreeImage_GetScanLine(bitmap, e.height - 1 - y);
        // A 64-bit offset, so that y × width cannot overflow int on large images.
        const int64_t row = int64_t(y) * e.width;
        for (int x = 0; x < e.width; ++x, out += 4) {
            const uint16_t* p = e.image + (row + x) * 3;
            // Each 16-bit sample keeps its high byte: 32768 becomes 128.
            out[FI_RGBA_RED] = BYTE(p[0] >> 8);
            out[FI_RGBA_GREEN] = BYTE(p[1] >> 8);
            out[FI_RGBA_BLUE] = BYTE(p[2] >> 8);
            out[FI_RGBA_ALPHA] = BYTE(alphaOf(alpha, e.weight[row + x], e.correction[row + x]) >> 8);
        }
    }
    return bitmap;
}

FIBITMAP* exposureBitmap16(const SExposurePlanes& e, bool alpha)
{
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGBA16, e.width, e.height);
    for (int y = 0; bitmap && y < e.height; ++y) {
        auto* out = reinterpret_cast<FIRGBA16*>(FreeImage_GetScanLine(bitmap, e.height - 1 - y));
        const int64_t row = int64_t(y) * e.width;
        for (int x = 0; x < e.width; ++x) {
            const uint16_t* p = e.image + (row + x) * 3;
            out[x] = FIRGBA16{p[0], p[1], p[2], alphaOf(alpha, e.weight[row + x], e.correction[row + x])};
        }
    }
    return bitmap;
}

}  // namespace

bool saveFloatImage(const QString& path, FIBITMAP* bitmap)
{
    // The engine run lock is held for the whole save, and the engine's scratch buffer is freed
    // before the bitmap is written.
    const CEngineRunGuard engine(&engineRunLock());
    MP_FreeScratchBuffer();
    const SResultFormat* format = resultFormatFor(path);
    // The ending is checked before the bitmap, so a wrong ending fails quietly while a null bitmap
    // is reported as a lack of memory.
    if (!format || format->depth != EResultDepth::Float) {
        return false;
    }
    if (!bitmap) {
        progressMessage(4,
                        SMainWindowText::tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."),
                        2, 1.0f);
        return false;
    }
    std::printf("Saving %s\n", qPrintable(path));
    progressMessage(4, path + " " + SMainWindowText::tr(format->message), 0, 0.5f);
    // TIFF is written with LZW compression, EXR uncompressed, other formats with default flags.
    const int flags = format->format == FIF_TIFF ? TIFF_LZW : format->format == FIF_EXR ? EXR_NONE : 0;
    if (!saveBitmapToFile(bitmap, format->format, flags, resultFileName(path, *format))) {
        reportResultFileError(path);
        return false;
    }
    progressMessage(4, SMainWindowText::tr("Speichern erfolgreich"), 0, 1.0f);
    return true;
}

bool writeExposureImage(IDocumentHost* host, const QString& path, const SExposurePlanes& planes, bool alpha,
                        const QString& masterPath)
{
    const CEngineRunGuard engine(&engineRunLock());
    MP_FreeScratchBuffer();
    // Any ending but .tif and .tiff writes nothing and returns false.
    const bool wide = path.endsWith(QLatin1String(".tiff"));
    if (!wide && !path.endsWith(QLatin1String(".tif"))) {
        return false;
    }
    // The master is loaded only for its metadata; when it cannot be loaded the exposure is still
    // written, without it.
    const BitmapPtr master(loadMasterBitmap(masterPath));
    const BitmapPtr bitmap(wide ? exposureBitmap16(planes, alpha) : exposureBitmap8(planes, alpha));
    if (!bitmap) {
        progressText(4, SMainWindowText::tr("Nicht genug Arbeitsspeicher zum Speichern verfügbar."),
                     2);
        return false;
    }
    if (master) {
        copyMasterMetadata(host, bitmap.get(), master.get());
    }
    // Unlike the float TIFF, the exposure TIFF is written without compression.
    if (!saveBitmapToFile(bitmap.get(), FIF_TIFF, TIFF_NONE, path)) {
        reportResultFileError(path);
        return false;
    }
    return true;
}
