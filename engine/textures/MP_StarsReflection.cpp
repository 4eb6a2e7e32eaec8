// Star sky and reflection: above a horizon, sky-coloured areas become a night
// sky with seeded stars; below it, the image above is mirrored as on water.
#include "textures/MP_StarsReflection.h"

#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "textures/MP_LightMix.h"
#include "textures/MP_OverlayFrame.h"

#include <cmath>
#include <cstring>

namespace {

// ---- stars: f[0..2] sky colour, f[3] horizon, mask = the star layer ----

struct SStarsEffect {
    const SOverlayJobContext& c;
    const float* power = MP_GetLightPowerTable();
    MP_Float3 sky;
    float horizon, lr, lg, lb;
    // The horizon is turned from a fraction into a row count.
    explicit SStarsEffect(const SOverlayJobContext& ctx)
        : c(ctx), sky(MP_Normalize3(ctx.f[0] + 0.001f, ctx.f[1] + 0.001f, ctx.f[2] + 0.001f)),
          horizon(float(ctx.f[3] * float(ctx.height))), lr(ctx.params->lumr), lg(ctx.params->lumg),
          lb(ctx.params->lumb)
    {
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        float ws = 0.0f;
        if (float(y) < horizon) {
            const MP_Float3 n = MP_Normalize3(s.r + 0.001f, s.g + 0.001f, s.b + 0.001f);
            const float sim =
                1.0f - (std::fabs(sky.x - n.x) + std::fabs(sky.y - n.y) + std::fabs(sky.z - n.z)) *
                           0.33333f;
            // ws falls linearly from the top row to 0 at the horizon, times sim raised to the
            // tolerance exponent: sim 0.9 gives 0.9 at exponent 1 but about 0.007 at 47.
            ws = float((horizon - float(y)) / horizon * power[MP_MaskedTableIndex(sim)]);
        }
        const float lum = lr * s.r + lg * s.g + lb * s.b;
        // Bright pixels take fewer stars; luminance 1 takes none.
        const float a = float((1.0f - lum * lum) * ws);
        const MP_RGB star = MP_LoadRGB(c.mask + (size_t(y) * size_t(c.width) + size_t(x)) * 3);
        const float q = 1.0f - a;
        return {a * star.r + q * s.r, a * star.g + q * s.g, a * star.b + q * s.b};
    }
};

void MP_calcPixelStars_Lut(TaskFuncParams t)
{
    const double e = double(static_cast<const SOverlayJobContext*>(t.context)->f[4]);
    float* table = MP_GetLightPowerTable();
    for (int32_t i = t.begin; i < t.end; ++i)
        table[i] = float(std::pow(double(i) / 65535.0, e));
}

// Uniform in 0..1, both ends included.
float unit() { return float((MP_Random() & 0x7FFF) / 32767.0); }

// Draws the stars into the layer on the calling thread, seeded.
void drawStars(const SOverlayJobContext& c, uint16_t* layer, float count, float size)
{
    MP_SetRandomSeed(0x12345678);
    // count is fractional, so 2.5 draws three stars.
    for (int32_t k = 0; float(k) < count; ++k) {
        const float fx = unit(), fy = unit(), ox = unit(), oy = unit();
        MP_Random();  // drawn and not used
        const float R =
            float(float(MP_Random() & 0x3FFF) * (1.0f / 16384.0f) * size * 40.0f + 0.001f);
        const float R2 = float(R * R), invR = float(1.0f / R);
        const float u0 = float(float(MP_Random() & 0x3FFF) / 16383.0f * 2.0f);
        const float u = u0 < 1.0f ? u0 : float(2.0f - u0);
        // u0 folds into u going 0 to 1 and back; the first half tints blue, the second red.
        const float a = u0 < 1.0f ? 0.2f : 0.5f, b = u0 < 1.0f ? 0.5f : 0.2f;
        // (base·(1 - u) + u)·131070 saturates at base 0.5: at u = 0 the blue tint gives 26214,
        // 39321, 65535.
        const float colour[3] = {MP_FMin(float((a * (1.0f - u) + u) * 131070.0f), 65535.0f),
                                 MP_FMin(float((0.3f * (1.0f - u) + u) * 131070.0f), 65535.0f),
                                 MP_FMin(float((b * (1.0f - u) + u) * 131070.0f), 65535.0f)};
        const int32_t cx = int32_t(float(c.width) * fx), cy = int32_t(float(c.height) * fy);
        const int32_t E = int32_t(R + 1.0f);
        for (int32_t dy = -E; dy < E; ++dy) {
            uint16_t* row =
                layer + size_t(MP_LowBits16(int64_t(cy) + dy, c.height)) * size_t(c.width) * 3;
            for (int32_t dx = -E; dx < E; ++dx) {
                const float px = float(float(dx) + ox), py = float(float(dy) + oy);
                const float d2 = float(px * px + py * py);
                // Written negated, so a NaN distance is skipped too.
                if (!(d2 < R2))
                    continue;
                const float v = float(1.0f - float(std::sqrt(d2)) * invR);
                const float vc = float(v * v * v);
                uint16_t* p = row + size_t(MP_LowBits16(int64_t(cx) + dx, c.width)) * 3;
                for (int32_t ch = 0; ch < 3; ++ch)
                    p[ch] = uint16_t(std::max<int32_t>(p[ch], int32_t(vc * colour[ch])));
            }
        }
    }
}

// ---- reflection: f[0] r, f[1] t, f[2] Winkel term, f[3] horizon ----

template <bool Blend>
void reflectionColumns(TaskFuncParams t)
{
    // t.begin..t.end is a range of columns; each task walks all rows of its columns.
    const auto& c = *static_cast<const SOverlayJobContext*>(t.context);
    MP_BlendSetup bs;
    if constexpr (Blend) {
        bs = MP_GetBlendSetup(t.params, -1, c.width, c.height);
        bs.method = c.method;
        bs.opacity = c.opacity;
    }
    // F = waves·2 + 0.5, so 0.5..2.5.
    const float h = float(c.height), r = c.f[0], tw = c.f[1], F = c.f[2] + 1.0f;
    const float o = float(c.f[3] * h);
    for (int32_t Y = 0; Y < c.height; ++Y) {
        const size_t row = size_t(Y) * size_t(c.width) * 3;
        const bool water = float(Y) >= o;
        float K = 0.0f, U = 0.0f;
        if (water) {
            const float b2 = float((float(Y) - o) / h);
            // Reflection weight is r at the horizon, falling with the square root of the depth.
            K = float((1.0f - float(std::pow(b2, 0.5f))) * r);
            const float a = float(Y) / h * 3.1415927f;
            // Two sinusoids of the row give the ripple; tw = 0 removes it.
            const float w =
                (float(std::cos(a * 91.56325f * tw)) + float(std::sin(a * 67.73521f * tw))) * 0.05f;
            const float X =
                float(b2 + (w * h) * (float(std::fabs(o - float(Y))) / h) * tw * (b2 * 3.0f) / h);
            // Without ripple X = b2, so U = o - (Y - o)·F; F = 1 mirrors exactly about the
            // horizon.
            U = MP_ClampF(float(o - X * F * h), 0.0f, float(c.height - 1));
        }
        for (int32_t x = t.begin; x < t.end; ++x) {
            const uint16_t* s = c.source + row + size_t(x) * 3;
            uint16_t* d = c.destination + row + size_t(x) * 3;
            const MP_RGB o3 = MP_LoadRGB(s);
            MP_RGB e = o3;
            if (water) {
                MP_RGB p;
                MP_tex2D16intBilinear(float(x), U, c.width, c.height, c.source, &p.r, &p.g, &p.b);
                const float q = 1.0f - r;
                e = {K * p.r + q * o3.r, K * p.g + q * o3.g, K * p.b + q * o3.b};
            }
            if constexpr (!Blend) {
                MP_StoreRGBWide(d, e);
                continue;
            }
            const float g = MP_BlendGeometry(bs, x, Y);
            // Where the geometry leaves no weight, the source pixel is copied unchanged.
            if (g <= 0.0f) {
                MP_CopyPixel(d, s);
                continue;
            }
            MP_BlendStore(bs, o3, e, g, d);
        }
    }
}

}  // namespace

void MP_calcPixelStars_Rows1(TaskFuncParams t) { MP_OverlayPixelRows<SStarsEffect, true>(t); }
void MP_calcPixelStars_Rows2(TaskFuncParams t) { MP_OverlayPixelRows<SStarsEffect, false>(t); }
void MP_calcPixelReflection_Rows1(TaskFuncParams t) { reflectionColumns<true>(t); }
void MP_calcPixelReflection_Rows2(TaskFuncParams t) { reflectionColumns<false>(t); }

SStarsControls MP_ReadStarsControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Held01(p.p[0][0]),
            MP_Held01(p.p[1][0]),
            p.p[2][0],
            p.p[3][1],
            {p.p[4][2], p.p[4][3], p.p[4][4]}};
}

SReflectionControls MP_ReadReflectionControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {p.p[0][0], p.p[1][0], p.p[2][0], p.p[3][1]};
}

int32_t MP_calcPixelStars(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                          int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    if (sbpp != 6 || dbpp != 6)
        return MP_OUTOFMEMORY;
    // One 16-bit RGB layer the size of the image; a null buffer is only accepted for an empty
    // image.
    auto* layer = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 6u));
    if (!layer && w > 0 && h > 0)
        return MP_OUTOFMEMORY;
    SOverlayJobContext& c = MP_OverlayContext();
    const MP_FrameStart s =
        MP_BeginFrame(c, {SStarsControls::kLayerRow, SStarsControls::kGeometryRow, true}, w, h, src,
                      dst, sbpp, dbpp, params);
    if (!s.run)
        return s.result;
    c.mask = layer;
    const SStarsControls k = MP_ReadStarsControls(params);
    const float density = k.density;
    c.f[0] = k.skyColour[0];
    c.f[1] = k.skyColour[1];
    c.f[2] = k.skyColour[2];
    c.f[3] = k.horizon;
    // Tolerance 0..1 gives exponents 1..47 in the power table.
    c.f[4] = k.tolerance * 46.0f + 1.0f;
    MP_FrameRunTable(MP_calcPixelStars_Lut, c);
    // The layer must start black, since stars are drawn by maximum.
    std::memset(layer, 0, MP_PixelCount(w, h) * 6u);
    // Density 0.5 gives 2500 stars; star radius shrinks with the preview factor.
    drawStars(c, layer, float(density * density) * 10000.0f,
              k.size * MP_ClampF(params->previewscalingfactor, 0.0f, 1.0f));
    MP_FrameRunRows(MP_calcPixelStars_Rows2, MP_calcPixelStars_Rows1, c, 8);
    return MP_SUCCESS;
}

int32_t MP_calcPixelReflection(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    using SControls = SReflectionControls;
    if (!MP_OverlayBegin(c, w, h, src, sbpp, dbpp, params,
                         {-1, 6, SControls::kLayerRow, SControls::kGeometryRow, 8}))
        return MP_OUTOFMEMORY;
    std::memcpy(c.destination, src, MP_PixelCount(w, h) * 6u);
    const SControls k = MP_ReadReflectionControls(params);
    c.f[0] = k.strength;
    c.f[1] = k.blur;
    // Maps waves 0..1 to -0.5..1.5.
    c.f[2] = k.waves * 2.0f - 0.5f;
    c.f[3] = k.horizon;
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    MP_RunColumnPass(
        MP_OverlayBlends(c) ? MP_calcPixelReflection_Rows1 : MP_calcPixelReflection_Rows2, t, w, 0);
    MP_ReportKernelProgress(w, w);
    // The result is built in the context's destination buffer, then copied to dst.
    std::memcpy(dst, c.destination, MP_PixelCount(w, h) * 6u);
    return MP_SUCCESS;
}
