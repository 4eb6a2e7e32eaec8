#include "ImageFileSave.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// FreeImage's encoders write straight into the save file.
unsigned DLL_CALLCONV writeToSaveFile(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    const qint64 bytes = qint64(size) * count;
    return static_cast<QSaveFile*>(handle)->write(static_cast<const char*>(buffer), bytes) == bytes ? count : 0;
}

unsigned DLL_CALLCONV readNothing(void*, unsigned, unsigned, fi_handle) { return 0; }

int DLL_CALLCONV seekSaveFile(fi_handle handle, long offset, int origin)
{
    auto* file = static_cast<QSaveFile*>(handle);
    const qint64 base = origin == SEEK_CUR ? file->pos() : origin == SEEK_END ? file->size() : 0;
    return base + offset >= 0 && file->seek(base + offset) ? 0 : -1;
}

long DLL_CALLCONV tellSaveFile(fi_handle handle) { return long(static_cast<QSaveFile*>(handle)->pos()); }

// A binary 16-bit PPM: the header, then the rows top to bottom with
// big-endian samples (the bytes FreeImage's own PPM encoder writes).
bool writePpmHeader(QSaveFile& file, unsigned width, unsigned height)
{
    const QByteArray header =
        QByteArray("P6\n") + QByteArray::number(width) + " " + QByteArray::number(height) + "\n65535\n";
    return file.write(header) == header.size();
}

bool writePpmRow(QSaveFile& file, const uint16_t* samples, std::vector<unsigned char>& row)
{
    for (size_t i = 0; i < row.size() / 2; ++i) {
        row[2 * i] = static_cast<unsigned char>(samples[i] >> 8);
        row[2 * i + 1] = static_cast<unsigned char>(samples[i] & 0xFF);
    }
    return file.write(reinterpret_cast<const char*>(row.data()), qint64(row.size())) == qint64(row.size());
}

bool writePpm16(QSaveFile& file, FIBITMAP* bitmap)
{
    const unsigned width = FreeImage_GetWidth(bitmap), height = FreeImage_GetHeight(bitmap);
    if (!writePpmHeader(file, width, height)) {
        return false;
    }
    std::vector<unsigned char> row(size_t(width) * 6);
    for (unsigned y = height; y-- > 0;) {
        if (!writePpmRow(file, reinterpret_cast<const uint16_t*>(FreeImage_GetScanLine(bitmap, int(y))), row)) {
            return false;
        }
    }
    return true;
}

bool encode(QSaveFile& file, FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags)
{
    if (format == FIF_PPMRAW && FreeImage_GetImageType(bitmap) == FIT_RGB16) {
        return writePpm16(file, bitmap);
    }
    FreeImageIO io{readNothing, writeToSaveFile, seekSaveFile, tellSaveFile};
    return FreeImage_SaveToHandle(format, bitmap, &io, &file, flags) != 0;
}

QSaveFile* openTarget(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isSymLink()) {
        return nullptr;
    }
    auto* file = new QSaveFile(path);
    if (!file->open(QIODevice::WriteOnly)) {
        delete file;
        return nullptr;
    }
    return file;
}

}  // namespace

bool saveBytesToFile(const QByteArray& bytes, const QString& path)
{
    std::unique_ptr<QSaveFile> file(openTarget(path));
    if (!file || file->write(bytes) != bytes.size()) {
        return false;
    }
    return file->commit();
}

bool saveBitmapToFile(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags, const QString& path)
{
    if (!bitmap) {
        return false;
    }
    std::unique_ptr<QSaveFile> file(openTarget(path));
    if (!file) {
        return false;
    }
    if (!encode(*file, bitmap, format, flags)) {
        file->cancelWriting();
        return false;
    }
    return file->commit();
}

bool savePpm16ToFile(const uint16_t* image, int width, int height, const QString& path,
                     const std::function<void(int row)>& rowDone)
{
    if (!image || width <= 0 || height <= 0) {
        return false;
    }
    std::unique_ptr<QSaveFile> file(openTarget(path));
    if (!file || !writePpmHeader(*file, unsigned(width), unsigned(height))) {
        return false;
    }
    std::vector<unsigned char> row(size_t(width) * 6);
    for (int y = 0; y < height; ++y) {
        if (rowDone) {
            rowDone(y);
        }
        if (!writePpmRow(*file, image + size_t(y) * size_t(width) * 3, row)) {
            file->cancelWriting();
            return false;
        }
    }
    return file->commit();
}
