// Engine start-up and release.
#include "MP_Init.h"

#include "MP_Blend.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "analysis/MP_AnalysisCaches.h"
#include "analysis/align/MP_NormalTable.h"
#include "analysis/masks/MP_MaskPaint.h"
#include "analysis/views/MP_ColorWheel.h"
#include "effects/MP_Mandelbrot.h"

#include <cstdio>
#include <cstring>

namespace {

// Empty when no path was given or the path was too long.
char g_texturesPath[MP_TEXTURES_PATH_SIZE] = {};
uint16_t g_colorWheel[MP_COLORWHEEL_SIZE * MP_COLORWHEEL_SIZE * 3];
uint16_t g_fractal[MP_FRACTAL_SIZE * MP_FRACTAL_SIZE * 3];

void StoreTexturesPath(const char* path)
{
    g_texturesPath[0] = '\0';
    if (!path)
        return;
    // strnlen stops at the buffer size, so a length equal to it means no terminator fits; such a
    // path is rejected. Otherwise the copy includes the terminator.
    const size_t len = strnlen(path, MP_TEXTURES_PATH_SIZE);
    if (len >= MP_TEXTURES_PATH_SIZE) {
        std::fprintf(stderr, "MP_Init: textures path too long, ignored\n");
        return;
    }
    std::memcpy(g_texturesPath, path, len + 1);
}

// Sample (x, y) is taken at x/SIZE, y/SIZE, so the far edge at 1 is never reached. Each channel is
// scaled to 16 bits by truncation.
void BuildColorWheelImage()
{
    uint16_t* out = g_colorWheel;
    for (int y = 0; y < MP_COLORWHEEL_SIZE; ++y) {
        for (int x = 0; x < MP_COLORWHEEL_SIZE; ++x, out += 3) {
            float r, g, b;
            MP_GetColorWheelColor(float(x) / float(MP_COLORWHEEL_SIZE),
                                  float(y) / float(MP_COLORWHEEL_SIZE), &r, &g, &b);
            out[0] = uint16_t(int32_t(r * 65535.0f));
            out[1] = uint16_t(int32_t(g * 65535.0f));
            out[2] = uint16_t(int32_t(b * 65535.0f));
        }
    }
}

// The fractal warm-up with the operator's default controls.
int32_t RenderFractal()
{
    // A static block, zeroed on every call before the defaults are set. The fractal is rendered in
    // place, with source and destination the same buffer at 6 bytes per pixel.
    static MP_Params params;
    std::memset(&params, 0, sizeof(params));
    params.p[0][0] = 0.0241f;
    params.p[1][0] = 0.0f;
    params.p[2][0] = 0.25f;
    params.p[3][0] = 0.5f;
    params.p[3][1] = 0.5f;
    params.p[4][2] = 0.5f;
    params.p[4][3] = 0.7f;
    params.p[4][4] = 0.7f;
    params.p[5][0] = 0.0f;
    params.p[5][1] = 100.0f;
    return MP_calcPixelMandelbrot(MP_FRACTAL_SIZE, MP_FRACTAL_SIZE, g_fractal, g_fractal, 6, 6,
                                  &params);
}

}  // namespace

// Settings, geometry capacities and the texture table are reset before the global tables are
// built. The fractal is rendered last, after the tables it may use are built, and its kernel's
// result is returned as the result of MP_Init.
int32_t MP_Init(const char* texturesPath, int32_t threadCount)
{
    StoreTexturesPath(texturesPath);
    MP_SetThreadCountInternal(threadCount);
    MP_StartTimer();
    MP_ResetSettings();
    MP_SetAlignQuality(1);
    MP_FreeGeometryTables();
    MP_ResetTextureTable();
    MP_BuildGlobalTables();
    MP_InitNormalTable();
    MP_UI_CalcZoomTable(1);
    BuildColorWheelImage();
    return RenderFractal();
}

// Frees the engine-owned buffers, textures, geometry tables (which also clears the geometry view),
// analysis caches and brush planes.
void MP_UI_ReleaseEngine()
{
    MP_FreeScratchBuffer();
    MP_FreeAllTextures();
    MP_FreeGeometryTables();
    MP_ReleaseAnalysisCaches();
    MP_ReleaseBrushPlanes();
    if (MP_GetTimingLog())
        std::printf("MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n");
}

const char* MP_GetTexturesPath() { return g_texturesPath; }
const uint16_t* MP_GetColorWheelImage() { return g_colorWheel; }
const uint16_t* MP_GetFractalImage() { return g_fractal; }
