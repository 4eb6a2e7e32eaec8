// Engine-static caches of the analysis and rendering services: the mask
// reference image and the brush-cursor image.
#pragma once

#include <cstdint>

// Cached mask reference image (malloc block); width 0 and height -1 mean
// "build anew".
struct SMaskBuffer {
    uint16_t* image = nullptr;
    int32_t width = 0;
    int32_t height = -1;
    int32_t mode = 0;
};

SMaskBuffer& MP_GetMaskBuffer();

// Cached brush-cursor image (malloc block, null until built).
uint32_t*& MP_GetBrushCursorCache();

// Frees both caches; the next request builds them anew.
void MP_ReleaseAnalysisCaches();
