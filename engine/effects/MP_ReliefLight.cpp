// Relief light kernels and the relief core.
//
// LightTuner ("Lichttuner"): row 0 radius, 1 light sharpness, 2 light
// position, layer row 3, geometry row 4; Gaussian-derivative weights.
// WaxPaint ("Wachsbild"): the same rows; inverse-distance weights and ten
// times the slope. Both multiply every channel by the light value.
#include "effects/MP_Relief.h"

#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "effects/MP_EffectsFrame.h"

#include <cmath>

namespace {

// Weight tables for offsets -500..500, indexed from their middle entry. MP_FillReliefWeights
// writes entries -r..r on the calling thread before each band pass, and MP_ReliefSlopes reads them
// from every worker. Entry 0 is 0 in both tables, since the sign of offset 0 is 0.
float g_signed[2 * MP_RELIEF_MAX_RADIUS + 1];
float g_absolute[2 * MP_RELIEF_MAX_RADIUS + 1];

// The one context of this file's runs. MP_BeginRelief resets it at the start of each run, and the
// workers get it back through t.context.
SReliefJobContext g_job;

inline const SReliefJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SReliefJobContext*>(t.context);
}

// Column offsets of a footprint row: -lx..lx, clipped to the image outside
// panorama mode.
inline void ColumnRange(const SReliefJobContext& c, int32_t lx, int32_t x, int32_t* k0, int32_t* k1)
{
    // In panorama mode the footprint keeps its full width, and the wrap table folds the columns
    // back into the image. Outside it, x = 2, lx = 5 and width 100 give the range -2..5.
    if (c.wrap) {
        *k0 = -lx;
        *k1 = lx;
        return;
    }
    *k0 = -lx > -x ? -lx : -x;
    *k1 = lx < c.width - 1 - x ? lx : c.width - 1 - x;
}

}  // namespace

// ---------------------------------------------------------------------------
// Core
// ---------------------------------------------------------------------------

void MP_CalcLuminancePlaneFloat_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SFloatPlaneJobContext*>(t.context);
    // These are 14-bit fixed-point weights: lumr 0.299 gives 4898 after truncation. The 64-bit
    // products keep 16384 x 65535 sums from overflowing. The shift and MP_INV65535 bring white to
    // 1 when the truncated weights add to 16384.
    const int32_t wr = int32_t(t.params->lumr * 16384.0f);
    const int32_t wg = int32_t(t.params->lumg * 16384.0f);
    const int32_t wb = int32_t(t.params->lumb * 16384.0f);
    const size_t n0 = size_t(t.begin) * c.width, n1 = size_t(t.end) * c.width;
    const uint16_t* s = c.source;
    for (size_t i = n0; i < n1; ++i)
        c.plane[i] = float((int64_t(wr) * s[3 * i] + int64_t(wg) * s[3 * i + 1] +
                            int64_t(wb) * s[3 * i + 2]) >>
                           14) *
                     MP_INV65535;
}

void MP_CalcReliefPowerTable_Lut(TaskFuncParams t)
{
    // Entry i is (i/65535)^e x (1 + e/2), computed in double and written into the table that
    // MP_GetColourPowerTable gives, which MP_GetReliefPowerTable also returns. With e = 1.001,
    // entry 32767 is about 0.5 x 1.5005 ≈ 0.75.
    const double e = Ctx(t).exponent;
    const float k = 1.0f + Ctx(t).exponent / 2.0f;
    float* table = MP_GetColourPowerTable();
    // The 65536 bound keeps writes within entries 0..65535, whatever range the task gets.
    for (int32_t i = t.begin; i < t.end && i < 65536; ++i)
        table[i] = float(std::pow(double(float(i) * MP_INV65535), e)) * k;
}

const float* MP_GetReliefPowerTable() { return MP_GetColourPowerTable(); }

void MP_FillReliefWeights(int32_t r, EReliefWeights kind)
{
    // Inverse distance with r = 3: offsets 1, 2 and 3 weigh 1.5, 1 and 0.75, and negative offsets
    // the same with a minus sign.
    const float R2 = float(r) * float(r);
    for (int32_t i = -r; i <= r; ++i) {
        const float sign = i > 0 ? 1.0f : (i < 0 ? -1.0f : 0.0f);
        float a;
        if (kind == EReliefWeights::Gaussian)
            a = std::exp(-float(i * i) / R2) * sign / (3.1415927f * R2);
        else
            a = sign * float(r) / float(std::abs(i) + 1);
        g_signed[MP_RELIEF_MAX_RADIUS + i] = a;
        g_absolute[MP_RELIEF_MAX_RADIUS + i] = std::fabs(a);
    }
}

int32_t MP_ReliefRadius(float u, const MP_Params& p)
{
    const double r =
        double(u) * 50.0 * double(p.previewscalingfactor) * double(p.unit_kernel_multiplier);
    // NaN and values under 1 give 1, and values of 500 and above give 500. With u = 0.5 and both
    // factors 1, the radius is 25.
    return r >= 1.0 ? (r < MP_RELIEF_MAX_RADIUS ? int32_t(r) : MP_RELIEF_MAX_RADIUS) : 1;
}

void MP_SetReliefLight(SReliefJobContext& c, float x, float y, float z)
{
    c.light[0] = x;
    c.light[1] = y;
    c.light[2] = z;
    // The length divides the cosine in MP_ReliefCosine. With x = y = 0 and z = 0.1 it is 0.1.
    c.lightLength = std::sqrt(x * x + y * y + z * z);
}

bool MP_PrepareReliefWrap(SReliefJobContext& c, const MP_Params& p,
                          std::unique_ptr<int32_t[]>& wrap)
{
    // This reads c.radius and c.width, so MP_BeginRelief must run and the radius must be set
    // first. The caller's unique_ptr owns the table and must outlive the band pass that reads
    // c.wrap.
    c.reach = MP_FootprintReach(p, c.radius);
    c.wrap = nullptr;
    if (!MP_GetPanoramaMode())
        return true;
    if (!MP_BuildColumnWrap(c.width, c.reach, wrap))
        return false;
    c.wrap = wrap.get();
    return true;
}

void MP_ReliefSlopes(const SReliefJobContext& c, const MP_Params& p, int32_t x, int32_t y, float L0,
                     float* gx, float* gy)
{
    const int32_t r = c.radius;
    const float* A = g_signed + MP_RELIEF_MAX_RADIUS;
    const float* B = g_absolute + MP_RELIEF_MAX_RADIUS;
    float Gx = 0.0f, Nx = 0.0f, Gy = 0.0f, Ny = 0.0f;
    // Rows are clipped to the image in both modes; only columns wrap.
    const int32_t ky0 = -r > -y ? -r : -y;
    const int32_t ky1 = r < c.height - 1 - y ? r : c.height - 1 - y;
    for (int32_t ky = ky0; ky <= ky1; ++ky) {
        // This is the footprint's half-width in row ky. It is held to c.reach so that wrap table
        // indices stay within its -reach..width-1+reach span.
        int32_t lx = p.lx[MP_MAX_KERNEL_HEIGHT + ky];
        lx = lx < c.reach ? lx : c.reach;
        int32_t k0, k1;
        ColumnRange(c, lx, x, &k0, &k1);
        const float* row = c.plane + size_t(y + ky) * c.width;
        float rowSum = 0.0f;
        if (c.wrap) {
            // The offset by reach makes col[kx] entry x + kx + reach, for kx from -reach up.
            const int32_t* col = c.wrap + c.reach + x;
            for (int32_t kx = k0; kx <= k1; ++kx) {
                // d is the centre minus the neighbour, so a flat area gives d = 0 everywhere and
                // slopes of 0.
                const float d = L0 - row[col[kx]];
                Gx += A[kx] * d;
                Nx += B[kx];
                rowSum += d;
            }
        } else {
            for (int32_t kx = k0; kx <= k1; ++kx) {
                const float d = L0 - row[x + kx];
                Gx += A[kx] * d;
                Nx += B[kx];
                rowSum += d;
            }
        }
        // Gy weighs each whole row's sum by its vertical offset, and Ny counts the row's columns
        // times B[ky]. Both slopes are thus weighted means over the clipped footprint; a zero
        // normaliser leaves the raw sum without the slope factor.
        Gy += A[ky] * rowSum;
        Ny += float(k1 - k0 + 1 > 0 ? k1 - k0 + 1 : 0) * B[ky];
    }
    *gx = Nx > 0.0f ? c.slope * Gx / Nx : Gx;
    *gy = Ny > 0.0f ? c.slope * Gy / Ny : Gy;
}

float MP_ReliefCosine(const SReliefJobContext& c, float gx, float gy)
{
    // Light and normal (gx, gy, normalZ) are each divided by their length, so K is their cosine.
    // The absolute value lights slopes facing away as brightly as slopes facing the light. Flat
    // ground with normalZ 1 and light (0, 0, 0.1) gives K = 1.
    const float n = std::sqrt(gx * gx + gy * gy + c.normalZ * c.normalZ);
    const float K =
        (c.light[0] * gx + c.light[1] * gy + c.light[2] * c.normalZ) / (n * c.lightLength);
    const float a = std::fabs(K);
    return a < 1.0f ? a : 1.0f;  // rounding may lift |K| a hair above 1
}

int32_t MP_BeginRelief(SReliefJobContext& c, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                       MP_Params* params, int32_t layerRow, int32_t geometryRow)
{
    // One float per pixel, taken from the engine's scratch buffer, which is not freed here.
    auto* plane = static_cast<float*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 4));
    if (!plane)
        return MP_OUTOFMEMORY;
    // Geometry is prepared before the context reset, and its failure is reported as MP_OUTOFMEMORY
    // too.
    if (MP_PrepareGeometry(w, h, geometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // This resets every field, radius and wrap included, so callers set those only after this
    // returns.
    c = SReliefJobContext{};
    c.width = w;
    c.height = h;
    c.source = src;
    c.destination = dst;
    c.params = params;
    c.plane = plane;
    // The context head takes method and opacity from this blend set-up.
    c.blend = MP_GetBlendSetup(params, layerRow, w, h);
    c.method = c.blend.method;
    c.opacity = c.blend.opacity;
    return MP_SUCCESS;
}

void MP_RunReliefPlane(SReliefJobContext& c)
{
    // This must finish before any band pass, since the slopes read neighbouring rows of the plane.
    MP_RunRowPass(MP_CalcLuminancePlaneFloat_Rows, MP_FrameRecord(c), c.width, c.height);
}

void MP_RunReliefBands(SReliefJobContext& c, MP_TaskFunc plain, MP_TaskFunc blend)
{
    // One worker serves the whole pass, chosen once by c.blend.blends.
    MP_RunRowBands(c.blend.blends ? blend : plain, MP_FrameRecord(c), c.width, c.height, 1);
}

// ---------------------------------------------------------------------------
// LightTuner and WaxPaint
// ---------------------------------------------------------------------------
namespace {

// Every channel times the light value. WaxBlendL0: the blended worker takes
// its centre luminance from the pixel's own colour.
template <bool Blend, bool WaxBlendL0>
void LightRows(TaskFuncParams t)
{
    const SReliefJobContext& c = Ctx(t);
    const MP_Params& p = *t.params;
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        const float* plane = c.plane + size_t(y) * c.width;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const float g = Blend ? MP_BlendGeometry(c.blend, x, y) : 1.0f;
            // Pixels whose geometry weight is 0 or below are copied unchanged.
            if (Blend && g <= 0.0f) {
                MP_StoreRGB(d, o);
                continue;
            }
            // Only WaxPaint's blended worker takes L0 from the loaded colour. Every other worker
            // uses the pixel's plane value.
            const float L0 = WaxBlendL0 ? p.lumr * o.r + p.lumg * o.g + p.lumb * o.b : plane[x];
            const float v = MP_ReliefLightAt(c, p, x, y, L0);
            if constexpr (Blend) {
                MP_BlendStore(c.blend, o, {o.r * v, o.g * v, o.b * v}, g, d);
            } else {
                for (int32_t ch = 0; ch < 3; ++ch) {
                    // v may exceed 1, since the table carries the 1 + e/2 gain, so the product is
                    // capped at 65535 and then truncated.
                    const float e = v * float(s[ch]);
                    d[ch] = uint16_t(int32_t(e < 65535.0f ? e : 65535.0f));
                }
            }
        }
    }
}

void MP_calcPixelLightTuner_Rows1(TaskFuncParams t) { LightRows<true, false>(t); }
void MP_calcPixelLightTuner_Rows2(TaskFuncParams t) { LightRows<false, false>(t); }
void MP_calcPixelWaxPaint_Rows1(TaskFuncParams t) { LightRows<true, true>(t); }
// WaxPaint's plain worker is the same instantiation as LightTuner's; only the blended workers
// differ.
void MP_calcPixelWaxPaint_Rows2(TaskFuncParams t) { LightRows<false, false>(t); }

// LightTuner and WaxPaint differ in weights, slope factor and light scale.
int32_t RunLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params,
                 EReliefWeights weights, float slope, float lightScale, MP_TaskFunc plain,
                 MP_TaskFunc blend)
{
    SReliefJobContext& c = g_job;
    const SReliefLightControls k = MP_ReadReliefLightControls(params);
    const int32_t r = MP_ReliefRadius(k.radius, *params);
    const int32_t result =
        MP_BeginRelief(c, w, h, src, dst, params, 3, SReliefLightControls::kGeometryRow);
    if (result != MP_SUCCESS)
        return result;
    // Set after MP_BeginRelief, which clears it, and before the wrap table, which reads it.
    c.radius = r;
    std::unique_ptr<int32_t[]> wrap;
    if (!MP_PrepareReliefWrap(c, *params, wrap))
        return MP_OUTOFMEMORY;
    // The order matters: the plane, the weights and the table must all be ready before the bands
    // read them. The weights are filled on this thread.
    MP_RunReliefPlane(c);
    MP_FillReliefWeights(r, weights);
    // Sharpness 0 gives e = 0.001, so entry 0 is 0 and entry 65535 is about 1.0005. Sharpness 1
    // gives e = 2.001 and a top entry of about 2.0005.
    c.exponent = k.sharpness * 2.0f + 0.001f;
    MP_RunTablePass(MP_CalcReliefPowerTable_Lut, MP_FrameRecord(c));
    c.slope = slope;
    // A light position of 0.5 puts the light overhead. A position of 1 gives x = 0.25 for
    // LightTuner (scale 0.5) and 0.5 for WaxPaint, with z staying 0.1.
    MP_SetReliefLight(c, (k.light[0] - 0.5f) * lightScale, (k.light[1] - 0.5f) * lightScale, 0.1f);
    MP_RunReliefBands(c, plain, blend);
    return MP_SUCCESS;
}

}  // namespace

SReliefLightControls MP_ReadReliefLightControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0], {params->p[2][0], params->p[2][1]}};
}

int32_t MP_calcPixelLightTuner(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    // Any pixel layout this check rejects returns MP_OUTOFMEMORY.
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunLight(w, h, src, dst, params, EReliefWeights::Gaussian, 1.0f, 0.5f,
                    MP_calcPixelLightTuner_Rows2, MP_calcPixelLightTuner_Rows1);
}

int32_t MP_calcPixelWaxPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunLight(w, h, src, dst, params, EReliefWeights::InverseDistance, 10.0f, 1.0f,
                    MP_calcPixelWaxPaint_Rows2, MP_calcPixelWaxPaint_Rows1);
}
