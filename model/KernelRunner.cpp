/*
 * Routes named image kernels either to a runner installed through setKernelRunner or to the OpenCL
 * manager, always with 6, 6 as the fixed arguments. The runner lives in a function-local static
 * that starts empty. initKernelParams prepares the parameter block that callers pass in.
 */
#include "KernelRunner.h"

#include "MP_State.h"
#include "opencl/OpenCLManager.h"

#include <cstring>

namespace {

KernelRunner& installedRunner()
{
    static KernelRunner runner;
    return runner;
}

}  // namespace

int32_t runKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                  uint16_t* destination, MP_Params* params, const SKernelProgress& progress)
{
    // A runner that tests false, such as the initial empty one, falls through to OpenCL.
    if (const KernelRunner& runner = installedRunner())
        return runner(name, width, height, source, destination, 6, 6, params, progress);
    return getOpenCLManager()->executeKernel(name, width, height, source, destination, 6, 6, params,
                                             progress.handle, progress.offset, progress.span, true, true);
}

// Installing an empty runner restores the OpenCL path.
void setKernelRunner(KernelRunner runner) { installedRunner() = std::move(runner); }

void initKernelParams(MP_Params* params)
{
    // Every field is zeroed first; only the defaults that differ from zero are set afterwards.
    std::memset(params, 0, sizeof(MP_Params));
    params->loopstep = 1;
    params->kernel_exponent = MP_GetKernelExponent();
    params->previewscalingfactor = 1.0f;
    MP_GetLumWeights(&params->lumr, &params->lumg, &params->lumb);
}
