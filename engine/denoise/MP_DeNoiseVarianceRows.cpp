// Band workers of the variance denoise: the weighted footprint sums of a
// pixel, the detail measure I and the mix of the weighted mean with the
// pixel's own colour.
#include "MP_DeNoiseVariance.h"

#include "MP_Blend.h"
#include "MP_BlendRows.h"
#include "common/MP_FootprintSums.h"

namespace {

inline const SVarianceJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SVarianceJob*>(t.context);
}

// f = (1 - I) x S / Sw + I x c0 per channel, I = Sp / Sw.
inline MP_RGB Filtered(const SFootprintSums& s, MP_RGB o)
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
                       int32_t y, const SFootprintSums& sums)
{
    const uint16_t* sp = c.source + 3 * i;
    uint16_t* dst = c.destination + 3 * i;
    const float v = c.gradation[c.luminance[i]];
    if constexpr (Blend) {
        MP_BlendPixel(bs, x, y, MP_LoadRGB(sp), dst,
                      [&](MP_RGB o) { return MP_ApplyCurve(o, Filtered(sums, o), v); });
    } else {
        const MP_RGB o = {float(sp[0]), float(sp[1]), float(sp[2])};
        const MP_RGB e = MP_ApplyCurve(o, Filtered(sums, o), v);
        dst[0] = Store16(e.r);
        dst[1] = Store16(e.g);
        dst[2] = Store16(e.b);
    }
}

// The footprint sums of every pixel (channels in 0..1 for the blending
// worker, in 16-bit units for the plain one), then its result.
template <bool Blend>
void VarianceRows(const TaskFuncParams& t)
{
    const SVarianceJob& c = Job(t);
    MP_BlendSetup bs;
    if constexpr (Blend)
        bs = MP_GetBlendSetup(t.params, MP_VARIANCE_LAYER_ROW, c.width, c.height);
    MP_FootprintRows<Blend, true>(c, t, c.diffReciprocal, c.power,
                                  [&](int32_t x, int32_t y, size_t i, const SFootprintSums& s) {
                                      StorePixel<Blend>(c, bs, i, x, y, s);
                                  });
}

}  // namespace

void MP_calcPixelDeNoiseVariance_Rows1(TaskFuncParams t) { VarianceRows<true>(t); }
void MP_calcPixelDeNoiseVariance_Rows2(TaskFuncParams t) { VarianceRows<false>(t); }
