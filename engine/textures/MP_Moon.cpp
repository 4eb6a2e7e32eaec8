// Moon: a lit dome textured from slot 1, tinted, with a glow ring strongest
// at full moon, drawn into a layer and added to the image by an intensity.
#include "textures/MP_Moon.h"

#include "MP_Blend.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "textures/MP_OverlayFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Texture slot of the moon picture; MP_calcPixelMoon requires it to hold 3-byte pixels.
constexpr int32_t kMoonSlot = 1;
constexpr int32_t kLayerRow = SMoonControls::kLayerRow;
constexpr int32_t kGeometryRow = SMoonControls::kGeometryRow;

// Context: n[0..1] centre, n[2] reach of the pass, n[3] disc reach E,
// f[0] radius of the pass, f[1..3] light, f[4..6] tint, f[7] glow strength,
// f[8] phase, f[9] intensity; mask = the moon layer.
// The shade of dome point (i, d) of the pass's radius, or false where the
// point is off the dome or faces away from the light.
struct SDome {
    // invR is the reciprocal of the pass radius c.f[0], (lx, ly, lz) the light from c.f[1..3] and
    // l2 its squared length, all fixed for one task.
    float invR, lx, ly, lz, l2;
    explicit SDome(const SOverlayJobContext& c)
        : invR(float(1.0 / double(c.f[0]))), lx(c.f[1]), ly(c.f[2]), lz(c.f[3]),
          l2(lx * lx + ly * ly + lz * lz)
    {
    }
    bool shade(int32_t i, int32_t d, float& rr, float& s) const
    {
        // rr is the distance as a share of the radius, not squared: radius 200 and offset (120,
        // 160) give exactly 1, which is off the dome, as is NaN.
        rr = float(float(std::sqrt(float(int64_t(d) * d + int64_t(i) * i))) * invR);
        if (!(rr < 1.0f))
            return false;
        // z = sqrt(1 - rr) is 1 at the centre and falls to 0 at the rim; (dx, dy, z) is the normal
        // tested against the light.
        const float z = float(std::sqrt(1.0f - rr));
        const float dx = float(float(i) * invR);
        const float dy = float(float(d) * invR);
        const float dot = float(dx * lx + dy * ly + z * lz);
        // Only a negative dot is lit: at phase 0 the light is (0, 0, 2), so the centre gives dot =
        // 2 and stays dark.
        if (!(dot < 0.0f))
            return false;
        const float c = float(dot / float(std::sqrt(l2 * (dx * dx + dy * dy + z * z))));
        // c is the cosine between normal and light, negative here, so s runs from just over 0.01
        // near the rim or under grazing light up to 1.0 at the centre under opposed light.
        s = float(-c * z * 0.99f + 0.01f);
        return true;
    }
};

// Calls visit(column, i) for the columns of one relative row that lie in the
// image (wrapping in panorama mode).
template <class Visit>
void forColumns(const SOverlayJobContext& c, int32_t reach, Visit visit)
{
    const bool panorama = MP_GetPanoramaMode() != 0;
    // Rows outside the image are skipped by the workers, but columns wrap into 0..width-1 in
    // panorama mode.
    for (int32_t i = -reach; i < reach; ++i) {
        int64_t column = int64_t(c.n[0]) + i;
        if (panorama)
            column = MP_LowBits16(column, c.width);
        else if (column < 0 || column >= c.width)
            continue;
        visit(int32_t(column), i);
    }
}

uint16_t* layerRow(const SOverlayJobContext& c, int32_t row)
{
    return c.mask + size_t(row) * size_t(c.width) * 3;
}

}  // namespace

void MP_calcPixelMoon_Disc(TaskFuncParams t)
{
    const auto& c = *static_cast<const SOverlayJobContext*>(t.context);
    const SDome dome(c);
    const int32_t E = c.n[2];
    // Task rows 0..2E-1 of the pass become offsets d = -E..E-1 from the centre row.
    for (int32_t d = t.begin - E; d < t.end - E; ++d) {
        const int64_t row = int64_t(c.n[1]) + d;
        if (row < 0 || row >= c.height)
            continue;
        uint16_t* layer = layerRow(c, int32_t(row));
        forColumns(c, E, [&](int32_t column, int32_t i) {
            float rr, s;
            if (!dome.shade(i, d, rr, s))
                return;
            MP_RGB t8;
            // The square of side 2E maps onto the whole texture: i = -E samples x = 0, i = 0 the
            // middle, i = E the far edge; rows map likewise.
            MP_tex2D8Bilinear(
                float(float(c.textureWidth) * float(0.5f + 0.5f * float(i) / float(E))),
                float(float(0.5f + 0.5f * float(d) / float(E)) * float(c.textureHeight)),
                c.textureWidth, c.textureHeight, c.texture, &t8.r, &t8.g, &t8.b);
            const float tint[3] = {c.f[4], c.f[5], c.f[6]};
            const float sample[3] = {t8.r, t8.g, t8.b};
            for (int32_t ch = 0; ch < 3; ++ch) {
                // Stored, not added: texel x tint x shade on the 16-bit scale, truncated and
                // capped at 65535; the glow pass adds to it afterwards.
                const float v = sample[ch] * tint[ch] * 65535.0f * s;
                layer[size_t(column) * 3 + ch] = uint16_t(std::min(int32_t(v), 65535));
            }
        });
    }
}

void MP_calcPixelMoon_Glow(TaskFuncParams t)
{
    const auto& c = *static_cast<const SOverlayJobContext*>(t.context);
    const SDome dome(c);
    const int32_t E = c.n[2];
    // Held phase 0.5 gives 1.5, 0.25 or 0.75 give 0.75, and 0 or 1 give 0.
    const float strength = float(1.0f - 2.0f * float(std::fabs(c.f[8] - 0.5f))) * 1.5f;
    float glow[3];
    for (int32_t ch = 0; ch < 3; ++ch)
        glow[ch] = c.f[4 + ch] * 65535.0f * c.f[7] * 0.25f;
    for (int32_t d = t.begin - E; d < t.end - E; ++d) {
        const int64_t row = int64_t(c.n[1]) + d;
        if (row < 0 || row >= c.height)
            continue;
        uint16_t* layer = layerRow(c, int32_t(row));
        forColumns(c, E, [&](int32_t column, int32_t i) {
            float rr, s;
            if (!dome.shade(i, d, rr, s))
                return;
            // Here the dome has the glow radius, so (1 - rr) fades k to 0 at the glow's rim while
            // s keeps it to the lit side.
            const float k = float(strength * float(1.0f - rr) * s);
            for (int32_t ch = 0; ch < 3; ++ch) {
                uint16_t& v = layer[size_t(column) * 3 + ch];
                // Summed in 64 bits and capped, so overlapping light saturates at 65535 instead of
                // wrapping.
                v = uint16_t(std::min<int64_t>(int64_t(v) + int64_t(k * glow[ch]), 65535));
            }
        });
    }
}

// Plain: the layer added in 14-bit fixed point by the intensity.
void MP_calcPixelMoon_Rows2(TaskFuncParams t)
{
    const auto& c = *static_cast<const SOverlayJobContext*>(t.context);
    // Intensity 0.5 gives wi = 8192: source 30000 and layer 20000 give (50000 x 8192 + 30000 x
    // 8192) >> 14 = 40000; the sum stays below 2^31 for any 16-bit inputs.
    const int32_t wi = int32_t(c.f[9] * 16384.0f);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        const uint16_t* l = c.mask + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (size_t i = 0; i < stride; ++i) {
            const int32_t v = ((int32_t(l[i]) + s[i]) * wi + int32_t(s[i]) * (16384 - wi)) >> 14;
            d[i] = uint16_t(std::min(v, 65535));
        }
    }
}

void MP_calcPixelMoon_Rows1(TaskFuncParams t)
{
    const auto& c = *static_cast<const SOverlayJobContext*>(t.context);
    MP_BlendSetup bs = MP_GetBlendSetup(t.params, -1, c.width, c.height);
    bs.method = c.method;
    bs.opacity = c.opacity;
    const float it = c.f[9];
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        const uint16_t* l = c.mask + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, l += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const MP_RGB layer = MP_LoadRGB(l);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_CopyPixel(d, s);
                continue;
            }
            // Each channel is the source plus intensity x layer, capped at 1 before MP_BlendStore
            // applies method, opacity and geometry.
            const MP_RGB e{MP_FMin(it * (layer.r + o.r) + o.r * (1.0f - it), 1.0f),
                           MP_FMin(it * (layer.g + o.g) + o.g * (1.0f - it), 1.0f),
                           MP_FMin(it * (layer.b + o.b) + o.b * (1.0f - it), 1.0f)};
            MP_BlendStore(bs, o, e, g, d);
        }
    }
}

namespace {

void setTint(SOverlayJobContext& c, float G)
{
    // G = tint x 2 picks a ramp: below 1 from (255, 255, 255) to (255, 240, 96), from 1 on from
    // there to (255, 96, 32); G = 0.5 gives (255, 247.5, 175.5) / 255.
    const float from[3] = {255.0f, G < 1.0f ? 255.0f : 240.0f, G < 1.0f ? 255.0f : 96.0f};
    const float to[3] = {255.0f, G < 1.0f ? 240.0f : 96.0f, G < 1.0f ? 96.0f : 32.0f};
    const float k = G < 1.0f ? G : G - 1.0f;
    for (int32_t ch = 0; ch < 3; ++ch)
        c.f[4 + ch] = ((1.0f - k) * from[ch] + k * to[ch]) / 255.0f;
}

// A pass of dome rows -reach..reach-1 around the centre.
void runDomePass(SOverlayJobContext& c, MP_TaskFunc worker, float radius, int32_t reach)
{
    // Rewrites f[0] and n[2] of the shared context, so the tasks of a pass read the radius and
    // reach set just before it.
    c.f[0] = radius;
    c.n[2] = reach;
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    MP_RunRowPass(worker, t, c.width, 2 * reach);
}

}  // namespace

SMoonControls MP_ReadMoonControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    SMoonControls k;
    k.size = MP_Held01(p.p[0][0]);
    // phase stays unheld because it only feeds sin and cos as an angle; the held copy drives the
    // glow strength.
    k.phase = p.p[1][0];
    k.phaseHeld = MP_Held01(p.p[1][0]);
    k.intensity = MP_Held01(p.p[2][0]);
    k.tint = MP_Held01(p.p[3][0]);
    k.glow = MP_Held01(p.p[4][0]);
    k.centreX = MP_Held01(p.p[5][0]);
    k.centreY = MP_Held01(p.p[5][1]);
    return k;
}

int32_t MP_calcPixelMoon(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                         int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    // Needs 6 bytes per pixel in and out, a non-empty image and slot 1 with 3-byte pixels; any
    // failure returns MP_OUTOFMEMORY.
    if (sbpp != 6 || dbpp != 6 || w < 1 || h < 1 || !MP_TakeTextureSlot(c, kMoonSlot, 3))
        return MP_OUTOFMEMORY;
    auto* layer = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 6u));
    if (!layer || MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // Zeroed because the disc writes only inside the dome while the row workers read every pixel.
    std::memset(layer, 0, MP_PixelCount(w, h) * 6u);
    const MP_BlendSetup bs = MP_GetBlendSetup(params, kLayerRow, w, h);
    c.width = w;
    c.height = h;
    c.params = params;
    c.source = src;
    c.destination = dst;
    c.mask = layer;
    c.method = bs.method;
    c.opacity = bs.opacity;
    // Controls held to their sliders' ranges: they size the passes.
    const SMoonControls k = MP_ReadMoonControls(params);
    const float psf = params->previewscalingfactor;
    const float size = k.size;
    // A 1000 x 800 image at size 0.5 gives a radius of 800 x 0.5 x 0.5 + 1 = 201 pixels.
    const float rm =
        float(float(std::min(w, h)) * (psf > 0.0f ? size * psf / psf : size) * 0.5f + 1.0f);
    // Phase 0.5 gives a light of about (0, 0, -2), so nearly every dome point faces it and the
    // whole disc is lit.
    const float a = k.phase * 3.1415927f * 2.0f;
    c.f[1] = 2.0f * float(std::sin(a));
    c.f[2] = float(std::sin(a)) * -0.4f;
    c.f[3] = 2.0f * float(std::cos(a));
    setTint(c, k.tint * 2.0f);
    c.f[7] = k.glow * 3.0f;
    c.f[8] = k.phaseHeld;
    c.f[9] = k.intensity;
    c.n[0] = int32_t(k.centreX * float(w));
    c.n[1] = int32_t(k.centreY * float(h));
    // f[7] = glow x 3 widens the glow: glow 1 gives 7 x rm, 1407 for rm = 201; glow 0 leaves it at
    // rm.
    const float rg = float((2.0f * c.f[7] + 1.0f) * rm);
    // One pixel past the radius, 202 for rm = 201; it is also the half side E of the texture
    // mapping.
    c.n[3] = int32_t(rm + 1.0f);
    // The disc runs first because it overwrites the layer where the glow then adds.
    runDomePass(c, MP_calcPixelMoon_Disc, rm, c.n[3]);
    runDomePass(c, MP_calcPixelMoon_Glow, rg, int32_t(rg + 1.0f));
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    MP_RunRowBands(bs.blends ? MP_calcPixelMoon_Rows1 : MP_calcPixelMoon_Rows2, t, w, h, 8, 64);
    return MP_SUCCESS;
}
