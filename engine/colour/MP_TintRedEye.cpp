// Tint and red-eye kernels: bleaching towards white under a tone mask, and
// pulling red towards the green-blue mean where red dominates.
//
// ColorTint: row 0 bleach, row 1 mask curve, layer row 2, geometry row 3.
// RedEyes: row 0 correction, layer row 1, geometry row 2.
#include "MP_TintRedEye.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "colour/MP_ColourFrame.h"

#include <algorithm>

namespace {

constexpr int32_t kTintCurveRow = SColorTintControls::kCurveRow;
constexpr int32_t kTintLayerRow = 2;
constexpr int32_t kTintGeometryRow = SColorTintControls::kGeometryRow;
constexpr int32_t kRedLayerRow = 1;
constexpr int32_t kRedGeometryRow = SRedEyesControls::kGeometryRow;

SColourJobContext g_job;

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// A slider position held to its range 0..1 (a NaN gives 0).
inline float Position(float u) { return u > 0.0f ? (u < 1.0f ? u : 1.0f) : 0.0f; }

// A luminance weight in 14-bit fixed point, held to 0..16384 so that the
// weighted sum of three channels fits 32 unsigned bits.
inline uint32_t FixedWeight(float w)
{
    const float k = w * 16384.0f;
    return k > 0.0f ? (k < 16384.0f ? uint32_t(k) : 16384u) : 0u;
}

// ---------------------------------------------------------------------------
// Colour tint: bleach a in f[0]; the mask table is the colour power table.
// ---------------------------------------------------------------------------

// Mask table entries [begin, end) from curve row 1.
void ColorTint_Lut(TaskFuncParams t)
{
    const float* r = t.params->p[kTintCurveRow];
    MP_FillSplineLut(t.begin, t.end, MP_GetColourPowerTable(), r[0], r[2], r[4], r[6], r[8], r[10],
                     r[1], r[3], r[5], r[7], r[9], r[11]);
}

// Plain worker in raw units with the luminance in 14-bit fixed point:
// out = trunc(a 65535 m + v (m (1 - a) + 1 - m)).
void ColorTint_RowsPlain(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float* mask = MP_GetColourPowerTable();
    const float a = c.f[0], white = a * 65535.0f;
    const uint32_t wr = FixedWeight(t.params->lumr), wg = FixedWeight(t.params->lumg),
                   wb = FixedWeight(t.params->lumb);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const uint32_t Y = std::min((wr * s[0] + wg * s[1] + wb * s[2]) >> 14, 65535u);
            const float m = mask[Y];
            const float o = white * m;
            const float f = m * (1.0f - a) + (1.0f - m);
            for (int32_t ch = 0; ch < 3; ++ch)
                d[ch] = uint16_t(int32_t(std::min(o + float(s[ch]) * f, 65535.0f)));
        }
    }
}

// The effect in working floats for the blending worker.
struct STint {
    const float* mask;
    float a, a1, lr, lg, lb;
    STint(const SColourJobContext& c, const MP_Params& p)
        : mask(MP_GetColourPowerTable()), a(c.f[0]), a1(1.0f - c.f[0]), lr(p.lumr), lg(p.lumg),
          lb(p.lumb)
    {
    }
    MP_RGB operator()(MP_RGB o) const
    {
        const float m = MP_CurveWeight(mask, lr * o.r + lg * o.g + lb * o.b), m1 = 1.0f - m;
        return {m * (a + a1 * o.r) + m1 * o.r, m * (a + a1 * o.g) + m1 * o.g,
                m * (a + a1 * o.b) + m1 * o.b};
    }
};

void ColorTint_RowsBlend(TaskFuncParams t) { MP_ColourPixelRows<STint, true>(t); }

// ---------------------------------------------------------------------------
// Red eyes: threshold tau in f[0]. Red above tau times the green-blue mean
// is mixed towards the mean by w = min(1, (ratio - tau) 0.75).
// ---------------------------------------------------------------------------

inline float CorrectRed(float r, float g, float b, float tau, float floor)
{
    const float e = (g + b) * 0.5f;
    const float ratio = r / (e <= 0.0f ? floor : e);
    if (!(ratio > tau))
        return r;
    const float w = std::min((ratio - tau) * 0.75f, 1.0f);
    return r * (1.0f - w) + w * (g + b) * 0.5f;
}

// Plain worker in raw units; green and blue pass unchanged.
void RedEyes_RowsPlain(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float tau = c.f[0];
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const uint16_t g = s[1], b = s[2];
            d[0] = uint16_t(int32_t(CorrectRed(float(s[0]), float(g), float(b), tau, 0.001f)));
            d[1] = g;
            d[2] = b;
        }
    }
}

struct SRedEyes {
    float tau;
    SRedEyes(const SColourJobContext& c, const MP_Params&) : tau(c.f[0]) {}
    MP_RGB operator()(MP_RGB o) const { return {CorrectRed(o.r, o.g, o.b, tau, 0.001f), o.g, o.b}; }
};

void RedEyes_RowsBlend(TaskFuncParams t) { MP_ColourPixelRows<SRedEyes, true>(t); }

}  // namespace

SColorTintControls MP_ReadColorTintControls(const MP_Params* params)
{
    return {Position(params->p[0][0])};
}

SRedEyesControls MP_ReadRedEyesControls(const MP_Params* params)
{
    return {Position(params->p[0][0])};
}

int32_t MP_calcPixelColorTint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kTintLayerRow, kTintGeometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    c.f[0] = MP_ReadColorTintControls(params).bleach;
    MP_FrameRunTable(ColorTint_Lut, c);
    MP_ColourRunRows(ColorTint_RowsPlain, ColorTint_RowsBlend, c);
    return MP_SUCCESS;
}

int32_t MP_calcPixelRedEyes(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                            MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kRedLayerRow, kRedGeometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    c.f[0] = (1.0f - MP_ReadRedEyesControls(params).correction) * 5.0f;
    MP_ColourRunRows(RedEyes_RowsPlain, RedEyes_RowsBlend, c);
    return MP_SUCCESS;
}
