// Runs an engine kernel by name over a whole image through the kernel
// scheduler. Tests install a runner of their own to record the calls.
#pragma once

#include "MP_Core.h"

#include <cstdint>
#include <functional>

// Progress of a kernel run: the level's handle (-1: none), offset and span.
struct SKernelProgress
{
    int32_t handle = -1;
    float offset = 0.0f;
    float span = 0.0f;
};

using KernelRunner =
    std::function<int32_t(const char* name, int32_t width, int32_t height, uint16_t* source,
                          uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                          MP_Params* params, const SKernelProgress& progress)>;

// Whole RGB48 image, upload and download on.
int32_t runKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                  uint16_t* destination, MP_Params* params, const SKernelProgress& progress = {});
// An empty runner restores the scheduler.
void setKernelRunner(KernelRunner runner);

// A parameter block with zeroed control rows, loop step 1 and the engine's
// kernel exponent and luminance weights, for full-size images.
void initKernelParams(MP_Params* params);
