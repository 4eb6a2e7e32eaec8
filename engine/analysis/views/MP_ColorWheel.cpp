// The colour wheel.
#include "analysis/views/MP_ColorWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Six-sector hue-saturation-value to RGB; hue in degrees 0..360.
void HsvToRgb(float hue, float s, float v, float& r, float& g, float& b)
{
    int sector = int(std::floor(hue / 60.0f));
    const float f = hue / 60.0f - float(sector);
    // f is taken before the clamp, so hue 360 gives sector 6, wrapped to 0 with f = 0: the same
    // colour as hue 0. Negative sectors fall to 0.
    sector = sector < 0 ? 0 : (sector > 5 ? sector % 6 : sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        r = v;
        g = t;
        b = p;
        break;
    case 1:
        r = q;
        g = v;
        b = p;
        break;
    case 2:
        r = p;
        g = v;
        b = t;
        break;
    case 3:
        r = p;
        g = q;
        b = v;
        break;
    case 4:
        r = t;
        g = p;
        b = v;
        break;
    default:
        r = v;
        g = p;
        b = q;
        break;
    }
}

}  // namespace

void MP_GetColorWheelColor(float x, float y, float* r, float* g, float* b)
{
    const float dx = 2.0f * (x - 0.5f);
    const float dy = 2.0f * (y - 0.5f);
    const float radius = std::sqrt(dx * dx + dy * dy);
    const float value = 1.0f - radius;
    float cr = 0.0f, cg = 0.0f, cb = 0.0f;
    // The centre skips atan2. With saturation 0 and value 1, the HSV path would give white as
    // well.
    if (radius == 0.0f) {
        cr = cg = cb = 1.0f;
    } else if (value >= 0.0f) {
        // Adding 90 degrees puts hue 0 along negative y. For example, (0.5, 0.25) has radius 0.5
        // and value 0.5, and yields (0.5, 0.25, 0.25).
        float hue = std::atan2(dy, dx) * (180.0f / 3.14159265f) + 90.0f;
        if (hue < 0.0f)
            hue += 360.0f;
        HsvToRgb(hue, radius, value, cr, cg, cb);
    }
    if (r)
        *r = cr;
    if (g)
        *g = cg;
    if (b)
        *b = cb;
}

namespace {

struct SWheelSearch {
    float r, g, b;
    // The start (128, 128) and best = 1e8 make the first visit win. The strict < keeps the first
    // of several equal distances.
    int32_t bx = 128, by = 128;
    float best = 1e8f;

    void visit(int32_t x, int32_t y)
    {
        float cr, cg, cb;
        MP_GetColorWheelColor(float(x) / 256.0f, float(y) / 256.0f, &cr, &cg, &cb);
        const float d = (cr - r) * (cr - r) + (cg - g) * (cg - g) + (cb - b) * (cb - b);
        if (d < best) {
            best = d;
            bx = x;
            by = y;
        }
    }
};

}  // namespace

void MP_FindColorWheelPosition(float r, float g, float b, float* x, float* y)
{
    SWheelSearch s{r, g, b};
    for (int32_t j = 0; j < 256; j += 4)
        for (int32_t i = 0; i < 256; i += 4)
            s.visit(i, j);
    const int32_t cx = s.bx, cy = s.by;
    // The refinement covers up to 9 x 9 steps around the coarse best, clipped to 0..255 at the
    // edges.
    for (int32_t j = std::max(cy - 4, 0); j <= std::min(cy + 4, 255); ++j)
        for (int32_t i = std::max(cx - 4, 0); i <= std::min(cx + 4, 255); ++i)
            s.visit(i, j);
    // Results are step / 256, so they stay below 1.
    if (x)
        *x = float(s.bx) / 256.0f;
    if (y)
        *y = float(s.by) / 256.0f;
}
