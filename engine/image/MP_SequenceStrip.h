// Overview strip of a frame sequence: thumbnails of evenly chosen frames side
// by side (optionally cross-faded between neighbouring frames) on a grey
// film strip with perforation windows, delivered as ARGB32.
#pragma once

#include <cstdint>

// frames: frameCount engine images of frameWidth x frameHeight; output:
// stripWidth x stripHeight ARGB32 pixels. Returns 0, or -1 when memory runs
// out (nothing is written then).
int32_t MP_CalcSequenceStrip(int32_t frameWidth, int32_t frameHeight, int32_t stripWidth,
                             int32_t stripHeight, int32_t frameCount, const uint16_t* const* frames,
                             uint32_t* output, int32_t crossFade);
