// Local contrast kernels: noise-reduced luminance plane, detail mask,
// bilateral window mean, luminance pushed away from the mean.
#include "contrast/MP_LocalContrast.h"

#include "MP_Blend.h"
#include "MP_Controls.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"
#include "contrast/MP_LuminanceWindow.h"
#include "denoise/MP_DeNoiseMinMax.h"
#include "image/MP_BoxBlur.h"
#include "image/MP_CachedTables.h"
#include "image/MP_DetailMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Window job: the common head plus the strength k.
struct SLocalContrastContext : SJobContext {
    // Set from Strength(): 0 at control 0.25, up to 7.5 at control 1, and down to -1.25 at control
    // 0.
    float strength = 0.0f;
    int32_t reach = 0;              // widest half-width of the block's window rows
    const int32_t* wrap = nullptr;  // column wrap of panorama mode, else null
};

// Shared by every row task of the band run; RunLocalContrast resets and fills it immediately
// before.
SLocalContrastContext g_job;

constexpr int32_t kLut = MP_LUT_SIZE;
float g_curve[kLut];     // mask curve at i / 65535
// u = 0.1 gives about 0.040, 0.5 gives 0.125, and 1 gives 1. Multiplied by the strength, this is
// how far the luminance moves away from its mean.
float g_contrast[kLut];  // u^(1 + 4u)
float g_rangeStore[2 * kLut - 1];
// Holds the same symmetric range weights as the contour kernels: 100 at difference 0 and about
// 0.99 at 65535.
float* const g_range = g_rangeStore + (kLut - 1);  // index -65535..65535

constexpr int32_t kPlainLayerRow = 3;
// The plain entry reads its layer from row 3. The masked entry reads its layer from row 8 and its
// mask smoothing from p[3][0].
constexpr int32_t kMaskedLayerRow = 8;

// Written over row 1 of the noise pass copy. The even entries step from 0 to 1 by 0.2, and the odd
// entries are all 1.
constexpr float kFlatCurve[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

// What tells the two entries apart besides their controls: the user's
// mask, the geometry row and the workers.
struct SVariant {
    // True for the masked entry. Its detail mask controls, mask smoothing, inversion and mask
    // display then come from the params.
    bool userMask;
    int32_t geometryRow;
    MP_TaskFunc lut, masked;
};

struct SFree {
    void operator()(void* p) const { std::free(p); }
};
using Plane = std::unique_ptr<uint16_t, SFree>;

// Bytes are counted in 64 bits, so 4000 x 3000 x 3 channels needs 72,000,000. Returns null on
// failure; the Plane owner frees the block.
uint16_t* AllocPlane(int32_t w, int32_t h, int32_t channels)
{
    return static_cast<uint16_t*>(std::malloc(uint64_t(w) * uint64_t(h) * uint64_t(channels) * 2));
}

// For each task, fills entries [begin, end) of the mask curve of curveRow, the contrast curve and
// both halves of the range table.
void FillTables(TaskFuncParams t, int32_t curveRow)
{
    const float* q = t.params->p[curveRow];
    MP_FillSplineLut(t.begin, t.end, g_curve, q[0], q[2], q[4], q[6], q[8], q[10], q[1], q[3], q[5],
                     q[7], q[9], q[11]);
    for (int32_t i = t.begin; i < t.end; ++i) {
        const float u = float(i) * MP_INV65535;
        g_contrast[i] = std::pow(u, 1.0f + 4.0f * u);
        const float r = 1.0f / (float(i) * MP_INV65535 + 0.01f);
        g_range[i] = r;
        g_range[-i] = r;
    }
}

// The window of a task, with the entry's wrap table in panorama mode.
SLuminanceWindow TaskWindow(const SLocalContrastContext& c)
{
    // reach widens the rows the window walks beyond the radius, where the block asks for it.
    SLuminanceWindow win = MP_MakeLuminanceWindow(c, g_range);
    win.reach = c.reach;
    win.wrap = c.wrap;
    return win;
}

// Masked worker. For each pixel, a geometry opacity of 0 copies the source. A mask value up to 255
// leaves the colour as it is but still blends it. Otherwise the luminance is pushed away from its
// window mean, and each channel is scaled by the ratio and mixed by the mask curve times the mask.
void MaskedRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SLocalContrastContext*>(t.context);
    const int32_t w = c.width;
    const SLuminanceWindow win = TaskWindow(c);
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, c.params);
    const float k = c.strength;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* lum = c.luminance + int64_t(y) * w;
        const uint16_t* mask = c.mask + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x) {
            const int64_t i = (int64_t(y) * w + x) * 3;
            const float a = MP_BlendGeometry(bs, x, y);
            if (a <= 0.0f) {
                // Uses memmove because source and destination may be the same block.
                std::memmove(c.destination + i, c.source + i, 6);
                continue;
            }
            const MP_RGB o = MP_LoadRGB(c.source + i);
            MP_RGB e = o;
            const int32_t m = mask[x];
            if (m > 255) {
                const int32_t l0i = lum[x];
                float s, wt;
                MP_LuminanceWindowSums(win, x, y, l0i, s, wt);
                const float l0 = float(l0i) * MP_INV65535;
                float l1 = l0;
                if (wt > 0.0f) {
                    const float mean = s * MP_INV65535 * (1.0f / wt);
                    const float d = l0 - mean;
                    const int32_t idx = std::min(int32_t(std::fabs(d) * 65535.0f), kLut - 1);
                    const float dd = g_contrast[idx] * k;
                    // With k = 2, l0 = 0.6 and mean 0.5, d = 0.1 looks up about 0.040 and moves l0
                    // to about 0.680. Then r ≈ 1.131, so with z = 1 a channel of 0.5 becomes about
                    // 0.565.
                    l1 = d >= 0.0f ? l0 + dd : l0 - dd;
                }
                const float r = l1 / (l0 + 0.001f);
                // z scales the mask curve at the centre luminance by the detail mask, where 65535
                // is full strength.
                const float z = g_curve[l0i] * float(m) / 65535.0f;
                auto mix = [r, z](float ch) {
                    return std::clamp(ch * r, 0.0f, 1.0f) * z + ch * (1.0f - z);
                };
                e = {mix(o.r), mix(o.g), mix(o.b)};
            }
            MP_BlendStore(bs, o, e, a, c.destination + i);
        }
    }
}

// Scales a 16-bit channel, truncating and capping at 65535: 40000 x 1.2 gives 48000.
inline uint16_t Scaled(uint16_t ch, float f)
{
    const float v = float(ch) * f;
    // An infinite factor on an empty channel gives NaN, which stays 0.
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? uint16_t(65535) : uint16_t(int32_t(v));
}

// Reports progress at the given fraction of the current span, counted from its offset.
void ReportAt(float fraction)
{
    MP_ReportProgress(MP_GetProgressHandle(),
                      MP_GetProgressOffset() + MP_GetProgressSpan() * fraction);
}

// Noise-reduced copy of the source: min-max reduction with a flat curve at
// full strength, plain blend, no geometry, on a tenth of the progress span.
int32_t NoiseReducedCopy(int32_t w, int32_t h, uint16_t* src, uint16_t* work, int32_t sbpp,
                         int32_t dbpp, const MP_Params* params)
{
    // The reduction runs on a copy of the params, so the caller's block is left untouched; rows 0
    // to 3 of the copy are overwritten.
    auto copy = std::make_unique<MP_Params>(*params);
    copy->p[0][0] = 0.5f;
    std::memcpy(copy->p[1], kFlatCurve, sizeof(kFlatCurve));
    copy->p[2][0] = 0.0f;
    copy->p[2][1] = 100.0f;
    std::fill(std::begin(copy->p[3]), std::end(copy->p[3]), 0.0f);
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    // The reduction reports into the first tenth of the span, and the full span is restored
    // afterwards.
    MP_SetProgressTriple(handle, offset, span / 10.0f);
    const int32_t r = MP_calcPixelDeNoiseMinMax(w, h, src, work, sbpp, dbpp, copy.get());
    MP_SetProgressTriple(handle, offset, span);
    MP_FreeScratchBuffer();
    return r;
}

void SmoothMask(int32_t w, int32_t h, uint16_t* mask, float rm)
{
    // A radius below 1, or NaN, leaves the mask unsmoothed. Exactly 1 gives one pass; anything
    // larger gives two.
    if (!(rm >= 1.0f))
        return;
    const int32_t passes = rm > 1.0f ? 2 : 1;
    if (MP_GetPanoramaMode() != 0) {
        // Panorama mode uses the plane blur, which takes its radius and pass count from a zeroed
        // params block.
        auto block = std::make_unique<MP_Params>();
        std::memset(block.get(), 0, sizeof(MP_Params));
        block->p[0][0] = rm;
        block->p[1][0] = float(passes);
        MP_BoxBlurPlaneU16(w, h, mask, mask, 2, 2, block.get());
    } else {
        // The radius is capped at 1e6 before truncation so that the conversion stays within int
        // range.
        MP_BoxBlurU16(int32_t(std::min(rm, 1.0e6f)), passes, w, h, mask, mask, 2, 2);
    }
}

float Strength(float control)
{
    // Control 0.25 is neutral. Above it, the excess is curved by a 0.75 power and doubled: control
    // 0.625 gives 0.375, then 0.75 x 0.5^0.75 ≈ 0.446, doubled to 0.892, times 5 ≈ 4.46; control 1
    // gives 7.5. Below it, the plain difference is scaled, so control 0 gives -1.25.
    float s = control - 0.25f;
    if (s > 0.0f) {
        s = 0.75f * std::pow(s / 0.75f, 0.75f);
        s = 2.0f * s;
    }
    return 5.0f * s;
}

// Detail mask of the luminance plane, stretched, smoothed, stretched again
// and (masked entry) inverted.
void BuildMask(const SVariant& v, int32_t w, int32_t h, uint16_t* lum, uint16_t* mask, float k,
               float maskSmoothing, MP_Params* params, SDetailMaskContext& dm)
{
    dm.width = w;
    dm.height = h;
    dm.params = params;
    dm.luminance = lum;
    dm.mask = mask;
    // The masked entry takes its detail mask controls from the params; the plain entry uses the
    // fixed values below.
    if (v.userMask) {
        MP_SetDetailMaskControls(dm, *params);
    } else {
        dm.detail = 0.8f;
        dm.lumOffset = 0.0f;
        dm.showAmount = 0;
        dm.divideMean = true;
    }
    // The mask's sign follows the sign of the strength.
    dm.signFactor = k < 0.0f ? -1.0f : 1.0f;
    TaskFuncParams tfp;
    tfp.params = params;
    tfp.context = &dm;
    MP_RunRowPass(MP_CalcDetailMask_Rows, tfp, w, h);

    SPostJobContext post;
    post.width = w;
    post.height = h;
    post.params = params;
    post.mask = mask;
    // The mask is normalised both before and after smoothing, so the smoothed mask spans the full
    // range again.
    MP_NormalizeMaskRange(&post, h);
    ReportAt(0.4f);
    const float psf = params->previewscalingfactor;
    // The smoothing radius is the user's value x 50 x the preview scale, so 0.1 at scale 1 gives
    // 5. The plain entry uses 20 x the preview scale.
    SmoothMask(w, h, mask, v.userMask ? maskSmoothing * 50.0f * psf : psf * 20.0f);
    ReportAt(0.45f);
    MP_NormalizeMaskRange(&post, h);
    if (v.userMask && MP_DetailMaskInverted(*params))
        MP_RunRowPass(MP_InvertMask_Rows, tfp, w, h);
}

// An adapter with the signature the mask display expects, passed to it as a function pointer.
float GeometryOpacity(int32_t x, int32_t y, int32_t w, int32_t h, int32_t g, MP_Params* params)
{
    return MP_calcGeometryMethodOpacity(x, y, w, h, g, params);
}

// The controls both entries share, their layer in `layerRow`.
SLocalContrastControls ReadControls(const MP_Params* params, int32_t layerRow)
{
    // The window tables hold offsets up to 500; a zero loop step would
    // never advance.
    SLocalContrastControls c;
    c.radiusControl = params->p[0][0];
    const float rf =
        c.radiusControl * 500.0f * params->previewscalingfactor * params->unit_kernel_multiplier;
    const int32_t r0 = rf > 0.0f ? int32_t(std::min(rf, float(MP_GAUSS_TABLE_RADIUS))) : 0;
    c.step = std::max(1, MP_calcLoopstep(params->loopstep, r0, params->cpu_loopstep_mulitplier));
    // Follows the same radius rule as the contour controls. A negative or NaN product gives 0 and
    // larger values are cut to the table radius. The result is then rounded down to a multiple of
    // the step and kept at least 1.
    c.radius = std::max(1, r0 - r0 % c.step);
    c.strength = Strength(params->p[1][0]);
    c.method = MP_LayerMethodOf(params->p[layerRow][0]);
    c.opacity = params->p[layerRow][1] * 0.01f;
    return c;
}

// Runs in this order: noise-reduced copy, tables, luminance plane (after which the copy is freed),
// detail mask, wrap and Gauss table, geometry, then the band run into dst and the optional mask
// display. Every out-of-memory return happens before dst is written.
int32_t RunLocalContrast(const SVariant& v, const SLocalContrastControls& in, float maskSmoothing,
                         int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                         int32_t dbpp, MP_Params* params)
{
    const int32_t step = in.step;
    const int32_t radius = in.radius;
    const float k = in.strength;
    const int32_t method = in.method;
    const float opacity = in.opacity;

    Plane mask(AllocPlane(w, h, 1));
    Plane work(AllocPlane(w, h, 3));
    // Only allocated when the TM variant is above 0. A failed allocation is not an error; the
    // luminance pass then runs without it.
    Plane chroma(MP_GetTMVariant() > 0 ? AllocPlane(w, h, 3) : nullptr);
    if (!mask || !work)
        return MP_OUTOFMEMORY;
    // Only an out-of-memory result aborts; any other result of the reduction is not checked.
    if (NoiseReducedCopy(w, h, src, work.get(), sbpp, dbpp, params) == MP_OUTOFMEMORY)
        return MP_OUTOFMEMORY;
    Plane lum(AllocPlane(w, h, 1));
    if (!lum)
        return MP_OUTOFMEMORY;
    if (chroma && MP_GetTMVariant() > 0)
        MP_CalcChromaMap(in.radiusControl, work.get(), chroma.get(), w, h, sbpp, dbpp);

    TaskFuncParams tfp;
    tfp.params = params;
    // The table pass reads only the params, so it runs before any context is set.
    MP_RunTablePass(v.lut, tfp);

    SPostJobContext post;
    post.width = w;
    post.height = h;
    post.params = params;
    post.source = work.get();
    post.luminance = lum.get();
    post.original = chroma.get();
    tfp.context = &post;
    // Builds the luminance plane from the noise-reduced copy, using the chroma map when there is
    // one. The copy is no longer needed after this.
    MP_RunRowPass(MP_CalcLuminancePlaneChroma_Rows, tfp, w, h);
    work.reset();
    ReportAt(0.2f);

    SDetailMaskContext dm;
    BuildMask(v, w, h, lum.get(), mask.get(), k, maskSmoothing, params, dm);

    // The block's rows may be wider than the radius (a calling kernel's
    // widths): the table covers every column they reach.
    const int32_t reach = MP_WidestWindowRow(params, radius);
    // Taken once before the first row is written, so that a failure leaves
    // the destination as it was.
    SWindowWrap wrap;
    const int32_t* columns = MP_GetPanoramaMode() != 0 ? wrap.Build(w, reach) : nullptr;
    if (MP_GetPanoramaMode() != 0 && !columns)
        return MP_OUTOFMEMORY;
    // Sized for the wider of radius and reach so that every offset of the rows has an entry; the
    // fall-off still comes from the radius.
    MP_FillGaussTable(std::max(radius, reach), 65535.0f / float(2 * radius * radius));
    ReportAt(0.5f);
    if (MP_PrepareGeometry(w, h, v.geometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    // The band run reports into the second half of the span.
    MP_SetProgressTriple(MP_GetProgressHandle(), offset + span / 2.0f, span / 2.0f);

    // The plain worker is chosen only when there is no geometry, method 0 and full opacity.
    const bool blends = params->geometry_needed != 0 || method > 0 || opacity < 1.0f;
    g_job = SLocalContrastContext();
    g_job.strength = k;
    g_job.source = src;
    g_job.destination = dst;
    g_job.mask = mask.get();
    g_job.luminance = lum.get();
    g_job.original = chroma.get();
    g_job.loopstep = step;
    g_job.width = w;
    g_job.height = h;
    g_job.radius = radius;
    g_job.reach = reach;
    g_job.wrap = columns;
    g_job.method = method;
    g_job.opacity = opacity;
    g_job.params = params;
    tfp.context = &g_job;
    MP_RunRowBands(blends ? v.masked : MP_calcPixelLocalContrast_Rows, tfp, w, h, 1);

    // The mask display runs over the finished image, using the mask curve and the entry's geometry
    // row.
    if (v.userMask && MP_DetailMaskShown(dm)) {
        dm.geometryRow = v.geometryRow;
        dm.destination = dst;
        dm.gradation = g_curve;
        dm.geometryOpacity = GeometryOpacity;
        tfp.context = &dm;
        MP_RunRowPass(MP_ShowDetailMask_Rows, tfp, w, h);
    }
    return MP_SUCCESS;
}

}  // namespace

SLocalContrastControls MP_ReadLocalContrastControls(const MP_Params* params)
{
    return ReadControls(params, kPlainLayerRow);
}

SMaskLocalContrastControls MP_ReadMaskLocalContrastControls(const MP_Params* params)
{
    SMaskLocalContrastControls c;
    // The masked entry takes its layer from row 8 and its mask smoothing from p[3][0].
    static_cast<SLocalContrastControls&>(c) = ReadControls(params, kMaskedLayerRow);
    c.maskSmoothing = params->p[3][0];
    return c;
}

void MP_calcPixelLocalContrast_Lut(TaskFuncParams t)
{
    FillTables(t, SLocalContrastControls::kCurveRow);
}
void MP_calcPixelMaskLocalContrast_Lut(TaskFuncParams t)
{
    FillTables(t, SMaskLocalContrastControls::kMaskCurveRow);
}

void MP_calcPixelLocalContrast_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SLocalContrastContext*>(t.context);
    const int32_t w = c.width;
    const SLuminanceWindow win = TaskWindow(c);
    // Works in 16-bit units, so the strength is prescaled by 65535 because g_contrast holds
    // fractions.
    const float kk = c.strength * 65535.0f;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* lum = c.luminance + int64_t(y) * w;
        const uint16_t* mask = c.mask + int64_t(y) * w;
        const uint16_t* in = c.source + int64_t(y) * w * 3;
        uint16_t* out = c.destination + int64_t(y) * w * 3;
        for (int32_t x = 0; x < w; ++x) {
            const int32_t m = mask[x];
            // A mask value up to 255 leaves the pixel unchanged; the copy is skipped when input
            // and output rows are the same.
            if (m <= 255) {
                if (out != in)
                    std::memcpy(out + 3 * x, in + 3 * x, 6);
                continue;
            }
            const int32_t l0 = lum[x];
            float s, wt;
            MP_LuminanceWindowSums(win, x, y, l0, s, wt);
            float l1 = float(l0);
            if (wt > 0.0f) {
                const float mean = s / wt;
                // The index is the absolute difference in 16-bit units, capped at the end of the
                // table.
                const int32_t idx = std::min(std::abs(int32_t(float(l0) - mean)), kLut - 1);
                const float d = g_contrast[idx] * kk;
                l1 = mean <= float(l0) ? float(l0) + d : float(l0) - d;
            }
            const float z = g_curve[l0] * float(m) / 65535.0f;
            // 65.536 plays the role of 0.001 in 16-bit units. With k = 2, l0 = 39321 and mean
            // 32768, index 6553 adds about 5217, so l1 ≈ 44538 and r ≈ 1.131. With z = 1, a
            // channel of 40000 becomes about 45232.
            const float r = l1 / (float(l0) + 65.536f);
            float f = r * z + (1.0f - z);
            // A negative or NaN factor becomes 0, which gives black.
            if (!(f > 0.0f))
                f = 0.0f;
            for (int ch = 0; ch < 3; ++ch)
                out[3 * x + ch] = Scaled(in[3 * x + ch], f);
        }
    }
}

// Both masked entries share MaskedRows and differ only in their tables and controls.
void MP_calcPixelLocalContrast_Rows1(TaskFuncParams t) { MaskedRows(t); }
void MP_calcPixelMaskLocalContrast_Rows1(TaskFuncParams t) { MaskedRows(t); }

int32_t MP_calcPixelLocalContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    // Static per entry: no user mask, the geometry row of the plain controls, and this entry's
    // table and masked workers.
    static const SVariant v = {false, SLocalContrastControls::kGeometryRow,
                               MP_calcPixelLocalContrast_Lut, MP_calcPixelLocalContrast_Rows1};
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SLocalContrastControls k = MP_ReadLocalContrastControls(params);
    return RunLocalContrast(v, k, 0.0f, w, h, src, dst, srcBpp, dstBpp, params);
}

int32_t MP_calcPixelMaskLocalContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    static const SVariant v = {true, SMaskLocalContrastControls::kGeometryRow,
                               MP_calcPixelMaskLocalContrast_Lut,
                               MP_calcPixelMaskLocalContrast_Rows1};
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SMaskLocalContrastControls k = MP_ReadMaskLocalContrastControls(params);
    return RunLocalContrast(v, k, k.maskSmoothing, w, h, src, dst, srcBpp, dstBpp, params);
}
