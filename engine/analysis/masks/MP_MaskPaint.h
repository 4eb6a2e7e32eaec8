// Mask painting: the brush stamp (a 1024 x 1024 plane of 16-bit weights with
// the brush centre at stamp pixel (512, 512)), painting and smoothing of
// 16-bit masks with it, and the tinted mask overlay of a view.
//
// Masks are one unsigned 16-bit value per pixel (0 not selected, 65535 fully
// selected), rows without padding; images are RGB48. The stamp and the
// builder's working planes are engine-owned and live for the whole run; the
// functions run one at a time and split their passes into row tasks.
#pragma once

#include <cstdint>

constexpr int32_t MP_BRUSH_STAMP_SIZE = 1024;
constexpr int32_t MP_BRUSH_STAMP_CENTRE = 512;

// The table of 65,536 integers shared by the overlay (first 256 entries, as
// ARGB32 words), the mask creators (falloff) and the composites' tone table.
int32_t* MP_GetMaskSharedTable();

// Renders the region [x0, x1) x [y0, y1) of the mask into an ARGB32 buffer
// of row length dstWidth, the region's top-left pixel at (0, 0).
void MP_UI_DrawMaskOverlay(int32_t maskWidth, int32_t maskHeight, int32_t x0, int32_t y0,
                           int32_t x1, int32_t y1, int32_t dstWidth, int32_t dstHeight,
                           const uint16_t* mask, uint32_t* destination, int32_t alpha,
                           float exponent, int32_t red, int32_t green, int32_t blue);

// The stamp plane (null only when its memory could not be had).
uint16_t* MP_UI_GetBrushStamp();

// Builds the stamp around (cx, cy) of the image: mode 1 rays, mode 2 flood,
// other modes keep the stamp. Size, strength, edge sensitivity and softness
// are taken in 0..1. Returns 0, or -1 when a working plane is missing.
int32_t MP_UI_BuildBrushStamp(int32_t mode, int32_t cx, int32_t cy, int32_t width, int32_t height,
                              const uint16_t* image, float size, float strength, float sensitivity,
                              float softness);

// One dab of the stamp centred on (cx, cy): direction +1 raises values below
// the target towards it, -1 lowers values above it; others change nothing.
void MP_UI_PaintMaskAtPos(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask,
                          int32_t target, int32_t direction);
void MP_UI_PaintMaskSet(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask);
void MP_UI_PaintMaskClear(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask);
void MP_UI_PaintMaskAdd(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask,
                        int32_t target);
void MP_UI_PaintMaskSubtract(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask,
                             int32_t target);

// Half size of the smoothing box: 4 below 8 megapixels, 5 below 33, else 6.
int32_t MP_GetSmoothBrushRadius(int32_t width, int32_t height);
// Softens the mask under the stamp centred on (cx, cy).
void MP_UI_SmoothMaskAtPos(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask);

// Releases the stamp and its working planes (engine release).
void MP_ReleaseBrushPlanes();
