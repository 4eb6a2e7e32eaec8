/*
 * Converts FreeImage bitmaps into the engine's layout of three uint16 values per pixel, placing
 * scan line y at engine row height − 1 − y. own_FreeImage_ConvertToRGB16 dispatches on the image
 * type. 8-bit bitmaps are read directly or through a 24-bit copy; 16-bit grey, RGB and RGBA, and
 * float grey, RGB and RGBA are also handled, with some types passed to the engine's parallel
 * converters when asked. Float grey and RGBA are normalised to their measured range with a
 * gamma-based exponent, while RGBF is raised to 1/gamma and clipped. CBitmapRows gives the same 8-
 * and 16-bit conversions one engine row at a time, owning a 24-bit copy when it needs one.
 */
#include "FreeImageConvert.h"

#include "MP_Core.h"
#include "MP_State.h"
#include "image/MP_FreeImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct SShape
{
    int32_t width, height;
};

uint16_t* engineRow(uint16_t* destination, SShape s, int32_t scanLine)
{
    return destination + int64_t(s.height - 1 - scanLine) * s.width * 3;
}

template <typename T>
T* scanLine(FIBITMAP* bitmap, int32_t y)
{
    return reinterpret_cast<T*>(FreeImage_GetScanLine(bitmap, y));
}

// One scan line of 8-bit pixels `step` bytes apart.
void convert8Row(const uint8_t* p, int32_t width, int32_t step, uint16_t* out)
{
    for (int32_t x = 0; x < width; ++x, p += step, out += 3) {
        // Each 8-bit value moves into the high byte, so 255 becomes 65280, not 65535.
        out[0] = uint16_t(p[FI_RGBA_RED] << 8);
        out[1] = uint16_t(p[FI_RGBA_GREEN] << 8);
        out[2] = uint16_t(p[FI_RGBA_BLUE] << 8);
    }
}

// The unpadded line length divided by the width: 3 for 24-bit and 4 for 32-bit pixels.
int32_t bytesPerPixel(FIBITMAP* bitmap) { return int32_t(FreeImage_GetLine(bitmap) / FreeImage_GetWidth(bitmap)); }

void convert8(FIBITMAP* bitmap, uint16_t* destination, SShape s)
{
    const int32_t step = bytesPerPixel(bitmap);
    for (int32_t y = 0; y < s.height; ++y)
        convert8Row(scanLine<uint8_t>(bitmap, y), s.width, step, engineRow(destination, s, y));
}

// One scan line: the first three of `channels` 16-bit values per pixel; one
// channel goes into all three.
void convert16Row(const uint16_t* p, int32_t width, int channels, uint16_t* out)
{
    if (channels == 3) {
        // Three channels already match the engine layout, so the row is copied as width · 6 bytes.
        std::memcpy(out, p, size_t(width) * 6);
        return;
    }
    for (int32_t x = 0; x < width; ++x, p += channels, out += 3) {
        out[0] = p[0];
        // With four channels the fourth, alpha, is skipped.
        out[1] = channels == 1 ? p[0] : p[1];
        out[2] = channels == 1 ? p[0] : p[2];
    }
}

void convert16(FIBITMAP* bitmap, uint16_t* destination, SShape s, int channels)
{
    for (int32_t y = 0; y < s.height; ++y)
        convert16Row(scanLine<uint16_t>(bitmap, y), s.width, channels, engineRow(destination, s, y));
}

// Sets negative samples (and those that are not a number) to 0 and finds the
// range of the finite colour samples.
void clearNegatives(FIBITMAP* bitmap, SShape s, int channels, float& min, float& max)
{
    // The alpha of four-channel floats is neither cleaned nor measured.
    const int colours = std::min(channels, 3);
    // If no sample is finite, min stays above max, and normalisation then treats the image as
    // flat.
    min = 100000000.0f;
    max = 0.0f;
    for (int32_t y = 0; y < s.height; ++y) {
        float* p = scanLine<float>(bitmap, y);
        for (int32_t x = 0; x < s.width; ++x, p += channels)
            for (int c = 0; c < colours; ++c) {
                if (!(p[c] >= 0.0f))
                    p[c] = 0.0f;
                // Positive infinity is kept but left out of the range.
                if (std::isfinite(p[c])) {
                    min = std::min(min, p[c]);
                    max = std::max(max, p[c]);
                }
            }
    }
}

struct SNormalise
{
    float min = 0.0f;
    double range = 0.0;
    float exponent = 1.0f;

    uint16_t operator()(float v) const
    {
        // Negatives and NaN are already 0, so any infinity here is positive and maps to full
        // scale.
        if (std::isinf(v))
            return 65535;
        if (!(range > 0.0))
            return 0;
        // With min 0, range 2 and exponent 0.5, the value 0.5 gives t 0.25, then 0.5, then 32767.
        const double t = double(v - min) / range;
        const float value = float(std::pow(t, double(exponent))) * 65535.0f;
        return uint16_t(int32_t(std::clamp(value, 0.0f, 65535.0f)));
    }
};

SNormalise normalisation(FIBITMAP* bitmap, SShape s, int channels)
{
    float min = 0.0f, max = 0.0f;
    clearNegatives(bitmap, s, channels, min, max);
    // A flat image gets a range of 0.001 so the division stays defined.
    if (!(min < max))
        max = min + 0.001f;
    const float range = max - min;
    // Wider ranges are compressed more: a range of 100 adds ln(ln 100 + 1) ≈ 1.72 to the gamma.
    // Ranges of 1 or less add 0.
    const float add = range > 1.0f ? std::log(std::log(range) + 1.0f) : 0.0f;
    std::printf("Min: %f | Max: %f -> add: %f\r\n", double(min), double(max), double(add));
    SNormalise n;
    n.min = min;
    n.range = double(max) - double(min);
    n.exponent = 1.0f / (MP_GetGamma() + add);
    return n;
}

// Grey (one channel) or colour floats, normalised to their range.
void convertFloatNormalised(FIBITMAP* bitmap, uint16_t* destination, SShape s, int channels)
{
    const SNormalise normalise = normalisation(bitmap, s, channels);
    for (int32_t y = 0; y < s.height; ++y) {
        const float* p = scanLine<float>(bitmap, y);
        uint16_t* out = engineRow(destination, s, y);
        for (int32_t x = 0; x < s.width; ++x, p += channels, out += 3) {
            out[0] = normalise(p[0]);
            out[1] = channels == 1 ? out[0] : normalise(p[1]);
            out[2] = channels == 1 ? out[0] : normalise(p[2]);
        }
    }
}

// RGBF without normalisation: v^(1/gamma), clipped to 0..65535.
void convertFloatClipped(FIBITMAP* bitmap, uint16_t* destination, SShape s)
{
    const float exponent = 1.0f / MP_GetGamma();
    for (int32_t y = 0; y < s.height; ++y) {
        const float* p = scanLine<float>(bitmap, y);
        uint16_t* out = engineRow(destination, s, y);
        // An RGBF row is read as width · 3 contiguous floats.
        for (int64_t i = 0; i < int64_t(s.width) * 3; ++i) {
            // If the gamma were 2, the value 0.25 would give 0.5 and then 32767. Values of 1 or
            // more clip to 65535, and NaN or values of 0 and below give 0.
            const float v = p[i] > 0.0f ? std::pow(p[i], exponent) * 65535.0f : 0.0f;
            out[i] = uint16_t(int32_t(std::min(v, 65535.0f)));
        }
    }
}

bool isDirectColour(FIBITMAP* bitmap)
{
    const FREE_IMAGE_COLOR_TYPE colour = FreeImage_GetColorType(bitmap);
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    // Only 24- or 32-bit RGB(A) is read in place; every other 8-bit form goes through a 24-bit
    // copy.
    return (colour == FIC_RGB || colour == FIC_RGBALPHA) && (bpp == 24 || bpp == 32);
}

int convertBitmap8(FIBITMAP* bitmap, uint16_t* destination, SShape s, bool parallel)
{
    if (isDirectColour(bitmap)) {
        if (parallel)
            return MP_FreeImage8ToRGB48(s.width, s.height, bitmap, int32_t(FreeImage_GetPitch(bitmap)), destination);
        convert8(bitmap, destination, s);
        return MP_SUCCESS;
    }
    // A failed copy is reported as out of memory. A successful copy is unloaded after conversion.
    FIBITMAP* copy = FreeImage_ConvertTo24Bits(bitmap);
    if (!copy)
        return MP_OUTOFMEMORY;
    // The comma expression runs convert8 and then yields MP_SUCCESS.
    const int result = parallel ? MP_FreeImage8ToRGB48(s.width, s.height, copy, int32_t(FreeImage_GetPitch(copy)), destination)
                                : (convert8(copy, destination, s), MP_SUCCESS);
    FreeImage_Unload(copy);
    return result;
}

int convertRGBF(FIBITMAP* bitmap, uint16_t* destination, SShape s, bool parallel,
                SFloatRange* floatRange)
{
    std::printf("Image Type: FIT_RGBF - MT: %d\n", parallel ? 1 : 0);
    // floatRange is passed only to the parallel converter; the serial path ignores it.
    if (parallel)
        return MP_FreeImageFloatToRGB48(s.width, s.height, bitmap,
                                        int32_t(FreeImage_GetPitch(bitmap)), destination,
                                        floatRange);
    convertFloatClipped(bitmap, destination, s);
    return MP_SUCCESS;
}

}  // namespace

CBitmapRows::CBitmapRows(FIBITMAP* bitmap)
{
    // An invalid or empty bitmap leaves every member at its initial value.
    if (!bitmap || !FreeImage_HasPixels(bitmap) || FreeImage_GetWidth(bitmap) == 0 ||
        FreeImage_GetHeight(bitmap) == 0)
        return;
    m_iWidth = int32_t(FreeImage_GetWidth(bitmap));
    m_iHeight = int32_t(FreeImage_GetHeight(bitmap));
    // Only 8-bit and 16-bit integer types are set up; float and other types are left without a
    // bitmap.
    switch (FreeImage_GetImageType(bitmap)) {
    case FIT_BITMAP:
        m_pBitmap = bitmap;
        if (!isDirectColour(bitmap)) {
            // The copy belongs to this object and is unloaded in the destructor. If conversion
            // fails, m_pBitmap is null and m_iStep stays unset.
            m_pCopy = FreeImage_ConvertTo24Bits(bitmap);
            m_pBitmap = m_pCopy;
        }
        if (m_pBitmap)
            m_iStep = bytesPerPixel(m_pBitmap);
        break;
    case FIT_UINT16:
        m_pBitmap = bitmap;
        m_iChannels = 1;
        break;
    case FIT_RGB16:
        m_pBitmap = bitmap;
        m_iChannels = 3;
        break;
    case FIT_RGBA16:
        m_pBitmap = bitmap;
        m_iChannels = 4;
        break;
    default:
        break;
    }
}

CBitmapRows::~CBitmapRows()
{
    if (m_pCopy)
        FreeImage_Unload(m_pCopy);
}

void CBitmapRows::convertRow(int32_t y, uint16_t* out) const
{
    // y is an engine row, read from the mirrored scan line as engineRow does.
    const int32_t line = m_iHeight - 1 - y;
    // A positive m_iStep marks the 8-bit path; otherwise the 16-bit channel count is used.
    if (m_iStep > 0)
        convert8Row(scanLine<uint8_t>(m_pBitmap, line), m_iWidth, m_iStep, out);
    else
        convert16Row(scanLine<uint16_t>(m_pBitmap, line), m_iWidth, m_iChannels, out);
}

int own_FreeImage_ConvertToRGB16(FIBITMAP* bitmap, uint16_t* destination, bool parallel,
                                 SFloatRange* floatRange)
{
    // destination must hold width · height · 3 values; null or empty input returns MP_ZEROPOINTER.
    if (!bitmap || !destination || !FreeImage_HasPixels(bitmap) || FreeImage_GetWidth(bitmap) == 0 ||
        FreeImage_GetHeight(bitmap) == 0)
        return MP_ZEROPOINTER;
    const SShape s{int32_t(FreeImage_GetWidth(bitmap)), int32_t(FreeImage_GetHeight(bitmap))};
    switch (FreeImage_GetImageType(bitmap)) {
    case FIT_BITMAP:
        return convertBitmap8(bitmap, destination, s, parallel);
    case FIT_UINT16:
        convert16(bitmap, destination, s, 1);
        return MP_SUCCESS;
    case FIT_RGB16:
        if (parallel)
            return MP_FreeImageRGB16ToRGB48(s.width, s.height, bitmap, int32_t(FreeImage_GetPitch(bitmap)), destination);
        convert16(bitmap, destination, s, 3);
        return MP_SUCCESS;
    case FIT_RGBA16:
        // RGBA16 has no parallel path.
        convert16(bitmap, destination, s, 4);
        return MP_SUCCESS;
    case FIT_FLOAT:
        convertFloatNormalised(bitmap, destination, s, 1);
        return MP_SUCCESS;
    case FIT_RGBF:
        return convertRGBF(bitmap, destination, s, parallel, floatRange);
    case FIT_RGBAF:
        // RGBAF is normalised with four channels, and its alpha is ignored.
        convertFloatNormalised(bitmap, destination, s, 4);
        return MP_SUCCESS;
    default:
        return MP_CONVERT_UNSUPPORTED;
    }
}
