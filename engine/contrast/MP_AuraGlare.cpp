// Aura and veiling glare: entries, table worker and row workers.
#include "contrast/MP_AuraGlare.h"

#include "MP_Blend.h"
#include "MP_BlendRows.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"
#include "contrast/MP_Smoothing.h"
#include "denoise/MP_DifferenceTables.h"
#include "image/MP_BoxBlur.h"
#include "image/MP_Statistics.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

// The veiling glare mask curve row (2).
constexpr int32_t kCurveRow = SVeilingGlareControls::kCurveRow;
constexpr int32_t kLayerRow = 3;
constexpr int32_t kGeometryRow = SVeilingGlareControls::kGeometryRow;
// Both effects share geometry row 4, so one constant serves both.
static_assert(SGaussAuraControls::kGeometryRow == kGeometryRow);
constexpr MP_FrameRows kFrameRows = {kLayerRow, kGeometryRow};

// Comparisons with NaN are false, so NaN yields 0.
float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// Truncates to a 16-bit table index; for example 1234.9 gives 1234. Negatives and NaN give 0, and
// values from 65535 up give 65535.
inline int32_t Index16(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v < 65535.0f ? int32_t(v) : 65535;
}

inline uint16_t Store16(float v) { return uint16_t(Index16(v)); }

// ---------------------------------------------------------------------------
// GaussAura
// ---------------------------------------------------------------------------
struct SAuraJob : SPostJobContext {
    float intensity = 0.0f;  // I
};
SAuraJob g_auraJob;

// Y screened with b and mixed by I, clamped to 0..1.
inline float Aura(float y, float b, float i)
{
    // Screen of y with b, then a mix by i; for example y = 0.5, b = 0.5 screens to 0.75, and i =
    // 0.5 gives 0.625.
    return MP_Clamp01(y + i * ((1.0f - (1.0f - y) * (1.0f - b)) - y));
}

template <bool Blend>
void AuraRows(const TaskFuncParams& t)
{
    const auto& c = *static_cast<const SAuraJob*>(t.context);
    const float* gamma = MP_GetGammaTable();
    const float in = c.intensity;
    const size_t stride = size_t(c.width) * 3;
    MP_BlendRowsOf<Blend, EMPOutside::Copy>(
        t, c, kLayerRow,
        [&](int32_t y, const uint16_t* s, uint16_t* d) {
            // Row y of the blurred copy held in c.third.
            const uint16_t* b = c.third + size_t(y) * stride;
            for (size_t i = 0; i < stride; ++i)
                d[i] = MP_StoreSampleUnclamped(Aura(gamma[s[i]], MP_SampleToFloat(b[i]), in));
        },
        [&](int32_t y, int32_t x, MP_RGB o) {
            const MP_RGB bl = MP_LoadRGB(c.third + size_t(y) * stride + size_t(x) * 3);
            return MP_RGB{Aura(gamma[Index16(o.r * 65535.0f)], bl.r, in),
                          Aura(gamma[Index16(o.g * 65535.0f)], bl.g, in),
                          Aura(gamma[Index16(o.b * 65535.0f)], bl.b, in)};
        });
}

// ---------------------------------------------------------------------------
// VeilingGlare
// ---------------------------------------------------------------------------
SSmoothJob g_glareJob;

// One channel c (16-bit units, or 0..1 with scale 1) pushed away from its
// mean: K = s e + (1 - s) c, held to 0..top.
inline float Glare(float c, float mean, float s, const float* gamma, float scale, float top)
{
    // Moves c away from the mean by scale x gamma of the difference, with the difference expressed
    // as a 16-bit index. For example scale 65535, c = 20000, mean 30000 gives index 10000 and e =
    // 20000 - 65535 x gamma[10000].
    float e;
    if (mean > c)
        e = c - scale * gamma[Index16((mean - c) * (65535.0f / scale))];
    else
        e = c + scale * gamma[Index16((c - mean) * (65535.0f / scale))];
    const float k = s * e + (1.0f - s) * c;
    return k < 0.0f ? 0.0f : (k > top ? top : k);
}

// The processed colour of one pixel in the units of o; a window without
// samples keeps the pixel.
inline MP_RGB GlareColour(const SFootprintSums& sm, MP_RGB o, float s, float m, const float* gamma,
                          float scale)
{
    // The negated test also catches a NaN weight sum.
    if (!(sm.w > 0.0f))
        return o;
    // The channel upper limit: 1 for 0..1 colours, 65535 for raw samples.
    const float top = scale;
    const MP_RGB k = {Glare(o.r, sm.r / sm.w, s, gamma, scale, top),
                      Glare(o.g, sm.g / sm.w, s, gamma, scale, top),
                      Glare(o.b, sm.b / sm.w, s, gamma, scale, top)};
    // m, the mask curve at the pixel's luminance, mixes the processed colour with the original.
    const float u = 1.0f - m;
    return {k.r * m + o.r * u, k.g * m + o.g * u, k.b * m + o.b * u};
}

template <bool Blend>
void GlareRows(const TaskFuncParams& t)
{
    const auto& c = *static_cast<const SSmoothJob*>(t.context);
    const float* gamma = MP_GetGammaTable();
    const float s = c.strength;
    MP_BlendSetup bs;
    // The setup is only built for the blended variant; the plain one never reads bs.
    if constexpr (Blend)
        bs = MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height);
    MP_FootprintRows<Blend, false>(
        c, t, c.diffReciprocal, nullptr,
        [&](int32_t x, int32_t y, size_t i, const SFootprintSums& sm) {
            const uint16_t* sp = c.source + 3 * i;
            uint16_t* dp = c.destination + 3 * i;
            const float m = c.mask[c.luminance[i]];
            if constexpr (Blend) {
                const float g = MP_BlendGeometry(bs, x, y);
                if (g <= 0.0f) {
                    MP_CopyPixel(dp, sp);
                    return;
                }
                const MP_RGB o = MP_LoadRGB(sp);
                MP_BlendStore(bs, o, GlareColour(sm, o, s, m, gamma, 1.0f), g, dp);
            } else {
                // The plain path stays in 16-bit units, hence scale 65535 and Store16.
                const MP_RGB o = {float(sp[0]), float(sp[1]), float(sp[2])};
                const MP_RGB e = GlareColour(sm, o, s, m, gamma, 65535.0f);
                dp[0] = Store16(e.r);
                dp[1] = Store16(e.g);
                dp[2] = Store16(e.b);
            }
        });
}

}  // namespace

void MP_calcPixelGaussAura_Rows1(TaskFuncParams t) { AuraRows<true>(t); }
void MP_calcPixelGaussAura_Rows2(TaskFuncParams t) { AuraRows<false>(t); }

// Mask curve (row 2), gamma table (i k)^(1 - s/2) and range table
// 1 / (i k + 0.01) for the entries of the slice.
void MP_calcPixelVeilingGlare_Lut(TaskFuncParams t)
{
    // Clamps the slice to the table, so slices outside 0..MP_LUT_SIZE do nothing.
    const int32_t begin = std::max(0, t.begin);
    const int32_t end = std::min(MP_LUT_SIZE, t.end);
    if (begin >= end)
        return;
    const float* r = t.params->p[kCurveRow];
    // Passes the even-indexed entries of the curve row first, then the odd-indexed ones.
    MP_FillSplineLut(begin, end, MP_GetGradationTable(), r[0], r[2], r[4], r[6], r[8], r[10], r[1],
                     r[3], r[5], r[7], r[9], r[11]);
    MP_CalcPowerTable_Lut(t);  // exponent from the context's gammaExponent
    float* range = MP_GetDifferenceReciprocalTable();
    for (int32_t i = begin; i < end; ++i) {
        // Written at i and -i so that negative differences index the same value; i = 0 gives 100
        // and i = 65535 gives about 0.99.
        const float v = 1.0f / (float(i) * MP_INV65535 + 0.01f);
        range[i] = v;
        range[-i] = v;
    }
}

void MP_calcPixelVeilingGlare_Rows1(TaskFuncParams t) { GlareRows<true>(t); }
void MP_calcPixelVeilingGlare_Rows2(TaskFuncParams t) { GlareRows<false>(t); }

SGaussAuraControls MP_ReadGaussAuraControls(const MP_Params* params)
{
    return {Unit(params->p[1][0]), Unit(params->p[2][0])};
}

SVeilingGlareControls MP_ReadVeilingGlareControls(const MP_Params* params)
{
    return {Unit(params->p[1][0])};
}

int32_t MP_calcPixelGaussAura(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    // The geometry sets as they were before preparing them (which may write
    // the row) serve the stretch at the end.
    float geometry[MP_MAX_PARAMETERSETS];
    std::memcpy(geometry, p->p[kGeometryRow], sizeof(geometry));
    SAuraJob& c = g_auraJob;
    c = SAuraJob{};
    std::unique_ptr<uint16_t[]> blurred;
    // When start.run is false, start.result is returned with nothing processed.
    const MP_FrameStart start = MP_GaussBlurBegin(c, kFrameRows, w, h, src, dst, p, blurred);
    if (!start.run)
        return start.result;
    const SGaussAuraControls k = MP_ReadGaussAuraControls(p);
    c.intensity = k.intensity;
    // Exponent from 1 (darken 0) to 4 (darken 1) for the power table.
    c.gammaExponent = k.darken * 3.0f + 1.0f;
    MP_FrameRunTable(MP_CalcPowerTable_Lut, c, MP_LUT_SIZE);
    MP_GaussBlurCopy(c);
    // Rows2 is the unblended row worker and Rows1 the blended one.
    MP_FrameRunRows(MP_calcPixelGaussAura_Rows2, MP_calcPixelGaussAura_Rows1, c, 4);
    // The blurred copy is released before the stretch, which does not read it.
    blurred.reset();
    // Stretch the aura to full range within the same geometry: a plain layer
    // at full opacity in row 0, the geometry in row 1.
    std::memset(p->p, 0, sizeof(p->p));
    p->p[0][1] = 100.0f;
    std::memcpy(p->p[1], geometry, sizeof(geometry));
    // The output's luminance range feeds the automatic black and white point, which then rewrites
    // dst in place.
    MP_GetLuminanceRange(float(w), float(h), dst, &p->lummin, &p->lummax);
    MP_calcPixelautomaticbwpoint(w, h, dst, dst, sbpp, dbpp, p);
    return MP_SUCCESS;
}

int32_t MP_calcPixelVeilingGlare(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    SSmoothJob& c = g_glareJob;
    c = SSmoothJob{};
    MP_SmoothFillWindow(c, w, h, src, p);
    c.strength = MP_ReadVeilingGlareControls(p).strength;
    // For example strength 1 gives exponent 0.5 and strength 0 gives 1.
    c.gammaExponent = 1.0f - c.strength * 0.5f;
    // The mask reads the gradation table that the Lut pass fills from the curve row.
    c.mask = MP_GetGradationTable();
    return MP_SmoothRun(c, w, h, dst, p, kGeometryRow, kLayerRow, MP_calcPixelVeilingGlare_Lut,
                        MP_calcPixelVeilingGlare_Rows1, MP_calcPixelVeilingGlare_Rows2);
}
