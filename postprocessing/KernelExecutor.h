// The one way the operator chain runs a kernel: the kernel scheduler's
// executeKernel with its thirteen arguments. Tests install an executor of
// their own to record names, rows, flags and progress.
#pragma once

#include "MP_Core.h"

#include <cstdint>

class IKernelExecutor {
public:
    virtual ~IKernelExecutor() = default;
    virtual int32_t executeKernel(const char* name, int32_t width, int32_t height,
                                  uint16_t* source, uint16_t* destination, int32_t sourceBpp,
                                  int32_t destinationBpp, MP_Params* params,
                                  int32_t progressLevel, float progressOffset,
                                  float progressSpan, bool upload, bool readBack) = 0;
};

// The scheduler (OpenCLManager::executeKernel) unless a test installed
// another; null restores the scheduler.
IKernelExecutor& kernelExecutor();
void setKernelExecutor(IKernelExecutor* executor);

// The scheduler's executor, for tests that record and then forward.
IKernelExecutor& schedulerExecutor();
