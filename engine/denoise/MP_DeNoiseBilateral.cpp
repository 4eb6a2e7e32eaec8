// Kernel entries of the bilateral colour-noise kernels: size and step from
// the radius slider, buffers, luminance plane, Gaussian and lookup tables,
// then the filter pass in row bands with the core's final blend.
#include "MP_DeNoiseBilateral.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_BilateralFootprint.h"
#include "denoise/MP_DeNoiseBilateralBuffers.h"
#include "denoise/MP_DifferenceTables.h"

#include <algorithm>
#include <cstdint>

namespace {

// How the radius slider becomes the kernel size k and the step n.
enum class ERadiusRule {
    Wide,   // k = p0 x 500, step from the block's loop step
    Flat,   // k = p0 x 50, the same step
    Colour  // k = p0 x 50 / 3 rounded down to a multiple of 4, step 4
};

struct SBilateralKernel {
    ERadiusRule rule;
    MP_TaskFunc lut;
    MP_TaskFunc blendRows;
    MP_TaskFunc plainRows;
    bool gauss;           // Gaussian spatial weights
    bool planeInScratch;  // plane in the scratch buffer, result straight into the destination
    int32_t progressEvery;
};

const SBilateralKernel kColorClouds = {ERadiusRule::Wide,
                                       MP_calcPixelColorClouds_Lut,
                                       MP_calcPixelColorClouds_Rows1,
                                       MP_calcPixelColorClouds_Rows2,
                                       true,
                                       false,
                                       1};
const SBilateralKernel kBanding = {ERadiusRule::Wide,
                                   MP_calcPixelDeNoiseBanding_Lut,
                                   MP_calcPixelDeNoiseBanding_Rows1,
                                   MP_calcPixelDeNoiseBanding_Rows2,
                                   true,
                                   false,
                                   1};
const SBilateralKernel kColour = {ERadiusRule::Colour,
                                  MP_calcPixelDeNoiseColor_Lut,
                                  MP_calcPixelDeNoiseColor_Rows1,
                                  MP_calcPixelDeNoiseColor_Rows2,
                                  true,
                                  false,
                                  4};
const SBilateralKernel kFlatten = {ERadiusRule::Flat,
                                   MP_calcPixelDeNoiseFlatten_Lut,
                                   MP_calcPixelDeNoiseFlatten_Rows1,
                                   MP_calcPixelDeNoiseFlatten_Rows2,
                                   false,
                                   true,
                                   1};

SBilateralJob g_job;
TaskFuncParams g_task;

// trunc(v) held to 0..500: a radius from a preset can neither reach past the
// footprint and Gaussian tables nor overflow.
int32_t KernelSize(long double v)
{
    if (!(v > 0.0L))
        return 0;
    return v < static_cast<long double>(MP_MAX_KERNEL_HEIGHT) ? int32_t(v) : MP_MAX_KERNEL_HEIGHT;
}

struct SSizeStep {
    int32_t k;
    int32_t n;
};

// Products in extended precision, truncated toward zero.
SSizeStep SizeAndStep(ERadiusRule rule, float radius, const MP_Params* p)
{
    const long double p0 = radius;
    const long double f = p->previewscalingfactor;
    const long double u = p->unit_kernel_multiplier;
    if (rule == ERadiusRule::Colour) {
        int32_t k = KernelSize(p0 * 50.0L / 3.0L * f * u);
        k -= k % 4;
        return k < 1 ? SSizeStep{1, 1} : SSizeStep{k, 4};
    }
    const long double scale =
        rule == ERadiusRule::Wide ? MP_MAX_BL_KERNELSIZE : MP_MAX_DN_KERNELSIZE;
    int32_t k = KernelSize(p0 * scale * f * u);
    // A step below 1 (a zero or negative loop step) would divide by zero.
    const int32_t loopstep = std::clamp(p->loopstep, 0, 1 << 20);
    const int32_t n = std::max(1, MP_calcLoopstep(loopstep, k, p->cpu_loopstep_mulitplier));
    k -= k % n;
    return {std::max(k, 1), n};
}

float Strength(float s) { return s > 0.0f ? (s < 1.0f ? s : 1.0f) : 0.0f; }

void FillJob(SBilateralJob& c, const SSizeStep& ks, float strength, int32_t w, int32_t h,
             uint16_t* src, MP_Params* p)
{
    c = SBilateralJob{};
    c.width = w;
    c.height = h;
    c.radius = ks.k;
    c.loopstep = ks.n;
    c.params = p;
    c.source = src;
    c.strength = strength;
    c.lumR = p->lumr;
    c.lumG = p->lumg;
    c.lumB = p->lumb;
    c.panorama = MP_GetPanoramaMode() != 0 ? 1 : 0;
    c.gauss = MP_GetGaussTable();
    c.reciprocal = MP_GetReciprocalTable();
    c.diffReciprocal = MP_GetDifferenceReciprocalTable();
    c.function = MP_GetFunctionTable();
    c.gradation = MP_GetGradationTable();
    MP_BilateralSetFootprint(c, p);
}

// The luminance plane in the scratch buffer and the rows written straight
// into dst.
int32_t PreparePlaneInScratch(SBilateralJob& c, SBilateralBuffers& b, uint16_t* dst, MP_Params* p)
{
    const size_t pixels = MP_PixelCount(c.width, c.height);
    if (pixels > SIZE_MAX / 6)
        return MP_OUTOFMEMORY;  // the 6-byte image would not fit in memory
    c.luminance = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 2));
    if (!c.luminance)
        return MP_OUTOFMEMORY;
    c.destination = dst;
    return MP_BilateralPrepareWrap(c, b, MP_BILATERAL_GEOMETRY_ROW, p);
}

int32_t RunBilateral(const SBilateralKernel& kernel, int32_t w, int32_t h, uint16_t* src,
                     uint16_t* dst, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    SBilateralJob& c = g_job;
    const SBilateralControls controls = MP_ReadBilateralControls(p);
    FillJob(c, SizeAndStep(kernel.rule, controls.radius, p), controls.strength, w, h, src, p);

    // The plane-in-scratch kernels write straight into dst; the others write
    // into the scratch image and copy it out when the rows are done.
    SBilateralBuffers buffers;
    if (kernel.planeInScratch) {
        const int32_t prepared = PreparePlaneInScratch(c, buffers, dst, p);
        if (prepared != MP_SUCCESS)
            return prepared;
    } else {
        const int32_t prepared =
            MP_BilateralPrepareBuffers(c, buffers, MP_BILATERAL_GEOMETRY_ROW, p);
        if (prepared != MP_SUCCESS)
            return prepared;
    }

    g_task = TaskFuncParams{};
    g_task.params = p;
    g_task.context = &c;
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, g_task, w, h);
    // The table covers every column a footprint row reaches (the block's
    // widths may be those of the radius before it was cut to the step).
    if (kernel.gauss)
        MP_FillGaussTable(std::max(c.radius, c.reach), 65535.0f / float(2 * c.radius * c.radius));
    MP_RunTablePass(kernel.lut, g_task, MP_LUT_SIZE);
    const bool blend = MP_KernelBlends(p, MP_BILATERAL_LAYER_ROW, w, h);
    MP_RunRowBandsQueued(blend ? kernel.blendRows : kernel.plainRows, g_task, w, h,
                         kernel.progressEvery);
    if (!kernel.planeInScratch)
        MP_BilateralCopyOut(buffers, dst);
    return MP_SUCCESS;
}

}  // namespace

SBilateralControls MP_ReadBilateralControls(const MP_Params* params)
{
    return {params->p[0][0], Strength(params->p[1][0])};
}

// Half-widths of rows -k..k from the block, held to 0..500, and their widest.
void MP_BilateralSetFootprint(SBilateralJob& c, const MP_Params* p)
{
    c.reach = 0;
    for (int32_t dy = -c.radius; dy <= c.radius; ++dy) {
        const int32_t i = MP_MAX_KERNEL_HEIGHT + dy;
        const int32_t l = std::clamp<int32_t>(p->lx[i], 0, MP_MAX_KERNEL_HEIGHT);
        c.halfWidth[i] = l;
        c.reach = std::max(c.reach, l);
    }
}

int32_t MP_BilateralKernelSize(long double v) { return KernelSize(v); }

SBilateralSizeStep MP_BilateralWideSizeStep(const MP_Params* p)
{
    const SSizeStep s = SizeAndStep(ERadiusRule::Wide, MP_ReadBilateralControls(p).radius, p);
    return {s.k, s.n};
}

int32_t MP_calcPixelColorClouds(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                int32_t, MP_Params* p)
{
    return RunBilateral(kColorClouds, w, h, src, dst, p);
}

int32_t MP_calcPixelDeNoiseBanding(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                   int32_t, MP_Params* p)
{
    return RunBilateral(kBanding, w, h, src, dst, p);
}

int32_t MP_calcPixelDeNoiseColor(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* p)
{
    return RunBilateral(kColour, w, h, src, dst, p);
}

int32_t MP_calcPixelDeNoiseFlatten(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                   int32_t, MP_Params* p)
{
    return RunBilateral(kFlatten, w, h, src, dst, p);
}
