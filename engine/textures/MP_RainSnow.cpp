// Rain, hatching and snow: seeded strokes or flakes drawn straight into the
// source image (after a copy of it is kept), then blended over that copy.
#include "textures/MP_RainSnow.h"

#include "MP_Frame.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "textures/MP_OverlayFrame.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Strokes are made and drawn in batches of at most this many, so the stroke buffer keeps one size
// however large the stroke count N grows.
constexpr int32_t kBatch = 65536;
// The first hatching pass splits the image height into this many equal row bands, one task each.
constexpr int32_t kHatchBands = 4;

// Start point in pixels, peak opacity (0 up to 0.4·Q) and length in rows; pending is cleared once
// a hatching task has claimed the stroke, so a later pass skips it.
struct SStroke {
    float x, y, strength, length;
    bool pending;
};

// Shared by the tasks of one batch: slope is the horizontal shift in pixels per row, strokes
// points into runStrokes' batch vector and count is how many of its entries are live.
struct SStrokeJob : SJobContext {
    float slope = 0.0f;
    uint16_t* image = nullptr;  // drawn into (the caller's source)
    SStroke* strokes = nullptr;
    int32_t count = 0;
};
// A single global job, reset at the start of every runStrokes call.
SStrokeJob g_strokes;

// Rise over 80 % of the stroke, fall over the last 20 %.
inline float profile(int32_t step, float invL)
{
    // t runs from 0 to 1 along the stroke; with L = 10, step 4 gives 0.5, step 8 gives the peak
    // 1.0 and step 9 falls back to 0.5.
    const float t = float(float(step) * invL);
    return t < 0.8f ? t * 1.25f : 1.0f - (t - 0.8f) * 5.0f;
}

// A is a 14-bit opacity (0..16383); A = 8192 over a black channel with colour 52428 gives
// (8192·52428) >> 14 = 26214.
inline void blendChannel(uint16_t* p, int32_t A, const int32_t* colour)
{
    for (int32_t ch = 0; ch < 3; ++ch)
        p[ch] = uint16_t((int64_t(p[ch]) * (16383 - int64_t(A)) + int64_t(A) * colour[ch]) >> 14);
}

// One rain streak: one row per step, wrapping around the image as on a torus.
void drawRain(const SStrokeJob& j, const SStroke& s)
{
    // Rain is a fixed light grey, 52428 of 65535 on every channel.
    static const int32_t grey[3] = {52428, 52428, 52428};
    // The start row is folded into the image here; later rows wrap by hand below, so a streak
    // leaving the bottom goes on at the top.
    int32_t row = MP_LowBits16(int64_t(s.y), j.height);
    const float invL = float(1.0f / s.length);
    float x = s.x;
    for (int32_t step = 0; step < int32_t(s.length); ++step) {
        const float f = profile(step, invL);
        const float ix = std::trunc(x);
        // Coverage is split between columns ix and ix+1 by the fraction of x: at x = 10.25 with
        // strength 0.4 and f = 1, a1 = 0.75·0.4 = 0.3 and a2 = 0.7·0.4 = 0.28.
        const float a1 = float(float(1.0f - (x - ix)) * s.strength * f);
        const float a2 = float(f * ((1.0f - a1) * s.strength));
        const int32_t column = MP_LowBits16(int64_t(ix), j.width);
        // Rows hold width·3 channels of 16 bits, RGB.
        uint16_t* line = j.image + size_t(row) * size_t(j.width) * 3;
        blendChannel(line + size_t(column) * 3, MP_FloatToInt(a1 * 16383.0f), grey);
        // At the right edge the second pixel wraps to column 0.
        blendChannel(line + size_t(column + 1 == j.width ? 0 : column + 1) * 3,
                     MP_FloatToInt(a2 * 16383.0f), grey);
        row = row + 1 == j.height ? 0 : row + 1;
        // x moves by slope each row, so slope 1 leans the streak 45 degrees.
        x += j.slope;
    }
}

// Each batch is drawn as one task, stroke after stroke, since wrapped streaks can land anywhere in
// the image.
void MP_calcPixelRain_Strokes(TaskFuncParams t)
{
    const SStrokeJob& j = *static_cast<const SStrokeJob*>(t.context);
    for (int32_t k = 0; k < j.count; ++k)
        drawRain(j, j.strokes[k]);
}

// Hatching: the strokes lying wholly inside rows [begin, end), clipped to the
// image, in the colour of the image under the stroke's middle.
void MP_calcPixelHatching_Strokes(TaskFuncParams t)
{
    const SStrokeJob& j = *static_cast<const SStrokeJob*>(t.context);
    for (int32_t k = 0; k < j.count; ++k) {
        SStroke& s = j.strokes[k];
        // Hatching strokes span twice the stored length.
        const float Lh = 2.0f * s.length;
        const int32_t y0 = int32_t(s.y), nL = int32_t(Lh);
        // Only the task whose rows hold the whole stroke looks at its tag.
        if (y0 < t.begin || int64_t(y0) + nL >= t.end || !s.pending)
            continue;
        s.pending = false;
        // Strokes lying wholly above or below the image are dropped after being claimed.
        if (y0 >= j.height || int64_t(y0) + nL < 0)
            continue;
        // The colour comes from the image under the stroke's midpoint, clamped to the image, and
        // may include strokes already drawn.
        const int32_t cx = MP_ClampI(int32_t(s.x + Lh * j.slope * 0.5f), 0, j.width - 1);
        const int32_t cy = MP_ClampI(int32_t(s.y + Lh * 0.5f), 0, j.height - 1);
        const uint16_t* c = j.image + (size_t(cy) * size_t(j.width) + size_t(cx)) * 3;
        const int32_t colour[3] = {c[0], c[1], c[2]};
        const float invL = float(1.0f / Lh);
        float x = s.x;
        // Rows stop at the stroke's end or the last image row; rows above 0 are skipped but still
        // advance x, so a clipped stroke keeps its line.
        const int32_t last = std::min(y0 + nL, j.height - 1);
        for (int32_t r = y0; r < last; ++r, x += j.slope) {
            if (r < 0)
                continue;
            const float f = profile(r - y0, invL);
            const float ix = std::trunc(x);
            const float a1 = float(float(1.0f - (x - ix)) * s.strength * f);
            const float a2 = float(f * ((1.0f - a1) * s.strength));
            uint16_t* line = j.image + size_t(r) * size_t(j.width) * 3;
            // Unlike rain, hatching clips at the left and right edges instead of wrapping.
            if (ix >= 0.0f && ix < float(j.width))
                blendChannel(line + size_t(ix) * 3, MP_FloatToInt(a1 * 16383.0f), colour);
            if (ix + 1.0f >= 0.0f && ix + 1.0f < float(j.width))
                blendChannel(line + size_t(ix + 1.0f) * 3, MP_FloatToInt(a2 * 16383.0f), colour);
        }
    }
}

// A 15-bit random value, 0..32767; divided by 32768 below it gives [0, 1).
float draw() { return float(MP_Random() & 0x7FFF); }

template <bool Hatching>
int32_t runStrokes(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                   MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SStrokeJob& j = g_strokes;
    j = SStrokeJob{};
    int32_t result;
    // A null copy ends the run with the code MP_BeginDrawing wrote into result.
    uint16_t* copy =
        MP_BeginDrawing(j, {SStrokesControls::kLayerRow, SStrokesControls::kGeometryRow, true}, w,
                        h, src, dst, sbpp, dbpp, params, &result);
    if (!copy)
        return result;
    const SStrokesControls k = MP_ReadStrokesControls(params);
    // Maps 0..1 to 0.01..1, so even density 0 draws some strokes.
    const float density = k.density * 0.99f + 0.01f;
    // Length grows with h^0.6: h = 1000 gives about 63, so the length control spans roughly 0.6 to
    // 63 pixels.
    float length = (k.length * 0.99f + 0.01f) * float(std::pow(float(h), 0.6f));
    // A preview factor of 0.25 halves hatching strokes.
    if (Hatching)
        length *= float(std::sqrt(MP_ClampF(params->previewscalingfactor, 0.0f, 1.0f)));
    // The control is centred on 0.5: rain leans up to ±1 pixel per row, hatching up to ±2; the
    // clamp only bites when the stored value lies outside 0..1.
    j.slope = (k.slope - 0.5f) * (Hatching ? 4.0f : 2.0f);
    j.slope = MP_ClampF(j.slope, -2.0f, 2.0f);
    // The shade control raises hatching opacity but lowers rain opacity.
    const float Q = Hatching ? k.shade : 1.0f - k.shade;
    // For a 1000 × 1000 image at full density, rain makes 2000·50 = 100000 strokes, drawn in two
    // batches.
    const int64_t N = int64_t((int64_t(h) + w) * (Hatching ? 250 : 50) * double(density));
    j.image = src;
    std::vector<SStroke> batch(kBatch);
    j.strokes = batch.data();
    // A fixed seed gives the same strokes for the same image size and controls on every run.
    MP_SetRandomSeed(0x12345678);
    TaskFuncParams t = MP_FrameRecord(j);
    for (int64_t i = 0; i < N; i += kBatch) {
        const int64_t end = i + kBatch >= N ? N - 1 : i + kBatch;
        j.count = int32_t(end - i);
        for (int32_t k = 0; k < j.count; ++k) {
            SStroke& s = batch[size_t(k)];
            const float x = draw() * (1.0f / 32768.0f);
            s.x = Hatching ? (x * 1.2f - 0.1f) * float(w) : x * float(w);
            // Hatching spreads each batch from -20 % to 120 % of the height by batch index; rain
            // orders strokes down the image across the whole run.
            s.y = Hatching ? (float(k) / float(end - i + 1) * 1.4f - 0.2f) * float(h)
                           : float(i + k) / float(N) * float(h);
            s.strength = draw() * (1.0f / 32768.0f) * 0.4f * Q;
            // Between half and all of the base length, never under one row.
            s.length = MP_FMax((draw() * (1.0f / 32768.0f) * 0.5f + 0.5f) * length, 1.0f);
            s.pending = true;
        }
        if (Hatching) {
            // Four fixed bands, then the strokes that crossed a band border.
            for (int32_t b = 0; b < kHatchBands; ++b) {
                t.begin = int32_t(int64_t(b) * h / kHatchBands);
                t.end = int32_t(int64_t(b + 1) * h / kHatchBands);
                MP_RunTask(MP_calcPixelHatching_Strokes, t);
            }
            // The band tasks must finish and clear their pending flags before the sweep, or the
            // sweep would draw their strokes again.
            MP_WaitForTasks();
            // Rows -h..2h take in every stroke still pending, including those starting above the
            // image or ending below it.
            t.begin = -h;
            t.end = 2 * h;
            MP_RunTask(MP_calcPixelHatching_Strokes, t);
        } else {
            MP_RunTask(MP_calcPixelRain_Strokes, t);
        }
        // The next batch overwrites the stroke buffer, so all tasks must be done first.
        MP_WaitForTasks();
        MP_ReportKernelProgress(i, N);
    }
    MP_EndDrawing(j, copy, src, dst, 8);
    return MP_SUCCESS;
}

// ---- snow: flakes from the atlas in slot 32 ----

constexpr int32_t kSnowSlot = 32;

// Reads the green channel of a 16-bit RGB texture, row-major.
struct SAtlas {
    const uint16_t* data;
    int32_t width;
    int32_t green(int32_t x, int32_t y) const
    {
        return data[(size_t(y) * size_t(width) + size_t(x)) * 3 + 1];
    }
};

// F picks the tile row, each tile[k] one of 8 tile columns and each shape[k] a shape row in
// columns 512 and on; the three tile-times-shape products, scaled by gain, are added to all
// channels.
void drawFlake(uint16_t* image, int32_t w, int32_t h, const SAtlas& atlas, int32_t F,
               const int32_t* tile, const int32_t* shape, const int32_t* gain, int32_t px,
               int32_t py)
{
    // e trims the 64 × 64 cell: F = 0 keeps 0..63, F = 3 keeps 9..54, F = 9 keeps 27..36.
    const int32_t e = std::min(3 * F, 31);
    for (int32_t v = e; v <= 63 - e; ++v) {
        int32_t y = py + v;
        // One wrap suffices while the image is at least 64 pixels; smaller images drop the rest
        // through the check below.
        if (y >= h)
            y -= h;
        if (y < 0 || y >= h)
            continue;
        for (int32_t u = e; u <= 63 - e; ++u) {
            int32_t x = px + u;
            if (x >= w)
                x -= w;
            if (x < 0 || x >= w)
                continue;
            int64_t add = 0;
            for (int32_t k = 0; k < 3; ++k) {
                // Both samples are halved to 15 bits, so their product shifted by 14 stays within
                // 16 bits before the gain is applied.
                const int64_t a = atlas.green(tile[k] * 64 + u, F * 64 + v) >> 1;
                const int64_t b = atlas.green(512 + u, shape[k] * 64 + v) >> 1;
                add += (((a * b) >> 14) * gain[k]) >> 14;
            }
            uint16_t* p = image + (size_t(y) * size_t(w) + size_t(x)) * 3;
            for (int32_t ch = 0; ch < 3; ++ch)
                p[ch] = uint16_t(std::min<int64_t>(int64_t(p[ch]) + add, 65535));
        }
    }
}

}  // namespace

SStrokesControls MP_ReadStrokesControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    // Density and length are held to 0..1; slope and shade are passed as stored.
    return {MP_Held01(p.p[0][0]), MP_Held01(p.p[1][0]), p.p[2][0], p.p[3][0]};
}

SSnowControls MP_ReadSnowControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Held01(p.p[0][0]), MP_Held01(p.p[1][0]), MP_Held01(p.p[2][0])};
}

int32_t MP_calcPixelRain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                         int32_t dbpp, MP_Params* params)
{
    return runStrokes<false>(w, h, src, dst, sbpp, dbpp, params);
}

int32_t MP_calcPixelHatching(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    return runStrokes<true>(w, h, src, dst, sbpp, dbpp, params);
}

int32_t MP_calcPixelSnow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                         int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SJobContext c;
    int32_t result;
    uint16_t* copy =
        MP_BeginDrawing(c, {SSnowControls::kLayerRow, SSnowControls::kGeometryRow, true}, w, h, src,
                        dst, sbpp, dbpp, params, &result);
    if (!copy)
        return result;
    // A fixed seed gives the same snow for the same size and controls.
    MP_SetRandomSeed(0x12345678);
    const uint8_t* data = MP_GetTextureData(kSnowSlot);
    // The atlas: flake tiles in columns 0..511, shapes in 512..575, 10 tile rows.
    const bool atlasFits = data && MP_GetTextureBytesPerPixel(kSnowSlot) == 6 &&
                           MP_GetTextureWidth(kSnowSlot) >= 576 &&
                           MP_GetTextureHeight(kSnowSlot) >= 640;
    if (atlasFits) {
        const SAtlas atlas{reinterpret_cast<const uint16_t*>(data), MP_GetTextureWidth(kSnowSlot)};
        const float psf = MP_ClampF(params->previewscalingfactor, 0.0f, 1.0f);
        const SSnowControls k = MP_ReadSnowControls(params);
        const float density = k.density * 0.99f + 0.01f;
        const float size = k.size * 0.99f + 0.01f;
        const float gainScale = float(k.gain * 5.065918e-06f);
        // Flakes per layer; a preview factor of 0 draws none.
        const int32_t N = int32_t(density * 40000.0f * psf);
        for (int32_t layer = 0; layer < 10; ++layer) {
            for (int32_t n = 0; n < N; ++n) {
                // Layer 0 always gives F = 9, the smallest flakes; deeper layers, larger size and
                // larger draws lower F, e.g. layer 9, psf 1, size 1 and draw 16384 give 9 - 4 = 5.
                const int32_t F =
                    std::max(0, 9 - int32_t(float(MP_Random()) * (float(layer) * psf) *
                                            (1.0f / 32768.0f) * size));
                int32_t tile[3], shape[3], gain[3];
                for (int32_t& v : tile)
                    v = MP_Random() & 7;
                for (int32_t& v : shape)
                    v = MP_Random() % 10;
                for (int32_t& v : gain)
                    v = int32_t(float(float(MP_Random()) * gainScale) * 16384.0f);
                // Positions span 0..w and 0..h; the flake cell then reaches up to 63 pixels right
                // and down, wrapping.
                const int32_t px = int32_t(float(MP_Random()) * float(float(w) / 32768.0f));
                const int32_t py = int32_t(float(MP_Random()) * float(float(h) / 32768.0f));
                drawFlake(src, w, h, atlas, std::min(F, 9), tile, shape, gain, px, py);
            }
            MP_ReportKernelProgress(layer, 9);
        }
    }
    MP_EndDrawing(c, copy, src, dst, -1);
    return MP_SUCCESS;
}
