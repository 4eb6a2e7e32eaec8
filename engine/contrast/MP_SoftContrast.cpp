// Soft contrast and luminance contrast, and the shared parts of the soft
// family (plane, blur, effect pass).
#include "MP_SoftContrast.h"

#include "MP_Blend.h"
#include "MP_Controls.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "denoise/MP_DeNoiseGapfill.h"
#include "image/MP_BoxBlur.h"
#include "image/MP_CachedTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The one job context of these kernels: RunSkeleton fills it and each row worker reads it back
// through t.context, so its fields keep the last run's values between calls.
SSoftJobContext g_ctx;

// Band interval of the effect pass's progress reports; the plane pass is run with -1 and reports
// none.
constexpr int32_t kProgressEvery = 8;

const SSoftJobContext* Ctx(const TaskFuncParams& t)
{
    return static_cast<const SSoftJobContext*>(t.context);
}

// What one soft contrast call works with.
struct SSoftRun {
    // Strength value A: its sign picks the plain or complemented luminance plane, and its
    // magnitude is the gain weight D. Soft contrast maps row 1 s to 8 s - 4, so s = 0, 0.5 and 1
    // give -4, 0 and 4.
    float a = 0.0f;
    // Blur factor B of MP_SoftBlurPlane, which scales it by the image's longer side; passes is the
    // box pass count, 3 for luminance contrast.
    float blur = 0.0f;
    int32_t passes = 2;
    float mapScale = 0.0f;
    float gammaExponent = 1.0f;  // luminance contrast only
    int32_t layerRow = 3;
    int32_t geometryRow = SSoftContrastControls::kGeometryRow;
};

SSoftRun SoftContrastRun(const MP_Params* p)
{
    const SSoftContrastControls k{MP_ReadSoftControls(p)};
    SSoftRun c;
    c.a = 8.0f * k.strength - 4.0f;
    c.blur = 0.25f * k.blur;
    c.mapScale = k.blur;
    return c;
}

SSoftRun LuminanceContrastRun(const MP_Params* p)
{
    const SLuminanceContrastControls k = MP_ReadLuminanceContrastControls(p);
    SSoftRun c;
    // A = -2 s, so a strength in 0..1 gives A in -2..0: the plane is complemented and the screen
    // strength sqrt(-A/2) equals sqrt(s), e.g. s = 0.5 gives A = -1 and about 0.707.
    c.a = 2.0f * (1.0f - k.strength) - 2.0f;
    // The 0.001 keeps the blur factor above zero when the blur row is 0.
    c.blur = (k.blur + 0.001f) * 0.25f;
    c.passes = 3;
    c.mapScale = k.strength;
    const float g = 2.0f * (1.0f - k.gamma);
    // g = 2 (1 - gamma) is mapped linearly to 0.1..1 below 1 and cubed above, both giving 1 at g =
    // 1; gamma 1, 0.5 and 0 give 0.1, 1 and 8.
    c.gammaExponent = g <= 1.0f ? 0.9f * g + 0.1f : g * g * g;
    c.layerRow = 4;
    c.geometryRow = SLuminanceContrastControls::kGeometryRow;
    return c;
}

// Source and destination both name dst, so the family reads and writes the destination in place;
// original carries the chromaticity map buffer.
void FillContext(SSoftJobContext* ctx, int32_t w, int32_t h, uint16_t* dst, MP_Params* params,
                 int16_t* plane, uint16_t* work, float a)
{
    ctx->width = w;
    ctx->height = h;
    ctx->params = params;
    ctx->source = dst;
    ctx->destination = dst;
    ctx->plane = plane;
    ctx->original = work;
    ctx->strength = a;
}

// Steps 3 to 8 of the family skeleton on given buffers.
void RunSkeleton(int32_t w, int32_t h, uint16_t* dst, int32_t srcBpp, int32_t dstBpp,
                 MP_Params* params, int16_t* plane, uint16_t* work, const SSoftRun& c,
                 bool luminanceContrast, MP_TaskFunc masked, MP_TaskFunc plain,
                 int32_t progressEvery)
{
    MP_PrepareGeometry(w, h, c.geometryRow, params);
    // The map is made only for tone-mapping variant above 0, the same case (variant >= 1) in which
    // the workers read c->original; otherwise work stays unfilled and unread.
    if (MP_GetTMVariant() > 0)
        MP_CalcChromaMap(c.mapScale, dst, work, w, h, srcBpp, dstBpp);
    TaskFuncParams t;
    t.params = params;
    t.context = &g_ctx;
    if (luminanceContrast) {
        // Stored on g_ctx before the power table pass, which is given g_ctx as its context.
        g_ctx.gammaExponent = c.gammaExponent;
        MP_RunTablePass(MP_CalcPowerTable_Lut, t);
        MP_RunTablePass(MP_calcPixelDeNoiseGapfill_Lut, t);
    } else {
        MP_RunTablePass(MP_FillSplineLut_Rows, t);
    }
    // Must come before the plane pass, which reads the source, the plane pointer and the sign of
    // strength from here; the second call after the blur writes the same values again.
    FillContext(&g_ctx, w, h, dst, params, plane, work, c.a);
    MP_RunRowBands(MP_CalcLuminancePlaneSigned_Rows, t, w, h, -1);
    MP_SoftBlurPlane(plane, w, h, c.blur, c.passes, true);
    FillContext(&g_ctx, w, h, dst, params, plane, work, c.a);
    MP_SoftRunEffect(&g_ctx, params, c.layerRow, masked, plain, progressEvery);
}

int32_t RunAllocated(int32_t w, int32_t h, uint16_t* dst, int32_t srcBpp, int32_t dstBpp,
                     MP_Params* params, const SSoftRun& c, bool luminanceContrast,
                     MP_TaskFunc masked, MP_TaskFunc plain)
{
    // Bad sizes or pointers also report MP_OUTOFMEMORY, with nothing allocated or written.
    if (w <= 0 || h <= 0 || !dst || !params)
        return MP_OUTOFMEMORY;
    const size_t n = MP_PixelCount(w, h);
    // The plane holds one int16 per pixel, work three uint16 per pixel for the chromaticity map.
    auto* plane = static_cast<int16_t*>(std::malloc(n * sizeof(int16_t)));
    auto* work = static_cast<uint16_t*>(std::malloc(n * 3 * sizeof(uint16_t)));
    // If either allocation fails the image is left untouched; both are freed either way, and
    // freeing a null pointer does nothing.
    if (plane && work)
        RunSkeleton(w, h, dst, srcBpp, dstBpp, params, plane, work, c, luminanceContrast, masked,
                    plain, kProgressEvery);
    const bool ok = plane && work;
    std::free(plane);
    std::free(work);
    return ok ? MP_SUCCESS : MP_OUTOFMEMORY;
}

// Soft contrast effect colour of a scaled pixel o (masked form).
inline MP_RGB SoftContrastEffect(MP_RGB o, float x, float m)
{
    // Per channel the gained value is capped at 1 and mixed with the original by curve weight m:
    // o.r = 0.6, x = 2, m = 0.5 give 0.5 x 1 + 0.5 x 0.6 = 0.8.
    const float k = 1.0f - m;
    return {m * std::min(x * o.r, 1.0f) + k * o.r, m * std::min(x * o.g, 1.0f) + k * o.g,
            m * std::min(x * o.b, 1.0f) + k * o.b};
}

// Luminance contrast per channel: gain, gamma, curve, screen, strength mix.
inline float LumContrastChannel(float x, float gain, float m, float e, const float* gamma)
{
    // Holding the gained channel to 0..1 keeps the gamma table index trunc(y x 65535) within
    // 0..65535.
    const float y = MP_Clamp01(x * gain);
    const float p = gamma[uint32_t(int32_t(y * 65535.0f)) & 0xFFFFu];
    // q mixes the gamma value with x by the curve weight, s screens x with q, and e mixes the
    // screen with x: x = q = 0.5 give s = 0.75, and e = 0.707 then gives about 0.677.
    const float q = m * p + (1.0f - m) * x;
    const float s = 1.0f - (1.0f - x) * (1.0f - q);
    return e * s + (1.0f - e) * x;
}

inline MP_RGB LumContrastEffect(MP_RGB o, float gain, float m, float e, const float* gamma)
{
    return {LumContrastChannel(o.r, gain, m, e, gamma), LumContrastChannel(o.g, gain, m, e, gamma),
            LumContrastChannel(o.b, gain, m, e, gamma)};
}

float ScreenStrength(float a)
{
    // e = sqrt(max(0, -A/2)) in double: A >= 0 gives 0, so no screen, and A = -2 gives 1.
    const double v = double(-a * 0.5f);
    return float(std::sqrt(v > 0.0 ? v : 0.0));
}

template <bool Masked>
void LumContrastRows(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const MP_Params* p = c->params;
    const int32_t w = c->width;
    // D = |A|; the sign of A has already chosen the plane's complement.
    const float d = std::fabs(c->strength);
    const float e = ScreenStrength(c->strength);
    const bool chroma = MP_GetTMVariant() >= 1;
    const float* curve = MP_GetGradationTable();
    const float* gamma = MP_GetGammaTable();
    MP_BlendSetup bs;
    if (Masked)
        bs = MP_GetBlendSetup(p, 4, w, c->height);
    for (int32_t y = t.begin; y < t.end; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t j = size_t(y) * size_t(w) + size_t(x);
            uint16_t* px = c->destination + j * 3;
            const MP_RGB o = MP_LoadRGB(px);
            const float g = Masked ? MP_BlendGeometry(bs, x, y) : 1.0f;
            if (g <= 0.0f) {
                MP_StoreRGB(px, o);
                continue;
            }
            // o is already scaled to 0..1, so this luminance needs no 1/65535 factor, unlike the
            // plain soft contrast worker.
            const float lum = MP_SoftRawLuminance(p, c->original, chroma, j * 3, o.r, o.g, o.b);
            const float f = float(c->plane[j]) * MP_SOFT_INV32767;
            // Where plane and luminance are both 0.5 the overlay is 0.5 and the gain is D x 0.5 /
            // 0.501 + 1 - D, just under 1, so flat areas barely change.
            const float gain = MP_SoftGain(d, MP_SoftOverlay(lum, f), lum);
            const MP_RGB ef = LumContrastEffect(o, gain, MP_SoftCurveWeight(curve, lum), e, gamma);
            if (Masked)
                MP_BlendStore(bs, o, ef, g, px);
            else
                MP_StoreRGB(px, ef);
        }
    }
}

void SoftContrastPlainRows(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const MP_Params* p = c->params;
    const int32_t w = c->width;
    const float d = std::fabs(c->strength);
    const bool chroma = MP_GetTMVariant() >= 1;
    const float* curve = MP_GetGradationTable();
    for (int32_t y = t.begin; y < t.end; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t j = size_t(y) * size_t(w) + size_t(x);
            uint16_t* px = c->destination + j * 3;
            // Raw 0..65535 channels: the luminance is scaled to 0..1 for the curve and overlay,
            // while the factor u = m gain + (1 - m) multiplies the raw values and the whole
            // product is capped at 65535.
            const float r = px[0], g = px[1], b = px[2];
            const float lum =
                MP_SoftRawLuminance(p, c->original, chroma, j * 3, r, g, b) * MP_INV65535;
            const float f = float(c->plane[j]) * MP_SOFT_INV32767;
            const float m = MP_SoftCurveWeight(curve, lum);
            const float u = m * MP_SoftGain(d, MP_SoftOverlay(lum, f), lum) + (1.0f - m);
            px[0] = uint16_t(MP_FloatToInt(std::min(u * r, 65535.0f)));
            px[1] = uint16_t(MP_FloatToInt(std::min(u * g, 65535.0f)));
            px[2] = uint16_t(MP_FloatToInt(std::min(u * b, 65535.0f)));
        }
    }
}

void SoftContrastMaskedRows(TaskFuncParams t)
{
    const SSoftJobContext* c = Ctx(t);
    const MP_Params* p = c->params;
    const int32_t w = c->width;
    const float d = std::fabs(c->strength);
    const bool chroma = MP_GetTMVariant() >= 1;
    const float* curve = MP_GetGradationTable();
    // Layer row 3 matches the default layerRow that MP_SoftRunEffect reads for soft contrast.
    const MP_BlendSetup bs = MP_GetBlendSetup(p, 3, w, c->height);
    for (int32_t y = t.begin; y < t.end; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t j = size_t(y) * size_t(w) + size_t(x);
            uint16_t* px = c->destination + j * 3;
            const MP_RGB o = MP_LoadRGB(px);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_StoreRGB(px, o);
                continue;
            }
            const float lum = MP_SoftRawLuminance(p, c->original, chroma, j * 3, o.r, o.g, o.b);
            const float f = float(c->plane[j]) * MP_SOFT_INV32767;
            const float gain = MP_SoftGain(d, MP_SoftOverlay(lum, f), lum);
            MP_BlendStore(bs, o, SoftContrastEffect(o, gain, MP_SoftCurveWeight(curve, lum)), g,
                          px);
        }
    }
}

}  // namespace

void MP_SoftLuminancePlaneRows(TaskFuncParams t, bool invert)
{
    const auto* c = static_cast<const SSoftJobContext*>(t.context);
    const MP_Params* p = c->params;
    const int32_t w = c->width;
    const bool chroma = MP_GetTMVariant() >= 1;
    // Weights in Q14 fixed point; the summed products shifted by 15 give half the luminance, so
    // white with weights adding to 1 becomes (16384 x 65535) >> 15 = 32767.
    const int64_t wr = int64_t(p->lumr * 16384.0f);
    const int64_t wg = int64_t(p->lumg * 16384.0f);
    const int64_t wb = int64_t(p->lumb * 16384.0f);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(w);
        const uint16_t* s = c->source + row * 3;
        const uint16_t* m = c->original + row * 3;
        int16_t* out = c->plane + row;
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = size_t(x) * 3;
            int64_t l;
            // Chroma form: each channel times its map value, each product halved before the sum,
            // then >> 15; a product of two 16-bit values fits the 32-bit multiply.
            if (chroma)
                l = ((int64_t(uint32_t(s[i]) * m[i]) >> 1) +
                     (int64_t(uint32_t(s[i + 1]) * m[i + 1]) >> 1) +
                     (int64_t(uint32_t(s[i + 2]) * m[i + 2]) >> 1)) >>
                    15;
            else
                l = (wr * s[i] + wg * s[i + 1] + wb * s[i + 2]) >> 15;
            // Holds the result to the plane range 0..32767 whatever the weights add up to; invert
            // stores the complement.
            l = std::clamp<int64_t>(l, 0, 32767);
            out[x] = int16_t(invert ? 32767 - l : l);
        }
    }
}

// Row 0 blur, row 1 strength, both taken raw without clamping.
SSoftControls MP_ReadSoftControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0]};
}

SLuminanceContrastControls MP_ReadLuminanceContrastControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0], params->p[2][0]};
}

void MP_CalcLuminancePlaneSigned_Rows(TaskFuncParams t)
{
    // The sign of the context's strength chooses the complement, so strength must be set before
    // this pass.
    MP_SoftLuminancePlaneRows(t, static_cast<const SSoftJobContext*>(t.context)->strength < 0.0f);
}

void MP_SoftBlurPlane(int16_t* plane, int32_t w, int32_t h, float blurFactor, int32_t passes,
                      bool allowWrap)
{
    // Example: a 4000 x 3000 image with factor 0.125 gives 4000 x 0.125 x 0.5 = 250, so r = 500; r
    // is always even.
    const float longer = float(std::max(w, h));
    // Half the radius held so that the radius itself stays an int32.
    const int32_t r = 2 * MP_FloatToIntClamped(longer * blurFactor * 0.5f, -(1 << 29), 1 << 29, 0);
    if (r < passes)  // per-pass radius 0 (or a negative control): nothing to blur
        return;
    // Panorama mode 1 takes the wrapping blur, which gets radius and passes through rows 0 and 1
    // of a local parameter block; the int16 plane is handed over in place as uint16 words.
    if (allowWrap && MP_GetPanoramaMode() == 1) {
        MP_Params local{};
        local.p[0][0] = float(r);
        local.p[1][0] = float(passes);
        auto* u = reinterpret_cast<uint16_t*>(plane);
        MP_BoxBlurPlaneS16Wrap(w, h, u, u, 2, 2, &local);
        return;
    }
    MP_BoxBlurS16(r, passes, w, h, plane, plane, 2, 2);
}

void MP_SoftRunEffect(SSoftJobContext* ctx, MP_Params* params, int32_t layerRow, MP_TaskFunc masked,
                      MP_TaskFunc plain, int32_t progressEvery)
{
    // Column 0 of the layer row is the layer method, column 1 the opacity in percent: 100 gives
    // 1.0, 50 gives 0.5.
    ctx->layerType = MP_LayerMethodOf(params->p[layerRow][0]);
    ctx->opacity = params->p[layerRow][1] * 0.01f;
    // Geometry, a layer method above 0 or an opacity under 1 each need the blend of the masked
    // worker; otherwise the plain worker writes the effect directly.
    const bool useMasked =
        params->geometry_needed != 0 || ctx->layerType > 0 || ctx->opacity < 1.0f;
    TaskFuncParams t;
    t.params = params;
    t.context = ctx;
    MP_RunRowBands(useMasked ? masked : plain, t, ctx->width, ctx->height, progressEvery);
}

void MP_calcPixelLuminanceContrast_Rows1(TaskFuncParams t) { LumContrastRows<true>(t); }
void MP_calcPixelLuminanceContrast_Rows2(TaskFuncParams t) { LumContrastRows<false>(t); }
void MP_calcPixelSoftContrast_Rows1(TaskFuncParams t) { SoftContrastMaskedRows(t); }
void MP_calcPixelSoftContrast_Rows2(TaskFuncParams t) { SoftContrastPlainRows(t); }

int32_t MP_calcPixelSoftContrast(int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t srcBpp,
                                 int32_t dstBpp, MP_Params* params)
{
    // Checked here because SoftContrastRun reads params before RunAllocated checks it.
    if (!params)
        return MP_OUTOFMEMORY;
    return RunAllocated(w, h, dst, srcBpp, dstBpp, params, SoftContrastRun(params), false,
                        MP_calcPixelSoftContrast_Rows1, MP_calcPixelSoftContrast_Rows2);
}

int32_t MP_calcPixelLuminanceContrast(int32_t w, int32_t h, uint16_t*, uint16_t* dst,
                                      int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    if (!params)
        return MP_OUTOFMEMORY;
    return RunAllocated(w, h, dst, srcBpp, dstBpp, params, LuminanceContrastRun(params), true,
                        MP_calcPixelLuminanceContrast_Rows1, MP_calcPixelLuminanceContrast_Rows2);
}

int32_t MP_CalcSoftContrastPass(int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t srcBpp,
                                int32_t dstBpp, MP_Params* params, int16_t* plane, uint16_t* work)
{
    // Caller-owned buffers: the plane must hold w x h int16 and work 3 w h uint16; nothing is
    // allocated or freed here.
    if (!plane || !work || !dst || !params || w <= 0 || h <= 0)
        return MP_OUTOFMEMORY;
    RunSkeleton(w, h, dst, srcBpp, dstBpp, params, plane, work, SoftContrastRun(params), false,
                MP_calcPixelSoftContrast_Rows1, MP_calcPixelSoftContrast_Rows2, kProgressEvery);
    return MP_SUCCESS;
}
