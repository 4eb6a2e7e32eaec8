#include "MP_Controls.h"

#include "MP_Blend.h"

namespace {

float HeldWeight(float w) { return w > 0.0f ? (w < 1.0f ? w : 1.0f) : 0.0f; }

}  // namespace

void MP_HoldHeaderValues(MP_Params* params)
{
    if (!params)
        return;
    float r = HeldWeight(params->lumr), g = HeldWeight(params->lumg), b = HeldWeight(params->lumb);
    const float sum = r + g + b;
    // Normalised weights sum to 1 within a rounding; only a real excess is divided.
    if (sum > 1.001f) {
        r /= sum;
        g /= sum;
        b /= sum;
    }
    params->lumr = r;
    params->lumg = g;
    params->lumb = b;
}

int32_t MP_LayerMethodOf(float value)
{
    return value > 0.0f && value < float(MP_LAYER_METHOD_COUNT) ? int32_t(value) : 0;
}
