// Channel tone kernels: each pixel's tone from its own three channels.
//
// Negative: layer row 0, geometry row 1.
// Sepia: row 0 mask curve, 1 colour, layer row 2, geometry row 3.
// GammaColor: rows 0..2 red, green, blue gamma, layer row 3, geometry row 4.
// SigmoidColor: rows 0, 2, 4 red, green, blue value and rows 1, 3, 5 their
// spread, layer row 6, geometry row 7.
#include "MP_ChannelTone.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "colour/MP_ColourFrame.h"
#include "effects/MP_EffectsFrame.h"

#include <cmath>

namespace {

// Slots. Sepia: f[0..2] tint factors. SigmoidColor: f[0..2] exponents,
// f[3..5] steepnesses.
SColourJobContext g_job;

// The task's untyped context is read back as the job head, which supplies the width and the source
// and destination images to the row functions below.
inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// Plain rows over raw samples: `Op` maps the three samples of a pixel.
template <class Op>
void RawRows(const TaskFuncParams& t, const Op& op)
{
    // The bounds count samples rather than pixels: rows begin..end times the width times three
    // channels. For example, width 100 and rows 2..4 give samples 600..1200. The sizes are widened
    // to size_t before multiplying so large images do not overflow int.
    const SColourJobContext& c = Ctx(t);
    const size_t n0 = size_t(t.begin) * c.width * 3, n1 = size_t(t.end) * c.width * 3;
    for (size_t i = n0; i < n1; i += 3)
        op(c.source + i, c.destination + i);
}

// ---------------------------------------------------------------------------
// Negative
// ---------------------------------------------------------------------------
struct SNegative {
    // Takes the same (context, params) pair as the other pixel ops but keeps nothing.
    SNegative(const SColourJobContext&, const MP_Params&) {}
    MP_RGB operator()(MP_RGB o) const { return {1.0f - o.r, 1.0f - o.g, 1.0f - o.b}; }
};

void MP_calcPixelNegative_Rows1(TaskFuncParams t) { MP_ColourPixelRows<SNegative, true>(t); }

void MP_calcPixelNegative_Rows2(TaskFuncParams t)
{
    RawRows(t, [](const uint16_t* s, uint16_t* d) {
        // The bitwise complement of a 16-bit sample equals 65535 minus it, so 1000 becomes 64535.
        // This is the integer form of the float 1 - o.
        d[0] = uint16_t(~s[0]);
        d[1] = uint16_t(~s[1]);
        d[2] = uint16_t(~s[2]);
    });
}

// ---------------------------------------------------------------------------
// Sepia: the luminance times the tint, mixed in by the mask curve.
// ---------------------------------------------------------------------------
struct SSepia {
    const float* curve;
    // lr, lg and lb are the luminance weights from the params; tr, tg and tb are the tint factors
    // that MP_calcPixelSepia stores in f[0..2].
    float lr, lg, lb, tr, tg, tb;
    SSepia(const SColourJobContext& c, const MP_Params& p)
        : curve(MP_GetColourCurveTable()), lr(p.lumr), lg(p.lumg), lb(p.lumb), tr(c.f[0]),
          tg(c.f[1]), tb(c.f[2])
    {
    }
    MP_RGB operator()(MP_RGB o) const
    {
        const float y = lg * o.g + lr * o.r + lb * o.b;
        // The luminance scaled to 0..65535 picks the mask entry m. With m = 1 the pixel becomes
        // tinted grey, and with m = 0 it is left unchanged.
        const float m = curve[MP_Low16(y * 65535.0f)], m1 = 1.0f - m;
        const float ym = y * m;
        // Example: y = 0.5, m = 1 and tr = 1.3 give red 0.65, whatever o.r was.
        return {ym * tr + o.r * m1, ym * tg + o.g * m1, ym * tb + o.b * m1};
    }
};

void MP_calcPixelSepia_Rows1(TaskFuncParams t) { MP_ColourPixelRows<SSepia, true>(t); }

// 14-bit fixed point; sums are held to 0..65535 after the shift.
void MP_calcPixelSepia_Rows2(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float* curve = MP_GetColourCurveTable();
    // The weights are scaled by 2^14 so that the shift by 14 returns sample units. For example, a
    // weight of 0.299 becomes 4898.
    const int64_t wr = int64_t(t.params->lumr * 16384.0f);
    const int64_t wg = int64_t(t.params->lumg * 16384.0f);
    const int64_t wb = int64_t(t.params->lumb * 16384.0f);
    int64_t k[3];
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float v = c.f[ch] * 16383.0f;
        // The tint is held to plus or minus 1e9 so the conversion to int64 stays in range. NaN
        // fails the first test and gives -1e9.
        k[ch] = int64_t(v > -1.0e9f ? (v < 1.0e9f ? v : 1.0e9f) : -1.0e9f);
    }
    RawRows(t, [&](const uint16_t* s, uint16_t* d) {
        // Y is in sample units. A grey pixel of 32768 gives about 32768 when the weights sum to
        // one.
        const int64_t Y = (wb * s[2] + wg * s[1] + wr * s[0]) >> 14;
        // The index is kept in 0..65535. u is the mask weight in units of 1/16384, and w is its
        // complement.
        const int64_t u = int64_t(curve[Y & 0xFFFF] * 16384.0f), w = 16384 - u;
        for (int32_t ch = 0; ch < 3; ++ch) {
            // Example: u = 16384 (full mask), a tint of 1.1 (k = 18021) and Y = 30000 give 18021 *
            // 30000 >> 14 = 32997, which is stored as is.
            const int64_t sum = (u * ((k[ch] * Y) >> 14) + w * s[ch]) >> 14;
            // A tint above 1 or below 0 can leave 0..65535, so the sum is held to that range.
            d[ch] = uint16_t(sum > 65535 ? 65535 : (sum < 0 ? 0 : sum));
        }
    });
}

// ---------------------------------------------------------------------------
// GammaColor: the channel power tables.
// ---------------------------------------------------------------------------
struct SGammaColor {
    const float* red;
    const float* green;
    const float* blue;
    // The three lookup tables are filled by MP_CalcChannelTables_Lut from channelExp.
    // MP_calcPixelGammaColor runs that table pass before any rows.
    SGammaColor(const SColourJobContext&, const MP_Params&)
        : red(MP_GetColourPowerTable()), green(MP_GetColourCurveTable()),
          blue(MP_GetColourBlueTable())
    {
    }
    // Each output channel is looked up by its own raw 16-bit sample v; the float pixel is ignored.
    MP_RGB operator()(MP_RGB, const uint16_t* v) const
    {
        return {red[v[0]], green[v[1]], blue[v[2]]};
    }
};

void MP_calcPixelGammaColor_Rows1(TaskFuncParams t) { MP_ColourPixelRows<SGammaColor, true>(t); }
void MP_calcPixelGammaColor_Rows2(TaskFuncParams t) { MP_ColourPixelRows<SGammaColor, false>(t); }

// ---------------------------------------------------------------------------
// SigmoidColor: a normalised S-curve after a power curve, per channel.
// ---------------------------------------------------------------------------
struct SSigmoid {
    // a holds the power exponents and s the steepnesses. z0 and dz are the logistic value at q = 0
    // and its rise up to q = 1.
    float a[3], s[3], z0[3], dz[3];
    SSigmoid(const SColourJobContext& c, const MP_Params&)
    {
        for (int32_t ch = 0; ch < 3; ++ch) {
            a[ch] = c.f[ch];
            s[ch] = c.f[3 + ch];
            // With s = 1: z0 = 1/(e+1) = 0.2689, z1 = 0.7311 and dz = 0.4621.
            z0[ch] = 1.0f / (std::exp(s[ch]) + 1.0f);
            const float z1 = 1.0f / (std::exp(-s[ch]) + 1.0f);
            dz[ch] = z1 - z0[ch];
        }
    }
    float Curve(float v, int32_t ch) const
    {
        const float q = std::pow(v, a[ch]);
        // 2q - 1 maps q from 0..1 onto -1..1, so the S-curve is centred at q = 0.5.
        const float z = 1.0f / (std::exp(-s[ch] * (2.0f * q - 1.0f)) + 1.0f);
        // The curve is normalised so that q = 0 gives 0 and q = 1 gives 1. With s = 1, q = 0.5
        // gives (0.5 - 0.2689) / 0.4621 = 0.5.
        return (z - z0[ch]) / dz[ch];
    }
    MP_RGB operator()(MP_RGB o) const { return {Curve(o.r, 0), Curve(o.g, 1), Curve(o.b, 2)}; }
};

void MP_calcPixelSigmoidColor_Rows1(TaskFuncParams t) { MP_ColourPixelRows<SSigmoid, true>(t); }
void MP_calcPixelSigmoidColor_Rows2(TaskFuncParams t) { MP_ColourPixelRows<SSigmoid, false>(t); }

// Slider 0 gives the exponent 1.995, 0.5 gives 1.0 and 1 gives 0.005.
inline float GammaExponent(float p) { return (1.0f - p) * 1.99f + 0.005f; }

// Geometry, then the job head; null when the geometry cannot be prepared.
SColourJobContext* Begin(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params,
                         int32_t layerRow, int32_t geometryRow)
{
    // The geometry is prepared before the job head. A failure returns null, and the callers report
    // it as MP_OUTOFMEMORY.
    if (MP_PrepareGeometry(w, h, geometryRow, params) != MP_SUCCESS)
        return nullptr;
    // Returns the address of the one static g_job that every kernel in this file shares.
    return &MP_ColourBeginJob(g_job, w, h, src, dst, params, layerRow);
}

}  // namespace

SSepiaControls MP_ReadSepiaControls(const MP_Params* params)
{
    return {{params->p[1][2], params->p[1][3], params->p[1][4]}};
}

SSigmoidColorControls MP_ReadSigmoidColorControls(const MP_Params* params)
{
    SSigmoidColorControls k;
    for (int32_t ch = 0; ch < 3; ++ch) {
        // Even rows hold the values and odd rows the spreads, so channel 1 reads p[2][0] and
        // p[3][0].
        k.value[ch] = params->p[2 * ch][0];
        k.spread[ch] = params->p[2 * ch + 1][0];
    }
    return k;
}

int32_t MP_calcPixelNegative(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    // Any other pixel size is refused with the same code as a geometry failure.
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SColourJobContext* c = Begin(w, h, src, dst, params, 0, SNegativeControls::kGeometryRow);
    if (!c)
        return MP_OUTOFMEMORY;
    // Rows2 works on raw samples and Rows1 goes through the float template with blending enabled.
    MP_ColourRunRows(MP_calcPixelNegative_Rows2, MP_calcPixelNegative_Rows1, *c);
    return MP_SUCCESS;
}

int32_t MP_calcPixelSepia(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                          int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SColourJobContext* c = Begin(w, h, src, dst, params, 2, SSepiaControls::kGeometryRow);
    if (!c)
        return MP_OUTOFMEMORY;
    // The gradation table is filled from the mask curve row before any row reads the curve table.
    MP_FillGradationTable(params, SSepiaControls::kCurveRow);
    const SSepiaControls k = MP_ReadSepiaControls(params);
    const float cr = k.colour[0], cg = k.colour[1], cb = k.colour[2];
    // The tint factors are centred on 1 around the colour's mean. For example, (0.8, 0.5, 0.2)
    // with mean 0.5 gives 1.3, 1.0 and 0.7, and a grey colour gives plain luminance.
    const float m = (cr + cg + cb) / 3.0f;
    c->f[0] = cr - m + 1.0f;
    c->f[1] = cg - m + 1.0f;
    c->f[2] = cb - m + 1.0f;
    MP_ColourRunRows(MP_calcPixelSepia_Rows2, MP_calcPixelSepia_Rows1, *c);
    return MP_SUCCESS;
}

int32_t MP_calcPixelGammaColor(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SColourJobContext* c = Begin(w, h, src, dst, params, 3, SChannelSliderControls::kGeometryRow);
    if (!c)
        return MP_OUTOFMEMORY;
    const SChannelSliderControls k = MP_ReadChannelSliderControls(params);
    // The exponents must be set before the table pass, and the tables must exist before the rows
    // read them.
    for (int32_t ch = 0; ch < 3; ++ch)
        c->channelExp[ch] = GammaExponent(k.slider[ch]);
    MP_ColourRunTable(MP_CalcChannelTables_Lut, *c);
    MP_ColourRunRows(MP_calcPixelGammaColor_Rows2, MP_calcPixelGammaColor_Rows1, *c);
    return MP_SUCCESS;
}

int32_t MP_calcPixelSigmoidColor(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SColourJobContext* c = Begin(w, h, src, dst, params, 6, SSigmoidColorControls::kGeometryRow);
    if (!c)
        return MP_OUTOFMEMORY;
    const SSigmoidColorControls k = MP_ReadSigmoidColorControls(params);
    for (int32_t ch = 0; ch < 3; ++ch) {
        // The exponent is 1.5 minus the value: value 0 gives 1.5, 0.5 gives 1 and 1 gives 0.5. The
        // steepness is spread * 3 + 1, so spread 0..1 gives 1..4.
        c->f[ch] = 1.0f - k.value[ch] + 0.5f;
        c->f[3 + ch] = k.spread[ch] * 3.0f + 1.0f;
    }
    MP_ColourRunRows(MP_calcPixelSigmoidColor_Rows2, MP_calcPixelSigmoidColor_Rows1, *c);
    return MP_SUCCESS;
}
