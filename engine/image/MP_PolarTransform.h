// Rotation with twist and zoom about a centre: every destination pixel reads
// the source at the position turned by the angle plus the twist times its
// distance from the centre, scaled by 1 / (zoom + 1). The source may be the
// destination. The engine's function table is overwritten with a sine.
#pragma once

#include <cstdint>

// Angle control 0.5 leaves the picture upright and 0.75 turns it by a quarter
// turn; twist control 0.5 means no twist; zoom control 0 means scale 1; the centre is given as fractions of width and height. With
// wrap set the source tiles the plane (panorama), otherwise positions outside
// it are black. Returns 0, or -1 when the working image cannot be allocated.
int32_t MP_PolarTransform(int32_t width, int32_t height, const uint16_t* source,
                          uint16_t* destination, float angle, float twist, float zoom,
                          float centreX, float centreY, int32_t wrap);
