// Controls of the bilateral colour-noise kernels as their operators start
// and as the scheduler fills them in: radius slider, strength 0.5, a flat
// curve, a plain layer at 100 %, the engine's default unit kernel and
// loop-step multipliers and the footprint widths for that radius.
#pragma once

#include "MP_Classify.h"
#include "MP_Curves.h"
#include "MP_State.h"

#include <algorithm>
#include <cstring>

namespace mp_bench {

struct SBenchKernel {
    const char* name;
    float radius;  // the operator's default radius slider value
};

inline MP_Params Controls(const SBenchKernel& k)
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    p.loopstep = MP_GetLoopstep();
    MP_GetLumWeightPreset(2, &p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = MP_GetKernelExponent();
    p.p[0][0] = k.radius;
    p.p[1][0] = 0.5f;
    for (int i = 0; i < 6; ++i) {
        p.p[2][2 * i] = 0.2f * float(i);
        p.p[2][2 * i + 1] = 1.0f;
    }
    p.p[3][1] = 100.0f;
    // The engine fields and footprint widths as the scheduler sets them.
    p.unit_kernel_multiplier = MP_GetUnitKernelMultiplier();
    float m = MP_GetLoopstepMultiplier() * MP_GetKernelLoopstepFactor(k.name);
    m = m * 17.5f;
    p.cpu_loopstep_mulitplier = m;
    p.gpu_loopstep_mulitplier = m;
    const int32_t r = std::max(1, MP_GetKernelRadius(k.name, &p));
    MP_CalcKernelWidths(std::max(1, int32_t(float(r) * p.unit_kernel_multiplier)), &p);
    return p;
}

}  // namespace mp_bench
