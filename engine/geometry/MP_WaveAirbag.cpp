// Distortion remaps: crossing sine and cosine waves with a shimmering
// highlight that a curve over the luminance weighs (WaveDistort), and a
// radial power bulge around a point (Airbag). Both write the scratch buffer
// and copy it back; positions outside the source give black.
//
// Rows: WaveDistort 0, 1 horizontal and vertical frequency, 2, 3 horizontal
// and vertical amplitude, 4 zoom, 5 highlight curve, 6 layer, 7 geometry.
// Airbag 0 distortion, 1 zoom, 2 position, 3 layer, 4 geometry.
#include "geometry/MP_WaveAirbag.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "geometry/MP_CentredRemapControls.h"
#include "geometry/MP_GeometryFrame.h"

#include <algorithm>
#include <cmath>

namespace {

// Job context filled by whichever entry below runs; each entry writes its slots before any table
// or row task reads them.
SColourJobContext g_job;

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2.0f * kPi;
// Turns a phase in radians into a table index, so a phase of 2π lands on entry 65535; Sin and Cos
// pass the scaled phase through MP_LowBits16 before indexing.
constexpr float kPhaseToIndex = 65535.0f / kTwoPi;

// ---------------------------------------------------------------------------
// WaveDistort. Slots: f[0] fX, f[1] fY, f[2] AX, f[3] AY, f[4] zi, f[5]
// anim_count. Tables: curve (curve table), sine (power table), cosine
// (blue table).
// ---------------------------------------------------------------------------
struct SWave {
    // From the entry: fX and fY are 6π times the frequencies, AX and AY the amplitudes in pixels,
    // zi is 1 / (1 + zoom), a is the animation count, and W and H are the image size as floats.
    float fX, fY, AX, AY, zi, a, W, H, lr, lg, lb;
    const float *curve, *sine, *cosine;
    const uint16_t* src;
    int32_t w, h;

    SWave(const SColourJobContext& c, const MP_Params& p)
        : fX(c.f[0]), fY(c.f[1]), AX(c.f[2]), AY(c.f[3]), zi(c.f[4]), a(c.f[5]), W(float(c.width)),
          H(float(c.height)), lr(p.lumr), lg(p.lumg), lb(p.lumb), curve(MP_GetColourCurveTable()),
          sine(MP_GetColourPowerTable()), cosine(MP_GetColourBlueTable()), src(c.source),
          w(c.width), h(c.height)
    {
    }
    // Both read tables that Wave_Lut fills, so the table pass must cover every entry before any
    // row runs.
    float Sin(float t) const { return sine[MP_LowBits16(t * kPhaseToIndex)]; }
    float Cos(float t) const { return cosine[MP_LowBits16(t * kPhaseToIndex)]; }
    // Scales a coordinate about the image centre by zi: with s = 1000 and zi = 0.5, p = 900 gives
    // ((0.9 - 0.5) * 0.5 + 0.5) * 1000 = 700, so a zoom above 0 pulls sample positions toward the
    // centre.
    float Zoom(float p, float s) const { return ((p / s - 0.5f) * zi + 0.5f) * s; }

    // The incoming colour is ignored. The pixel is moved by the crossing waves, zoomed and sampled
    // bilinearly; a second, luminance-shifted position then gives the shimmer value.
    MP_RGB operator()(MP_RGB, int32_t ix, int32_t iy) const
    {
        const float x = float(ix), y = float(iy);
        const float u = x + AX * Sin((x + y + 5.0f * a) * fX / W);
        const float v = y + AY * Cos((y - x - 6.7f * a) * fY / H);
        const float xs = Zoom(u, W), ys = Zoom(v, H);
        // Sample positions outside the source return black and skip the highlight.
        if (!MP_RemapInside(xs, ys, w, h))
            return {0.0f, 0.0f, 0.0f};
        MP_RGB c;
        MP_tex2D16intBilinear(xs, ys, w, h, src, &c.r, &c.g, &c.b);
        const float L = c.r * lr + c.g * lg + c.b * lb;
        // The highlight probe is moved right and up by a tenth of the image per unit of luminance,
        // so brighter samples read the shimmer pattern from farther away.
        const float x1 = x + 0.1f * L * W, y1 = y - 0.1f * L * H;
        const float x2 = x1 + 1.5f * AX * Sin((x1 + y1 + 2.1f * a) * 3.0f * fX / W);
        const float y2 = y1 + 1.5f * AY * Cos((y1 - x1 - 2.5f * a) * 3.0f * fY / H);
        const float xr = Zoom(x2, W), yr = Zoom(y2, H);
        // q runs 0..2, so k = (1 - q / 2)^4 runs 1..0 and the highlight runs from 0.501 at q = 0
        // through 0.032 at q = 1 to 0.001 at q = 2.
        const float q = std::fabs(Sin((xr + yr - 1.3f * a) * 1.7f * fX / W) +
                                  Cos((yr - xr + 1.9f * a) * 2.1f * fY / H));
        float k = 1.0f - 0.5f * q;
        k = k * k;
        const float highlight = 0.5f * (k * k) + 0.001f;
        // The curve at the sample's luminance sets how much highlight is added; each channel is
        // then capped at 1.
        const float gain = 1.0f + curve[MP_ColourIndex(L)] * highlight;
        return {std::fmin(1.0f, c.r * gain), std::fmin(1.0f, c.g * gain),
                std::fmin(1.0f, c.b * gain)};
    }
};

void Wave_Lut(TaskFuncParams t)
{
    // The curve table and both trig tables are filled over the same [b, e) slice, so tasks with
    // disjoint ranges never write the same entry.
    const int32_t b = std::max(0, t.begin), e = std::min(MP_LUT_SIZE, t.end);
    const float* m = t.params->p[SWaveDistortControls::kCurveRow];
    MP_FillSplineLut(b, e, MP_GetColourCurveTable(), m[0], m[2], m[4], m[6], m[8], m[10], m[1],
                     m[3], m[5], m[7], m[9], m[11]);
    float* sine = MP_GetColourPowerTable();
    float* cosine = MP_GetColourBlueTable();
    for (int32_t i = b; i < e; ++i) {
        // Entry i holds phase 2πi / 65535, the inverse of kPhaseToIndex, so Sin(t) reads the sine
        // of t rounded to the table's step.
        const float phase = kTwoPi * float(i) / 65535.0f;
        sine[i] = std::sin(phase);
        cosine[i] = std::cos(phase);
    }
}

// ---------------------------------------------------------------------------
// Airbag. Slots: f[0] s, f[1] zoom, f[2], f[3] centre in pixels. Table:
// power table entry i = (2 i / 65535)^s / zoom.
// ---------------------------------------------------------------------------
struct SAirbagMap {
    float W, H, cx, cy;
    const float* profile;
    SAirbagMap(const SColourJobContext& c, const MP_Params&)
        : W(float(c.width)), H(float(c.height)), cx(c.f[2]), cy(c.f[3]),
          profile(MP_GetColourPowerTable())
    {
    }
    void operator()(int32_t x, int32_t y, float* X, float* Y) const
    {
        // Offsets are measured as shares of the width and height, so r = 1 means one full image
        // size away from the centre.
        const float dx = (float(x) - cx) / W, dy = (float(y) - cy) / H;
        const float r = std::sqrt(dx * dx + dy * dy);
        // f is the profile at r divided by r, so the source lies f times as far out. With s = 1.5
        // and zoom 1, r = 0.25 reads entry 8191, holding about 0.125, so f is about 0.5 and the
        // pixel samples at half its distance. The 0.0001 keeps the centre pixel from dividing by
        // zero.
        const float f = profile[MP_LowBits16(r * 32767.0f)] / (r + 0.0001f);
        *X = f * dx * W + cx;
        *Y = f * dy * H + cy;
    }
};

void Airbag_Lut(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    float* table = MP_GetColourPowerTable();
    // With f[0] = 1 and f[1] = 1 the entry is about r, f is about 1, and the mapping is the
    // identity.
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i)
        table[i] = std::pow(2.0f * float(i) / 65535.0f, c.f[0]) / c.f[1];
}

}  // namespace

void MP_calcPixelWaveDistort_Lut(TaskFuncParams t) { Wave_Lut(t); }
// Rows1 runs the blending variant (template flag true), Rows2 the plain one; both entries hand
// Rows2 first to MP_GeometryRunRemap.
void MP_calcPixelWaveDistort_Rows1(TaskFuncParams t) { MP_GeometryPixelRows<SWave, true>(t); }
void MP_calcPixelWaveDistort_Rows2(TaskFuncParams t) { MP_GeometryPixelRows<SWave, false>(t); }
void MP_calcPixelAirbag_Lut(TaskFuncParams t) { Airbag_Lut(t); }
void MP_calcPixelAirbag_Rows1(TaskFuncParams t) { MP_RemapRows<SAirbagMap, true>(t); }
void MP_calcPixelAirbag_Rows2(TaskFuncParams t) { MP_RemapRows<SAirbagMap, false>(t); }

SWaveDistortControls MP_ReadWaveDistortControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {{p.p[0][0], p.p[1][0]}, {p.p[2][0], p.p[3][0]}, p.p[4][0]};
}

int32_t MP_calcPixelWaveDistort(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            SWaveDistortControls::kGeometryRow,
                                            SWaveDistortControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SWaveDistortControls k = MP_ReadWaveDistortControls(params);
    // Scaling by 6π makes frequency 1 run three full wave periods as x crosses the width, since
    // the phase is x * fX / W.
    c->f[0] = 6.0f * kPi * k.frequency[0];
    c->f[1] = 6.0f * kPi * k.frequency[1];
    // Amplitude 1 moves pixels by up to a tenth of the width or height.
    c->f[2] = 0.1f * k.amplitude[0] * float(w);
    c->f[3] = 0.1f * k.amplitude[1] * float(h);
    // Zoom 0 gives zi = 1, no scaling; zoom 1 gives zi = 0.5.
    c->f[4] = 1.0f / (1.0f + k.zoom);
    // The animation count shifts every wave phase, so successive frames make the pattern drift.
    c->f[5] = params->anim_count;
    // The tables are built before the rows, which read them.
    MP_ColourRunTable(MP_calcPixelWaveDistort_Lut, *c);
    return MP_GeometryRunRemap(MP_calcPixelWaveDistort_Rows2, MP_calcPixelWaveDistort_Rows1, *c,
                               dst);
}

int32_t MP_calcPixelAirbag(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                           int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, SAirbagControls::kGeometryRow,
                         SAirbagControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SAirbagControls k = MP_ReadCentredRemapControls<2>(params);
    // Distortion 0 gives exponent 1, a linear profile and no bulge; larger values raise the power
    // and magnify the centre.
    c->f[0] = 1.0f + 0.5f * k.value[0];
    c->f[1] = 1.0f + k.value[1];
    c->f[2] = k.centreX * float(w);
    c->f[3] = k.centreY * float(h);
    MP_ColourRunTable(MP_calcPixelAirbag_Lut, *c);
    return MP_GeometryRunRemap(MP_calcPixelAirbag_Rows2, MP_calcPixelAirbag_Rows1, *c, dst);
}
