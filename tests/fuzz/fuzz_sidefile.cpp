// Fuzz target: a project side file's image payload read back into an
// exposure. Input: width, height (1..24 each), the save-mode bits, a mode
// byte and the payload; with mode bit 1 the rest is first compressed, so
// the decoder's filters see hostile pixels inside a well-formed container.
#include "MP_Core.h"
#include "engine/analysis/sidefile/MP_SideFileFilter.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int32_t w = 1 + data[0] % 24, h = 1 + data[1] % 24, flags = data[2];
    const bool pack = (data[3] & 1) != 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
    const QByteArray payload = pack ? qCompress(rest) : rest;

    std::vector<uint16_t> image(size_t(w) * size_t(h) * 3, 0x4242);
    const std::vector<uint16_t> before = image;
    const int32_t r = MP_UnpackSideFileImage(payload, image.data(), w, h, flags);
    if (r != MP_SUCCESS && r != MP_SIDEFILE_CORRUPT && r != MP_OUTOFMEMORY)
        std::abort();
    if (r != MP_SUCCESS && image != before)  // a refused payload leaves the image alone
        std::abort();

    // The filters alone, on the raw bytes as pixels.
    std::vector<uint16_t> pixels(size_t(w) * size_t(h) * 3, 0);
    std::memcpy(pixels.data(), rest.constData(), std::min(pixels.size() * 2, size_t(rest.size())));
    if (MP_DecodeCompressionFilter(pixels.data(), w, h, flags) != MP_SUCCESS)
        std::abort();
    return 0;
}
