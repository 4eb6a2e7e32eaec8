// Engine state and settings: file-level values behind MP_Get/MP_Set
// accessors, the progress value, the random generators, the scratch buffer
// and the global tables built at start-up.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Thread count (slices per pass); set by MP_Init, at least 1.
int32_t MP_GetThreadCount();
void MP_SetThreadCountInternal(int32_t n);  // used by MP_Init only

// Calculation modes and allocation limits.
EMPCalcMode MP_UI_GetCalcMode();
void MP_UI_SetCalcMode(int32_t mode);
EMPCalcMode MP_UI_GetCalcForceMode();
void MP_UI_SetCalcForceMode(int32_t mode);
double MP_UI_GetMaxMemAllocSize(int32_t mode);
void MP_UI_SetMaxMemAllocSize(int32_t mode, double bytes);
double MP_UI_GetMaxPictureSize(int32_t mode);

// Kernel settings the scheduler copies into the block.
int32_t MP_GetLoopstep();
float MP_GetKernelExponent();
void MP_SetKernelExponent(float e);
float MP_GetUnitKernelMultiplier();
void MP_SetUnitKernelMultiplier(float m);
float MP_GetLoopstepMultiplier();
void MP_SetLoopstepMultiplier(float m);
float MP_GetAnimCount();
void MP_SetAnimCount(float c);
int32_t MP_GetPanoramaMode();
void MP_SetPanoramaMode(int32_t on);
void MP_SetTMEdgeProtect(float x);
float MP_GetTMEdgeProtectMul();
float MP_GetTMEdgeProtectExp();
int32_t MP_GetTMVariant();
void MP_SetTMVariant(int32_t v);
void MP_GetLumWeights(float* r, float* g, float* b);
void MP_SetLumWeights(float r, float g, float b);
float MP_GetPreviewScalingFactor();
void MP_SetPreviewScalingFactor(float f);
int32_t MP_GetTimingLog();
void MP_SetTimingLog(int32_t on);
int32_t MP_GetMaxPixelPerKernelPack();
void MP_SetMaxPixelPerKernelPack(int32_t n);

// Progress value 0..1 (only raised by MP_SetProgress).
void MP_SetProgress(float x);
void MP_ResetProgress();
float MP_GetProgress();

// Grow-only scratch buffer shared by the kernels of one run.
void* MP_GetScratchBuffer(uint64_t bytes);
uint64_t MP_GetScratchBufferCapacity();
void MP_FreeScratchBuffer();

// Global tables, filled once by MP_Init.
const float* MP_GetExpTable();    // 65,536: exp(-i / 65535)
const float* MP_GetSqrtTable();   // 65,536: sqrt(i / 65535)
const float* MP_GetLog2Table();   // 65,536: log2(1 + i / 65535), entry 0 = 0.001
const int16_t* MP_GetClampTable();  // index -65536..65535 (pointer at index 0)
void MP_BuildGlobalTables();
