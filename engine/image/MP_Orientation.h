// Mirroring (left to right) and flipping (top to bottom) of engine images and
// 8-bit planes in place, on the row tasks.
#pragma once

#include <cstdint>

void MP_MirrorImage(uint16_t* image, int32_t width, int32_t height);
void MP_FlipImage(uint16_t* image, int32_t width, int32_t height);
void MP_MirrorPlane8(uint8_t* plane, int32_t width, int32_t height);
void MP_FlipPlane8(uint8_t* plane, int32_t width, int32_t height);
