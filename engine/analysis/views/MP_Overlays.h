// Overlay views of the tool windows and docks: the geometry painter's view,
// texture thumbnails, the sequence player's blended frame, the exposure
// weight-map thumbnail and the benchmark picture. ARGB32, alpha 0xFF.
#pragma once

#include <cstdint>

// Fitted image with the selection of the geometry sets (up to 32 x 8
// values) lightened by the opacity. Returns 1; 0 while the engine is busy,
// for a null destination or image, an empty view or image, or when the
// geometry tables cannot be grown.
int32_t MP_UI_DrawGeometryView(int32_t viewWidth, int32_t viewHeight, uint32_t* destination,
                               int32_t imageWidth, int32_t imageHeight, const uint16_t* image,
                               const float* geometry, int32_t valueCount, float opacity);

// Fitted picture of a texture slot. Returns 1; 0 for a null destination, an
// empty view, a slot above 1023, an empty slot, or a slot whose pixel size
// is neither 3 (8-bit RGB) nor at least 6 (16-bit RGB).
int32_t MP_UI_DrawTextureThumbnail(int32_t viewWidth, int32_t viewHeight, uint32_t* destination,
                                   int32_t slot);

// Sequence player frame: images A and B cross-faded, with their weights.
// Returns 0; -2 when a buffer is null or the frame is empty.
int32_t MP_UI_DrawSequenceTimeline(int32_t frameWidth, int32_t frameHeight, const uint16_t* imageA,
                                   const uint16_t* weightA, const int16_t* correctionA,
                                   const uint16_t* imageB, const uint16_t* weightB,
                                   const int16_t* correctionB, int32_t outputWidth,
                                   int32_t outputHeight, uint32_t* destination, float fade,
                                   float strength, int32_t mode, int32_t smooth);

// Grey thumbnail of a weight plane plus twice the gain of its correction
// plane (the engine gain table as last built), sampled like the preview.
// sourceHeight clamps the rows when it is 1 or more.
void MP_UI_DrawWeightMapThumbnail(float outWidth, float outHeight, float destinationStride,
                                  float sourceStride, float sourceHeight, float x0, float y0,
                                  float x1, float y1, const uint16_t* weight,
                                  const int16_t* correction, uint32_t* destination);

// Plain preview drawing of an image record whose first member is the RGB48
// pointer.
void MP_UI_DrawBenchmarkView(float outWidth, float outHeight, float destinationStride,
                             float sourceStride, float sourceHeight, float x0, float y0, float x1,
                             float y1, const void* imageRecord, uint32_t* destination);
