// Gradient-domain sharpen and soften.
#include "sharpen/MP_GradientSharpen.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SampleHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Sharpen and soften share one pipeline, run by GradientKernel. ContourMap builds a power-law
// table fn, a float luminance plane and the weight tables, then gives each pixel a contour weight
// taken from signed gradient sums over a per-row footprint. The sums are computed in SIMD-style
// chunks away from the edges and per pixel near them. LocalContrastStep runs the local-contrast
// kernel with fixed settings into an lc image, and restores the parameters afterwards. MixRows
// then blends source toward lc by contour times strength. The global g_job, g_weight and g_norm
// carry state between passes, so the table pass, the plane pass and FillGradientTables must all
// finish before the contour rows.
constexpr int32_t kTableRadius = MP_GRADIENT_TABLE_RADIUS;
constexpr int32_t kCurveRow = SGradientHDSharpenControls::kCurveRow;
constexpr int32_t kLayerRow = 5;
constexpr int32_t kGeometryRow = SGradientHDSharpenControls::kGeometryRow;
// Pixels per chunk in the vectorisable path.
constexpr int32_t kChunk = 64;

struct SGradientJob : SJobContext {
    float kappa = 1.0f;
    float sigma = 0.0f;            // mix strength, 0..1
    float* plane = nullptr;        // float luminance plane
    uint16_t* contour = nullptr;   // contour map
    const uint16_t* lc = nullptr;  // local-contrast image
};

SGradientJob g_job;
// The weight at offset i is ±r / (|i| + 1), signed by side, and 0 at the centre; g_norm holds the
// unsigned magnitudes. Example with r = 4: ±1 gives ±2, and ±3 gives ±1.
float g_weight[2 * kTableRadius + 1];
float g_norm[2 * kTableRadius + 1];

inline const SGradientJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SGradientJob*>(t.context);
}

// Every offset of the tables, so that no footprint width reads an entry
// left from an earlier radius.
void FillGradientTables(int32_t r)
{
    const float rf = float(r);
    for (int32_t i = -kTableRadius; i <= kTableRadius; ++i) {
        const float a = i == 0 ? 0.0f : rf / float(std::abs(i) + 1);
        g_weight[kTableRadius + i] = i < 0 ? -a : a;
        g_norm[kTableRadius + i] = a;
    }
}

// Radius from the slider: max(1, trunc(v)), held to the tables.
int32_t RadiusOf(float v)
{
    // NaN and values below 1 give 1. Otherwise the value is truncated and capped: 7.9 gives 7.
    if (!(v >= 1.0f))
        return 1;
    return v < float(kTableRadius) ? int32_t(v) : kTableRadius;
}

// kappa: the square in double precision rounded to float, x 4 + 0.001.
float KappaOf(float contours, bool soften)
{
    const double c = double(MP_ControlIn(contours, 0.0f, 1.0f));
    // For sharpen, contours 0 gives a = 0.75 and kappa = 2.251, while contours 1 gives 0.001.
    // Soften reverses the ends.
    const double a = (soften ? c : 1.0 - c) * 0.75;
    return float(a * a) * 4.0f + 0.001f;
}

// Footprint half-widths of the rows -r..r, held to the tables.
struct SFootprint {
    int32_t w[2 * kTableRadius + 1];
    int32_t widest = 0;
};

void ReadFootprint(const MP_Params* p, int32_t r, SFootprint& f)
{
    f.widest = 0;
    for (int32_t dy = -r; dy <= r; ++dy) {
        // Half-widths come from lx, centred at MP_MAX_KERNEL_HEIGHT. widest decides where the
        // unclipped chunk path is allowed.
        const int32_t w = std::clamp<int32_t>(p->lx[MP_MAX_KERNEL_HEIGHT + dy], 0, kTableRadius);
        f.w[kTableRadius + dy] = w;
        f.widest = std::max(f.widest, w);
    }
}

// Contour weight of the gradient sums.
inline uint16_t ContourOf(const float* fn, float sx, float nx, float sy, float ny, bool soften)
{
    // The sums are normalised by the weights actually read; a zero norm keeps the raw sum.
    const float gx = nx > 0.0f ? 5.0f * sx / nx : sx;
    const float gy = ny > 0.0f ? 5.0f * sy / ny : sy;
    float e = std::fabs(gx) + std::fabs(gy);
    // e is capped at 1. For soften it is inverted, so flat areas get the large weights.
    e = e < 1.0f ? e : 1.0f;
    if (soften)
        e = 1.0f - e;
    const float k = 65535.0f * e;
    // The index runs from 0 to 65535 and selects fn at that position.
    const int32_t i = k > 0.0f ? int32_t(k) : 0;  // a NaN gives 0
    return uint16_t(int32_t(65535.0f * fn[i]));
}

// One pixel with the window cut at every edge.
uint16_t ContourPixel(const SGradientJob& c, const SFootprint& f, const float* fn, int32_t x,
                      int32_t y, float yc, int32_t dyLo, int32_t dyHi, bool soften)
{
    const float* gw = g_weight + kTableRadius;
    const float* gn = g_norm + kTableRadius;
    float sx = 0.0f, nx = 0.0f, sy = 0.0f, ny = 0.0f;
    for (int32_t dy = dyLo; dy <= dyHi; ++dy) {
        const int32_t w = f.w[kTableRadius + dy];
        // Columns are clipped per row, and nx and ny count only the cells read, so edge pixels are
        // renormalised.
        const int32_t lo = std::max(-w, -x), hi = std::min(w, c.width - 1 - x);
        const float* row = c.plane + size_t(y + dy) * size_t(c.width) + x;
        const float gy = gw[dy], nyy = gn[dy];
        for (int32_t dx = lo; dx <= hi; ++dx) {
            const float d = yc - row[dx];
            sx += gw[dx] * d;
            nx += gn[dx];
            sy += gy * d;
            ny += nyy;
        }
    }
    return ContourOf(fn, sx, nx, sy, ny, soften);
}

// n pixels from x0 whose windows lie inside the row range: the same sums in
// the same order as ContourPixel, one lane per pixel.
void ContourChunk(const SGradientJob& c, const SFootprint& f, const float* fn, int32_t x0,
                  int32_t n, int32_t y, const float* yc, int32_t dyLo, int32_t dyHi, bool soften,
                  uint16_t* out)
{
    const float* gw = g_weight + kTableRadius;
    const float* gn = g_norm + kTableRadius;
    alignas(32) float sx[kChunk] = {}, sy[kChunk] = {};
    // With no clipping every lane reads the same offsets, so one pair of norm sums serves all of
    // them.
    float nx = 0.0f, ny = 0.0f;  // the same sums for every lane
    for (int32_t dy = dyLo; dy <= dyHi; ++dy) {
        const int32_t w = f.w[kTableRadius + dy];
        const float* row = c.plane + size_t(y + dy) * size_t(c.width) + x0;
        const float gy = gw[dy], nyy = gn[dy];
        for (int32_t dx = -w; dx <= w; ++dx) {
            const float g = gw[dx];
            const float* p = row + dx;
            // Per lane, the additions come in the same dy, dx order as ContourPixel, so both paths
            // give the same values.
            for (int32_t k = 0; k < kChunk; ++k) {
                const float d = yc[k] - p[k];
                sx[k] += g * d;
                sy[k] += gy * d;
            }
            nx += gn[dx];
            ny += nyy;
        }
    }
    // The caller uses this path only when n == kChunk, so every lane is written.
    for (int32_t k = 0; k < n; ++k)
        out[k] = ContourOf(fn, sx[k], nx, sy[k], ny, soften);
}

void ContourRows(const TaskFuncParams& t, bool soften)
{
    const SGradientJob& c = Job(t);
    const MP_Params* p = t.params;
    const float* fn = MP_GetFunctionTable();
    const int32_t r = c.radius, W = c.width, H = c.height;
    SFootprint f;
    ReadFootprint(p, r, f);
    const float k = MP_INV65535;
    alignas(32) float yc[kChunk];
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Rows of the window are clipped to the image once per output row.
        const int32_t dyLo = std::max(-r, -y), dyHi = std::min(r, H - 1 - y);
        const uint16_t* s = c.source + size_t(y) * size_t(W) * 3;
        uint16_t* out = c.contour + size_t(y) * size_t(W);
        for (int32_t x0 = 0; x0 < W; x0 += kChunk) {
            const int32_t n = std::min(kChunk, W - x0);
            for (int32_t i = 0; i < n; ++i) {
                const uint16_t* px = s + size_t(x0 + i) * 3;
                // The centre luminance is computed from the source RGB for the chunk before either
                // path runs.
                yc[i] = (float(px[0]) * k) * p->lumr + (float(px[1]) * k) * p->lumg +
                        (float(px[2]) * k) * p->lumb;
            }
            // A full chunk is allowed only if every column from x0 - widest to x0 + 63 + widest is
            // inside the image. Example: with W = 1000 and widest 5, x0 = 0 fails, x0 = 896 passes
            // (896 + 68 = 964), and the partial chunk at 960 goes per pixel.
            if (n == kChunk && x0 >= f.widest && x0 + kChunk - 1 + f.widest <= W - 1) {
                ContourChunk(c, f, fn, x0, n, y, yc, dyLo, dyHi, soften, out + x0);
                continue;
            }
            for (int32_t i = 0; i < n; ++i)
                out[x0 + i] = ContourPixel(c, f, fn, x0 + i, y, yc[i], dyLo, dyHi, soften);
        }
    }
}

template <bool Blend>
void MixRows(const TaskFuncParams& t)
{
    const SGradientJob& c = Job(t);
    const size_t W = size_t(c.width);
    if constexpr (!Blend) {
        // Fixed point in 1/16384 steps. A contour of 65535 becomes 16383 after the shift; with
        // sigma 0.5, s14 = 8192 and w = 8191.
        const int32_t s14 = int32_t(c.sigma * 16384.0f);
        for (int32_t y = t.begin; y < t.end; ++y) {
            const size_t row = size_t(y) * W;
            const uint16_t* cm = c.contour + row;
            const uint16_t* s = c.source + row * 3;
            const uint16_t* l = c.lc + row * 3;
            uint16_t* d = c.destination + row * 3;
            for (size_t x = 0; x < W; ++x) {
                const int32_t w = ((int32_t(cm[x]) >> 2) * s14) >> 14;
                for (size_t i = 3 * x; i < 3 * x + 3; ++i)
                    d[i] = uint16_t((int32_t(l[i]) * w + int32_t(s[i]) * (16384 - w)) >> 14);
            }
        }
        return;
    }
    const MP_BlendSetup bs = MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t px = size_t(y) * W + size_t(x);
            const MP_RGB o = MP_LoadRGB(c.source + px * 3);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_StoreRGB(c.destination + px * 3, o);
                continue;
            }
            const MP_RGB l = MP_LoadRGB(c.lc + px * 3);
            // The same mix in float, with u = contour / 65535 * sigma, then blended by the
            // geometry weight.
            const float u = float(c.contour[px]) * MP_INV65535 * c.sigma;
            const float v = 1.0f - u;
            const MP_RGB e = {u * l.r + v * o.r, u * l.g + v * o.g, u * l.b + v * o.b};
            MP_BlendStore(bs, o, e, g, c.destination + px * 3);
        }
}

template <typename T>
T* NewArray(size_t n)
{
    return new (std::nothrow) T[n];
}

}  // namespace

// Both tables are returned centred, so indices -kTableRadius to kTableRadius are valid.
const float* MP_GetGradientWeightTable() { return g_weight + kTableRadius; }
const float* MP_GetGradientNormTable() { return g_norm + kTableRadius; }

void MP_calcPixelGradientHDSharpen_Lut(TaskFuncParams t)
{
    float* fn = MP_GetFunctionTable();
    const double k = double(MP_INV65535);
    const double kappa = double(Job(t).kappa);
    // The pass's row range serves as table indices, held to 0..MP_LUT_SIZE.
    const int32_t begin = std::max(0, t.begin), end = std::min(MP_LUT_SIZE, t.end);
    for (int32_t i = begin; i < end; ++i)
        fn[i] = i == 0 ? 0.0f : float(std::pow(double(i) * k, kappa));
}

void MP_calcPixelGradientHDSharpen_Rows4(TaskFuncParams t)
{
    const SGradientJob& c = Job(t);
    // The weights are truncated to 14-bit fixed point; the int64 products leave room for the
    // 16-bit samples.
    const int64_t r14 = int32_t(t.params->lumr * 16384.0f);
    const int64_t g14 = int32_t(t.params->lumg * 16384.0f);
    const int64_t b14 = int32_t(t.params->lumb * 16384.0f);
    const size_t W = size_t(c.width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * W * 3;
        float* out = c.plane + size_t(y) * W;
        for (size_t x = 0; x < W; ++x)
            out[x] = float((b14 * s[3 * x + 2] + g14 * s[3 * x + 1] + r14 * s[3 * x]) >> 14) *
                     MP_INV65535;
    }
}

void MP_calcPixelGradientHDSharpen_Rows1(TaskFuncParams t) { ContourRows(t, false); }
void MP_calcPixelGradientSoften_Rows(TaskFuncParams t) { ContourRows(t, true); }
void MP_calcPixelGradientHDSharpen_Rows2(TaskFuncParams t) { MixRows<true>(t); }
void MP_calcPixelGradientHDSharpen_Rows3(TaskFuncParams t) { MixRows<false>(t); }

namespace {

// The contour map with an explicit function exponent; the progress span
// is halved for it when `halveProgress`.
int32_t ContourMap(int32_t w, int32_t h, const uint16_t* src, uint16_t* contour, MP_Params* params,
                   float kappa, bool soften, bool halveProgress)
{
    // An empty image returns success and leaves contour untouched.
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    std::unique_ptr<float[]> plane(NewArray<float>(MP_PixelCount(w, h)));
    if (!plane)
        return MP_OUTOFMEMORY;
    SGradientJob& c = g_job;
    c = SGradientJob{};
    c.width = w;
    c.height = h;
    c.params = params;
    c.radius = MP_ReadGradientHDSharpenControls(params).radius;
    c.kappa = kappa;
    c.source = const_cast<uint16_t*>(src);
    c.plane = plane.get();
    c.contour = contour;
    TaskFuncParams tfp;
    tfp.params = params;
    tfp.context = &c;
    // Fixed order: the table pass, then the plane pass, then the weight tables, all before the
    // contour bands read them.
    MP_RunTablePass(MP_calcPixelGradientHDSharpen_Lut, tfp);
    MP_RunRowPass(MP_calcPixelGradientHDSharpen_Rows4, tfp, w, h);
    FillGradientTables(c.radius);

    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset();
    const float half = MP_GetProgressSpan() * 0.5f;
    // Progress runs over the first half of the current span, then moves to the second half for
    // what follows, which in GradientKernel is the local-contrast step.
    if (halveProgress)
        MP_SetProgressTriple(handle, offset, half);
    MP_RunRowBands(soften ? MP_calcPixelGradientSoften_Rows : MP_calcPixelGradientHDSharpen_Rows1,
                   tfp, w, h, halveProgress ? 1 : -1);
    if (halveProgress)
        MP_SetProgressTriple(handle, offset + half, half);
    return MP_SUCCESS;
}

}  // namespace

SGradientHDSharpenControls MP_ReadGradientHDSharpenControls(const MP_Params* params)
{
    SGradientHDSharpenControls c;
    // Radius is trunc(p[0][0] * 50 * preview factor * unit multiplier): 0.2 with both factors at 1
    // gives 10.
    c.radius = RadiusOf(params->p[0][0] * 50.0f * params->previewscalingfactor *
                        params->unit_kernel_multiplier);
    c.contours = MP_ControlIn(params->p[1][0], 0.0f, 1.0f);
    // The slider is 0..1; beyond it the fixed-point mix leaves the 16-bit range.
    c.strength = MP_ControlIn(params->p[2][0], 0.0f, 1.0f);
    return c;
}

int32_t MP_CalcGradientContourMap(int32_t w, int32_t h, const uint16_t* src, uint16_t* contour,
                                  MP_Params* params, bool soften)
{
    const float contours = MP_ReadGradientHDSharpenControls(params).contours;
    return ContourMap(w, h, src, contour, params, KappaOf(contours, soften), soften, true);
}

// The same map with a caller-given kappa, always in sharpen form, and progress left untouched.
int32_t MP_CalcGradientEdgePlane(int32_t w, int32_t h, const uint16_t* src, uint16_t* edges,
                                 MP_Params* params, float kappa)
{
    return ContourMap(w, h, src, edges, params, kappa, false, false);
}

int32_t MP_CalcGradientMix(int32_t w, int32_t h, const uint16_t* src, const uint16_t* lc,
                           const uint16_t* contour, uint16_t* dst, MP_Params* params)
{
    SGradientJob& c = g_job;
    c = SGradientJob{};
    const MP_FrameStart start =
        MP_BeginFrame(c, {kLayerRow, kGeometryRow}, w, h, const_cast<uint16_t*>(src), dst, params);
    if (!start.run)
        return start.result;
    // The mix reads only strength; the layer and geometry come through the frame.
    c.sigma = MP_ReadGradientHDSharpenControls(params).strength;
    c.lc = lc;
    c.contour = const_cast<uint16_t*>(contour);
    MP_FrameRunRows(MP_calcPixelGradientHDSharpen_Rows3, MP_calcPixelGradientHDSharpen_Rows2, c,
                    -1);
    return MP_SUCCESS;
}

namespace {

// The local-contrast step: the block set up for the strongest (sharpen) or
// weakest (soften) local contrast, restored afterwards.
int32_t LocalContrastStep(int32_t w, int32_t h, uint16_t* src, uint16_t* lc, int32_t srcBpp,
                          int32_t dstBpp, MP_Params* params, const float* curve, bool soften)
{
    // The whole parameter block is saved and restored after the kernel, whatever it returns.
    auto saved = std::make_unique<MP_Params>(*params);
    const float pf = params->previewscalingfactor, u = params->unit_kernel_multiplier;
    const float r = pf * 50.00000074505806f * u;
    params->p[0][0] = 0.1f;
    // Widths come from r, with NaN or negative values giving 0 and values capped at kTableRadius.
    MP_CalcKernelWidths(!(r >= 0.0f) ? 0 : (r < float(kTableRadius) ? int32_t(r) : kTableRadius),
                        params);
    params->p[1][0] = soften ? 0.0f : 1.0f;
    // Row 2 takes the curve that GradientKernel copied before any parameter changed.
    std::memcpy(params->p[2], curve, sizeof(params->p[2]));
    params->p[3][0] = 0.0f;
    params->p[3][1] = 100.0f;
    std::fill(params->p[4], params->p[4] + MP_MAX_PARAMETERSETS, 0.0f);
    const int32_t result = MP_calcPixelLocalContrast(w, h, src, lc, srcBpp, dstBpp, params);
    *params = *saved;
    return result;
}

int32_t GradientKernel(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                       int32_t dstBpp, MP_Params* params, bool soften)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    float curve[MP_MAX_PARAMETERSETS];
    // A copy of the curve row, taken before LocalContrastStep rewrites the rows.
    std::memcpy(curve, params->p[kCurveRow], sizeof(curve));
    const size_t n = MP_PixelCount(w, h);
    // The local-contrast kernel writes dstBpp bytes per pixel; never fewer
    // than the RGB48 layout the mix reads.
    const size_t lcSamples = n * size_t(std::max(dstBpp, 6)) / 2;
    std::unique_ptr<uint16_t[]> contour(NewArray<uint16_t>(n));
    std::unique_ptr<uint16_t[]> lc(NewArray<uint16_t>(lcSamples));
    if (!contour || !lc)
        return MP_OUTOFMEMORY;
    // Contour map, then local contrast, then the mix. A failing step returns its code before dst
    // is written.
    int32_t r = MP_CalcGradientContourMap(w, h, src, contour.get(), params, soften);
    if (r != MP_SUCCESS)
        return r;
    r = LocalContrastStep(w, h, src, lc.get(), srcBpp, dstBpp, params, curve, soften);
    if (r != MP_SUCCESS)
        return r;
    return MP_CalcGradientMix(w, h, src, lc.get(), contour.get(), dst, params);
}

}  // namespace

int32_t MP_calcPixelGradientHDSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    return GradientKernel(w, h, src, dst, srcBpp, dstBpp, params, false);
}

int32_t MP_calcPixelGradientSoften(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    return GradientKernel(w, h, src, dst, srcBpp, dstBpp, params, true);
}
