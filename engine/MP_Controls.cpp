#include "MP_Controls.h"

#include "MP_Blend.h"

#include <algorithm>

namespace {

constexpr float kMaxPreviewScale = 16.0f;
// Twice the widest window: a loop step this long samples the centre alone.
constexpr int32_t kMaxLoopstep = 2 * MP_MAX_KERNEL_HEIGHT;

float HeldWeight(float w) { return w > 0.0f ? (w < 1.0f ? w : 1.0f) : 0.0f; }

}  // namespace

void MP_HoldHeaderValues(MP_Params* params)
{
    if (!params)
        return;
    params->lumr = HeldWeight(params->lumr);
    params->lumg = HeldWeight(params->lumg);
    params->lumb = HeldWeight(params->lumb);
    // The preview scale: 1 at full size, 0 for none; NaN counts as full size,
    // and a scale far above full size (radii and counts grow with it) is cut.
    const float pf = params->previewscalingfactor;
    params->previewscalingfactor =
        pf == pf ? (pf < kMaxPreviewScale ? pf : kMaxPreviewScale) : 1.0f;
    // The quality setting (1 finest .. 4): the loop step adds radii to it.
    params->loopstep = std::clamp(params->loopstep, 0, kMaxLoopstep);
}

int32_t MP_LayerMethodOf(float value)
{
    return value > 0.0f && value < float(MP_LAYER_METHOD_COUNT) ? int32_t(value) : 0;
}
