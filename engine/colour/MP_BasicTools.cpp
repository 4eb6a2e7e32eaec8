// Tonal kernels: brightness, contrast and gamma under a tone mask
// (BasicTools), highlight recovery over a blurred luminance
// (HighlightRecover) and highlight compression toward a log-power curve
// (HighlightProtect).
//
// BasicTools: row 0 "Helligkeit", 1 "Kontrast", 2 "Gamma Korrektur",
// 3 "Maskierung" (curve), 4 layer, 5 geometry.
// HighlightRecover: row 0 "Stärke", 1 "Glättung", 2 "Kontrast" (hidden),
// 3 layer, 4 geometry.
// HighlightProtect: row 0 iterations, 1 highlight weight, 2 curve value,
// 3 layer, 4 geometry.
#include "MP_BasicTools.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "denoise/MP_DeNoiseGapfill.h"
#include "image/MP_BoxBlur.h"
#include "image/MP_CachedTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The layer rows are given here, while the geometry rows come from the controls structs. That way
// the frame start and the control readers agree on the row layout.
constexpr int32_t kBasicLayerRow = 4;
constexpr int32_t kBasicGeometryRow = SBasicToolsControls::kGeometryRow;
constexpr int32_t kHighlightLayerRow = 3;
constexpr int32_t kHighlightGeometryRow = SHighlightProtectControls::kGeometryRow;
// Both highlight kernels start their frame with kHighlightLayerRow and kHighlightGeometryRow, so
// Recover's declared geometry row must equal Protect's.
static_assert(SHighlightRecoverControls::kGeometryRow == kHighlightGeometryRow);
// The progress step per iteration is 0.25 of the span, which matches four iterations.
constexpr int32_t kRecoverIterations = 4;

// The three kernels share this one context, and each call overwrites its fields through
// MP_ColourBeginFrame.
SColourJobContext g_job;

// Tables A (luminance power) and S (square) of the recovery.
int32_t g_recoverPower[MP_LUT_SIZE];
// RecoverTables_Lut fills both tables before any row worker reads them. Square[i] is
// trunc((i/65535)^2 x 65535), so i = 32768 gives 16384.
int32_t g_recoverSquare[MP_LUT_SIZE];

// ---------------------------------------------------------------------------
// BasicTools. Slots: f[0] brightness b, f[1] contrast k.
// ---------------------------------------------------------------------------
struct SBasicToolsEffect {
    // This is the power table, read at index trunc(t x 65535) once t is held to 0..1.
    const float* power;
    // This is the tone-mask table. It gives each pixel's weight w from its luminance.
    const float* curve;
    // b and k are copied from context slots f[0] and f[1], and lr, lg, lb are the luminance
    // weights from the parameter block.
    float b, k, lr, lg, lb;
    SBasicToolsEffect(const SColourJobContext& c, const MP_Params& p)
        : power(MP_GetColourPowerTable()), curve(MP_GetColourCurveTable()), b(c.f[0]), k(c.f[1]),
          lr(p.lumr), lg(p.lumg), lb(p.lumb)
    {
    }
    // Channel applies contrast around 0.5 plus the brightness shift f, then the power table, and
    // blends each stage with x by w. With w = 0 it returns x unchanged. For example, x = 0.5, w =
    // 1, k = 2, f = 0.1 gives t = 0.7, which reads power[45874].
    float Channel(float x, float w, float f) const
    {
        float t = w * (0.5f + k * ((x + f) - 0.5f)) + (1.0f - w) * x;
        // A NaN t fails this test and becomes 0, so the index stays in the table.
        t = t > 0.0f ? t : 0.0f;
        t = t < 1.0f ? t : 1.0f;
        return w * power[int32_t(t * 65535.0f)] + (1.0f - w) * x;
    }
    // The second argument is not used.
    MP_RGB operator()(MP_RGB o, const uint16_t*) const
    {
        const float l = o.g * lg + o.r * lr + o.b * lb;
        // The brightness and contrast change applies only as far as the mask curve weights this
        // pixel's luminance.
        const float w = curve[MP_ColourMaskedIndex(l)];
        const float f = w * b;
        return {Channel(o.r, w, f), Channel(o.g, w, f), Channel(o.b, w, f)};
    }
};

// ---------------------------------------------------------------------------
// HighlightProtect. Slots: f[0] highlight weight k.
// ---------------------------------------------------------------------------
struct SHighlightProtectEffect {
    const float* table;
    float k, lr, lg, lb;
    SHighlightProtectEffect(const SColourJobContext& c, const MP_Params& p)
        : table(MP_GetColourPowerTable()), k(c.f[0]), lr(p.lumr), lg(p.lumg), lb(p.lumb)
    {
    }
    // Pixels whose luminance lies outside the open range (0, 1), NaN included, pass through
    // unchanged.
    MP_RGB operator()(MP_RGB o, const uint16_t*) const
    {
        const float l = o.g * lg + o.r * lr + o.b * lb;
        if (!(l > 0.0f && l < 1.0f))
            return o;
        // A white pixel whose luminance rounds below 1 has D = 0; its
        // channel terms are all 0, so its weight is 0 rather than 0/0.
        const float d = (1.0f - o.r) + (1.0f - o.g) + (1.0f - o.b);
        // wm is the average of c(1 - c) over the channels, each weighted by its share of the total
        // headroom 1 - c.
        const float wm =
            d > 0.0f ? o.g * (1.0f - o.g) / d + o.r * (1.0f - o.r) / d + o.b * (1.0f - o.b) / d
                     : 0.0f;
        // The cube ties the change to brightness: l = 0.5 gives l3 = 0.125, so dark pixels keep
        // nearly all of their original value through rest.
        const float l3 = l * l * l;
        const float m = k * l3;
        // Dividing by l is fine here because l > 0 was checked above.
        const float n = wm * m / l + (1.0f - m);
        const float tr = table[MP_ColourIndex(o.r)], tg = table[MP_ColourIndex(o.g)],
                    tb = table[MP_ColourIndex(o.b)];
        const float sum = tr + tg + tb;
        // u rescales the mapped channels so their sum equals the original sum. If the mapped sum
        // is zero, u is 1.
        const float u = sum > 0.0f ? (o.r + o.g + o.b) / sum : 1.0f;
        const float rest = (1.0f - l3) * n;
        // Each channel blends its clipped mapped value (weight l3) with its original (weight
        // rest).
        return {l3 * std::min(1.0f, u * tr) + rest * o.r, l3 * std::min(1.0f, u * tg) + rest * o.g,
                l3 * std::min(1.0f, u * tb) + rest * o.b};
    }
};

// ---------------------------------------------------------------------------
// HighlightRecover. Slots: f[0] luminance exponent e, f[1] strength s;
// luminance = the plane, original = the chroma map (or null), source = the
// working image.
// ---------------------------------------------------------------------------
void RecoverTables_Lut(TaskFuncParams t)
{
    const double e = double(static_cast<const SColourJobContext*>(t.context)->f[0]);
    // The loop is held to the table range whatever band it is given.
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i) {
        const double x = double(float(i) * MP_INV65535);
        // An exponent outside the slider's range must not leave 0..65535.
        const float a = std::clamp(float(std::pow(x, e)), 0.0f, 1.0f);
        // std::clamp passes a NaN through, so this test is what keeps a NaN power out of the
        // table.
        g_recoverPower[i] = std::isnan(a) ? 0 : int32_t(a * 65535.0f);
        g_recoverSquare[i] = int32_t(float(x * x) * 65535.0f);
    }
}

// This maps the luminance plane in place through the power table. It needs the plane already
// written by MP_CalcLuminancePlaneChroma_Rows.
void RecoverLuminanceMap_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    const size_t w = size_t(c.width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* l = c.luminance + size_t(y) * w;
        for (size_t x = 0; x < w; ++x)
            l[x] = uint16_t(g_recoverPower[l[x]]);
    }
}

// This recovers the working image in place using 14-bit fixed-point weights (16384 = 1).
void RecoverRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    // s14 is the strength x 16384, from 0 to 16384 after the control reader's clamp.
    const int32_t s14 = c.n[0];
    const float* sqrtTable = MP_GetSqrtTable();
    const size_t w = size_t(c.width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* px = c.source + size_t(y) * w * 3;
        const uint16_t* v = c.luminance + size_t(y) * w;
        for (size_t x = 0; x < w; ++x, px += 3) {
            // a is s14 x v / 65536; with s = 1 and v = 65535 this gives a = 16383.
            const int32_t a = (s14 * int32_t(v[x])) >> 16;
            const int32_t m = 16384 - a;
            // The sqrt table is indexed by the weighted luminance (px[0] + 2 px[1] + px[2]) / 4,
            // which stays within 0..65535.
            const int32_t l = int32_t(
                sqrtTable[(int32_t(px[2]) + 2 * int32_t(px[1]) + int32_t(px[0])) >> 2] * 16384.0f);
            const int32_t o = 16384 - l;
            for (int32_t k = 0; k < 3; ++k) {
                const int32_t X = px[k];
                // The inner term mixes the squared value and X by a. With a = m = 8192 and X =
                // 32768 it gives 24576, halfway between square (16384) and X. The outer term mixes
                // that result with X by l.
                const int32_t r = (o * X + l * ((a * g_recoverSquare[X] + m * X) >> 14)) >> 14;
                // The clamp keeps the result a valid 16-bit channel.
                px[k] = uint16_t(std::clamp(r, 0, 65535));
            }
        }
    }
}

// Blurs the plane in place: wrapping in panorama mode. A failing blur
// leaves the plane as it is.
void BlurPlane(int32_t w, int32_t h, uint16_t* plane, int32_t r)
{
    // In panorama mode the plane blur gets a zeroed parameter block holding the radius and the
    // value 2. Otherwise the direct box blur runs with the radius.
    if (MP_GetPanoramaMode() != 0) {
        static MP_Params blur;
        std::memset(&blur, 0, sizeof(blur));
        blur.p[0][0] = float(r);
        blur.p[1][0] = 2.0f;
        MP_BoxBlurPlaneU16(w, h, plane, plane, 2, 2, &blur);
    } else {
        MP_BoxBlurU16(r, 2, w, h, plane, plane, 2, 2);
    }
}

// One recovery iteration on the working image.
void RecoverIteration(SColourJobContext& c, uint16_t* input, uint16_t* chroma, float strength,
                      int32_t radius, uint16_t* plane)
{
    // The chroma map is computed only when MP_GetTMVariant reports a positive variant; otherwise
    // original is null.
    const bool useChroma = MP_GetTMVariant() > 0;
    if (useChroma)
        MP_CalcChromaMap(strength, input, chroma, c.width, c.height, 6, 6);
    c.luminance = plane;
    c.original = useChroma ? chroma : nullptr;
    TaskFuncParams tfp;
    tfp.params = c.params;
    tfp.context = &c;
    // The order matters: luminance plane, then power mapping, then blur, then recovery. Each step
    // reads what the previous one wrote. Because c.source is the working copy, iterations
    // compound.
    MP_RunRowBands(MP_CalcLuminancePlaneChroma_Rows, tfp, c.width, c.height, -1);
    MP_RunRowBands(RecoverLuminanceMap_Rows, tfp, c.width, c.height, -1);
    BlurPlane(c.width, c.height, plane, radius);
    MP_RunRowBands(RecoverRows, tfp, c.width, c.height, -1);
}

}  // namespace

SBasicToolsControls MP_ReadBasicToolsControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0], params->p[2][0]};
}

SHighlightProtectControls MP_ReadHighlightProtectControls(const MP_Params* params)
{
    // The pass count works out as p = 0 gives 1, p = 0.5 gives 5, and p = 1 or more gives 10. A
    // NaN fails the first test and gives 1.
    const float passes = params->p[0][0] * 9.0f + 1.0f;
    const int32_t n = passes > 1.0f ? (passes < 10.0f ? int32_t(passes) : 10) : 1;
    return {n, params->p[1][0], params->p[2][0]};
}

SHighlightRecoverControls MP_ReadHighlightRecoverControls(const MP_Params* params)
{
    return {MP_Clamp01(params->p[0][0]), params->p[1][0], params->p[2][0]};
}

// The two row workers differ only in the template flag, and MP_ColourRunRows decides which one
// runs.
void MP_calcPixelBasicTools_Rows1(TaskFuncParams t)
{
    MP_ColourPixelRows<SBasicToolsEffect, true>(t);
}
void MP_calcPixelBasicTools_Rows2(TaskFuncParams t)
{
    MP_ColourPixelRows<SBasicToolsEffect, false>(t);
}

int32_t MP_calcPixelBasicTools(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kBasicLayerRow, kBasicGeometryRow}, w, h, src, dst, params);
    // When the frame start decides not to run, its own result is returned unchanged.
    if (!start.run)
        return start.result;
    const SBasicToolsControls in = MP_ReadBasicToolsControls(params);
    // Brightness 0..1 maps to -1..1 and contrast to 0..2. For gamma: 0 gives q = 1.995, squared to
    // 3.98; 0.5 gives 1.0; 1 gives 0.005.
    const float b = (in.brightness - 0.5f) * 2.0f;
    const float k = in.contrast * 2.0f;
    const float q = (1.0f - in.gamma) * 1.99f + 0.005f;
    const float gamma = q < 1.0f ? q : q * q;
    c.f[0] = b;
    c.f[1] = k;
    c.f[2] = gamma;
    // The exponent is stored in gammaExponent as well, before the tables are built.
    c.gammaExponent = gamma;
    // Both tables must be filled before the row workers run.
    MP_FrameRunTable(MP_CalcPowerTable_Lut, c);
    MP_FrameRunTable(MP_calcPixelDeNoiseGapfill_Lut, c);
    MP_ColourRunRows(MP_calcPixelBasicTools_Rows2, MP_calcPixelBasicTools_Rows1, c);
    return MP_SUCCESS;
}

void MP_calcPixelHighlightProtect_Rows(TaskFuncParams t)
{
    MP_ColourPixelRows<SHighlightProtectEffect, true>(t);
}

int32_t MP_calcPixelHighlightProtect(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kHighlightLayerRow, kHighlightGeometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    const SHighlightProtectControls k = MP_ReadHighlightProtectControls(params);
    const int32_t n = k.passes;
    // Each extra pass weakens the curve. With curve = 1, n = 1 gives u ≈ 0.69 and n = 10 gives u ≈
    // 0.57.
    const float u = 0.25f + 0.45f * std::sqrt(float(20 - n) / 20.0f) * k.curve;
    c.f[0] = k.weight;
    MP_LogPowerFromValue(u, &c.logPower, &c.logScale);
    MP_FrameRunTable(MP_CalcLogPowerTable_Lut, c);
    for (int32_t i = 0; i < n; ++i) {
        // The first pass reads the source; later passes read and rewrite dst, so the passes
        // compound.
        c.source = i == 0 ? src : dst;
        MP_ColourRunRows(MP_calcPixelHighlightProtect_Rows, MP_calcPixelHighlightProtect_Rows, c,
                         -1);
    }
    return MP_SUCCESS;
}

int32_t MP_calcPixelHighlightRecover(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kHighlightLayerRow, kHighlightGeometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    const SHighlightRecoverControls k = MP_ReadHighlightRecoverControls(params);
    const float s = k.strength;
    // Smoothing 0 gives 0.001 and smoothing 1 gives 0.151.
    const float f = k.smoothing * k.smoothing * 0.15f + 0.001f;
    const float e = k.contrast + 1.0f;
    const size_t pixels = MP_PixelCount(w, h);
    auto* plane = static_cast<uint16_t*>(std::malloc(pixels * sizeof(uint16_t)));
    auto* chroma = static_cast<uint16_t*>(std::malloc(pixels * 3 * sizeof(uint16_t)));
    // The scratch buffer holds pixels x 6 bytes, which is one three-channel 16-bit copy. It is not
    // freed here.
    auto* work = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 6));
    // std::free ignores a null pointer, so the allocations that did succeed are released.
    if (!plane || !chroma || !work) {
        std::free(plane);
        std::free(chroma);
        return MP_OUTOFMEMORY;
    }
    c.source = work;
    c.f[0] = e;
    c.n[0] = int32_t(s * 16384.0f);
    MP_FrameRunTable(RecoverTables_Lut, c);
    // The iterations alter only this copy of the source.
    std::memcpy(work, src, pixels * 3 * sizeof(uint16_t));
    const float blur = float(std::max(w, h)) * f * 0.5f;
    // The blur radius is twice the truncated half-extent. For example, 4000 pixels with smoothing
    // 0.5 gives blur = 77 and radius = 154. A NaN or non-positive blur gives 0, and the cap keeps
    // the int conversion in range.
    const int32_t radius = blur > 0.0f ? 2 * int32_t(std::min(blur, 1.0e8f)) : 0;
    for (int32_t i = 1; i <= kRecoverIterations; ++i) {
        // Chroma is always computed from the untouched source, while the luminance and recovery
        // work on the copy.
        RecoverIteration(c, src, chroma, s, radius, plane);
        MP_ReportProgress(MP_GetProgressHandle(),
                          MP_GetProgressOffset() + float(i) * MP_GetProgressSpan() * 0.25f);
    }
    c.source = src;
    // The final blend takes the recovered copy as its third image against the original source.
    c.third = work;
    MP_FrameFinalBlend(c);
    std::free(plane);
    std::free(chroma);
    return MP_SUCCESS;
}
