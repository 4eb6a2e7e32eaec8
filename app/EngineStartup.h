// Engine and OpenCL set-up of the start-up, with its log lines.
#pragma once

#include <QString>

// The engine with the textures folder below the current folder and the
// ideal thread count, CPU mode and its memory limit.
void initEngine();

// Tries OpenCL on the device kind of the mode (MP_CALCMODE_OPENCL_GPU or
// MP_CALCMODE_OPENCL_CPU): the probe program must exit with 0, then the
// library is loaded and the device initialised. Returns the OpenCL status:
// 0 ready, -1 failed, -2 not tried (32-bit process on a 64-bit system).
// Any failure leaves the engine forced to the CPU.
int startOpenCL(int mode, const QString& probeProgram);

// FreeImage's messages, and those of the libtiff it reads TIFF files with,
// go to the image-library log (freeImageMessageHandler).
void registerFreeImageMessages();

// With OpenCL ready: the stored per-kernel decisions, or a new speed
// comparison when none are usable, then the pixel count per kernel pack.
void prepareKernelDecisions();

// The probe program beside the executable.
QString probeProgramPath();

// Sends the engine's and the device runs' progress to the progress window.
void connectEngineProgress();
