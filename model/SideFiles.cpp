/*
 * Stores one buffer per side file and reads it back. Whether it is compressed depends on the
 * engine's compression switch at the moment of each call, so a file written under one setting must
 * be read under the same one. Exposure images take a separate path: while compression is on they
 * go through the engine's side-file filter packer. Every function returns 0 on success and 1 on
 * failure. sideFileBound caps how large a file may be before it is opened.
 */
#include "SideFiles.h"

#include "MP_Core.h"
#include "MP_NamedFile.h"
#include "MP_State.h"
#include "MP_WholeFile.h"
#include "analysis/sidefile/MP_SideFileFilter.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

// qCompress and QByteArray take their lengths as qsizetype; the stored count
// of the compressed form is 32 bits.
bool fitsCompressed(int64_t size) { return size >= 0 && size <= int64_t(std::numeric_limits<uint32_t>::max()); }

// Maps the engine's boolean write result onto the 0/1 convention of this file.
int writeWhole(const QByteArray& data, const QString& path) { return MP_WriteFileWhole(path, data) ? 0 : 1; }

// zlib adds at most a few bytes per 16 KiB and a few more per stream; the
// count before the stream is 4 bytes.
constexpr int64_t kCompressionGrowthDivisor = 256;
// These two constants feed sideFileBound. For example, 1,000,000 bytes give a growth of 1,000,000
// / 256 + 65,536 = 69,442, so the bound is 1,069,442.
constexpr int64_t kCompressionSlackBytes = 64 * 1024;

bool readWhole(const QString& path, int64_t bytes, QByteArray* data)
{
    return MP_ReadNamedFile(path, sideFileBound(bytes), data);
}

int64_t imageBytes(int width, int height) { return int64_t(width) * int64_t(height) * 6; }

}  // namespace

int64_t sideFileBound(int64_t bytes)
{
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    const int64_t growth = bytes / kCompressionGrowthDivisor + kCompressionSlackBytes;
    // A negative size gives 0, and a sum that would pass the int64 maximum saturates there instead
    // of overflowing.
    return bytes < 0 ? 0 : (bytes > kMost - growth ? kMost : bytes + growth);
}

int writeCompressedFile(const void* buffer, int64_t size, const QString& path)
{
    // The switch is read once here and not kept, so nothing records which setting wrote the file.
    const bool compress = MP_GetSideFileCompression() != 0;
    if (!buffer || size < 0 || (compress && !fitsCompressed(size)))
        return 1;
    const auto* bytes = static_cast<const uchar*>(buffer);
    // QByteArray::fromRawData does not copy, so the caller's buffer is written directly. This is
    // fine because it outlives the call.
    const QByteArray data = compress ? qCompress(bytes, qsizetype(size), MP_GetCompressionLevel())
                                     : QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    // When the input is not empty, an empty result from qCompress counts as a failed compression.
    if (compress && data.isEmpty() && size > 0)
        return 1;
    return writeWhole(data, path);
}

int readCompressedFile(void* buffer, int64_t size, const QString& path)
{
    if (!buffer || size < 0)
        return 1;
    QByteArray data;
    if (!readWhole(path, size, &data))
        return 1;
    if (MP_GetSideFileCompression() != 0) {
        // Fewer than 4 bytes cannot even hold the length header.
        if (data.size() < 4)
            return 1;
        data = qUncompress(data);
        if (data.isEmpty() && size > 0)
            return 1;
    }
    // The length is checked before memcpy, so the buffer is filled exactly or not at all.
    if (int64_t(data.size()) != size)
        return 1;
    std::memcpy(buffer, data.constData(), size_t(size));
    return 0;
}

bool sideFileAnnounces(const QString& path, int64_t bytes)
{
    QFile file;
    // The open is bounded by sideFileBound, so an oversized file is reported as absent.
    if (bytes < 0 || !MP_OpenNamedFile(path, sideFileBound(bytes), &file))
        return false;
    if (MP_GetSideFileCompression() == 0)
        return file.size() == bytes;
    const QByteArray header = file.read(4);
    // The file must hold data after the 4-byte big-endian count, and the count must equal the
    // expected size.
    return header.size() == 4 && file.size() > 4 &&
           int64_t(qFromBigEndian<quint32>(header.constData())) == bytes;
}

int writeSideFileImage(uint16_t* image, int width, int height, int flags, const QString& path)
{
    if (MP_GetSideFileCompression() == 0)
        return writeCompressedFile(image, image ? imageBytes(width, height) : -1, path);
    // Filtering, compressing and undoing the filter share one work buffer,
    // so the image comes back whole whenever the filter ran at all.
    const QByteArray payload = MP_PackSideFileImage(image, width, height, flags, MP_GetCompressionLevel());
    if (payload.isEmpty())
        return 1;
    return writeWhole(payload, path);
}

int readSideFileImage(uint16_t* image, int width, int height, int flags, const QString& path)
{
    if (MP_GetSideFileCompression() == 0)
        return readCompressedFile(image, image ? imageBytes(width, height) : -1, path);
    QByteArray payload;
    // The size bound comes from the unfiltered, uncompressed image size.
    if (!readWhole(path, imageBytes(width, height), &payload))
        return 1;
    return MP_UnpackSideFileImage(payload, image, width, height, flags) == MP_SUCCESS ? 0 : 1;
}
