// Drawings of the exposure weights for the GUI: the sigmoid weight curve of
// the HDR operator dock and the cached brush cursor of the preview.
#include "analysis/masks/MP_WeightMaps.h"

#include "MP_Core.h"
#include "MP_State.h"
#include "analysis/MP_AnalysisCaches.h"
#include "analysis/views/MP_Display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Logistic curve 1 / (m e^(-k t) + 1); lo and hi hold its values at t = -5 and t = +5 so that a
// drawing can stretch that span to 0..1.
struct SCurve {
    float k, m, lo, hi;
    float at(float t) const { return 1.0f / (std::exp(-k * t) * m + 1.0f); }
};

SCurve weightCurve(float x)
{
    SCurve c;
    // k grows with the distance of x from 0.5 (0.1 at x = 0.5, 0.8 at x = 0 or 1), and m falls
    // linearly from 1.732 at x = 0 to 0.01 at x = 1.
    c.k = std::fabs(x - 0.5f) * 2.0f * 0.7f + 0.1f;
    c.m = 1.732f - 1.722f * x;
    c.lo = 1.0f / (std::exp(5.0f * c.k) * c.m + 1.0f);
    c.hi = 1.0f / (std::exp(-5.0f * c.k) * c.m + 1.0f);
    return c;
}

// Five dotted lines each way, at quarters of the size, setting every second pixel; i = 0 puts its
// row at the bottom (height - 1).
void dottedGrid(uint32_t* buffer, int32_t width, int32_t height, int64_t stride)
{
    constexpr uint32_t kGrey = 0xFF808080u;
    for (int i = 0; i <= 4; ++i) {
        const int32_t row = int32_t(float(height - 1) - float(i) * float(height - 1) / 4.0f);
        const int32_t col = int32_t(float(i) * float(width - 1) / 4.0f);
        for (int32_t x = 0; x < width; x += 2)
            buffer[row * stride + x] = kGrey;
        for (int32_t y = 0; y < height; y += 2)
            buffer[y * stride + col] = kGrey;
    }
}

// The seven values the cached brush image was made from.
struct SBrushKey {
    int32_t width = -1, height = -1, shape = 0, red = 0, green = 0, blue = 0;
    float strength = 0.0f;
    bool operator==(const SBrushKey&) const = default;
};

SBrushKey g_brushKey;

}  // namespace

// Null output pointers are skipped.
void MP_CalcWeightCurve(float x, float* k, float* m, float* atMinus5, float* atPlus5)
{
    const SCurve c = weightCurve(x);
    if (k)
        *k = c.k;
    if (m)
        *m = c.m;
    if (atMinus5)
        *atMinus5 = c.lo;
    if (atPlus5)
        *atPlus5 = c.hi;
}

int32_t MP_UI_DrawWeightCurve(uint32_t* buffer, int32_t width, int32_t height, int32_t stride,
                              float x)
{
    if (!buffer)
        return MP_ZEROPOINTER;
    // An empty size or a stride narrower than the width draws nothing but still succeeds.
    if (width < 1 || height < 1 || stride < width)
        return MP_SUCCESS;
    const uint32_t background = 0xFF000000u | uint32_t(MP_GetBackgroundColor());
    for (int32_t y = 0; y < height; ++y)
        std::fill_n(buffer + int64_t(y) * stride, width, background);
    dottedGrid(buffer, width, height, stride);
    const SCurve c = weightCurve(x);
    for (int32_t i = 0; i < width; ++i) {
        // A one-pixel-wide curve shows its left end.
        const float t = width > 1 ? float(i) / float(width - 1) * 10.0f - 5.0f : -5.0f;
        // q stretches the curve to 0..1 between t = -5 and t = +5; y0 = height - height x q, so q
        // = 1 fills the whole column and q = 0 leaves it empty.
        const float q = (c.at(t) - c.lo) / (c.hi - c.lo);
        const int32_t y0 = std::clamp(height - int32_t(float(height) * q), 0, height);
        // Grey ramps from 0 at the left column to just under 255 at the right.
        const uint32_t g = uint32_t(int32_t(float(i) / float(width) * 255.0f));
        for (int32_t y = y0; y < height; ++y)
            buffer[int64_t(y) * stride + i] = MP_ARGB(g, g, g);
    }
    return MP_SUCCESS;
}

void MP_UI_DrawBrushCursor(int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue,
                           float strength)
{
    const SBrushKey key{width, height, MP_GetBrushShape(), red, green, blue, strength};
    uint32_t*& image = MP_GetBrushCursorCache();
    // The cached image is reused only when it exists and all seven key values match.
    if (image && key == g_brushKey)
        return;
    std::free(image);
    image = nullptr;
    // The key is cleared before allocating, so a failed allocation or empty size leaves no match
    // against the old key.
    g_brushKey = SBrushKey{};
    if (width < 1 || height < 1)
        return;
    image = static_cast<uint32_t*>(std::calloc(MP_PixelCount(width, height), sizeof(uint32_t)));
    if (!image)
        return;
    g_brushKey = key;
    // Pixels whose squared distance from the centre is at least L stay zero from calloc, which
    // makes them fully transparent.
    const float half = float(std::max(width, height)) / 2.0f;
    const float L = half * half;
    const uint32_t rgb =
        (uint32_t(red & 255) << 16) | (uint32_t(green & 255) << 8) | uint32_t(blue & 255);
    for (int32_t row = 0; row < height; ++row) {
        const float dy = float(height) / 2.0f - float(row);
        uint32_t* out = image + int64_t(row) * width;
        for (int32_t col = 0; col < width; ++col) {
            const float dx = float(width) / 2.0f - float(col);
            const float d2 = dy * dy + dx * dx;
            if (d2 >= L)
                continue;
            // M runs from 31 at the centre (255 >> 3) down to at least 1 at the edge; with
            // strength 4 the centre alpha is 124.
            const int32_t M = std::max(1, (255 - int32_t(d2 / L * 255.0f)) >> 3);
            const int32_t alpha = int32_t(std::clamp(strength * float(M), 0.0f, 255.0f));
            out[col] = (uint32_t(alpha) << 24) | rgb;
        }
    }
}
