// Placeholders for the kernels the kernel list marks notbuilt. When a kernel
// lands, change its notbuilt to built in MP_KernelList.h; nothing changes
// here.
#include "MP_KernelStubs.h"
#include "MP_Kernels.h"

#include <cstdio>

int32_t MP_KernelNotBuilt(const char* kernelName)
{
    std::fprintf(stderr, "%s: kernel not built\n", kernelName);
    return MP_NOTBUILT;
}

#define MP_KERNEL_STATE_built(name)
#define MP_KERNEL_STATE_notbuilt(name) MP_KERNEL_NOT_BUILT(name)
#define MP_KERNEL(name, state, device) MP_KERNEL_STATE_##state(name)
#include "MP_KernelList.h"
#undef MP_KERNEL
