// The colour wheel: hue by angle, saturation by radius, value falling
// towards the rim.
#pragma once

// Colour (0..1 per channel) of the wheel at (x, y), both 0..1 across the
// square: black outside the unit circle, white at the exact centre.
void MP_GetColorWheelColor(float x, float y, float* r, float* g, float* b);

// Position (0..1) on the wheel of the colour closest to (r, g, b): a coarse
// search on every fourth step of a 256 x 256 grid, then the steps within 4
// of its best; the first point of the smallest distance wins.
void MP_FindColorWheelPosition(float r, float g, float b, float* x, float* y);
