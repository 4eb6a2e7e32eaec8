// Detail recovery: the detail measure of the processed image's luminance
// over a Gaussian footprint (step 4), the luminance ratio to the reference,
// the curve of the processed luminance and the final blend; then the entry.
#include "MP_DeNoiseRecover.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_BilateralFootprint.h"
#include "denoise/MP_DeNoiseBilateralBuffers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

SBilateralJob g_job;
TaskFuncParams g_task;

inline const SBilateralJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SBilateralJob*>(t.context);
}

// ---------------------------------------------------------------------------
// Footprint sums
// ---------------------------------------------------------------------------

// Gaussian weight sum and Gaussian-weighted sum of |C - L|.
struct SDetailSums {
    float w = 0.0f;
    float d = 0.0f;
};

// Sums of L neighbouring pixels at once (L > 1 only where all of them lie
// inside); each pixel's sums are taken in the same order as alone.
template <int L>
inline void SumDetail(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                      const int32_t* centre, SDetailSums* out)
{
    const uint16_t* plane = c.luminance;
    float sw[L] = {}, sd[L] = {};
    auto visit = [&](float gauss, size_t i) {
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) {
            sw[j] += gauss;
            sd[j] += gauss * float(std::abs(centre[j] - int32_t(plane[i + size_t(j)])));
        }
    };
    if constexpr (L == 1)
        MP_BilateralWalk(c, x, y, rows, visit);
    else
        MP_BilateralWalkInside(c, x, y, rows, visit);
    for (int j = 0; j < L; ++j)
        out[j] = {sw[j], sd[j]};
}

constexpr int kLanes = 8;

inline int32_t GroupSize(const SBilateralJob& c, int32_t x, int32_t end)
{
    return x + kLanes <= end && MP_BilateralInside(c, x, kLanes) ? kLanes : 1;
}

// ---------------------------------------------------------------------------
// Per pixel
// ---------------------------------------------------------------------------

inline float Lum(const SBilateralJob& c, MP_RGB v)
{
    return c.lumR * v.r + c.lumG * v.g + c.lumB * v.b;
}

// trunc(65535 l) held to the tables (a NaN gives 0).
inline int32_t CentreIndex(float l)
{
    const float v = 65535.0f * l;
    return v >= 0.0f ? (v < 65535.0f ? int32_t(v) : 65535) : 0;
}

// D = min(1, 4 sum G |C - L| / (65535 sum G)); 0 for a footprint without
// samples (a one-pixel radius walks row -1 only, which the first row cuts).
inline float Detail(const SDetailSums& a)
{
    if (!(a.w > 0.0f))
        return 0.0f;
    const float d = 4.0f * a.d / (65535.0f * a.w);
    return d < 1.0f ? d : 1.0f;
}

// r = min(1, c (1 - w) + w c M) with w = c D s.
inline float Restore(float ch, float detail, float strength, float ratio)
{
    const float w = ch * detail * strength;
    const float r = ch * (1.0f - w) + w * (ch * ratio);
    return r < 1.0f ? r : 1.0f;
}

// The processed colour c pulled toward the reference a, then the curve.
inline MP_RGB Effect(const SBilateralJob& c, MP_RGB o, float lc, int32_t C, const uint16_t* ref,
                     const SDetailSums& a)
{
    const float la = Lum(c, MP_LoadRGB(ref));
    const float m = lc > 0.0f ? la / lc : la;
    const float d = Detail(a);
    const float s = c.strength;
    const MP_RGB r = {Restore(o.r, d, s, m), Restore(o.g, d, s, m), Restore(o.b, d, s, m)};
    return MP_ApplyCurve(o, r, c.gradation[C]);
}

// ---------------------------------------------------------------------------
// Row loop: the processed pixel c is both the input and the unfiltered
// colour of the final blend; a pixel outside the geometry sets keeps it.
// ---------------------------------------------------------------------------

template <bool kBlend>
void RecoverRows(const TaskFuncParams& t)
{
    const SBilateralJob& c = Job(t);
    MP_BlendSetup bs;
    if constexpr (kBlend)
        bs = MP_GetBlendSetup(t.params, MP_RECOVER_LAYER_ROW, c.width, c.height);
    const size_t w = size_t(c.width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const SFootprintRows rows = MP_BilateralFootprintRows(c, y);
        const uint16_t* proc = c.third + size_t(y) * w * 3;
        const uint16_t* ref = c.source + size_t(y) * w * 3;
        uint16_t* d = c.destination + size_t(y) * w * 3;
        for (int32_t x = t.x0, count; x < t.x1; x += count) {
            count = GroupSize(c, x, t.x1);
            MP_RGB o[kLanes];
            float lc[kLanes], g[kLanes];
            int32_t C[kLanes];
            bool any = false;
            for (int32_t j = 0; j < count; ++j) {
                o[j] = MP_LoadRGB(proc + 3 * size_t(x + j));
                lc[j] = Lum(c, o[j]);
                C[j] = CentreIndex(lc[j]);
                g[j] = kBlend ? MP_BlendGeometry(bs, x + j, y) : 1.0f;
                any = any || g[j] > 0.0f;
            }
            SDetailSums a[kLanes];
            if (any) {
                if (count == kLanes)
                    SumDetail<kLanes>(c, x, y, rows, C, a);
                else
                    SumDetail<1>(c, x, y, rows, C, a);
            }
            for (int32_t j = 0; j < count; ++j) {
                const size_t i = 3 * size_t(x + j);
                if (g[j] <= 0.0f) {
                    MP_CopyPixel(d + i, proc + i);
                    continue;
                }
                const MP_RGB e = Effect(c, o[j], lc[j], C[j], ref + i, a[j]);
                if constexpr (kBlend)
                    MP_BlendStore(bs, o[j], e, g[j], d + i);
                else
                    MP_StoreRGB(d + i, e);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Entry
// ---------------------------------------------------------------------------

// k = trunc(p0 x 50 x f x u) (extended precision) cut to a multiple of 4,
// at least 1; the step is 4 whatever k.
int32_t KernelSize(float radius, const MP_Params* p)
{
    const long double v = static_cast<long double>(radius) * MP_MAX_DN_KERNELSIZE *
                          p->previewscalingfactor * p->unit_kernel_multiplier;
    int32_t k = MP_BilateralKernelSize(v);
    k -= k % MP_RECOVER_STEP;
    return k < 1 ? 1 : k;
}

void FillJob(SBilateralJob& c, int32_t w, int32_t h, uint16_t* reference, uint16_t* processed,
             MP_Params* p)
{
    c = SBilateralJob{};
    c.width = w;
    c.height = h;
    const SBilateralControls controls = MP_ReadBilateralControls(p);
    c.radius = KernelSize(controls.radius, p);
    c.loopstep = MP_RECOVER_STEP;
    c.params = p;
    c.source = reference;
    c.third = processed;
    c.strength = controls.strength;
    c.lumR = p->lumr;
    c.lumG = p->lumg;
    c.lumB = p->lumb;
    c.panorama = MP_GetPanoramaMode() != 0 ? 1 : 0;
    c.gauss = MP_GetGaussTable();
    c.gradation = MP_GetGradationTable();
    MP_BilateralSetFootprint(c, p);
}

// Luminance plane of the processed image.
void FillPlane(SBilateralJob& c, MP_Params* p)
{
    SPostJobContext plane;
    plane.width = c.width;
    plane.source = c.third;
    plane.luminance = c.luminance;
    TaskFuncParams t;
    t.params = p;
    t.context = &plane;
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, t, c.width, c.height);
}

}  // namespace

void MP_calcPixelDeNoiseRecover_Rows1(TaskFuncParams t) { RecoverRows<true>(t); }
void MP_calcPixelDeNoiseRecover_Rows2(TaskFuncParams t) { RecoverRows<false>(t); }

int32_t MP_calcPixelDeNoiseRecover(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                   int32_t, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    SBilateralJob& c = g_job;
    FillJob(c, w, h, src, dst, p);

    SBilateralBuffers buffers;
    const int32_t prepared = MP_BilateralPrepareBuffers(c, buffers, MP_RECOVER_GEOMETRY_ROW, p);
    if (prepared != MP_SUCCESS)
        return prepared;

    // The Gaussian table covers every column a footprint row reaches (the
    // block's widths are those of the radius before it was cut to the step).
    MP_FillGaussTable(std::max(c.radius, c.reach), 65535.0f / float(2 * c.radius * c.radius));
    FillPlane(c, p);
    g_task = TaskFuncParams{};
    g_task.params = p;
    g_task.context = &c;
    MP_RunTablePass(MP_FillSplineLut_Rows, g_task, MP_LUT_SIZE);
    const bool blend = MP_KernelBlends(p, MP_RECOVER_LAYER_ROW, w, h);
    MP_RunRowBands(blend ? MP_calcPixelDeNoiseRecover_Rows1 : MP_calcPixelDeNoiseRecover_Rows2,
                   g_task, w, h);
    MP_BilateralCopyOut(buffers, dst);
    return MP_SUCCESS;
}
