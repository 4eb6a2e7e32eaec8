// Recursive Gaussian blur of float planes (third-order forward filter, then
// the same filter backward), whose cost per sample does not depend on sigma.
#pragma once

#include "MP_Core.h"

#include <cstdint>

struct SGaussIIRCoefficients {
    float B, b0, b1, b2, b3;
};

// Lines filtered side by side by one task.
constexpr int32_t MP_GAUSS_IIR_GROUP = 8;
// Floats of each of a task's two line buffers for lines of up to n samples.
inline size_t MP_GaussIIRLineBufferFloats(int32_t n)
{
    return (size_t(n) + 3) * MP_GAUSS_IIR_GROUP;
}

SGaussIIRCoefficients* MP_CalcGaussIIRCoefficients(SGaussIIRCoefficients* c, float sigma);

// n contiguous samples; forward and backward buffers of n + 3 floats.
void MP_GaussIIRFilterLine(const float* in, float* out, float* forward, float* backward, int32_t n,
                           const SGaussIIRCoefficients* c);
// n samples spaced by `stride` floats in input and output.
void MP_GaussIIRFilterLineStrided(const float* in, float* out, float* forward, float* backward,
                                  int32_t n, int32_t stride, const SGaussIIRCoefficients* c);

// Job of one row or column pass. Line L reads input + L x lineStep and
// writes output + L x lineStep; task k uses forward[k] and backward[k].
struct SGaussIIRJob : SJobContext {
    int32_t lineLength = 0;
    int32_t stride = 1;
    int64_t lineStep = 0;
    const SGaussIIRCoefficients* coefficients = nullptr;
    const float* input = nullptr;
    float* output = nullptr;
    float* const* forward = nullptr;
    float* const* backward = nullptr;
};

// Row worker: lines [begin, end) of the job in t.context, buffers of task
// t.index. Lines are filtered in groups of MP_GAUSS_IIR_GROUP side by side
// (the same arithmetic per line), the rest one by one.
void MP_GaussIIRFilter_Rows(TaskFuncParams t);

// Queues `tasks` tasks over `count` items, task k covering
// [count k / tasks, count (k + 1) / tasks) in integers, every task queued
// even when empty, then one wait.
void MP_RunSplitTasks(MP_TaskFunc worker, TaskFuncParams t, int64_t count, int32_t tasks);

// A 2-D blur in place: rows of `plane` into `temp`, then columns of `temp`
// back into `plane`. `buffers` holds `tasks` forward and `tasks` backward
// line buffers of MP_GaussIIRLineBufferFloats(max(w, h)) floats.
void MP_GaussIIRBlurPlane(float* plane, float* temp, int32_t w, int32_t h,
                          const SGaussIIRCoefficients* c, float* const* forward,
                          float* const* backward, int32_t tasks);
