// Iterated box blurs: separable running-sum filters whose cost per pixel does
// not depend on the radius. Each pass blurs horizontally from the source into
// a temporary plane, then vertically from it into the destination; every pass
// reads the source argument, so in-place calls (source == destination, the
// engine's only use) blur the previous pass's result again.
//
// Integer blurs scale a window sum S of 2r + 1 values with
// K = 65536 / (2r + 1) as ((S >> 8) * K) >> 8 (arithmetic shifts).
// Edges repeat the border value, except in the wrapping blurs, which treat the
// image as closed in both directions (panorama images).
#pragma once

#include "MP_Core.h"

#include <cstdint>
#include <memory>

// The parameter form's controls, read once: each value that is not a number
// or does not fit an int32 counts as 0 (no blur).
struct SBoxBlurControls {
    int32_t radius;      // trunc(p[0][0]): the whole extent
    int32_t passes;      // trunc(p[1][0])
    int32_t passRadius;  // trunc(p[0][0] / p[1][0]): the radius of every pass
};
SBoxBlurControls MP_ReadBoxBlurControls(const MP_Params* params);

// Parameter form, single-threaded (kernel entry contract): the radius comes
// from p[0][0] and the pass count from p[1][0]. Result 0, or -1 when memory
// runs out (the destination is then untouched).
int32_t MP_BoxBlurPlaneS16(int32_t width, int32_t height, uint16_t* source, uint16_t* destination,
                           int32_t sourceBpp, int32_t destinationBpp, MP_Params* params);
int32_t MP_BoxBlurPlaneS16Wrap(int32_t width, int32_t height, uint16_t* source,
                               uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                               MP_Params* params);
int32_t MP_BoxBlurPlaneU16(int32_t width, int32_t height, uint16_t* source, uint16_t* destination,
                           int32_t sourceBpp, int32_t destinationBpp, MP_Params* params);

// Argument form. The multi-threaded blurs run their passes on the row tasks;
// MP_BoxBlurFloat runs on the caller's thread. Result 0, -1 when the working
// memory cannot be allocated (nothing is written then), and for
// MP_BoxBlurRGB48 -99 for an empty image. The bytes-per-pixel arguments are
// accepted for the callers' convenience; the working planes are always sized
// by the layout itself.
int32_t MP_BoxBlurS16(int32_t radius, int32_t passes, int32_t width, int32_t height,
                      int16_t* source, int16_t* destination, int32_t sourceBpp,
                      int32_t destinationBpp);
int32_t MP_BoxBlurU16(int32_t radius, int32_t passes, int32_t width, int32_t height,
                      uint16_t* source, uint16_t* destination, int32_t sourceBpp,
                      int32_t destinationBpp);
int32_t MP_BoxBlurRGB48(int32_t radius, int32_t passes, int32_t width, int32_t height,
                        uint16_t* source, uint16_t* destination, int32_t sourceBpp,
                        int32_t destinationBpp);

// Working memory of the 16-bit blurs taken ahead by a caller that must not
// run out of memory once it has begun to write: the temporary plane and the
// row of column sums for `channels` samples per pixel (1 serves
// MP_BoxBlurU16, 3 serves both). Blurs given it allocate nothing and cannot
// fail.
struct SBoxBlurMemory {
    uint16_t* plane = nullptr;
    int32_t* sums = nullptr;
    int32_t channels = 0;

    // False when memory runs out (nothing is then held).
    bool take(int32_t width, int32_t height, int32_t channels);

private:
    std::unique_ptr<uint16_t[]> m_plane;
    std::unique_ptr<int32_t[]> m_sums;
};
// The blurs above on memory taken for at least the image's size and their
// channel count.
int32_t MP_BoxBlurU16(int32_t radius, int32_t passes, int32_t width, int32_t height,
                      uint16_t* source, uint16_t* destination, const SBoxBlurMemory& memory);
int32_t MP_BoxBlurRGB48(int32_t radius, int32_t passes, int32_t width, int32_t height,
                        uint16_t* source, uint16_t* destination, const SBoxBlurMemory& memory);

// Channels 0 and 2 of an engine image; channel 1 of the destination is not
// written.
int32_t MP_BoxBlurChannels02(int32_t radius, int32_t passes, int32_t width, int32_t height,
                             uint16_t* source, uint16_t* destination, int32_t sourceBpp,
                             int32_t destinationBpp);
// Float plane: both directions scaled by 1 / (2r + 1); vertical results below
// 0 are stored as 0.
int32_t MP_BoxBlurFloat(int32_t radius, int32_t passes, int32_t width, int32_t height,
                        float* source, float* destination, int32_t sourceBpp,
                        int32_t destinationBpp);
// Three float channels: raw horizontal sums, scaled once after the vertical
// direction; no clamping.
int32_t MP_BoxBlurRGBF(int32_t radius, int32_t passes, int32_t width, int32_t height, float* source,
                       float* destination, int32_t sourceBpp, int32_t destinationBpp);

// Integer scale of a window sum of 2r + 1 values.
inline int32_t MP_BoxBlurScaleFactor(int32_t r) { return 65536 / (2 * r + 1); }
inline int32_t MP_BoxBlurScale(int32_t sum, int32_t k) { return ((sum >> 8) * k) >> 8; }
