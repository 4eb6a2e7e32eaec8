#include "MasterMetadata.h"

#include "IDocumentHost.h"
#include "ImageMetadata.h"

#include "engine/MP_State.h"
#include "model/ImageLoader.h"

#include <QFile>

#include <cstdio>

FIBITMAP* loadMasterBitmap(const QString& masterPath)
{
    if (masterPath.isEmpty()) {
        return nullptr;
    }
    const QByteArray name = QFile::encodeName(masterPath);
    const FREE_IMAGE_FORMAT fif = readableImageType(name);
    if (fif == FIF_UNKNOWN) {
        return nullptr;
    }
    if (MP_GetTimingLog()) {
        std::printf("Load Master to CloneMetaData: %s\n", name.constData());
    }
    FIBITMAP* master = FreeImage_Load(fif, name.constData(), fif == FIF_RAW ? RAW_PREVIEW : 0);
    FIICCPROFILE* icc = master ? FreeImage_GetICCProfile(master) : nullptr;
    if (MP_GetTimingLog() && icc && icc->data) {
        std::printf("ICC Profile in %s -> Size: %ld\n", name.constData(), long(icc->size));
    }
    return master;
}

void copyMasterMetadata(IDocumentHost* host, FIBITMAP* bitmap, FIBITMAP* master)
{
    FreeImage_CloneMetadata(bitmap, master);
    // The pixels written are the picture as the program shows it: upright,
    // unless they are still as the master file stores them, whose own
    // orientation then shows them as that file does.
    if (!host || host->masterFileOrientation() == 0) {
        markUpright(bitmap);
    }
    setBitmapDpi(bitmap, 300);
    const int dpi = host ? host->masterExposureDpi() : 0;
    if (dpi > 0) {
        setBitmapDpi(bitmap, dpi);
    }
    setProgramMetadata(bitmap);
}
