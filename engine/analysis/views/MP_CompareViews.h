// Compare views: the before/after view with hatched luminance zones and its
// legend bar, the list icons of the post-processing dock and the
// super-resolution compare view. All draw ARGB32 with alpha 0xFF.
#pragma once

#include <cstdint>

// The luminance-zone table (65,536 flags indexed by a 16-bit luminance)
// shared by the compare view and the legend bar (first 256 entries).
const uint32_t* MP_GetLuminanceZoneTable();

// Before/after view of two images of the same size fitted into the view,
// split by the divider through point 1 and point 2 (fractions of the fit
// rectangle). Returns 1; 0 for a null buffer, an empty view or image, or
// when the split table cannot be allocated.
int32_t MP_UI_DrawLuminanceZones(int32_t viewWidth, int32_t viewHeight, uint32_t* destination,
                                 int32_t imageWidth, int32_t imageHeight, const uint16_t* first,
                                 const uint16_t* second, int32_t firstGamma, int32_t secondGamma,
                                 float p1x, float p1y, float p2x, float p2y, int32_t swap,
                                 float zoneA, float zoneB, int32_t zoneMode, int32_t colour);

// Legend bar of the zones (stride = bar width), cross-hatched with the
// given phase. Returns 1; 0 for a null destination or a size below 1.
int32_t MP_UI_SetLuminanceZoneTable(int32_t width, int32_t height, uint32_t* destination,
                                    float zoneA, float zoneB, int32_t zoneMode, int32_t phase);

// List icons. Return 0; -2 for a null destination (or a stride below the
// width). Null images count as lying wholly outside (black).
int32_t MP_UI_DrawEmptyCompareIcon(uint32_t* destination, int32_t width, int32_t height,
                                   int32_t stride);
int32_t MP_UI_DrawCompareIcon(uint32_t* destination, int32_t width, int32_t height, int32_t stride,
                              float zoomX, float zoomY, int32_t imageWidth, int32_t imageHeight,
                              const uint16_t* original, const uint16_t* processed, int32_t layout,
                              int32_t marked);

// Super-resolution compare view (destination stride = output width).
struct SSuperResView {
    const uint16_t* zoomed = nullptr;
    int32_t zoomedWidth = 0;
    int32_t zoomedHeight = 0;
    const uint16_t* original = nullptr;
    int32_t originalWidth = 0;
    int32_t originalHeight = 0;
    uint32_t* destination = nullptr;
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    int32_t splitColumn = 0;
    float top = 0.0f;
    float left = 0.0f;
    float bottom = 1.0f;
    float right = 1.0f;
    int32_t displayMode = 0;     // 0..3
    int32_t zoomedSampling = 1;  // 1 bilinear, else nearest
};

// Returns 0; -2 when the zoomed image, the original or the destination is
// null (or an image is empty).
int32_t MP_UI_DrawSuperResView(const SSuperResView* view);
