// The tone-mapping iteration pass.
#include "tonemapping/MP_TMIterationPass.h"

#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "tonemapping/MP_TMWorkers.h"

#include <cmath>

namespace {

// The compressed colour times the gain of the window mean.
struct SIterationMap : STMMapDefaults {
    static constexpr bool kMean = true;
    static constexpr int kCentreFromColour = 2;
    static constexpr bool kFixedRadius1 = true;
    static MP_RGB Map(const STMPixel& px, ETMWorker)
    {
        // The gain is looked up at the window mean m scaled to 16 bits. A mean equal to the
        // strength gives a gain of 1.
        const float g = MP_TMKernelTable()[MP_TMWrapIndex(px.m * 65535.0f)];
        return {g * px.cb.r, g * px.cb.g, g * px.cb.b};
    }
};

}  // namespace

// T[0] = 1 - s; T[i] = (x/s)^0.0625 s² / x + 1 - s at x = i/65535: 1 where the
// mean equals s, above 1 for darker means, below for brighter ones.
void MP_CalcTMIterationPass_Lut(TaskFuncParams t)
{
    // g_tmJob.strength is already set by MP_PrepareTMPass before this table pass runs.
    MP_TMFillRange(t.begin, t.end);
    MP_TMFillCurve(t.begin, t.end, t.params);
    const float s = g_tmJob.strength;
    float* T = MP_TMKernelTable();
    for (int32_t i = t.begin; i < t.end; ++i) {
        // i = 0 is handled apart, because x = 0 would divide by zero.
        if (i == 0) {
            T[i] = 1.0f - s;
            continue;
        }
        const float x = float(i) * MP_INV65535;
        // With s = 0.5 and x = 0.25, p is about 0.958 and T is about 0.958 + 0.5 = 1.458.
        const float p = float(std::pow(double(x / s), 0.0625));
        T[i] = p * (s * s) / x + (1.0f - s);
    }
}

int32_t MP_CalcTMIterationPass(int32_t w, int32_t h, const uint16_t* source, uint16_t* destination,
                               int32_t srcBpp, int32_t dstBpp, MP_Params* params,
                               uint16_t* luminance, uint16_t* chroma)
{
    if (!params || !source || !destination)
        return MP_OUTOFMEMORY;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    // The geometry result is not checked here.
    MP_PrepareGeometry(w, h, MP_TM_GEOMETRY_ROW, params);
    if (!luminance || !chroma)
        return MP_OUTOFMEMORY;
    // Maps strength 0..1 onto 0.001..1, so x / s in the gain table stays finite.
    const float s = 0.999f * MP_ReadTMControls(params).strength + 0.001f;
    const MP_TaskFunc table = MP_CalcTMIterationPass_Lut;
    if (!MP_PrepareTMPass(w, h, source, destination, srcBpp, dstBpp, params, luminance, chroma, s,
                          false, &table, 1))
        return MP_OUTOFMEMORY;
    g_tmTask.params = params;
    g_tmTask.context = &g_tmJob;
    using Workers = STMWorkers<SIterationMap>;
    // -1 reports no progress. The iterative kernels advance progress themselves.
    MP_RunRowBands(MP_ChooseTMWorker(params, Workers::Masked, Workers::Plain, Workers::Radius1),
                   g_tmTask, w, h, -1);
    MP_ReleaseTMPass();
    return MP_SUCCESS;
}
