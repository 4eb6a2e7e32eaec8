// Tone mapping through the bilateral mean luminance of each pixel's window:
// Surreal (mean colour), Mittelwert (log-power table), Quotient (signed root
// difference) and Mittelwert-Exponent.
#include "MP_Kernels.h"
#include "MP_State.h"
#include "tonemapping/MP_TMWorkers.h"

#include <cmath>

namespace {

inline MP_RGB Scale(MP_RGB c, float f) { return {f * c.r, f * c.g, f * c.b}; }

// The window's mean colour, brightened by the pixel's luminance over the
// window's and divided by the fourth root of the mean's channel product.
struct SMeanDiffMap : STMMapDefaults {
    static constexpr bool kMean = true;
    static constexpr bool kColour = true;
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        const MP_RGB ca = px.ca;
        const float v = 1.0f / std::sqrt(std::sqrt(ca.r * ca.g * ca.b + 0.001f));
        const float k = px.s * (px.lum0 + 0.001f) / (px.m + 0.001f);
        const float kv = k * v, u = 1.0f - px.s;
        return {kv * ca.r + u * px.cb.r, kv * ca.g + u * px.cb.g, kv * ca.b + u * px.cb.b};
    }
};

// The log-power table at the window mean.
struct SMeanLogMap : STMMapDefaults {
    static constexpr bool kMean = true;
    static constexpr bool kLumCurveMasked = true;
    static MP_RGB Map(const STMPixel& px, ETMWorker kind)
    {
        const int32_t i = kind == ETMWorker::Masked ? MP_TMWrapIndex(px.m * 65535.0f)
                                                    : MP_TMWrapIndex(px.sl * (1.0f / px.sw));
        return Scale(px.cb, MP_TMKernelTable()[i]);
    }
};

// The compressed colour's direction at length (lum0 + 1)/(v + 1), v the
// mean lowered by the signed root difference.
struct SMeanLinMap : STMMapDefaults {
    static constexpr bool kMean = true;
    static constexpr bool kRoot = true;
    static constexpr bool kLumCurveMasked = true;
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        const float det = px.sq * (1.0f / px.sw);
        const float v = MP_Clamp01(px.m - det);
        const MP_RGB cb = px.cb;
        const float N = float(std::sqrt(double(cb.r * cb.r + cb.g * cb.g + cb.b * cb.b + 0.001f)));
        const float k = px.s * (px.lum0 + 1.0f) / (N * (v + 1.0f)) + (1.0f - px.s);
        return Scale(cb, k);
    }
};

// A power of the pixel's luminance over the window mean.
struct SMeanExpMap : STMMapDefaults {
    static constexpr bool kMean = true;
    static constexpr bool kLumCurveMasked = true;
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        const float e = 0.999f * px.s;
        float q = 1.0f;
        if (px.m > 0.0f)
            q = float(std::pow(double((px.lum0 + e) * 0.75f / px.m), double(1.5f * e)));
        return Scale(px.cb, q);
    }
};

void MeanDiff_Lut1(TaskFuncParams t) { MP_TMFillRange(t.begin, t.end); }
void MeanDiff_Lut2(TaskFuncParams t) { MP_TMFillCurve(t.begin, t.end, t.params); }

}  // namespace

// R, S, C and the log-power table T[i] = (log2(1 + e) / log2(1 + i/65535))^e,
// e = 0.999 s.
void MP_calcPixelTMmeanlog_Lut(TaskFuncParams t)
{
    MP_CalcTMTables_Lut(t);
    const float* L2 = MP_GetLog2Table();
    const float e = 0.999f * g_tmJob.strength;
    const float b = float(std::pow(double(L2[MP_TMWrapIndex(e * 65535.0f)]), double(e)));
    float* T = MP_TMKernelTable();
    for (int32_t i = t.begin; i < t.end; ++i)
        T[i] = b / float(std::pow(double(L2[i]), double(e)));
}

int32_t MP_calcPixelTMmeandiff(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* p)
{
    const float s = p ? 0.99f * MP_ReadTMControls(p).strength + 0.01f : 0.0f;
    STMKernelSettings settings =
        MP_TMSettings<SMeanDiffMap>(s, false, false, MeanDiff_Lut1, MeanDiff_Lut2);
    settings.workImage = true;
    return MP_RunTMKernel(w, h, src, dst, sbpp, dbpp, p, settings);
}

int32_t MP_calcPixelTMmeanlog(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* p)
{
    return MP_RunTMKernelP1<SMeanLogMap>(w, h, src, dst, sbpp, dbpp, p, true, true,
                                         MP_calcPixelTMmeanlog_Lut);
}

int32_t MP_calcPixelTMmeanlin(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* p)
{
    return MP_RunTMKernelP1<SMeanLinMap>(w, h, src, dst, sbpp, dbpp, p, true, true,
                                         MP_CalcTMTables_Lut);
}

int32_t MP_calcPixelTMmeanexp(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* p)
{
    return MP_RunTMKernelP1<SMeanExpMap>(w, h, src, dst, sbpp, dbpp, p, true, true,
                                         MP_CalcTMTables_Lut);
}
