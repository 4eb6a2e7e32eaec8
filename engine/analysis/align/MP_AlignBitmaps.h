// Alignment bitmaps and match measures.
//
// Exposures of one series differ in brightness, so alignment never compares
// pixels directly: every image becomes a bitmap of four luminance levels
// whose boundaries are the 17 %, 50 % and 83 % percentiles of that image's
// own histogram, softened by a small box filter, and two images agree as far
// as their bitmaps hold equal bytes.
//
// Images are RGB48 (three unsigned 16-bit samples per pixel, rows without
// padding); bitmaps hold one byte per pixel, rows without padding. Nothing
// here keeps state between calls, and everything except
// MP_CalcImageDifference may run on several job threads at once.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Threshold bitmap: levels 0..3 of each pixel's 14-bit engine luminance
// against the 17 %, 50 % and 83 % percentiles (histogram of a grid of at
// most ~800 samples per side). The percentiles are written as index / 16383
// to the out pointers that are not null.
void MP_CalcThresholdBitmap(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                            float* low, float* median, float* high);
// The bitmap every alignment comparison uses: the threshold bitmap.
void MP_CalcAlignBitmap(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                        float* low, float* median, float* high);
// Stacking bitmap: 1 from the 95 % luminance percentile upward, else 0
// (histogram of every pixel). Writes the 17 %, 50 % and 95 % fractions.
void MP_CalcStackingBitmap(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                           float* p17, float* p50, float* p95);

// Box smoothing of a bitmap in place (window i - r + 1 .. i + r, edges
// clamped, sum x floor(2^20 / 2r) >> 20), horizontal pass into the scratch
// bitmap, vertical pass back. r <= 0 does nothing; r is limited to
// width - 1. False, with the bitmap unchanged, when the column sums cannot
// be allocated.
bool MP_SmoothBitmapBox(int32_t radius, int32_t width, int32_t height, uint8_t* bitmap,
                        uint8_t* scratch);
// The fixed 4 x 4 box (offsets -1 .. +2, edges clamped, sums of four >> 2).
bool MP_SmoothBitmap2(int32_t width, int32_t height, uint8_t* bitmap, uint8_t* scratch);
// Radius 2 with both sides above 4: the fixed box; otherwise the box filter.
bool MP_SmoothBitmap(int32_t radius, int32_t width, int32_t height, uint8_t* bitmap,
                     uint8_t* scratch);

// Share of equal bytes at every 4th byte of every 4th row, divided by
// width x height / 16 (so slightly above 1 is possible when a side is not a
// multiple of 4). 0 when a bitmap is missing or the size is empty.
float MP_CalcBitmapMatch(const uint8_t* a, const uint8_t* b, int32_t width, int32_t height);
// Share of equal bytes over all pixels; 0 when a bitmap is missing.
float MP_CalcBitmapDifference(const uint8_t* a, const uint8_t* b, int32_t width, int32_t height);
// The same share counted in parallel row tasks (uses the file's job
// context: must not overlap another kernel pass); 0 when a bitmap is missing
// or the per-task counts cannot be allocated.
float MP_CalcImageDifference(const uint8_t* a, const uint8_t* b, int32_t width, int32_t height);
// Its row worker: equal bytes of rows begin..end-1 into the task's slot.
void MP_CalcImageDifference_Rows(TaskFuncParams t);
// How well an RGB48 image agrees with a reference bitmap made the same way:
// its threshold bitmap, smoothed with radius 2, into `destination` (scratch
// used for the smoothing), compared over all pixels.
float MP_CalcAlignDifference(const uint8_t* reference, uint8_t* scratch, uint8_t* destination,
                             const uint16_t* image, int32_t width, int32_t height);

// Share of equal samples on a grid of MP_align_rotate_abtastrate samples per
// side, the second bitmap read at the positions rotated by `angle` radians
// about (cx, cy); positions outside count as unequal. Stops early once the
// count can no longer reach minimum x samples.
float MP_RotateBitmapMatch(const uint8_t* reference, const uint8_t* bitmap, int32_t width,
                           int32_t height, float angle, float cx, float cy, float minimum);
// Columns of the zoomed match's work table (a caller's table holds at least
// this many entries; the table may be null, then positions are computed per
// sample).
constexpr int32_t MP_ZOOM_TABLE_SIZE = 30000;
// Share of equal samples on a grid of MP_align_zoom_abtastrate samples per
// side, the second bitmap read at c + scale x (p - c); samples whose source
// lies outside are not counted. Stops early once the misses exceed what
// minimum allows.
float MP_ZoomBitmapMatch(int32_t* columnTable, const uint8_t* reference, const uint8_t* bitmap,
                         int32_t width, int32_t height, float scale, float cx, float cy,
                         float minimum);

// How many alignment work sets of width x height x bytesPerPixel bytes may
// be allocated at once: the largest k in 2..32 for which one block of
// k x size + 65536 bytes could be allocated, 1 when k = 2 fails already.
int32_t MP_GetMaxBufferCount(int32_t width, int32_t height, int32_t bytesPerPixel);
