// Black-and-white, posterize, colour balance and channel exchange kernels.
//
// BlackWhite ("Schwarz-Weiß"): row 0 radius, 1 white point (percentile),
// 2 mask curve, layer row 3, geometry row 4. A local adaptive threshold over
// an 8-bit luminance histogram of the neighbourhood.
// Posterize: row 0 levels, layer row 1, geometry row 2.
// ColorBalance ("Farbbalance"): rows 0..2 cyan-red, magenta-green,
// yellow-blue, layer row 3, geometry row 4.
// ColorExchange ("Farbkanäle mischen"): rows 0..2 red-green, red-blue,
// green-blue, layer row 3, geometry row 4.
#include "MP_BlackWhiteBalance.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "effects/MP_EffectsFrame.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kBWLayerRow = 3;
constexpr int32_t kBWGeometryRow = SBlackWhiteControls::kGeometryRow;
constexpr int32_t kBWProgressEvery = 4;

// Slots. BlackWhite: n[0] radius r, n[1] step s, n[2] panorama, f[0] white
// point w, luminance = the 8-bit plane. Posterize: none (the step is
// posterizeStep). ColorExchange: f[0..2] a, b, c.
SColourJobContext g_job;

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// ---------------------------------------------------------------------------
// BlackWhite
// ---------------------------------------------------------------------------

// Rows [begin, end) of the 8-bit luminance plane (one 16-bit value each).
void MP_CalcLuminancePlane8_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    // The luminance weights become 14-bit fixed point (1.0 is 16384). Shifting the weighted sum
    // right by 22 removes those 14 bits and 8 more, so a 16-bit value lands on 0..255. With
    // weights summing to 16384 and all channels at 65535, the result is 65535·16384 >> 22 = 255.
    const int32_t wr = int32_t(t.params->lumr * 16384.0f);
    const int32_t wg = int32_t(t.params->lumg * 16384.0f);
    const int32_t wb = int32_t(t.params->lumb * 16384.0f);
    // n0 and n1 index pixels. The source holds three values per pixel, so its reads use 3·i, while
    // the luminance plane holds one value per pixel.
    const size_t n0 = size_t(t.begin) * c.width, n1 = size_t(t.end) * c.width;
    const uint16_t* s = c.source;
    for (size_t i = n0; i < n1; ++i)
        c.luminance[i] = uint16_t(
            ((int64_t(wr) * s[3 * i] + int64_t(wg) * s[3 * i + 1] + int64_t(wb) * s[3 * i + 2]) >>
             22) &
            0xFF);
}

// Threshold index of the histogram of the neighbourhood of (x, y): the
// smallest k with H[0] + ... + H[k - 1] > trunc(M w), else 256.
int32_t ThresholdIndex(const SColourJobContext& c, const MP_Params& p, int32_t x, int32_t y,
                       uint32_t* hist)
{
    // r and s come from MP_BlackWhiteWindow, which keeps s at least 1, so every sampling loop
    // below advances.
    const int32_t r = c.n[0], s = c.n[1], w = c.width;
    const bool pano = c.n[2] != 0;
    std::memset(hist, 0, 256 * sizeof(uint32_t));
    uint32_t M = 0;
    int32_t ky0 = -r;
    // Off the panorama, a clipped top edge moves to the first row at or below row 0 that stays on
    // the -r + m·s grid. For r=10, s=4, y=3: ky0 = -10 + (10/4)·4 = -2, which reads row 1. In
    // panorama mode the window starts exactly at row 0 instead.
    if (!pano) {
        if (y - r < 0)
            ky0 = -r + ((r - y + s - 1) / s) * s;
    } else if (y - r < 0) {
        ky0 = -y;
    }
    // The bottom of the window is clipped to the last image row.
    const int32_t ky1 = r < c.height - 1 - y ? r : c.height - 1 - y;
    for (int32_t ky = ky0; ky <= ky1; ky += s) {
        // p.lx holds the horizontal half-width for each row offset. Its index is shifted by
        // MP_MAX_KERNEL_HEIGHT so that negative offsets index validly.
        const int32_t lx = p.lx[MP_MAX_KERNEL_HEIGHT + ky];
        const uint16_t* row = c.luminance + size_t(y + ky) * w;
        if (pano) {
            for (int32_t kx = -lx; kx <= lx; kx += s) {
                // In panorama mode columns wrap around the width. C++ % keeps the sign of its
                // operand, so a negative remainder gets w added: x=2, kx=-5, w=100 gives -3, then
                // 97.
                int32_t xx = (x + kx) % w;
                xx += xx < 0 ? w : 0;
                ++hist[row[xx]];
                ++M;
            }
            continue;
        }
        int32_t kx0 = -lx;
        // The left edge is clipped onto the same step grid as the top edge.
        if (x - lx < 0)
            kx0 = -lx + ((lx - x + s - 1) / s) * s;
        const int32_t kx1 = lx < w - 1 - x ? lx : w - 1 - x;
        for (int32_t kx = kx0; kx <= kx1; kx += s) {
            ++hist[row[x + kx]];
            ++M;
        }
    }
    // N = trunc(M·w), clamped so the conversion to int64 is defined even for huge products.
    float mw = float(M) * c.f[0];
    mw = mw > -4.0e9f ? mw : -4.0e9f;  // NaN gives -4e9
    mw = mw < 4.0e9f ? mw : 4.0e9f;
    const int64_t N = int64_t(mw);
    int64_t sum = 0;
    // This returns the first k whose running count exceeds N. For M=100 and w=0.5, N=50; if bins
    // 0..9 hold 10 each, the count reaches 60 at k=6. A negative N returns 1, and N ≥ M returns
    // 256.
    for (int32_t k = 1; k <= 256; ++k) {
        sum += hist[k - 1];
        if (sum > N)
            return k;
    }
    return 256;
}

template <bool Blend>
void BlackWhiteRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const MP_Params& p = *t.params;
    const float* curve = MP_GetColourCurveTable();
    // Only the blending instantiation builds a blend setup.
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    // The histogram lives on each task's stack and is cleared inside ThresholdIndex for every
    // pixel, so tasks never share it.
    uint32_t hist[256];
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const float g = Blend ? MP_BlendGeometry(bs, x, y) : 1.0f;
            // A pixel with zero geometry weight keeps its original colour and skips the histogram
            // work.
            if (Blend && g <= 0.0f) {
                MP_StoreRGB(d, o);
                continue;
            }
            const float l = p.lumr * o.r + p.lumg * o.g + p.lumb * o.b;
            const int32_t k = ThresholdIndex(c, p, x, y, hist);
            // V is 1 when the luminance reaches the threshold bin as a fraction. For example,
            // k=128 gives 0.5.
            const float V = l >= float(k) / 256.0f ? 1.0f : 0.0f;
            // The curve value S, indexed by 16-bit luminance, mixes the black-or-white value V
            // with the original colour. S=1 gives pure V and S=0 leaves the pixel unchanged.
            const float S = curve[MP_Low16(l * 65535.0f)], S1 = 1.0f - S;
            const MP_RGB e = {S * V + S1 * o.r, S * V + S1 * o.g, S * V + S1 * o.b};
            if constexpr (Blend)
                MP_BlendStore(bs, o, e, g, d);
            else
                MP_StoreRGB(d, e);
        }
    }
}

// Rows1 is the blending variant and Rows2 the plain one. MP_ColourRunRows takes the plain one
// first.
void MP_calcPixelBlackWhite_Rows1(TaskFuncParams t) { BlackWhiteRows<true>(t); }
void MP_calcPixelBlackWhite_Rows2(TaskFuncParams t) { BlackWhiteRows<false>(t); }

// ---------------------------------------------------------------------------
// Posterize: gain by the 14-bit luminance index.
// ---------------------------------------------------------------------------
struct SPosterize {
    const float* gain;
    int32_t wr, wg, wb;
    SPosterize(const SColourJobContext&, const MP_Params& p)
        : gain(MP_GetColourPowerTable()), wr(int32_t(p.lumr * 16384.0f)),
          wg(int32_t(p.lumg * 16384.0f)), wb(int32_t(p.lumb * 16384.0f))
    {
    }
    float Gain(const uint16_t* v) const
    {
        // Shifting by 14 removes the fixed-point weight scale and leaves an index on the source's
        // 16-bit scale. The & 0xFFFF keeps the index inside the gain table.
        const int64_t i = (int64_t(wr) * v[0] + int64_t(wg) * v[1] + int64_t(wb) * v[2]) >> 14;
        return gain[i & 0xFFFF];
    }
};

void MP_calcPixelPosterize_Rows1(TaskFuncParams t)
{
    struct SEffect : SPosterize {
        using SPosterize::SPosterize;
        // The blending variant scales the loaded colour by the gain and caps each channel at 1.0.
        MP_RGB operator()(MP_RGB o, const uint16_t* v) const
        {
            const float g = Gain(v);
            return {std::fmin(o.r * g, 1.0f), std::fmin(o.g * g, 1.0f), std::fmin(o.b * g, 1.0f)};
        }
    };
    MP_ColourPixelRows<SEffect, true>(t);
}

void MP_calcPixelPosterize_Rows2(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const SPosterize effect(c, *t.params);
    const size_t n0 = size_t(t.begin) * c.width * 3, n1 = size_t(t.end) * c.width * 3;
    for (size_t i = n0; i < n1; i += 3) {
        const uint16_t* s = c.source + i;
        const float g = effect.Gain(s);
        uint16_t* d = c.destination + i;
        // The plain variant scales the raw 16-bit values directly and converts them back through
        // MP_StoreRaw.
        const float r = float(s[0]) * g, gr = float(s[1]) * g, b = float(s[2]) * g;
        d[0] = MP_StoreRaw(r);
        d[1] = MP_StoreRaw(gr);
        d[2] = MP_StoreRaw(b);
    }
}

// ---------------------------------------------------------------------------
// ColorBalance: one power table per channel, indexed by the raw value.
// ---------------------------------------------------------------------------
struct SColorBalance {
    const float* red;
    const float* green;
    const float* blue;
    SColorBalance(const SColourJobContext&, const MP_Params&)
        : red(MP_GetColourPowerTable()), green(MP_GetColourCurveTable()),
          blue(MP_GetColourBlueTable())
    {
    }
    // The loaded colour is ignored. Each output channel is a lookup of that channel's raw value in
    // its own table.
    MP_RGB operator()(MP_RGB, const uint16_t* v) const
    {
        return {red[v[0]], green[v[1]], blue[v[2]]};
    }
};

void MP_calcPixelColorBalance_Rows1(TaskFuncParams t)
{
    MP_ColourPixelRows<SColorBalance, true>(t);
}
void MP_calcPixelColorBalance_Rows2(TaskFuncParams t)
{
    MP_ColourPixelRows<SColorBalance, false>(t);
}

// ---------------------------------------------------------------------------
// ColorExchange: three pair mixes in order, on raw values (plain) or 0..1.
// ---------------------------------------------------------------------------
inline MP_RGB Exchange(MP_RGB v, float a, float b, float c)
{
    // The pairs mix in order: red with green by a, then the mixed red with blue by b, then the
    // mixed green with the mixed blue by c. Each mix keeps the pair's sum. With v=(1,0,0), a=0.5
    // and b=c=0, the result is (0.5,0.5,0); a=1 swaps red and green.
    const float R1 = (1.0f - a) * v.r + a * v.g;
    const float G1 = (1.0f - a) * v.g + a * v.r;
    const float R2 = (1.0f - b) * R1 + b * v.b;
    const float B1 = (1.0f - b) * v.b + b * R1;
    const float G2 = (1.0f - c) * G1 + c * B1;
    const float B2 = (1.0f - c) * B1 + c * G1;
    return {R2, G2, B2};
}

struct SColorExchange {
    float a, b, c;
    // The mix amounts are read from f[0..2], which MP_calcPixelColorExchange fills before the rows
    // run.
    SColorExchange(const SColourJobContext& j, const MP_Params&) : a(j.f[0]), b(j.f[1]), c(j.f[2])
    {
    }
    MP_RGB operator()(MP_RGB o) const { return Exchange(o, a, b, c); }
};

void MP_calcPixelColorExchange_Rows1(TaskFuncParams t)
{
    MP_ColourPixelRows<SColorExchange, true>(t);
}

void MP_calcPixelColorExchange_Rows2(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const size_t n0 = size_t(t.begin) * c.width * 3, n1 = size_t(t.end) * c.width * 3;
    for (size_t i = n0; i < n1; i += 3) {
        const uint16_t* s = c.source + i;
        // The plain variant mixes raw 16-bit values rather than 0..1 values.
        const MP_RGB e = Exchange({float(s[0]), float(s[1]), float(s[2])}, c.f[0], c.f[1], c.f[2]);
        uint16_t* d = c.destination + i;
        d[0] = MP_StoreRaw(e.r);
        d[1] = MP_StoreRaw(e.g);
        d[2] = MP_StoreRaw(e.b);
    }
}

// Exponent of a balance slider: (1 - p) 1.99 + 0.005.
inline float BalanceExponent(float p) { return (1.0f - p) * 1.99f + 0.005f; }

inline float Clamp04(float v) { return v < 0.0f ? 0.0f : (v > 4.0f ? 4.0f : v); }

// Radius and sampling step of BlackWhite: r held to 0..500; the integer
// part of the loop-step multiplier and the step itself at least 1; r cut to
// a multiple of the step and at least 1.
void MP_BlackWhiteWindow(const MP_Params& p, float radius, int32_t* held, int32_t* step)
{
    // The work is done in double so the product of the radius, 500 and the two scale factors does
    // not overflow before it is clamped.
    const double rr =
        double(radius) * 500.0 * double(p.previewscalingfactor) * double(p.unit_kernel_multiplier);
    // A negative or NaN product fails the first comparison and gives 0.
    int32_t r = rr > 0.0 ? (rr < 500.0 ? int32_t(rr) : 500) : 0;
    const float m = p.cpu_loopstep_mulitplier;
    // div is the integer part of the multiplier. Values below 1, NaN or out-of-range values fall
    // back to 1.
    const int32_t div = m >= 1.0f && m < 1.0e9f ? int32_t(m) : 1;
    // A step beyond the widest radius samples as one of 501 does.
    const int64_t wanted = int64_t(p.loopstep) + r / div;
    // Example: r=100, loopstep 2, div 4 gives wanted = 27, so s=27 and r becomes 100 − 19 = 81.
    const int32_t s = int32_t(wanted > 1 ? (wanted < 501 ? wanted : 501) : 1);
    r -= r % s;
    *held = r > 1 ? r : 1;
    *step = s;
}

void MP_ColorBalanceExponents(const SChannelSliderControls& k, float e[3])
{
    // The exponent is 1.995 for slider 0, 1.0 for 0.5, and 0.005 for 1.
    const float eR = BalanceExponent(k.slider[0]);
    const float eG = BalanceExponent(k.slider[1]);
    const float eB = BalanceExponent(k.slider[2]);
    // Each exponent moves by half the difference between the other two channels' distances from 1,
    // then is clamped to 0..4. For eR=1, eG=2, eB=1, the result is e = (0.5, 2, 1.5).
    e[0] = Clamp04(eR - (std::fabs(1.0f - eG) - std::fabs(1.0f - eB)) * 0.5f);
    e[1] = Clamp04(eG - (std::fabs(1.0f - eR) - std::fabs(1.0f - eB)) * 0.5f);
    e[2] = Clamp04(eB - (std::fabs(1.0f - eR) - std::fabs(1.0f - eG)) * 0.5f);
}

}  // namespace

SBlackWhiteControls MP_ReadBlackWhiteControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0]};
}

SPosterizeControls MP_ReadPosterizeControls(const MP_Params* params)
{
    // A slider of 0 gives step 0.302 and a slider of 1 gives 0.005.
    return {(0.3f - params->p[0][0] * 0.3f) * 0.99f + 0.005f};
}

SChannelSliderControls MP_ReadChannelSliderControls(const MP_Params* params)
{
    return {{params->p[0][0], params->p[1][0], params->p[2][0]}};
}

int32_t MP_calcPixelBlackWhite(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    // Only 6-byte pixels (three 16-bit channels) are accepted. Anything else returns
    // MP_OUTOFMEMORY.
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const SBlackWhiteControls k = MP_ReadBlackWhiteControls(params);
    int32_t r = 1, s = 1;
    MP_BlackWhiteWindow(*params, k.radius, &r, &s);
    // The scratch buffer holds 4 bytes per pixel. The uint16 luminance plane uses it from its
    // start.
    auto* plane = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 4));
    if (!plane)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kBWGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, kBWLayerRow);
    c.luminance = plane;
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    // The whole luminance plane must exist before the threshold pass, because each pixel's window
    // reads rows that other tasks produce.
    MP_RunRowPass(MP_CalcLuminancePlane8_Rows, t, w, h);
    // The mask-curve table is filled from its own row before the pixel pass.
    MP_FillGradationTable(params, SBlackWhiteControls::kMaskCurveRow);
    // These slots are set after the luminance pass, which does not read them, and before the
    // threshold pass, which does.
    c.n[0] = r;
    c.n[1] = s;
    c.n[2] = MP_GetPanoramaMode() != 0;
    c.f[0] = k.whitePoint;
    MP_ColourRunRows(MP_calcPixelBlackWhite_Rows2, MP_calcPixelBlackWhite_Rows1, c,
                     kBWProgressEvery);
    return MP_SUCCESS;
}

int32_t MP_calcPixelPosterize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const float q = MP_ReadPosterizeControls(params).step;
    if (MP_PrepareGeometry(w, h, SPosterizeControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 1);
    c.posterizeStep = q;
    // The table pass runs after posterizeStep is set and before the rows that read the gain table.
    MP_ColourRunTable(MP_calcPixelPosterize_Lut, c);
    MP_ColourRunRows(MP_calcPixelPosterize_Rows2, MP_calcPixelPosterize_Rows1, c, 4);
    return MP_SUCCESS;
}

int32_t MP_calcPixelColorBalance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    float e[3];
    // The exponents come only from the sliders, so they are settled before geometry or job setup.
    MP_ColorBalanceExponents(MP_ReadChannelSliderControls(params), e);
    if (MP_PrepareGeometry(w, h, SChannelSliderControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 3);
    c.channelExp[0] = e[0];
    c.channelExp[1] = e[1];
    c.channelExp[2] = e[2];
    // The channel tables are built from channelExp before any row looks them up.
    MP_ColourRunTable(MP_CalcChannelTables_Lut, c);
    MP_ColourRunRows(MP_calcPixelColorBalance_Rows2, MP_calcPixelColorBalance_Rows1, c);
    return MP_SUCCESS;
}

int32_t MP_calcPixelColorExchange(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const SChannelSliderControls k = MP_ReadChannelSliderControls(params);
    if (MP_PrepareGeometry(w, h, SChannelSliderControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 3);
    // No table is needed here. The sliders go straight into the f slots that both row variants
    // read.
    c.f[0] = k.slider[0];
    c.f[1] = k.slider[1];
    c.f[2] = k.slider[2];
    MP_ColourRunRows(MP_calcPixelColorExchange_Rows2, MP_calcPixelColorExchange_Rows1, c);
    return MP_SUCCESS;
}
