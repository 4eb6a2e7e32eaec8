#include "MP_Controls.h"

#include "MP_Blend.h"

namespace {

constexpr float kMaxPreviewScale = 16.0f;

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
}

int32_t MP_LayerMethodOf(float value)
{
    return value > 0.0f && value < float(MP_LAYER_METHOD_COUNT) ? int32_t(value) : 0;
}
