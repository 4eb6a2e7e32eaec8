#include "SideFiles.h"

#include "MP_State.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <cstring>
#include <limits>

namespace {

// qCompress and QByteArray take their lengths as qsizetype; the stored count
// of the compressed form is 32 bits.
bool fitsCompressed(int64_t size) { return size >= 0 && size <= int64_t(std::numeric_limits<uint32_t>::max()); }

}  // namespace

int writeCompressedFile(const void* buffer, int64_t size, const QString& path)
{
    const bool compress = MP_GetSideFileCompression() != 0;
    if (!buffer || size < 0 || (compress && !fitsCompressed(size)))
        return 1;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    const auto* bytes = static_cast<const uchar*>(buffer);
    const QByteArray data = compress ? qCompress(bytes, qsizetype(size), MP_GetCompressionLevel())
                                     : QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    if (compress && data.isEmpty() && size > 0)
        return 1;
    if (file.write(data) != data.size())
        return 1;
    return file.commit() ? 0 : 1;
}

int readCompressedFile(void* buffer, int64_t size, const QString& path)
{
    if (!buffer || size < 0)
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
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
