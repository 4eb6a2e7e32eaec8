// The bokeh kernels' shape mask: the shape turned by half a turn, one byte
// per texture pixel, and the extent of each of its rows.
#pragma once

#include <cstdint>

// Builds the mask block from the rotated RGB48 shape of tw x th (tw at most
// 255): the tw x th mask bytes (the high byte of green, mirrored in both
// axes), then per mask row the first column above 8 (tw when none) and the
// last column above 8 (0 when none). Returns tw.
int32_t MP_CalcBokehShapeExtents(const uint16_t* rotated, uint8_t* mask, int32_t tw, int32_t th);
