// FreeImage conversions and frame accumulation on the row tasks.
#include "MP_FreeImage.h"

#include "MP_Core.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The engine's gamma for float images (its start value is 2.2).
float conversionGamma() { return MP_GetGamma(); }

// Since 65535 x 65537 = 2^32 - 1, the value 65535 maps to 1 - 2^-32, just below 1.
constexpr double kValueScale = 65537.0 / 4294967296.0;  // 1/65535 to one part in 2^32

// The entry functions fill this context and the row workers read it through the task's context
// pointer.
struct SFreeImageContext : SJobContext {
    FIBITMAP* bitmap = nullptr;
    const uint16_t* in = nullptr;
    uint16_t* out = nullptr;
    int32_t* sums = nullptr;
    // This is the line width in bytes divided by the pixel width: 3 for 24-bit bitmaps and 4 for
    // 32-bit ones.
    int32_t bytesPerPixel = 0;
    float min = 0.0f;
    double range = 0.0;  // max - min in double; 0 maps every finite value to 0
    // Readings raise the normalised value to this power, and the range write-back raises it to the
    // inverse.
    float exponent = 1.0f;
    float gamma = 2.2f;
};

// One per calling thread: the window, its preview threads and the batch
// call these image services at the same time, outside any chain run.
thread_local SFreeImageContext g_context;
thread_local TaskFuncParams g_task;

const SFreeImageContext& contextOf(const TaskFuncParams& t)
{
    return *static_cast<const SFreeImageContext*>(t.context);
}

// Engine row of a bitmap scan line (bitmaps are stored bottom-up).
uint16_t* engineRow(const SFreeImageContext& c, uint16_t* image, int32_t scanLine)
{
    return image + int64_t(c.height - 1 - scanLine) * c.width * 3;
}

// Width and height are required to be positive before the unsigned comparison, so a negative size
// cannot match a large bitmap.
bool matches(FIBITMAP* bitmap, int32_t width, int32_t height, FREE_IMAGE_TYPE type)
{
    // A bitmap loaded header-only (FIF_LOAD_NOPIXELS) has its type and size
    // but no scan lines.
    return bitmap && width > 0 && height > 0 && FreeImage_HasPixels(bitmap) &&
           FreeImage_GetImageType(bitmap) == type &&
           FreeImage_GetWidth(bitmap) == unsigned(width) &&
           FreeImage_GetHeight(bitmap) == unsigned(height);
}

void runRows(MP_TaskFunc worker, int32_t width, int32_t height)
{
    g_context.width = width;
    g_context.height = height;
    // The task parameters are reset to their defaults on every call, then pointed at this thread's
    // context.
    g_task = TaskFuncParams{};
    g_task.context = &g_context;
    MP_RunRowPass(worker, g_task, width, height);
}

float* floatLine(FIBITMAP* bitmap, int32_t y)
{
    return reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap, y));
}

// Sets negative values and values that are not a number to 0 and returns the
// range of the finite values (min starting at 100,000,000, max at 0).
void clearNegativesAndFindRange(FIBITMAP* bitmap, int32_t width, int32_t height, float& min,
                                float& max)
{
    // Because of these starting values, min is never above 100,000,000 and max never below 0.
    min = 100000000.0f;
    max = 0.0f;
    for (int32_t y = 0; y < height; ++y) {
        float* p = floatLine(bitmap, y);
        for (int64_t i = 0; i < int64_t(width) * 3; ++i) {
            // A negative value or one that is not a number fails p >= 0 and is set to 0. Positive
            // infinity passes, stays in the bitmap, and is left out of the range.
            if (!(p[i] >= 0.0f))
                p[i] = 0.0f;
            if (std::isfinite(p[i])) {
                min = std::min(min, p[i]);
                max = std::max(max, p[i]);
            }
        }
    }
}

uint16_t normalisedSample(float v, const SFreeImageContext& c)
{
    // After the clearing, only positive infinity can reach this point.
    if (std::isinf(v))
        return 65535;
    // A range of 0, or one that is not a number, gives 0.
    if (!(c.range > 0.0))
        return 0;
    const double t = double(v - c.min) / c.range;
    // With min 0, range 1 and exponent 1/2.2, v = 0.5 gives 0.5^0.4545, about 0.73, which is about
    // 47,800.
    const float value = float(std::pow(t, double(c.exponent))) * 65535.0f;
    return uint16_t(int32_t(std::clamp(value, 0.0f, 65535.0f)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Row workers: rows [begin, end) are bitmap scan lines.
// ---------------------------------------------------------------------------
void MP_FreeImageRGB16ToRGB48_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    for (int32_t y = t.begin; y < t.end; ++y)
        std::memcpy(engineRow(c, c.out, y), FreeImage_GetScanLine(c.bitmap, y),
                    size_t(c.width) * 6);
}

void MP_FreeImage8ToRGB48_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    const int32_t b = c.bytesPerPixel;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint8_t* p = FreeImage_GetScanLine(c.bitmap, y);
        uint16_t* out = engineRow(c, c.out, y);
        for (int32_t x = 0; x < c.width; ++x, p += b, out += 3) {
            // Byte 2 of each pixel goes to channel 0 and byte 0 to channel 2. A fourth byte is
            // stepped over by bytesPerPixel.
            out[0] = uint16_t(p[2] << 8);
            out[1] = uint16_t(p[1] << 8);
            out[2] = uint16_t(p[0] << 8);
        }
    }
}

void MP_FreeImageFloatToRGB48_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const float* p = floatLine(c.bitmap, y);
        uint16_t* out = engineRow(c, c.out, y);
        for (int64_t i = 0; i < int64_t(c.width) * 3; ++i)
            out[i] = normalisedSample(p[i], c);
    }
}

void MP_RGB48ToFreeImageFloat_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    const double gamma = c.gamma;
    for (int32_t y = t.begin; y < t.end; ++y) {
        float* out = floatLine(c.bitmap, y);
        const uint16_t* p = c.in + int64_t(c.height - 1 - y) * c.width * 3;
        // For example, 32768 gives about 0.5^2.2, roughly 0.218.
        for (int64_t i = 0; i < int64_t(c.width) * 3; ++i)
            out[i] = float(std::pow(double(p[i]) * kValueScale, gamma));
    }
}

void MP_RGB48ToFreeImageFloatRange_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    // The entry rejects an exponent of 0 or less, so this never divides by zero.
    const double inverse = 1.0 / double(c.exponent);
    for (int32_t y = t.begin; y < t.end; ++y) {
        float* out = floatLine(c.bitmap, y);
        const uint16_t* p = c.in + int64_t(c.height - 1 - y) * c.width * 3;
        for (int64_t i = 0; i < int64_t(c.width) * 3; ++i)
            out[i] = float(double(c.min) + c.range * std::pow(double(p[i]) * kValueScale, inverse));
    }
}

void MP_AccumulateFrame_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    const int64_t row = int64_t(c.width) * 3;
    // Each task adds only its own rows, so the sums are written once per position.
    int32_t* sums = c.sums + t.begin * row;
    const uint16_t* frame = c.in + t.begin * row;
    const int64_t n = (t.end - t.begin) * row;
    // wraps around instead of overflowing after some 32,768 full-scale frames
    for (int64_t i = 0; i < n; ++i)
        sums[i] = int32_t(uint32_t(sums[i]) + frame[i]);
}

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------
int32_t MP_FreeImageRGB16ToRGB48(int32_t width, int32_t height, FIBITMAP* bitmap, int32_t,
                                 uint16_t* destination)
{
    // The checks run before anything is written.
    if (!destination || !matches(bitmap, width, height, FIT_RGB16))
        return MP_ZEROPOINTER;
    g_context.bitmap = bitmap;
    g_context.out = destination;
    runRows(MP_FreeImageRGB16ToRGB48_Rows, width, height);
    return MP_SUCCESS;
}

int32_t MP_FreeImage8ToRGB48(int32_t width, int32_t height, FIBITMAP* bitmap, int32_t,
                             uint16_t* destination)
{
    if (!destination || !matches(bitmap, width, height, FIT_BITMAP))
        return MP_ZEROPOINTER;
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    if (bpp != 24 && bpp != 32)
        return MP_ZEROPOINTER;
    g_context.bitmap = bitmap;
    g_context.out = destination;
    g_context.bytesPerPixel = int32_t(FreeImage_GetLine(bitmap) / FreeImage_GetWidth(bitmap));
    runRows(MP_FreeImage8ToRGB48_Rows, width, height);
    return MP_SUCCESS;
}

int32_t MP_FreeImageFloatToRGB48(int32_t width, int32_t height, FIBITMAP* bitmap, int32_t,
                                 uint16_t* destination, SFloatRange* mapping)
{
    if (!destination || !matches(bitmap, width, height, FIT_RGBF))
        return MP_ZEROPOINTER;
    float min = 0.0f, max = 0.0f;
    // Negative values and values that are not a number are changed in the caller's bitmap itself.
    clearNegativesAndFindRange(bitmap, width, height, min, max);
    // A flat image with every value at 2 gets max 2.001. If no finite value is above 0, or none is
    // found, min stays 100,000,000; adding 0.001 does not change it in float, so the range is 0
    // and every finite value maps to 0.
    if (max <= min)
        max = min + 0.001f;
    const float d = max - min;
    // Ranges above 1 lower the exponent. For d = 100, ln(ln 100 + 1) is about 1.72, so with gamma
    // 2.2 the exponent is about 0.255.
    const float add = d <= 1.0f ? 0.0f : std::log(std::log(d) + 1.0f);
    std::printf("Min: %f | Max: %f -> add: %f\r\n", double(min), double(max), double(add));
    g_context.bitmap = bitmap;
    g_context.out = destination;
    g_context.min = min;
    // The range is taken in double from the two float ends.
    g_context.range = double(max) - double(min);
    g_context.exponent = 1.0f / (add + conversionGamma());
    // The mapping is stored for MP_RGB48ToFreeImageFloatRange to invert.
    if (mapping)
        *mapping = SFloatRange{g_context.min, g_context.range, g_context.exponent};
    runRows(MP_FreeImageFloatToRGB48_Rows, width, height);
    return MP_SUCCESS;
}

int32_t MP_RGB48ToFreeImageFloat(int32_t width, int32_t height, FIBITMAP* bitmap,
                                 const uint16_t* source)
{
    if (!source || !matches(bitmap, width, height, FIT_RGBF))
        return MP_ZEROPOINTER;
    g_context.bitmap = bitmap;
    g_context.in = source;
    g_context.gamma = conversionGamma();
    runRows(MP_RGB48ToFreeImageFloat_Rows, width, height);
    return MP_SUCCESS;
}

int32_t MP_RGB48ToFreeImageFloatRange(int32_t width, int32_t height, FIBITMAP* bitmap,
                                      const uint16_t* source, const SFloatRange& mapping)
{
    if (!source || !matches(bitmap, width, height, FIT_RGBF) || !(mapping.exponent > 0.0f))
        return MP_ZEROPOINTER;
    g_context.bitmap = bitmap;
    g_context.in = source;
    g_context.min = mapping.min;
    g_context.range = mapping.range;
    g_context.exponent = mapping.exponent;
    runRows(MP_RGB48ToFreeImageFloatRange_Rows, width, height);
    return MP_SUCCESS;
}

int32_t MP_AccumulateFrame(int32_t width, int32_t height, int32_t* sums, const uint16_t* frame)
{
    if (!sums || !frame || width < 1 || height < 1)
        return MP_SUCCESS;
    g_context.sums = sums;
    g_context.in = frame;
    runRows(MP_AccumulateFrame_Rows, width, height);
    return MP_SUCCESS;
}
