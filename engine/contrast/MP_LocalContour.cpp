// Local contour and colour contrast kernels.
#include "contrast/MP_LocalContour.h"

#include "MP_Blend.h"
#include "MP_Controls.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"
#include "contrast/MP_LuminanceWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Window job: the common head plus the strength s.
struct SContourContext : SJobContext {
    // Derived strength: (control - 0.5) x 3 for local contour and (control - 0.25) x 8 for colour
    // contrast. Contour multiplies the deviation by 20 times it, ColourContrast uses a seventh of
    // it, and the colour contrast table scales its power curve by it.
    float strength = 0.0f;
    const int32_t* wrap = nullptr;  // column wrap of panorama mode, else null
};

// One job is shared by every row task of a pass. RunBands resets and refills it before each band
// run. The colour contrast table pass also reads its strength, so that strength must be set before
// that pass runs.
SContourContext g_job;

constexpr int32_t kLut = MP_LUT_SIZE;
constexpr int32_t kGeometryRow = SLocalContourControls::kGeometryRow;
constexpr int32_t kLayerRow = 3;
float g_curve[kLut];  // mask curve at i / 65535
float g_power[kLut];  // s x^(1 + 4x)
float g_rangeStore[2 * kLut - 1];
// Offset by kLut - 1 into the store so that a signed luminance difference can index it directly;
// both halves hold the same weight.
float* const g_range = g_rangeStore + (kLut - 1);  // index -65535..65535

}  // namespace

SLocalContourControls MP_ReadLocalContourControls(const MP_Params* params)
{
    // The window tables hold offsets up to 500; a zero loop step would
    // never advance.
    const float rf =
        params->p[0][0] * 500.0f * params->previewscalingfactor * params->unit_kernel_multiplier;
    // A negative or NaN product fails the test and gives 0. Larger values are cut to the Gauss
    // table radius before truncation.
    const int32_t r0 = rf > 0.0f ? int32_t(std::min(rf, float(MP_GAUSS_TABLE_RADIUS))) : 0;
    SLocalContourControls c;
    c.step = std::max(1, MP_calcLoopstep(params->loopstep, r0, params->cpu_loopstep_mulitplier));
    // The radius is rounded down to a multiple of the step. r0 = 50 with step 4 gives 48; r0 = 3
    // with step 4 gives 0, which is raised to 1.
    c.radius = std::max(1, r0 - r0 % c.step);
    c.strength = params->p[1][0];
    c.method = MP_LayerMethodOf(params->p[kLayerRow][0]);
    // A value of 100 gives 1. With method 0 and no geometry, that selects the plain worker.
    c.opacity = params->p[kLayerRow][1] * 0.01f;
    return c;
}

namespace {

// Fills table entries [begin, end) for one task. The mask curve is built from the twelve entries
// of the curve row, with even-indexed and odd-indexed entries passed as two groups of six. The
// range weight is 1 / (i / 65535 + 0.01), which is 100 at i = 0 and about 0.99 at i = 65535.
void FillCurveAndRange(TaskFuncParams t)
{
    const float* q = t.params->p[SLocalContourControls::kCurveRow];
    MP_FillSplineLut(t.begin, t.end, g_curve, q[0], q[2], q[4], q[6], q[8], q[10], q[1], q[3], q[5],
                     q[7], q[9], q[11]);
    for (int32_t i = t.begin; i < t.end; ++i) {
        const float r = 1.0f / (float(i) * MP_INV65535 + 0.01f);
        g_range[i] = r;
        g_range[-i] = r;
    }
}

// Writes one 16-bit luminance value per pixel of src into plane, which must hold w x h entries.
// The window sums and the workers read this plane.
void LuminancePlane(MP_Params* params, uint16_t* src, uint16_t* plane, int32_t w, int32_t h)
{
    SPostJobContext post;
    post.width = w;
    post.height = h;
    post.params = params;
    post.source = src;
    post.luminance = plane;
    TaskFuncParams tfp;
    tfp.params = params;
    tfp.context = &post;
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, tfp, w, h);
}

// Runs the window pass into `out`; MP_OUTOFMEMORY, with nothing written,
// when the column wrap of panorama mode cannot be had.
int32_t RunBands(const SLocalContourControls& wc, MP_TaskFunc masked, MP_TaskFunc plain,
                 float strength, int32_t w, int32_t h, uint16_t* src, uint16_t* out,
                 uint16_t* plane, MP_Params* params)
{
    SWindowWrap wrap;
    // The column table lives in wrap, a local, so it is only valid while the row bands below run.
    const int32_t* columns = MP_GetPanoramaMode() != 0 ? wrap.Build(w, wc.radius) : nullptr;
    if (MP_GetPanoramaMode() != 0 && !columns)
        return MP_OUTOFMEMORY;
    // The masked worker is only needed when geometry, a layer method above 0 or an opacity below 1
    // can change the result. Otherwise the plain worker stores the mixed colour directly.
    const bool blends = params->geometry_needed != 0 || wc.method > 0 || wc.opacity < 1.0f;
    // Resetting to defaults first means no field from an earlier pass survives, including the
    // strength set before the colour contrast table pass. That strength is stored again below with
    // the same value.
    g_job = SContourContext();
    g_job.width = w;
    g_job.height = h;
    g_job.radius = wc.radius;
    g_job.loopstep = wc.step;
    g_job.source = src;
    g_job.destination = out;
    g_job.luminance = plane;
    g_job.method = wc.method;
    g_job.opacity = wc.opacity;
    g_job.params = params;
    g_job.strength = strength;
    g_job.wrap = columns;
    TaskFuncParams tfp;
    tfp.params = params;
    tfp.context = &g_job;
    MP_RunRowBands(blends ? masked : plain, tfp, w, h, 1);
    return MP_SUCCESS;
}

// Runs pixel(context, window, blend setup, x, y, pixel index) over the
// task's rows, with the window of the pass.
template <class Pixel>
void ForEachPixel(TaskFuncParams t, Pixel&& pixel)
{
    // The window and blend set-up are built once per task, not once per pixel. The index passed on
    // counts pixels, so callers multiply it by 3 to reach samples.
    const auto& c = *static_cast<const SContourContext*>(t.context);
    SLuminanceWindow win = MP_MakeLuminanceWindow(c, g_range);
    win.wrap = c.wrap;
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, c.params);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x)
            pixel(c, win, bs, x, y, int64_t(y) * c.width + x);
}

// ---------------------------------------------------------------------------
// Local contour
// ---------------------------------------------------------------------------

// The mixed contour colour of a pixel with centre luminance k0. A window
// without samples has no mean: the pixel keeps its colour.
inline MP_RGB Contour(const SContourContext& c, const SLuminanceWindow& win, int32_t x, int32_t y,
                      int32_t k0, MP_RGB c0)
{
    float s, sl;
    // sl receives the weighted luminance sum and s the weight sum; their quotient is the window
    // mean.
    MP_LuminanceWindowSums(win, x, y, k0, sl, s);
    float d = 0.0f;
    if (s > 0.0f) {
        const float dev = std::fabs(float(k0) * MP_INV65535 - sl * MP_INV65535 / s);
        // Algebraically d = dev x 20 x strength, so dev = 0.05 with strength 0.75 gives 0.75. A
        // negative strength makes d negative, and the channels then darken.
        d = 1.0f - float(1.0f - dev * float(20.0f * c.strength));
    }
    const float m = g_curve[k0];
    auto channel = [d, m](float ch) {
        // Each channel grows by its square times d, so bright channels move most: ch = 0.5 with d
        // = 0.75 gives 0.6875. The result is clamped to 0..1, and the mask curve m at the centre
        // luminance then mixes it with the original.
        const float e = std::clamp(ch + ch * (ch * d), 0.0f, 1.0f);
        return e * m + ch * (1.0f - m);
    };
    return {channel(c0.r), channel(c0.g), channel(c0.b)};
}

// ---------------------------------------------------------------------------
// Colour contrast
// ---------------------------------------------------------------------------

// The mixed colour contrast result: centre luminance l0 (0..1) and its
// index k0.
inline MP_RGB ColourContrast(const SContourContext& c, const SLuminanceWindow& win, int32_t x,
                             int32_t y, float l0, int32_t k0, MP_RGB c0, float& m)
{
    float s = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    const uint16_t* src = c.source;
    // Sums the source colours over the window, each weighted by the window weight k; i is a pixel
    // index into the three-channel source.
    MP_WalkLuminanceWindow(win, x, y, k0, [&](int64_t i, int32_t, float k) {
        s += k;
        sr += float(src[i * 3]) * k;
        sg += float(src[i * 3 + 1]) * k;
        sb += float(src[i * 3 + 2]) * k;
    });
    MP_RGB mean = c0;  // a window without samples has no mean
    if (s > 0.0f) {
        // A single factor turns the weighted 16-bit sums into a mean in the range 0..1.
        const float q = float((1.0f / s) * MP_INV65535);
        mean = {sr * q, sg * q, sb * q};
    }
    const float a = c.strength / 7.0f;
    const float base = l0 * (1.0f - a);
    const float inv = 1.0f / (l0 + 0.001f);
    // b pulls the centre luminance toward the channel mean by a: b = l0 + a (mc - l0). The power
    // curve of the channel's distance from its mean is then added or subtracted, and ch x v / l0
    // rescales the channel. With strength 2 (control 0.5): a ≈ 0.286, l0 = 0.5, mc = 0.5 and ch =
    // 0.6 give b = 0.5. A diff of 0.1 looks up 2 x 0.1^1.4 ≈ 0.080, so v ≈ 0.580 and the result is
    // about 0.694.
    auto channel = [&](float ch, float mc) {
        const float diff = ch - mc;
        const float b = a * mc + base;
        // The index is capped at the last entry; a diff of exactly 1 maps to 65535.
        const float v = diff >= 0.0f ? b + g_power[std::min(int32_t(diff * 65535.0f), kLut - 1)]
                                     : b - g_power[std::min(int32_t(-diff * 65535.0f), kLut - 1)];
        return std::clamp(float(ch * v * inv), 0.0f, 1.0f);
    };
    // m is returned, not applied. The masked worker mixes in float before blending, while the
    // plain worker mixes as it scales to 16 bits.
    m = g_curve[k0];
    return {channel(c0.r, mean.r), channel(c0.g, mean.g), channel(c0.b, mean.b)};
}

}  // namespace

// Local contour needs only the mask curve and range weights. It reads no context, so its table
// pass runs without one.
void MP_calcPixelLocalContour_Lut(TaskFuncParams t) { FillCurveAndRange(t); }

// Reads the strength from t.context, so the caller must point the context at g_job with the
// strength already set.
void MP_calcPixelColorContrast_Lut(TaskFuncParams t)
{
    FillCurveAndRange(t);
    const float s = static_cast<const SContourContext*>(t.context)->strength;
    for (int32_t i = t.begin; i < t.end; ++i) {
        const double x = double(i) * (1.0 / 65535.0);
        // Computes x^(4x + 1) in double: 0 at x = 0, rising to s at x = 1; x = 0.5 gives s x
        // 0.125.
        g_power[i] = s * float(std::pow(x, 4.0 * x + 1.0));
    }
}

// Masked local contour. A pixel with zero geometry opacity is copied unchanged, without walking
// its window. Every other pixel goes through the layer blend with weight a.
void MP_calcPixelLocalContour_Rows1(TaskFuncParams t)
{
    ForEachPixel(t, [](const SContourContext& c, const SLuminanceWindow& win,
                       const MP_BlendSetup& bs, int32_t x, int32_t y, int64_t i) {
        uint16_t* out = c.destination + i * 3;
        const MP_RGB o = MP_LoadRGB(c.source + i * 3);
        const float a = MP_BlendGeometry(bs, x, y);
        if (a <= 0.0f) {
            MP_StoreRGB(out, o);
            return;
        }
        MP_BlendStore(bs, o, Contour(c, win, x, y, c.luminance[i], o), a, out);
    });
}

// Plain local contour: every pixel is computed from the luminance plane and stored channel by
// channel.
void MP_calcPixelLocalContour_Rows2(TaskFuncParams t)
{
    ForEachPixel(t, [](const SContourContext& c, const SLuminanceWindow& win, const MP_BlendSetup&,
                       int32_t x, int32_t y, int64_t i) {
        const MP_RGB e = Contour(c, win, x, y, c.luminance[i], MP_LoadRGB(c.source + i * 3));
        uint16_t* out = c.destination + i * 3;
        out[0] = MP_StoreSample(e.r);
        out[1] = MP_StoreSample(e.g);
        out[2] = MP_StoreSample(e.b);
    });
}

// Masked colour contrast computes the centre luminance from the source colour with the params'
// channel weights rather than from the plane. That luminance is clamped into the table to index
// the mask curve.
void MP_calcPixelColorContrast_Rows1(TaskFuncParams t)
{
    ForEachPixel(t, [](const SContourContext& c, const SLuminanceWindow& win,
                       const MP_BlendSetup& bs, int32_t x, int32_t y, int64_t i) {
        uint16_t* out = c.destination + i * 3;
        const MP_RGB o = MP_LoadRGB(c.source + i * 3);
        const float a = MP_BlendGeometry(bs, x, y);
        if (a <= 0.0f) {
            MP_StoreRGB(out, o);
            return;
        }
        const MP_Params& p = *c.params;
        const float l0 = p.lumr * o.r + p.lumg * o.g + p.lumb * o.b;
        const int32_t k0 = std::clamp(int32_t(l0 * 65535.0f), 0, kLut - 1);
        float m;
        const MP_RGB e = ColourContrast(c, win, x, y, l0, k0, o, m);
        const MP_RGB mixed = {e.r * m + o.r * (1.0f - m), e.g * m + o.g * (1.0f - m),
                              e.b * m + o.b * (1.0f - m)};
        MP_BlendStore(bs, o, mixed, a, out);
    });
}

// Plain colour contrast takes the centre luminance from the plane and mixes effect and original
// while scaling to 16 bits. For example, m = 0.25, e = 0.8 and o = 0.4 give 13107 + 19660.5,
// stored as 32767. Only the upper bound is capped.
void MP_calcPixelColorContrast_Rows2(TaskFuncParams t)
{
    ForEachPixel(t, [](const SContourContext& c, const SLuminanceWindow& win, const MP_BlendSetup&,
                       int32_t x, int32_t y, int64_t i) {
        const int32_t k0 = c.luminance[i];
        const MP_RGB o = MP_LoadRGB(c.source + i * 3);
        float m;
        const MP_RGB e = ColourContrast(c, win, x, y, float(k0) * MP_INV65535, k0, o, m);
        const float me = 65535.0f * m;
        const float mo = 65535.0f - 65535.0f * m;
        uint16_t* out = c.destination + i * 3;
        auto store = [me, mo](float ev, float ov) {
            return uint16_t(std::min(int32_t(me * ev + mo * ov), 65535));
        };
        out[0] = store(e.r, o.r);
        out[1] = store(e.g, o.g);
        out[2] = store(e.b, o.b);
    });
}

// Runs in this order: controls, luminance plane, Gauss table, mask curve and range tables, then
// the row bands writing straight into dst. The plane comes from the scratch buffer and takes two
// bytes per pixel.
int32_t MP_calcPixelLocalContour(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t /*srcBpp*/, int32_t /*dstBpp*/, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SLocalContourControls wc = MP_ReadLocalContourControls(params);
    // A control of 0.5 gives 0 and leaves colours unchanged; 1 gives 1.5 and 0 gives -1.5.
    const float s = (wc.strength - 0.5f) * 3.0f;
    auto* plane = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(w) * uint64_t(h) * 2));
    if (!plane)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    LuminancePlane(params, src, plane, w, h);
    // The second argument is 65535 / (2 r^2): r = 48 gives about 14.22.
    MP_FillGaussTable(wc.radius, 65535.0f / float(2 * wc.radius * wc.radius));
    TaskFuncParams tfp;
    tfp.params = params;
    MP_RunTablePass(MP_calcPixelLocalContour_Lut, tfp);
    return RunBands(wc, MP_calcPixelLocalContour_Rows1, MP_calcPixelLocalContour_Rows2, s, w, h,
                    src, dst, plane, params);
}

int32_t MP_calcPixelColorContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t /*srcBpp*/, int32_t dstBpp, MP_Params* params)
{
    // Colour contrast writes into a separate scratch block and copies it to dst at the end. This
    // way the window walks, which read neighbour source colours, never see values this pass has
    // already written.
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SLocalContourControls wc = MP_ReadLocalContourControls(params);
    // A control of 0.25 gives 0, 0.5 gives 2, and 1 gives 6.
    const float s = (wc.strength - 0.25f) * 8.0f;
    // The workers write three 16-bit channels per pixel, whatever dstBpp
    // says; the block holds at least that.
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    const uint64_t outBytes = pixels * uint64_t(std::max(dstBpp, 6));
    struct SFree {
        void operator()(void* p) const { std::free(p); }
    };
    // The plane is allocated on the heap and freed on every return path; out is the scratch block.
    std::unique_ptr<uint16_t, SFree> plane(static_cast<uint16_t*>(std::malloc(pixels * 2)));
    auto* out = plane ? static_cast<uint16_t*>(MP_GetScratchBuffer(outBytes)) : nullptr;
    if (!plane || !out)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    MP_FillGaussTable(wc.radius, 65535.0f / float(2 * wc.radius * wc.radius));
    // Set before the table pass, which reads it for the power curve. RunBands later resets g_job
    // and stores the same value again.
    g_job.strength = s;
    TaskFuncParams tfp;
    tfp.params = params;
    tfp.context = &g_job;
    MP_RunTablePass(MP_calcPixelColorContrast_Lut, tfp);
    LuminancePlane(params, src, plane.get(), w, h);
    if (RunBands(wc, MP_calcPixelColorContrast_Rows1, MP_calcPixelColorContrast_Rows2, s, w, h, src,
                 out, plane.get(), params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // Copies dstBpp bytes per pixel, and nothing when dstBpp is 0 or below.
    std::memcpy(dst, out, pixels * uint64_t(std::max(dstBpp, 0)));
    return MP_SUCCESS;
}
