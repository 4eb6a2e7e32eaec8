// The colour wheel: hue by angle, saturation by radius, value falling
// towards the rim.
#pragma once

// Colour (0..1 per channel) of the wheel at (x, y), both 0..1 across the
// square: black outside the unit circle, white at the exact centre.
void MP_GetColorWheelColor(float x, float y, float* r, float* g, float* b);
