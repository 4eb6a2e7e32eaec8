#include "ImageFileSave.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

bool writeAtomically(const char* data, qint64 size, const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isSymLink()) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(data, size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

bool saveBytesToFile(const QByteArray& bytes, const QString& path)
{
    return writeAtomically(bytes.constData(), bytes.size(), path);
}

bool saveBitmapToFile(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags, const QString& path)
{
    if (!bitmap || QFileInfo(path).isSymLink()) {
        return false;
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    if (!memory) {
        return false;
    }
    bool ok = FreeImage_SaveToMemory(format, bitmap, memory, flags) != 0;
    BYTE* data = nullptr;
    DWORD size = 0;
    ok = ok && FreeImage_AcquireMemory(memory, &data, &size) && size > 0;
    ok = ok && writeAtomically(reinterpret_cast<const char*>(data), qint64(size), path);
    FreeImage_CloseMemory(memory);
    return ok;
}
