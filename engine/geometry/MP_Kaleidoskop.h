// The kaleidoscope's row worker: lays a turned, twisted and zoomed copy of
// an image over it by the lighten rule; and the sine table it reads.
//
// A caller fills an SKaleidoskopJobContext (width, height, source,
// destination, angle, twist, zoom, centre), runs MP_FillSineTableB_Lut in a
// table pass, then MP_calcPixelKaleidoskop_Rows in row bands. The worker
// samples the source anywhere, so source and destination must differ (a
// caller of several passes alternates between two buffers); its final blend
// is MP_BlendLayerGeometryG6_Rows on the same context.
#pragma once

#include "colour/MP_ColourFrame.h"

#include <cstdint>

struct SKaleidoskopJobContext : SColourJobContext {
    float angle = 0.0f;  // radians; -pi/2 keeps the copy upright
    float twist = 0.0f;  // radians per pixel of radius
    float zoom = 1.0f;   // the copy samples at 0.9995 / zoom of a pixel's distance
    float cx = 0.0f;     // centre in pixels
    float cy = 0.0f;
};

// The turned position of pixel (x, y) about the centre, with the sine
// table of MP_FillSineTableB_Lut: len = |(dx, dy)| x 0.9995 / zoom, angle
// a = atan2(dy, dx) + angle + len x twist, position (cx - sin a x len,
// cy + cos a x len). Rotation and kaleidoscope share it.
void MP_TurnPosition(const SKaleidoskopJobContext& c, const float* sine, int32_t x, int32_t y,
                     float* X, float* Y);

// Table worker: entries begin..end-1 of the engine's function table hold
// sin(i x 2 pi / 65535), the factor held in single precision.
void MP_FillSineTableB_Lut(TaskFuncParams t);

// Rows begin..end-1: the destination channel is the larger of the source
// pixel and the source sampled at the turned position, with wrap-around at
// the edges (16-bit values).
void MP_calcPixelKaleidoskop_Rows(TaskFuncParams t);
