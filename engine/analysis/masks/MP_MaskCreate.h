// One-click mask creation: a mask from the colour or the brightness found
// around a position, measured against a blurred reference copy of the image
// that is kept between clicks while size and mode stay.
#pragma once

#include <cstdint>

// Integer mean of each channel over the (2n + 1)^2 pixels around (x, y),
// coordinates clamped to the image; 0 for a null image; null outputs skipped.
void MP_GetAverageColorAt(int32_t x, int32_t y, int32_t width, int32_t height,
                          const uint16_t* image, int32_t n, int32_t* red, int32_t* green,
                          int32_t* blue);

// The reference buffer for (width, height, mode): mode 0 a copy of the image,
// mode 1 its brightness-independent colour; blurred. Reused unchanged while
// the key matches. Null when out of memory (no key is kept then).
uint16_t* MP_UI_AllocCreateMaskBuffer(int32_t width, int32_t height, const uint16_t* image,
                                      int32_t mode);
void MP_UI_ReleaseCreateMaskBuffer();

struct MP_CreateMaskParams {
    int32_t replace = 1;  // 0: keep larger values already in the mask
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0;
    uint16_t* mask = nullptr;
    const uint16_t* image = nullptr;
    float tolerance = 0.0f;
};

// 0, -1 out of memory (mask unchanged), -2 missing mask or image.
int32_t MP_UI_CreateMaskAtPosFromColor(const MP_CreateMaskParams* p);
int32_t MP_UI_CreateMaskAtPosFromLuminance(const MP_CreateMaskParams* p);
// kind 0 luminance, 1 colour (-99 otherwise); mode 1 adds, others replace.
int32_t MP_UI_CreateMaskAtPos(int32_t kind, int32_t mode, int32_t x, int32_t y, int32_t width,
                              int32_t height, uint16_t* mask, const uint16_t* image,
                              float tolerance);
