// Min-max denoise.
//
// Controls: row 0 strength, row 1 curve, row 2 layer combo, row 3 geometry
// sets.
#include "MP_DeNoiseMinMax.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"
#include "common/MP_Window3.h"

#include <cmath>

namespace {

constexpr int32_t kCurveRow = SMinMaxControls::kCurveRow;
constexpr int32_t kLayerRow = 2;
constexpr int32_t kGeometryRow = SMinMaxControls::kGeometryRow;
// The final blend reads layer row 2 and geometry row 3.
constexpr MP_FrameRows kFrameRows = {kLayerRow, kGeometryRow};

// The luminance field of the common head holds the scratch plane that the window gathers read.
struct SMinMaxJob : SPostJobContext {
    float strength = 0.0f;  // s
    bool pano = false;
};

SMinMaxJob g_job;

// The per-task constants of the rule: a = 10 (1 - s^4) + 1, e = s^0.25.
struct SMinMaxRule {
    // a runs from 11 at s = 0 down to about 1.394 at s = 0.99 (0.99^4 ≈ 0.9606); e runs from 0 to
    // about 0.9975.
    float a, e;
    const float* curve;
    // Filled by MP_calcPixelDeNoiseMinMax_Lut, so sum x ratio[l0] is about the window sum over
    // nine divided by l0.
    const float* ratio;  // function table: 1 / (9 (L + 0.001))
};

// The factor D of the rule for centre luminance l0, window range mn..mx and
// window sum sum (the blending worker, one pixel at a time).
inline float RuleFactor(const SMinMaxRule& r, uint16_t l0, uint16_t mn, uint16_t mx, int32_t sum)
{
    float f = 1.0f;
    // A black centre or a flat window keeps f = 1. That leaves D = 1, so the pixel is unchanged,
    // and ratio[0] is never used here.
    if (l0 > 0 && mn < mx) {
        // The range is scaled by a and capped at 1. For example, a range of 6554 at a = 11 gives
        // 1.1, so k = 1.
        const float k = std::min(1.0f, float(mx - mn) / 65535.0f * r.a);
        const float m = float(sum) * r.ratio[l0];
        // With e = 0 this gives f = 1 (no change); with e = 1 it gives k + m (1 - k), which moves
        // toward the mean ratio as the window range shrinks.
        f = 1.0f - r.e + r.e * (k + m * (1.0f - k));
    }
    const float v = r.curve[l0];
    // The curve value v mixes D toward 1: v = 0 leaves the pixel as it is, and v = 1 applies f
    // fully.
    return v * f + (1.0f - v);
}

// The same for the chunk's pixels, in loops without branches: both sides of
// each choice are computed and picked by mask.
MP_W3_CLONES void RuleFactors(const SMinMaxRule& r, const uint16_t* l0, const uint16_t* mn,
                              const uint16_t* mx, const int32_t* sum, float* __restrict d)
{
    // The table lookups are gathered first, so the arithmetic loop below reads only local arrays.
    alignas(16) float ratio[MP_W3_CHUNK], curve[MP_W3_CHUNK];
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k) {
        ratio[k] = r.ratio[l0[k]];
        curve[k] = r.curve[l0[k]];
    }
    const float a = r.a, e = r.e;
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k) {
        const float kr = float(mx[k] - mn[k]) / 65535.0f * a;
        const float kk = MP_SelectF(kr < 1.0f, kr, 1.0f);
        const float m = float(sum[k]) * ratio[k];
        const float f = 1.0f - e + e * (kk + m * (1.0f - kk));
        const float v = curve[k];
        // A bitwise & evaluates both tests. Lanes past the chunk's n pixels are computed too, but
        // only n pixels are put back.
        d[k] = v * MP_SelectF((l0[k] > 0) & (mn[k] < mx[k]), f, 1.0f) + (1.0f - v);
    }
}

template <bool Blend>
MP_W3_CLONES void MinMaxRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SMinMaxJob*>(t.context);
    const MP_BlendSetup bs =
        Blend ? MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height) : MP_BlendSetup{};
    const float s = c.strength;
    // The rule's constants are computed once per task, not per pixel.
    const SMinMaxRule rule = {10.0f * (1.0f - std::pow(s, 4.0f)) + 1.0f, std::pow(s, 0.25f),
                              MP_GetGradationTable(), MP_GetFunctionTable()};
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
            const uint16_t* sp = c.source + row + size_t(xa) * 3;
            if constexpr (!Blend) {
                // The chunk buffer takes the source pixels so that the loops
                // below keep their fixed length.
                MP_GetChunk(c.source + row, xa, n, out);
                RuleFactors(rule, rows.r1 + 1, mn, mx, sum, factor);
                MP_ExpandRGB(factor, factor3);
                for (int32_t i = 0; i < MP_W3_CHUNK * 3; ++i)
                    out[i] = MP_Store16(factor3[i] * float(out[i]));
                // Only the chunk's n pixels reach the destination row.
                MP_PutChunk(c.destination + row, xa, n, out);
                continue;
            }
            for (int32_t k = 0; k < n; ++k) {
                uint16_t* d = c.destination + row + size_t(xa + k) * 3;
                const MP_RGB o = MP_LoadRGB(sp + 3 * k);
                const float g = MP_BlendGeometry(bs, xa + k, y);
                // Where the geometry weight is zero or below, the source pixel is copied and the
                // rule is skipped.
                if (g <= 0.0f) {
                    MP_StoreRGB(d, o);
                    continue;
                }
                const float f = RuleFactor(rule, rows.r1[k + 1], mn[k], mx[k], sum[k]);
                // The effect colour is the source pixel scaled by D, blended by the layer combo at
                // weight g.
                MP_BlendStore(bs, o, {f * o.r, f * o.g, f * o.b}, g, d);
            }
        }
    }
}

}  // namespace

void MP_calcPixelDeNoiseMinMax_Lut(TaskFuncParams t)
{
    const float* r = t.params->p[kCurveRow];
    float* ratio = MP_GetFunctionTable();
    MP_FillSplineLut(t.begin, t.end, MP_GetGradationTable(), r[0], r[2], r[4], r[6], r[8], r[10],
                     r[1], r[3], r[5], r[7], r[9], r[11]);
    // The range is held to 0..MP_LUT_SIZE. For example, ratio[100] = 0.111111 / 100.001 ≈ 0.00111,
    // while ratio[0] is about 111.1.
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i)
        ratio[i] = 0.111111f / (float(i) + 0.001f);
}

void MP_calcPixelDeNoiseMinMax_Rows1(TaskFuncParams t) { MinMaxRows<true>(t); }
void MP_calcPixelDeNoiseMinMax_Rows2(TaskFuncParams t) { MinMaxRows<false>(t); }

float MP_MinMaxStrength(float control)
{
    // For example, control 0.5 gives 0.99 x 0.8409 ≈ 0.8325, and control 1 gives 0.99.
    return 0.99f * std::pow(MP_ControlIn(control, 0.0f, 1.0f), 0.25f);
}

SMinMaxControls MP_ReadMinMaxControls(const MP_Params* params)
{
    return {MP_MinMaxStrength(params->p[0][0])};
}

int32_t MP_calcPixelDeNoiseMinMax(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    SMinMaxJob& c = g_job;
    c = SMinMaxJob{};
    const MP_FrameStart start = MP_BeginFrame(c, kFrameRows, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    // One 16-bit luminance per pixel, in the shared scratch buffer; it is not freed here.
    c.luminance =
        static_cast<uint16_t*>(MP_GetScratchBuffer(MP_PixelCount(w, h) * sizeof(uint16_t)));
    if (!c.luminance)
        return MP_OUTOFMEMORY;
    c.strength = MP_ReadMinMaxControls(params).strength;
    c.pano = MP_GetPanoramaMode() != 0;
    // The plane must be built from the source before the row workers gather windows from it.
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, MP_FrameRecord(c), w, h);
    // The gradation and ratio tables are filled before any row worker reads them.
    MP_FrameRunTable(MP_calcPixelDeNoiseMinMax_Lut, c);
    MP_FrameRunRows(MP_calcPixelDeNoiseMinMax_Rows2, MP_calcPixelDeNoiseMinMax_Rows1, c, 8);
    return MP_SUCCESS;
}
