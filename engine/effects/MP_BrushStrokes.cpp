// Brush stroke and chalk kernels.
//
// Paintbrush ("Pinselstriche"): row 0 brush texture (slots 440..471, 16-bit
// RGB), 1 layers, 2 size, 3 stroke opacity, 4 random skips, 5 relief
// opacity, 6 light position, layer row 7, geometry row 8. Layers of brush
// strokes on a jittered grid, each filled with the mean source colour under
// it; optionally a wax relief light.
// ChalkPaint ("Kreidezeichnung"): row 0 chalk texture (slots 510..513,
// 8-bit RGB), 1 details, 2 fineness, 3 bleaching, 4 source share, 5 board
// colour, layer row 6, geometry row 7. Edges of a smoothed image spread into
// chalk strokes over a board colour.
#include "MP_BrushStrokes.h"

#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "effects/MP_EffectsFrame.h"
#include "effects/MP_Relief.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kJitterSize = 65536;

// Paintbrush slots: n[0] stroke opacity e (14-bit), n[1] half-size B, n[2]
// texture width, n[3] texture height; table = texture texels; third = the
// canvas. ChalkPaint: f[0] k, f[1] stroke width factor, f[2] texture scale,
// f[3] b, f[4..6] board colour, f[7] R0; n[2], n[3] texture size; table =
// texture; third = colour image C; luminance = P1; mask = P2.
SColourJobContext g_job;
int32_t g_jitter[kJitterSize];

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// ---------------------------------------------------------------------------
// Paintbrush
// ---------------------------------------------------------------------------
struct SStroke {
    int32_t cx, cy, top, bottom, left, right;
};

// Coverage (high byte of the green texel) of box pixel (x, y).
inline int32_t Coverage(const uint16_t* tex, int32_t tw, const SStroke& s, int32_t B, float sx,
                        float sy, int32_t x, int32_t y)
{
    const int32_t ty = int32_t(float(y - s.cy + B) * sy);
    const int32_t tx = int32_t(float(x - s.cx + B) * sx);
    return tex[(size_t(ty) * tw + tx) * 3 + 1] >> 8;
}

void PaintStroke(const SColourJobContext& c, const SStroke& s, int32_t r0, int32_t r1, float sx,
                 float sy)
{
    const auto* tex = static_cast<const uint16_t*>(c.table);
    const int32_t tw = c.n[2], B = c.n[1], e = c.n[0], w = c.width;
    uint32_t sum[3] = {0, 0, 0}, count = 0;
    for (int32_t y = s.top; y < s.bottom; ++y)
        for (int32_t x = s.left; x < s.right; ++x) {
            if (Coverage(tex, tw, s, B, sx, sy, x, y) < 4)
                continue;
            const uint16_t* p = c.source + (size_t(y) * w + x) * 3;
            sum[0] += p[0] >> 3;
            sum[1] += p[1] >> 3;
            sum[2] += p[2] >> 3;
            ++count;
        }
    if (count == 0)
        return;
    const int32_t mean[3] = {int32_t(sum[0] / count), int32_t(sum[1] / count),
                             int32_t(sum[2] / count)};
    const int32_t y0 = s.top > r0 ? s.top : r0, y1 = s.bottom < r1 ? s.bottom : r1;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = s.left; x < s.right; ++x) {
            const int32_t cov = Coverage(tex, tw, s, B, sx, sy, x, y);
            if (cov < 4)
                continue;
            uint16_t* q = c.third + (size_t(y) * w + x) * 3;
            for (int32_t ch = 0; ch < 3; ++ch) {
                const int32_t v = q[ch];
                const int32_t mix = (v * (16384 - e) + mean[ch] * 8 * e) >> 14;
                q[ch] = uint16_t((mix * cov + v * (256 - cov)) >> 8);
            }
        }
}

// The strokes of the whole grid, painted only inside rows [begin, end).
void MP_calcPixelPaintbrush_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const int32_t B = c.n[1], w = c.width, h = c.height;
    const float sy = float(c.n[3]) / float(2 * B), sx = float(c.n[2]) / float(2 * B);
    for (int32_t gy = -B; gy < h + B; gy += 2 * B)
        for (int32_t gx = -B; gx < w + B; gx += 2 * B) {
            const int32_t f =
                int32_t(float(gy) * 0.71281826f * 31.0f + float(gx) * 0.1415926f * 17.0f) & 0xFFFF;
            SStroke s;
            s.cy = gy + g_jitter[65535 - f];
            s.cx = gx + g_jitter[f];
            s.top = s.cy - B > 0 ? s.cy - B : 0;
            s.bottom = s.cy + B < h ? s.cy + B : h;
            s.left = s.cx - B > 0 ? s.cx - B : 0;
            s.right = s.cx + B < w ? s.cx + B : w;
            if (s.bottom < t.begin || s.top > t.end || s.top >= s.bottom || s.left >= s.right)
                continue;
            PaintStroke(c, s, t.begin, t.end, sx, sy);
        }
}

// One layer: half-size, jitter table (65,536 draws on this thread), the
// stroke pass in T row slices.
void PaintLayer(SColourJobContext& c, int32_t i, int32_t layers, float z)
{
    const float b = (1.0f - float(i) / float(layers) * 0.8f) * (float(c.n[2]) * z * 3.0f);
    const int32_t B = b >= 1.0f ? int32_t(b < 1.0e6f ? b : 1.0e6f) : 1;
    c.n[1] = B;
    for (int32_t j = 0; j < kJitterSize; ++j)
        g_jitter[j] = MP_Random() % (2 * B) - B;
    MP_RunRowPass(MP_calcPixelPaintbrush_Rows, MP_FrameRecord(c), c.width, c.height);
}

// ---------------------------------------------------------------------------
// ChalkPaint
// ---------------------------------------------------------------------------

// Colour image: bleached towards white by k, scaled so its largest channel
// is 65535.
void MP_calcPixelChalkPaint_Rows1(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const int32_t kk = int32_t(MP_ClampF(c.f[0], 0.0f, 1.0f) * 16384.0f);
    const size_t n0 = size_t(t.begin) * c.width * 3, n1 = size_t(t.end) * c.width * 3;
    for (size_t i = n0; i < n1; i += 3) {
        float v[3];
        for (int32_t ch = 0; ch < 3; ++ch)
            v[ch] = float(((kk * 65535 + int32_t(c.source[i + ch]) * (16384 - kk)) >> 14) + 1) /
                    65535.0f;
        const float inv = 1.0f / std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        const float n[3] = {v[0] * inv, v[1] * inv, v[2] * inv};
        const float mx = MP_FMax(MP_FMax(n[0], n[1]), n[2]);
        const float k = 65535.0f / mx;
        for (int32_t ch = 0; ch < 3; ++ch)
            c.third[i + ch] = MP_StoreRaw(n[ch] * k);
    }
}

void MP_calcPixelChalkPaint_Lut(TaskFuncParams t)
{
    const float g = Ctx(t).f[8];
    float* T = MP_GetColourPowerTable();
    for (int32_t i = t.begin; i < t.end && i < 65536; ++i) {
        const float x = float(i) / 65535.0f;
        T[i] = float(MP_FMax(0.0f, float(std::pow(x, g)) - 0.2f) / 0.8f) * 65535.0f;
    }
}

// Edge plane P1 from the smoothed image (in the destination slot).
void MP_calcPixelChalkPaint_Rows2(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const int32_t w = c.width, h = c.height;
    const float* T = MP_GetColourPowerTable();
    auto s = [&](int32_t x, int32_t y) {
        const uint16_t* p = c.destination + (size_t(y) * w + x) * 3;
        return int32_t(p[0]) + int32_t(p[1]) + int32_t(p[2]);
    };
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int32_t ya = y > 0 ? y - 1 : 0, yb = y + 1 < h ? y + 1 : h - 1;
        for (int32_t x = 0; x < w; ++x) {
            const int32_t xl = x > 0 ? x - 1 : 0, xr = x + 1 < w ? x + 1 : w - 1;
            const int32_t s0 = s(x, y);
            const int32_t d =
                (std::abs(s0 - s(xl, ya)) + std::abs(s0 - s(x, ya)) + std::abs(s0 - s(xr, ya)) +
                 std::abs(s0 - s(xl, y)) + std::abs(s0 - s(xr, y)) + std::abs(s0 - s(xl, yb)) +
                 std::abs(s0 - s(x, yb)) + std::abs(s0 - s(xr, yb))) >>
                3;
            c.luminance[size_t(y) * w + x] = uint16_t(MP_FloatToInt(T[d / 3]));
        }
    }
}

// Strokes: each task owns its output rows and gathers every stamp that
// reaches them, so the maximum does not depend on the task split.
void MP_calcPixelChalkPaint_Rows3(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const int32_t w = c.width, h = c.height;
    const float R0 = c.f[7];
    const int32_t reach = int32_t(R0) + 1;
    const int32_t ys0 = t.begin - reach > 0 ? t.begin - reach : 0;
    const int32_t ys1 = t.end + reach < h ? t.end + reach : h;
    for (int32_t ys = ys0; ys < ys1; ++ys)
        for (int32_t xs = 0; xs < w; ++xs) {
            const float f = float(c.luminance[size_t(ys) * w + xs]);
            const int32_t r = int32_t(R0 * float(f / 65535.0f));
            if (r < 1)
                continue;
            const float inv = float(1.0f / float(r * r));
            for (int32_t j = -r + 1; j < r; ++j) {
                const int32_t y = ys + j;
                if (y < t.begin || y >= t.end)
                    continue;
                for (int32_t k = -r + 1; k < r; ++k) {
                    const int32_t x = xs + k;
                    const int32_t q = j * j + k * k;
                    if (q >= r * r || x < 0 || x >= w)
                        continue;
                    const uint16_t v = uint16_t(int32_t(f * float(1.0f - inv * float(q))));
                    uint16_t& o = c.mask[size_t(y) * w + x];
                    o = v > o ? v : o;
                }
            }
        }
}

// Texture modulation of P2, in place.
void MP_calcPixelChalkPaint_Rows4(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const int32_t w = c.width, h = c.height, tw = c.n[2], th = c.n[3];
    const float lm = float(w > h ? w : h), ts = c.f[2];
    const auto* tex = static_cast<const uint8_t*>(c.table);
    const float du = float(tw) * ts / lm;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const float v = (float(y) / lm - 0.5f) * float(th) * ts;
        float u = (0.0f / lm - 0.5f) * float(tw) * ts;
        for (int32_t x = 0; x < w; ++x, u += du) {
            const int32_t a = MP_tex2D8BilinearG(u, v, tw, th, tex);
            uint16_t& p = c.mask[size_t(y) * w + x];
            p = uint16_t((int32_t(p) * (a >> 2)) >> 14);
        }
    }
}

// Composition: chalk colour over the board by the stroke plane.
void MP_calcPixelChalkPaint_Rows5(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float b = c.f[3];
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t i = size_t(y) * c.width + x;
            const float wgt = float(c.mask[i]) / 65535.0f;
            for (int32_t ch = 0; ch < 3; ++ch) {
                const float board =
                    c.f[4 + ch] * 65535.0f * (1.0f - b) + b * float(c.source[3 * i + ch]);
                c.destination[3 * i + ch] =
                    MP_StoreRaw(wgt * float(c.third[3 * i + ch]) + (1.0f - wgt) * board);
            }
        }
}

// The largest stroke value becomes 65535.
void StretchStrokes(uint16_t* plane, size_t n)
{
    int32_t top = 0;
    for (size_t i = 0; i < n; ++i)
        top = plane[i] > top ? plane[i] : top;
    float m = float(float(top) / 65535.0f);
    m = m <= 0.0f ? 0.001f : m;
    const float k = float(1.0f / m);
    for (size_t i = 0; i < n; ++i)
        plane[i] = MP_StoreRaw(float(plane[i]) * k);
}

struct SChalkBuffers {
    uint16_t* smooth = nullptr;   // S, later E
    uint16_t* colour = nullptr;   // C
    uint16_t* edges = nullptr;    // P1
    uint16_t* strokes = nullptr;  // P2
    bool Get(size_t n)
    {
        smooth = static_cast<uint16_t*>(std::malloc(n * 6));
        colour = static_cast<uint16_t*>(std::malloc(n * 6));
        edges = static_cast<uint16_t*>(std::malloc(n * 2));
        strokes = static_cast<uint16_t*>(std::calloc(n, 2));
        return smooth && colour && edges && strokes;
    }
    ~SChalkBuffers()
    {
        std::free(smooth);
        std::free(colour);
        std::free(edges);
        std::free(strokes);
    }
};

// The min-max smoothing step: strength 1, a flat mask, plain layer, no
// geometry.
int32_t SmoothForChalk(int32_t w, int32_t h, uint16_t* src, uint16_t* out, int32_t sbpp,
                       int32_t dbpp, const MP_Params& params)
{
    MP_Params copy = params;
    copy.p[0][0] = 1.0f;
    for (int32_t i = 0; i < 6; ++i) {
        copy.p[1][2 * i] = 0.2f * float(i);
        copy.p[1][2 * i + 1] = 1.0f;
    }
    copy.p[2][0] = 0.0f;
    copy.p[2][1] = 100.0f;
    std::memset(copy.p[3], 0, sizeof(copy.p[3]));
    return MP_calcPixelDeNoiseMinMax(w, h, src, out, sbpp, dbpp, &copy);
}

// The final step shared by both kernels: the blend of the effect image
// (third) over the source, or a copy of it.
void FinishEffect(SColourJobContext& c, MP_TaskFunc blendRows)
{
    if (MP_ColourBlends(c)) {
        MP_RunRowBands(blendRows, MP_FrameRecord(c), c.width, c.height, -1);
        return;
    }
    std::memmove(c.destination, c.third, MP_PixelCount(c.width, c.height) * 6);
}

// The wax relief over the painted image: the block copied before the
// geometry was prepared, "Relief" as the relief's opacity.
void BrushRelief(int32_t w, int32_t h, uint16_t* image, MP_Params relief,
                 const SPaintbrushControls& controls)
{
    relief.p[0][0] = 0.1f;
    relief.p[1][0] = 0.5f;
    relief.p[2][0] = controls.light[0];
    relief.p[2][1] = controls.light[1];
    relief.p[3][0] = 0.0f;
    relief.p[3][1] = controls.relief * 100.0f;
    std::memcpy(relief.p[SReliefLightControls::kGeometryRow],
                relief.p[SPaintbrushControls::kGeometryRow], sizeof(relief.p[0]));
    MP_calcPixelWaxPaint(w, h, image, image, 6, 6, &relief);
}

}  // namespace

SPaintbrushControls MP_ReadPaintbrushControls(const MP_Params* params)
{
    return {MP_ClampF(params->p[0][0], 0.0f, 1.0f),
            MP_ClampF(params->p[1][0], 0.0f, 1.0f),
            params->p[2][0],
            MP_ClampF(params->p[3][0], 0.0f, 1.0f),
            MP_ClampF(params->p[4][0], 0.0f, 1.0f),
            params->p[5][0],
            {params->p[6][0], params->p[6][1]}};
}

SChalkPaintControls MP_ReadChalkPaintControls(const MP_Params* params)
{
    return {MP_ClampF(params->p[0][0], 0.0f, 1.0f),
            params->p[1][0],
            MP_ClampF(params->p[2][0], 0.0f, 1.0f),
            params->p[3][0],
            params->p[4][0],
            {params->p[5][2], params->p[5][3], params->p[5][4]}};
}

int32_t MP_calcPixelPaintbrush(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const SPaintbrushControls k = MP_ReadPaintbrushControls(params);
    const int32_t slot = 440 + int32_t(k.brush * 31.0f + 0.05f);
    int32_t tw = 0, th = 0;
    const uint8_t* tex = MP_EffectTexture(uint32_t(slot), 6, &tw, &th);
    if (!tex)
        return MP_OUTOFMEMORY;
    const size_t bytes = MP_PixelCount(w, h) * 6;
    auto* canvas = static_cast<uint16_t*>(std::malloc(bytes));
    MP_Params relief = *params;
    if (!canvas ||
        MP_PrepareGeometry(w, h, SPaintbrushControls::kGeometryRow, params) != MP_SUCCESS) {
        std::free(canvas);
        return MP_OUTOFMEMORY;
    }
    std::memcpy(canvas, src, bytes);
    // Controls held to their slider ranges: 5..100 layers, 0..1000 skips,
    // stroke opacity 0..1.
    const int32_t layers = int32_t(k.layers * 95.0f + 5.0f);
    const int32_t skips = int32_t(k.skips * 1000.0f);
    const float z = k.size * params->previewscalingfactor;
    MP_SetRandomSeed(0x12345678);
    for (int32_t k = 0; k < skips; ++k) {
        const int32_t a = MP_Random(), b = MP_Random();
        MP_SetRandomSeed(int32_t(uint32_t(a) << 16) + b);
    }
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 7);
    c.third = canvas;
    c.table = tex;
    c.n[0] = int32_t(k.strokeOpacity * 16384.0f);
    c.n[2] = tw;
    c.n[3] = th;
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    for (int32_t i = 0; i < layers; ++i) {
        PaintLayer(c, i, layers, z);
        if (i % 4 == 0)
            MP_ReportProgress(handle, float(i + 1) / float(layers) * span * 0.9f + offset);
    }
    FinishEffect(c, MP_BlendLayerGeometryG8b_Rows);
    std::free(canvas);
    if (k.relief > 0.01f)
        BrushRelief(w, h, dst, relief, k);
    return MP_SUCCESS;
}

int32_t MP_calcPixelChalkPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const SChalkPaintControls k = MP_ReadChalkPaintControls(params);
    const int32_t index = int32_t(k.chalk * 3.0f + 0.05f);
    int32_t tw = 0, th = 0;
    const uint8_t* tex = MP_EffectTexture(uint32_t(510 + index), 3, &tw, &th);
    if (!tex)
        return MP_OUTOFMEMORY;
    const size_t n = MP_PixelCount(w, h);
    SChalkBuffers b;
    if (!b.Get(n) || SmoothForChalk(w, h, src, b.smooth, sbpp, dbpp, *params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, SChalkPaintControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // The stroke width factor held to its slider range 0..1.
    const float fine = k.fineness;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, b.smooth, b.smooth, params, 6);
    c.third = b.colour;
    c.luminance = b.edges;
    c.mask = b.strokes;
    c.table = tex;
    c.n[2] = tw;
    c.n[3] = th;
    c.f[0] = k.bleaching;
    c.f[8] = (1.0f - float(std::sqrt(k.details))) * 0.65f + 0.25f;
    MP_RunRowBands(MP_calcPixelChalkPaint_Rows1, MP_FrameRecord(c), w, h, -1);
    MP_ColourRunTable(MP_calcPixelChalkPaint_Lut, c);
    MP_RunRowBands(MP_calcPixelChalkPaint_Rows2, MP_FrameRecord(c), w, h, -1);
    c.f[7] = float(MP_FMax(7.0f, float(w > h ? w : h) * 0.02f) * ((1.0f - fine) * 0.5f + 0.5f));
    MP_RunRowBands(MP_calcPixelChalkPaint_Rows3, MP_FrameRecord(c), w, h, 1);
    c.f[2] = float(fine * 20.0f + 2.0f) * (index == 1 || index == 2 ? 0.4f : 1.0f);
    MP_RunRowBands(MP_calcPixelChalkPaint_Rows4, MP_FrameRecord(c), w, h, -1);
    StretchStrokes(b.strokes, n);
    c.source = src;
    c.destination = b.smooth;  // E takes the memory of S
    c.f[3] = k.sourceShare;
    for (int32_t ch = 0; ch < 3; ++ch)
        c.f[4 + ch] = k.board[ch];
    MP_RunRowBands(MP_calcPixelChalkPaint_Rows5, MP_FrameRecord(c), w, h, -1);
    c.third = b.smooth;
    c.destination = dst;
    FinishEffect(c, MP_BlendLayerGeometryG7b_Rows);
    return MP_SUCCESS;
}
