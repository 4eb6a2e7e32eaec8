// Conversion of any supported FreeImage bitmap into the engine's working
// format: three 16-bit channels per pixel, top row first.
#pragma once

#include <FreeImage.h>

#include "image/MP_FreeImage.h"

#include <cstdint>

// Result of own_FreeImage_ConvertToRGB16 for a pixel type it does not take
// (32-bit and signed integers, double, complex).
constexpr int MP_CONVERT_UNSUPPORTED = 1;

// Writes width x height x 3 values into the destination, which must hold
// them. With the parallel flag the 8-bit, RGB16 and RGBF conversions run on
// the engine's row tasks (RGBF is then normalised to its range); the other
// types always run on the calling thread. 8-bit channels are shifted left by
// 8 (255 → 65,280); float samples below 0 are set to 0 in the bitmap. Other
// 8-bit layouts (palette, grey, 16-bit packed, CMYK) go through a 24-bit
// copy. Returns 0 after a conversion; MP_ZEROPOINTER for a missing bitmap or
// one without pixels, MP_OUTOFMEMORY when the 24-bit copy fails, and
// MP_CONVERT_UNSUPPORTED for another pixel type; nothing is written then.
// The mapping of a normalised RGBF conversion is stored in floatRange when
// one is given.
int own_FreeImage_ConvertToRGB16(FIBITMAP* bitmap, uint16_t* destination, bool parallel,
                                 SFloatRange* floatRange = nullptr);

// A bitmap converted one engine row at a time, with the values of
// own_FreeImage_ConvertToRGB16, for the pixel types whose rows convert on
// their own: 8-bit (other layouts than 24- and 32-bit colour through a 24-bit
// copy, held as long as the object) and the 16-bit integer types. Float
// types, whose values are normalised over the whole image, are not taken.
class CBitmapRows
{
public:
    explicit CBitmapRows(FIBITMAP* bitmap);
    ~CBitmapRows();
    CBitmapRows(const CBitmapRows&) = delete;
    CBitmapRows& operator=(const CBitmapRows&) = delete;

    // False for another pixel type, a bitmap without pixels, or when the
    // 24-bit copy could not be made.
    bool usable() const { return m_pBitmap && (m_iStep > 0 || m_iChannels > 0); }
    // Engine row y (top row first, 0 <= y < height): width x 3 values.
    void convertRow(int32_t y, uint16_t* out) const;

private:
    FIBITMAP* m_pBitmap = nullptr;
    FIBITMAP* m_pCopy = nullptr;
    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;
    int32_t m_iStep = 0;      // bytes per 8-bit pixel
    int32_t m_iChannels = 0;  // 16-bit values per pixel
};
