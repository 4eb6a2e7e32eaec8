/*
 * Two glow effects on 16-bit RGB images. Neon light fills a power-curve table, builds a 15-bit
 * glow mask from how closely each pixel's normalised colour direction matches the glow colour,
 * box-blurs the mask, and adds colour x gain x mask to the power-curved image. Image bloom
 * computes a luminance plane, then for each pixel takes a Gaussian-weighted luminance mean over a
 * window. It tints that mean with the complement of a colour-temperature colour, squares it, and
 * mixes it in by strength and the gradation curve. Each effect keeps a file-scope job reached
 * through g_task and picks a masked row worker when a layer method, partial opacity or geometry
 * applies.
 */
#include "MP_Bloom.h"

#include "MP_Blend.h"
#include "MP_Controls.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Maths.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"
#include "contrast/MP_LuminanceWindow.h"
#include "image/MP_BoxBlur.h"
#include "image/MP_CachedTables.h"
#include "image/MP_Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int32_t kColourRow = 3;
constexpr int32_t kLayerRow = 4;
constexpr int32_t kGeometryRow = SNeonLightControls::kGeometryRow;
static_assert(SImageBloomControls::kGeometryRow == kGeometryRow);

struct SNeonJob : SJobContext {
    float gain = 0.0f;      // g
    float exponent = 1.0f;  // e
    float colour[3] = {};   // glow colour
    // Per-pixel glow mask, 0..32767, kept in the scratch buffer.
    int16_t* glow = nullptr;
};

SNeonJob g_neon;
TaskFuncParams g_task;

const SNeonJob& Neon(const TaskFuncParams& t) { return *static_cast<const SNeonJob*>(t.context); }

template <bool masked>
void NeonRows(const TaskFuncParams& t)
{
    const SNeonJob& c = Neon(t);
    const float* P = MP_GetFunctionTable();
    // Scales the mask so that a full mask value of 32767 contributes the whole gain.
    const float gk = c.gain * (1.0f / 32767.0f);
    const MP_BlendSetup bs = masked ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t k = size_t(y) * size_t(c.width) + size_t(x);
            const uint16_t* s = c.source + k * 3;
            uint16_t* out = c.destination + k * 3;
            const float gm = gk * float(c.glow[k]);
            // Without masking, the source sample indexes the power table directly; the glow is
            // added and capped at 1.
            if (!masked) {
                for (int32_t ch = 0; ch < 3; ++ch)
                    out[ch] = MP_StoreSample(std::min(P[s[ch]] + c.colour[ch] * gm, 1.0f));
                continue;
            }
            const MP_RGB c0 = MP_LoadRGB(s);
            const float o = MP_BlendGeometry(bs, x, y);
            if (o <= 0.0f) {
                MP_StoreRGB(out, c0);
                continue;
            }
            const float in[3] = {c0.r, c0.g, c0.b};
            float e[3];
            for (int32_t ch = 0; ch < 3; ++ch) {
                // The masked path converts the 0..1 colour back to a table index, clamped to
                // 0..65535.
                const int32_t i = std::clamp(int32_t(in[ch] * 65535.0f), 0, 65535);
                e[ch] = std::min(P[i] + c.colour[ch] * gm, 1.0f);
            }
            MP_BlendStore(bs, c0, {e[0], e[1], e[2]}, o, out);
        }
}

// Blurs the glow mask in place with two box passes of radius R / 2.
void BlurGlow(int16_t* mask, int32_t w, int32_t h, float q)
{
    // Radius from the larger side; for example 1000 x 800 with q = 0.125 gives 1000 x 0.125 x 0.48
    // - 1 = 59. The minimum is 2.
    const float R = std::max(float(std::max(w, h)) * q * 0.48f - 1.0f, 2.0f);
    if (MP_GetPanoramaMode() != 0) {
        // In panorama mode the wrapping blur takes its radius from p[0][0] of a zeroed temporary
        // parameter block.
        auto block = std::make_unique<MP_Params>();
        std::memset(block.get(), 0, sizeof(MP_Params));
        block->p[0][0] = R;
        block->p[1][0] = 2.0f;
        // The same memory serves as input and output of the blur.
        auto* plane = reinterpret_cast<uint16_t*>(mask);
        MP_BoxBlurPlaneS16Wrap(w, h, plane, plane, 2, 2, block.get());
    } else {
        MP_BoxBlurS16(MP_FloatToInt(R), 2, w, h, mask, mask, 2, 2);
    }
}

}  // namespace

// P[i] = (i / 65535)^e, computed in double and stored as float.
void MP_calcPixelNeonLight_Lut(TaskFuncParams t)
{
    const SNeonJob& c = Neon(t);
    float* P = MP_GetFunctionTable();
    const int32_t begin = std::max(0, t.begin), end = std::min(MP_LUT_SIZE, t.end);
    for (int32_t i = begin; i < end; ++i)
        P[i] = float(std::pow(double(float(i) * MP_INV65535), double(c.exponent)));
}

void MP_calcPixelNeonLight_Rows3(TaskFuncParams t)
{
    const SNeonJob& c = Neon(t);
    // Adding 0.001 to each component keeps a black glow colour normalisable.
    const MP_Float3 d =
        MP_Normalize3(c.colour[0] + 0.001f, c.colour[1] + 0.001f, c.colour[2] + 0.001f);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t k = size_t(y) * size_t(c.width) + size_t(x);
            const uint16_t* s = c.source + k * 3;
            const float a0 = MP_SampleToFloat(s[0]) + 0.001f;
            const float a1 = MP_SampleToFloat(s[1]) + 0.001f;
            const float a2 = MP_SampleToFloat(s[2]) + 0.001f;
            const float inv = 1.0f / std::sqrt(a0 * a0 + a1 * a1 + a2 * a2);
            // Chebyshev distance between the unit colour directions of the glow colour and the
            // pixel.
            const float dist =
                std::max(std::max(std::fabs(d.x - a0 * inv), std::fabs(d.y - a1 * inv)),
                         std::fabs(d.z - a2 * inv));
            // Maps similarity 1 - dist from 0.4..1 onto 0..1, then takes the fourth power; for
            // example dist 0.1 gives 0.833 and about 0.48, stored as about 15800.
            const float hh = std::max((1.0f - dist) - 0.4f, 0.0f) / 0.6f;
            const float kk = std::min(hh * hh * hh * hh, 1.0f);
            c.glow[k] = int16_t(MP_FloatToInt(kk * 32767.0f));
        }
}

void MP_calcPixelNeonLight_Rows1(TaskFuncParams t) { NeonRows<true>(t); }
void MP_calcPixelNeonLight_Rows2(TaskFuncParams t) { NeonRows<false>(t); }

int32_t MP_calcPixelNeonLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    const size_t pixels = MP_PixelCount(w, h);
    if (pixels > SIZE_MAX / 6)
        return MP_OUTOFMEMORY;
    auto* mask = static_cast<int16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 6));
    if (!mask)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kGeometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;

    SNeonJob& c = g_neon;
    c = SNeonJob{};
    const SNeonLightControls k = MP_ReadNeonLightControls(p);
    // Squaring the darken control gives, for example, darken 0.5 an exponent of 3.5.
    const float dark = k.darken * k.darken;
    c.gain = 5.0f * k.gain;
    c.exponent = 10.0f * dark + 1.0f;
    // For example spread 1 gives q = 0.125.
    const float q = 0.1f * k.spread + 0.025f;
    for (int32_t ch = 0; ch < 3; ++ch)
        c.colour[ch] = k.colour[ch];
    c.method = k.method;
    c.opacity = k.opacity;
    c.width = w;
    c.height = h;
    c.params = p;
    c.source = src;
    c.glow = mask;
    g_task = TaskFuncParams{};
    g_task.params = p;
    g_task.context = &c;
    // Order matters: the table must exist before the final rows read it, and the mask must be
    // complete before it is blurred and then read.
    MP_RunTablePass(MP_calcPixelNeonLight_Lut, g_task, MP_LUT_SIZE);
    MP_RunRowBands(MP_calcPixelNeonLight_Rows3, g_task, w, h, -1);
    BlurGlow(mask, w, h, q);

    const bool masked = c.method > 0 || c.opacity < 1.0f || p->geometry_needed != 0;
    // The destination is set only now; the mask pass writes nothing but the mask.
    c.destination = dst;
    MP_RunRowBands(masked ? MP_calcPixelNeonLight_Rows1 : MP_calcPixelNeonLight_Rows2, g_task, w, h,
                   8);
    return MP_SUCCESS;
}

// ---------------------------------------------------------------------------
// Bloom
// ---------------------------------------------------------------------------
namespace {

constexpr int32_t kBloomCurveRow = SImageBloomControls::kCurveRow;

struct SBloomJob : SPostJobContext {
    float strength = 0.0f;  // s
    float tint[3] = {};     // f_c, the complement of the temperature's colour
    const int32_t* wrap = nullptr;  // column wrap of panorama mode, else null
};

SBloomJob g_bloom;

// The bloom's window weighs by the Gaussian alone: a range table of ones.
const float* UnitRange()
{
    // 131071 ones centred on index 0, so differences from -65535 to 65535 are valid indices; built
    // once on first use.
    static const std::vector<float> ones(2 * 65535 + 1, 1.0f);
    return ones.data() + 65535;
}

template <bool masked>
void BloomRows(const TaskFuncParams& t)
{
    const SBloomJob& c = *static_cast<const SBloomJob*>(t.context);
    SLuminanceWindow win = MP_MakeLuminanceWindow(c, UnitRange());
    win.wrap = c.wrap;
    const float* Q = MP_GetSqrtTable();
    const float* M = MP_GetGradationTable();
    const float s = c.strength;
    const MP_BlendSetup bs = masked ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t k = size_t(y) * size_t(c.width) + size_t(x);
            const MP_RGB c0 = MP_LoadRGB(c.source + k * 3);
            uint16_t* out = c.destination + k * 3;
            const float o = MP_BlendGeometry(bs, x, y);
            if (o <= 0.0f) {
                MP_StoreRGB(out, c0);
                continue;
            }
            // The pixel's luminance, used as the window centre and as the index into the sqrt and
            // gradation tables.
            const int32_t k0 = c.luminance[k];
            float SL = 0.0f, S = 0.0f;
            MP_LuminanceWindowSums(win, x, y, k0, SL, S);
            // Weighted luminance mean over the window, scaled to 0..1.
            const float mean = float((1.0f / S) * MP_INV65535) * SL;
            // qs blends a flat tinted mean (qs = 0) with the mean scaled by the channel's ratio to
            // the pixel luminance (qs = 1).
            const float qs = Q[k0];
            // The 0.001 keeps black pixels from dividing by zero.
            const float inv = 1.0f / (float(k0) * MP_INV65535 + 0.001f);
            const float m = M[k0];
            const float in[3] = {c0.r, c0.g, c0.b};
            float e[3];
            for (int32_t ch = 0; ch < 3; ++ch) {
                const float a = c.tint[ch] * mean * ((1.0f - qs) + qs * in[ch] * inv);
                // The squared, tinted mean counts with weight s x 1.7 against the original; s is
                // half the strength control.
                const float b = s * 1.7f * (a * a) + (1.0f - s) * in[ch];
                // The gradation curve at the pixel's luminance decides how much of the bloomed
                // value replaces the original.
                e[ch] = std::min(m * b + (1.0f - m) * in[ch], 1.0f);
            }
            if (masked)
                MP_BlendStore(bs, c0, {e[0], e[1], e[2]}, o, out);
            else
                MP_StoreRGB(out, {e[0], e[1], e[2]});
        }
}

// f = control x 500 x preview scale x kernel multiplier, truncated and capped at
// MP_MAX_KERNEL_HEIGHT, then rounded down to a multiple of the loop step and kept at least 1. For
// example f = 37.6 with step 4 gives 37, then 36.
int32_t BloomRadius(const MP_Params* p, float control, int32_t& step)
{
    const float f = control * 500.0f * p->previewscalingfactor * p->unit_kernel_multiplier;
    const int32_t r0 =
        f > 0.0f ? (f < float(MP_MAX_KERNEL_HEIGHT) ? int32_t(f) : MP_MAX_KERNEL_HEIGHT) : 0;
    step = std::max(1, MP_calcLoopstep(p->loopstep, r0, p->cpu_loopstep_mulitplier));
    return std::max(1, r0 - r0 % step);
}

}  // namespace

SNeonLightControls MP_ReadNeonLightControls(const MP_Params* params)
{
    SNeonLightControls c;
    c.gain = params->p[0][0];
    c.spread = params->p[1][0];
    c.darken = params->p[2][0];
    for (int32_t ch = 0; ch < 3; ++ch)
        c.colour[ch] = params->p[kColourRow][2 + ch];
    c.method = MP_LayerMethodOf(params->p[kLayerRow][0]);
    c.opacity = params->p[kLayerRow][1] * 0.01f;
    return c;
}

SImageBloomControls MP_ReadImageBloomControls(const MP_Params* params)
{
    SImageBloomControls c;
    c.radiusControl = params->p[0][0];
    // Default step, overwritten through the reference by BloomRadius.
    c.step = 1;
    c.radius = BloomRadius(params, c.radiusControl, c.step);
    c.strength = 0.5f * params->p[1][0];
    c.temperature = params->p[2][0];
    c.method = MP_LayerMethodOf(params->p[kLayerRow][0]);
    c.opacity = params->p[kLayerRow][1] * 0.01f;
    return c;
}

void MP_calcPixelImageBloom_Rows1(TaskFuncParams t) { BloomRows<true>(t); }
void MP_calcPixelImageBloom_Rows2(TaskFuncParams t) { BloomRows<false>(t); }

int32_t MP_calcPixelImageBloom(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                               int32_t dstBpp, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    const SImageBloomControls k = MP_ReadImageBloomControls(p);
    const int32_t step = k.step;
    const int32_t r = k.radius;
    // Temperature 0..1 maps to 1000..16500.
    const float T = k.temperature * 15500.0f + 1000.0f;
    const size_t pixels = MP_PixelCount(w, h);
    // Keeps pixels x 8 bytes within size_t.
    if (pixels > SIZE_MAX / 8)
        return MP_OUTOFMEMORY;
    // Output image (6 bytes per pixel) followed by the luminance plane.
    auto* block = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 8));
    std::unique_ptr<uint16_t[]> chroma(new (std::nothrow) uint16_t[pixels * 3]);
    SWindowWrap wrap;
    // The column wrap table exists only in panorama mode, so a null table counts as a failure only
    // there.
    const int32_t* columns = MP_GetPanoramaMode() != 0 ? wrap.Build(w, r) : nullptr;
    if (!block || !chroma || (MP_GetPanoramaMode() != 0 && !columns))
        return MP_OUTOFMEMORY;
    // The chroma map, passed as original, is built only when the tone-mapping variant is positive;
    // otherwise original stays null.
    const bool chromaMap = MP_GetTMVariant() > 0;
    if (chromaMap)
        MP_CalcChromaMap(k.radiusControl, src, chroma.get(), w, h, srcBpp, dstBpp);
    if (MP_PrepareGeometry(w, h, kGeometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // Gaussian weights for radius r, with 1 / r^2 as the second argument.
    MP_FillGaussTable(r, 1.0f / float(r * r));
    MP_FillGradationTable(p, kBloomCurveRow);

    SBloomJob& c = g_bloom;
    c = SBloomJob{};
    c.width = w;
    c.height = h;
    c.radius = r;
    c.loopstep = step;
    c.params = p;
    c.source = src;
    c.destination = block;
    c.luminance = block + pixels * 3;
    c.original = chromaMap ? chroma.get() : nullptr;
    c.method = k.method;
    c.opacity = k.opacity;
    c.strength = k.strength;
    c.wrap = columns;
    g_task = TaskFuncParams{};
    g_task.params = p;
    g_task.context = &c;
    // The luminance plane must be complete before any bloom row reads its window.
    MP_RunRowPass(MP_CalcLuminancePlaneChroma2_Rows, g_task, w, h);

    float tc[3];
    MP_ColorTemperatureToRGB(T, &tc[0], &tc[1], &tc[2]);
    // tint = 1 + mean(tc) - tc; for example tc = (1, 0.8, 0.6) gives (0.8, 1.0, 1.2).
    const float v = 1.0f + 0.33333f * (tc[0] + tc[1] + tc[2]);
    for (int32_t ch = 0; ch < 3; ++ch)
        c.tint[ch] = v - tc[ch];
    const bool masked = c.method > 0 || c.opacity < 1.0f || p->geometry_needed != 0;
    MP_RunRowBands(masked ? MP_calcPixelImageBloom_Rows1 : MP_calcPixelImageBloom_Rows2, g_task, w,
                   h);
    // Rows write only to the scratch block, so every window reads an unchanged source; the result
    // reaches dst in this final copy.
    std::memcpy(dst, block, pixels * 6);
    return MP_SUCCESS;
}
