// Reversible rearrangement of an exposure image (w x h pixels of R, G, B
// unsigned 16-bit values, rows without padding) that makes it compress
// better before it is stored as a project side file. The steps are chosen by
// the bits of the project's save mode:
//   2  horizontal deltas of halved values (keeps only the row's first low bit)
//   1  byte planes (exact)
//   4  8 x 8 DCT of each colour plane (coefficient rounding)
//   8  as 4, with the coefficients regrouped by zigzag frequency
// Encoding applies them in the order 2, 1, 4, 8 and decoding undoes them in
// the order 8, 4, 1, 2. The stored layout is a file format: every rounding
// below is part of it.
#pragma once

#include <QByteArray>

#include <cstdint>

enum ESideFileFilterBits : int32_t {
    MP_SIDEFILE_BYTEPLANES = 1,
    MP_SIDEFILE_DELTAS = 2,
    MP_SIDEFILE_DCT = 4,
    MP_SIDEFILE_DCT_ZIGZAG = 8
};

// In place. Result MP_SUCCESS, MP_ZEROPOINTER for a null image of a
// non-empty size or a negative size, MP_OUTOFMEMORY when the work buffer
// (one image size) cannot be had. On any failure the image is unchanged, so
// a caller never stores a step the data did not receive.
int32_t MP_EncodeCompressionFilter(uint16_t* image, int32_t width, int32_t height, int32_t flags);
int32_t MP_DecodeCompressionFilter(uint16_t* image, int32_t width, int32_t height, int32_t flags);

// The 8 x 8 transforms of one plane of width x height values (row length
// width). Only complete blocks are written; the right and bottom strips of
// the destination are left as they are.
void MP_ForwardDCT8x8(const uint16_t* source, uint16_t* destination, int32_t width, int32_t height);
void MP_InverseDCT8x8(const uint16_t* coefficients, uint16_t* destination, int32_t width,
                      int32_t height);

// Side-file payload of an exposure image: encodes the image in place,
// compresses it with qCompress at the given level and decodes it in place
// again, so that the image in memory is exactly what a later read gives.
// Returns an empty array for invalid arguments or an image above 4 GiB, or
// when memory runs out (before filtering: image unchanged; in qCompress: the
// image holds its filtered round trip, as after a successful call).
QByteArray MP_PackSideFileImage(uint16_t* image, int32_t width, int32_t height, int32_t flags,
                                int32_t level);
// Reads such a payload back into an image of width x height pixels. The
// payload comes from a file and is checked before anything is allocated:
// its size header must announce exactly 6 x width x height bytes and it must
// decompress to that many. Result MP_SUCCESS, MP_ZEROPOINTER for invalid
// arguments, MP_OUTOFMEMORY, or MP_SIDEFILE_CORRUPT for a truncated or
// damaged payload; on failure the image is unchanged.
constexpr int32_t MP_SIDEFILE_CORRUPT = -8;
int32_t MP_UnpackSideFileImage(const QByteArray& payload, uint16_t* image, int32_t width,
                               int32_t height, int32_t flags);
