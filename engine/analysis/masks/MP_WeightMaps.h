// Exposure blending set and the per-exposure weight maps: the blends of up
// to three exposures (integer into RGB48, float into a FreeImage RGBF
// bitmap), the best-exposure selection plane, the false-colour brightness
// view, the normalisation of the weight maps, the editing primitives of the
// signed correction maps, and the weight-curve and brush-cursor drawings.
//
// Effective weight of exposure k at a pixel: W_k + 2 x T[C_k] for the
// blends (T the engine's gain table as last built), W_k + 2 x C_k for the
// selection plane. None of these functions queue row tasks; the row
// functions take a row range so that callers can run bands of one set on
// several job threads at once.
#pragma once

#include <cstdint>

struct FIBITMAP;

struct SExposureBlendSet {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t* images[3] = {};         // RGB48 exposures; null for an empty slot
    uint16_t* weightMaps[3] = {};     // unsigned 16-bit, one value per pixel
    int16_t* correctionMaps[3] = {};  // signed 16-bit, 0 neutral
    float meanLuminance[3] = {};      // filled by the batch view, not read here
    uint16_t* masterImage = nullptr;  // filled by the batch view, not read here
    uint16_t* outputImage = nullptr;  // RGB48
    uint16_t* selectionPlane = nullptr;
    float weightCurve = 0.5f;          // sigmoid slider; the blends do not depend on it
    FIBITMAP* outputBitmap = nullptr;  // FIT_RGBF of width x height
};

// Integer blend of rows [first, end) into the output image.
void MP_BlendExposureRows(const SExposureBlendSet* set, int32_t first, int32_t end);
// Float blend into the output bitmap, normalised by the range of the pixel
// means over the call's rows and raised to the engine gamma. Call it once
// for the whole height. Progress every 128 rows on the given handle.
void MP_BlendExposures(const SExposureBlendSet* set, int32_t first, int32_t end, int32_t progress);
// Selection plane: 65535 where the first exposure in use dominates, 0 where
// the last does (inverted with the flag). Needs the output image too.
void MP_CalcBestExposureMap(const SExposureBlendSet* set, int32_t first, int32_t end,
                            int32_t invert);
// Mean brightness of the present exposures through a magenta..red ramp.
void MP_DrawExposureMapFalseColor(const SExposureBlendSet* set, int32_t first, int32_t end);
// Scales the present weight maps of each pixel to a sum of about 65536.
void MP_NormalizeWeightMaps(const SExposureBlendSet* set, int32_t first, int32_t end,
                            int32_t priority);
// 1 - (r + g + b) x 0.33333 (favours darker pixels); the type is unused.
float MP_GetPixelWeight(int32_t type, float r, float g, float b);

// Adds a parabolic blob of peak strength x 32767 (strength clamped to -1..1)
// to a signed map; clamped to -32767..32767.
void MP_PaintWeightBlob(int32_t width, int32_t height, float x, float y, int16_t* map, float radius,
                        float strength);
// Blends a 35-pixel box blur of the map into the disc around (x, y): fully
// at the centre, not at all at the rim. Wraps horizontally on panoramas.
void MP_SmoothMapAtPos(int32_t width, int32_t height, float x, float y, int16_t* map, float radius);
// Box average of the source region (left, top)-(right, bottom) into the
// target (targetStride values per row).
void MP_ResampleSignedMap(int32_t targetWidth, int32_t targetHeight, int32_t targetStride,
                          int32_t sourceWidth, int32_t sourceHeight, float left, float top,
                          float right, float bottom, const int16_t* source, int16_t* target);

// Sigmoid weight curve of the setting x: steepness k, offset m and its
// values at -5 and 5 (each pointer may be null).
void MP_CalcWeightCurve(float x, float* k, float* m, float* atMinus5, float* atPlus5);
// Draws the curve into an ARGB32 buffer; 0, or MP_ZEROPOINTER for a null buffer.
int32_t MP_UI_DrawWeightCurve(uint32_t* buffer, int32_t width, int32_t height, int32_t stride,
                              float x);
// Rebuilds the cached brush image (MP_GetBrushCursorCache) when one of
// width, height, brush shape, colour or strength changed. The cache stays
// null when the size is empty or memory runs out.
void MP_UI_DrawBrushCursor(int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue,
                           float strength);
