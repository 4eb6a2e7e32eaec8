// Soft detail, soft contour, per-channel glow and border light.
#include "MP_SoftDetail.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "image/MP_CachedTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The one job context of these kernels: RunSoft fills it and each worker reads it through
// t.context; its border field is set only by the border light entry.
SSoftJobContext g_ctx;

// Band interval of the heap entries' effect-pass progress reports.
constexpr int32_t kProgressEvery = 8;

const SSoftJobContext* Ctx(const TaskFuncParams& t)
{
    return static_cast<const SSoftJobContext*>(t.context);
}

// What one member of the family does differently.
struct SSoftSetup {
    // Strength value A: its sign picks the plane complement in the contour, glow and border plane
    // workers, and its magnitude weights the effect.
    float a = 0.0f;
    float blur = 0.0f;
    // Number of w x h int16 planes stored one after another; the per-channel glow uses 3, one per
    // channel.
    int32_t planes = 1;
    // Whether the plane blur may wrap in panorama mode; border light turns it off.
    bool wrap = true;
    float mapScale = 0.0f;  // strength of the chromaticity map
    int32_t layerRow = 3;
    int32_t geometryRow = SSoftDetailControls::kGeometryRow;
    // Table pass run before the plane pass; the default fills the gradation curve the workers
    // read, and border light substitutes its mask-curve pass.
    MP_TaskFunc table = MP_FillSplineLut_Rows;
    // Plane, masked and plain workers; every setup function sets all three.
    MP_TaskFunc plane = nullptr;
    MP_TaskFunc masked = nullptr;
    MP_TaskFunc plain = nullptr;
};

// border is not written here, so the border light entry copies its borders into g_ctx before
// RunSoft.
void FillContext(int32_t w, int32_t h, uint16_t* dst, MP_Params* params, int16_t* plane,
                 uint16_t* work, float a)
{
    g_ctx.width = w;
    g_ctx.height = h;
    g_ctx.params = params;
    g_ctx.source = dst;
    g_ctx.destination = dst;
    g_ctx.plane = plane;
    g_ctx.original = work;
    g_ctx.strength = a;
}

// The skeleton from the geometry to the effect pass on given buffers. The
// chromaticity map is made when a work buffer is given and the variant is
// above 0.
void RunSoft(int32_t w, int32_t h, uint16_t* dst, int32_t srcBpp, int32_t dstBpp, MP_Params* params,
             const SSoftSetup& s, int16_t* plane, uint16_t* work, int32_t progressEvery)
{
    MP_PrepareGeometry(w, h, s.geometryRow, params);
    // Without a work buffer no map is made: contour, glow and border light run without one and
    // their workers never read original, while the detail workers read it when the variant is 1 or
    // more.
    if (work && MP_GetTMVariant() > 0)
        MP_CalcChromaMap(s.mapScale, dst, work, w, h, srcBpp, dstBpp);
    TaskFuncParams t;
    t.params = params;
    t.context = &g_ctx;
    MP_RunTablePass(s.table, t);
    // Filled before the plane pass, which reads the source, the plane and the sign of strength;
    // the plane pass reports no progress.
    FillContext(w, h, dst, params, plane, work, s.a);
    MP_RunRowBands(s.plane, t, w, h, -1);
    const size_t n = MP_PixelCount(w, h);
    // Each plane is blurred on its own with 2 passes, plane i starting i x w x h values in.
    for (int32_t i = 0; i < s.planes; ++i)
        MP_SoftBlurPlane(plane + size_t(i) * n, w, h, s.blur, 2, s.wrap);
    FillContext(w, h, dst, params, plane, work, s.a);
    MP_SoftRunEffect(&g_ctx, params, s.layerRow, s.masked, s.plain, progressEvery);
}

bool ValidCall(int32_t w, int32_t h, const uint16_t* dst, const MP_Params* params)
{
    return w > 0 && h > 0 && dst && params;
}

// Heap plane storage (planes x w x h values) and optional work buffer.
int32_t RunHeap(int32_t w, int32_t h, uint16_t* dst, int32_t srcBpp, int32_t dstBpp,
                MP_Params* params, const SSoftSetup& s, bool withWork)
{
    if (!ValidCall(w, h, dst, params))
        return MP_OUTOFMEMORY;
    const size_t n = MP_PixelCount(w, h);
    // planes x w x h int16 values; work, when asked for, holds three uint16 per pixel.
    auto* plane = static_cast<int16_t*>(std::malloc(n * size_t(s.planes) * sizeof(int16_t)));
    uint16_t* work =
        withWork ? static_cast<uint16_t*>(std::malloc(n * 3 * sizeof(uint16_t))) : nullptr;
    // A failed allocation returns MP_OUTOFMEMORY with dst untouched; both buffers are freed either
    // way.
    const bool ok = plane && (work || !withWork);
    if (ok)
        RunSoft(w, h, dst, srcBpp, dstBpp, params, s, plane, work, kProgressEvery);
    std::free(plane);
    std::free(work);
    return ok ? MP_SUCCESS : MP_OUTOFMEMORY;
}

SSoftSetup DetailSetup(const MP_Params* p)
{
    const SSoftDetailControls k{MP_ReadSoftControls(p)};
    SSoftSetup s;
    // A = 2 s - 1 spans -1..1; the detail plane is never complemented, so a negative A instead
    // pulls the root ratio below 1 where a pixel is brighter than its surround.
    s.a = 2.0f * k.strength - 1.0f;
    // The added 0.01 keeps a blur when row 0 is 0: a 4000-pixel side gives 4000 x 0.01 x 0.5 = 20,
    // so radius 40.
    s.blur = 0.25f * k.blur + 0.01f;
    s.mapScale = k.blur;
    s.plane = MP_calcPixelSoftDetail_Rows3;
    s.masked = MP_calcPixelSoftDetail_Rows1;
    s.plain = MP_calcPixelSoftDetail_Rows2;
    return s;
}

SSoftSetup ContourSetup(const MP_Params* p)
{
    const SSoftContourControls k{MP_ReadSoftControls(p)};
    SSoftSetup s;
    // A = 6 s - 3, so s = 0, 0.5 and 1 give -3, 0 and 3.
    s.a = 6.0f * k.strength - 3.0f;
    s.blur = 0.05f * k.blur + 0.05f;
    s.mapScale = k.blur;
    s.geometryRow = SSoftContourControls::kGeometryRow;
    s.plane = MP_calcPixelSoftContour_Rows3;
    s.masked = MP_calcPixelSoftContour_Rows1;
    s.plain = MP_calcPixelSoftContour_Rows2;
    return s;
}

SSoftSetup RGBSetup(const MP_Params* p)
{
    const SSoftRGBContrastControls k{MP_ReadSoftControls(p)};
    SSoftSetup s;
    // A = 2 s is not negative for s >= 0, so the channel planes are then not complemented.
    s.a = 2.0f * k.strength;
    s.blur = 0.025f * k.blur + 0.005f;
    s.mapScale = k.blur;
    s.geometryRow = SSoftRGBContrastControls::kGeometryRow;
    s.planes = 3;
    s.plane = MP_calcPixelSoftRGBContrast_Rows3;
    s.masked = MP_calcPixelSoftRGBContrast_Rows1;
    s.plain = MP_calcPixelSoftRGBContrast_Rows2;
    return s;
}

SSoftSetup BorderSetup(const SSoftBorderlightControls& k)
{
    SSoftSetup s;
    s.a = 8.0f * k.strength - 4.0f;
    s.blur = 0.25f * k.blur + 0.05f;
    s.mapScale = k.blur;
    // No wrapping blur for border light, and its table pass fills the gradation table from mask
    // curve row 6 instead of the default spline pass.
    s.wrap = false;
    s.layerRow = 7;
    s.geometryRow = SSoftBorderlightControls::kGeometryRow;
    s.table = MP_calcPixelSoftBorderlight_Lut;
    s.plane = MP_calcPixelSoftBorderlight_Rows3;
    s.masked = MP_calcPixelSoftBorderlight_Rows1;
    s.plain = MP_calcPixelSoftBorderlight_Rows2;
    return s;
}

// Overlay-gain effect colour E = M min(X x, 1) + (1 - M) x.
inline MP_RGB GainEffect(MP_RGB o, float x, float m)
{
    // Example: o.g = 0.8, x = 1.5, m = 1 give min(1.2, 1) = 1, so at full weight the gained
    // channel is capped at white.
    const float k = 1.0f - m;
    return {m * std::min(x * o.r, 1.0f) + k * o.r, m * std::min(x * o.g, 1.0f) + k * o.g,
            m * std::min(x * o.b, 1.0f) + k * o.b};
}

// Masked scheme shared by the effect workers: geometry opacity, effect from
// Effect(o, j), layer method and opacity, geometry mix, store.
template <typename Effect>
void MaskedRows(TaskFuncParams t, int32_t layerRow, Effect effect)
{
    const SSoftJobContext* c = Ctx(t);
    const int32_t w = c->width;
    // The layer row comes from the caller: 3 for detail, contour and glow, 7 for border light, as
    // in their setups.
    const MP_BlendSetup bs = MP_GetBlendSetup(c->params, layerRow, w, c->height);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t j = size_t(y) * size_t(w) + size_t(x);
            uint16_t* px = c->destination + j * 3;
            const MP_RGB o = MP_LoadRGB(px);
            const float g = MP_BlendGeometry(bs, x, y);
            // A geometry weight of 0 or less keeps the pixel as loaded.
            if (g <= 0.0f)
                MP_StoreRGB(px, o);
            else
                MP_BlendStore(bs, o, effect(o, j), g, px);
        }
}

// Plain scheme for effects that stay within 0..1: effect stored directly.
template <typename Effect>
void PlainRows(TaskFuncParams t, Effect effect)
{
    const SSoftJobContext* c = Ctx(t);
    const int32_t w = c->width;
    // Used only by contour and glow, whose effects cap each gained channel at 1 before mixing.
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t j = size_t(y) * size_t(w) + size_t(x);
            uint16_t* px = c->destination + j * 3;
            MP_StoreRGB(px, effect(MP_LoadRGB(px), j));
        }
}

// Plain scheme with a gain on the raw channels: trunc(min(U v, 65535)),
// negatives held at 0. Gain(r, g, b, j) gets the raw values.
template <typename Gain>
void RawGainRows(TaskFuncParams t, Gain gain)
{
    const SSoftJobContext* c = Ctx(t);
    const int32_t w = c->width;
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t j = size_t(y) * size_t(w) + size_t(x);
            uint16_t* px = c->destination + j * 3;
            const float r = px[0], g = px[1], b = px[2];
            // gain gets the raw 0..65535 values and the pixel index; one factor scales all three
            // channels, each converted and held to 0..65535.
            const float u = gain(r, g, b, j);
            px[0] = uint16_t(MP_FloatToIntClamped(u * r, 0, 65535, 0));
            px[1] = uint16_t(MP_FloatToIntClamped(u * g, 0, 65535, 0));
            px[2] = uint16_t(MP_FloatToIntClamped(u * b, 0, 65535, 0));
        }
}

// Root ratio of the soft detail: V = A sqrt(L / (F + 0.001)) + (1 - A).
inline float DetailFactor(float a, float lum, float f)
{
    // Example: L = 0.5, F = 0.25 give q = sqrt(0.5 / 0.251), about 1.41; A = 1 gives V = 1.41, A =
    // -1 gives 0.59 and A = 0 gives 1. The root is taken in double.
    const float q = float(std::sqrt(double(lum / (f + 0.001f))));
    return a * q + (1.0f - a);
}

inline float PlaneValue(const SSoftJobContext* c, size_t j)
{
    return float(c->plane[j]) * MP_SOFT_INV32767;
}

// Per-channel glow: Ec = M min(Xc xc, 1) + (1 - M) xc against its own plane.
inline float GlowChannel(float x, float f, float d, float m)
{
    // The channel value stands in for the luminance in overlay and gain, so each channel is pushed
    // against its own blurred plane.
    const float g = MP_SoftGain(d, MP_SoftOverlay(x, f), x);
    return m * std::min(g * x, 1.0f) + (1.0f - m) * x;
}

// Border value in plane form, complemented for A < 0; held to 0..32767.
int32_t BorderPlaneValue(float v, bool invert)
{
    // Example: a border row of 0.25 is stored as v = 0.75, giving trunc(24575.25) = 24575, or 8192
    // complemented.
    int32_t q = MP_FloatToIntClamped(v * 32767.0f, 0, 32767, 0);
    return invert ? 32767 - q : q;
}

}  // namespace

// ---------------------------------------------------------------------------
// Plane workers
// ---------------------------------------------------------------------------

void MP_calcPixelSoftDetail_Rows3(TaskFuncParams t) { MP_SoftLuminancePlaneRows(t, false); }

namespace {

// Brightness (R + 2 G + B) >> 2 of pixel i.
inline int32_t ContourValue(const uint16_t* s, size_t i)
{
    // With weights 1, 2, 1 and >> 2 the value stays within 0..65535.
    return (int32_t(s[i * 3]) + 2 * int32_t(s[i * 3 + 1]) + int32_t(s[i * 3 + 2])) >> 2;
}

// Sign of the mean difference of vc to the n other pixels of a window
// whose values add up to sum (vc included), as a plane value.
inline int16_t ContourPlaneValue(int64_t sum, int32_t vc, int64_t n, bool invert)
{
    // u = n vc minus the sum of the others, so u / n is vc minus the others' mean truncated toward
    // zero: a pixel less than one unit from that mean counts as equal.
    int64_t u = n * vc - (sum - vc);
    // n is 0 only for a 1 x 1 image, where u is already 0 and the division is skipped.
    if (n > 0)
        u /= n;
    // Only three plane values result: 1, 16384 and 32767 for below, equal and above the mean;
    // complemented they are 32766, 16383 and 0.
    const int32_t t = u < 0 ? -16383 : (u > 0 ? 16383 : 0);
    return int16_t(invert ? 16383 - t : t + 16384);
}

}  // namespace

// Column sums over the rows of the 7 x 7 window first, then a sliding sum
// across the row: a fixed cost per pixel.
void MP_calcPixelSoftContour_Rows3(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const int32_t w = c->width, h = c->height;
    const uint16_t* s = c->source;
    const bool invert = c->strength < 0.0f;
    // One column-sum buffer per call, cleared for each row.
    std::vector<int64_t> column(size_t(w), 0);
    for (int32_t y = t.begin; y < t.end; ++y) {
        // The window's rows are clipped at the top and bottom edges.
        const int32_t y0 = std::max(0, y - 3), y1 = std::min(h - 1, y + 3);
        std::fill(column.begin(), column.end(), 0);
        for (int32_t yy = y0; yy <= y1; ++yy) {
            const size_t row = size_t(yy) * size_t(w);
            for (int32_t x = 0; x < w; ++x)
                column[size_t(x)] += ContourValue(s, row + size_t(x));
        }
        const int64_t rows = y1 - y0 + 1;
        int64_t sum = 0;
        // Primes the window with columns 0..2; the loop then adds column x + 3 and drops x - 4, so
        // the sum covers columns x - 3..x + 3 clipped to the image.
        for (int32_t x = 0; x <= std::min(w - 1, 2); ++x)
            sum += column[size_t(x)];
        const size_t row = size_t(y) * size_t(w);
        for (int32_t x = 0; x < w; ++x) {
            if (x + 3 < w)
                sum += column[size_t(x + 3)];
            if (x - 4 >= 0)
                sum -= column[size_t(x - 4)];
            // n = rows x cols - 1 other pixels: 15 at a corner of a large image, 48 inside.
            const int64_t cols = std::min(w - 1, x + 3) - std::max(0, x - 3) + 1;
            c->plane[row + size_t(x)] =
                ContourPlaneValue(sum, ContourValue(s, row + size_t(x)), rows * cols - 1, invert);
        }
    }
}

void MP_calcPixelSoftRGBContrast_Rows3(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const int32_t w = c->width;
    const size_t n = MP_PixelCount(w, c->height);
    const bool invert = c->strength < 0.0f;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(w);
        const uint16_t* s = c->source + row * 3;
        for (int32_t ch = 0; ch < 3; ++ch) {
            int16_t* out = c->plane + size_t(ch) * n + row;
            for (int32_t x = 0; x < w; ++x) {
                // Each channel halved into 0..32767, or 32767 - v / 2 when A is negative.
                const int32_t v = s[size_t(x) * 3 + size_t(ch)];
                out[x] = int16_t(invert ? 32767 - v / 2 : v >> 1);
            }
        }
    }
}

void MP_calcPixelSoftBorderlight_Rows3(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const int32_t w = c->width, h = c->height;
    const bool invert = c->strength < 0.0f;
    const int16_t vl = int16_t(BorderPlaneValue(c->border[0], invert));
    const int16_t vr = int16_t(BorderPlaneValue(c->border[1], invert));
    const int16_t vt = int16_t(BorderPlaneValue(c->border[2], invert));
    const int16_t vb = int16_t(BorderPlaneValue(c->border[3], invert));
    for (int32_t y = t.begin; y < t.end; ++y) {
        int16_t* out = c->plane + size_t(y) * size_t(w);
        // First and last rows take the top and bottom values, so the corners follow them; a
        // one-row image gets the top value.
        if (y == 0 || y == h - 1) {
            std::fill(out, out + w, y == 0 ? vt : vb);
            continue;
        }
        // Interior rows get 0x4000, the plane's middle, with left and right values at their ends;
        // the later blur spreads the edge values inward. In a one-column image the right value
        // overwrites the left.
        std::fill(out, out + w, int16_t(0x4000));
        out[0] = vl;
        out[w - 1] = vr;
    }
}

void MP_calcPixelSoftBorderlight_Lut(TaskFuncParams t)
{
    // Mask curve row 6: its even-indexed and odd-indexed entries go to the spline as two groups of
    // six; the band is held to 0..MP_LUT_SIZE.
    const float* r = t.params->p[SSoftBorderlightControls::kMaskCurveRow];
    MP_FillSplineLut(std::max(0, t.begin), std::min(MP_LUT_SIZE, t.end), MP_GetGradationTable(),
                     r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9], r[11]);
}

// ---------------------------------------------------------------------------
// Effect workers
// ---------------------------------------------------------------------------

void MP_calcPixelSoftDetail_Rows1(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const bool chroma = MP_GetTMVariant() >= 1;
    const float* curve = MP_GetGradationTable();
    // Per channel the root-ratio product is held to 0..1 and mixed with the original by the curve
    // weight.
    MaskedRows(t, 3, [c, chroma, curve](MP_RGB o, size_t j) {
        const float lum = MP_SoftRawLuminance(c->params, c->original, chroma, j * 3, o.r, o.g, o.b);
        const float v = DetailFactor(c->strength, lum, PlaneValue(c, j));
        const float m = MP_SoftCurveWeight(curve, lum), k = 1.0f - m;
        return MP_RGB{m * MP_Clamp01(v * o.r) + k * o.r, m * MP_Clamp01(v * o.g) + k * o.g,
                      m * MP_Clamp01(v * o.b) + k * o.b};
    });
}

void MP_calcPixelSoftDetail_Rows2(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const bool chroma = MP_GetTMVariant() >= 1;
    const float* curve = MP_GetGradationTable();
    // Raw form: the luminance is scaled by 1/65535 and the factor m V + (1 - m) scales the raw
    // channels.
    RawGainRows(t, [c, chroma, curve](float r, float g, float b, size_t j) {
        const float lum =
            MP_SoftRawLuminance(c->params, c->original, chroma, j * 3, r, g, b) * MP_INV65535;
        const float m = MP_SoftCurveWeight(curve, lum);
        return m * DetailFactor(c->strength, lum, PlaneValue(c, j)) + (1.0f - m);
    });
}

namespace {

// Soft contour effect: L = (r + 2 g + b) / 4 against the contour plane.
MP_RGB ContourEffect(const SSoftJobContext* c, const float* curve, MP_RGB o, size_t j)
{
    // The same 1, 2, 1 weights as the contour plane, on scaled values.
    const float lum = (o.r + 2.0f * o.g + o.b) * 0.25f;
    const float x = MP_SoftGain(std::fabs(c->strength), MP_SoftOverlay(lum, PlaneValue(c, j)), lum);
    return GainEffect(o, x, MP_SoftCurveWeight(curve, lum));
}

MP_RGB GlowEffect(const SSoftJobContext* c, const float* curve, MP_RGB o, size_t j)
{
    const size_t n = MP_PixelCount(c->width, c->height);
    const float d = std::fabs(c->strength);
    // The curve weight comes from the channel mean; all three channels share the gain weight D =
    // |A|.
    const float m = MP_SoftCurveWeight(curve, (o.r + o.g + o.b) * 0.3333f);
    const float fr = float(c->plane[j]) * MP_SOFT_INV32767;
    const float fg = float(c->plane[n + j]) * MP_SOFT_INV32767;
    const float fb = float(c->plane[2 * n + j]) * MP_SOFT_INV32767;
    return {GlowChannel(o.r, fr, d, m), GlowChannel(o.g, fg, d, m), GlowChannel(o.b, fb, d, m)};
}

MP_RGB BorderEffect(const SSoftJobContext* c, const float* curve, MP_RGB o, size_t j)
{
    // The channel mean serves as the luminance against the border plane.
    const float lum = (o.r + o.g + o.b) * 0.33333f;
    const float x = MP_SoftGain(std::fabs(c->strength), MP_SoftOverlay(lum, PlaneValue(c, j)), lum);
    return GainEffect(o, x, MP_SoftCurveWeight(curve, lum));
}

}  // namespace

void MP_calcPixelSoftContour_Rows1(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const float* curve = MP_GetGradationTable();
    MaskedRows(t, 3, [c, curve](MP_RGB o, size_t j) { return ContourEffect(c, curve, o, j); });
}

void MP_calcPixelSoftContour_Rows2(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const float* curve = MP_GetGradationTable();
    PlainRows(t, [c, curve](MP_RGB o, size_t j) { return ContourEffect(c, curve, o, j); });
}

void MP_calcPixelSoftRGBContrast_Rows1(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const float* curve = MP_GetGradationTable();
    MaskedRows(t, 3, [c, curve](MP_RGB o, size_t j) { return GlowEffect(c, curve, o, j); });
}

void MP_calcPixelSoftRGBContrast_Rows2(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const float* curve = MP_GetGradationTable();
    PlainRows(t, [c, curve](MP_RGB o, size_t j) { return GlowEffect(c, curve, o, j); });
}

void MP_calcPixelSoftBorderlight_Rows1(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const float* curve = MP_GetGradationTable();
    MaskedRows(t, 7, [c, curve](MP_RGB o, size_t j) { return BorderEffect(c, curve, o, j); });
}

void MP_calcPixelSoftBorderlight_Rows2(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const float* curve = MP_GetGradationTable();
    RawGainRows(t, [c, curve](float r, float g, float b, size_t j) {
        // Raw form of the border effect: the mean luminance is scaled by 1/65535 and the factor m
        // X + (1 - m) scales the raw channels.
        const float lum = (r + g + b) * 0.33333f * MP_INV65535;
        const float x =
            MP_SoftGain(std::fabs(c->strength), MP_SoftOverlay(lum, PlaneValue(c, j)), lum);
        const float m = MP_SoftCurveWeight(curve, lum);
        return m * x + (1.0f - m);
    });
}

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------

SSoftBorderlightControls MP_ReadSoftBorderlightControls(const MP_Params* params)
{
    SSoftBorderlightControls c;
    static_cast<SSoftControls&>(c) = MP_ReadSoftControls(params);
    // Borders come from rows 2..5 as 1 - p, so a row value of 0 gives 1.0, the full plane value
    // 32767.
    for (int32_t i = 0; i < 4; ++i)
        c.border[i] = 1.0f - params->p[2 + i][0];
    return c;
}

int32_t MP_calcPixelSoftDetail(int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t srcBpp,
                               int32_t dstBpp, MP_Params* params)
{
    if (!params)
        return MP_OUTOFMEMORY;
    // params is checked first because DetailSetup reads it before RunHeap checks.
    return RunHeap(w, h, dst, srcBpp, dstBpp, params, DetailSetup(params), true);
}

int32_t MP_CalcSoftDetailPass(int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t srcBpp,
                              int32_t dstBpp, MP_Params* params, int16_t* plane, uint16_t* work)
{
    // Caller buffers: the plane holds w x h int16 and work 3 w h uint16. The effect pass reports
    // no progress (-1); a single 1-of-1 report follows whether or not the pass ran.
    const bool ok = plane && work && ValidCall(w, h, dst, params);
    if (ok)
        RunSoft(w, h, dst, srcBpp, dstBpp, params, DetailSetup(params), plane, work, -1);
    MP_ReportKernelProgress(1, 1);
    return ok ? MP_SUCCESS : MP_OUTOFMEMORY;
}

int32_t MP_calcPixelSoftContour(int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t srcBpp,
                                int32_t dstBpp, MP_Params* params)
{
    if (!params)
        return MP_OUTOFMEMORY;
    // Contour and glow run without a work buffer.
    return RunHeap(w, h, dst, srcBpp, dstBpp, params, ContourSetup(params), false);
}

int32_t MP_calcPixelSoftRGBContrast(int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t srcBpp,
                                    int32_t dstBpp, MP_Params* params)
{
    if (!params)
        return MP_OUTOFMEMORY;
    return RunHeap(w, h, dst, srcBpp, dstBpp, params, RGBSetup(params), false);
}

int32_t MP_calcPixelSoftBorderlight(int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t srcBpp,
                                    int32_t dstBpp, MP_Params* params)
{
    if (!ValidCall(w, h, dst, params))
        return MP_OUTOFMEMORY;
    // One plane of 2 bytes per pixel from the scratch buffer, not freed here; with no work buffer,
    // no chromaticity map is made.
    auto* plane = static_cast<int16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 2));
    if (!plane)
        return MP_OUTOFMEMORY;
    const SSoftBorderlightControls k = MP_ReadSoftBorderlightControls(params);
    // FillContext leaves border alone, so the borders are copied into g_ctx before the plane pass
    // reads them.
    std::copy(k.border, k.border + 4, g_ctx.border);
    RunSoft(w, h, dst, srcBpp, dstBpp, params, BorderSetup(k), plane, nullptr, kProgressEvery);
    return MP_SUCCESS;
}
