// Focus-stacking weight maps: the offset scale shared by the detail measures.
#pragma once

#include <cstdint>

// Offset strength a adjusted for the image size (divided by the megapixel
// count to the power exponent above 1 MP) and for the window size b.
float MP_CalcFocusStackScale(float a, float exponent, float b, int32_t width, int32_t height);
