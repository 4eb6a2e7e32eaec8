// Edge enhancer kernels: local contrast around edges from the weighted mean
// response of the luminance differences to a large sparse neighbourhood
// (spatial Gaussian times a weight that falls with the difference).
//
// Enhance: row 0 "Radius", 1 "Makrodetail", 2 "Mikrodetail", 3 mask curve,
// layer 4, geometry 5. ColorEnhance: rows 0..2 as above, 3 target colour,
// layer 4, geometry 5.
#include "colour/MP_EdgeEnhancer.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "denoise/MP_DifferenceTables.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t kLayerRow = 4;
// One geometry row serves both kernels in RunEnhancer; the static_assert stops the ColorEnhance
// controls from drifting to another row.
constexpr int32_t kGeometryRow = SEnhanceControls::kGeometryRow;
static_assert(SColorEnhanceControls::kGeometryRow == kGeometryRow);
// File-scope job and window state, overwritten by every call of either kernel.
SColourJobContext g_job;
SBilateralJob g_window;

// Float slots.
enum : int32_t { kMicro = 0, kMacro = 1, kPower = 2, kTargetR = 3, kTargetG = 4, kTargetB = 5 };

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// Holds u to 0..1. NaN fails both comparisons and gives 0.
inline float Position(float u) { return u > 0.0f ? (u < 1.0f ? u : 1.0f) : 0.0f; }

// Clips a task's range to the table, so tasks beyond the table's size do nothing.
inline int32_t TableBegin(const TaskFuncParams& t) { return std::max(0, t.begin); }
inline int32_t TableEnd(const TaskFuncParams& t) { return std::min(MP_LUT_SIZE, t.end); }

// ---------------------------------------------------------------------------
// Table workers
// ---------------------------------------------------------------------------

// Enhance: Wd, Rs = -/+ sqrt(i c) and the mask curve of row 3.
void Enhance_Lut(TaskFuncParams t)
{
    const int32_t b = TableBegin(t), e = TableEnd(t);
    if (b >= e)
        return;
    float* wd = MP_GetDifferenceReciprocalTable();
    float* rs = MP_GetDifferencePowerTable();
    // rs is written on both sides of its base. rs[i] = -sqrt(i/65535) and rs[-1-i] =
    // +sqrt(i/65535), so rs[d] for a difference d is negative when the neighbour is brighter than
    // the centre. For example, d = 100 gives about -0.039, and d = -1 gives 0.
    for (int32_t i = b; i < e; ++i) {
        const float u = float(i) * MP_INV65535;
        const float v = std::sqrt(u);
        rs[i] = -v;
        rs[-1 - i] = v;
        // The difference weight falls with the difference: i = 0 gives 1000, i = 65535 about
        // 0.999.
        MP_SetDifferenceEntry(wd, i, 1.0f / (u + 0.001f));
    }
    // Row 3 stores points as x0, y0, x1, y1 ...; the spline takes all six x values, then all six y
    // values.
    const float* q = t.params->p[SEnhanceControls::kCurveRow];
    MP_FillSplineLut(b, e, MP_GetColourCurveTable(), q[0], q[2], q[4], q[6], q[8], q[10], q[1],
                     q[3], q[5], q[7], q[9], q[11]);
}

// ColorEnhance: Rs = -/+ (i c)^q, Wd and the hue table T24 = (i c)^24.
void ColorEnhance_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const int32_t b = TableBegin(t), e = TableEnd(t);
    if (b >= e)
        return;
    float* wd = MP_GetDifferenceReciprocalTable();
    float* rs = MP_GetDifferencePowerTable();
    float* hue = MP_GetColourPowerTable();
    // q lies in 0.5..1 (1 - Position / 2), so q = 0.5 gives the same rs table as Enhance.
    const float q = c.f[kPower];
    for (int32_t i = b; i < e; ++i) {
        const float u = float(i) * MP_INV65535;
        const float v = std::pow(u, q);
        rs[i] = -v;
        rs[-1 - i] = v;
        MP_SetDifferenceEntry(wd, i, 1.0f / (u + 0.001f));
        // u^24 is near zero except near 1: u = 0.9 gives about 0.08.
        hue[i] = std::pow(u, 24.0f);
    }
}

// ---------------------------------------------------------------------------
// Window response a = S / Sum of one pixel
// ---------------------------------------------------------------------------
inline float WindowResponse(const SBilateralJob& win, const uint16_t* plane, int32_t x, int32_t y,
                            SFootprintRows rows, float sumStart)
{
    const float* wd = MP_GetDifferenceReciprocalTable();
    const float* rs = MP_GetDifferencePowerTable();
    const int32_t y0 = plane[size_t(y) * size_t(win.width) + size_t(x)];
    // S accumulates weighted rs values and sum accumulates the weights; sumStart adds 0.0001 to
    // the sum for ColorEnhance.
    float S = 0.0f, sum = sumStart;
    MP_BilateralWalk(win, x, y, rows, [&](float g, size_t i) {
        const int32_t d = int32_t(plane[i]) - y0;
        const float w = g * wd[d];
        S += rs[d] * w;
        sum += w;
    });
    // A zero or NaN weight sum gives no response instead of a division by it.
    if (!(sum > 0.0f))
        return 0.0f;
    // a is the weighted mean of rs over the window. It is positive when neighbours are mostly
    // darker than the centre, so the pixel is pushed further from its surroundings.
    return (1.0f / sum) * S;
}

// ---------------------------------------------------------------------------
// Effects: e of one pixel (o = the source pixel), and whether the window
// needs visiting at all.
// ---------------------------------------------------------------------------
struct SEnhance {
    static constexpr float kSumStart = 0.0f;
    const float* curve;
    float dm, dmu;
    SEnhance(const SColourJobContext& c)
        : curve(MP_GetColourCurveTable()), dm(c.f[kMacro]), dmu(c.f[kMicro])
    {
    }
    bool Active(MP_RGB) const { return true; }
    MP_RGB operator()(MP_RGB o, float a, int32_t lum) const
    {
        const float len = std::sqrt(o.r * o.r + o.g * o.g + o.b * o.b);
        // dm mixes identity with a gain. dmu splits the gain between 1 + 1.3a and a term whose
        // response is divided by the pixel's vector length. For example, dm = 1, dmu = 0 and a =
        // 0.1 give F = 1.13.
        const float F =
            1.0f - dm +
            dm * ((1.0f - dmu) * (1.0f + 1.3f * a) + dmu * (1.0f + 5.0f * a / (len + 0.001f)));
        // The mask curve is indexed by the pixel's 16-bit luminance. v = 0 leaves the pixel
        // unchanged (k = 1), and v = 1 applies F in full.
        const float v = curve[lum];
        const float k = 1.0f - v + v * F;
        return {o.r * k, o.g * k, o.b * k};
    }
};

struct SColorEnhance {
    static constexpr float kSumStart = 0.0001f;
    const float* hue;
    MP_Float3 target;
    float dmu;
    SColorEnhance(const SColourJobContext& c)
        : hue(MP_GetColourPowerTable()),
          target(MP_Normalize3(c.f[kTargetR] + 0.001f, c.f[kTargetG] + 0.001f,
                               c.f[kTargetB] + 0.001f)),
          dmu(c.f[kMicro])
    {
    }
    float Kappa(MP_RGB o) const
    {
        return 1.0f / (std::sqrt(o.r * o.r + o.g * o.g + o.b * o.b) + 0.001f);
    }
    float HueWeight(MP_RGB o) const
    {
        const float k = Kappa(o);
        // Compares the unit direction of the pixel with the normalised target, component by
        // component.
        const float delta = std::fabs(target.x - o.r * k) + std::fabs(target.y - o.g * k) +
                            std::fabs(target.z - o.b * k);
        // Maps the table value T to (T - 0.1) / 0.9. An exact match (delta 0) indexes with 1, and
        // the weight is positive only where T exceeds 0.1.
        return (hue[MP_ColourMaskedIndex(1.0f - delta * 0.333333f)] - 0.1f) / 0.9f;
    }
    // Pixels with no hue weight are copied by EnhanceRows without walking the window.
    bool Active(MP_RGB o) const { return HueWeight(o) > 0.0f; }
    MP_RGB operator()(MP_RGB o, float a, int32_t) const
    {
        const float h = HueWeight(o);
        // h mixes identity with the detail gain; the micro part scales a by 1 / length of the
        // pixel.
        const float k =
            (1.0f - h) + h * ((1.0f - dmu) * (1.0f + a) + dmu * (1.0f + 5.0f * a * Kappa(o)));
        return {o.r * k, o.g * k, o.b * k};
    }
};

// Rows [begin, end): plain (clamped store) or blending worker.
template <class Effect, bool Blend>
void EnhanceRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    // c.table carries the window set up by RunEnhancer, not a lookup table.
    const SBilateralJob& win = *static_cast<const SBilateralJob*>(c.table);
    const Effect effect(c);
    const uint16_t* plane = c.luminance;
    // Only the blending worker builds the blend set-up; the plain worker uses full weight 1.
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Footprint rows depend only on y, so they are computed once per row.
        const SFootprintRows rows = MP_BilateralFootprintRows(win, y);
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const float g = Blend ? MP_BlendGeometry(bs, x, y) : 1.0f;
            // Masked-out or inactive pixels are stored unchanged and skip the costly window walk.
            if (g <= 0.0f || !effect.Active(o)) {
                MP_StoreRGB(d, o);
                continue;
            }
            const float a = WindowResponse(win, plane, x, y, rows, Effect::kSumStart);
            const MP_RGB e = effect(o, a, plane[size_t(y) * size_t(c.width) + size_t(x)]);
            if constexpr (Blend)
                MP_BlendStore(bs, o, e, g, d);
            else
                MP_StoreRGB(d, e);
        }
    }
}

// Rows1 blends through layer and geometry, Rows2 stores directly; RunEnhancer takes the plain
// worker before the blend worker.
void Enhance_Rows1(TaskFuncParams t) { EnhanceRows<SEnhance, true>(t); }
void Enhance_Rows2(TaskFuncParams t) { EnhanceRows<SEnhance, false>(t); }
void ColorEnhance_Rows1(TaskFuncParams t) { EnhanceRows<SColorEnhance, true>(t); }
void ColorEnhance_Rows2(TaskFuncParams t) { EnhanceRows<SColorEnhance, false>(t); }

// The entry order both kernels share after their controls are read: plane,
// geometry, luminance, Gaussian, tables, then the banded rows with
// progress after every band.
int32_t RunEnhancer(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params,
                    MP_TaskFunc lumRows, MP_TaskFunc lut, MP_TaskFunc plain, MP_TaskFunc blend,
                    const float* slots)
{
    // Two bytes per pixel for the 16-bit luminance plane. The scratch buffer is not freed here.
    uint16_t* plane =
        static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 2u));
    // g_window.wrap points into this array, so it is valid only until RunEnhancer returns, after
    // the row passes.
    std::unique_ptr<int32_t[]> wrap;
    if (!plane || MP_EnhanceBeginWindow(g_window, w, h, params, wrap) != MP_SUCCESS ||
        MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, kLayerRow);
    std::copy(slots, slots + MP_COLOUR_SLOTS, c.f);
    c.luminance = plane;
    c.table = &g_window;
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    // The luminance plane must be complete before the Gaussian, tables and rows that read it.
    MP_RunRowPass(lumRows, t, w, h);
    // The Gaussian needs the radius and reach set by MP_EnhanceBeginWindow.
    MP_EnhanceFillGauss(g_window);
    // Tables are filled before the row workers index them.
    MP_FrameRunTable(lut, c);
    MP_ColourRunRows(plain, blend, c, 1);
    return MP_SUCCESS;
}

}  // namespace

int32_t MP_EnhanceBeginWindow(SBilateralJob& win, int32_t w, int32_t h, const MP_Params* p,
                              std::unique_ptr<int32_t[]>& wrap)
{
    // Resets every field so that nothing from an earlier call survives, such as a wrap pointer
    // left set when panorama mode is off.
    win = SBilateralJob{};
    const SBilateralSizeStep ks = MP_BilateralWideSizeStep(p);
    win.width = w;
    win.height = h;
    win.radius = ks.k;
    win.loopstep = ks.n;
    win.panorama = MP_GetPanoramaMode() != 0 ? 1 : 0;
    win.gauss = MP_GetGaussTable();
    MP_BilateralSetFootprint(win, p);
    if (win.panorama) {
        wrap = MP_WindowWrapTable(w, win.reach);
        if (!wrap)
            return MP_OUTOFMEMORY;
        // Offsetting by reach lets negative column offsets down to -reach index win.wrap directly.
        win.wrap = wrap.get() + win.reach;
    }
    return MP_SUCCESS;
}

void MP_EnhanceFillGauss(const SBilateralJob& win)
{
    // The table covers the larger of radius and reach. For r = 4 the scale is 65535 / 32, about
    // 2048.
    MP_FillGaussTable(std::max(win.radius, win.reach),
                      65535.0f / float(2 * win.radius * win.radius));
}

void MP_CalcLuminancePlane2_Rows(TaskFuncParams t) { MP_CalcLuminancePlane_Rows(t); }

SEnhanceControls MP_ReadEnhanceControls(const MP_Params* params)
{
    return {params->p[1][0], params->p[2][0]};
}

SColorEnhanceControls MP_ReadColorEnhanceControls(const MP_Params* params)
{
    // For example, p[1][0] = 0.6 gives power 0.7. The target colour is read from entries 2..4 of
    // row 3.
    return {1.0f - Position(params->p[1][0]) * 0.5f,
            params->p[2][0],
            {params->p[3][2], params->p[3][3], params->p[3][4]}};
}

int32_t MP_calcPixelEnhance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                            MP_Params* params)
{
    // An empty image returns success without touching dst.
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    float slots[MP_COLOUR_SLOTS] = {};
    const SEnhanceControls k = MP_ReadEnhanceControls(params);
    // Slots not set here stay zero.
    slots[kMacro] = k.macro;
    slots[kMicro] = k.micro;
    return RunEnhancer(w, h, src, dst, params, MP_CalcLuminancePlane_Rows, Enhance_Lut,
                       Enhance_Rows2, Enhance_Rows1, slots);
}

int32_t MP_calcPixelColorEnhance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    float slots[MP_COLOUR_SLOTS] = {};
    const SColorEnhanceControls k = MP_ReadColorEnhanceControls(params);
    slots[kPower] = k.power;
    slots[kMicro] = k.micro;
    slots[kTargetR] = k.target[0];
    slots[kTargetG] = k.target[1];
    slots[kTargetB] = k.target[2];
    return RunEnhancer(w, h, src, dst, params, MP_CalcLuminancePlane2_Rows, ColorEnhance_Lut,
                       ColorEnhance_Rows2, ColorEnhance_Rows1, slots);
}
