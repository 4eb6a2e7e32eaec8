// Intense and gradient tone mapping: a luminance-dependent power (intense),
// a pull toward the normalised colour where the window is bright and
// different (gradient luminance), and a scale by the window mean damped by
// its variation (constant gradient).
#include "MP_Kernels.h"
#include "tonemapping/MP_TMWorkers.h"

#include <cmath>

namespace {

inline MP_RGB Scale(MP_RGB c, float f) { return {f * c.r, f * c.g, f * c.b}; }

inline float PowF(float b, float e) { return float(std::pow(double(b), double(e))); }

struct SIntenseMap : STMMapDefaults {
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        // The divide is guarded, so lum0 <= 0 gives q = 0. For example, s = 0.5 and lum0 = 0.5
        // give q = 0.9 and e = 1, so the result is 0.9 x cb.
        const float q = px.lum0 > 0.0f ? 1.5f * (0.4f * px.s + 0.1f) / px.lum0 : 0.0f;
        const float e = 1.5f - px.lum0;
        // PowF works in double precision. The exponent falls from 1.5 toward 0.5 as lum0 rises
        // from 0 to 1.
        return {PowF(q * px.cb.r, e), PowF(q * px.cb.g, e), PowF(q * px.cb.b, e)};
    }
};

struct SGradLumMap : STMMapDefaults {
    static constexpr bool kMean = true;
    static constexpr bool kLumCurveMasked = true;
    static constexpr bool kLumCurvePlain = true;
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        const float tm = 0.99f * px.s;
        // The 0.01 keeps a finite at lum0 = 0, where it is 100.
        const float a = 1.0f / (px.lum0 + 0.01f);
        const float u = px.m * a * px.dist;
        const MP_RGB cb = px.cb;
        // The 0.001 under the root keeps n above zero for a black pixel, so u / n stays finite.
        const float n = float(std::sqrt(double(cb.r * cb.r + cb.g * cb.g + cb.b * cb.b + 0.001f)));
        // u weighs the normalised colour (1/n) against a gain built from tm and a.
        const float F = u / n + (0.75f * tm * a + 1.0f - tm) * (1.0f - u);
        return Scale(cb, F);
    }
};

struct SConstGradLumMap : STMMapDefaults {
    static constexpr bool kMean = true;
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        // r = dist^(1/4) through two square roots, e.g. dist = 0.0625 gives 0.5.
        const float r = float(std::sqrt(double(float(std::sqrt(double(px.dist))))));
        const float flat = 0.75f * (1.0f - r) / (px.m + 0.01f);
        // s = 0 gives F = 1, leaving the colour unchanged. s = 1 gives r + flat.
        const float F = px.s * (r + flat) + (1.0f - px.s);
        return Scale(px.cb, F);
    }
};

}  // namespace

int32_t MP_calcPixelTMintense(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* p)
{
    // Each of the three entries fills R, S and C through MP_CalcTMTables_Lut.
    return MP_RunTMKernelP1<SIntenseMap>(w, h, src, dst, sbpp, dbpp, p, false, true,
                                         MP_CalcTMTables_Lut);
}

int32_t MP_calcPixelTMgradlum(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* p)
{
    return MP_RunTMKernelP1<SGradLumMap>(w, h, src, dst, sbpp, dbpp, p, false, true,
                                         MP_CalcTMTables_Lut);
}

int32_t MP_calcPixelTMconstgradlum(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* p)
{
    return MP_RunTMKernelP1<SConstGradLumMap>(w, h, src, dst, sbpp, dbpp, p, false, true,
                                              MP_CalcTMTables_Lut);
}
