// Band workers of the variance denoise: the weighted footprint sums of a
// pixel, the detail measure I and the mix of the weighted mean with the
// pixel's own colour.
#include "MP_DeNoiseVariance.h"

#include "MP_Blend.h"
#include "common/MP_BilateralFootprint.h"

namespace
{

inline const SVarianceJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SVarianceJob*>(t.context);
}

// Weight sum, weighted power sum and weighted channel sums of a footprint.
struct SVarianceSums {
    float w = 0.0f;
    float p = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// The sums of the L pixels (x + j, y) with centre luminances l0[j];
// channel values in 16-bit units, or (Unit) in 0..1. L > 1 only where all of
// them lie inside (MP_BilateralInside); each pixel's sums are taken in the
// same order as alone, so grouping never changes a result.
template <int L, bool Unit>
inline void Sums(const SVarianceJob& c, int32_t x, int32_t y, const int32_t* l0, SVarianceSums* out)
{
    const uint16_t* plane = c.luminance;
    const uint16_t* src = c.source;
    const float* rcp = c.diffReciprocal;
    const float* power = c.power;
    // One array per sum, so that the lanes of a sum can share a register.
    float sw[L] = {}, sp[L] = {}, sr[L] = {}, sg[L] = {}, sb[L] = {};
    auto visit = [&](float gauss, size_t i) {
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) {
            const int32_t d = int32_t(plane[i + size_t(j)]) - l0[j];
            const float w = gauss * rcp[d];
            const uint16_t* px = src + 3 * (i + size_t(j));
            sw[j] += w;
            sp[j] += power[d] * w;
            if constexpr (Unit) {
                sr[j] += w * MP_SampleToFloat(px[0]);
                sg[j] += w * MP_SampleToFloat(px[1]);
                sb[j] += w * MP_SampleToFloat(px[2]);
            } else {
                sr[j] += w * float(px[0]);
                sg[j] += w * float(px[1]);
                sb[j] += w * float(px[2]);
            }
        }
    };
    const SFootprintRows rows = MP_BilateralFootprintRows(c, y);
    if constexpr (L == 1)
        MP_BilateralWalk(c, x, y, rows, visit);
    else
        MP_BilateralWalkInside(c, x, y, rows, visit);
    for (int j = 0; j < L; ++j)
        out[j] = {sw[j], sp[j], sr[j], sg[j], sb[j]};
}

// f = (1 - I) x S / Sw + I x c0 per channel, I = Sp / Sw.
inline MP_RGB Filtered(const SVarianceSums& s, MP_RGB o)
{
    const float i = s.p / s.w;
    const float k = 1.0f - i;
    return {k * s.r / s.w + i * o.r, k * s.g / s.w + i * o.g, k * s.b / s.w + i * o.b};
}

// trunc(v) of a value in 16-bit units, held to 0..65535 (a NaN gives 0).
inline uint16_t Store16(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v < 65535.0f ? uint16_t(int32_t(v)) : uint16_t(65535);
}

// Result of pixel i (plane index) at column x of row y from its sums.
template <bool Blend>
inline void StorePixel(const SVarianceJob& c, const MP_BlendSetup& bs, size_t i, int32_t x,
                       int32_t y, const SVarianceSums& sums)
{
    const uint16_t* sp = c.source + 3 * i;
    uint16_t* dst = c.destination + 3 * i;
    const float v = c.gradation[c.luminance[i]];
    if constexpr (Blend) {
        const MP_RGB o = MP_LoadRGB(sp);
        const float op = MP_BlendGeometry(bs, x, y);
        if (op <= 0.0f) {
            MP_StoreRGB(dst, o);
            return;
        }
        MP_BlendStore(bs, o, MP_ApplyCurve(o, Filtered(sums, o), v), op, dst);
    } else {
        const MP_RGB o = {float(sp[0]), float(sp[1]), float(sp[2])};
        const MP_RGB e = MP_ApplyCurve(o, Filtered(sums, o), v);
        dst[0] = Store16(e.r);
        dst[1] = Store16(e.g);
        dst[2] = Store16(e.b);
    }
}

// Pixels at least the footprint's reach from both side edges need neither
// the column cut nor the wrap; they go in groups of kGroup.
constexpr int kGroup = 8;

template <bool Blend>
void VarianceRows(const TaskFuncParams& t)
{
    const SVarianceJob& c = Job(t);
    MP_BlendSetup bs;
    if constexpr (Blend)
        bs = MP_GetBlendSetup(t.params, MP_VARIANCE_LAYER_ROW, c.width, c.height);
    SVarianceSums sums[kGroup];
    int32_t l0[kGroup];
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(c.width);
        int32_t x = 0;
        while (x < c.width) {
            const int32_t n = MP_BilateralInside(c, x, kGroup) ? kGroup : 1;
            for (int32_t j = 0; j < n; ++j)
                l0[j] = c.luminance[row + size_t(x + j)];
            if (n == kGroup)
                Sums<kGroup, Blend>(c, x, y, l0, sums);
            else
                Sums<1, Blend>(c, x, y, l0, sums);
            for (int32_t j = 0; j < n; ++j)
                StorePixel<Blend>(c, bs, row + size_t(x + j), x + j, y, sums[j]);
            x += n;
        }
    }
}

}  // namespace

void MP_calcPixelDeNoiseVariance_Rows1(TaskFuncParams t) { VarianceRows<true>(t); }
void MP_calcPixelDeNoiseVariance_Rows2(TaskFuncParams t) { VarianceRows<false>(t); }
