// The hue, saturation and value model of the HSL kernels (single precision;
// the value is the largest channel). Hue in degrees 0..360.
#pragma once

#include "MP_Blend.h"
#include "MP_Maths.h"

#include <cmath>

struct MP_HSV {
    float h, s, v;
};

// A difference of 0 counts as 0.001; ties of the largest channel go to red,
// then green.
inline MP_HSV MP_RGBToHSV(MP_RGB c)
{
    const float mx = MP_FMax(MP_FMax(c.r, c.g), c.b);
    const float mn = MP_FMin(MP_FMin(c.r, c.g), c.b);
    float d = mx - mn;
    if (d <= 0.0f)
        d = 0.001f;
    if (mx == 0.0f)
        return {0.0f, 0.0f, 0.0f};
    float h;
    if (c.r == mx)
        h = 60.0f * ((c.g - c.b) / d);
    else if (c.g == mx)
        h = 60.0f * ((c.b - c.r) / d + 2.0f);
    else
        h = 60.0f * ((c.r - c.g) / d + 4.0f);
    if (h < 0.0f)
        h += 360.0f;
    return {h, d / mx, mx};
}

// Hue after a shift: below 0 gets 360 added, then 360 or more loses 360.
inline float MP_WrapHue(float h)
{
    if (h < 0.0f)
        h += 360.0f;
    if (h >= 360.0f)
        h -= 360.0f;
    return h;
}

// Back to RGB; a sector outside 0..5 (a hue still outside 0..360, or NaN)
// returns `unchanged`.
inline MP_RGB MP_HSVSectorToRGB(float z, float s, float v, MP_RGB unchanged);

inline MP_RGB MP_HSVToRGB(MP_HSV c, MP_RGB unchanged)
{
    return MP_HSVSectorToRGB(c.h * (1.0f / 60.0f), c.s, c.v, unchanged);
}

// The same from the hue already in sectors (z = hue / 60, computed as the
// caller's own arithmetic gives it).
inline MP_RGB MP_HSVSectorToRGB(float z, float s, float v, MP_RGB unchanged)
{
    if (!(z >= 0.0f && z < 6.0f))
        return unchanged;
    const float k = std::floor(z);
    const float f = z - k;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (int(k)) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}
