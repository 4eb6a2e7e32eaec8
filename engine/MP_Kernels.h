// The kernel entries of the engine, one per dispatcher name. Each runs one
// image kernel on the calling thread: width, height, source and destination
// (RGB48 unless the kernel says otherwise; they may be the same buffer), the
// source and destination bytes per pixel, and the parameter block. Returns
// MP_SUCCESS, MP_OUTOFMEMORY (destination untouched) or, for a kernel that
// is not part of this build, MP_NOTBUILT.
#pragma once

#include "MP_Core.h"

#include <cstdint>

#define MP_KERNEL(name, state, device)                                                           \
    int32_t MP_calcPixel##name(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, \
                               int32_t dbpp, MP_Params* p);
#include "MP_KernelList.h"
#undef MP_KERNEL
