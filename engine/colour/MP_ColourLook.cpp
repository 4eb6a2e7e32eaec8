// Colour look kernels: local white balance from a bilateral mean of the
// neighbourhood, greyscale with six hue-sector weights, a black-and-white
// colour filter, under-water absorption and colour solarisation.
//
// LocalWhitebalance: row 0 "Radius", 1 "Stärke", layer 2, geometry 3.
// Greyscale: rows 0..5 sector weights, layer 6, geometry 7.
// ColorFilter: row 0 "Farbton", 1 "Intensität", 2 "Entfärbung", layer 3,
// geometry 4. UnderWater: row 0 "Wassertiefe", layer 1, geometry 2.
// ColorSolarize: row 0 "Stärke", layer 1, geometry 2.
#include "MP_ColourLook.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "colour/MP_EdgeEnhancer.h"
#include "denoise/MP_DifferenceTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// One context shared by every kernel in this file. Each entry resets it through MP_ColourBeginJob,
// so two of these kernels cannot run at the same time.
SColourJobContext g_job;
// Bilateral window of LocalWhitebalance. MP_EnhanceBeginWindow and MP_EnhanceFillGauss fill it,
// and the row workers reach it through c.table.
SBilateralJob g_window;

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// Clamps to 0..1. NaN fails both comparisons and gives 0; 1.3 gives 1.
inline float Position(float u) { return u > 0.0f ? (u < 1.0f ? u : 1.0f) : 0.0f; }

inline float Max3(float a, float b, float c) { return std::max(a, std::max(b, c)); }

// Rows of an effect whose plain worker works in raw units: Raw(v, out)
// reads the three samples before it writes.
template <class Effect>
void RawRows(TaskFuncParams t)
{
    // The effect is built once per task. The pass writes the destination directly in raw units,
    // with no opacity or geometry mask; it serves as the plain pass of Greyscale and ColorFilter.
    // Because Raw reads a pixel's three samples before writing them, source and destination may be
    // one buffer.
    const SColourJobContext& c = Ctx(t);
    const Effect effect(c, *t.params);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3)
            effect.Raw(s, d);
    }
}

// Clamps to 0..65535 and truncates, so 70000 gives 65535 and 1234.9 gives 1234. NaN gives 0.
inline uint16_t StoreRaw(float v)
{
    return uint16_t(int32_t(v > 0.0f ? (v < 65535.0f ? v : 65535.0f) : 0.0f));
}

// ---------------------------------------------------------------------------
// Greyscale: f[0..5] the sector weights red .. violet.
// ---------------------------------------------------------------------------
struct SGreyscale {
    // Weights of the hue sectors at 0, 60, 120, 180, 240 and 300 degrees. The entry stores twice
    // each control value here.
    float wR, wY, wG, wC, wB, wV;
    SGreyscale(const SColourJobContext& c, const MP_Params&)
        : wR(c.f[0]), wY(c.f[1]), wG(c.f[2]), wC(c.f[3]), wB(c.f[4]), wV(c.f[5])
    {
    }
    // Linear mix of the two sector weights around h, scaled by 60. For example, h = 30 gives 30·wY
    // + 30·wR, and Grey's factor 0.016666668 later divides that by 60 to give the plain average.
    float Sector(float h) const
    {
        if (h < 60.0f)
            return wY * h + wR * (60.0f - h);
        if (h < 120.0f)
            return wY * (120.0f - h) + wG * (h - 60.0f);
        if (h < 180.0f)
            return wC * (h - 120.0f) + wG * (180.0f - h);
        if (h < 240.0f)
            return wB * (h - 180.0f) + wC * (240.0f - h);
        if (h < 300.0f)
            return wV * (h - 240.0f) + wB * (300.0f - h);
        return wR * (h - 300.0f) + wV * (360.0f - h);
    }
    // The grey J in raw units.
    float Grey(const uint16_t* v) const
    {
        const float r = float(v[0]), g = float(v[1]), b = float(v[2]);
        const float A = (r + g + b) * 0.3333f;
        const float mx = Max3(r, g, b), mn = std::min(r, std::min(g, b));
        // A grey pixel has d = 0. The floor of 0.001 avoids dividing by zero, and since mx == r it
        // yields h = 0.
        float d = mx - mn;
        if (d <= 0.0f)
            d = 0.001f;
        float h = 0.0f, sigma = 0.0f;
        // For black (mx = 0), sigma and h stay 0, so the result is A = 0.
        if (mx > 0.0f) {
            sigma = d / mx;
            if (mx == r)
                h = (g - b) / d;
            else if (mx == g)
                h = (b - r) / d + 2.0f;
            else
                h = (r - g) / d + 4.0f;
            h *= 60.0f;
            if (h < 0.0f)
                h += 360.0f;
        }
        // J = A·(sigma·S/60 + 1 − sigma). A grey pixel (sigma = 0) keeps its mean. Pure red
        // (65535, 0, 0) has sigma = 1 and h = 0, so J = wR·A; with a control of 0.5, wR = 1 and J
        // equals A.
        return (Sector(h) * sigma * 0.016666668f + (1.0f - sigma)) * A;
    }
    void Raw(const uint16_t* v, uint16_t* out) const
    {
        const uint16_t j = StoreRaw(Grey(v));
        out[0] = out[1] = out[2] = j;
    }
    // The normalised pixel is ignored: the grey is recomputed from the raw samples v and then
    // clamped to 0..1.
    MP_RGB operator()(MP_RGB, const uint16_t* v) const
    {
        const float j = MP_Clamp01(Grey(v) * MP_INV65535);
        return {j, j, j};
    }
};

// ---------------------------------------------------------------------------
// ColorFilter: f[0..2] the filter colour, f[3] the colour share k.
// ---------------------------------------------------------------------------
constexpr float kFilterCorners[3][6] = {{1.0f, 1.0f, 0.1f, 0.1f, 0.1f, 1.0f},
                                        {0.1f, 1.0f, 1.0f, 1.0f, 0.1f, 0.1f},
                                        {0.1f, 0.1f, 0.1f, 1.0f, 1.0f, 1.0f}};

// fr, fg and fb are the filter colour and n is the reciprocal of their sum. When the sum is not
// positive, n is 1.
struct SColorFilter {
    float fr, fg, fb, k, n;
    SColorFilter(const SColourJobContext& c, const MP_Params&)
        : fr(c.f[0]), fg(c.f[1]), fb(c.f[2]), k(c.f[3])
    {
        const float F = fr + fg + fb;
        n = F > 0.0f ? 1.0f / F : 1.0f;
    }
    void Raw(const uint16_t* v, uint16_t* out) const
    {
        const float r = float(v[0]), g = float(v[1]), b = float(v[2]);
        const float Y = std::min((r * fr + g * fg + b * fb) * n, 65535.0f);
        const float A = std::max((r + g + b) * 0.33333f, 0.001f);
        // q rescales the pixel so its mean becomes Y·k, and grey adds Y·(1 − k). With k = 1 the
        // hue is kept at the filtered brightness Y; with k = 0 all three channels become Y. The
        // entry sets k to 1 − decolourise.
        const float q = Y / A * k, grey = Y * (1.0f - k);
        // All three outputs are computed before any is stored, so in-place buffers stay correct.
        const uint16_t o0 = StoreRaw(r * q + grey), o1 = StoreRaw(g * q + grey),
                       o2 = StoreRaw(b * q + grey);
        out[0] = o0;
        out[1] = o1;
        out[2] = o2;
    }
    // The same filter in 0..1 units, with Y capped at 1. The result is returned unclamped.
    MP_RGB operator()(MP_RGB c) const
    {
        const float Y = std::min((c.r * fr + c.g * fg + c.b * fb) * n, 1.0f);
        const float A = std::max((c.r + c.g + c.b) * 0.33333f, 0.001f);
        const float q = Y / A * k, grey = Y * (1.0f - k);
        return {c.r * q + grey, c.g * q + grey, c.b * q + grey};
    }
};

// ---------------------------------------------------------------------------
// ColorSolarize: f[0] the fold factor z.
// ---------------------------------------------------------------------------
struct SSolarize {
    float z, lr, lg, lb;
    SSolarize(const SColourJobContext& c, const MP_Params& p)
        : z(c.f[0]), lr(p.lumr), lg(p.lumg), lb(p.lumb)
    {
    }
    MP_RGB operator()(MP_RGB c) const
    {
        const float L = lr * c.r + lg * c.g + lb * c.b;
        // Each of the two subtractions folds beta by 2, mapping z·L in 0..6 onto 0..2. Traced with
        // strength 0.5 (z = 3.499) and L = 0.8: beta = 2.799, which becomes 0.799.
        float beta = z * L;
        if (beta >= 2.0f)
            beta -= 2.0f;
        if (beta >= 2.0f)
            beta -= 2.0f;
        // Pixels with no positive fold or no positive luminance pass through unchanged. NaN also
        // lands here, because the comparisons fail.
        if (!(beta > 0.0f && L > 0.0f))
            return c;
        // T rises with beta up to 1, then falls back toward 0 as beta approaches 2. The colour is
        // then scaled to unit length, with 0.001 guarding against zero, and rescaled so its
        // largest channel equals T, which keeps the hue.
        const float T = beta > 1.0f ? 2.0f - beta : beta;
        const float inv = 1.0f / std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + 0.001f);
        const MP_RGB n = {c.r * inv, c.g * inv, c.b * inv};
        const float k = T / Max3(n.r, n.g, n.b);
        return {n.r * k, n.g * k, n.b * k};
    }
};

// ---------------------------------------------------------------------------
// UnderWater: f[0] the depth d; the channel factors per row.
// ---------------------------------------------------------------------------
inline int32_t Absorb(float v) { return 16384 - int32_t(MP_Clamp01(v) * 16384.0f); }

// Factors are in Q14: 16384 keeps a sample and 0 removes it. tau grows from f[0] at the top row to
// f[0] + 0.2 at the bottom. Green starts to absorb 0.25 later than red, and blue 0.5 later. At tau
// = 0.5 the factors are 4096, 10240 and 16384 (a quarter, 0.625 and all). The largest product,
// 16384·65535, fits in int32.
template <bool Blend>
void UnderWaterRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Dividing by height is only reached with height > 0, because the entry returns early on
        // empty images.
        const float tau = float(y) / float(c.height) * 0.2f + c.f[0];
        const int32_t a[3] = {Absorb(1.5f * tau), Absorb(1.5f * (tau - 0.25f)),
                              Absorb(1.5f * (tau - 0.5f))};
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        if constexpr (!Blend) {
            // a[i % 3] picks the channel's factor from the sample's position within the row.
            for (size_t i = 0; i < stride; ++i)
                d[i] = uint16_t((a[i % 3] * int32_t(s[i])) >> 14);
            continue;
        }
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_StoreRGB(d, o);
                continue;
            }
            // The same integer attenuation as the plain path, scaled to 0..1 for the blend.
            const MP_RGB e = {float((a[0] * int32_t(s[0])) >> 14) * MP_INV65535,
                              float((a[1] * int32_t(s[1])) >> 14) * MP_INV65535,
                              float((a[2] * int32_t(s[2])) >> 14) * MP_INV65535};
            MP_BlendStore(bs, o, e, g, d);
        }
    }
}

// ---------------------------------------------------------------------------
// LocalWhitebalance: f[0] the strength s; radius and loop step in the head.
// Both workers write the third image (the temporary).
// ---------------------------------------------------------------------------

// S = (i c)^2 into the power table and the difference weights D.
void LocalWhitebalance_Lut(TaskFuncParams t)
{
    // Fills the power table with v² and the difference weights with 1/(v + 0.001). A luminance
    // difference of 0 weighs 1000, while a full-scale difference weighs about 1, so neighbours
    // close in luminance dominate the mean.
    const int32_t b = std::max(0, t.begin), e = std::min(MP_LUT_SIZE, t.end);
    float* sq = MP_GetColourPowerTable();
    float* wd = MP_GetDifferenceReciprocalTable();
    for (int32_t i = b; i < e; ++i) {
        const float v = float(i) * MP_INV65535;
        sq[i] = v * v;
        MP_SetDifferenceEntry(wd, i, 1.0f / (v + 0.001f));
    }
}

// Takes a bilateral mean of the neighbours, each weighted by the window's Gaussian g times the
// luminance-difference weight. The mean is squared through the power table and normalised so its
// largest channel is 1. Each channel then gets the gain (1 − s) + s·(F − a)², where F = 1 +
// mean(a). A neutral mean (a = 1, 1, 1) gives F = 2 and a gain of 1. A reddish mean (1, 0.25,
// 0.25) gives 0.25 for red and 1.5625 for green and blue at s = 1.
MP_RGB LocalBalance(const SColourJobContext& c, const SBilateralJob& win, int32_t x, int32_t y,
                    SFootprintRows rows, MP_RGB o)
{
    const float* wd = MP_GetDifferenceReciprocalTable();
    const float* sq = MP_GetColourPowerTable();
    const uint16_t* plane = c.luminance;
    const int32_t l0 = plane[size_t(y) * size_t(c.width) + size_t(x)];
    float sr = 0.0f, sg = 0.0f, sb = 0.0f, sw = 0.0f;
    MP_BilateralWalk(win, x, y, rows, [&](float g, size_t i) {
        const float w = wd[int32_t(plane[i]) - l0] * g;
        const uint16_t* n = c.source + i * 3;
        sr += w * float(n[0]);
        sg += w * float(n[1]);
        sb += w * float(n[2]);
        sw += w;
    });
    // With no weight, every index is 0, so a = 0, F = 1 and the gain is 1, leaving the pixel
    // unchanged.
    const float q = sw > 0.0f ? MP_INV65535 / sw : 0.0f;
    float ar = sq[MP_ColourIndex(sr * q)], ag = sq[MP_ColourIndex(sg * q)],
          ab = sq[MP_ColourIndex(sb * q)];
    const float M = Max3(ar, ag, ab);
    if (M > 0.0f) {
        ar /= M;
        ag /= M;
        ab /= M;
    }
    const float s = c.f[0], F = 1.0f + (ar + ag + ab) * 0.33333f;
    const float dr = F - ar, dg = F - ag, db = F - ab;
    return {o.r * ((1.0f - s) + s * dr * dr), o.g * ((1.0f - s) + s * dg * dg),
            o.b * ((1.0f - s) + s * db * db)};
}

// Writes c.third and not the destination. LocalBalance reads neighbours from c.source, which may
// be dst, so writing in place would corrupt pixels not yet processed. The entry copies the result
// back afterwards.
template <bool Blend>
void LocalWhitebalanceRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const SBilateralJob& win = *static_cast<const SBilateralJob*>(c.table);
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        // The footprint rows depend only on y, so they are computed once per row.
        const SFootprintRows rows = MP_BilateralFootprintRows(win, y);
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.third + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            // The plain worker uses g = 1, so every pixel is balanced.
            const float g = Blend ? MP_BlendGeometry(bs, x, y) : 1.0f;
            if (g <= 0.0f) {
                MP_StoreRGB(d, o);
                continue;
            }
            const MP_RGB e = LocalBalance(c, win, x, y, rows, o);
            if constexpr (Blend)
                MP_BlendStore(bs, o, e, g, d);
            else
                MP_StoreRGB(d, e);
        }
    }
}

// Geometry, context head and the layer row of a per-pixel kernel.
SColourJobContext* BeginPixelKernel(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    MP_Params* params, int32_t layerRow, int32_t geometryRow)
{
    // Geometry is prepared before the context, the order that MP_ColourBeginJob requires. nullptr
    // means geometry failed, and callers report that as MP_OUTOFMEMORY.
    if (MP_PrepareGeometry(w, h, geometryRow, params) != MP_SUCCESS)
        return nullptr;
    return &MP_ColourBeginJob(g_job, w, h, src, dst, params, layerRow);
}

}  // namespace

// Rows1 is the blending worker and Rows2 the plain one; MP_ColourRunRows takes the plain worker
// first.
void MP_calcPixelGreyscale_Rows1(TaskFuncParams t) { MP_ColourPixelRows<SGreyscale, true>(t); }
void MP_calcPixelGreyscale_Rows2(TaskFuncParams t) { RawRows<SGreyscale>(t); }
void MP_calcPixelColorFilter_Rows1(TaskFuncParams t) { MP_ColourPixelRows<SColorFilter, true>(t); }
void MP_calcPixelColorFilter_Rows2(TaskFuncParams t) { RawRows<SColorFilter>(t); }
void MP_calcPixelColorSolarize_Rows1(TaskFuncParams t) { MP_ColourPixelRows<SSolarize, true>(t); }
void MP_calcPixelColorSolarize_Rows2(TaskFuncParams t) { MP_ColourPixelRows<SSolarize, false>(t); }
void MP_calcPixelUnderWater_Rows1(TaskFuncParams t) { UnderWaterRows<true>(t); }
void MP_calcPixelUnderWater_Rows2(TaskFuncParams t) { UnderWaterRows<false>(t); }
void MP_calcPixelLocalWhitebalance_Rows1(TaskFuncParams t) { LocalWhitebalanceRows<true>(t); }
void MP_calcPixelLocalWhitebalance_Rows2(TaskFuncParams t) { LocalWhitebalanceRows<false>(t); }

// Only the strength of row 1 is read here. The window is built from params by
// MP_EnhanceBeginWindow.
SLocalWhitebalanceControls MP_ReadLocalWhitebalanceControls(const MP_Params* params)
{
    return {params->p[1][0]};
}

SGreyscaleControls MP_ReadGreyscaleControls(const MP_Params* params)
{
    SGreyscaleControls c;
    for (int32_t i = 0; i < 6; ++i)
        c.weight[i] = params->p[i][0];
    return c;
}

// The hue is clamped to 0..1. Intensity and decolourise pass through as given.
SColorFilterControls MP_ReadColorFilterControls(const MP_Params* params)
{
    return {Position(params->p[0][0]), params->p[1][0], params->p[2][0]};
}

SUnderWaterControls MP_ReadUnderWaterControls(const MP_Params* params) { return {params->p[0][0]}; }

SColorSolarizeControls MP_ReadColorSolarizeControls(const MP_Params* params)
{
    return {params->p[0][0]};
}

// Allocates a scratch image of 6 bytes per pixel (three uint16 samples) and a 2-byte-per-pixel
// luminance plane, then sets up the window and the geometry. Any failure frees the plane and
// returns MP_OUTOFMEMORY.
int32_t MP_calcPixelLocalWhitebalance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                      int32_t, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const size_t pixels = MP_PixelCount(w, h);
    uint16_t* temp = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 6u));
    uint16_t* plane = temp ? static_cast<uint16_t*>(std::malloc(pixels * 2)) : nullptr;
    std::unique_ptr<int32_t[]> wrap;
    if (!plane || MP_EnhanceBeginWindow(g_window, w, h, params, wrap) != MP_SUCCESS ||
        MP_PrepareGeometry(w, h, SLocalWhitebalanceControls::kGeometryRow, params) != MP_SUCCESS) {
        std::free(plane);
        return MP_OUTOFMEMORY;
    }
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 2);
    // s = strength·0.45, so a strength of 1 gives s = 0.45.
    c.f[0] = MP_ReadLocalWhitebalanceControls(params).strength * 0.45f;
    c.luminance = plane;
    c.third = temp;
    c.table = &g_window;
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    // The passes must run in this order: the luminance plane, the Gaussian weights and the tables
    // are all read by the rows, so each must be filled before the row pass.
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, t, w, h);
    MP_EnhanceFillGauss(g_window);
    MP_FrameRunTable(LocalWhitebalance_Lut, c);
    // A progress cadence of 1 reports after every band.
    MP_ColourRunRows(MP_calcPixelLocalWhitebalance_Rows2, MP_calcPixelLocalWhitebalance_Rows1, c,
                     1);
    // Copies the finished third image back into dst once all rows are done.
    std::memmove(dst, temp, pixels * 6);
    std::free(plane);
    return MP_SUCCESS;
}

int32_t MP_calcPixelGreyscale(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    SColourJobContext* c =
        BeginPixelKernel(w, h, src, dst, params, 6, SGreyscaleControls::kGeometryRow);
    if (!c)
        return MP_OUTOFMEMORY;
    const SGreyscaleControls k = MP_ReadGreyscaleControls(params);
    // Doubling the weights means a control of 0.5 gives weight 1, which leaves that sector's grey
    // equal to the pixel mean.
    for (int32_t i = 0; i < 6; ++i)
        c->f[i] = 2.0f * k.weight[i];
    MP_ColourRunRows(MP_calcPixelGreyscale_Rows2, MP_calcPixelGreyscale_Rows1, *c, 4);
    return MP_SUCCESS;
}

int32_t MP_calcPixelColorFilter(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                int32_t, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    SColourJobContext* c =
        BeginPixelKernel(w, h, src, dst, params, 3, SColorFilterControls::kGeometryRow);
    if (!c)
        return MP_OUTOFMEMORY;
    const SColorFilterControls k = MP_ReadColorFilterControls(params);
    // hue·6 picks the corner i and the fraction f. For example, hue 0.25 gives i = 1 and f = 0.5,
    // so red mixes 1 and 0.1 into 0.55. Hue 1 gives i = 6, which the % 6 wraps to 0.
    const float h6 = k.hue * 6.0f;
    const int32_t i = int32_t(h6);
    const float f = h6 - std::floor(h6);
    const float g = k.intensity * 4.0f;
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float mix =
            f * kFilterCorners[ch][(i + 1) % 6] + (1.0f - f) * kFilterCorners[ch][i % 6];
        // g = 0 gives a neutral filter of 0.5 on every channel, and g = 1 the pure corner mix. g
        // above 1 extrapolates beyond the corner mix.
        c->f[ch] = (1.0f - g) * 0.5f + g * mix;
    }
    c->f[3] = 1.0f - k.decolourise;
    MP_ColourRunRows(MP_calcPixelColorFilter_Rows2, MP_calcPixelColorFilter_Rows1, *c, 4);
    return MP_SUCCESS;
}

int32_t MP_calcPixelUnderWater(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                               MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    SColourJobContext* c =
        BeginPixelKernel(w, h, src, dst, params, 1, SUnderWaterControls::kGeometryRow);
    if (!c)
        return MP_OUTOFMEMORY;
    c->f[0] = MP_ReadUnderWaterControls(params).depth;
    MP_ColourRunRows(MP_calcPixelUnderWater_Rows2, MP_calcPixelUnderWater_Rows1, *c);
    return MP_SUCCESS;
}

int32_t MP_calcPixelColorSolarize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    SColourJobContext* c =
        BeginPixelKernel(w, h, src, dst, params, 1, SColorSolarizeControls::kGeometryRow);
    if (!c)
        return MP_OUTOFMEMORY;
    // Strength 0 gives z = 0.999, so beta = 0.999·L < 1 and the brightest channel lands just under
    // the pixel's luminance.
    c->f[0] = 5.0f * MP_ReadColorSolarizeControls(params).strength + 0.999f;
    MP_ColourRunRows(MP_calcPixelColorSolarize_Rows2, MP_calcPixelColorSolarize_Rows1, *c);
    return MP_SUCCESS;
}
