// Iterative denoise: the variance filter, then min-max passes on the
// luminance with a falling strength, then the final blend over the source.
#include "MP_DeNoiseVariance.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"
#include "common/MP_Window3.h"
#include "denoise/MP_DeNoiseGapfill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int32_t kCurveRow = SIterativeControls::kCurveRow;
constexpr int32_t kLayerRow = 4;
constexpr int32_t kGeometryRow = SIterativeControls::kGeometryRow;
constexpr uint64_t kPixelBytes = 6;

// Of the common head: width, height, params, source, destination, third
// (the filtered image of the final blend) and luminance.
struct SIterativeJob : SPostJobContext {
    float strength = 0.0f;  // s_k of the current min-max pass
    bool pano = false;
};

SIterativeJob g_job;

// The factors D of the min-max rule for a chunk, the mean ratio computed
// directly as (S x 0.111111) / (L0 + 0.001); both sides of each choice are
// computed and picked by mask, so the loop has no branch.
void RuleFactors(float a, float e, const float* curve, const uint16_t* l0, const uint16_t* mn,
                 const uint16_t* mx, const int32_t* sum, float* d)
{
    alignas(16) float v[MP_W3_CHUNK];
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        v[k] = curve[l0[k]];
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k) {
        const float kr = float(mx[k] - mn[k]) / 65535.0f * a;
        const float kk = MP_SelectF(kr < 1.0f, kr, 1.0f);
        const float m = float(sum[k]) * 0.111111f / (float(l0[k]) + 0.001f);
        const float f = 1.0f - e + e * (kk + m * (1.0f - kk));
        d[k] = v[k] * MP_SelectF(l0[k] > 0 && mn[k] < mx[k], f, 1.0f) + (1.0f - v[k]);
    }
}

// Variance pass into image A with the private block; its progress fills the
// first half of the kernel's span.
int32_t VariancePass(int32_t w, int32_t h, uint16_t* src, uint16_t* imageA, const MP_Params* p,
                     const SIterativeControls& controls)
{
    auto copy = std::make_unique<MP_Params>(*p);
    copy->p[0][0] = controls.radius;
    copy->p[1][0] = controls.strength;
    std::memcpy(copy->p[2], p->p[kCurveRow], sizeof(copy->p[2]));
    copy->p[3][0] = 0.0f;
    copy->p[3][1] = 100.0f;
    std::memset(copy->p[4], 0, sizeof(copy->p[4]));
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    MP_SetProgressTriple(MP_GetProgressHandle(), offset, span * 0.5f);
    const int32_t r = MP_calcPixelDeNoiseVariance(w, h, src, imageA, 6, 6, copy.get());
    MP_SetProgressTriple(MP_GetProgressHandle(), offset + span * 0.5f, span * 0.5f);
    return r;
}

}  // namespace

void MP_calcPixelDeNoiseIterative_Rows2(TaskFuncParams t)
{
    const auto& c = *static_cast<const SIterativeJob*>(t.context);
    const float s = c.strength;
    const float a = 10.0f * (1.0f - std::pow(s, 4.0f)) + 1.0f;
    const float e = std::pow(s, 0.25f);
    const float* curve = MP_GetGradationTable();
    alignas(16) uint16_t win[3][MP_W3_PLANE_SPAN] = {};
    alignas(16) uint16_t mn[MP_W3_CHUNK], mx[MP_W3_CHUNK], out[MP_W3_CHUNK * 3] = {};
    alignas(16) int32_t sum[MP_W3_CHUNK];
    alignas(16) float factor[MP_W3_CHUNK], factor3[MP_W3_CHUNK * 3];
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(c.width) * 3;
        for (int32_t xa = 0; xa < c.width; xa += MP_W3_CHUNK) {
            const int32_t n = std::min(MP_W3_CHUNK, c.width - xa);
            const MP_W3Rows rows =
                MP_WindowRows<1>(c.luminance, y, xa, n, c.width, c.height, c.pano, win);
            MP_RangeWindowChunk(rows, mn, mx);
            MP_SumWindowChunk<1>(rows, sum);
            MP_GetChunk(c.source + row, xa, n, out);
            RuleFactors(a, e, curve, rows.r1 + 1, mn, mx, sum, factor);
            MP_ExpandRGB(factor, factor3);
            for (int32_t i = 0; i < MP_W3_CHUNK * 3; ++i)
                out[i] = MP_Store16(factor3[i] * float(out[i]));
            MP_PutChunk(c.destination + row, xa, n, out);
        }
    }
}

void MP_calcPixelDeNoiseIterative_Rows1(TaskFuncParams t)
{
    const auto& c = *static_cast<const SIterativeJob*>(t.context);
    const MP_BlendSetup bs = MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t i = (size_t(y) * size_t(c.width) + size_t(x)) * 3;
            const MP_RGB o = MP_LoadRGB(c.source + i);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_StoreRGB(c.destination + i, o);
                continue;
            }
            MP_BlendStore(bs, o, MP_LoadRGB(c.third + i), g, c.destination + i);
        }
}

int32_t MP_calcPixelDeNoiseIterative(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SIterativeControls controls = MP_ReadIterativeControls(p);
    const int32_t passes = controls.passes;
    const float s = controls.strength;
    // Images A and B and the luminance plane in one block.
    const uint64_t pixels = uint64_t(MP_PixelCount(w, h));
    constexpr uint64_t kBlockSamples = 2 * 3 + 1;
    if (pixels > uint64_t(PTRDIFF_MAX) / (kBlockSamples * sizeof(uint16_t)))
        return MP_OUTOFMEMORY;  // beyond what an array can hold
    std::unique_ptr<uint16_t[]> block(new (std::nothrow) uint16_t[pixels * kBlockSamples]);
    if (!block)
        return MP_OUTOFMEMORY;
    uint16_t* imageA = block.get();
    uint16_t* imageB = imageA + pixels * 3;
    uint16_t* plane = imageB + pixels * 3;

    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    const int32_t r = VariancePass(w, h, src, imageA, p, controls);
    if (r != MP_SUCCESS) {
        MP_SetProgressTriple(handle, offset, span);
        return r;  // image A was not written
    }
    const float half = span * 0.5f, second = offset + half;
    if (MP_PrepareGeometry(w, h, kGeometryRow, p) != MP_SUCCESS) {
        MP_SetProgressTriple(handle, offset, span);
        return MP_OUTOFMEMORY;
    }
    TaskFuncParams t;
    t.params = p;
    t.context = &g_job;
    MP_RunTablePass(MP_calcPixelDeNoiseGapfill_Lut, t, MP_LUT_SIZE);

    SIterativeJob& c = g_job;
    c = SIterativeJob{};
    c.width = w;
    c.height = h;
    c.params = p;
    c.luminance = plane;
    c.pano = MP_GetPanoramaMode() != 0;
    for (int32_t k = 0; k < passes; ++k) {
        c.source = imageA;
        MP_RunRowPass(MP_CalcLuminancePlane_Rows, t, w, h);
        c.strength = 0.99f * s - 0.99f * s * float(k) / float(passes);
        c.destination = imageB;
        // The pass's bands report within its share of the second half.
        MP_SetProgressTriple(handle, second + half * float(k) / float(passes),
                             half / float(passes));
        MP_RunRowBands(MP_calcPixelDeNoiseIterative_Rows2, t, w, h, 1);
        std::memcpy(imageA, imageB, pixels * kPixelBytes);
        MP_ReportProgress(handle, second + half * float(k + 1) / float(passes));
    }
    c.source = src;
    c.third = imageA;
    c.destination = dst;
    MP_RunRowBands(MP_calcPixelDeNoiseIterative_Rows1, t, w, h, -1);
    MP_SetProgressTriple(handle, offset, span);
    return MP_SUCCESS;
}
