// The steps of the side-file filter and their fixed order. One work buffer
// of the image's size is taken before the first step and serves every step,
// so a shortage of memory is known before the image is touched.
#include "analysis/sidefile/MP_SideFileFilter.h"
#include "analysis/sidefile/MP_SideFileSteps.h"

#include "MP_Core.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

static_assert(std::endian::native == std::endian::little,
              "the side-file layout is the little-endian memory image");

namespace {

// Zigzag scan of an 8 x 8 block: index row * 8 + column.
constexpr uint8_t kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

void deltasEncode(const SFilterImage& im)
{
    for (int c = 0; c < 3; ++c)
        for (int32_t y = 0; y < im.h; ++y) {
            uint16_t* row = im.data + int64_t(y) * im.w * 3 + c;
            // Right to left, so that the left neighbour is still the original.
            for (int32_t x = im.w - 1; x >= 1; --x)
                row[3 * x] = uint16_t((row[3 * x] >> 1) - (row[3 * (x - 1)] >> 1) + 0x8000);
        }
}

void deltasDecode(const SFilterImage& im)
{
    for (int c = 0; c < 3; ++c)
        for (int32_t y = 0; y < im.h; ++y) {
            uint16_t* row = im.data + int64_t(y) * im.w * 3 + c;
            uint16_t a = row[0];
            for (int32_t x = 1; x < im.w; ++x) {
                a = uint16_t(a + 2 * row[3 * x]);
                row[3 * x] = a;
            }
        }
}

// Planes: low bytes of R, G, B, then high bytes of R, G, B; one pass with
// six output streams.
void bytePlanesEncode(const SFilterImage& im)
{
    const int64_t n = im.pixels();
    uint8_t* out = reinterpret_cast<uint8_t*>(im.work);
    uint8_t *lr = out, *lg = out + n, *lb = out + 2 * n;
    uint8_t *hr = out + 3 * n, *hg = out + 4 * n, *hb = out + 5 * n;
    for (int64_t i = 0; i < n; ++i) {
        const uint16_t* p = im.data + 3 * i;
        lr[i] = uint8_t(p[0]);
        lg[i] = uint8_t(p[1]);
        lb[i] = uint8_t(p[2]);
        hr[i] = uint8_t(p[0] >> 8);
        hg[i] = uint8_t(p[1] >> 8);
        hb[i] = uint8_t(p[2] >> 8);
    }
    std::memcpy(im.data, im.work, size_t(im.bytes()));
}

void bytePlanesDecode(const SFilterImage& im)
{
    const int64_t n = im.pixels();
    std::memcpy(im.work, im.data, size_t(im.bytes()));
    const uint8_t* in = reinterpret_cast<const uint8_t*>(im.work);
    const uint8_t *lr = in, *lg = in + n, *lb = in + 2 * n;
    const uint8_t *hr = in + 3 * n, *hg = in + 4 * n, *hb = in + 5 * n;
    for (int64_t i = 0; i < n; ++i) {
        uint16_t* p = im.data + 3 * i;
        p[0] = uint16_t(lr[i] | (hr[i] << 8));
        p[1] = uint16_t(lg[i] | (hg[i] << 8));
        p[2] = uint16_t(lb[i] | (hb[i] << 8));
    }
}

// Interleaved pixels to three planes in the work buffer, then the blocks of
// each plane transformed back into the image; the strips stay plain values.
void dctEncode(const SFilterImage& im)
{
    const int64_t n = im.pixels();
    for (int c = 0; c < 3; ++c)
        for (int64_t i = 0; i < n; ++i)
            im.work[c * n + i] = im.data[3 * i + c];
    std::memcpy(im.data, im.work, size_t(im.bytes()));
    for (int c = 0; c < 3; ++c)
        MP_ForwardDCT8x8(im.work + c * n, im.data + c * n, im.w, im.h);
}

void dctDecode(const SFilterImage& im)
{
    const int64_t n = im.pixels();
    std::memcpy(im.work, im.data, size_t(im.bytes()));
    for (int c = 0; c < 3; ++c)
        MP_InverseDCT8x8(im.data + c * n, im.work + c * n, im.w, im.h);
    for (int c = 0; c < 3; ++c)
        for (int64_t i = 0; i < n; ++i)
            im.data[3 * i + c] = im.work[c * n + i];
}

// Pairs every value of one plane with its place in the regrouped order: per
// zigzag position z the coefficient of each complete block (block b in
// raster order at z x NB + b), then the right strip, then the bottom strip.
// The blocks are visited in raster order, which keeps the reads local.
// fn(plane index, regrouped index).
template <class Fn>
void forEachRegrouped(const SFilterImage& im, Fn fn)
{
    const int64_t w = im.w;
    const int32_t w8 = im.w & ~7, h8 = im.h & ~7;
    const int64_t blocks = int64_t(w8 / 8) * (h8 / 8);
    int64_t b = 0;
    for (int32_t by = 0; by < h8; by += 8)
        for (int32_t bx = 0; bx < w8; bx += 8, ++b)
            for (int z = 0; z < 64; ++z)
                fn((by + (kZigzag[z] >> 3)) * w + bx + (kZigzag[z] & 7), z * blocks + b);
    int64_t k = 64 * blocks;
    for (int64_t y = 0; y < h8; ++y)
        for (int64_t x = w8; x < w; ++x)
            fn(y * w + x, k++);
    for (int64_t y = h8; y < im.h; ++y)
        for (int64_t x = 0; x < w; ++x)
            fn(y * w + x, k++);
}

void regroupEncode(const SFilterImage& im)
{
    const int64_t n = im.pixels();
    for (int c = 0; c < 3; ++c) {
        const uint16_t* plane = im.data + c * n;
        uint16_t* out = im.work + c * n;
        forEachRegrouped(im, [&](int64_t at, int64_t k) { out[k] = plane[at]; });
    }
    std::memcpy(im.data, im.work, size_t(im.bytes()));
}

void regroupDecode(const SFilterImage& im)
{
    const int64_t n = im.pixels();
    for (int c = 0; c < 3; ++c) {
        const uint16_t* in = im.data + c * n;
        uint16_t* plane = im.work + c * n;
        forEachRegrouped(im, [&](int64_t at, int64_t k) { plane[at] = in[k]; });
    }
    std::memcpy(im.data, im.work, size_t(im.bytes()));
}

// Size checks shared by both directions. Result MP_SUCCESS with the work
// size in `bytes`, or an error.
int32_t checkArguments(const uint16_t* image, int32_t width, int32_t height, int64_t* bytes)
{
    if (width < 0 || height < 0)
        return MP_ZEROPOINTER;
    const int64_t n = int64_t(width) * int64_t(height);
    if (n > INT64_MAX / 6)
        return MP_OUTOFMEMORY;
    const int64_t b = n * 6;
    if (b > 0 && !image)
        return MP_ZEROPOINTER;
    *bytes = b;
    return MP_SUCCESS;
}

}  // namespace

int32_t MP_RunSideFileFilter(const SFilterImage& im, int32_t flags, bool encode)
{
    if (im.pixels() == 0 || (flags & 15) == 0)
        return MP_SUCCESS;
    if (encode) {
        if (flags & MP_SIDEFILE_DELTAS)
            deltasEncode(im);
        if (flags & MP_SIDEFILE_BYTEPLANES)
            bytePlanesEncode(im);
        if (flags & MP_SIDEFILE_DCT)
            dctEncode(im);
        if (flags & MP_SIDEFILE_DCT_ZIGZAG) {
            dctEncode(im);
            regroupEncode(im);
        }
    } else {
        if (flags & MP_SIDEFILE_DCT_ZIGZAG) {
            regroupDecode(im);
            dctDecode(im);
        }
        if (flags & MP_SIDEFILE_DCT)
            dctDecode(im);
        if (flags & MP_SIDEFILE_BYTEPLANES)
            bytePlanesDecode(im);
        if (flags & MP_SIDEFILE_DELTAS)
            deltasDecode(im);
    }
    return MP_SUCCESS;
}

uint16_t* MP_AllocSideFileWork(int64_t bytes)
{
    if (bytes <= 0 || uint64_t(bytes) > uint64_t(SIZE_MAX))
        return nullptr;
    return new (std::nothrow) uint16_t[size_t(bytes) / 2];
}

void MP_FreeSideFileWork(uint16_t* work) { delete[] work; }

namespace {

int32_t runWithOwnBuffer(uint16_t* image, int32_t width, int32_t height, int32_t flags, bool encode)
{
    int64_t bytes = 0;
    const int32_t rc = checkArguments(image, width, height, &bytes);
    if (rc != MP_SUCCESS || bytes == 0 || (flags & 15) == 0)
        return rc;
    // Deltas alone need no work buffer.
    const bool needsWork = (flags & 13) != 0;
    uint16_t* work = needsWork ? MP_AllocSideFileWork(bytes) : nullptr;
    if (needsWork && !work)
        return MP_OUTOFMEMORY;
    MP_RunSideFileFilter({image, work, width, height}, flags, encode);
    MP_FreeSideFileWork(work);
    return MP_SUCCESS;
}

}  // namespace

int32_t MP_EncodeCompressionFilter(uint16_t* image, int32_t width, int32_t height, int32_t flags)
{
    return runWithOwnBuffer(image, width, height, flags, true);
}

int32_t MP_DecodeCompressionFilter(uint16_t* image, int32_t width, int32_t height, int32_t flags)
{
    return runWithOwnBuffer(image, width, height, flags, false);
}
