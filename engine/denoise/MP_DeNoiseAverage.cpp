// Neighbourhood average denoise and its integer sub-step.
//
// DeNoiseAverage controls: row 0 "Schärfe" (exponent of the power table),
// row 1 curve, row 2 layer combo, row 3 geometry sets.
// SubDeNoiseAverage controls: row 0 weight w, row 1 share u, row 2 geometry
// sets.
#include "MP_DeNoiseAverage.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_Window3.h"
#include "denoise/MP_DeNoiseMedian.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kLayerRow = 2;
constexpr int32_t kGeometryRow = SMedianControls::kGeometryRow;
constexpr int32_t kSubGeometryRow = SSubPassControls::kGeometryRow;

// 65537 / 2^32, the sample scale of these kernels; as a float it is 1/65535.
constexpr double kScale = 65537.0 / 4294967296.0;
static_assert(float(kScale) == MP_INV65535);

struct SAverageJob : SJobContext {
    float exponent = 0.1f;  // "Schärfe" s of the power table
    float weight = 0.0f;    // sub-step w
    float share = 0.0f;     // sub-step u
    bool pano = false;
};

SAverageJob g_job;

// 14-bit luminance weights of these kernels (scaled by 16383).
struct SLum14 {
    uint32_t r, g, b;
};

SLum14 ReadLum14(const MP_Params* p)
{
    auto w = [](float v) { return uint32_t(MP_ControlIn(v, 0.0f, 1.0f) * 16383.0f); };
    return {w(p->lumr), w(p->lumg), w(p->lumb)};
}

inline int32_t Lum14(const SLum14& l, const uint16_t* px)
{
    return int32_t((l.r * px[0] + l.g * px[1] + l.b * px[2]) >> 14);
}

// 14-bit luminance of one gathered window row (chunk + apron pixels): the
// chunk's pixels in a loop of constant length, then the two apron ones.
inline void RowLum14(SLum14 w, const uint16_t* __restrict px, int32_t* __restrict out)
{
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        out[k] = int32_t((w.r * uint32_t(px[3 * k]) + w.g * uint32_t(px[3 * k + 1]) +
                          w.b * uint32_t(px[3 * k + 2])) >>
                         14);
    out[MP_W3_CHUNK] = Lum14(w, px + 3 * MP_W3_CHUNK);
    out[MP_W3_CHUNK + 1] = Lum14(w, px + 3 * (MP_W3_CHUNK + 1));
}

// 14-bit luminance of the gathered pixels of the three window rows.
MP_W3_CLONES void ChunkLuminance(const MP_W3Rows& win, const SLum14& lw,
                                 int32_t (*out)[MP_W3_CHUNK + 2])
{
    const SLum14 w = lw;
    RowLum14(w, win.r0, out[0]);
    RowLum14(w, win.r1, out[1]);
    RowLum14(w, win.r2, out[2]);
}

// a: the power-table values of the eight neighbours' differences, over nine.
inline float EdgeWeight(const float* power, const int32_t (*lum)[MP_W3_CHUNK + 2], int32_t k,
                        int32_t l0)
{
    float a = 0.0f;
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t dx = 0; dx < 3; ++dx)
            if (r != 1 || dx != 1)
                a += power[std::abs(l0 - lum[r][k + dx]) & 0xFFFF];
    return a * 0.11111111f;
}

// The per-sample mix of the averaging step: e = a c0 + (1 - a) mean, the
// curve mix with v, the clamped store.
MP_W3_CLONES void AverageMix(const uint16_t* __restrict centre, const int32_t* __restrict sum,
                             const float* __restrict wa, const float* __restrict wv,
                             uint16_t* __restrict out)
{
    for (int32_t i = 0; i < MP_W3_CHUNK * 3; ++i) {
        const float o = float(centre[i]) * MP_INV65535, a = wa[i], v = wv[i];
        const float e = float(sum[i]) * ((1.0f - a) * 1.6954469e-6f) + o * a;
        out[i] = MP_Unit16(v * e + (1.0f - v) * o);
    }
}

// The averaging step without the final blend, one chunk: the per-pixel
// weights a and curve values first, then the per-sample mix and the clamped
// store in loops without branches.
MP_W3_CLONES void AverageChunk(const MP_Params& p, const float* power, const float* curve,
                               const uint16_t* centre, const int32_t (*lum)[MP_W3_CHUNK + 2],
                               const int32_t* sum, uint16_t* out)
{
    constexpr int32_t S = MP_W3_CHUNK * 3;
    alignas(16) float wa[MP_W3_CHUNK], wv[MP_W3_CHUNK], wa3[S], wv3[S];
    alignas(16) float terms[8][MP_W3_CHUNK];
    alignas(16) int32_t l0[MP_W3_CHUNK];
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k) {
        const MP_RGB o = MP_LoadRGB(centre + 3 * k);
        const float lf = 65535.0f * (p.lumg * o.g + p.lumr * o.r + p.lumb * o.b);
        l0[k] = int32_t(MP_ControlIn(lf, -1.0e9f, 1.0e9f));
        wv[k] = curve[std::clamp(l0[k], 0, 65535)];
    }
    // The eight neighbours' table values, then their sums in the same order
    // as EdgeWeight, many pixels at once.
    for (int32_t j = 0, r = 0; r < 3; ++r)
        for (int32_t dx = 0; dx < 3; ++dx) {
            if (r == 1 && dx == 1)
                continue;
            for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
                terms[j][k] = power[std::abs(l0[k] - lum[r][k + dx]) & 0xFFFF];
            ++j;
        }
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        wa[k] = (terms[0][k] + terms[1][k] + terms[2][k] + terms[3][k] + terms[4][k] + terms[5][k] +
                 terms[6][k] + terms[7][k]) *
                0.11111111f;
    MP_ExpandRGB(wa, wa3);
    MP_ExpandRGB(wv, wv3);
    AverageMix(centre, sum, wa3, wv3, out);
}

template <bool Blend>
MP_W3_CLONES void AverageRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SAverageJob*>(t.context);
    const MP_BlendSetup bs =
        Blend ? MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height) : MP_BlendSetup{};
    const float* curve = MP_GetGradationTable();
    const float* power = MP_GetFunctionTable();
    const MP_Params& p = *t.params;
    const SLum14 lw = ReadLum14(t.params);
    alignas(16) uint16_t win[3][MP_W3_RGB_SPAN] = {};
    alignas(16) int32_t sum[MP_W3_CHUNK * 3];
    alignas(16) uint16_t out[MP_W3_CHUNK * 3];
    int32_t lum[3][MP_W3_CHUNK + 2];
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* drow = c.destination + size_t(y) * size_t(c.width) * 3;
        for (int32_t xa = 0; xa < c.width; xa += MP_W3_CHUNK) {
            const int32_t n = std::min(MP_W3_CHUNK, c.width - xa);
            const MP_W3Rows rows =
                MP_WindowRows<3>(c.source, y, xa, n, c.width, c.height, c.pano, win);
            ChunkLuminance(rows, lw, lum);
            MP_SumWindowChunk<3>(rows, sum);
            if constexpr (!Blend) {
                AverageChunk(p, power, curve, rows.r1 + 3, lum, sum, out);
                MP_PutChunk(drow, xa, n, out);
                continue;
            }
            for (int32_t k = 0; k < n; ++k) {
                uint16_t* d = drow + size_t(xa + k) * 3;
                const MP_RGB o = MP_LoadRGB(rows.r1 + 3 * (k + 1));
                const float g = Blend ? MP_BlendGeometry(bs, xa + k, y) : 1.0f;
                if (Blend && g <= 0.0f) {
                    MP_StoreRGB(d, o);
                    continue;
                }
                const float lf = 65535.0f * (p.lumg * o.g + p.lumr * o.r + p.lumb * o.b);
                const int32_t l0 = int32_t(MP_ControlIn(lf, -1.0e9f, 1.0e9f));
                const float a = EdgeWeight(power, lum, k, l0);
                const float b = (1.0f - a) * 1.6954469e-6f;
                const int32_t* s = sum + 3 * k;
                const MP_RGB e = {float(s[0]) * b + o.r * a, float(s[1]) * b + o.g * a,
                                  float(s[2]) * b + o.b * a};
                const MP_RGB m = MP_ApplyCurve(o, e, curve[std::clamp(l0, 0, 65535)]);
                if constexpr (Blend)
                    MP_BlendStore(bs, o, m, g, d);
                else
                    MP_StoreRGB(d, m);
            }
        }
    }
}

// Sub-step: the window's columns (panorama off) or rows (panorama on) that
// lie outside the image are left out; their gathered copies are zeroed and
// the pixel count n says how many pixels the sums hold.
void LeaveOutEdges(uint16_t (*win)[MP_W3_RGB_SPAN], int32_t xa, int32_t n, int32_t y,
                   const SAverageJob& c)
{
    if (c.pano) {
        if (y == 0)
            std::memset(win[0], 0, sizeof(win[0]));
        if (y == c.height - 1)
            std::memset(win[2], 0, sizeof(win[2]));
        return;
    }
    for (int32_t r = 0; r < 3; ++r) {
        if (xa == 0)
            std::memset(win[r], 0, 3 * sizeof(uint16_t));
        if (xa + n == c.width)
            std::memset(win[r] + 3 * (n + 1), 0, 3 * sizeof(uint16_t));
    }
}

inline int32_t WindowCount(const SAverageJob& c, int32_t x, int32_t y)
{
    if (c.pano)
        return 3 * (3 - (y == 0) - (y == c.height - 1));
    return 3 * (3 - (x == 0) - (x == c.width - 1));
}

// One pixel of the sub-step over N window pixels, 16-bit values; sums s,
// geometry g. N is a constant so that the two truncating divisions by it
// compile to multiplications.
template <int32_t N>
inline void SubStep(const SAverageJob& c, const SLum14& lw, const uint16_t* c0, const int32_t* s,
                    float g, uint16_t* d)
{
    const int64_t l0 = Lum14(lw, c0);
    const int64_t lm =
        ((int64_t(lw.r) * s[0] + int64_t(lw.g) * s[1] + int64_t(lw.b) * s[2]) / N) >> 14;
    const int64_t e = int64_t(c.share * 16384.0f);
    const int64_t x = ((16384 - e) * l0 + e * lm) >> 14;
    const int64_t dl = std::llabs(l0 - x / N);
    const float inv = 1.0f / float(N);
    const float r = float(dl) * inv * float(kScale);
    const float w = c.weight, u = c.share;
    const float q = w * (u * inv * (1.0f - r));
    const float k = (1.0f - w) + w * (r + (1.0f - u) * (1.0f - r));
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float v = float(s[ch]) * q + float(c0[ch]) * k;
        d[ch] = MP_Store16(g < 1.0f ? float(c0[ch]) * (1.0f - g) + g * v : v);
    }
}

// One pixel whose window holds n = 3, 6 or 9 pixels; outside the geometry
// sets (g <= 0) the source pixel is copied.
inline void SubStepPixel(const SAverageJob& c, const SLum14& lw, const uint16_t* c0,
                         const int32_t* s, int32_t n, float g, uint16_t* d)
{
    if (g <= 0.0f)
        MP_CopyPixel(d, c0);
    else if (n == 9)
        SubStep<9>(c, lw, c0, s, g, d);
    else if (n == 6)
        SubStep<6>(c, lw, c0, s, g, d);
    else
        SubStep<3>(c, lw, c0, s, g, d);
}

// The per-sample mix of the sub-step: S q + c0 k, the geometry mix with g
// (g <= 0 keeps c0), the store.
MP_W3_CLONES void SubStepMix(const uint16_t* __restrict centre, const int32_t* __restrict sum,
                             const float* __restrict q, const float* __restrict k,
                             const float* __restrict g, uint16_t* __restrict out)
{
    for (int32_t i = 0; i < MP_W3_CHUNK * 3; ++i) {
        const float c0 = float(centre[i]), gi = g[i];
        const float v = float(sum[i]) * q[i] + c0 * k[i];
        const float mixed = MP_SelectF(gi < 1.0f, c0 * (1.0f - gi) + gi * v, v);
        out[i] = MP_Store16(MP_SelectF(gi > 0.0f, mixed, c0));
    }
}

// The sub-step for a chunk whose pixels all count N window pixels, in loops
// of fixed length: the per-pixel factors q and k first, then the per-sample
// mix. g holds each pixel's geometry opacity (1 without geometry sets). The
// integer steps keep their values: every product and sum stays below 2^31.
template <int32_t N>
MP_W3_CLONES void SubStepChunk(const SAverageJob& c, const SLum14& lw, const uint16_t* centre,
                               const int32_t* sum, const float* g, uint16_t* out)
{
    constexpr int32_t P = MP_W3_CHUNK, S = MP_W3_CHUNK * 3;
    alignas(16) int32_t l0[P], lm[P];
    alignas(16) float q[P], k[P], q3[S], k3[S], g3[S];
    for (int32_t i = 0; i < P; ++i) {
        l0[i] = Lum14(lw, centre + 3 * i);
        const int64_t num = int64_t(lw.r) * sum[3 * i] + int64_t(lw.g) * sum[3 * i + 1] +
                            int64_t(lw.b) * sum[3 * i + 2];
        lm[i] = int32_t(num / N) >> 14;
    }
    const int32_t e = int32_t(c.share * 16384.0f);
    const float inv = 1.0f / float(N), w = c.weight, u = c.share;
    for (int32_t i = 0; i < P; ++i) {
        const int32_t x = ((16384 - e) * l0[i] + e * lm[i]) >> 14;
        const int32_t d = l0[i] - x / N;
        const float r = float(d < 0 ? -d : d) * inv * float(kScale);
        q[i] = w * (u * inv * (1.0f - r));
        k[i] = (1.0f - w) + w * (r + (1.0f - u) * (1.0f - r));
    }
    MP_ExpandRGB(q, q3);
    MP_ExpandRGB(k, k3);
    MP_ExpandRGB(g, g3);
    SubStepMix(centre, sum, q3, k3, g3, out);
}

template <bool Geometry>
MP_W3_CLONES void SubAverageRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SAverageJob*>(t.context);
    const MP_BlendSetup bs =
        Geometry ? MP_GetBlendSetup(t.params, -1, c.width, c.height) : MP_BlendSetup{};
    const SLum14 lw = ReadLum14(t.params);
    alignas(16) uint16_t win[3][MP_W3_RGB_SPAN] = {};
    alignas(16) uint16_t out[MP_W3_CHUNK * 3];
    alignas(16) int32_t sum[MP_W3_CHUNK * 3];
    alignas(16) float g[MP_W3_CHUNK];
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        g[k] = 1.0f;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* drow = c.destination + size_t(y) * size_t(c.width) * 3;
        for (int32_t xa = 0; xa < c.width; xa += MP_W3_CHUNK) {
            const int32_t n = std::min(MP_W3_CHUNK, c.width - xa);
            MP_GatherWindow<3>(c.source, y, xa, n, c.width, c.height, c.pano, win);
            LeaveOutEdges(win, xa, n, y, c);
            MP_SumWindowChunk<3>(MP_RowsOf(win[0], win[1], win[2]), sum);
            if constexpr (Geometry)
                for (int32_t k = 0; k < n; ++k)
                    g[k] = MP_BlendGeometry(bs, xa + k, y);
            // Without panorama the row's first and last pixels count fewer
            // columns; a chunk holding one of them goes pixel by pixel.
            const int32_t count = WindowCount(c, xa + n / 2, y);
            const bool uniform = c.pano || (xa > 0 && xa + n < c.width);
            if (uniform && count == 9)
                SubStepChunk<9>(c, lw, win[1] + 3, sum, g, out);
            else if (uniform && count == 6)
                SubStepChunk<6>(c, lw, win[1] + 3, sum, g, out);
            else
                for (int32_t k = 0; k < n; ++k)
                    SubStepPixel(c, lw, win[1] + 3 * (k + 1), sum + 3 * k,
                                 WindowCount(c, xa + k, y), g[k], out + 3 * k);
            MP_PutChunk(drow, xa, n, out);
        }
    }
}

// The workers write 6 bytes per pixel: other sizes fail at the frame.
constexpr MP_FrameRows kFrameRows = {kLayerRow, kGeometryRow, true};
constexpr MP_FrameRows kSubFrameRows = {-1, kSubGeometryRow, true};

// Common start of both entries: the frame's checks, then the temporary
// image the workers write (copied to the destination at the end).
MP_FrameStart BeginAverage(const MP_FrameRows& rows, int32_t w, int32_t h, uint16_t* src,
                           uint16_t* dst, int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    SAverageJob& c = g_job;
    c = SAverageJob{};
    MP_FrameStart start = MP_BeginFrame(c, rows, w, h, src, dst, srcBpp, dstBpp, params);
    if (!start.run)
        return start;
    auto* temp = static_cast<uint16_t*>(MP_GetScratchBuffer(MP_PixelCount(w, h) * 6));
    if (!temp)
        return {false, MP_OUTOFMEMORY};
    c.radius = 1;
    c.destination = temp;
    c.pano = MP_GetPanoramaMode() != 0;
    return start;
}

}  // namespace

void MP_calcPixelDeNoiseAverage_Lut(TaskFuncParams t)
{
    const double e = double(static_cast<const SAverageJob*>(t.context)->exponent) + 0.005;
    float* power = MP_GetFunctionTable();
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i)
        power[i] = float(std::pow(double(i) * kScale, e));
}

void MP_calcPixelDeNoiseAverage_Rows1(TaskFuncParams t) { AverageRows<true>(t); }
void MP_calcPixelDeNoiseAverage_Rows2(TaskFuncParams t) { AverageRows<false>(t); }
void MP_calcPixelSubDeNoiseAverage_Rows1(TaskFuncParams t) { SubAverageRows<true>(t); }
void MP_calcPixelSubDeNoiseAverage_Rows2(TaskFuncParams t) { SubAverageRows<false>(t); }

SSubPassControls MP_ReadSubPassControls(const MP_Params* params)
{
    // Both controls are 0..1; the sharpen step's gain then never falls
    // below 0.
    return {MP_ControlIn(params->p[0][0], 0.0f, 1.0f), MP_ControlIn(params->p[1][0], 0.0f, 1.0f)};
}

int32_t MP_calcPixelDeNoiseAverage(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    const MP_FrameStart start = BeginAverage(kFrameRows, w, h, src, dst, srcBpp, dstBpp, params);
    if (!start.run)
        return start.result;
    SAverageJob& c = g_job;
    // An exponent below 0 would make entry 0 infinite.
    c.exponent = MP_ReadMedianControls(params).strength;
    MP_FrameRunTable(MP_calcPixelDeNoiseAverage_Lut, c);
    MP_FrameRunTable(MP_calcPixelDeNoiseMedian_Lut, c);
    MP_FrameRunRows(MP_calcPixelDeNoiseAverage_Rows2, MP_calcPixelDeNoiseAverage_Rows1, c, 4);
    std::memcpy(dst, c.destination, MP_PixelCount(w, h) * 6);
    return MP_SUCCESS;
}

int32_t MP_calcPixelSubDeNoiseAverage(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    const MP_FrameStart start = BeginAverage(kSubFrameRows, w, h, src, dst, srcBpp, dstBpp, params);
    if (!start.run)
        return start.result;
    SAverageJob& c = g_job;
    const SSubPassControls controls = MP_ReadSubPassControls(params);
    c.weight = controls.strength;
    c.share = controls.mix;
    // Without a layer row the blending worker is picked by the geometry alone.
    MP_FrameRunRows(MP_calcPixelSubDeNoiseAverage_Rows2, MP_calcPixelSubDeNoiseAverage_Rows1, c, 8);
    std::memcpy(dst, c.destination, MP_PixelCount(w, h) * 6);
    return MP_SUCCESS;
}
