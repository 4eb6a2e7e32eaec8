// Engine start-up and release.
#pragma once

#include <cstdint>

#define MP_TEXTURES_PATH_SIZE 2048
#define MP_COLORWHEEL_SIZE 80
#define MP_FRACTAL_SIZE 250

// Start-up: sets the starting values of the engine settings, the thread
// count (at least 1) and the timer start, builds the global tables, the
// normal and zoom tables and the colour wheel image, and renders the
// fractal image. A textures path of 2048 bytes or more (or null) is
// refused: the stored path stays empty. Returns the fractal run's result.
int32_t MP_Init(const char* texturesPath, int32_t threadCount);

// Release at exit: frees the scratch buffer, the textures, the geometry
// tables and the analysis caches.
void MP_UI_ReleaseEngine();

// The textures folder given to MP_Init ("" when none or refused).
const char* MP_GetTexturesPath();
// 80 x 80 RGB48 colour wheel and 250 x 250 RGB48 fractal built by MP_Init.
const uint16_t* MP_GetColorWheelImage();
const uint16_t* MP_GetFractalImage();
