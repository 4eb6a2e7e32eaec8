// Entry and table worker of the variance denoise.
#include "MP_DeNoiseVariance.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_BilateralFootprint.h"
#include "common/MP_SharedRows.h"
#include "denoise/MP_DeNoiseBilateralBuffers.h"
#include "denoise/MP_DifferenceTables.h"

#include <algorithm>
#include <cstdint>

namespace {

// Single job record reused by every call; its address goes to the workers as t.context, so each
// call overwrites the previous call's fields.
SVarianceJob g_job;

void FillJob(SVarianceJob& c, int32_t w, int32_t h, uint16_t* src, MP_Params* p)
{
    // Resetting first means every field not set below starts from its default, not from the last
    // call's values.
    c = SVarianceJob{};
    c.width = w;
    c.height = h;
    const SVarianceControls controls = MP_ReadVarianceControls(p);
    c.radius = controls.radius;
    c.loopstep = 1;
    c.params = p;
    c.source = src;
    // The sharpness becomes gammaExponent, the exponent the table pass gives the difference power
    // table.
    c.gammaExponent = controls.sharpness;
    c.lumR = p->lumr;
    c.lumG = p->lumg;
    c.lumB = p->lumb;
    c.panorama = MP_GetPanoramaMode() != 0 ? 1 : 0;
    c.gauss = MP_GetGaussTable();
    c.diffReciprocal = MP_GetDifferenceReciprocalTable();
    c.power = MP_GetDifferencePowerTable();
    c.gradation = MP_GetGradationTable();
    MP_BilateralSetFootprint(c, p);
}

}  // namespace

SVarianceControls MP_ReadVarianceControls(const MP_Params* params)
{
    // With p0 0.5, a scaling factor of 1 and a multiplier of 1, r is 25 and the radius 25; p0 0
    // gives r 0 and so radius 1.
    const float r = params->p[0][0] * float(MP_MAX_DN_KERNELSIZE) * params->previewscalingfactor *
                    params->unit_kernel_multiplier;
    // Below 1 is also a value that is not a number.
    const int32_t radius =
        !(r >= 1.0f) ? 1 : (r < float(MP_MAX_KERNEL_HEIGHT) ? int32_t(r) : MP_MAX_KERNEL_HEIGHT);
    return {radius, MP_DeNoiseVarianceSharpness(params->p[1][0])};
}

SIterativeControls MP_ReadIterativeControls(const MP_Params* params)
{
    const float s = params->p[2][0];
    // s == s fails only for NaN, which becomes 0 before the clamp.
    return {params->p[0][0], MP_DeNoiseIterativePassCount(params->p[1][0]),
            MP_ClampF(s == s ? s : 0.0f, 0.0f, 1.0f)};
}

int32_t MP_DeNoiseVarianceRadius(const MP_Params* p) { return MP_ReadVarianceControls(p).radius; }

float MP_DeNoiseVarianceSharpness(float control)
{
    const float x = control > 0.0f ? (control < 1.0f ? control : 1.0f) : 0.0f;
    // NaN fails both comparisons and counts as 0; x 0 gives 0.001, x 0.5 gives 0.5005, x 1 gives
    // 1.
    return x * 0.999f + 0.001f;
}

int32_t MP_DeNoiseIterativePassCount(float control)
{
    const float x = control > 0.0f ? (control < 1.0f ? control : 1.0f) : 0.0f;
    // x 0.5 gives trunc(5.5) = 5 passes, x 1 gives 10.
    return std::max(1, int32_t(x * 9.0f + 1.0f));
}

void MP_calcPixelDeNoiseVariance_Lut(TaskFuncParams t)
{
    const int32_t begin = std::max(0, t.begin);
    const int32_t end = std::min(MP_LUT_SIZE, t.end);
    // A band lying past the table's end comes out empty and returns.
    if (begin >= end)
        return;
    const float* r = t.params->p[MP_VARIANCE_CURVE_ROW];
    MP_FillSplineLut(begin, end, MP_GetGradationTable(), r[0], r[2], r[4], r[6], r[8], r[10], r[1],
                     r[3], r[5], r[7], r[9], r[11]);
    const auto* c = static_cast<const SPostJobContext*>(t.context);
    MP_FillDifferenceTables(begin, end, c->gammaExponent);
}

int32_t MP_calcPixelDeNoiseVariance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                    int32_t, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    // An empty image is a success with dst untouched.
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    SVarianceJob& c = g_job;
    FillJob(c, w, h, src, p);

    SBilateralBuffers buffers;
    const int32_t prepared = MP_BilateralPrepareBuffers(c, buffers, MP_VARIANCE_GEOMETRY_ROW, p);
    // A failed buffer setup returns its code before any table or plane is touched.
    if (prepared != MP_SUCCESS)
        return prepared;

    TaskFuncParams t;
    t.params = p;
    t.context = &c;
    // The luminance plane must exist before the band workers run, since they look up the gradation
    // table by each pixel's luminance.
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, t, w, h);
    // The table covers every column a footprint row reaches (the block's odd
    // widths can be one wider than the radius).
    MP_FillGaussTable(std::max(c.radius, c.reach), 65535.0f / float(2 * c.radius * c.radius));
    // The Gaussian, gradation and difference tables are all filled before the bands read them.
    MP_RunTablePass(MP_calcPixelDeNoiseVariance_Lut, t, MP_LUT_SIZE);
    const bool blend = MP_KernelBlends(p, MP_VARIANCE_LAYER_ROW, w, h);
    MP_RunRowBands(blend ? MP_calcPixelDeNoiseVariance_Rows1 : MP_calcPixelDeNoiseVariance_Rows2, t,
                   w, h, 1);
    MP_BilateralCopyOut(buffers, dst);
    return MP_SUCCESS;
}
