/*
 * Routes every kernel call through one replaceable executor. A file-local scheduler executor
 * forwards all thirteen arguments unchanged to the OpenCL manager. A non-null installed pointer
 * replaces it. The installed executor is not owned here, so it must stay alive for as long as it
 * is installed.
 */
#include "KernelExecutor.h"

#include "opencl/OpenCLManager.h"

namespace {

class CSchedulerExecutor final : public IKernelExecutor {
public:
    int32_t executeKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                          uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                          MP_Params* params, int32_t progressLevel, float progressOffset,
                          float progressSpan, bool upload, bool readBack) override
    {
        return getOpenCLManager()->executeKernel(name, width, height, source, destination,
                                                 sourceBpp, destinationBpp, params,
                                                 progressLevel, progressOffset, progressSpan,
                                                 upload, readBack);
    }
};

CSchedulerExecutor g_scheduler;
IKernelExecutor* g_pExecutor = nullptr;

}  // namespace

// A null pointer falls back to the scheduler, which is why setKernelExecutor(nullptr) restores it.
IKernelExecutor& kernelExecutor() { return g_pExecutor ? *g_pExecutor : g_scheduler; }

void setKernelExecutor(IKernelExecutor* executor) { g_pExecutor = executor; }

// Returns the scheduler even while another executor is installed. A recording executor can
// therefore forward to it without calling itself again.
IKernelExecutor& schedulerExecutor() { return g_scheduler; }
