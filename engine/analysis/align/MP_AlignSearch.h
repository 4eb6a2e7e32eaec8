// Alignment searches: move one exposure of a series onto the master by a
// translation, a rotation, a scale or a local mesh warp, and match its
// brightness to a target.
//
// Every search compares the exposure's threshold bitmap with a reference
// bitmap the caller made from the master with MP_CalcAlignBitmap and
// smoothed with MP_SmoothBitmap at radius 2 (the master image itself is
// only checked for presence). The exposure's RGB48 image is changed in
// place only when the transformed image matches demonstrably better.
//
// Work area: a bitmap, a scratch bitmap (width x height bytes each) and an
// RGB48 result image (width x height x 6 bytes), in this order in one block
// of MP_ALIGN_WORK_BYTES_PER_PIXEL bytes per pixel; null makes the search
// allocate its own. The searches call no row tasks, so several may run at
// once on different job threads with their own work areas.
//
// The match outputs: the match before is written as soon as it is known,
// the match after only when a transformed image was measured. Interpolation
// mode 1 and above samples bilinearly with the engine's zoom weight table,
// 0 and below takes the nearest pixel.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Results of the searches (the alignment codes of EMPResult).
using EAlignResult = EMPResult;
constexpr EMPResult MP_NOALIGNNEEDED = MP_ALREADYMATCHING;

constexpr int64_t MP_ALIGN_WORK_BYTES_PER_PIXEL = 8;

// Translation. The rectangle is first set to (0, 0, width, height) and on
// success reduced by the offset found. The first float is not used.
EAlignResult AlignScroll(uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                         int32_t width, int32_t height, float unused, float radiusFactor,
                         float* matchBefore, float* matchAfter, int32_t* x0, int32_t* y0,
                         int32_t* x1, int32_t* y1, const uint8_t* referenceBitmap);

// Rotation about a grid of candidate centres; the rectangle is written only
// on success. The pass number and the three floats are not used.
EAlignResult AlignRotate(int32_t pass, uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                         int32_t width, int32_t height, int32_t interpolation, float unused0,
                         float unused1, float unused2, float* matchBefore, float* matchAfter,
                         int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1,
                         const uint8_t* referenceBitmap);

// Scale about a grid of candidate centres; the rectangle is written only on
// success with a scale above 1.
EAlignResult AlignZoom(int32_t pass, uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                       int32_t width, int32_t height, int32_t interpolation, float unused0,
                       float unused1, float unused2, float* matchBefore, float* matchAfter,
                       int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1,
                       const uint8_t* referenceBitmap);

// Local mesh warp: every grid point searches its best small displacement,
// the displacements are smoothed and the image is warped triangle by
// triangle.
EAlignResult MP_AlignMesh(uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                          int32_t width, int32_t height, int32_t interpolation, float patchFactor,
                          float reachFactor, int32_t gridSpacing, float minPointMatch,
                          float* matchBefore, float* matchAfter, const uint8_t* referenceBitmap);
// The mesh warp with patch factor 0, reach factor 0, spacing 10 and minimum
// point match 0.9.
EAlignResult MP_AlignMeshDefault(uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                                 int32_t width, int32_t height, int32_t interpolation,
                                 float* matchBefore, float* matchAfter,
                                 const uint8_t* referenceBitmap);

// Brightens or darkens the full image and its preview until the preview's
// mean luminance meets the target (binary search on a quarter-size copy of
// the preview). 0, or -1 when the quarter-size buffers cannot be allocated
// (both images unchanged). Runs the brightness curve kernel: must not
// overlap another kernel pass.
int32_t MP_MatchExposureBrightness(int32_t fullWidth, int32_t fullHeight, int32_t previewWidth,
                                   int32_t previewHeight, float current, float target,
                                   uint16_t* fullImage, void* unused, uint16_t* preview);
