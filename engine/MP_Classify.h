// Kernel classification: how the scheduler treats a kernel by name (whether
// its controls change the image, whether it needs the whole image, whether
// it must run on the CPU, how far it reads, how its loop step scales), and
// the kernel CPU flags set by the kernel speed check.
//
// Names are matched by the engine's rule (a given name matches every table
// name that begins with it; the last match decides). A name outside the
// tables gets the default: effect 1, whole image 0, CPU-only 0, tone
// mapping 0, original 0, radius 500, loop-step factor 1.0.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// 0 when the kernel's controls are at their neutral values, else 1.
int32_t MP_KernelHasEffect(const char* name, const MP_Params* params);

// 1 when the kernel must run on the whole image in one piece.
int32_t MP_KernelNeedsWholeImage(const char* name);

// Nonzero when the kernel must run on the CPU.
int32_t MP_KernelIsCPUOnly(const char* name);

// 1 for the tone-mapping kernels.
int32_t MP_KernelIsTonemapping(const char* name);

// 1 for the kernels that read the original image.
int32_t MP_KernelNeedsOriginal(const char* name);

// Rows read above and below a pixel, before the unit kernel multiplier; may
// be 0 or negative (the scheduler raises it to at least 1).
int32_t MP_GetKernelRadius(const char* name, const MP_Params* params);

// The kernel's factor of the loop-step multiplier.
float MP_GetKernelLoopstepFactor(const char* name);

// ---------------------------------------------------------------------------
// Kernel CPU flags: 1 when the kernel runs faster on the CPU than on the
// OpenCL device. All 0 at start; written by the speed check at start-up.
// ---------------------------------------------------------------------------
enum EMPKernelCPUFlag : int32_t {
    MP_CPUFLAG_REEXPOSEPICTURE = 0,
    MP_CPUFLAG_SYNTHETICEXPOSEPICTURE,
    MP_CPUFLAG_COLORINTENSITY,
    MP_CPUFLAG_DENOISEMEDIAN,
    MP_CPUFLAG_SHARPEN,
    MP_CPUFLAG_COLORSPACECONVERSION,
    MP_CPUFLAG_DENOISELUMHD,
    MP_CPUFLAG_HDLUMSHARPEN,
    MP_CPUFLAG_HDRLUMENTROPY,
    MP_CPUFLAG_HDRLUMRGB,
    MP_CPUFLAG_HDRLINEAR,
    MP_CPUFLAG_HDRLOGLINEAR,
    MP_CPUFLAG_HDRQUADRICLINEAR,
    MP_CPUFLAG_HDRSATLIG,
    MP_CPUFLAG_COUNT
};

void MP_SetKernelCPUFlag(int32_t flag, int32_t value);  // ignored outside 0..13
int32_t MP_GetKernelCPUFlag(int32_t flag);              // 0 outside 0..13
void MP_ResetKernelCPUFlags();
// Full kernel name of a flag (for the settings file keys); null outside 0..13.
const char* MP_GetKernelCPUFlagKernel(int32_t flag);
