// Light generators: a light phenomenon drawn over the image, then the
// common layer and geometry blend.
//
// LensFlare ("Linsenreflexion") and LensGlow ("Lichtschein"): rows 0
// intensity, 1 size, 2 form, 3 rays, 4 ray strength, 5 light source,
// 6 tint, layer row 7, geometry row 8. Twenty flare elements along the line
// from the light through the centre, or the two central ones.
// Regenbogen ("Regenbogen"): rows 0 intensity, 1 radius, 2 width, 3 arc
// start, 4 arc end, 5 position, layer row 6, geometry row 7.
// PolarLight ("Polarlicht"): rows 0 intensity, 1 height, 2 fluctuation,
// 3 variant, 4 line, 5 tint, layer row 6, geometry row 7; an aurora curtain
// along the line from seeded random frequencies.
#include "MP_LightGenerators.h"

#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "colour/MP_ColourFrame.h"
#include "effects/MP_EffectsFrame.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int32_t kFlareElements = 20;

// Slots. Flares: f[0] I, f[1] G, f[2] e, f[3] rays, f[4] Q, f[5], f[6]
// light position, f[7..9] tint. Rainbow: f[0] I, f[1] S, f[2] C, f[3] A0,
// f[4] A1, f[5] xf, f[6] yf. Aurora: f[0] W, f[1] Hf, f[2] N, f[3] V,
// f[4..7] x1, y1, dx, dy, f[8..10] tint, f[11..19] f1..f9.
SColourJobContext g_job;

struct SFlareElement {
    float t, s, red, green, blue, w;
    int32_t type;
};

constexpr SFlareElement kFlare[kFlareElements] = {
    {-0.72f, 0.11f, 0.12f, 0.12f, 0.26f, 0.5f, 3}, {-0.55f, 0.04f, 0.12f, 0.28f, 0.16f, 0.2f, 2},
    {-0.3f, 0.15f, 0.16f, 0.15f, 0.1f, 0.2f, 1},   {0.0f, 2.0f, 0.8f, 0.8f, 0.8f, 1.0f, 2},
    {0.0f, 2.0f, 0.8f, 0.8f, 0.8f, 0.0f, 5},       {0.0f, 0.43f, 0.08f, 0.04f, 0.04f, 0.3f, 4},
    {0.55f, 0.1f, 0.1f, 0.1f, 0.26f, 0.5f, 3},     {0.6f, 0.2f, 0.12f, 0.12f, 0.26f, 0.5f, 3},
    {0.65f, 0.13f, 0.15f, 0.2f, 0.25f, 0.5f, 3},   {0.9f, 0.11f, 0.18f, 0.17f, 0.12f, 0.5f, 3},
    {1.05f, 0.01f, 0.1f, 0.3f, 0.1f, 0.2f, 2},     {1.2f, 0.02f, 0.1f, 0.2f, 0.1f, 0.2f, 2},
    {1.38f, 0.12f, 0.18f, 0.17f, 0.12f, 0.5f, 3},  {1.53f, 0.17f, 0.18f, 0.17f, 0.12f, 0.5f, 3},
    {1.58f, 0.08f, 0.18f, 0.17f, 0.12f, 0.5f, 3},  {1.82f, 0.09f, 0.08f, 0.14f, 0.06f, 0.5f, 3},
    {1.85f, 0.04f, 0.06f, 0.08f, 0.16f, 0.2f, 2},  {2.3f, 0.28f, 0.19f, 0.17f, 0.04f, 0.5f, 3},
    {2.7f, 0.5f, 0.1f, 0.1f, 0.1f, 0.3f, 4},       {3.3f, 0.9f, 0.09f, 0.05f, 0.03f, 0.3f, 4},
};

constexpr SFlareElement kGlow[2] = {{0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2},
                                    {0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.0f, 5}};

constexpr float kSpectrum[3][23] = {
    {0,   135, 125, 69,  18,  8,   4,   5,   9,   27,  70, 135,
     196, 235, 250, 253, 254, 254, 253, 253, 250, 176, 0},
    {0,   0,   2,   6,   21,  57,  118, 183, 229, 248, 253, 254,
     254, 252, 247, 234, 209, 172, 126, 83,  49,  26,  12},
    {0, 127, 182, 228, 244, 249, 238, 203, 143, 78, 31, 10, 5, 4, 4, 4, 5, 11, 19, 25, 21, 12, 0},
};

constexpr int32_t kAurora[13] = {1, 7, 18, 35, 56, 81, 102, 119, 134, 145, 152, 112, 1};
constexpr float kAuroraBase[9] = {2.97f, 5.77f, 1.79f, 7.53f, 5.34f, 13.97f, 37.33f, 3.75f, 11.11f};

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// ---------------------------------------------------------------------------
// Flares
// ---------------------------------------------------------------------------
struct SElement {
    float cx, cy, r, R, inner, inv, weight[3], w;
    int32_t type, x0, x1;
};

// Element data of one task: centres along the flare line, radii, powers
// and tinted weights.
int32_t PrepareElements(const SColourJobContext& c, const SFlareElement* table, int32_t count,
                        SElement* out)
{
    // Half the shorter image side is the unit for element radii, so a 1000 by 600 image with size
    // G = 0.5 and s = 0.1 gives r = 300 * 0.1 * 1 = 30 pixels.
    const float m = 0.5f * MP_FMin(float(c.width), float(c.height));
    const float e = c.f[2], I = c.f[0], G = c.f[1], lx = c.f[5], ly = c.f[6];
    const float tr = c.f[7] + 0.001f, tg = c.f[8] + 0.001f, tb = c.f[9] + 0.001f;
    const float len = std::sqrt(tr * tr + tg * tg + tb * tb);
    for (int32_t i = 0; i < count; ++i) {
        const SFlareElement& k = table[i];
        SElement& el = out[i];
        // Centres lie on the line from the light through the image centre: t = 0 sits on the
        // light, t = 1 on the centre, t = 2 mirrored beyond it, so with width 1000 and lx = 200
        // the x centres are 200, 500 and 800.
        el.cx = k.t * (0.5f * float(c.width) - lx) + lx;
        el.cy = k.t * (0.5f * float(c.height) - ly) + ly;
        el.r = m * k.s * (2.0f * G);
        // R is the radius raised to the form exponent, the limit that the distance sum d in
        // AddElement is compared against.
        el.R = std::pow(el.r, e);
        // Only profile type 4 gets an inner limit, at 85% of the radius, so it draws a ring and
        // leaves its inside untouched.
        el.inner = k.type == 4 ? std::pow(0.85f * el.r, e) : 0.0f;
        // A zero R, as with size 0, gives 1 instead of a division by zero; such an element draws
        // nothing because no d is below R.
        el.inv = el.R > 0.0f ? 1.0f / el.R : 1.0f;
        // Clamping before the integer conversion keeps the conversion in range for far-off light
        // positions.
        el.x0 = int32_t(MP_ClampF(el.cx - el.r, -1.0e9f, 1.0e9f));
        el.x1 = int32_t(MP_ClampF(el.cx + el.r, -1.0e9f, 1.0e9f));
        // The tint, shifted by 0.001 so an all-zero tint still has a length, is normalised to unit
        // length; a tint of (1, 1, 1) puts about 0.577 on each channel.
        el.weight[0] = k.red * I * (tr / len);
        el.weight[1] = k.green * I * (tg / len);
        el.weight[2] = k.blue * I * (tb / len);
        el.w = k.w;
        el.type = k.type;
    }
    return count;
}

// The 0.9 ramp of profile types 1 and 3.
inline float Ramp(float g) { return g < 0.9f ? g / 0.9f : 1.0f - (g - 0.9f) * 10.0f; }

// Adds element `el` at pixel (x, y) to v, with the form exponent e;
// `inner` false ignores the inner limit.
inline void AddElement(const SElement& el, float x, float y, float e, float rays, float Q,
                       bool inner, float* v)
{
    const float dx = el.cx - x, dy = el.cy - y;
    // A sum of powers, not a true distance: e = 2 gives a circle, smaller e a pointed star-like
    // outline, larger e a rounded square.
    const float d = std::pow(std::fabs(dy), e) + std::pow(std::fabs(dx), e);
    // Written as a negated comparison so a NaN distance is rejected too; pixels at or beyond R, or
    // inside the inner limit when it is asked for, add nothing.
    if (!(d < el.R) || (inner && !(el.inner < d)))
        return;
    // The ray pattern repeats `rays` times around the element; with Q = 1 and w = 1 mod swings
    // over 0..1, and w = 0 leaves mod at 1 whatever the rays.
    const float ray = std::sin(std::atan2(dy, dx) * rays);
    const float mod = (ray * Q * 0.5f + 0.5f) * el.w + (1.0f - el.w);
    // k runs from 0 at the centre to just under 1 at the rim, so f fades from mod to 0 outward.
    const float k = std::sqrt(d * el.inv);
    const float f = (1.0f - k) * mod;
    float p = 0.0f;
    switch (el.type) {
    case 1: p = Ramp(1.0f - f); break;
    case 2: p = f * f; break;
    case 3: p = Ramp(1.0f - std::sqrt(std::sqrt(f * f * f))); break;
    case 4: {
        const float g = 1.0f - f;
        // Profile type 4 is a thin triangle: 0 until g = 0.9, peak 1 at g = 0.95, back to 0 at g =
        // 1.
        p = g < 0.9f ? 0.0f : (g < 0.95f ? (g - 0.9f) * 20.0f : 1.0f - (g - 0.95f) * 20.0f);
        break;
    }
    // Type 5 and any other unlisted type take the fourth power of f.
    default: p = f * f * f * f; break;
    }
    v[0] += p * el.weight[0];
    v[1] += p * el.weight[1];
    v[2] += p * el.weight[2];
}

template <bool Glow>
void FlareRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    SElement el[kFlareElements];
    // Elements are prepared per task from the job's slots, so each task holds its own copies and
    // shares no element state.
    const int32_t count =
        Glow ? PrepareElements(c, kGlow, 2, el) : PrepareElements(c, kFlare, kFlareElements, el);
    const float rays = c.f[3], Q = c.f[4];
    bool taskActive[kFlareElements];
    for (int32_t i = 0; i < count; ++i)
        taskActive[i] = float(t.begin) <= el[i].cy + el[i].r && float(t.end) > el[i].cy - el[i].r;
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        // The list of elements whose vertical span covers this row, so each pixel only visits
        // those.
        int32_t active[kFlareElements], n = 0;
        for (int32_t i = 0; i < count; ++i) {
            const bool on =
                Glow ? taskActive[i]
                     : (el[i].cy - el[i].r <= float(y) && float(y) <= el[i].cy + el[i].r);
            if (on)
                active[n++] = i;
        }
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            // Samples are turned to floats and the elements' contributions added on top;
            // MP_StoreRGB then writes the sum back.
            float v[3] = {MP_SampleToFloat(s[0]), MP_SampleToFloat(s[1]), MP_SampleToFloat(s[2])};
            for (int32_t k = 0; k < n; ++k) {
                const SElement& e = el[active[k]];
                // The flare also skips pixels outside the element's column span; the glow visits
                // every column.
                if (!Glow && (x < e.x0 || x > e.x1))
                    continue;
                // The inner limit only applies to the flare; glow elements fill their whole disc.
                AddElement(e, float(x), float(y), c.f[2], rays, Q, !Glow, v);
            }
            MP_StoreRGB(d, {v[0], v[1], v[2]});
        }
    }
}

void MP_calcPixelLensFlare_Rows(TaskFuncParams t) { FlareRows<false>(t); }
void MP_calcPixelLensGlow_Rows(TaskFuncParams t) { FlareRows<true>(t); }

// Copy of the source in the scratch buffer, for the final blend.
uint16_t* ScratchCopy(const uint16_t* src, int32_t w, int32_t h)
{
    // Three 16-bit channels per pixel, six bytes each.
    const size_t bytes = MP_PixelCount(w, h) * 6;
    auto* copy = static_cast<uint16_t*>(MP_GetScratchBuffer(bytes));
    if (copy)
        std::memcpy(copy, src, bytes);
    return copy;
}

// The final blend over the unchanged copy when the layer row or geometry
// asks for it.
void BlendOverCopy(SColourJobContext& c, uint16_t* copy, MP_TaskFunc rows)
{
    // Without a layer or geometry blend the drawn destination stays as it is.
    if (!MP_ColourBlends(c))
        return;
    // The blend reads the unchanged copy as source and the drawn destination as its third image,
    // writing the mixed result back to the destination.
    c.source = copy;
    c.third = c.destination;
    MP_RunRowBands(rows, MP_FrameRecord(c), c.width, c.height, -1);
}

int32_t RunFlare(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params, bool glow)
{
    uint16_t* copy = ScratchCopy(src, w, h);
    // Either a missing scratch copy or a failed geometry setup ends the run with the out-of-memory
    // code before anything is drawn.
    if (!copy || MP_PrepareGeometry(w, h, SLensFlareControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // The layer settings come from row 7 of the controls.
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 7);
    const SLensFlareControls k = MP_ReadLensFlareControls(params);
    // The flare uses twice the intensity slider; the glow uses it as is.
    c.f[0] = glow ? k.intensity : 2.0f * k.intensity;
    c.f[1] = k.size;
    // The form slider maps linearly onto the exponent: 0 gives 0.4, 0.5 gives 2 and 1 gives 3.6.
    c.f[2] = (0.5f + (k.form - 0.5f) * 0.8f) * 4.0f;
    const float rays = k.rays;  // 3..50 rays
    // The slider on 0..1 maps to 3..50 rays; the flare rounds down to whole rays, (1 + 0.01) * 47
    // = 47.47 giving 50, while the glow keeps the fractional count.
    c.f[3] = glow ? rays * 47.0f + 3.0f : float(int32_t((rays + 0.01f) * 47.0f) + 3);
    c.f[4] = k.rayStrength;
    // The light position controls are fractions of the image size and become pixel coordinates
    // here.
    c.f[5] = float(w) * k.light[0];
    c.f[6] = float(h) * k.light[1];
    for (int32_t ch = 0; ch < 3; ++ch)
        c.f[7 + ch] = k.tint[ch];
    // The phenomenon is drawn straight from source to destination over row bands; blending follows
    // on the copy.
    MP_RunRowBands(glow ? MP_calcPixelLensGlow_Rows : MP_calcPixelLensFlare_Rows, MP_FrameRecord(c),
                   w, h, 1);
    BlendOverCopy(c, copy, MP_BlendLayerGeometryG8c_Rows);
    return MP_SUCCESS;
}

// ---------------------------------------------------------------------------
// Rainbow
// ---------------------------------------------------------------------------
void MP_calcPixelRegenbogen_Lut(TaskFuncParams t)
{
    // The gain curve shared by all tasks; each task fills its share of entries.
    float* table = MP_GetColourCurveTable();
    // The loop also stops at 65536 so no task writes past the table, whatever its range.
    for (int32_t i = t.begin; i < t.end && i < 65536; ++i)
        table[i] = std::pow(float(i) * MP_INV65535, 0.85f);
}

struct SRainbow {
    float I, C, A0, A1, Ri2, Ro2, inv, k, cx, cy;
    const float* table;
    SRainbow(const SColourJobContext& c, const MP_Params&) : table(MP_GetColourCurveTable())
    {
        I = c.f[0];
        const float S = c.f[1];
        C = c.f[2];
        A0 = c.f[3];
        A1 = c.f[4];
        const float M = MP_FMax(float(c.width), float(c.height));
        // With M = 1000, S = 0.5 and C = 0.75 the band runs from Ri = 375 to Ro = 625 pixels
        // around the centre.
        const float Ri = (M * 0.5f) * C * (2.0f * S);
        const float Ro = (2.0f * S) * ((M * 0.5f) * (2.0f - C));
        Ri2 = Ri * Ri;
        Ro2 = Ro * Ro;
        inv = Ro2 > 0.0f ? 1.0f / Ro2 : 1.0f;
        // k rescales the band so u in At runs from 0 at the inner radius to 1 at the outer: in the
        // example, (0.6 * 1.25 - 0.75) * 2 = 0 and (1 * 1.25 - 0.75) * 2 = 1.
        const float span = 2.0f - C - C;
        k = span > 0.0f ? 1.0f / span : 1.0f;
        cx = float(c.width) * c.f[5];
        // The centre sits 0.3 image heights below the position control, so only the arc above it
        // may be visible.
        cy = float(c.height) * (c.f[6] + 0.3f);
    }
    MP_RGB At(MP_RGB o, int32_t x, int32_t y) const
    {
        const float dx = cx - float(x), dy = cy - float(y);
        const float d2 = dx * dx + dy * dy;
        // Pixels outside the ring between the inner and outer radius keep their colour.
        if (!(Ri2 < d2 && d2 < Ro2))
            return o;
        const float u = (std::sqrt(d2 * inv) * (2.0f - C) - C) * k;
        // The angle as a fraction of a half turn, -1..1; only [A0, 1 - A1] is drawn, so A0 trims
        // one end of the arc and A1 the other.
        const float a = std::atan2(dy, dx) / kPi;
        if (!(A0 <= a && a <= 1.0f - A1))
            return o;
        // q stays within 0.94..1.06, a slight warp of the band position that varies with the
        // angle.
        const float q = (std::cos(a * 5.39f * kPi) + std::sin(a * 6.35f * kPi)) * 0.03f + 1.0f;
        const float v = u > 0.5f ? 0.5f + 0.5f * std::pow(2.0f * u - 1.0f, q)
                                 : 0.5f - 0.5f * std::pow(1.0f - 2.0f * u, q);
        const float s = v * 22.0f;
        // The weight peaks at the band's middle, s = 11, and falls to the table's value for 0 at
        // both edges.
        float wgt = table[MP_Low16((1.0f - std::fabs(s - 11.0f) * (1.0f / 11.0f)) * 65535.0f)];
        // The last tenth of the angle range at either end fades the weight to 0 with power 0.75.
        if (a < A0 + 0.1f)
            wgt *= std::pow((a - A0) * 10.0f, 0.75f);
        if (a > 0.9f - A1)
            wgt *= std::pow(1.0f - (a - (0.9f - A1)) * 10.0f, 0.75f);
        // Held inside the spectrum: index j and its partner at most 22.
        const int32_t j = s > 0.0f ? (s < 22.0f ? int32_t(s) : 22) : 0;
        const int32_t j1 = j < 22 ? j + 1 : 22;
        const float fr = s - float(j);
        const float h =
            ((std::cos(a * 5.73f * kPi) + std::sin(a * 7.31f * kPi)) * 0.5f * 0.29f + 0.3f) * wgt;
        float out[3] = {o.r, o.g, o.b};
        for (int32_t ch = 0; ch < 3; ++ch) {
            // Linear interpolation between neighbouring samples of the 23-entry spectrum, each on
            // a 0..256 scale.
            const float col =
                kSpectrum[ch][j] / 256.0f * (1.0f - fr) + kSpectrum[ch][j1] / 256.0f * fr;
            // The rainbow only adds light, and each channel is held at 1.
            out[ch] = MP_FMin(1.0f, out[ch] + I * wgt * (col * (1.0f - h) + 0.5f * h));
        }
        return {out[0], out[1], out[2]};
    }
};

template <bool Blend>
void RainbowRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    // Each task builds its own rainbow geometry from the job's slots; the curve table must already
    // be filled.
    const SRainbow rainbow(c, *t.params);
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const float g = Blend ? MP_BlendGeometry(bs, x, y) : 1.0f;
            // Pixels the geometry excludes keep their source colour.
            if (Blend && g <= 0.0f) {
                MP_StoreRGB(d, o);
                continue;
            }
            const MP_RGB e = rainbow.At(o, x, y);
            if constexpr (Blend)
                MP_BlendStore(bs, o, e, g, d);
            else
                MP_StoreRGB(d, e);
        }
    }
}

void MP_calcPixelRegenbogen_Rows1(TaskFuncParams t) { RainbowRows<true>(t); }
void MP_calcPixelRegenbogen_Rows2(TaskFuncParams t) { RainbowRows<false>(t); }

// ---------------------------------------------------------------------------
// Aurora
// ---------------------------------------------------------------------------
struct SCurtain {
    float xs, phi;
    int32_t xi, top, height;
};

// Curtain of step s: column, first row and height.
SCurtain CurtainAt(const SColourJobContext& c, int32_t s)
{
    const float V = c.f[3], N = c.f[2], x1 = c.f[4], y1 = c.f[5], dx = c.f[6], dy = c.f[7];
    const float* f = c.f + 11;
    SCurtain k;
    // t runs from 0 to just under 1 along the line; phi drives the wobbles, N of them in half
    // turns over the whole line.
    const float t = float(s) / V;
    k.phi = t * kPi * N;
    k.xs =
        (std::sin(k.phi * f[0]) * dx * 0.05f + std::sin(k.phi * f[1]) * dx * 0.03f) + (dx * t + x1);
    k.xi = int32_t(MP_ClampF(k.xs, -1.0e9f, 1.0e9f));
    int32_t yb = int32_t(MP_ClampF(t * dy + y1, -1.0e9f, 1.0e9f));
    // Height is 0.55..0.85 of the height control times the image height, shrunk for curtains lower
    // in the image: at the bottom row the factor is 0.2.
    const float hf = (std::sin(k.phi * f[2]) * 0.1f + std::sin(k.phi * f[3]) * 0.05f + 0.7f) *
                     (float(c.height) * c.f[1]) * (1.0f - float(yb) / float(c.height) * 0.8f);
    // At least one row, so rowStep in the row kernel never divides by zero.
    const int32_t hgt = int32_t(MP_ClampF(hf, 1.0f, 1.0e8f));
    k.height = hgt;
    yb += int32_t(MP_ClampF(
        ((std::sin(k.phi * f[7]) * dy * 0.05f + std::sin(k.phi * f[8]) * dy * 0.03f) * 0.5f) * N,
        -1.0e9f, 1.0e9f));
    // The curtain is centred on its base row after a vertical wobble that grows with the
    // fluctuation N.
    k.top = yb - (hgt >> 1);
    return k;
}

// Rounded up, so a fractional count still draws its last partial step; the loops also stop at s >=
// V.
int32_t Steps(const SColourJobContext& c) { return int32_t(std::ceil(c.f[3])); }

// Step count V: ten per pixel of the line, at least 1. Every step is
// computed by every task, so V is held to what a line can need whose ends
// lie at most one image size beyond the edges (three diagonals, ten steps
// per pixel) and to 10^7, so that a line from a hostile preset costs no
// more than such a line.
float AuroraSteps(float dx, float dy, int32_t w, int32_t h)
{
    const float diagonal = std::sqrt(float(w) * float(w) + float(h) * float(h));
    const float most = std::fmin(30.0f * diagonal, 1.0e7f);
    // A line of 200 pixels gives 2000 steps; for a 1000 by 1000 image the cap is 30 * 1414 = about
    // 42400.
    return MP_ClampF(std::sqrt(dx * dx + dy * dy) * 10.0f, 1.0f, std::fmax(most, 1.0f));
}

void MP_calcPixelPolarLight_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float dx = c.f[6], W = c.f[0], V = c.f[3];
    const float* f = c.f + 11;
    // The starting value lies behind any x on the line, so the first curtain is always drawn when
    // it is inside the image.
    float previous = dx > 0.0f ? -1.0e9f : (dx < 0.0f ? 1.0e9f : 0.0f);
    const int32_t steps = Steps(c);
    for (int32_t s = 0; s < steps && float(s) < V; ++s) {
        const SCurtain k = CurtainAt(c, s);
        // Curtains that do not move further along the line's horizontal direction than the last
        // drawn one are skipped, so a wobble back does not draw twice.
        const bool onward = dx > 0.0f ? k.xs > previous : (dx < 0.0f ? k.xs < previous : true);
        // Columns 0 and the last are excluded because each curtain writes column xi and xi + 1.
        if (!onward || k.xi < 1 || k.xi >= c.width - 1)
            continue;
        previous = k.xs;
        // mid is 0 halfway along the line and 1 at its ends, so brightness fades out toward both
        // ends.
        const float mid = std::fabs(float(s) - 0.5f * V) * (1.0f / (0.5f * V));
        const float br = (std::sin(k.phi * f[6]) * 0.05f + std::sin(k.phi * f[4]) * 0.15f +
                          std::sin(k.phi * f[5]) * 0.1f + 0.4f) *
                         (1.0f - mid * mid);
        // Curtains too faint to matter are skipped.
        if (br * W <= 0.05f)
            continue;
        // The fractional column splits the light between xi and xi + 1: with fr = 0.25, three
        // quarters go to xi.
        const float fr = k.xs - float(k.xi);
        int64_t inc[2][3];
        for (int32_t ch = 0; ch < 3; ++ch) {
            const float base = c.f[8 + ch] * W * br * 256.0f;
            inc[0][ch] = int64_t(MP_ClampF(base * (1.0f - fr), -1.0e9f, 1.0e9f));
            inc[1][ch] = int64_t(MP_ClampF(base * fr, -1.0e9f, 1.0e9f));
        }
        // The twelve profile intervals are stretched over the curtain height, so pos runs from 0
        // to 12.
        const float rowStep = (1.0f / float(k.height)) * 12.0f;
        // j is held so row k.top + j lies inside this task's rows and inside the curtain.
        const int32_t j0 = t.begin - k.top > 0 ? t.begin - k.top : 0;
        const int32_t j1 = k.height < t.end - k.top ? k.height : t.end - k.top;
        for (int32_t j = j0; j < j1; ++j) {
            const float pos = float(j) * rowStep;
            // q is at most 11, so q + 1 stays inside the 13-entry profile.
            const int32_t q = pos < 11.0f ? int32_t(pos) : 11;  // the profile and its partner
            const int32_t f8 = int32_t((pos - float(q)) * 256.0f);
            // Profile times 256, interpolated: pos = 3.5 gives q = 3, f8 = 128 and equal parts of
            // entries 3 and 4.
            const int64_t prof = int64_t(kAurora[q]) * (256 - f8) + int64_t(kAurora[q + 1]) * f8;
            uint16_t* px = c.destination + (size_t(k.top + j) * c.width + k.xi) * 3;
            for (int32_t side = 0; side < 2; ++side)
                for (int32_t ch = 0; ch < 3; ++ch) {
                    // Both the profile and the increment carry a factor of 256, and the shift by
                    // 16 removes both.
                    const int64_t v = int64_t(px[3 * side + ch]) + ((prof * inc[side][ch]) >> 16);
                    // Additions are saturated to the 16-bit range.
                    px[3 * side + ch] = uint16_t(v > 65535 ? 65535 : (v < 0 ? 0 : v));
                }
        }
    }
}

// The rows the curtains reach, held to the image.
void AuroraRows(const SColourJobContext& c, int32_t* top, int32_t* bottom)
{
    *top = c.height;
    *bottom = 0;
    // The same steps as the row kernel; an image with no curtain leaves top at the height and
    // bottom at 0, so no rows run.
    const int32_t steps = Steps(c);
    for (int32_t s = 0; s < steps && float(s) < c.f[3]; ++s) {
        const SCurtain k = CurtainAt(c, s);
        if (k.xi < 0 || k.xi >= c.width)
            continue;
        *top = k.top < *top ? k.top : *top;
        *bottom = k.top + k.height > *bottom ? k.top + k.height : *bottom;
    }
    *top = *top > 0 ? *top : 0;
    *bottom = *bottom < c.height ? *bottom : c.height;
}

// Seeded frequencies: the generator from 0x12345678, `variant` reseedings,
// then nine draws (real division).
void AuroraFrequencies(float variant, float* f)
{
    // Starting from a fixed seed, the same variant value gives the same nine frequencies on each
    // run.
    MP_SetRandomSeed(0x12345678);
    // The count is rounded up: a variant of 2.5 reseeds three times.
    for (int32_t i = 0; float(i) < variant; ++i) {
        const int32_t a = MP_Random(), b = MP_Random();
        MP_SetRandomSeed((a & 0xFFFF) * 32768 + (b & 0xFFFF));
    }
    for (int32_t k = 0; k < 9; ++k)
        f[k] = (float(MP_Random() & 0x7FFF) / 26384.0f + 1.0f) * kAuroraBase[k];
}

}  // namespace

SLensFlareControls MP_ReadLensFlareControls(const MP_Params* params)
{
    // The rays slider is held to 0..1; the light position is read from row 5 columns 0 and 1 and
    // the tint from row 6 columns 2 to 4.
    return {params->p[0][0],
            params->p[1][0],
            params->p[2][0],
            MP_ClampF(params->p[3][0], 0.0f, 1.0f),
            params->p[4][0],
            {params->p[5][0], params->p[5][1]},
            {params->p[6][2], params->p[6][3], params->p[6][4]}};
}

SRegenbogenControls MP_ReadRegenbogenControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0], params->p[2][0],
            params->p[3][0], params->p[4][0], {params->p[5][0], params->p[5][1]}};
}

SPolarLightControls MP_ReadPolarLightControls(const MP_Params* params)
{
    // The variant is held to 0..1; the line's two end points are row 4 columns 0..3 and the tint
    // row 5 columns 2..4.
    return {params->p[0][0],
            params->p[1][0],
            params->p[2][0],
            MP_ClampF(params->p[3][0], 0.0f, 1.0f),
            {params->p[4][0], params->p[4][1], params->p[4][2], params->p[4][3]},
            {params->p[5][2], params->p[5][3], params->p[5][4]}};
}

int32_t MP_calcPixelLensFlare(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    // Any layout other than six bytes per pixel returns the out-of-memory code.
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunFlare(w, h, src, dst, params, false);
}

int32_t MP_calcPixelLensGlow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunFlare(w, h, src, dst, params, true);
}

int32_t MP_calcPixelRegenbogen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, SRegenbogenControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 6);
    // The curve table is filled before the rows, which read it.
    MP_ColourRunTable(MP_calcPixelRegenbogen_Lut, c);
    const SRegenbogenControls k = MP_ReadRegenbogenControls(params);
    c.f[0] = k.intensity;
    c.f[1] = k.radius;
    // Width 0 gives C = 0.99, a thin band; width 1 gives C = 0.75.
    c.f[2] = 1.0f - (k.width * 0.24f + 0.01f);
    c.f[3] = k.arcStart * 0.4f;
    // Arc end 0 gives A1 = 0.4 and arc end 1 gives 0, matching the arc start's 0..0.4 range.
    c.f[4] = 0.5f - (k.arcEnd * 0.4f + 0.1f);
    c.f[5] = k.position[0];
    c.f[6] = k.position[1];
    MP_ColourRunRows(MP_calcPixelRegenbogen_Rows2, MP_calcPixelRegenbogen_Rows1, c, 8);
    return MP_SUCCESS;
}

int32_t MP_calcPixelPolarLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    // The copy keeps the unchanged source for the final blend, since the curtains overwrite the
    // destination, also when it is the source.
    uint16_t* copy = ScratchCopy(src, w, h);
    if (!copy || MP_PrepareGeometry(w, h, SPolarLightControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // The curtains are drawn into the destination: it starts as the source.
    if (dst != src)
        std::memcpy(dst, src, MP_PixelCount(w, h) * 6);
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 6);
    const SPolarLightControls k = MP_ReadPolarLightControls(params);
    // The intensity slider is scaled by 25.
    c.f[0] = k.intensity * 5.0f * 5.0f;
    c.f[1] = k.height;
    c.f[2] = k.fluctuation * 0.7f;
    c.f[4] = float(w) * k.line[0];
    c.f[5] = float(h) * k.line[1];
    // dx and dy are the line's extent in pixels from its start point to its end point.
    c.f[6] = float(w) * k.line[2] - c.f[4];
    c.f[7] = float(h) * k.line[3] - c.f[5];
    // Set after dx and dy, and before AuroraRows and the row kernel, which both read the step
    // count.
    c.f[3] = AuroraSteps(c.f[6], c.f[7], w, h);
    for (int32_t ch = 0; ch < 3; ++ch)
        c.f[8 + ch] = k.tint[ch];
    // "Variante" held to its slider range: 0..100 reseedings.
    AuroraFrequencies(k.variant * 100.0f, c.f + 11);
    int32_t top = 0, bottom = 0;
    AuroraRows(c, &top, &bottom);
    // Only the rows some curtain reaches are processed.
    if (top < bottom)
        MP_RunColumnPass(MP_calcPixelPolarLight_Rows, MP_FrameRecord(c), bottom - top, top);
    // The blend step reads the layer settings of row 6 given to the job.
    BlendOverCopy(c, copy, MP_BlendLayerGeometryG7b_Rows);
    return MP_SUCCESS;
}
