// Picture of the position picker: a single position, a line through two
// points, a triangle, a curve through six control points or a colour,
// composed in RGB48 in the engine scratch buffer and converted to ARGB32.
#pragma once

#include <cstdint>

// Arguments in order: picture (RGB48, may be null) with its size, diagram
// size W x H and ARGB32 destination (stride W), the element's position
// values (pairs of fractions of the diagram; colours in values 2..4),
// background colour (16-bit) and flags, the marker kind (0..3), the colour
// scheme (0..7) and the reference-line flag. Returns 0; -2 when the
// destination or the position values are null or the scratch buffer cannot
// be had. An empty diagram draws nothing.
int32_t MP_UI_DrawPositionDiagram(int32_t pictureWidth, int32_t pictureHeight,
                                  const uint16_t* picture, int32_t width, int32_t height,
                                  uint32_t* destination, const float* values, int32_t bgRed,
                                  int32_t bgGreen, int32_t bgBlue, int32_t background,
                                  int32_t showPicture, int32_t singlePosition, int32_t twoPoints,
                                  int32_t triangle, int32_t curve, int32_t colour,
                                  int32_t markerKind, int32_t colourScheme, int32_t referenceLine);
