// Iterative tone mapping: the iteration pass and a soft pass with a growing
// radius, alternated four or ten times on one work image, then masked by the
// original's luminance and blended over the original.
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "contrast/MP_SoftContrast.h"
#include "contrast/MP_SoftDetail.h"
#include "textures/MP_StructureMask.h"
#include "tonemapping/MP_TMFramework.h"
#include "tonemapping/MP_TMIterationPass.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using SoftPass = int32_t (*)(int32_t, int32_t, uint16_t*, uint16_t*, int32_t, int32_t, MP_Params*,
                             int16_t*, uint16_t*);

namespace {

// Settings of one of the four kernels.
struct SIterSettings {
    // Each iteration runs two passes, so a run has 2N passes in all.
    int32_t iterations;
    float spanDivisor;  // the kernel's progress span over this gives one pass's
    float flatMask;     // the iteration pass's flat mask value
    bool hd;            // ten iterations: radius k/10 x 3, strength / 2.5
    bool contrast;      // soft detail above 0.5, else soft contrast below 0.5
    SoftPass soft;
};

// Six y values at x = 0, 0.2 and so on up to 1.0, written by SetCurve.
const float kContrastCurve[6] = {1.0f, 0.9f, 0.65f, 0.35f, 0.1f, 0.0f};
const float kBrillanceCurve[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};

void SetCurve(MP_Params& p, int32_t row, const float* y)
{
    // Writes the interleaved x, y layout of a curve row: x = 0.2i at 2i and y at 2i + 1.
    for (int32_t i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = y[i];
    }
}

void SetPlainLayer(MP_Params& p, int32_t layerRow, int32_t geometryRow)
{
    // Method 0 with opacity 100 gives 1.0 through the 0.01 scale of MP_StartTMJob, so the pass
    // writes fully. The geometry row is cleared as well.
    p.p[layerRow][0] = 0.0f;
    p.p[layerRow][1] = 100.0f;
    std::fill(p.p[geometryRow], p.p[geometryRow] + MP_MAX_PARAMETERSETS, 0.0f);
}

void IterationSettings(MP_Params& copy, const SIterSettings& s)
{
    const float flat[6] = {s.flatMask, s.flatMask, s.flatMask, s.flatMask, s.flatMask, s.flatMask};
    SetCurve(copy, MP_TM_CURVE_ROW, flat);
    SetPlainLayer(copy, MP_TM_LAYER_ROW, MP_TM_GEOMETRY_ROW);
}

void SoftSettings(MP_Params& copy, const SIterSettings& s, int32_t k, float q)
{
    // For k = 4, the radius is 3.0, or 1.2 with hd.
    copy.p[0][0] = s.hd ? float(k) / 10.0f * 3.0f : 0.75f * float(k);
    // For example, contrast with q = 1 gives d = 0.5 and p1 = 1.0. HD brillance with q = 1 gives
    // 0.1/2.5 = 0.04 and p1 = 0.46. The cap keeps p1 within 0..1.
    const float amount = s.contrast ? 0.5f * q : 0.1f * q;
    const float d = std::min(0.5f, s.hd ? amount / 2.5f : amount);
    copy.p[1][0] = s.contrast ? 0.5f + d : 0.5f - d;
    SetCurve(copy, 2, s.contrast ? kContrastCurve : kBrillanceCurve);
    SetPlainLayer(copy, 3, 4);
}

void AdvanceProgress()
{
    // Moves the offset on by one pass's span and keeps the span, so each call advances progress by
    // one pass.
    MP_SetProgressTriple(MP_GetProgressHandle(), MP_GetProgressOffset() + MP_GetProgressSpan(),
                         MP_GetProgressSpan());
}

// The 2N passes on the work image; false when a pass fails.
bool RunIterations(int32_t w, int32_t h, uint16_t* src, int32_t sbpp, int32_t dbpp,
                   const MP_Params* params, const SIterSettings& s, uint16_t* plane,
                   uint16_t* chroma, uint16_t* work)
{
    // Maps strength 0..1 onto 0.01..1.
    const float q = 0.99f * MP_ReadTMControls(params).strength + 0.01f;
    MP_Params copy;
    for (int32_t k = 1; k <= s.iterations; ++k) {
        // The copy is refreshed from the caller's parameters on each iteration, because both
        // setting steps overwrite rows of it.
        std::memcpy(&copy, params, sizeof(MP_Params));
        IterationSettings(copy, s);
        // The first pass reads the source. Later passes and every soft pass work in place on the
        // work image.
        if (MP_CalcTMIterationPass(w, h, k == 1 ? src : work, work, sbpp, dbpp, &copy, plane,
                                   chroma) != MP_SUCCESS)
            return false;
        AdvanceProgress();
        SoftSettings(copy, s, k, q);
        // The plane buffer is reused as the soft pass's signed 16-bit plane.
        if (s.soft(w, h, work, work, sbpp, dbpp, &copy, reinterpret_cast<int16_t*>(plane),
                   chroma) != MP_SUCCESS)
            return false;
        AdvanceProgress();
    }
    return true;
}

int32_t RunIterative(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                     MP_Params* params, const SIterSettings& s)
{
    if (!params || !src || !dst || sbpp != 6 || dbpp != 6)
        return MP_OUTOFMEMORY;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const size_t pixels = MP_PixelCount(w, h);
    // These buffers are the caller's scratch for the passes. Each is freed on every path, since
    // freeing null does nothing.
    auto* plane = static_cast<uint16_t*>(std::malloc(pixels * 2));
    auto* chroma = static_cast<uint16_t*>(std::malloc(pixels * 6));
    auto* work = static_cast<uint16_t*>(std::malloc(pixels * size_t(dbpp)));
    bool ok = plane && chroma && work;
    if (ok) {
        // Divides the span over the passes: 4 iterations x 2 gives 8, and 10 x 2 gives 20.
        MP_SetProgressTriple(MP_GetProgressHandle(), MP_GetProgressOffset(),
                             MP_GetProgressSpan() / s.spanDivisor);
        ok = RunIterations(w, h, src, sbpp, dbpp, params, s, plane, chroma, work);
    }
    if (ok) {
        // The mask uses the caller's curve row 5, not the copies' flat curve.
        MP_CalcTMIterMask(w, h, src, work, params);
        // The passes last prepared geometry from a copy whose row 7 was cleared, so it is prepared
        // again for the caller's parameters.
        ok = MP_PrepareGeometry(w, h, MP_TM_GEOMETRY_ROW, params) == MP_SUCCESS;
    }
    if (ok) {
        // The work image is passed as the third buffer of the final blend, which writes dst using
        // the caller's layer row.
        MP_StartTMJob(w, h, src, dst, work, params);
        MP_FrameFinalBlend(g_tmJob);
    }
    std::free(plane);
    std::free(chroma);
    std::free(work);
    return ok ? MP_SUCCESS : MP_OUTOFMEMORY;
}

}  // namespace

void MP_CalcTMIterMask_Rows(TaskFuncParams t)
{
    const STMJobContext& c = g_tmJob;
    const MP_Params* p = t.params;
    // The weights are scaled by 16383. The shifted sum is taken modulo 65536 as the mask index.
    const int64_t wr = MP_TMFixedWeight(p->lumr, 16383.0f);
    const int64_t wg = MP_TMFixedWeight(p->lumg, 16383.0f);
    const int64_t wb = MP_TMFixedWeight(p->lumb, 16383.0f);
    const float* mask = MP_GetTextureMaskTable();
    const int64_t n = int64_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* o = c.source + y * n;
        uint16_t* q = c.destination + y * n;
        for (int64_t i = 0; i < n; i += 3) {
            const int64_t index = ((wr * o[i] + wg * o[i + 1] + wb * o[i + 2]) >> 14) & 0xFFFF;
            // The mask in 14-bit fixed point: 1 keeps the processed value and 0 restores the
            // original. For example, 0.25 gives k = 4096 and v = (4096 q + 12288 o) >> 14.
            const int64_t k = MP_FloatToInt(mask[index] * 16384.0f);
            for (int64_t ch = 0; ch < 3; ++ch) {
                const int64_t v = (k * q[i + ch] + (16384 - k) * o[i + ch]) >> 14;
                q[i + ch] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
            }
        }
    }
}

void MP_CalcTMIterMask(int32_t w, int32_t h, uint16_t* original, uint16_t* processed,
                       MP_Params* params)
{
    const float* c = params->p[MP_TM_CURVE_ROW];
    // When all six curve y values exceed 0.999, the mask is about 1 everywhere, so the processed
    // image is kept.
    if (c[1] > 0.999f && c[3] > 0.999f && c[5] > 0.999f && c[7] > 0.999f && c[9] > 0.999f &&
        c[11] > 0.999f)
        return;
    // The context is started with the original as source and the processed image as destination,
    // which the row worker reads and writes.
    MP_StartTMJob(w, h, original, processed, nullptr, params);
    // The mask table is filled before the rows that read it through MP_GetTextureMaskTable.
    MP_RunTablePass(MP_calcPixelStructureDouble_Lut, g_tmTask);
    MP_RunRowBands(MP_CalcTMIterMask_Rows, g_tmTask, w, h, -1);
}

int32_t MP_calcPixelTMitercontrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* p)
{
    return RunIterative(w, h, src, dst, sbpp, dbpp, p,
                        {4, 8.0f, 0.4f, false, true, MP_CalcSoftDetailPass});
}

int32_t MP_calcPixelTMiterbrillance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p)
{
    return RunIterative(w, h, src, dst, sbpp, dbpp, p,
                        {4, 8.0f, 0.25f, false, false, MP_CalcSoftContrastPass});
}

int32_t MP_calcPixelTMiterHDcontrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p)
{
    return RunIterative(w, h, src, dst, sbpp, dbpp, p,
                        {10, 20.0f, 0.16f, true, true, MP_CalcSoftDetailPass});
}

int32_t MP_calcPixelTMiterHDbrillance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p)
{
    return RunIterative(w, h, src, dst, sbpp, dbpp, p,
                        {10, 20.0f, 0.1f, true, false, MP_CalcSoftContrastPass});
}
