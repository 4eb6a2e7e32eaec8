// Ornament: rays of soft dots whose paths follow sums of sines, drawn into a
// 16-bit mask with four-fold mirror symmetry and a transposed copy, then
// tinting the image with one colour.
#include "textures/MP_Ornament.h"

#include "MP_Frame.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "textures/MP_OverlayFrame.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Capacity of the radius and attraction profiles, and so the cap on path steps.
constexpr int32_t kProfileSize = 100000;
// Per-step drift of X and the frequency scale of the path's sines.
constexpr float kDrift = 2.0e-05f;

struct SOrnamentJob : SJobContext {
    float extent = 0.0f, rays = 0.0f;
    float c[6] = {};
    const float* radius = nullptr;      // A
    const float* attraction = nullptr;  // B
    // falloff maps a dot's squared distance, scaled to 0..65535, to a mask level.
    const int32_t* falloff = nullptr;   // D
    uint16_t* maskPlane = nullptr;
    int32_t steps = 0;
    uint16_t colour[3] = {};  // the colour as samples (plain worker)
    float colourF[3] = {};    // and as fractions (blending worker)
};
SOrnamentJob g_job;
int32_t g_falloff[65536];

// Atomic max: rays run as parallel tasks over one mask, and the exchange retries until the stored
// value is at least v, so overlapping dots keep the larger level in any order.
inline void raise(uint16_t* p, uint16_t v)
{
    std::atomic_ref<uint16_t> a(*p);
    uint16_t old = a.load(std::memory_order_relaxed);
    while (old < v && !a.compare_exchange_weak(old, v, std::memory_order_relaxed)) {
    }
}

// Raises the mirror group of (row, column): the four corners' copies.
inline void raiseGroup(const SOrnamentJob& j, int32_t row, int32_t column, uint16_t v)
{
    // A pixel on a centre line is named twice, which raise's maximum makes harmless.
    const size_t w = size_t(j.width);
    raise(j.maskPlane + size_t(row) * w + size_t(column), v);
    raise(j.maskPlane + size_t(row) * w + size_t(j.width - 1 - column), v);
    raise(j.maskPlane + size_t(j.height - 1 - row) * w + size_t(column), v);
    raise(j.maskPlane + size_t(j.height - 1 - row) * w + size_t(j.width - 1 - column), v);
}

void drawDot(const SOrnamentJob& j, float X, float Y, float rad)
{
    const float rr = float(rad * rad);
    if (!(rr > 0.0f))
        return;  // a dot of radius 0 draws nothing
    // sc maps d2 over 0..rr onto the index 0..65535: radius 4 at distance 2 gives index 16383 and
    // a level near 46341.
    const float sc = float(65535.0f / rr);
    const int32_t e = int32_t(rad + 0.5f);
    const int32_t ix = int32_t(X), iy = int32_t(Y);
    // Only the low side is held to 0; the two writes below check their own far edges.
    for (int32_t yy = std::max(iy - e, 0); yy <= iy + e; ++yy) {
        const float dy2 = float((float(yy) - Y) * (float(yy) - Y));
        if (!(dy2 < rr))
            continue;
        for (int32_t xx = std::max(ix - e, 0); xx <= ix + e; ++xx) {
            const float d2 = float((float(xx) - X) * (float(xx) - X) + dy2);
            if (!(d2 < rr))
                continue;
            const int32_t index = std::min(int32_t(d2 * sc), 65535);
            const uint16_t v = uint16_t(j.falloff[index]);
            if (xx < j.width && yy < j.height)
                raiseGroup(j, yy, xx, v);
            // The transposed copy swaps row and column, so it needs xx < height and yy < width
            // instead.
            if (xx < j.height && yy < j.width)
                raiseGroup(j, xx, yy, v);
        }
    }
}

inline float sinf32(float v) { return float(std::sin(v)); }

// One ray from its first step to its last: the skip of points closer than
// half a pixel to the last drawn one runs along the whole path.
void MP_calcPixelOrnament_Rays(TaskFuncParams t)
{
    const SOrnamentJob& j = *static_cast<const SOrnamentJob*>(t.context);
    const float w = float(j.width), h = float(j.height);
    for (int32_t k = t.begin; k < t.end; ++k) {
        // Ray 0 has m = 1 and reach 0.5 x extent; later rays get higher frequencies and a longer
        // reach.
        const float s = float(k) / j.rays;
        const float m = float((float(k) * 0.5f + 1.9f) * s + 1.0f);
        const float reach = float((s + 0.5f) * j.extent);
        float f[6];
        for (int32_t i = 0; i < 6; ++i)
            f[i] = float(m * j.c[i] * kDrift * 3.1415927f);
        // X swings over half the reach times the width, Y over a quarter of it times the height,
        // further scaled by the attraction profile at this step.
        const float hx = 0.5f * reach, hy = 0.25f * reach;
        float lastX = -1e8f, lastY = -1e8f;
        for (int32_t step = 0; step < j.steps; ++step) {
            const float js = float(step);
            // The term step x kDrift adds 1 to the bracket every 50000 steps, on top of the three
            // sines.
            const float X = float(float(float(0.4f * sinf32(js * f[0]) + js * kDrift +
                                              0.2f * sinf32(js * f[2]) + 0.1f * sinf32(js * f[4])) *
                                        hx) *
                                  w);
            const float Y =
                float(float(float(float(0.2f * sinf32(js * f[3]) + 0.4f * sinf32(js * f[1]) +
                                        0.1f * sinf32(js * f[5])) *
                                  hy) *
                            j.attraction[step]) *
                      h);
            // A step is drawn only when it moves more than half a pixel on some axis from the last
            // drawn one; the far start values make the first step draw.
            if (!(std::fabs(X - lastX) > 0.5f || std::fabs(Y - lastY) > 0.5f))
                continue;
            lastX = X;
            lastY = Y;
            drawDot(j, X, Y, j.radius[step]);
        }
    }
}

template <bool Blend>
void ornamentRows(TaskFuncParams t)
{
    const SOrnamentJob& j = *static_cast<const SOrnamentJob*>(t.context);
    MP_BlendSetup bs;
    MP_RGB colour{};
    if constexpr (Blend) {
        bs = MP_FrameBlendSetup(j, t.params);
        colour = {j.colourF[0], j.colourF[1], j.colourF[2]};
    }
    const size_t stride = size_t(j.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = j.source + size_t(y) * stride;
        uint16_t* d = j.destination + size_t(y) * stride;
        const uint16_t* mask = j.maskPlane + size_t(y) * size_t(j.width);
        for (int32_t x = 0; x < j.width; ++x, s += 3, d += 3) {
            if constexpr (!Blend) {
                // A 14-bit weight: mask 65535 over source 0 with colour 65535 stores 65535 x 16383
                // >> 14 = 65531.
                const int32_t m = mask[x] >> 2;
                for (int32_t ch = 0; ch < 3; ++ch)
                    d[ch] =
                        uint16_t((int32_t(s[ch]) * (16384 - m) + int32_t(j.colour[ch]) * m) >> 14);
                continue;
            }
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_CopyPixel(d, s);
                continue;
            }
            const MP_RGB o = MP_LoadRGB(s);
            // The colour mixed over the source by the mask fraction, then method, opacity and
            // geometry applied in MP_BlendStore.
            const float a = float(mask[x]) * MP_INV65535, q = 1.0f - a;
            MP_BlendStore(bs, o,
                          {a * colour.r + q * o.r, a * colour.g + q * o.g, a * colour.b + q * o.b},
                          g, d);
        }
    }
}

// Frees the malloc'd profiles on every return path.
struct SFree {
    void operator()(float* p) const { std::free(p); }
};

}  // namespace

void MP_calcPixelOrnament_Rows1(TaskFuncParams t) { ornamentRows<true>(t); }
void MP_calcPixelOrnament_Rows2(TaskFuncParams t) { ornamentRows<false>(t); }

SOrnamentControls MP_ReadOrnamentControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    SOrnamentControls k;
    k.length = MP_Held01(p.p[0][0]);
    k.radius = MP_Held01(p.p[1][0]);
    k.extent = MP_Held01(p.p[2][0]);
    k.rays = MP_Held01(p.p[3][0]);
    k.flow = MP_Held01(p.p[4][0]);
    k.attraction = MP_Held01(p.p[5][0]);
    k.variation = MP_Held01(p.p[6][0]);
    for (int32_t ch = 0; ch < 3; ++ch)
        k.colour[ch] = MP_ClampF(p.p[7][2 + ch], 0.0f, 1.0f);
    return k;
}

int32_t MP_calcPixelOrnament(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    if (sbpp != 6 || dbpp != 6)
        return MP_OUTOFMEMORY;
    auto* mask = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 2u));
    std::unique_ptr<float, SFree> A(static_cast<float*>(std::malloc(kProfileSize * sizeof(float))));
    std::unique_ptr<float, SFree> B(static_cast<float*>(std::malloc(kProfileSize * sizeof(float))));
    // An empty image may go on with a null mask; otherwise a missing mask or either missing
    // profile returns MP_OUTOFMEMORY.
    if ((!mask && w > 0 && h > 0) || !A || !B)
        return MP_OUTOFMEMORY;
    SOrnamentJob& j = g_job;
    // The job is global; the reset drops every value and pointer of a previous call.
    j = SOrnamentJob{};
    const SOrnamentControls k = MP_ReadOrnamentControls(params);
    const float L = k.length;
    // Dot radius 1..50 pixels times the preview factor held to 0..1; factor 0 gives radius 0, so
    // no dot draws.
    const float Rd =
        (k.radius * 49.0f + 1.0f) * MP_ClampF(params->previewscalingfactor, 0.0f, 1.0f);
    j.extent = k.extent * 1.5f;
    // 1.1..40.1: the integer part is the ray count, the fraction only enters s = k / rays.
    j.rays = k.rays * 39.0f + 1.1f;
    const float Fl = k.flow * 2.0f + 0.05f;
    const float At = k.attraction;
    const int32_t Z = int32_t(k.variation * 10000.0f);
    // Variation sets how often the generator is reseeded from a fixed seed, Z + 1 times, each new
    // seed built from the low 15 bits of two draws.
    MP_SetRandomSeed(int32_t(0x87654321u));
    for (int32_t i = 0; i <= Z; ++i) {
        const int32_t r1 = MP_Random(), r2 = MP_Random();
        MP_SetRandomSeed(((r1 & 0x7FFF) << 16) + (r2 & 0x7FFF));
    }
    const MP_FrameStart s =
        MP_BeginFrame(j, {SOrnamentControls::kLayerRow, SOrnamentControls::kGeometryRow, true}, w,
                      h, src, dst, sbpp, dbpp, params);
    // When the frame start declines to run, its result is returned before the mask is touched.
    if (!s.run)
        return s.result;
    // Zeroed because raise only ever increases a sample.
    std::memset(mask, 0, MP_PixelCount(w, h) * 2u);
    const float N = float(L * 50000.0f * j.extent + 1.0f);
    // With held controls N is at most 50000 x 1.5 + 1 = 75001, below the profile size; length 0
    // still gives one step.
    j.steps = std::min(int32_t(N), kProfileSize);
    const float invN = float(1.0f / N);
    const float scale[6] = {0.75f, 0.75f, 1.5f, 1.5f, 2.0f, 2.0f},
                base[6] = {0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 1.0f};
    // c[0..1] fall in 0.25..1.0, c[2..3] in 0.5..2.0 and c[4..5] in 1..3, each times 2 x flow.
    for (int32_t i = 0; i < 6; ++i)
        j.c[i] = (float(MP_Random() & 0x7FFF) / 32767.0f * scale[i] + base[i]) * (2.0f * Fl);
    for (int32_t i = 0; i < j.steps; ++i) {
        const float u = float(i) * invN;
        // Over u = 0..1 the radius rises as sqrt(sin(u pi)) from 0 to Rd at u = 0.5 and falls
        // back; attraction falls from 1 toward 1 - At.
        A.get()[i] = float(Rd * float(std::sqrt(float(std::sin(u * 3.1415927f)))));
        B.get()[i] = float((1.0f - float(std::pow(u, 0.25f))) * At + (1.0f - At));
    }
    // The index is d^2 / rad^2 scaled, so the level is sqrt(1 - d / rad) x 65535: 65535 at the
    // centre, 0 at the rim.
    for (int32_t i = 0; i < 65536; ++i)
        g_falloff[i] =
            int32_t(float(std::sqrt(1.0f - float(std::sqrt(float(i) / 65535.0f)))) * 65535.0f);
    j.radius = A.get();
    j.attraction = B.get();
    j.falloff = g_falloff;
    j.maskPlane = mask;
    for (int32_t ch = 0; ch < 3; ++ch) {
        j.colourF[ch] = k.colour[ch];
        // The plain worker uses the truncated 16-bit colour, the blending worker the fraction.
        j.colour[ch] = uint16_t(int32_t(j.colourF[ch] * 65535.0f));
    }
    // The rays in four stages, each ray one task from its first step to its last.
    const int32_t rays = int32_t(j.rays);
    TaskFuncParams t = MP_FrameRecord(j);
    for (int32_t stage = 0; stage < 4; ++stage) {
        // Quarters of the rays: 10 rays split into 0..2, 2..5, 5..7, 7..10 (ends exclusive); with
        // 1 ray only the last stage runs it, yet progress is reported four times.
        const int32_t first = rays * stage / 4, end = rays * (stage + 1) / 4;
        if (end > first)
            MP_RunColumnPass(MP_calcPixelOrnament_Rays, t, end - first, first);
        MP_ReportKernelProgress(stage + 1, 4);
    }
    MP_FrameRunRows(MP_calcPixelOrnament_Rows2, MP_calcPixelOrnament_Rows1, j, -1);
    return MP_SUCCESS;
}
