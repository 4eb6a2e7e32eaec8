#include "ImageFileSave.h"

#include "engine/MP_WholeFile.h"

#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace {

// FreeImage's encoders write straight into the whole file. A write that
// fails is still answered as done: the file keeps the failure (and drops
// what follows while keeping the positions), so the encoder runs to its end
// as on a good disk and the commit fails. Told of the failure, libtiff goes
// on with the thumbnail's directory in the state of the main picture's and
// reads and writes past FreeImage's row buffer, and OpenJPEG's flush waits
// for the bytes for ever.
unsigned DLL_CALLCONV writeToWholeFile(void* buffer, unsigned size, unsigned count,
                                       fi_handle handle)
{
    static_cast<MP_WholeFile*>(handle)->write(buffer, int64_t(size) * int64_t(count));
    return count;
}

unsigned DLL_CALLCONV readNothing(void*, unsigned, unsigned, fi_handle) { return 0; }

int DLL_CALLCONV seekWholeFile(fi_handle handle, long offset, int origin)
{
    auto* file = static_cast<MP_WholeFile*>(handle);
    const int64_t base = origin == SEEK_CUR ? file->pos() : origin == SEEK_END ? file->size() : 0;
    return file->seek(base + offset) ? 0 : -1;
}

long DLL_CALLCONV tellWholeFile(fi_handle handle)
{
    return long(static_cast<MP_WholeFile*>(handle)->pos());
}

// A binary 16-bit PPM: the header, then the rows top to bottom with
// big-endian samples (the bytes FreeImage's own PPM encoder writes).
bool writePpmHeader(MP_WholeFile& file, unsigned width, unsigned height)
{
    return file.write(QByteArray("P6\n") + QByteArray::number(width) + " " +
                      QByteArray::number(height) + "\n65535\n");
}

bool writePpmRow(MP_WholeFile& file, const uint16_t* samples, std::vector<unsigned char>& row)
{
    for (size_t i = 0; i < row.size() / 2; ++i) {
        row[2 * i] = static_cast<unsigned char>(samples[i] >> 8);
        row[2 * i + 1] = static_cast<unsigned char>(samples[i] & 0xFF);
    }
    return file.write(row.data(), int64_t(row.size()));
}

bool writePpm16(MP_WholeFile& file, FIBITMAP* bitmap)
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

bool encode(MP_WholeFile& file, FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags)
{
    if (format == FIF_PPMRAW && FreeImage_GetImageType(bitmap) == FIT_RGB16) {
        return writePpm16(file, bitmap);
    }
    FreeImageIO io{readNothing, writeToWholeFile, seekWholeFile, tellWholeFile};
    return FreeImage_SaveToHandle(format, bitmap, &io, &file, flags) != 0;
}

// An existing link is not written through.
bool writableTarget(const QString& path) { return !path.isEmpty() && !QFileInfo(path).isSymLink(); }

}  // namespace

bool saveBytesToFile(const QByteArray& bytes, const QString& path)
{
    return writableTarget(path) && MP_WriteFileWhole(path, bytes);
}

bool saveBitmapToFile(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags, const QString& path)
{
    if (!bitmap || !writableTarget(path)) {
        return false;
    }
    MP_WholeFile file(path);
    return file.open() && encode(file, bitmap, format, flags) && file.commit();
}

bool savePpm16ToFile(const uint16_t* image, int width, int height, const QString& path,
                     const std::function<void(int row)>& rowDone)
{
    if (!image || width <= 0 || height <= 0 || !writableTarget(path)) {
        return false;
    }
    MP_WholeFile file(path);
    if (!file.open() || !writePpmHeader(file, unsigned(width), unsigned(height))) {
        return false;
    }
    std::vector<unsigned char> row(size_t(width) * 6);
    for (int y = 0; y < height; ++y) {
        if (rowDone) {
            rowDone(y);
        }
        if (!writePpmRow(file, image + size_t(y) * size_t(width) * 3, row)) {
            return false;
        }
    }
    return file.commit();
}
