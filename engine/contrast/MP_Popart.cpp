// Pop-art and psychedelic colouring: entries, table worker and row workers.
#include "contrast/MP_Popart.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "common/MP_SharedRows.h"
#include "denoise/MP_DeNoiseGapfill.h"

#include <cmath>
#include <cstring>

namespace {

// Layer rows of the two kernels, used by MP_BeginFrame and the masked workers; the geometry rows
// come from the controls structs.
constexpr int32_t kPopartLayerRow = 5;
constexpr int32_t kPopartGeometryRow = SPopartControls::kGeometryRow;
constexpr int32_t kPsychoLayerRow = 4;
constexpr int32_t kPsychoGeometryRow = SPsychoControls::kGeometryRow;

// factors is the gamma table for Pop-art and the gradation table for Psycho, set after the table
// pass.
struct SColourJob : SColourJobContext {
    float hueRotation = 0.0f;        // hr / 360
    float satOffset = 0.0f;          // so
    float distance = 0.0f;           // d
    int32_t tiles = 1;               // n (Pop-art)
    const float* factors = nullptr;  // posterize factors or mask curve
};

// Each entry resets it before reading controls; the workers read it through the task context.
SColourJob g_job;

// NaN and negatives give 0.
float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// Table index trunc(v x 65535) & 0xffff; v is held to -1..2 first so the
// conversion stays defined (no change for any value a colour can have).
inline int32_t LutIndex(float v)
{
    // Outside 0..1 the index wraps instead of clamping: v = 1.5 gives 98302 & 0xffff = 32766,
    // while v = 0.5 gives 32767.
    v = v > -1.0f ? (v < 2.0f ? v : 2.0f) : -1.0f;
    return int32_t(v * 65535.0f) & 0xffff;
}

struct SHsv {
    float h, s, v;
};

inline SHsv ToHsv(MP_RGB c)
{
    const float mx = std::fmax(c.r, std::fmax(c.g, c.b));
    const float mn = std::fmin(c.r, std::fmin(c.g, c.b));
    float d = mx - mn;
    // A grey pixel gets d = 0.001, so its hue is 0 and its saturation is 0.001 / max rather than
    // 0. Black returns all zeros before any divide.
    if (d <= 0.0f)
        d = 0.001f;
    if (mx == 0.0f)
        return {0.0f, 0.0f, 0.0f};
    float h;
    if (mx == c.r)
        h = (c.g - c.b) / d;
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    h *= 60.0f;
    if (h < 0.0f)
        h += 360.0f;
    // Hue lies in [0, 360) degrees; value is held to 0..1.
    return {h, d / mx, Unit(mx)};
}

inline float WrapHue(float h)
{
    // Far-out hues (extreme controls) are reduced first so the loops stay short.
    if (!(std::fabs(h) < 36000.0f))
        h = std::isfinite(h) ? std::fmod(h, 360.0f) : 0.0f;
    // Example: 40000 is reduced by fmod to 40; NaN and infinities become 0; -30 becomes 330 here.
    while (h < 0.0f)
        h += 360.0f;
    while (h >= 360.0f)
        h -= 360.0f;
    return h;
}

// Converts c to HSV, offsets the saturation, adds `shift` degrees to the hue
// and converts back; an unknown sector leaves c.
inline MP_RGB Recolour(MP_RGB c, float shift, float so)
{
    const SHsv x = ToHsv(c);
    float s = x.s + so;
    // Saturation is held to 0.001..1, and a NaN gives 0.001.
    s = s > 0.001f ? (s < 1.0f ? s : 1.0f) : 0.001f;
    const float hue = WrapHue(x.h + shift);
    const float v = x.v;
    if (s == 0.0f)
        return {v, v, v};
    // Sector and fraction of the hue. Hue 200, s = 0.5 and v = 0.8 give sector 3, f = 1/3, p = 0.4
    // and q about 0.667, so the result is (0.4, 0.667, 0.8).
    const float h60 = hue * (1.0f / 60.0f);
    const float fi = std::floor(h60);
    const float f = h60 - fi;
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (int32_t(fi)) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    case 5: return {v, p, q};
    default: return c;
    }
}

// Number of j in 1..9 with f >= j x size: the tile column or row.
inline int32_t TileOf(float f, int32_t size)
{
    // Pixel x of a w-wide image in n tiles has fx = x n. For example, w = 1000, n = 3 and x = 500
    // give fx = 1500 and tile 1. Because x n < n w, the count stays in 0..n - 1, and n is at most
    // 10.
    int32_t n = 0;
    for (int32_t j = 1; j <= 9; ++j)
        n += f >= float(j * size) ? 1 : 0;
    return n;
}

// f brought into (0, size] by repeated single-precision subtraction.
inline float WrapTile(float f, int32_t size)
{
    const float s = float(size);
    // Example: 1500 with size 1000 gives 500; 2000 gives 1000.
    while (f > s)
        f -= s;
    return f;
}

inline MP_RGB PopartPixel(const SColourJob& c, const MP_Params& p, int32_t x, int32_t y)
{
    const int32_t w = c.width, h = c.height, n = c.tiles;
    const float fx = float(x * n), fy = float(y * n);
    // Tile numbers run along a row first. Each tile shifts the hue by a further `distance` turns,
    // starting at -0.4 turns for tile 0.
    const int32_t k = TileOf(fx, w) + n * TileOf(fy, h);
    const float hs = (float(k) * c.distance - 0.4f) * 360.0f;
    MP_RGB s;
    // Each tile samples the whole source, shrunk n times, at the wrapped position.
    MP_tex2D16intBilinearSeemless(WrapTile(fx, w), WrapTile(fy, h), w, h, c.source, &s.r, &s.g,
                                  &s.b);
    const float ls = p.lumr * s.r + p.lumg * s.g + p.lumb * s.b;
    const MP_RGB e = Recolour(s, hs + c.hueRotation * 360.0f, c.satOffset);
    // The factor at the sample's luminance scales the recoloured sample; results are capped at 1
    // above only.
    const float k2 = c.factors[LutIndex(ls)];
    return {std::fmin(k2 * e.r, 1.0f), std::fmin(k2 * e.g, 1.0f), std::fmin(k2 * e.b, 1.0f)};
}

inline MP_RGB PsychoPixel(const SColourJob& c, const MP_Params& p, MP_RGB o)
{
    const float l0 = p.lumr * o.r + p.lumg * o.g + p.lumb * o.b;
    // The hue shift grows with the luminance's distance from 0.5: l0 = 0.75 with c.distance 1
    // gives 90 degrees, and darker pixels turn the other way.
    const float hs = 360.0f * ((l0 - 0.5f) * c.distance);
    const MP_RGB e = Recolour(o, hs + c.hueRotation * 360.0f, c.satOffset);
    // The gradation value at the luminance mixes the recoloured and original colours.
    const float m = c.factors[LutIndex(l0)], k = 1.0f - m;
    return {e.r * m + o.r * k, e.g * m + o.g * k, e.b * m + o.b * k};
}

template <bool Popart>
void PlainRows(TaskFuncParams t)
{
    const SColourJob& c = *static_cast<const SColourJob*>(t.context);
    const MP_Params& p = *t.params;
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t i = (size_t(y) * size_t(c.width) + size_t(x)) * 3;
            const MP_RGB e =
                Popart ? PopartPixel(c, p, x, y) : PsychoPixel(c, p, MP_LoadRGB(c.source + i));
            MP_StoreRGB(c.destination + i, e);
        }
}

template <bool Popart>
void MaskedRows(TaskFuncParams t)
{
    const SColourJob& c = *static_cast<const SColourJob*>(t.context);
    const MP_Params& p = *t.params;
    const MP_BlendSetup bs =
        MP_GetBlendSetup(t.params, Popart ? kPopartLayerRow : kPsychoLayerRow, c.width, c.height);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t i = (size_t(y) * size_t(c.width) + size_t(x)) * 3;
            const MP_RGB o = MP_LoadRGB(c.source + i);
            const float g = MP_BlendGeometry(bs, x, y);
            // Pixels outside the geometry keep the original.
            if (g <= 0.0f) {
                MP_StoreRGB(c.destination + i, o);
                continue;
            }
            const MP_RGB e = Popart ? PopartPixel(c, p, x, y) : PsychoPixel(c, p, o);
            MP_BlendStore(bs, o, e, g, c.destination + i);
        }
}

// Shared entry: the frame's checks (the workers read and write 6 bytes per
// pixel), scratch image, table pass, band pass, final copy.
int32_t RunColourKernel(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                        int32_t dstBpp, MP_Params* params, bool popart)
{
    const MP_FrameRows rows = {popart ? kPopartLayerRow : kPsychoLayerRow,
                               popart ? kPopartGeometryRow : kPsychoGeometryRow, true};
    const MP_FrameStart start = MP_BeginFrame(g_job, rows, w, h, src, dst, srcBpp, dstBpp, params);
    if (!start.run)
        return start.result;
    const uint64_t bytes = uint64_t(MP_PixelCount(w, h)) * uint64_t(dstBpp);
    // Pop-art samples the source at any position, so rows are written to scratch and reach dst
    // only after all bands finish.
    auto* out = static_cast<uint16_t*>(MP_GetScratchBuffer(bytes));
    if (!out)
        return MP_OUTOFMEMORY;

    // The table pass runs before the row pass: the posterize or gap-fill table worker, then the
    // factors table is set for the rows.
    MP_FrameRunTable(popart ? MP_calcPixelPosterize_Lut : MP_calcPixelDeNoiseGapfill_Lut, g_job);
    g_job.destination = out;
    g_job.factors = popart ? MP_GetGammaTable() : MP_GetGradationTable();
    if (popart)
        MP_FrameRunRows(MP_calcPixelPopart_Rows2, MP_calcPixelPopart_Rows1, g_job);
    else
        MP_FrameRunRows(MP_calcPixelPsycho_Rows2, MP_calcPixelPsycho_Rows1, g_job);
    std::memcpy(dst, out, size_t(bytes));
    return MP_SUCCESS;
}

}  // namespace

void MP_calcPixelPopart_Rows1(TaskFuncParams t) { MaskedRows<true>(t); }
void MP_calcPixelPopart_Rows2(TaskFuncParams t) { PlainRows<true>(t); }
void MP_calcPixelPsycho_Rows1(TaskFuncParams t) { MaskedRows<false>(t); }
void MP_calcPixelPsycho_Rows2(TaskFuncParams t) { PlainRows<false>(t); }

SPopartControls MP_ReadPopartControls(const MP_Params* params)
{
    // Tiles: p = 0 gives 1, p = 0.5 gives 5.505 and so 5, p = 1 gives 10, and NaN gives 1.
    // Posterize is held to 0..1.
    return {int32_t(Unit(params->p[0][0]) * 9.01f + 1.0f), params->p[1][0], params->p[2][0],
            params->p[3][0], Unit(params->p[4][0])};
}

SPsychoControls MP_ReadPsychoControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0], params->p[2][0]};
}

int32_t MP_calcPixelPopart(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                           int32_t dstBpp, MP_Params* params)
{
    g_job = SColourJob{};
    const SPopartControls k = MP_ReadPopartControls(params);
    g_job.tiles = k.tiles;
    // A hue of 0..1 becomes a rotation of -0.5..0.5 turns; a saturation of 0..1 becomes an offset
    // of -1..1.
    g_job.hueRotation = k.hue - 0.5f;
    g_job.satOffset = 2.0f * k.saturation - 1.0f;
    const float d = 10.0f * k.distance + 1.0f;
    const int32_t n = g_job.tiles;
    // The hue step per tile shrinks with the tile count: n = 2 and distance 0.5 give d = 6 and 0.8
    // x 6 / 4 = 1.2 turns per tile.
    g_job.distance = float((1.0 / double(n * n)) * double(d) * 0.8);
    // b stays positive so the modulo never divides by zero.
    g_job.posterizeStep = (0.5f - 0.5f * k.posterize) * 0.99f + 0.005f;
    return RunColourKernel(w, h, src, dst, srcBpp, dstBpp, params, true);
}

int32_t MP_calcPixelPsycho(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                           int32_t dstBpp, MP_Params* params)
{
    g_job = SColourJob{};
    const SPsychoControls k = MP_ReadPsychoControls(params);
    g_job.hueRotation = k.hue - 0.5f;
    g_job.satOffset = 2.0f * k.saturation - 1.0f;
    // Distance 0.1 spreads the hue shift over -180..180 degrees as luminance goes from 0 to 1.
    g_job.distance = 10.0f * k.distance;
    return RunColourKernel(w, h, src, dst, srcBpp, dstBpp, params, false);
}
