#include "SideFiles.h"

#include "MP_Core.h"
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

int writeWhole(const QByteArray& data, const QString& path) { return MP_WriteFileWhole(path, data) ? 0 : 1; }

bool readWhole(const QString& path, QByteArray* data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *data = file.readAll();
    return file.error() == QFileDevice::NoError;
}

int64_t imageBytes(int width, int height) { return int64_t(width) * int64_t(height) * 6; }

}  // namespace

int writeCompressedFile(const void* buffer, int64_t size, const QString& path)
{
    const bool compress = MP_GetSideFileCompression() != 0;
    if (!buffer || size < 0 || (compress && !fitsCompressed(size)))
        return 1;
    const auto* bytes = static_cast<const uchar*>(buffer);
    const QByteArray data = compress ? qCompress(bytes, qsizetype(size), MP_GetCompressionLevel())
                                     : QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    if (compress && data.isEmpty() && size > 0)
        return 1;
    return writeWhole(data, path);
}

int readCompressedFile(void* buffer, int64_t size, const QString& path)
{
    if (!buffer || size < 0)
        return 1;
    QByteArray data;
    if (!readWhole(path, &data))
        return 1;
    if (MP_GetSideFileCompression() != 0) {
        if (data.size() < 4)
            return 1;
        data = qUncompress(data);
        if (data.isEmpty() && size > 0)
            return 1;
    }
    if (int64_t(data.size()) != size)
        return 1;
    std::memcpy(buffer, data.constData(), size_t(size));
    return 0;
}

bool sideFileAnnounces(const QString& path, int64_t bytes)
{
    QFile file(path);
    if (bytes < 0 || !file.open(QIODevice::ReadOnly))
        return false;
    if (MP_GetSideFileCompression() == 0)
        return file.size() == bytes;
    const QByteArray header = file.read(4);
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
    if (!readWhole(path, &payload))
        return 1;
    return MP_UnpackSideFileImage(payload, image, width, height, flags) == MP_SUCCESS ? 0 : 1;
}
