// Shared machinery of the light overlay kernels.
#include "textures/MP_LightMix.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_Textures.h"
#include "image/MP_PolarTransform.h"
#include "textures/MP_StructureMask.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Power table P, one float per 16-bit index, shared by every light-mix pass and by
// MP_GetLightPowerTable's callers. The two table workers below fill it, and it must be filled
// before any row pass reads it.
float g_lightPower[65536];

// The task's context must point at an SOverlayJobContext. runTable sets it that way before it
// starts a table pass.
inline const SOverlayJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SOverlayJobContext*>(t.context);
}

// Converts hue in degrees (scaled by about 1/60 into a sector), saturation and value back to RGB.
// Example: H = 90 gives h = 1.5, sector 1 and f = 0.5, so the result is (V(1 - 0.5S), V, V(1 -
// S)).
MP_RGB hsvToRgb(float H, float S, float V)
{
    const float h = H * 0.016666666f;
    const float fi = std::floor(h);
    const float f = h - fi;
    const float p = V * (1.0f - S);
    const float q = V * (1.0f - f * S);
    const float t = V * (1.0f - (1.0f - f) * S);
    // A sector outside 0..5, from a negative H, an H of 360 or more, or NaN (whose comparisons
    // fail), falls back to case 0.
    switch (fi >= 0.0f && fi <= 5.0f ? int32_t(fi) : 0) {
    case 0: return {V, t, p};
    case 1: return {q, V, p};
    case 2: return {p, V, t};
    case 3: return {p, q, V};
    case 4: return {t, p, V};
    default: return {V, p, q};
    }
}

// The light mix of one channel: K = k c; E = K + s (1 - K) + K P[s].
inline float lightMix(float s, float c, float k, const float* power)
{
    // With K = 0 the result is exactly s. Example: s = 0.5, c = 0.4, k = 1 and a table value of
    // 0.25 give 0.4 + 0.3 + 0.1 = 0.8.
    const float K = k * c;
    return K + s * (1.0f - K) + K * power[MP_MaskedTableIndex(s)];
}

// Masked chooses whether the source's luminance, through the mask table, fades the mix back toward
// the source. The table pointers and luminance weights are taken once per construction.
template <bool Masked>
struct SLightMixEffect {
    const SOverlayJobContext& c;
    const float* power = MP_GetLightPowerTable();
    const float* mask = MP_GetTextureMaskTable();
    float lr, lg, lb;
    explicit SLightMixEffect(const SOverlayJobContext& ctx)
        : c(ctx), lr(ctx.params->lumr), lg(ctx.params->lumg), lb(ctx.params->lumb)
    {
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        // The overlay (third) is image-sized with three 16-bit channels per pixel, so it is
        // addressed by the same x and y as the source.
        const uint16_t* o = c.third + (size_t(y) * size_t(c.width) + size_t(x)) * 3;
        // blackStaysBlack keeps the overlay's cleared pixels black, so K is 0 and the source
        // passes through unchanged outside the placed picture.
        const MP_RGB shifted =
            MP_LightShiftColour(MP_LoadRGB(o), c.f[kLightHue], c.f[kLightSaturation], true);
        const float k = c.f[kLightStrength];
        MP_RGB e{lightMix(s.r, shifted.r, k, power), lightMix(s.g, shifted.g, k, power),
                 lightMix(s.b, shifted.b, k, power)};
        if constexpr (Masked) {
            // m = 1 keeps the full light mix and m = 0 keeps the source.
            const float m = mask[MP_MaskedTableIndex(lr * s.r + lg * s.g + lb * s.b)];
            const float q = 1.0f - m;
            e = {e.r * m + s.r * q, e.g * m + s.g * q, e.b * m + s.b * q};
        }
        // Only the top is clamped.
        return {MP_FMin(e.r, 1.0f), MP_FMin(e.g, 1.0f), MP_FMin(e.b, 1.0f)};
    }
};

// The job context for placeRows. MP_PlacePicture rebuilds the single global instance on each call,
// and the tasks read it through t.context.
struct SPlacementJob : SJobContext {
    SPlacement placement;
    uint16_t* overlay = nullptr;
};
SPlacementJob g_placement;

// Maps each image pixel of the box to a texel. Example: x0 = 100, x1 = 300 and pw = 400 give sx =
// 2, so x = 150 samples tx = 100. Skipped pixels keep the zero that MP_PlacePicture cleared them
// to.
void placeRows(TaskFuncParams t)
{
    const SPlacementJob& job = *static_cast<const SPlacementJob*>(t.context);
    const SPlacement& p = job.placement;
    const float pw = float(p.pw), ph = float(p.ph);
    const float sx = pw / float(p.x1 - p.x0);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const float ty = float(y - p.y0) / float(p.y1 - p.y0) * ph;
        // Rows are kept strictly inside 0..ph-1, so the bilinear sample always has a next row.
        if (!(ty > 0.0f && ty < ph - 1.0f))
            continue;
        uint16_t* row = job.overlay + size_t(y) * size_t(job.width) * 3;
        for (int32_t x = t.x0; x < t.x1; ++x) {
            float tx = float(x - p.x0) * sx;
            float sy = ty;
            // With testColumns false, tx is not checked here and may fall outside the picture.
            if (p.testColumns && !(tx > 0.0f && tx < pw - 1.0f))
                continue;
            // Channels 0 and 1 of the jitter texel map 0..32767 onto about -5..+5 texels, and
            // fillJitter's centre value 16384 gives a shift of about 0.00015. The jittered point
            // is always tested, even without testColumns.
            if (p.jitter) {
                uint16_t d[3];
                MP_tex2D16intBilinearU16(tx, ty, p.pw, p.ph, p.jitter, &d[0], &d[1], &d[2]);
                tx = tx + float(d[0]) * (1.0f / 32767.0f) * 10.0f - 5.0f;
                sy = ty + float(d[1]) * (1.0f / 32767.0f) * 10.0f - 5.0f;
                if (!(tx > 0.0f && tx < pw - 1.0f && sy > 0.0f && sy < ph - 1.0f))
                    continue;
            }
            uint16_t* o = row + size_t(x) * 3;
            MP_tex2D16intBilinearU16(tx, sy, p.pw, p.ph, p.picture, &o[0], &o[1], &o[2]);
        }
    }
}

int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Goes to HSV, shifts, and comes back through hsvToRgb.
MP_RGB MP_LightShiftColour(MP_RGB c, float hueShift, float saturationShift, bool blackStaysBlack)
{
    if (blackStaysBlack && !(c.r > 0.0f || c.g > 0.0f || c.b > 0.0f))
        return {0.0f, 0.0f, 0.0f};
    const float mx = MP_FMax(MP_FMax(c.r, c.g), c.b);
    const float mn = MP_FMin(MP_FMin(c.r, c.g), c.b);
    // A grey colour gets d = 0.001 to avoid dividing by zero. Example: (0.5, 0.5, 0.5) becomes H =
    // 0, S = 0.002, V = 0.5.
    float d = mx - mn;
    if (d <= 0.0f)
        d = 0.001f;
    float H = 0.0f, S = 0.0f, V = 0.0f;
    // When the largest channel is 0 (black without blackStaysBlack), H, S and V all stay 0 and the
    // result is black.
    if (mx != 0.0f) {
        S = d / mx;
        if (mx == c.r)
            H = 60.0f * ((c.g - c.b) / d);
        else if (mx == c.g)
            H = 60.0f * ((c.b - c.r) / d + 2.0f);
        else
            H = 60.0f * ((c.r - c.g) / d + 4.0f);
        if (H < 0.0f)
            H += 360.0f;
        V = MP_FMin(MP_FMax(mx, 0.0f), 1.0f);
    }
    // The saturation shift is additive, held to 0.001..1.
    S = MP_FMin(MP_FMax(S + saturationShift, 0.001f), 1.0f);
    H += hueShift;
    // One wrap each way is enough for a base hue in 0..360 plus a shift in -360..360.
    if (H < 0.0f)
        H += 360.0f;
    if (H >= 360.0f)
        H -= 360.0f;
    MP_RGB shifted = hsvToRgb(H, S, V);
    // A raised saturation is blended back toward the original by the original's mean. Example: a =
    // 0.75 keeps 25 % of the shifted colour and 75 % of the original.
    if (saturationShift > 0.0f) {
        const float a = (c.r + c.g + c.b) * 0.33333f;
        const float q = 1.0f - a;
        shifted = {shifted.r * q + c.r * a, shifted.g * q + c.g * a, shifted.b * q + c.b * a};
    }
    return shifted;
}

float* MP_GetLightPowerTable() { return g_lightPower; }

// Each task fills only its own index range of both tables: the mask curve, built from the even
// entries of curve row 7 as one group and the odd entries as the other, and then P.
void MP_calcPixelFaultExposure_Lut(TaskFuncParams t)
{
    const float* p = t.params->p[MP_LIGHT_MIX_CURVE_ROW];
    MP_FillSplineLut(t.begin, t.end, MP_GetTextureMaskTable(), p[0], p[2], p[4], p[6], p[8], p[10],
                     p[1], p[3], p[5], p[7], p[9], p[11]);
    // Example: e = 2 gives P[32768] of about 0.25.
    const double e = double(Ctx(t).f[kLightExponent]);
    for (int32_t i = t.begin; i < t.end; ++i)
        g_lightPower[i] = float(std::pow(double(i) / 65535.0, e));
}

void MP_calcPixelLightPower_Lut(TaskFuncParams t)
{
    // The factor is float(1/65535) widened to double, so the entries can differ in the last bits
    // from the division used by the exposure-fault worker.
    const double k = double(1.0f / 65535.0f);
    const double e = double(Ctx(t).f[kLightExponent]);
    for (int32_t i = t.begin; i < t.end; ++i)
        g_lightPower[i] = float(std::pow(double(i) * k, e));
}

// The true/false template argument picks the row variant. Glow uses the masked effect and firework
// the unmasked one.
void MP_calcPixelStructureGlow_Rows1(TaskFuncParams t)
{
    MP_OverlayPixelRows<SLightMixEffect<true>, true>(t);
}
void MP_calcPixelStructureGlow_Rows2(TaskFuncParams t)
{
    MP_OverlayPixelRows<SLightMixEffect<true>, false>(t);
}
void MP_calcPixelStructureFirework_Rows1(TaskFuncParams t)
{
    MP_OverlayPixelRows<SLightMixEffect<false>, true>(t);
}
void MP_calcPixelStructureFirework_Rows2(TaskFuncParams t)
{
    MP_OverlayPixelRows<SLightMixEffect<false>, false>(t);
}

// Frees blocks that MP_AllocPixels got from malloc.
void SFreeBlock::operator()(void* p) const { std::free(p); }

SPixels MP_AllocPixels(int32_t w, int32_t h)
{
    // Six bytes per pixel, three 16-bit channels.
    if (w < 1 || h < 1)
        return nullptr;
    // The product is taken in 64 bits. Example: 40000 x 40000 x 6 is 9.6e9, which does not fit 32
    // bits. A failed malloc also yields null.
    const uint64_t bytes = uint64_t(w) * uint64_t(h) * 6u;
    if (bytes > uint64_t(SIZE_MAX))
        return nullptr;
    return SPixels(static_cast<uint16_t*>(std::malloc(size_t(bytes))));
}

SPixels MP_WidenAndTurn(const SOverlayJobContext& c, float turnFraction)
{
    SPixels picture = MP_AllocPixels(c.textureWidth, c.textureHeight);
    if (!picture)
        return nullptr;
    const size_t n = size_t(c.textureWidth) * size_t(c.textureHeight) * 3;
    // Each 8-bit texel is shifted left by 8, so 255 becomes 65280, not 65535.
    for (size_t i = 0; i < n; ++i)
        picture.get()[i] = uint16_t(c.texture[i] << 8);
    // The same buffer is both source and destination.
    MP_PolarTransform(c.textureWidth, c.textureHeight, picture.get(), picture.get(), turnFraction,
                      0.5f, 0.0f, 0.5f, 0.5f, 0);
    return picture;
}

void MP_PlacePicture(const SOverlayJobContext& c, uint16_t* overlay, const SPlacement& placement)
{
    // The whole overlay is cleared first, so everything outside the drawn box reads as black to
    // the light mix.
    std::memset(overlay, 0, MP_PixelCount(c.width, c.height) * 6u);
    // Clipping limits only the pixels visited. placeRows still scales by the unclipped box, so a
    // box partly off the image keeps its size. Example: x0 = -100, x1 = 100 on a 50-wide image
    // visits columns 0..50.
    const int32_t cx0 = clampInt(placement.x0, 0, c.width),
                  cx1 = clampInt(placement.x1, 0, c.width);
    const int32_t cy0 = clampInt(placement.y0, 0, c.height),
                  cy1 = clampInt(placement.y1, 0, c.height);
    // Because clamping keeps order, a non-empty clip also proves x1 > x0 and y1 > y0, so placeRows
    // never divides by zero.
    if (cx1 <= cx0 || cy1 <= cy0)
        return;
    g_placement = SPlacementJob{};
    g_placement.width = c.width;
    g_placement.height = c.height;
    g_placement.placement = placement;
    g_placement.overlay = overlay;
    TaskFuncParams t;
    t.x0 = cx0;
    t.x1 = cx1;
    t.context = &g_placement;
    // Runs cy1 - cy0 rows starting at cy0, each over columns cx0..cx1.
    MP_RunColumnPass(placeRows, t, cy1 - cy0, cy0);
}

void MP_ReportLightProgress(float fraction)
{
    // Example: offset 0.2, span 0.4 and fraction 0.5 report 0.4.
    MP_ReportProgress(MP_GetProgressHandle(),
                      MP_GetProgressOffset() + fraction * MP_GetProgressSpan());
}
