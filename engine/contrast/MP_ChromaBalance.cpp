// Chroma balance: entry, table worker and row workers.
#include "contrast/MP_ChromaBalance.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"

#include <algorithm>
#include <cmath>

namespace {

// The layer row is fixed at 3, while the curve and geometry rows come from the controls struct.
// kFrameRows hands the layer and geometry rows to MP_BeginFrame.
constexpr int32_t kCurveRow = SBalanceChromaControls::kCurveRow;
constexpr int32_t kLayerRow = 3;
constexpr int32_t kGeometryRow = SBalanceChromaControls::kGeometryRow;
constexpr MP_FrameRows kFrameRows = {kLayerRow, kGeometryRow};

// One job per run. The entry resets it to these defaults and then sets all four fields. The table
// worker reads exponent and scale, and the row workers read strength and iterations.
struct SBalanceChromaJob : SPostJobContext {
    float strength = 0.0f;   // s
    int32_t iterations = 1;  // n
    float exponent = 1.0f;   // e
    float scale = 1.0f;      // g = 1 / (ln 2)^e
};

// The global job and log-power table are shared by every task. The entry must run the table pass
// before the row pass, because Balance indexes g_logPower.
SBalanceChromaJob g_job;
float g_logPower[MP_LUT_SIZE];

// Holds v to 0..1. A NaN fails v > 0 and gives 0.
float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// trunc(v x 65535) with the product in double (exact for a float), held to
// 0..65535.
inline uint16_t Store(float v)
{
    // Example: 0.5 gives 32767.5, stored as 32767. Negative values and NaN give 0, and 1 or more
    // gives 65535.
    const double x = double(v) * 65535.0;
    if (!(x > 0.0))
        return 0;
    return x < 65535.0 ? uint16_t(int32_t(x)) : uint16_t(65535);
}

// Builds the table index in float precision and holds it to 0..65535. NaN gives 0.
inline int32_t TableIndex(float v)
{
    const float x = v * 65535.0f;
    if (!(x > 0.0f))
        return 0;
    return x < 65535.0f ? int32_t(x) : 65535;
}

// Per-task constants of Balance: the luminance weights, strength s, iteration count n, the
// log-power table t and the mask curve table.
struct SBalanceSetup {
    float lr, lg, lb, s;
    int32_t n;
    const float* t;
    const float* mask;
};

// Steps 2-5 of a pixel: the balanced colour mixed with c0 by the mask curve.
inline MP_RGB Balance(const SBalanceSetup& k, MP_RGB c0)
{
    // The source luminance l0 sets both the restoring share v and the final mask index.
    const float l0 = k.lr * c0.r + k.lg * c0.g + k.lb * c0.b;
    // Example: l0 = 0.04 gives v = 0.6. Any l0 of 1/15 or more gives v = 1, so only dark pixels
    // keep an rv share of their previous colour.
    const float v = std::min(15.0f * l0, 1.0f);
    const float rv = 1.0f - v;
    MP_RGB c = c0;
    for (int32_t it = 0; it < k.n; ++it) {
        const float ls = k.lr * c.r + k.lg * c.g + k.lb * c.b;
        // Squares plus 0.001 keep the sum below nonzero, so the square root never divides by zero.
        const float ar = c.r * c.r + 0.001f, ag = c.g * c.g + 0.001f, ab = c.b * c.b + 0.001f;
        // Weights summing above 1 can leave 1 - Ls below 0 for a near-white
        // pixel: no pull then.
        const float room = std::max(1.0f - ls, 0.0f);
        // kk sets the length of the pulled-down vector (kk·ar, kk·ag, kk·ab) to s·sqrt(room). A
        // brighter pixel (larger Ls) is pulled less.
        const float kk = k.s * float(std::sqrt(double(room / (ar * ar + ag * ag + ab * ab))));
        // The 0.001 floor keeps every channel, and so ld, above zero.
        const float dr = std::max(c.r - kk * ar, 0.001f);
        const float dg = std::max(c.g - kk * ag, 0.001f);
        const float db = std::max(c.b - kk * ab, 0.001f);
        const float ld = k.lr * dr + k.lg * dg + k.lb * db;
        // f scales d to luminance v·Ls. Adding rv·c restores the luminance Ls of this iteration
        // before the clamps to 1.
        const float f = ld > 0.0f ? v * ls / ld : 0.0f;
        c = {std::min(f * dr + rv * c.r, 1.0f), std::min(f * dg + rv * c.g, 1.0f),
             std::min(f * db + rv * c.b, 1.0f)};
    }
    // The table reshapes each channel, and q rescales the result so the channel sum equals that of
    // c. If every entry is 0, q is 1.
    const float tr = k.t[TableIndex(c.r)], tg = k.t[TableIndex(c.g)], tb = k.t[TableIndex(c.b)];
    const float st = tr + tg + tb;
    const float q = st > 0.0f ? (c.r + c.g + c.b) / st : 1.0f;
    const MP_RGB r = {std::min(q * tr, 1.0f), std::min(q * tg, 1.0f), std::min(q * tb, 1.0f)};
    // The mask curve, read at the source luminance, mixes the result (m = 1) with the untouched
    // source (m = 0).
    const float m = k.mask[TableIndex(l0)];
    const float u = 1.0f - m;
    return {r.r * m + c0.r * u, r.g * m + c0.g * u, r.b * m + c0.b * u};
}

// Blend selects the layer-method and geometry path. The plain path writes Balance directly.
template <bool Blend>
void BalanceRows(const TaskFuncParams& t)
{
    const auto& c = *static_cast<const SBalanceChromaJob*>(t.context);
    const SBalanceSetup k = {t.params->lumr, t.params->lumg, t.params->lumb,        c.strength,
                             c.iterations,   g_logPower,     MP_GetGradationTable()};
    MP_BlendSetup bs;
    if constexpr (Blend)
        bs = MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB c0 = MP_LoadRGB(s);
            MP_RGB out = c0;
            if constexpr (Blend) {
                const float o = MP_BlendGeometry(bs, x, y);
                // A geometry weight of 0 or less leaves the source. A weight between 0 and 1 mixes
                // the layered result back toward the source by that weight.
                if (o > 0.0f) {
                    out = MP_calcLayerMethodOpacity(c0, Balance(k, c0), bs.method, bs.opacity);
                    if (o < 1.0f) {
                        const float u = 1.0f - o;
                        out = {o * out.r + u * c0.r, o * out.g + u * c0.g, o * out.b + u * c0.b};
                    }
                }
            } else {
                out = Balance(k, c0);
            }
            d[0] = Store(out.r);
            d[1] = Store(out.g);
            d[2] = Store(out.b);
        }
    }
}

}  // namespace

// Examples: control 0 gives 1, control 0.5 gives trunc(9.6) + 1 = 10, and control 1 gives
// trunc(19.1) + 1 = 20.
int32_t MP_BalanceChromaIterations(float control)
{
    return int32_t(Unit(control) * 19.0f + 0.1f) + 1;
}

// Examples: s = 0 gives e = 1.25. s = 0.1 with n = 20 gives a = 0.65, b = 0.275 and e = 2.75.
float MP_BalanceChromaExponent(float strength, int32_t iterations)
{
    const float a = strength * 1.5f * float(iterations) / 20.0f + 0.5f;
    const float b = a - 0.375f;
    return b * 10.0f;
}

const float* MP_GetBalanceChromaTable() { return g_logPower; }

// Clips the task range to the table. It fills T[i] = g·ln(1 + i/65535)^e, so T[65535] = g·(ln 2)^e
// = 1. It then fills the same range of the gradation table from curve row 2, passing the even
// entries first and the odd entries second.
void MP_calcPixelBalanceChroma_Lut(TaskFuncParams t)
{
    const auto& c = *static_cast<const SBalanceChromaJob*>(t.context);
    const int32_t begin = std::max(0, t.begin);
    const int32_t end = std::min(MP_LUT_SIZE, t.end);
    if (begin >= end)
        return;
    const double e = c.exponent;
    for (int32_t i = begin; i < end; ++i) {
        const float l = float(std::log(1.0 + double(i) * (1.0 / 65535.0)));
        g_logPower[i] = c.scale * float(std::pow(double(l), e));
    }
    const float* r = t.params->p[kCurveRow];
    MP_FillSplineLut(begin, end, MP_GetGradationTable(), r[0], r[2], r[4], r[6], r[8], r[10], r[1],
                     r[3], r[5], r[7], r[9], r[11]);
}

void MP_calcPixelBalanceChroma_Rows1(TaskFuncParams t) { BalanceRows<true>(t); }
void MP_calcPixelBalanceChroma_Rows2(TaskFuncParams t) { BalanceRows<false>(t); }

SBalanceChromaControls MP_ReadBalanceChromaControls(const MP_Params* params)
{
    return {0.1f * Unit(params->p[0][0]), MP_BalanceChromaIterations(params->p[1][0])};
}

// The two bpp arguments are ignored. The job is reset before MP_BeginFrame, which may end the call
// early with its own result. A scratch buffer of 2 bytes per pixel becomes the job's luminance
// buffer. The exponent and scale g = 1/(ln 2)^e are set before the table pass, and the table pass
// runs before the rows that read it.
int32_t MP_calcPixelBalanceChroma(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    SBalanceChromaJob& c = g_job;
    c = SBalanceChromaJob{};
    const MP_FrameStart start = MP_BeginFrame(c, kFrameRows, w, h, src, dst, p);
    if (!start.run)
        return start.result;
    const SBalanceChromaControls k = MP_ReadBalanceChromaControls(p);
    const float s = k.strength;
    const int32_t n = k.iterations;
    const uint64_t pixels = uint64_t(MP_PixelCount(w, h));
    void* scratch = MP_GetScratchBuffer(pixels * 2);
    if (!scratch)
        return MP_OUTOFMEMORY;
    c.exponent = MP_BalanceChromaExponent(s, n);
    const float ln2 = float(std::log(2.0));
    c.scale = 1.0f / float(std::pow(double(ln2), double(c.exponent)));
    c.strength = s;
    c.iterations = n;
    c.luminance = static_cast<uint16_t*>(scratch);
    MP_FrameRunTable(MP_calcPixelBalanceChroma_Lut, c, MP_LUT_SIZE);
    MP_FrameRunRows(MP_calcPixelBalanceChroma_Rows2, MP_calcPixelBalanceChroma_Rows1, c);
    return MP_SUCCESS;
}
