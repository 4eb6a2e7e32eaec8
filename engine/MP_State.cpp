// Engine state and settings.
#include "MP_State.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int32_t g_threadCount = 1;
EMPCalcMode g_calcMode = MP_CALCMODE_NONE;
EMPCalcMode g_calcForceMode = MP_CALCMODE_NONE;
double g_maxAlloc[4] = {0, 0, 0, 0};

int32_t g_loopstep = 1;
float g_kernelExponent = 4.0f;
float g_unitKernelMultiplier = 0.5f;
float g_loopstepMultiplier = 0.65f;
float g_animCount = 0.0f;
int32_t g_panoramaMode = 0;
float g_tmEdgeMul = 0.0f;
float g_tmEdgeExp = 1.0f;
int32_t g_tmVariant = 0;
float g_lum[3] = {0.3333f, 0.3334f, 0.3333f};
float g_previewScaling = 1.0f;
int32_t g_timingLog = 1;
int32_t g_maxPixelPerPack = 8192;

float g_progress = 0.0f;

void* g_scratch = nullptr;
uint64_t g_scratchCapacity = 0;

}  // namespace

int32_t MP_GetThreadCount() { return g_threadCount; }
void MP_SetThreadCountInternal(int32_t n) { g_threadCount = std::max(1, n); }

EMPCalcMode MP_UI_GetCalcMode() { return g_calcMode; }

void MP_UI_SetCalcMode(int32_t mode)
{
    switch (mode) {
    case 1:
        g_calcMode = MP_CALCMODE_CPU;
        break;
    case 2:
        g_calcMode = g_maxAlloc[2] > 0 ? MP_CALCMODE_OPENCL_CPU : MP_CALCMODE_CPU;
        break;
    case 3:
        if (g_maxAlloc[3] > 0)
            g_calcMode = MP_CALCMODE_OPENCL_GPU;
        else if (g_maxAlloc[2] > 0)
            g_calcMode = MP_CALCMODE_OPENCL_CPU;
        else
            g_calcMode = MP_CALCMODE_CPU;
        break;
    default:
        break;
    }
}

EMPCalcMode MP_UI_GetCalcForceMode() { return g_calcForceMode; }
void MP_UI_SetCalcForceMode(int32_t mode) { g_calcForceMode = EMPCalcMode(mode); }

double MP_UI_GetMaxMemAllocSize(int32_t mode)
{
    return (mode >= 0 && mode <= 3) ? g_maxAlloc[mode] : 0.0;
}

void MP_UI_SetMaxMemAllocSize(int32_t mode, double bytes)
{
    if (mode >= 0 && mode <= 3)
        g_maxAlloc[mode] = bytes;
}

double MP_UI_GetMaxPictureSize(int32_t mode) { return MP_UI_GetMaxMemAllocSize(mode) / 12.0 / 1000000.0; }

int32_t MP_GetLoopstep() { return g_loopstep; }
float MP_GetKernelExponent() { return g_kernelExponent; }
void MP_SetKernelExponent(float e) { g_kernelExponent = e; }
float MP_GetUnitKernelMultiplier() { return g_unitKernelMultiplier; }
void MP_SetUnitKernelMultiplier(float m) { g_unitKernelMultiplier = m; }
float MP_GetLoopstepMultiplier() { return g_loopstepMultiplier; }
void MP_SetLoopstepMultiplier(float m) { g_loopstepMultiplier = m; }
float MP_GetAnimCount() { return g_animCount; }
void MP_SetAnimCount(float c) { g_animCount = c; }
int32_t MP_GetPanoramaMode() { return g_panoramaMode; }
void MP_SetPanoramaMode(int32_t on) { g_panoramaMode = on; }

void MP_SetTMEdgeProtect(float x)
{
    g_tmEdgeMul = x;
    g_tmEdgeExp = 1.0f - std::pow(x, 0.4f) * 0.7f;
}

float MP_GetTMEdgeProtectMul() { return g_tmEdgeMul; }
float MP_GetTMEdgeProtectExp() { return g_tmEdgeExp; }
int32_t MP_GetTMVariant() { return g_tmVariant; }
void MP_SetTMVariant(int32_t v) { g_tmVariant = v; }

void MP_GetLumWeights(float* r, float* g, float* b)
{
    if (r) *r = g_lum[0];
    if (g) *g = g_lum[1];
    if (b) *b = g_lum[2];
}

void MP_SetLumWeights(float r, float g, float b)
{
    const float sum = r + g + b;
    if (sum > 0.0f) {
        r /= sum;
        g /= sum;
        b /= sum;
    }
    g_lum[0] = r;
    g_lum[1] = g;
    g_lum[2] = b;
}

float MP_GetPreviewScalingFactor() { return g_previewScaling; }
void MP_SetPreviewScalingFactor(float f) { g_previewScaling = std::clamp(f, 0.0f, 1.0f); }
int32_t MP_GetTimingLog() { return g_timingLog; }
void MP_SetTimingLog(int32_t on) { g_timingLog = on; }
int32_t MP_GetMaxPixelPerKernelPack() { return g_maxPixelPerPack; }
void MP_SetMaxPixelPerKernelPack(int32_t n) { g_maxPixelPerPack = n; }

void MP_SetProgress(float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    if (x > g_progress)
        g_progress = x;
}

void MP_ResetProgress() { g_progress = 0.0f; }
float MP_GetProgress() { return std::clamp(g_progress, 0.0f, 1.0f); }

void* MP_GetScratchBuffer(uint64_t bytes)
{
    if (g_scratch && g_scratchCapacity >= bytes)
        return g_scratch;
    MP_FreeScratchBuffer();
    if (bytes == 0)
        return nullptr;
    g_scratch = std::malloc(size_t(bytes));
    g_scratchCapacity = g_scratch ? bytes : 0;
    return g_scratch;
}

uint64_t MP_GetScratchBufferCapacity() { return g_scratchCapacity; }

void MP_FreeScratchBuffer()
{
    std::free(g_scratch);
    g_scratch = nullptr;
    g_scratchCapacity = 0;
}
