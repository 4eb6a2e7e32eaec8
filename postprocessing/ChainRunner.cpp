// The residency tests that keep consecutive device kernels' image on the
// device, the effect test behind them, and the locked entry of a chain run
// (the run itself: ChainRun.cpp).
#include "CPostProcessing.h"
#include "model/EngineRunLock.h"
#include "ChainRunState.h"

#include "MP_Classify.h"

#include <algorithm>
#include <cstring>
#include <memory>

// Tests the engine's list of kernels the scheduler keeps on the CPU for one kernel name.
bool kernelOnCPU(const char* kernel) { return MP_KernelIsCPUOnly(kernel) != 0; }

// Builds a zeroed parameter block from the operator's rows and asks the engine whether the kernel
// changes the image with those values. Only the first MP_MAX_PARAMETER rows are copied; extra rows
// are dropped and rows the operator lacks stay zero.
bool CPostProcessing::operatorHasEffect(const SPostProcessingOperator& op)
{
    auto params = std::make_unique<MP_Params>();
    std::memset(params.get(), 0, sizeof(MP_Params));
    const int rows = std::min<int>(int(op.parameters.size()), MP_MAX_PARAMETER);
    for (int k = 0; k < rows; ++k)
        std::memcpy(params->p[k], op.parameters[k].pfValues, sizeof(params->p[k]));
    return MP_KernelHasEffect(op.kernel.toLatin1().constData(), params.get()) != 0;
}

// Walks back from the operator before index to the last kernel that ran. Within one operator it
// tests black/white point, then the operator's own kernel, then local contrast, which is the
// reverse of nextKernelOnCPU. Inactive operators, and active ones with no effect and neither
// extra, are skipped. With nothing found the image counts as on the CPU.
bool CPostProcessing::previousKernelOnCPU(int index) const
{
    // The clamp lets an index past the end start at the last operator.
    for (int m = std::min<int>(index, int(operators.size())) - 1; m >= 0; --m) {
        const SPostProcessingOperator& op = operators[m];
        if (!op.bActive)
            continue;
        if (op.bCalcBW)
            return kernelOnCPU(kBwPointKernel);
        if (operatorHasEffect(op))
            return kernelOnCPU(op.kernel.toLatin1().constData());
        if (op.iprecalcSmooth > 0)
            return kernelOnCPU(kLocalContrastKernel);
    }
    return true;
}

// Scans forward from index + 1 to the next kernel that will run: the local contrast pre-pass
// first, then the operator's kernel if it has an effect, then black/white point. Running off the
// end counts as the CPU.
bool CPostProcessing::nextKernelOnCPU(int index) const
{
    // A negative index starts the scan at operator 0.
    for (int m = std::max(index + 1, 0); m < operators.size(); ++m) {
        const SPostProcessingOperator& op = operators[m];
        if (!op.bActive)
            continue;
        if (op.iprecalcSmooth > 0)
            return kernelOnCPU(kLocalContrastKernel);
        if (operatorHasEffect(op))
            return kernelOnCPU(op.kernel.toLatin1().constData());
        if (op.bCalcBW)
            return kernelOnCPU(kBwPointKernel);
    }
    return true;
}

int32_t CPostProcessing::Process(int fullWidth, int fullHeight, bool thumbnail)
{
    // The engine run lock is held for the whole run, so a main render and a thumbnail run never
    // interleave. The run object lives only inside this call.
    const CEngineRunGuard locker(&engineRunLock());
    CChainRun run(*this, fullWidth, fullHeight, thumbnail);
    return run.execute();
}

int32_t CPostProcessing::ProcessThumbnail(uint16_t* buffer, int width, int height, int fullWidth,
                                          int fullHeight, const std::atomic<bool>* stop,
                                          IPostProcessingHost* host)
{
    const CEngineRunGuard locker(&engineRunLock());
    CChainRun run(*this, buffer, width, height, fullWidth, fullHeight, stop, host);
    return run.execute();
}
