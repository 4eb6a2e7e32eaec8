// Side-file payload of an exposure image: the filtered image compressed with
// qCompress (a big-endian 32-bit count of the uncompressed bytes, then a
// zlib stream). A payload read from disk is outside input: its header and
// its decompressed size are checked against the image before anything is
// allocated or copied.
#include "analysis/sidefile/MP_SideFileFilter.h"
#include "analysis/sidefile/MP_SideFileSteps.h"

#include "MP_Core.h"

#include <cstring>

namespace {

constexpr int64_t kMaxPayloadBytes = 0xFFFFFFFFll;  // the header holds 32 bits

// Expected byte count of an image, or -1 when the arguments are invalid.
int64_t imageBytes(const uint16_t* image, int32_t width, int32_t height)
{
    if (!image || width < 1 || height < 1)
        return -1;
    const int64_t bytes = int64_t(width) * int64_t(height) * 6;  // < 2^65 / 2: fits
    return bytes <= kMaxPayloadBytes ? bytes : -1;
}

bool needsWork(int32_t flags) { return (flags & 13) != 0; }

uint32_t headerCount(const QByteArray& payload)
{
    const auto* p = reinterpret_cast<const uint8_t*>(payload.constData());
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

QByteArray MP_PackSideFileImage(uint16_t* image, int32_t width, int32_t height, int32_t flags,
                                int32_t level)
{
    const int64_t bytes = imageBytes(image, width, height);
    if (bytes < 0)
        return {};
    uint16_t* work = needsWork(flags) ? MP_AllocSideFileWork(bytes) : nullptr;
    if (needsWork(flags) && !work)
        return {};
    const SFilterImage im{image, work, width, height};
    MP_RunSideFileFilter(im, flags, true);
    const int zlibLevel = level < 0 ? 0 : (level > 9 ? 9 : level);
    QByteArray payload =
        qCompress(reinterpret_cast<const uchar*>(image), qsizetype(bytes), zlibLevel);
    MP_RunSideFileFilter(im, flags, false);
    MP_FreeSideFileWork(work);
    return payload;
}

int32_t MP_UnpackSideFileImage(const QByteArray& payload, uint16_t* image, int32_t width,
                               int32_t height, int32_t flags)
{
    const int64_t bytes = imageBytes(image, width, height);
    if (bytes < 0)
        return MP_ZEROPOINTER;
    if (payload.size() < 4 || int64_t(headerCount(payload)) != bytes)
        return MP_SIDEFILE_CORRUPT;
    const QByteArray raw = qUncompress(payload);
    if (int64_t(raw.size()) != bytes)  // damaged stream, or shorter than announced
        return MP_SIDEFILE_CORRUPT;
    uint16_t* work = needsWork(flags) ? MP_AllocSideFileWork(bytes) : nullptr;
    if (needsWork(flags) && !work)
        return MP_OUTOFMEMORY;
    std::memcpy(image, raw.constData(), size_t(bytes));
    MP_RunSideFileFilter({image, work, width, height}, flags, false);
    MP_FreeSideFileWork(work);
    return MP_SUCCESS;
}
