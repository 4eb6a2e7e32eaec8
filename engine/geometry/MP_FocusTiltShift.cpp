// Position-dependent blurs over the executor's footprint: a sharp zone
// around a centre with an edge-preserving Gaussian blur toward the edges
// (Focus), and a sharp band along a line with the plain mean of the
// neighbourhood away from it, then a saturation curve (TiltShift). Both
// write the scratch buffer and copy it back.
//
// Rows: Focus 0 blur radius, 1 zone size, 2 centre, 3 layer, 4 geometry.
// TiltShift 0 blur radius, 1 band width, 2 colour, 3 line, 4 layer,
// 5 geometry.
#include "geometry/MP_FocusTiltShift.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Runner.h"
#include "common/MP_SharedRows.h"
#include "denoise/MP_DifferenceTables.h"
#include "geometry/MP_GeometryFrame.h"
#include "geometry/MP_LineDistance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

SColourJobContext g_job;

// Slots shared by both: n[0] radius r, n[1] loop step m, n[2] the widest
// column offset R' of the footprint.

// The footprint of pixel (x, y): row offsets -r..r and column offsets
// -L..L (L = lx[500 + dy], held to R'), in steps of m, cut at the image.
template <class F>
inline void ForFootprint(const SColourJobContext& c, int32_t x, int32_t y, F&& f)
{
    const int32_t r = c.n[0], m = c.n[1], R = c.n[2];
    const int16_t* lx = c.params->lx + MP_MAX_KERNEL_HEIGHT;
    int32_t dy = -r;
    while (y + dy < 0)
        dy += m;
    const int32_t lastY = y + r >= c.height - 1 ? c.height - 1 - y : r;
    for (; dy <= lastY; dy += m) {
        const int32_t L = std::clamp<int32_t>(lx[dy], 0, R);
        int32_t dx = -L;
        while (x + dx < 0)
            dx += m;
        const int32_t lastX = x + L >= c.width - 1 ? c.width - 1 - x : L;
        const size_t row = (size_t(y + dy) * size_t(c.width) + size_t(x)) * 3;
        for (; dx <= lastX; dx += m)
            f(dx, dy, row + size_t(int64_t(dx) * 3));
    }
}

// ---------------------------------------------------------------------------
// Focus. Slots: f[0] s, f[1], f[2] centre; the luminance plane.
// ---------------------------------------------------------------------------
struct SFocus {
    const SColourJobContext& c;
    float s4, s2, cx, cy, kx, ky, W, H;
    const float* gauss;
    const float* diff;

    SFocus(const SColourJobContext& j, const MP_Params&)
        : c(j), cx(j.f[1]), cy(j.f[2]), W(float(j.width)), H(float(j.height)),
          gauss(MP_GetGaussTable()), diff(MP_GetDifferenceReciprocalTable())
    {
        const float s = j.f[0];
        s2 = s * s;
        s4 = s * (s * s2);
        const float M = W < H ? W : H;
        kx = W / M;
        ky = H / M;
    }

    // Sum of w x neighbour per channel (16-bit scale) and of the weights.
    void Blur(int32_t x, int32_t y, float sum[3], float* weights) const
    {
        const uint16_t* lum = c.luminance;
        const int32_t centre = lum[size_t(y) * size_t(c.width) + size_t(x)];
        sum[0] = sum[1] = sum[2] = 0.0f;
        float total = 0.0f;
        ForFootprint(c, x, y, [&](int32_t dx, int32_t dy, size_t i) {
            const float w =
                gauss[dy * MP_GAUSS_TABLE_STRIDE + dx] * diff[int32_t(lum[i / 3]) - centre];
            sum[0] += w * float(c.source[i]);
            sum[1] += w * float(c.source[i + 1]);
            sum[2] += w * float(c.source[i + 2]);
            total += w;
        });
        *weights = total;
    }

    // The sharp share t of the pixel.
    float Sharp(int32_t x, int32_t y) const
    {
        const float u = (float(x) / W - cx) * kx, v = (float(y) / H - cy) * ky;
        const float K = u * u + v * v + s2;
        return s4 / (K * K);
    }

    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        float sum[3], total;
        Blur(x, y, sum, &total);
        const float t = Sharp(x, y), k = 1.0f - t;
        const auto blur = [&](float v) { return v * (1.0f / 65535.0f) / total; };
        return {t * o.r + k * blur(sum[0]), t * o.g + k * blur(sum[1]), t * o.b + k * blur(sum[2])};
    }

    void plain(const uint16_t* s, int32_t x, int32_t y, uint16_t* d) const
    {
        float sum[3], total;
        Blur(x, y, sum, &total);
        const float t = Sharp(x, y), k = 1.0f - t;
        for (int32_t ch = 0; ch < 3; ++ch)
            d[ch] = MP_Store16(t * float(s[ch]) + k * (sum[ch] / total));
    }
};

// Difference table entries i and -1-i: 1 / (i / 65535 + 0.25).
void Focus_Lut(TaskFuncParams t)
{
    float* table = MP_GetDifferenceReciprocalTable();
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i)
        MP_SetDifferenceEntry(table, i, 1.0f / (float(i) * (1.0f / 65535.0f) + 0.25f));
}

// ---------------------------------------------------------------------------
// TiltShift. Slots: f[8..11] the line. Tables: the colour curve (power
// table, MP_CalcLogPowerTable_Lut) and the sharpness table (curve table).
// ---------------------------------------------------------------------------
struct STiltShift {
    const SColourJobContext& c;
    SLineDistance line;
    const float* curve;
    const float* sharp;

    STiltShift(const SColourJobContext& j, const MP_Params&)
        : c(j), line(j.width, j.height, j.f[8], j.f[9], j.f[10], j.f[11]),
          curve(MP_GetColourPowerTable()), sharp(MP_GetColourCurveTable())
    {
    }

    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        const float g = std::fmin(2.0f * line.At(x, y), 1.0f);
        const float V = sharp[MP_ColourIndex(g)];
        MP_RGB col = o;
        if (V > 0.025f) {
            float sum[3] = {0.0f, 0.0f, 0.0f};
            int32_t n = 0;
            ForFootprint(c, x, y, [&](int32_t, int32_t, size_t i) {
                sum[0] += float(c.source[i]);
                sum[1] += float(c.source[i + 1]);
                sum[2] += float(c.source[i + 2]);
                ++n;
            });
            const float mean[3] = {sum[0] * (1.0f / 65535.0f) / float(n),
                                   sum[1] * (1.0f / 65535.0f) / float(n),
                                   sum[2] * (1.0f / 65535.0f) / float(n)};
            float* ch[3] = {&col.r, &col.g, &col.b};
            for (int32_t step = 0; step < 3; ++step)
                for (int32_t k = 0; k < 3; ++k)
                    *ch[k] = V * mean[k] + (1.0f - V) * *ch[k];
        }
        const float a[3] = {curve[MP_ColourMaskedIndex(col.r)], curve[MP_ColourMaskedIndex(col.g)],
                            curve[MP_ColourMaskedIndex(col.b)]};
        const float S = a[0] + a[1] + a[2];
        const float f = S > 0.0f ? (col.r + col.g + col.b) / S : 1.0f;
        return {std::fmin(a[0] * f, 1.0f), std::fmin(a[1] * f, 1.0f), std::fmin(a[2] * f, 1.0f)};
    }
};

// Sharpness table entries: (i / 65535)^H, H in f[0].
void TiltShift_Lut(TaskFuncParams t)
{
    const float H = static_cast<const SColourJobContext*>(t.context)->f[0];
    float* table = MP_GetColourCurveTable();
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i)
        table[i] = std::pow(float(i) * (1.0f / 65535.0f), H);
}

// The radius, the loop step and the widest footprint column of a call,
// into slots n[0..2]: r = trunc(blur x 500 x preview scale x unit
// multiplier) held to 0..500; m = loop step + r / trunc(multiplier), at
// least 1; r lowered to a multiple of m, at least 1.
void Footprint(SColourJobContext& c, const MP_Params& p, float blur)
{
    const float rf =
        blur * float(MP_MAX_BL_KERNELSIZE) * p.previewscalingfactor * p.unit_kernel_multiplier;
    int32_t r = rf > 0.0f ? int32_t(std::fmin(rf, float(MP_MAX_KERNEL_HEIGHT))) : 0;
    const int32_t m = std::max(1, MP_calcLoopstep(p.loopstep, r, p.cpu_loopstep_mulitplier));
    r = std::max(1, r - r % m);
    c.n[0] = r;
    c.n[1] = m;
    c.n[2] = std::min(MP_MAX_KERNEL_HEIGHT, std::max(r, int32_t(p.lx_max)));
}

TaskFuncParams Record(SColourJobContext& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

}  // namespace

void MP_calcPixelFocus_Lut(TaskFuncParams t) { Focus_Lut(t); }
void MP_calcPixelFocus_Rows1(TaskFuncParams t) { MP_GeometryPixelRows<SFocus, true>(t); }
void MP_calcPixelFocus_Rows2(TaskFuncParams t) { MP_GeometryPixelRows<SFocus, false>(t); }
void MP_calcPixelTiltShift_Lut(TaskFuncParams t) { TiltShift_Lut(t); }
void MP_calcPixelTiltShift_Rows1(TaskFuncParams t) { MP_GeometryPixelRows<STiltShift, true>(t); }
void MP_calcPixelTiltShift_Rows2(TaskFuncParams t) { MP_GeometryPixelRows<STiltShift, false>(t); }

SFocusControls MP_ReadFocusControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {p.p[0][0], p.p[1][0], p.p[2][0], p.p[2][1]};
}

STiltShiftControls MP_ReadTiltShiftControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {p.p[0][0], p.p[1][0], p.p[2][0], {p.p[3][0], p.p[3][1], p.p[3][2], p.p[3][3]}};
}

int32_t MP_calcPixelFocus(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                          int32_t dbpp, MP_Params* params)
{
    int32_t result;
    if (!MP_GeometryAccepts(w, h, src, dst, sbpp, dbpp, params, &result))
        return result;
    auto* plane = static_cast<uint16_t*>(std::malloc(MP_PixelCount(w, h) * sizeof(uint16_t)));
    SColourJobContext* c = plane ? MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                                    SFocusControls::kGeometryRow,
                                                    SFocusControls::kLayerRow, true, &result)
                                 : nullptr;
    if (!c) {
        std::free(plane);
        return MP_OUTOFMEMORY;
    }
    const SFocusControls k = MP_ReadFocusControls(params);
    Footprint(*c, *params, k.blur);
    const float C = 1.99f * std::pow(1.0f - k.zone, 0.33f);
    c->f[0] = 2.0f - std::fabs(C);
    c->f[1] = k.centreX;
    c->f[2] = k.centreY;
    c->luminance = plane;
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, Record(*c), w, h);
    const float r = float(c->n[0]);
    MP_FillGaussTable(c->n[2], 65535.0f / (r * (2.0f * r)));
    MP_ColourRunTable(MP_calcPixelFocus_Lut, *c);
    MP_GeometryRunRemap(MP_calcPixelFocus_Rows2, MP_calcPixelFocus_Rows1, *c, dst, 1);
    c->luminance = nullptr;
    std::free(plane);
    return MP_SUCCESS;
}

int32_t MP_calcPixelTiltShift(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            STiltShiftControls::kGeometryRow,
                                            STiltShiftControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const STiltShiftControls k = MP_ReadTiltShiftControls(params);
    Footprint(*c, *params, k.blur);
    c->f[0] = 3.99f * k.band + 0.001f;
    MP_LogPowerFromValue(k.colour, &c->logPower, &c->logScale);
    for (int32_t i = 0; i < 4; ++i)
        c->f[8 + i] = k.line[i];
    MP_ColourRunTable(MP_CalcLogPowerTable_Lut, *c);
    MP_ColourRunTable(MP_calcPixelTiltShift_Lut, *c);
    return MP_GeometryRunRemap(MP_calcPixelTiltShift_Rows2, MP_calcPixelTiltShift_Rows1, *c, dst,
                               1);
}
