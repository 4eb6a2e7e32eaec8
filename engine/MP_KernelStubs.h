// Placeholder kernel entries for kernels not part of this build. A
// placeholder never pretends success: it writes one line naming the kernel
// to standard error and returns MP_NOTBUILT.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Writes "<kernel name>: kernel not built\n" to stderr; returns MP_NOTBUILT.
int32_t MP_KernelNotBuilt(const char* kernelName);

#define MP_KERNEL_NOT_BUILT(name)                                                        \
    int32_t MP_calcPixel##name(int32_t, int32_t, uint16_t*, uint16_t*, int32_t, int32_t, \
                               MP_Params*)                                               \
    {                                                                                    \
        return MP_KernelNotBuilt("MP_calcPixel" #name);                                  \
    }
