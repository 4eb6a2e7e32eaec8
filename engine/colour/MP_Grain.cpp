// Grain kernels: film grain from a position hash smoothed by a box blur
// (AddGrain), from seeded random streams summed over a pyramid of levels
// (FractalGrain), and from a scanned grain texture stamped in seven layers
// (AnalogGrain). Each builds a plane of signed offsets and adds it to the
// image weighted by a tone mask over the pixel's luminance.
//
// AddGrain: row 0 "Körnung", 1 "Glättung", 2 mask curve, layer 3, geometry 4.
// FractalGrain: row 0 "ISO", 1 "Zufall", 2 "Iterationen", 3 mask curve,
// layer 4, geometry 5.
// AnalogGrain: row 0 "Typ", 1 "ISO", 2 "Größe", 3 "Zufall", 4 mask curve,
// 5 tint colour, layer 6, geometry 7.
#include "MP_Grain.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "colour/MP_ColourFrame.h"
#include "image/MP_BoxBlur.h"
#include "image/MP_Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

SColourJobContext g_job;

constexpr int32_t kGrainSeed = 0x12345678;
constexpr int32_t kGrainMid = 32639;  // every byte 127
constexpr int32_t kAnalogLayers = 7;
constexpr int32_t kFractalStreams = 8;

// Integer slots of the job context.
enum : int32_t {
    kSlotCurveRow = 0,
    kSlotAmplitude = 1,    // AddGrain: A; FractalGrain: per-level amplitude
    kSlotSeed = 2,         // AddGrain: the generator state
    kSlotTint = 3,         // AnalogGrain: 3 fixed-point tint factors
    kSlotLevelWidth = 6,   // FractalGrain: width of the level being built
    kSlotTextureSize = 6,  // AnalogGrain: texture width and height
};

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// A slider position held to 0..1 (a NaN gives 0).
inline float Position(float u) { return u > 0.0f ? (u < 1.0f ? u : 1.0f) : 0.0f; }

// trunc(w x scale) for a luminance weight, held so the product stays defined.
inline int64_t FixedWeight(float w, float scale)
{
    const float v = w * scale;
    return int64_t(v > -1.0e9f ? (v < 1.0e9f ? v : 1.0e9f) : -1.0e9f);
}

// ---------------------------------------------------------------------------
// Grain weight curve: wf (float, the power table) and wi = trunc(wf x 16384)
// (the integer table) from the curve row in n[kSlotCurveRow].
// ---------------------------------------------------------------------------
void GrainCurve_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float* q = t.params->p[c.n[kSlotCurveRow]];
    float* wf = MP_GetColourPowerTable();
    int32_t* wi = MP_GetColourIntTable();
    const int32_t b = std::max(0, t.begin), e = std::min(MP_LUT_SIZE, t.end);
    if (b >= e)
        return;
    MP_FillSplineLut(b, e, wf, q[0], q[2], q[4], q[6], q[8], q[10], q[1], q[3], q[5], q[7], q[9],
                     q[11]);
    for (int32_t i = b; i < e; ++i)
        wi[i] = MP_FloatToInt(wf[i] * 16384.0f);
}

// ---------------------------------------------------------------------------
// Final pass: the offset n of each pixel added to the channels, weighted by
// the curve at the grain luminance index.
// ---------------------------------------------------------------------------
enum EGrainSource { kPlaneS16, kAccumulation, kLayers };

template <EGrainSource Source>
inline int32_t GrainOffset(const SColourJobContext& c, size_t i)
{
    if constexpr (Source == kPlaneS16) {
        return static_cast<const int16_t*>(c.table)[i];
    } else if constexpr (Source == kAccumulation) {
        return int32_t(static_cast<const uint16_t*>(c.table)[i]) - kGrainMid;
    } else {
        const uint16_t* v = static_cast<const uint16_t*>(c.table) + i * kAnalogLayers;
        int32_t s = 0;
        for (int32_t k = 0; k < kAnalogLayers; ++k)
            s += v[k];
        return s - kAnalogLayers * kGrainMid;
    }
}

template <EGrainSource Source, bool Blend>
void GrainAdd_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float* wf = MP_GetColourPowerTable();
    const int32_t* wi = MP_GetColourIntTable();
    const int64_t lr = FixedWeight(t.params->lumr, 16383.0f);
    const int64_t lg = FixedWeight(t.params->lumg, 16383.0f);
    const int64_t lb = FixedWeight(t.params->lumb, 16383.0f);
    const int64_t tint[3] = {c.n[kSlotTint], c.n[kSlotTint + 1], c.n[kSlotTint + 2]};
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t w = size_t(c.width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * w * 3;
        uint16_t* d = c.destination + size_t(y) * w * 3;
        for (size_t x = 0; x < w; ++x, s += 3, d += 3) {
            const int32_t k = int32_t(((s[0] * lr + s[1] * lg + s[2] * lb) >> 14) & 0xFFFF);
            const int32_t n = GrainOffset<Source>(c, size_t(y) * w + x);
            int32_t moved[3];
            for (int32_t ch = 0; ch < 3; ++ch) {
                const int32_t add = Source == kLayers ? int32_t((tint[ch] * int64_t(n)) >> 14) : n;
                moved[ch] = std::clamp(int32_t(s[ch]) + add, 0, 65535);
            }
            if constexpr (!Blend) {
                const int32_t a = wi[k], a1 = 16384 - a;
                const uint16_t r = uint16_t((a1 * s[0] + a * moved[0]) >> 14);
                const uint16_t g = uint16_t((a1 * s[1] + a * moved[1]) >> 14);
                const uint16_t b = uint16_t((a1 * s[2] + a * moved[2]) >> 14);
                d[0] = r;
                d[1] = g;
                d[2] = b;
            } else {
                const MP_RGB o = MP_LoadRGB(s);
                const float g = MP_BlendGeometry(bs, int32_t(x), y);
                if (g <= 0.0f) {
                    MP_StoreRGB(d, o);
                    continue;
                }
                const float v = wf[k], v1 = 1.0f - v;
                const MP_RGB e = {MP_INV65535 * (v * float(moved[0]) + v1 * float(s[0])),
                                  MP_INV65535 * (v * float(moved[1]) + v1 * float(s[1])),
                                  MP_INV65535 * (v * float(moved[2]) + v1 * float(s[2]))};
                MP_BlendStore(bs, o, e, g, d);
            }
        }
    }
}

// Curve table, then the final pass in bands (progress every 8th band).
template <EGrainSource Source>
void RunGrainAdd(SColourJobContext& c)
{
    MP_FrameRunTable(GrainCurve_Lut, c);
    MP_ColourRunRows(GrainAdd_Rows<Source, false>, GrainAdd_Rows<Source, true>, c);
}

// Two draws of a generator as one seed: hi x 65536 + lo.
template <class Draw>
int32_t SeedFromDraws(Draw draw)
{
    const uint32_t hi = uint32_t(draw() & 32767);
    const uint32_t lo = uint32_t(draw() & 32767);
    return int32_t(hi * 65536u + lo);
}

// The engine generator's step on a local state.
inline int32_t LocalDraw(uint32_t& x)
{
    x = x * 214013u + 2531011u;
    return int32_t((x >> 16) & 32767u);
}

// Seeds streams 0..count-1 from the global generator and re-seeds each
// `reseeds` times from its own draws; the seeds are kept in `seeds`.
void SeedStreams(int32_t count, int32_t reseeds, int32_t* seeds)
{
    for (int32_t i = 0; i < count; ++i) {
        int32_t seed = SeedFromDraws([] { return MP_Random(); });
        MP_SetStreamSeed(i, seed);
        for (int32_t k = 0; k < reseeds; ++k) {
            seed = SeedFromDraws([i] { return MP_StreamRandom(i); });
            MP_SetStreamSeed(i, seed);
        }
        seeds[i] = seed;
    }
}

// ---------------------------------------------------------------------------
// AddGrain
// ---------------------------------------------------------------------------

// Hash noise of rows [begin, end): -A..A-1 from the position and the seed.
void AddGrainNoise_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    int16_t* plane = static_cast<int16_t*>(const_cast<void*>(c.table));
    const uint32_t a = uint32_t(c.n[kSlotAmplitude]);
    const uint32_t seedTerm = uint32_t(c.n[kSlotSeed]) * 12727479u;
    for (int32_t y = t.begin; y < t.end; ++y) {
        int16_t* row = plane + size_t(y) * size_t(c.width);
        const uint32_t yy = uint32_t(y);
        for (int32_t x = 0; x < c.width; ++x) {
            const uint32_t xx = uint32_t(x);
            const uint32_t u = 7u * yy + 236u + xx * (yy + 17u);
            const uint32_t v = 13u * yy + 246u + xx * (yy + 11u);
            const int32_t h = (int32_t(u * v * 51379u - seedTerm) >> 16) & 32767;
            row[x] = int16_t(int32_t((2u * a * uint32_t(h)) >> 15) - int32_t(a));
        }
    }
}

// The smoothing of the noise plane; a blur that cannot get its memory
// leaves the plane as it is.
void BlurGrainPlane(int16_t* plane, int32_t w, int32_t h, float radius, int32_t passes)
{
    if (MP_GetPanoramaMode()) {
        MP_Params block;
        std::memset(&block, 0, sizeof(block));
        block.p[0][0] = radius;
        block.p[1][0] = float(passes);
        uint16_t* p16 = reinterpret_cast<uint16_t*>(plane);
        MP_BoxBlurPlaneS16Wrap(w, h, p16, p16, 2, 2, &block);
    } else {
        MP_BoxBlurS16(int32_t(radius), passes, w, h, plane, plane, 2, 2);
    }
}

// ---------------------------------------------------------------------------
// FractalGrain
// ---------------------------------------------------------------------------

// Noise task j (of eight): its rows of the level plane from stream j's seed.
void FractalNoise_Task(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    int16_t* noise = reinterpret_cast<int16_t*>(c.luminance);
    const int32_t a = c.n[kSlotAmplitude];
    const int32_t fw = c.n[kSlotLevelWidth];
    uint32_t state = uint32_t(t.spare0);
    for (int32_t y = t.begin; y < t.end; ++y) {
        int16_t* row = noise + size_t(y) * size_t(fw);
        for (int32_t x = 0; x < fw; ++x)
            row[x] = int16_t(((a * LocalDraw(state)) >> 14) - a);
    }
}

// Rows [begin, end) of the level: accumulation += noise, clamped.
void FractalCombine_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const int16_t* noise = reinterpret_cast<const int16_t*>(c.luminance);
    uint16_t* acc = c.mask;
    const size_t fw = size_t(c.n[kSlotLevelWidth]);
    for (size_t i = size_t(t.begin) * fw; i < size_t(t.end) * fw; ++i)
        acc[i] = uint16_t(std::clamp(int32_t(acc[i]) + int32_t(noise[i]), 0, 65535));
}

// One level of fw x fh: noise in eight tasks, then the combination.
void FractalLevel(SColourJobContext& c, const int32_t* seeds, int32_t fw, int32_t fh)
{
    c.n[kSlotLevelWidth] = fw;
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    for (int32_t j = 0; j < kFractalStreams; ++j) {
        t.begin = int32_t(float(j) * 0.125f * float(fh));
        t.end = std::min(fh, int32_t(float(j + 1) * 0.125f * float(fh)));
        t.index = j;
        t.spare0 = seeds[j];
        if (t.end > t.begin)
            MP_RunTask(FractalNoise_Task, t);
    }
    MP_WaitForTasks();
    t.begin = t.end = t.index = t.spare0 = 0;
    MP_RunRowBands(FractalCombine_Rows, t, fw, fh, -1);
}

// ---------------------------------------------------------------------------
// AnalogGrain
// ---------------------------------------------------------------------------

// Float slots of AnalogGrain.
enum : int32_t { kSlotStamp = 0, kSlotStrength = 1 };

// Wraps an index into 0..n-1.
inline int32_t WrapIndex(int32_t i, int32_t n)
{
    if (uint32_t(i) < uint32_t(n))
        return i;
    i %= n;
    return i < 0 ? i + n : i;
}

// Index into a texture axis of n: trunc(n/2 + (centre - p) n / (2 c)),
// held to the texture.
inline int32_t TextureIndex(float n, float centre, float p, float c)
{
    const float v = n * 0.5f + (centre - p) * n / (2.0f * c);
    const float hi = n - 1.0f;
    return int32_t(v > 0.0f ? (v < hi ? v : hi) : 0.0f);
}

// Layer task i: stamps of the texture at a jittered grid of step 2 ci.
void AnalogLayer_Task(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const int32_t layer = t.index;
    uint16_t* layers = c.mask;
    const uint16_t* tex = c.luminance;
    const int32_t tw = c.n[kSlotTextureSize], th = c.n[kSlotTextureSize + 1];
    const int32_t w = c.width, h = c.height;
    float ci = c.f[kSlotStamp];
    for (int32_t k = 0; k <= layer; ++k)
        ci = ci * 0.9f + 0.1f;
    const float K = c.f[kSlotStrength] * MP_INV65535 * float(kGrainMid);
    uint32_t state = uint32_t(t.spare0);
    const float step = 2.0f * ci;
    for (float y = -ci; y < float(h) + ci; y += step) {
        for (float x = -ci; x < float(w) + ci; x += step) {
            const float d1 = float(LocalDraw(state) - 16383);
            const float d2 = float(LocalDraw(state) - 16383);
            const float d3 = float(LocalDraw(state) - 16383);
            const float cx = x + d1 * ci / 16384.0f;
            const float cy = y + d2 * ci / 16384.0f;
            const int32_t strength = int32_t(d3 * K);
            const int32_t x0 = int32_t(cx - ci), x1 = int32_t(cx + ci);
            const int32_t y0 = int32_t(cy - ci), y1 = int32_t(cy + ci);
            for (int32_t py = y0; py <= y1; ++py) {
                const int32_t ty = TextureIndex(float(th), cy, float(py), ci);
                const uint16_t* texRow = tex + size_t(ty) * size_t(tw);
                uint16_t* out = layers + size_t(WrapIndex(py, h)) * size_t(w) * kAnalogLayers;
                for (int32_t px = x0; px <= x1; ++px) {
                    const int32_t tx = TextureIndex(float(tw), cx, float(px), ci);
                    uint16_t& v = out[size_t(WrapIndex(px, w)) * kAnalogLayers + size_t(layer)];
                    v = uint16_t(v + ((int32_t(texRow[tx]) * strength) >> 14));
                }
            }
        }
    }
}

// The texture plane: green of an RGB48 texture, or green x 257 of an
// 8-bit RGB one. False for any other layout.
bool ReadTexturePlane(uint32_t slot, uint16_t* plane, size_t count)
{
    const uint8_t* data = MP_GetTextureData(slot);
    const int32_t bpp = MP_GetTextureBytesPerPixel(slot);
    if (bpp == 6) {
        const uint16_t* rgb = reinterpret_cast<const uint16_t*>(data);
        for (size_t i = 0; i < count; ++i)
            plane[i] = rgb[3 * i + 1];
        return true;
    }
    if (bpp == 3) {
        for (size_t i = 0; i < count; ++i)
            plane[i] = uint16_t(data[3 * i + 1] * 257);
        return true;
    }
    return false;
}

// The tint normalised to its largest channel; black gives white.
void AnalogTint(const float* tint, int32_t* fixed)
{
    const float m = std::max({tint[0], tint[1], tint[2]});
    for (int32_t ch = 0; ch < 3; ++ch)
        fixed[ch] = m > 0.0f ? int32_t(tint[ch] / m * 16384.0f) : 16384;
}

}  // namespace

SAddGrainControls MP_ReadAddGrainControls(const MP_Params* params)
{
    return {Position(params->p[0][0]), Position(params->p[1][0])};
}

SFractalGrainControls MP_ReadFractalGrainControls(const MP_Params* params)
{
    return {Position(params->p[0][0]), int32_t(Position(params->p[1][0]) * 1000.0f),
            int32_t(Position(params->p[2][0]) * 50.0f)};
}

SAnalogGrainControls MP_ReadAnalogGrainControls(const MP_Params* params)
{
    SAnalogGrainControls c;
    c.slot = 900u + uint32_t(Position(params->p[0][0]) * 17.0f + 0.05f);
    c.iso = Position(params->p[1][0]);
    c.size = Position(params->p[2][0]);
    c.reseeds = int32_t(Position(params->p[3][0]) * 1000.0f);
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float v = params->p[5][2 + ch];
        c.tint[ch] = v > 0.0f ? (v < 1.0e6f ? v : 1.0e6f) : 0.0f;  // NaN and negatives count as 0
    }
    return c;
}

int32_t MP_calcPixelAddGrain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                             MP_Params* params)
{
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {3, SAddGrainControls::kGeometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    const SAddGrainControls k = MP_ReadAddGrainControls(params);
    const float s0 = k.grain;
    const float s1 = k.smoothing;
    const float side = float(std::max(w, h));
    const int32_t amplitude =
        std::clamp(int32_t(side * (s0 * 32766.0f) / 4000.0f + 1.0f), 1, 32767);
    const float radius = std::max(side * s1 * 0.05f * 0.48f - 1.0f, 1.0f);
    const int32_t passes = radius >= 3.0f ? 3 : (radius >= 2.0f ? 2 : 1);

    int16_t* plane = static_cast<int16_t*>(std::malloc(MP_PixelCount(w, h) * sizeof(int16_t)));
    if (!plane)
        return MP_OUTOFMEMORY;
    c.n[kSlotCurveRow] = SAddGrainControls::kMaskCurveRow;
    c.n[kSlotAmplitude] = amplitude;
    c.n[kSlotSeed] = MP_GetRandomSeed();
    c.table = plane;
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    MP_RunRowBands(AddGrainNoise_Rows, t, w, h, -1);
    BlurGrainPlane(plane, w, h, radius, passes);
    RunGrainAdd<kPlaneS16>(c);
    std::free(plane);
    return MP_SUCCESS;
}

int32_t MP_calcPixelFractalGrain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SFractalGrainControls k = MP_ReadFractalGrainControls(params);
    const float iso = k.iso;
    const int32_t v = std::min(32767, int32_t(std::pow(iso, 0.75f) * 32766.0f + 1.0f));
    const int32_t reseeds = k.reseeds;
    const int32_t levels = k.levels;

    MP_SetRandomSeed(kGrainSeed);
    for (int32_t i = 0; i < 17351; ++i)
        MP_Random();
    int32_t seeds[kFractalStreams];
    SeedStreams(kFractalStreams, reseeds, seeds);

    const size_t pixels = MP_PixelCount(w, h);
    int16_t* noise = static_cast<int16_t*>(std::malloc(pixels * 2));
    uint16_t* temp = static_cast<uint16_t*>(std::malloc(pixels * 6));
    uint16_t* acc = static_cast<uint16_t*>(std::malloc(pixels * 2));
    if (!noise || !temp || !acc ||
        MP_PrepareGeometry(w, h, SFractalGrainControls::kGeometryRow, params) != MP_SUCCESS) {
        std::free(noise);
        std::free(temp);
        std::free(acc);
        return MP_OUTOFMEMORY;
    }
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 4);
    c.n[kSlotCurveRow] = SFractalGrainControls::kMaskCurveRow;
    c.n[kSlotAmplitude] = int32_t(float(v) / (std::sqrt(float(levels)) + 1.0f));
    c.luminance = reinterpret_cast<uint16_t*>(noise);
    c.mask = acc;
    std::memset(acc, 127, pixels * 2);

    for (int32_t d = 0; d <= levels; ++d) {
        const int32_t coarse = levels - d;
        const int32_t fw = w / std::max(1, coarse + 1), fh = h / std::max(1, coarse + 1);
        const int32_t gw = w / std::max(1, coarse), gh = h / std::max(1, coarse);
        if (fw < 16 || fh < 16 || gw < 16 || gh < 16)
            continue;
        FractalLevel(c, seeds, fw, fh);
        if (d < levels) {
            // A resample that cannot get its column table writes nothing:
            // the level then falls back to no grain, never to stale memory.
            std::memset(temp, 127, MP_PixelCount(gw, gh) * 2);
            MP_ResamplePlaneBilinearMT(float(gw), float(gh), float(gw), float(fw), float(fh), 0.0f,
                                       0.0f, float(fw), float(fh), acc, temp);
            std::memcpy(acc, temp, MP_PixelCount(gw, gh) * 2);
        } else {
            MP_ReportProgress(MP_GetProgressHandle(),
                              MP_GetProgressOffset() + MP_GetProgressSpan());
        }
    }
    c.table = acc;
    RunGrainAdd<kAccumulation>(c);
    std::free(noise);
    std::free(temp);
    std::free(acc);
    return MP_SUCCESS;
}

int32_t MP_calcPixelAnalogGrain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                int32_t, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SAnalogGrainControls k = MP_ReadAnalogGrainControls(params);
    const uint32_t slot = k.slot;
    const float strength = std::sqrt(k.iso);
    // The preview scaling factor is held to the engine's range 0..1, so a
    // stamp spans at most 21 x 21 pixels.
    const float stamp =
        std::pow(k.size, 1.5f) * 10.0f * Position(params->previewscalingfactor) + 1.0f;
    const int32_t z = k.reseeds;
    int32_t tint[3];
    AnalogTint(k.tint, tint);

    const int32_t tw = MP_GetTextureWidth(slot), th = MP_GetTextureHeight(slot);
    if (!MP_GetTextureData(slot) || tw < 1 || th < 1)
        return MP_OUTOFMEMORY;
    const size_t texels = MP_PixelCount(tw, th);
    uint16_t* tex = static_cast<uint16_t*>(std::malloc(texels * 2));
    uint16_t* layers =
        static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 14u));
    if (!tex || !layers || !ReadTexturePlane(slot, tex, texels) ||
        MP_PrepareGeometry(w, h, SAnalogGrainControls::kGeometryRow, params) != MP_SUCCESS) {
        std::free(tex);
        return MP_OUTOFMEMORY;
    }
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 6);
    c.n[kSlotCurveRow] = SAnalogGrainControls::kMaskCurveRow;
    std::copy(tint, tint + 3, c.n + kSlotTint);
    c.n[kSlotTextureSize] = tw;
    c.n[kSlotTextureSize + 1] = th;
    c.f[kSlotStamp] = stamp;
    c.f[kSlotStrength] = strength / 7.0f;
    c.luminance = tex;
    c.mask = layers;

    MP_SetRandomSeed(kGrainSeed);
    int32_t seeds[kAnalogLayers];
    SeedStreams(kAnalogLayers, z + int32_t(253.0f * strength), seeds);
    std::memset(layers, 127, MP_PixelCount(w, h) * 14);

    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    for (int32_t i = 0; i < kAnalogLayers; ++i) {
        t.index = i;
        t.spare0 = seeds[i];
        MP_RunTask(AnalogLayer_Task, t);
    }
    MP_WaitForTasks();
    c.table = layers;
    RunGrainAdd<kLayers>(c);
    std::free(tex);
    return MP_SUCCESS;
}
