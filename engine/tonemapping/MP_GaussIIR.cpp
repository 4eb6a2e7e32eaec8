// Recursive Gaussian filter.
#include "tonemapping/MP_GaussIIR.h"

#include "MP_Runner.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by both passes of MP_GaussIIRBlurPlane and read by the workers through t.context, so two
// blurs must not overlap.
SGaussIIRJob s_job;

// The filter of G lines side by side: sample j of line g at
// in[g * lineStep + j * stride], buffer entry j of line g at buffer[j * G + g].
template <int32_t G>
void FilterLines(const float* in, float* out, float* fw, float* bw, int32_t n, int64_t stride,
                 int64_t lineStep, const SGaussIIRCoefficients* c)
{
    const float B = c->B, b1 = c->b1, b2 = c->b2, b3 = c->b3;
    // r turns the division by b0 into one multiply per sample.
    const float r = float(1.0 / double(c->b0));
    // The three entries before the first forward output hold the line's first sample, so the
    // filter starts as if that value extended to the left.
    for (int32_t g = 0; g < G; ++g)
        fw[g] = fw[G + g] = fw[2 * G + g] = in[g * lineStep];
    // The forward output of sample j goes to entry j + 3 and is fed by entries j + 2, j + 1 and j,
    // hence n + 3 entries per line.
    for (int32_t j = 0; j < n; ++j) {
        const float* x = in + j * stride;
        float* w = fw + int64_t(j) * G;
        for (int32_t g = 0; g < G; ++g)
            w[3 * G + g] =
                (b1 * w[2 * G + g] + b2 * w[G + g] + b3 * w[g]) * r + B * x[g * lineStep];
    }
    // Forward entry n + 2 is the output for the last sample; it fills three entries past the end
    // of the backward buffer, so the backward pass starts from that value.
    for (int32_t g = 0; g < G; ++g)
        bw[int64_t(n) * G + g] = bw[int64_t(n + 1) * G + g] = bw[int64_t(n + 2) * G + g] =
            fw[int64_t(n + 2) * G + g];
    // Backward entry j takes forward entry j + 3 (sample j) and backward entries j + 1 to j + 3,
    // and is the result for sample j.
    for (int32_t j = n - 1; j >= 0; --j) {
        float* v = bw + int64_t(j) * G;
        const float* w = fw + int64_t(j + 3) * G;
        float* y = out + j * stride;
        for (int32_t g = 0; g < G; ++g) {
            v[g] = (b1 * v[G + g] + b2 * v[2 * G + g] + b3 * v[3 * G + g]) * r + B * w[g];
            y[g * lineStep] = v[g];
        }
    }
}

}  // namespace

SGaussIIRCoefficients* MP_CalcGaussIIRCoefficients(SGaussIIRCoefficients* c, float sigma)
{
    double q;
    // Above 2.5, q is linear in sigma; from 0.5 to 2.5 it follows the square-root curve; below 0.5
    // it is fixed near that curve's value at 0.5. For sigma 2.5: q = 0.98711 x 2.5 - 0.9633 =
    // 1.5045.
    if (sigma >= 2.5f)
        q = 0.98711 * double(sigma) - 0.9633;
    else if (sigma >= 0.5f)
        q = 3.97156 - 4.14554 * double(float(std::sqrt(1.0 - 0.26891 * double(sigma))));
    else
        q = 0.1147705;
    const double qf = double(float(q));
    const double q2 = double(float(qf * qf));
    const double q3 = double(float(q2 * qf));
    const double b0 = 1.57825 + 2.44413 * qf + 1.4281 * q2 + 0.422205 * q3;
    const double b1 = 2.44413 * qf + 2.85619 * q2 + 1.26661 * q3;
    const double b2 = -(1.4281 * q2 + 1.26661 * q3);
    const double b3 = 0.422205 * q3;
    // B gives a gain of 1 at zero frequency: for a constant input x, y = B x + (b1 + b2 + b3) y /
    // b0 holds with y = x.
    c->B = float(1.0 - (b1 + b2 + b3) / b0);
    c->b0 = float(b0);
    c->b1 = float(b1);
    c->b2 = float(b2);
    c->b3 = float(b3);
    return c;
}

void MP_GaussIIRFilterLine(const float* in, float* out, float* forward, float* backward, int32_t n,
                           const SGaussIIRCoefficients* c)
{
    FilterLines<1>(in, out, forward, backward, n, 1, 0, c);
}

void MP_GaussIIRFilterLineStrided(const float* in, float* out, float* forward, float* backward,
                                  int32_t n, int32_t stride, const SGaussIIRCoefficients* c)
{
    FilterLines<1>(in, out, forward, backward, n, stride, 0, c);
}

void MP_GaussIIRFilter_Rows(TaskFuncParams t)
{
    const auto& job = *static_cast<const SGaussIIRJob*>(t.context);
    // Each task uses only the buffers at its own index, so tasks never share line buffers.
    float* fw = job.forward[t.index];
    float* bw = job.backward[t.index];
    const int32_t n = job.lineLength;
    const int64_t step = job.lineStep;
    int32_t line = t.begin;
    // In the row pass the grouped lines are adjacent rows; in the column pass they are adjacent
    // columns. line * step is computed in 64 bits.
    for (; line + MP_GAUSS_IIR_GROUP <= t.end; line += MP_GAUSS_IIR_GROUP)
        FilterLines<MP_GAUSS_IIR_GROUP>(job.input + line * step, job.output + line * step, fw, bw,
                                        n, job.stride, step, job.coefficients);
    for (; line < t.end; ++line)
        FilterLines<1>(job.input + line * step, job.output + line * step, fw, bw, n, job.stride, 0,
                       job.coefficients);
}

void MP_RunSplitTasks(MP_TaskFunc worker, TaskFuncParams t, int64_t count, int32_t tasks)
{
    for (int32_t k = 0; k < tasks; ++k) {
        // Bounds use 64 bits, so count x k cannot overflow. For count 10 and tasks 3 the ranges
        // are [0,3), [3,6) and [6,10).
        t.begin = int32_t(count * k / tasks);
        t.end = int32_t(std::min<int64_t>(count, count * (k + 1) / tasks));
        t.index = k;
        MP_RunTask(worker, t);
    }
    MP_WaitForTasks();
}

void MP_GaussIIRBlurPlane(float* plane, float* temp, int32_t w, int32_t h,
                          const SGaussIIRCoefficients* c, float* const* forward,
                          float* const* backward, int32_t tasks)
{
    s_job = SGaussIIRJob{};
    s_job.coefficients = c;
    s_job.forward = forward;
    s_job.backward = backward;
    TaskFuncParams t;
    t.context = &s_job;
    s_job.lineLength = w;
    s_job.stride = 1;
    s_job.lineStep = w;
    s_job.input = plane;
    s_job.output = temp;
    // The wait in MP_RunSplitTasks completes temp before the column pass reads it.
    MP_RunSplitTasks(MP_GaussIIRFilter_Rows, t, h, tasks);
    s_job.lineLength = h;
    s_job.stride = w;
    s_job.lineStep = 1;
    s_job.input = temp;
    s_job.output = plane;
    MP_RunSplitTasks(MP_GaussIIRFilter_Rows, t, w, tasks);
}
