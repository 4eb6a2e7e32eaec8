// Lightning: a trunk wanders from one end of a line toward the other as a
// chain of soft discs of light in a float buffer, forking at random into
// thinner, weaker branches; the light is added to the picture, a wide blur
// of it again as an aura, and the result is blended with the source. The
// walk draws from the engine's generator seeded with a fixed value, so the
// same controls on a picture of the same size give the same bolt.
//
// Rows: 0 width, 1 energy, 2 forking, 3 aura, 4 dynamics, 5 variation,
// 6 line, 7 colour, 8 layer, 9 geometry (streak width along the path).
#include "geometry/MP_Flash.h"

#include "MP_Kernels.h"

#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Timer.h"
#include "geometry/MP_GeometryFrame.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define MP_FLASH_GEOMETRY_ROW SFlashControls::kGeometryRow
#define MP_FLASH_MAX_DEPTH 300

namespace {

struct SFlashJob : SColourJobContext {
    float* light = nullptr;  // three floats per pixel
    float weight = 1.0f;     // of the light added by MP_calcPixelFlash_Rows2
};

SFlashJob g_job;
int32_t g_forkDepth = 0;  // nesting of the streak generator

// One streak's walk: position and direction in path units (pixels x sqrt
// of the preview scale), radius, energy and fork probability.
struct SStreak {
    bool trunk;
    float b, c, d, e, f, G, hx, hy, mx, my;
};

struct SStreakTarget {
    float* light;
    int32_t w, h;
    float cr, cg, cb;
    MP_Params* params;
};

// A path coordinate as a pixel index (truncated); positions far from every
// image (or NaN) give a column no disc reaches.
inline int32_t PixelOf(float v) { return v > -1.0e9f && v < 1.0e9f ? int32_t(v) : -2000000000; }

// A disc of radius V at (col, row) with brightness W: light += W (1 - q)^4
// x colour where q = r^2 / V^2 < 1.
void DrawDisc(const SStreakTarget& t, int32_t col, int32_t row, float V, float W, float c)
{
    const int32_t X = int32_t(std::fmin(V, 1.0e6f));  // a disc wider than any image is cut
    if (X < 1 && !(c < 1.0f))
        return;
    const int32_t y0 = std::max(0, row - X), y1 = std::min(t.h - 1, row + X);
    const int32_t x0 = std::max(0, col - X), x1 = std::min(t.w - 1, col + X);
    const float inv = 1.0f / (V * V);
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const float q = float((x - col) * (x - col) + (y - row) * (y - row)) * inv;
            if (!(q < 1.0f))
                continue;
            float k = 1.0f - q;
            k = k * k;
            const float a = W * (k * k);
            float* l = t.light + (size_t(y) * size_t(t.w) + size_t(x)) * 3;
            l[0] += a * t.cr;
            l[1] += a * t.cg;
            l[2] += a * t.cb;
        }
}

inline float Jitter() { return float((MP_Random() & 0x7FFF) - 16384) / 16384.0f; }

void CalcStreak(const SStreakTarget& t, SStreak s)
{
    const float sigma = std::sqrt(MP_PreviewScale(t.params)), L = 1.0f / sigma;
    ++g_forkDepth;
    const float d0 = s.d, f0 = s.f, m0 = s.mx, o0 = s.my;
    if (s.d < 0.001f || !(s.c > 0.0f)) {
        --g_forkDepth;
        return;
    }
    const bool geometry = t.params->geometry_needed != 0;
    do {
        const int32_t col = PixelOf(s.hx * L), row = PixelOf(s.hy * L);
        const bool inside = col >= 0 && col < t.w && row >= 0 && row < t.h;
        const float U =
            geometry && inside
                ? MP_calcGeometryMethodOpacity(col, row, t.w, t.h, MP_FLASH_GEOMETRY_ROW, t.params)
                : 1.0f;
        float W = s.d;
        if (s.trunk && s.d > 0.95f * d0)
            W = (d0 - s.d) * s.d / (0.05f * d0);
        DrawDisc(t, col, row, U * s.c, W, s.c);
        s.hx += s.mx;
        s.hy += s.my;
        const float a = 0.5f * s.d + 0.5f;
        s.mx = 0.875f * (s.mx + Jitter() * 0.5f * a * s.b * sigma) + 0.125f * m0;
        s.my = 0.875f * (s.my + Jitter() * 0.5f * a * s.b * sigma) + 0.125f * o0;
        s.d -= s.e;
        s.f += s.G;
        if (g_forkDepth < MP_FLASH_MAX_DEPTH &&
            (MP_Random() & 0x7FFF) < int32_t(std::fmin(s.f, 2.0f) * 32767.0f)) {
            const float k = float(MP_Random() & 0x7FFF) / 32767.0f * 0.25f + 0.5f;
            CalcStreak(t, {false, s.b, s.c * k, s.d * k, 0.001f, f0, s.G, s.hx, s.hy,
                           (s.mx + m0) * 0.5f, (s.my + o0) * 0.5f});
        }
    } while (s.d >= 0.001f);
    --g_forkDepth;
}

// Adds weight x light to `source` into `destination`, clamped to white.
void FlashAdd_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SFlashJob*>(t.context);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        const float* l = c.light + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (size_t i = 0; i < stride; ++i)
            d[i] = MP_StoreSampleUnclamped(
                MP_Clamp01(float(s[i]) * (1.0f / 65535.0f) + c.weight * l[i]));
    }
}

// The layer blend of the lit image (third) with the source; no geometry.
void FlashBlend_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SFlashJob*>(t.context);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        const uint16_t* e = c.third + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, e += 3, d += 3)
            MP_StoreRGB01(
                d, MP_calcLayerMethodOpacity(MP_LoadRGB(s), MP_LoadRGB(e), c.method, c.opacity));
    }
}

TaskFuncParams Record(SFlashJob& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

// Prints one timing line and starts the next step's clock.
void Lap(const char* what, double* since)
{
    std::printf("%8.2f ms %s\r\n", MP_GetElapsedMs(*since), what);
    *since = MP_GetPerfCounter();
}

// The trunk of the bolt for the controls k of block p on a w x h picture.
SStreak Trunk(const SFlashControls& ctl, const MP_Params& p, int32_t w, int32_t h)
{
    const float s = MP_PreviewScale(&p), sigma = std::sqrt(s);
    // The line's points (held to the frame by the reader) stretched a little.
    const auto stretch = [](float v) { return 1.04f * v - 0.02f; };
    const float x1 = stretch(ctl.line[0]), y1 = stretch(ctl.line[1]);
    const float x2 = stretch(ctl.line[2]), y2 = stretch(ctl.line[3]);
    const float dx = (sigma * x2 - sigma * x1) * float(w),
                dy = (sigma * y2 - sigma * y1) * float(h);
    const float len = float(std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)));
    const float k = (sigma * (1.0f / std::sqrt(2.0f))) / len;
    SStreak t;
    t.trunk = true;
    t.b = 2.0f * ctl.dynamics;
    t.c = (15.0f * ctl.width + 1.0f) * s;
    t.d = ctl.energy;
    t.e = (sigma * 0.5f) / len;
    t.f = 0.0f;
    t.G = std::pow(ctl.forking, 1.5f) * 0.00007f;
    t.hx = float(w) * sigma * x1;
    t.hy = float(h) * sigma * y1;
    t.mx = k * dx;
    t.my = k * dy;
    return t;
}

// The generator seeded 0x12345678, then reseeded trunc(variation x 1000)
// times from its own draws (variation 0..1).
void SeedVariation(float variation)
{
    MP_SetRandomSeed(0x12345678);
    const int32_t n = int32_t(variation * 1000.0f);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t a = MP_Random(), b = MP_Random();
        MP_SetRandomSeed(((a & 0x7FFF) << 16) + (b & 0x7FFF));
    }
}

}  // namespace

void MP_calcPixelFlash_Rows1(TaskFuncParams t) { FlashBlend_Rows(t); }
void MP_calcPixelFlash_Rows2(TaskFuncParams t) { FlashAdd_Rows(t); }

SFlashControls MP_ReadFlashControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    SFlashControls k;
    k.width = MP_Clamp01(p.p[0][0]);
    k.energy = MP_Clamp01(p.p[1][0]);
    k.forking = MP_Clamp01(p.p[2][0]);
    k.aura = p.p[3][0];
    k.auraReach = MP_Clamp01(p.p[3][0]);
    k.dynamics = p.p[4][0];
    k.variation = MP_Clamp01(p.p[5][0]);
    for (int32_t i = 0; i < 4; ++i)
        k.line[i] = MP_Clamp01(p.p[6][i]);
    for (int32_t i = 0; i < 3; ++i)
        k.colour[i] = p.p[7][2 + i];
    return k;
}

int32_t MP_calcPixelFlash(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                          int32_t dbpp, MP_Params* params)
{
    int32_t result;
    if (!MP_GeometryAccepts(w, h, src, dst, sbpp, dbpp, params, &result))
        return result;
    const size_t pixels = MP_PixelCount(w, h);
    auto* light = static_cast<float*>(MP_GetScratchBuffer(uint64_t(pixels) * 12));
    auto* lit = light ? static_cast<uint16_t*>(std::malloc(pixels * 6)) : nullptr;
    if (!lit || !MP_GeometryBeginJob(g_job, w, h, src, dst, params, MP_FLASH_GEOMETRY_ROW,
                                     SFlashControls::kLayerRow)) {
        std::free(lit);
        MP_ReportKernelProgress(1, 1);
        return MP_OUTOFMEMORY;
    }
    SFlashJob& c = g_job;
    const MP_Params& p = *params;
    const SFlashControls k = MP_ReadFlashControls(params);
    double since = MP_GetPerfCounter();
    std::memset(light, 0, pixels * 12);
    Lap("Clear Buffer", &since);
    SeedVariation(k.variation);
    g_forkDepth = 0;
    CalcStreak({light, w, h, k.colour[0], k.colour[1], k.colour[2], params}, Trunk(k, p, w, h));
    Lap("Calc Streaks", &since);
    MP_ReportKernelProgress(1, 10);
    c.light = light;
    c.weight = 1.0f;
    c.destination = lit;
    MP_RunRowBands(MP_calcPixelFlash_Rows2, Record(c), w, h, -1);
    Lap("Add Streaks to Image", &since);
    MP_ReportKernelProgress(2, 10);
    const float s = MP_PreviewScale(params);
    const int32_t Ra = int32_t(float(std::min(w, h)) * 0.45f * k.auraReach * s);
    MP_BoxBlurRGBF(Ra, 8, w, h, light, light, 12, 12);  // without memory: no aura blur
    Lap("gauss-soften Aura", &since);
    c.weight = 13.0f * k.aura;
    c.source = lit;
    MP_RunRowBands(MP_calcPixelFlash_Rows2, Record(c), w, h, -1);
    Lap("Add Aura to Image", &since);
    MP_ReportKernelProgress(9, 10);
    c.source = src;
    c.third = lit;
    c.destination = dst;
    if (c.method > 0 || c.opacity < 1.0f || p.geometry_needed != 0)
        MP_RunRowBands(MP_calcPixelFlash_Rows1, Record(c), w, h, -1);
    else
        std::memcpy(dst, lit, pixels * 6);
    std::free(lit);
    MP_ReportKernelProgress(1, 1);
    return MP_SUCCESS;
}
