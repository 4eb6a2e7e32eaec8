// Drawing kernels: a photograph turned into a drawing.
//
// ComicPaint ("Comic-Stil"): row 0 radius, 1 line strength, 2 solarisation,
// 3 levels, 4 line colour, layer row 5, geometry row 6. Lines where the
// luminance differs from the footprint, solarised and posterised local mean
// colour between them; computed into the scratch image.
// PencilPaint ("Bleistiftzeichnung") and ColorPencilPaint
// ("Buntstiftzeichnung"): row 0 line strength, 1 line hardness, 2 mask
// curve, layer row 3, geometry row 4; grey or coloured pencil lines.
// LightPaint ("Lichtzeichnung"): rows 0..4 intensity, contrast,
// saturation, smoothing passes, source share, layer row 5, geometry row 6;
// glowing edges accumulated over progressively blurred copies.
#include "MP_Drawing.h"

#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "colour/MP_EdgeEnhancer.h"
#include "common/MP_SharedRows.h"
#include "effects/MP_EffectsFrame.h"
#include "image/MP_BoxBlur.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Slots. Footprint kernels: radius, luminance; n[0] row and column step,
// n[1] reach of the wrap table; f[0..2] line colour (ComicPaint); `table`
// the panorama column table or null. LightPaint: f[0] edge threshold c,
// f[1] accumulation weight, f[2] saturation s, f[3] intensity I, f[4]
// source share b; third = the accumulator.
SColourJobContext g_job;

// Difference table D[d] for d = -65535..65535, at g_difference[d + 65535].
float g_difference[2 * 65535 + 1];

// Each task gets its job back through the untyped context pointer; every kernel in this file is
// run on an SColourJobContext, which is what makes this cast hold.
inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// D[i] = D[-i] = (i / 65535)^(e + 0.001), e = f[8] of the context.
void FillDifference(const TaskFuncParams& t, float e)
{
    // Only indices 0..65535 are filled, however wide the task's range. Each i writes both halves,
    // so the tasks together build D over -65535..65535. The 0.001 keeps the exponent above zero,
    // so D[0] stays 0 even when e is 0, where pow(0, 0) would give 1. Example: e = 0.18, i = 32768
    // gives 0.5^0.181, about 0.88.
    for (int32_t i = t.begin; i < t.end && i < 65536; ++i) {
        const float d = std::pow(float(i) / 65535.0f, e + 0.001f);
        g_difference[65535 + i] = d;
        g_difference[65535 - i] = d;
    }
}

// ---------------------------------------------------------------------------
// Footprint sums of the comic and pencil kernels
// ---------------------------------------------------------------------------
struct SFootprintSums {
    // difference adds D over the samples, rgb adds the raw 16-bit channels (only when WithColour
    // is set), and n counts the samples, the divisor of both means.
    float difference = 0.0f;
    uint32_t rgb[3] = {0, 0, 0};
    int32_t n = 0;
};

// The samples of pixel (x, y) on a grid of `step` rows and columns: rows
// clipped, columns clipped or wrapped. WithColour also sums the colours.
template <bool WithColour>
SFootprintSums Footprint(const SColourJobContext& c, const MP_Params& p, int32_t x, int32_t y,
                         int32_t u)
{
    SFootprintSums s;
    const int32_t r = c.radius, step = c.n[0], reach = c.n[1], w = c.width;
    const auto* wrap = static_cast<const int32_t*>(c.table);
    // Shifting the table base by u makes D[l] the entry for l - u, the sample's luminance
    // difference from the centre. For example, u = 40000 and a sample of 30000 read D(-10000),
    // which equals D(10000).
    const float* D = g_difference + 65535 - u;
    // Rows are clipped to the image: y = 3, r = 10 gives y1 = -3.
    const int32_t y1 = y - r < 0 ? -y : -r;
    const int32_t y2 = y + r >= c.height - 1 ? c.height - 1 - y : r;
    // The grid starts at y1 and x1, so with step 2 the sampled rows and columns shift with the
    // clipping at the borders.
    for (int32_t ky = y1; ky <= y2; ky += step) {
        int32_t lx = p.lx[MP_MAX_KERNEL_HEIGHT + ky];
        // Holding each row's half-width to the reach keeps reach + x + kx inside the wrap table of
        // width + 2 * reach entries.
        lx = lx < reach ? lx : reach;
        int32_t x1 = -lx, x2 = lx;
        // Columns are clipped only when there is no panorama table; with the table they wrap
        // around the image's left and right edges.
        if (!wrap) {
            x1 = x + x1 < 0 ? -x : x1;
            x2 = x + x2 >= w - 1 ? w - 1 - x : x2;
        }
        const size_t row = size_t(y + ky) * w;
        for (int32_t kx = x1; kx <= x2; kx += step) {
            const size_t j = row + (wrap ? wrap[reach + x + kx] : x + kx);
            s.difference += D[c.luminance[j]];
            if constexpr (WithColour) {
                s.rgb[0] += c.source[3 * j];
                s.rgb[1] += c.source[3 * j + 1];
                s.rgb[2] += c.source[3 * j + 2];
            }
            ++s.n;
        }
    }
    return s;
}

// ---------------------------------------------------------------------------
// ComicPaint: L in the power table, S in the curve table, Q in the blue
// table.
// ---------------------------------------------------------------------------
void MP_calcPixelComicPaint_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    FillDifference(t, c.f[8]);
    const float k = c.f[9], q = c.f[10];
    // inv turns the natural log into log2, so L maps 0..1 onto 0..1 with L[65535] = 1.
    const float inv = 1.0f / std::log(2.0f);
    float* L = MP_GetColourPowerTable();
    float* S = MP_GetColourCurveTable();
    float* Q = MP_GetColourBlueTable();
    // S folds k * x into a triangle wave of period 2: k = 3, x = 0.5 gives 1.5, stored as 0.5. Q
    // is x rounded down to a multiple of q, divided by x, with both held to at least 0.001: q =
    // 0.1, x = 0.37 gives 0.3 / 0.37, about 0.81.
    for (int32_t i = t.begin; i < t.end && i < 65536; ++i) {
        const float x = float(i) / 65535.0f;
        L[i] = std::log(x + 1.0f) * inv;
        float s = std::fmod(k * x, 2.0f);
        S[i] = s > 1.0f ? 2.0f - s : s;
        Q[i] = MP_FMax(0.001f, x - std::fmod(x, q)) / MP_FMax(0.001f, x);
    }
}

// The comic colour of pixel (x, y) with centre index u and luminance l0.
MP_RGB ComicEffect(const SColourJobContext& c, const MP_Params& p, int32_t x, int32_t y, int32_t u,
                   float l0)
{
    // m is the mean difference from the centre, in 0..1 because every D entry is; a is the mean
    // footprint colour on a 0..1 scale.
    const SFootprintSums s = Footprint<true>(c, p, x, y, u);
    const float n = float(s.n);
    const float m = s.difference / n;
    float a[3] = {float(s.rgb[0]) / n / 65535.0f, float(s.rgb[1]) / n / 65535.0f,
                  float(s.rgb[2]) / n / 65535.0f};
    const float sol = MP_GetColourCurveTable()[u];
    // Where the curve value is positive and the pixel is not black, the mean colour keeps its
    // channel ratios but is rescaled so that its strongest channel equals sol.
    if (sol > 0.0f && l0 > 0.0f) {
        const MP_Float3 d = MP_Normalize3(a[0], a[1], a[2]);
        const float top = MP_FMax(MP_FMax(d.x, d.y), d.z);
        a[0] = d.x / top * sol;
        a[1] = d.y / top * sol;
        a[2] = d.z / top * sol;
    }
    // Only mean differences above 0.5 draw a line. m = 0.75 gives t0 = 0.5, l about 0.84 and t
    // about 0.025, so the line colour f[0..2] almost replaces the fill; m <= 0.5 gives t = 1,
    // which is pure fill.
    const float t0 = (m - 0.5f) * 2.0f;
    const float l = t0 < 0.0f ? 0.0f : std::sqrt(std::sqrt(t0));
    const float t = (1.0f - l) * (1.0f - l);
    const float* L = MP_GetColourPowerTable();
    const float q = MP_GetColourBlueTable()[u];
    float v[3];
    for (int32_t ch = 0; ch < 3; ++ch)
        v[ch] = q * (t * L[MP_ColourIndex(a[ch])] + (1.0f - t) * c.f[ch]);
    return {v[0], v[1], v[2]};
}

template <bool Blend>
void ComicRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const MP_Params& p = *t.params;
    // The entries hand Rows2 and Rows1 to MP_ColourRunRows together. The Blend instantiation
    // weights each pixel by the geometry and copies the source where the weight is zero or below.
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        // Comic output goes to a separate scratch image, because neighbouring footprints still
        // read c.source colours while rows are being written.
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            if constexpr (Blend) {
                const float g = MP_BlendGeometry(bs, x, y);
                if (g <= 0.0f) {
                    MP_StoreRGB(d, MP_LoadRGB(s));
                    continue;
                }
                // The blend path works from the source pixel's own weighted luminance, and the
                // plain path reads the precomputed plane; both yield the index u used for the
                // table lookups.
                const float l0 = p.lumr * o.r + p.lumg * o.g + p.lumb * o.b;
                MP_BlendStore(bs, o, ComicEffect(c, p, x, y, MP_ColourIndex(l0), l0), g, d);
            } else {
                const int32_t u = c.luminance[size_t(y) * c.width + x];
                MP_StoreRGB(d, ComicEffect(c, p, x, y, u, float(u) / 65535.0f));
            }
        }
    }
}

void MP_calcPixelComicPaint_Rows1(TaskFuncParams t) { ComicRows<true>(t); }
void MP_calcPixelComicPaint_Rows2(TaskFuncParams t) { ComicRows<false>(t); }

// ---------------------------------------------------------------------------
// PencilPaint and ColorPencilPaint: C in the curve table, H in the power
// table.
// ---------------------------------------------------------------------------
void MP_calcPixelPencilPaint_Lut(TaskFuncParams t)
{
    // Each task fills the difference table and both pencil tables over the same index range.
    const SColourJobContext& c = Ctx(t);
    FillDifference(t, c.f[8]);
    const float h = c.f[9];
    const float* q = t.params->p[SPencilPaintControls::kCurveRow];
    // The curve row's twelve values are passed as the even-indexed entries followed by the
    // odd-indexed ones.
    MP_FillSplineLut(t.begin, t.end, MP_GetColourCurveTable(), q[0], q[2], q[4], q[6], q[8], q[10],
                     q[1], q[3], q[5], q[7], q[9], q[11]);
    float* H = MP_GetColourPowerTable();
    // H = x^h, where h runs from 0.9 at hardness 0 to 0.4 at hardness 1, so harder settings lift
    // weak lines.
    for (int32_t i = t.begin; i < t.end && i < 65536; ++i)
        H[i] = std::pow(float(i) / 65535.0f, h);
}

// Line strength g and mask value w of pixel (x, y).
inline void PencilLine(const SColourJobContext& c, const MP_Params& p, int32_t x, int32_t y,
                       float* g, float* w)
{
    const int32_t u = c.luminance[size_t(y) * c.width + x];
    const SFootprintSums s = Footprint<false>(c, p, x, y, u);
    // f rescales m from 0.4..1 onto 0..1 (1.66666 is about 1 / 0.6), and below 0.4 there is no
    // line. m = 0.7 gives f = 0.5 and g = 0.5^h. w is the mask curve at the centre's luminance.
    const float m = s.difference / float(s.n);
    const float f = (m - 0.4f) * 1.66666f;
    *g = f < 0.0f ? 0.0f : MP_GetColourPowerTable()[MP_Low16(f * 65535.0f)];
    *w = MP_GetColourCurveTable()[u];
}

template <bool Blend, bool Colour>
void PencilRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const MP_Params& p = *t.params;
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            // Outside the geometry, where the weight is <= 0, the source pixel is copied
            // unchanged.
            const float gop = Blend ? MP_BlendGeometry(bs, x, y) : 1.0f;
            if (Blend && gop <= 0.0f) {
                MP_StoreRGB(d, MP_LoadRGB(s));
                continue;
            }
            float g, w;
            PencilLine(c, p, x, y, &g, &w);
            // w mixes the pencil value with the original channel. The grey pencil value is 1 - g
            // in every channel; the coloured one runs from white at g = 0 to the original channel
            // at g = 1. Example w = 1, g = 0.25, o = 0.4: grey gives 0.75, colour gives 0.85.
            if constexpr (Blend) {
                const MP_RGB o = MP_LoadRGB(s);
                MP_RGB e;
                if constexpr (Colour)
                    e = {w * ((1 - g) + g * o.r) + (1 - w) * o.r,
                         w * ((1 - g) + g * o.g) + (1 - w) * o.g,
                         w * ((1 - g) + g * o.b) + (1 - w) * o.b};
                else
                    e = {(1 - g) * w + o.r * (1 - w), (1 - g) * w + o.g * (1 - w),
                         (1 - g) * w + o.b * (1 - w)};
                MP_BlendStore(bs, o, e, gop, d);
                continue;
            }
            // The plain path applies the same formulas on the raw 16-bit scale and clamps on
            // store. Footprints read neighbours only through the luminance plane, and each channel
            // is read before it is written.
            for (int32_t ch = 0; ch < 3; ++ch) {
                const float v = float(s[ch]);
                const float e = Colour
                                    ? 65535.0f * w * ((1 - g) + g * (v * MP_INV65535)) + v * (1 - w)
                                    : (1 - w) * v + (1 - g) * 65535.0f * w;
                d[ch] = MP_StoreRaw(e);
            }
        }
    }
}

void MP_calcPixelPencilPaint_Rows1(TaskFuncParams t) { PencilRows<true, false>(t); }
void MP_calcPixelPencilPaint_Rows2(TaskFuncParams t) { PencilRows<false, false>(t); }
void MP_calcPixelColorPencilPaint_Rows1(TaskFuncParams t) { PencilRows<true, true>(t); }
void MP_calcPixelColorPencilPaint_Rows2(TaskFuncParams t) { PencilRows<false, true>(t); }

// Radius of the footprint kernels, held to at most 500.
inline int32_t HeldRadius(double r, int32_t least)
{
    // Values below least give least, and so does NaN, since the first test fails; values from 500
    // up give 500, and the rest are truncated. A comic radius of 0.2 at scale factors of 1 gives
    // 10.
    return r >= double(least) ? (r < 500.0 ? int32_t(r) : 500) : least;
}

// Footprint set-up shared by the comic and pencil entries: plane pass,
// reach and panorama table. False when the table cannot be had.
bool BeginFootprint(SColourJobContext& c, int32_t r, int32_t step, uint16_t* plane,
                    std::unique_ptr<int32_t[]>& wrap)
{
    // g_job is shared by every entry in this file, so each field, the table pointer included, is
    // set on every run. The reach must be known before the wrap table is built, since the table's
    // size depends on it; the table lives in the caller's unique_ptr so it outlives the row passes
    // that read c.table.
    c.radius = r;
    c.luminance = plane;
    c.n[0] = step;
    c.n[1] = MP_FootprintReach(*c.params, r);
    c.table = nullptr;
    if (MP_GetPanoramaMode()) {
        if (!MP_BuildColumnWrap(c.width, c.n[1], wrap))
            return false;
        c.table = wrap.get();
    }
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, MP_FrameRecord(c), c.width, c.height);
    return true;
}

// ---------------------------------------------------------------------------
// LightPaint
// ---------------------------------------------------------------------------
inline float EdgeLum(const uint16_t* p)
{
    // Mean of the three channels on a 0..1 scale.
    return (float(p[0]) + float(p[1]) + float(p[2])) / 65535.0f / 3.0f;
}

void MP_calcPixelLightPaint_Rows1(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const int32_t w = c.width, h = c.height;
    const float th = c.f[0];
    auto at = [&](int32_t x, int32_t y) { return EdgeLum(c.source + (size_t(y) * w + x) * 3); };
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Border rows and columns are repeated, so edge pixels use their own values for the
        // missing neighbours.
        const int32_t ya = y > 0 ? y - 1 : 0, yb = y + 1 < h ? y + 1 : h - 1;
        for (int32_t x = 0; x < w; ++x) {
            const int32_t xl = x > 0 ? x - 1 : 0, xr = x + 1 < w ? x + 1 : w - 1;
            // Horizontal and vertical differences use weights 1, 3, 1 across the neighbouring
            // columns and rows. Each can reach 5, so the magnitude can exceed 1 before clamping.
            const float gx = (at(xl, ya) + 3.0f * at(xl, y) + at(xl, yb)) -
                             (at(xr, ya) + 3.0f * at(xr, y) + at(xr, yb));
            const float gy = (at(xl, ya) + 3.0f * at(x, ya) + at(xr, ya)) -
                             (at(xl, yb) + 3.0f * at(x, yb) + at(xr, yb));
            // Magnitudes from th up to 1 map onto 0..1, and larger ones are held at 1. For
            // example, th = 0.475 and a magnitude of 0.8 give about 0.62; below th the pixel turns
            // black.
            const float m = MP_Clamp01((std::sqrt(gx * gx + gy * gy) - th) / (1.0f - th));
            const size_t i = (size_t(y) * w + x) * 3;
            for (int32_t ch = 0; ch < 3; ++ch)
                c.destination[i + ch] = uint16_t(int32_t(float(c.source[i + ch]) * m));
        }
    }
}

// A += weight x E (E = source slot, A = third slot).
void MP_calcPixelLightPaint_Rows2(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float wi = c.f[1];
    // The task's rows are treated as one flat run of channel values, since the update needs no
    // neighbours; MP_StoreRaw holds the sum at 65535.
    const size_t n0 = size_t(t.begin) * c.width * 3, n1 = size_t(t.end) * c.width * 3;
    for (size_t i = n0; i < n1; ++i) {
        const float v = wi * float(c.source[i]) + float(c.third[i]);
        c.third[i] = MP_StoreRaw(v);
    }
}

// Final: source and accumulator into the accumulator.
void MP_calcPixelLightPaint_Rows3(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, t.params);
    const float s = c.f[2], I = c.f[3], b = c.f[4];
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* src = c.source + size_t(y) * stride;
        uint16_t* acc = c.third + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, src += 3, acc += 3) {
            const float gop = MP_BlendGeometry(bs, x, y);
            // Outside the geometry the source goes into the accumulator, which the entry copies to
            // dst.
            if (gop <= 0.0f) {
                MP_StoreRGB(acc, MP_LoadRGB(src));
                continue;
            }
            const MP_RGB o = MP_LoadRGB(src);
            const MP_RGB a = {float(acc[0]) / 65535.0f, float(acc[1]) / 65535.0f,
                              float(acc[2]) / 65535.0f};
            // s mixes the accumulator's grey mean with its own channel: s = 1 gives grey, and s =
            // -1 pushes the channel beyond the mean. The sum is scaled by I, the source share b
            // adds the original, and the result is faded by the geometry weight and held to at
            // most 1.
            const float mean = (a.r + a.g + a.b) * 0.3333f;
            const float k = 1.0f - gop;
            auto fade = [&](float oc, float ac) {
                const float e = I * (s * mean + (1.0f - s) * ac) + b * oc;
                return MP_FMin(1.0f, k * oc + gop * e);
            };
            const MP_RGB f = {fade(o.r, a.r), fade(o.g, a.g), fade(o.b, a.b)};
            // Each pixel reads only its own accumulator entry before writing it, so the result can
            // go into the same buffer.
            MP_BlendStore(bs, o, f, gop, acc);
        }
    }
}

}  // namespace

SComicPaintControls MP_ReadComicPaintControls(const MP_Params* params)
{
    return {params->p[0][0],
            params->p[1][0],
            params->p[2][0],
            params->p[3][0],
            {params->p[4][2], params->p[4][3], params->p[4][4]}};
}

SPencilPaintControls MP_ReadPencilPaintControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0]};
}

SLightPaintControls MP_ReadLightPaintControls(const MP_Params* params)
{
    // Only the passes control is held, to 0..1.
    return {params->p[0][0], params->p[1][0], params->p[2][0],
            MP_ClampF(params->p[3][0], 0.0f, 1.0f), params->p[4][0]};
}

int32_t MP_calcPixelComicPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const SComicPaintControls k = MP_ReadComicPaintControls(params);
    // The radius slider is multiplied by 50 and by the preview and unit scales, then held to
    // 1..500: 0.2 at scale 1 gives 10.
    const int32_t r = HeldRadius(double(k.radius) * 50.0 * double(params->previewscalingfactor) *
                                     double(params->unit_kernel_multiplier),
                                 1);
    const size_t pixels = MP_PixelCount(w, h);
    // plane is owned here and freed on every return after this point; out comes from
    // MP_GetScratchBuffer and is not freed here.
    auto* plane = static_cast<uint16_t*>(std::malloc(pixels * 2));
    auto* out = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 6));
    if (!plane || !out ||
        MP_PrepareGeometry(w, h, SComicPaintControls::kGeometryRow, params) != MP_SUCCESS) {
        std::free(plane);
        return MP_OUTOFMEMORY;
    }
    // The last argument is the layer row: 5 here, 3 for the pencils and 5 for LightPaint.
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, out, params, 5);
    std::unique_ptr<int32_t[]> wrap;
    // Step 2 samples every other row and column of the footprint, about a quarter of the samples.
    if (!BeginFootprint(c, r, 2, plane, wrap)) {
        std::free(plane);
        return MP_OUTOFMEMORY;
    }
    // The difference exponent is 0.18 - 0.08 x lineStrength, so 0.18 at 0 and 0.10 at 1. A smaller
    // exponent raises D for small differences, so more pixels pass the 0.5 line threshold.
    c.f[8] = 1.0f - (k.lineStrength * 0.08f + 0.82f);
    // The fold factor runs from 1 at solarisation 0, where S is the identity, up to 3 at 1.
    c.f[9] = k.solarisation * 2.0f + 1.0f;
    // The level step runs from about 0.302 at levels 0 down to 0.005 at levels 1.
    c.f[10] = (0.3f - k.levels * 0.3f) * 0.99f + 0.005f;
    MP_ColourRunTable(MP_calcPixelComicPaint_Lut, c);
    // The table pass reads only f[8..10], but f[0..2] must hold the line colour before the row
    // pass starts.
    for (int32_t ch = 0; ch < 3; ++ch)
        c.f[ch] = k.lineColour[ch];
    MP_ColourRunRows(MP_calcPixelComicPaint_Rows2, MP_calcPixelComicPaint_Rows1, c, 1);
    std::free(plane);
    // On cancel, dst keeps its contents, yet MP_SUCCESS is still returned.
    if (!MP_GetCancel())
        std::memmove(dst, out, pixels * 6);
    return MP_SUCCESS;
}

namespace {

int32_t RunPencil(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params,
                  MP_TaskFunc plain, MP_TaskFunc blend)
{
    // The pencil radius has no slider: it is 25 times the scales, held to 2..500.
    const int32_t r = HeldRadius(
        25.0 * double(params->previewscalingfactor) * double(params->unit_kernel_multiplier), 2);
    // Here the plane comes from the scratch buffer, so nothing is freed on any return.
    auto* plane = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 2));
    if (!plane ||
        MP_PrepareGeometry(w, h, SPencilPaintControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 3);
    std::unique_ptr<int32_t[]> wrap;
    if (!BeginFootprint(c, r, 1, plane, wrap))
        return MP_OUTOFMEMORY;
    const SPencilPaintControls k = MP_ReadPencilPaintControls(params);
    // The exponent runs from 0.26 at strength 0 down to 0.10 at strength 1; hardness 0 gives h =
    // 0.9 and hardness 1 gives 0.4.
    c.f[8] = 1.0f - (k.strength * 0.16f + 0.74f);
    c.f[9] = (1.0f - k.hardness) * 0.5f + 0.4f;
    MP_ColourRunTable(MP_calcPixelPencilPaint_Lut, c);
    MP_ColourRunRows(plain, blend, c, 1);
    return MP_SUCCESS;
}

}  // namespace

int32_t MP_calcPixelPencilPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    // Both pencil entries share RunPencil and differ only in the row kernels they pass.
    return RunPencil(w, h, src, dst, params, MP_calcPixelPencilPaint_Rows2,
                     MP_calcPixelPencilPaint_Rows1);
}

int32_t MP_calcPixelColorPencilPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunPencil(w, h, src, dst, params, MP_calcPixelColorPencilPaint_Rows2,
                     MP_calcPixelColorPencilPaint_Rows1);
}

int32_t MP_calcPixelLightPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const size_t bytes = MP_PixelCount(w, h) * 6;
    auto* edges = static_cast<uint16_t*>(std::malloc(bytes));
    // acc starts at zero because every pass adds into it; edges is fully written by the first row
    // pass.
    auto* acc = static_cast<uint16_t*>(std::calloc(bytes, 1));
    if (!edges || !acc ||
        MP_PrepareGeometry(w, h, SLightPaintControls::kGeometryRow, params) != MP_SUCCESS) {
        std::free(edges);
        std::free(acc);
        return MP_OUTOFMEMORY;
    }
    const float psf = params->previewscalingfactor;
    const SLightPaintControls k = MP_ReadLightPaintControls(params);
    // Passes held to the slider's range 1..10.
    const int32_t passes = int32_t(k.passes * 9.0f + 1.0f);
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, edges, params, 5);
    // The edge threshold runs 0..0.95 as contrast goes from 0 to 1.
    c.f[0] = k.contrast * 0.95f;
    // The first pass reads src and writes into edges, the context's destination; progress then
    // reaches a quarter of the span.
    MP_RunRowBands(MP_calcPixelLightPaint_Rows1, MP_FrameRecord(c), w, h, -1);
    MP_ReportProgress(handle, span * 0.25f + offset);
    // From here on the passes read edges and add into acc.
    c.source = edges;
    c.third = acc;
    for (int32_t i = 0; i < passes; ++i) {
        // The weight is 0.3 x psf^0.85, less 0.01 per pass: at psf = 1 it is 0.30 on the first
        // pass and 0.21 on the tenth.
        c.f[1] = float(std::pow(psf, 0.85f)) * (0.3f - float(i) * 0.01f);
        MP_RunRowBands(MP_calcPixelLightPaint_Rows2, MP_FrameRecord(c), w, h, -1);
        // The blur runs in place only between passes, so pass i adds a copy blurred i times;
        // progress moves from 0.25 to 0.75 of the span over the passes.
        if (i != passes - 1)
            MP_BoxBlurRGB48(MP_FloatToInt(psf * 30.0f), 2, w, h, edges, edges, 6, 6);
        MP_ReportProgress(handle,
                          ((float(i) + 1.0f) * 0.5f / float(passes) + 0.25f) * span + offset);
    }
    // The final pass reads the original again and mixes it with the accumulator.
    c.source = src;
    c.f[2] = (1.0f - k.saturation) * 2.0f - 1.0f;
    c.f[3] = (1.0f - psf * 0.3f) * (k.intensity * 6.0f);
    c.f[4] = k.sourceShare;
    MP_RunRowBands(MP_calcPixelLightPaint_Rows3, MP_FrameRecord(c), w, h, -1);
    MP_ReportProgress(handle, span + offset);
    // The result sits in acc, including the pixels copied from the source outside the geometry.
    std::memmove(dst, acc, bytes);
    std::free(edges);
    std::free(acc);
    return MP_SUCCESS;
}
