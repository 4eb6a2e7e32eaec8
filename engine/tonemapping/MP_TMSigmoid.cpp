// Sigmoid and mean-gradient tone mapping: both look at the signed luminance
// difference between a pixel and its window.
#include "MP_Kernels.h"
#include "MP_State.h"
#include "tonemapping/MP_TMWorkers.h"

#include <cmath>

namespace {

// Length of a colour, kept above 0: sqrt(r² + g² + b² + 0.001).
inline float ColourLength(MP_RGB c)
{
    return float(std::sqrt(double(c.r * c.r + c.g * c.g + c.b * c.b + 0.001f)));
}

inline MP_RGB Scale(MP_RGB c, float f) { return {f * c.r, f * c.g, f * c.b}; }

// The luminance over a sigmoid of its logarithm, shifted by the signed
// difference to the window.
struct SSigmoidMap : STMMapDefaults {
    static constexpr bool kSigned = true;
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        const float n = ColourLength(px.cb);
        const double P = (double(1.0f / n) + 1.0) * double(px.s) * 0.5;
        const float shift = 8.0f * MP_GetLog2Table()[px.l0] - 4.0f;
        const float z = 16.0f * px.g - shift;
        const double E = std::exp(double(z));
        const float lum = float(double(px.lum0) * (E + 1.0));
        const float F = float(double(lum) * P + double(1.0f - px.s));
        return Scale(px.cb, F);
    }
};

// The reciprocal of the window mean plus a signed power of the difference.
struct SLumMeanGradMap : STMMapDefaults {
    static constexpr bool kMean = true;
    static constexpr bool kSigned = true;
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        const float* Q = MP_TMKernelTable();
        float a = 1.0f / (px.m + 0.01f);
        if (px.g >= 0.0f)
            a = a + Q[MP_TMWrapIndex(px.g * 65535.0f)];
        else
            a = a - Q[MP_TMWrapIndex(-px.g * 65535.0f)];
        const float F = px.s * a + (1.0f - px.s);
        return Scale(px.cb, F);
    }
};

}  // namespace

// R, S, C, then the mean-gradient power table Q[i] = (i/65535)^(1 - 0.5 s).
void MP_calcPixelTMlummeangrad_Lut(TaskFuncParams t)
{
    MP_CalcTMTables_Lut(t);
    const double x = 1.0 - 0.5 * double(g_tmJob.strength);
    float* Q = MP_TMKernelTable();
    for (int32_t i = t.begin; i < t.end; ++i)
        Q[i] = i == 0 ? 0.0f : float(std::pow(double(float(i) * MP_INV65535), x));
}

int32_t MP_calcPixelTMsigmoid(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* p)
{
    return MP_RunTMKernelP1<SSigmoidMap>(w, h, src, dst, sbpp, dbpp, p, false, true,
                                         MP_CalcTMTables_Lut);
}

int32_t MP_calcPixelTMlummeangrad(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* p)
{
    return MP_RunTMKernelP1<SLumMeanGradMap>(w, h, src, dst, sbpp, dbpp, p, false, true,
                                             MP_calcPixelTMlummeangrad_Lut);
}
