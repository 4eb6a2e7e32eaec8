// Colour-selective smoothing: the lookup tables, the footprint sums (Gauss x
// reciprocal of the luminance difference), the detail share, the colour
// direction match and the final blend; then the two entries.
#include "MP_ColorSmooth.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_BilateralFootprint.h"
#include "denoise/MP_BilateralSums.h"
#include "denoise/MP_DeNoiseBilateralBuffers.h"
#include "denoise/MP_DifferenceTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

SColorSmoothJob g_job;
TaskFuncParams g_task;

inline const SColorSmoothJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SColorSmoothJob*>(t.context);
}

// ---------------------------------------------------------------------------
// Footprint sums
// ---------------------------------------------------------------------------

// Weight sum, weighted channel sums (16-bit units) and, in d, the weighted
// sum of the difference power.
using SSmoothSums = SBilateralSums;

// Gauss x difference reciprocal of L - C (signed index); the extra value is
// the difference power of the same index.
template <int L>
inline void SumSmooth(const SColorSmoothJob& c, int32_t x, int32_t y, SFootprintRows rows,
                      const int32_t* centre, SSmoothSums* out)
{
    const float* rcp = c.diffReciprocal;
    const float* power = c.diffPower;
    MP_BilateralSumColours<L, true>(
        c, x, y, rows, centre,
        [rcp, power](float gauss, int32_t l, int32_t C, float& extra) {
            const int32_t d = l - C;
            extra = power[d];
            return gauss * rcp[d];
        },
        out);
}

constexpr int kLanes = MP_BILATERAL_LANES;

// ---------------------------------------------------------------------------
// Per pixel
// ---------------------------------------------------------------------------

// How the colour distance S (0..3) becomes the hue power index.
enum class EHueIndex {
    Third,  // trunc((1 - S x 0.33333) x 65535)
    Sky     // trunc((3 - S) x 21845)
};

// The index held to the table (a target colour out of range can push S
// past 3; a NaN gives 0, no selection).
template <EHueIndex kRule>
inline int32_t HueIndex(float s)
{
    const float v =
        kRule == EHueIndex::Third ? (1.0f - s * 0.33333f) * 65535.0f : (3.0f - s) * 21845.0f;
    return v >= 0.0f ? (v < 65535.0f ? int32_t(v) : 65535) : 0;
}

// Smoothed colour s_c mixed into c0 by the hue weight of the footprint's
// colour direction against the target's (ut). A footprint without samples
// keeps c0.
template <EHueIndex kRule>
inline MP_RGB Effect(const SColorSmoothJob& c, MP_Float3 ut, MP_RGB o, const SSmoothSums& a)
{
    if (!(a.w > 0.0f))
        return o;
    const float detail = a.d / a.w;
    const float k = 1.0f - detail;
    const MP_RGB s = {a.r / a.w / 65535.0f * k + o.r * detail,
                      a.g / a.w / 65535.0f * k + o.g * detail,
                      a.b / a.w / 65535.0f * k + o.b * detail};
    const float fx = a.r + MP_EPSILON;
    const float fy = a.g + MP_EPSILON;
    const float fz = a.b + MP_EPSILON;
    const float len = std::sqrt(fx * fx + fy * fy + fz * fz);
    const float dist =
        std::fabs(ut.x - fx / len) + std::fabs(ut.y - fy / len) + std::fabs(ut.z - fz / len);
    return MP_ApplyCurve(o, s, c.hue[HueIndex<kRule>(dist)]);
}

// ---------------------------------------------------------------------------
// Row loop; with the final blend a pixel outside the geometry sets keeps its
// source colour unfiltered.
// ---------------------------------------------------------------------------

template <bool kBlend, EHueIndex kRule>
void SmoothRows(const TaskFuncParams& t)
{
    const SColorSmoothJob& c = Job(t);
    const MP_Float3 ut =
        MP_Normalize3(c.target[0] + MP_EPSILON, c.target[1] + MP_EPSILON, c.target[2] + MP_EPSILON);
    MP_BlendSetup bs;
    if constexpr (kBlend)
        bs = MP_GetBlendSetup(t.params, MP_COLORSMOOTH_LAYER_ROW, c.width, c.height);
    const size_t w = size_t(c.width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const SFootprintRows rows = MP_BilateralFootprintRows(c, y);
        const uint16_t* plane = c.luminance + size_t(y) * w;
        const uint16_t* s = c.source + size_t(y) * w * 3;
        uint16_t* d = c.destination + size_t(y) * w * 3;
        for (int32_t x = t.x0, count; x < t.x1; x += count) {
            count = MP_BilateralGroupSize(x, t.x1);
            int32_t C[kLanes];
            float g[kLanes];
            bool any = false;
            for (int32_t j = 0; j < count; ++j) {
                C[j] = plane[x + j];
                g[j] = kBlend ? MP_BlendGeometry(bs, x + j, y) : 1.0f;
                any = any || g[j] > 0.0f;
            }
            SSmoothSums a[kLanes];
            if (any) {
                if (count == kLanes)
                    SumSmooth<kLanes>(c, x, y, rows, C, a);
                else
                    SumSmooth<1>(c, x, y, rows, C, a);
            }
            for (int32_t j = 0; j < count; ++j) {
                const size_t i = 3 * size_t(x + j);
                if (g[j] <= 0.0f) {
                    MP_CopyPixel(d + i, s + i);
                    continue;
                }
                const MP_RGB o = MP_LoadRGB(s + i);
                const MP_RGB e = Effect<kRule>(c, ut, o, a[j]);
                if constexpr (kBlend)
                    MP_BlendStore(bs, o, e, g[j], d + i);
                else
                    MP_StoreRGB(d + i, e);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Entry
// ---------------------------------------------------------------------------

float Unit(float s) { return s > 0.0f ? (s < 1.0f ? s : 1.0f) : 0.0f; }

void FillJob(SColorSmoothJob& c, int32_t w, int32_t h, uint16_t* src, MP_Params* p)
{
    c = SColorSmoothJob{};
    const SBilateralSizeStep ks = MP_BilateralWideSizeStep(p);
    c.width = w;
    c.height = h;
    c.radius = ks.k;
    c.loopstep = ks.n;
    c.params = p;
    c.source = src;
    const SColorSmoothControls controls = MP_ReadColorSmoothControls(p);
    c.exponent = (controls.sharpness * 0.999f + 0.001f) * 2.0f;
    c.target[0] = controls.target[0];
    c.target[1] = controls.target[1];
    c.target[2] = controls.target[2];
    c.panorama = MP_GetPanoramaMode() != 0 ? 1 : 0;
    c.gauss = MP_GetGaussTable();
    c.diffReciprocal = MP_GetDifferenceReciprocalTable();
    c.diffPower = MP_GetDifferencePowerTable();
    c.hue = MP_GetGradationTable();
    MP_BilateralSetFootprint(c, p);
}

int32_t RunSmooth(MP_TaskFunc plainRows, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                  MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    SColorSmoothJob& c = g_job;
    FillJob(c, w, h, src, p);

    SBilateralBuffers buffers;
    const int32_t prepared = MP_BilateralPrepareBuffers(c, buffers, MP_COLORSMOOTH_GEOMETRY_ROW, p);
    if (prepared != MP_SUCCESS)
        return prepared;

    // The Gaussian table covers every column a footprint row reaches (the
    // block's widths are those of the radius before it was cut to the step).
    MP_FillGaussTable(std::max(c.radius, c.reach), 65535.0f / float(2 * c.radius * c.radius));
    g_task = TaskFuncParams{};
    g_task.params = p;
    g_task.context = &c;
    MP_RunTablePass(MP_calcPixelSkySmooth_Lut, g_task, MP_LUT_SIZE);
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, g_task, w, h);
    const bool blend = MP_KernelBlends(p, MP_COLORSMOOTH_LAYER_ROW, w, h);
    MP_RunRowBands(blend ? MP_calcPixelSkySmooth_Rows1 : plainRows, g_task, w, h);
    MP_BilateralCopyOut(buffers, dst);
    return MP_SUCCESS;
}

}  // namespace

SColorSmoothControls MP_ReadColorSmoothControls(const MP_Params* params)
{
    const float* colour = params->p[MP_COLORSMOOTH_COLOUR_ROW];
    return {Unit(params->p[1][0]), {colour[2], colour[3], colour[4]}};
}

void MP_calcPixelSkySmooth_Lut(TaskFuncParams t)
{
    const double e = double(Job(t).exponent);
    float* power = MP_GetDifferencePowerTable();
    float* reciprocal = MP_GetDifferenceReciprocalTable();
    float* hue = MP_GetGradationTable();
    const int32_t begin = std::max(t.begin, 0);
    const int32_t end = std::min(t.end, MP_LUT_SIZE);
    for (int32_t i = begin; i < end; ++i) {
        const double v = double(i) / 65535.0;
        MP_SetDifferenceEntry(power, i, float(std::pow(v, e)));
        hue[i] = float(std::pow(v, 24.0));
        MP_SetDifferenceEntry(reciprocal, i, 1.0f / (float(i) / 65535.0f + 0.05f));
    }
}

void MP_calcPixelSkySmooth_Rows1(TaskFuncParams t) { SmoothRows<true, EHueIndex::Third>(t); }
void MP_calcPixelColorSmooth_Rows(TaskFuncParams t) { SmoothRows<false, EHueIndex::Third>(t); }
void MP_calcPixelSkySmooth_Rows2(TaskFuncParams t) { SmoothRows<false, EHueIndex::Sky>(t); }

int32_t MP_calcPixelColorSmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                int32_t, MP_Params* p)
{
    return RunSmooth(MP_calcPixelColorSmooth_Rows, w, h, src, dst, p);
}

int32_t MP_calcPixelSkySmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* p)
{
    return RunSmooth(MP_calcPixelSkySmooth_Rows2, w, h, src, dst, p);
}
