// Polar transform on row bands, with the sine from the function table.
#include "MP_PolarTransform.h"

#include "MP_Core.h"
#include "MP_Curves.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "geometry/MP_GeometryFrame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The angle arithmetic is in radians.
constexpr float kPi = 3.1415927f;

// Bilinear samples of the engine image through the engine's samplers: the
// clamped one for ordinary images, the wrapping one for panoramas.
void sampleClamped(float x, float y, int32_t w, int32_t h, const uint16_t* img, float out[3])
{
    MP_tex2D16intBilinear(x, y, w, h, img, &out[0], &out[1], &out[2]);
}

void sampleWrapped(float x, float y, int32_t w, int32_t h, const uint16_t* img, float out[3])
{
    MP_tex2D16intBilinearSeemless(x, y, w, h, img, &out[0], &out[1], &out[2]);
}

// --- Job context
struct SPolarContext : SJobContext {
    const uint16_t* in = nullptr;
    uint16_t* out = nullptr;  // working image
    // a0 is the start angle, k the extra angle per unit of radius, m the radius scale, and cx, cy
    // the centre in pixels.
    float a0 = 0, k = 0, m = 1, cx = 0, cy = 0;
};

SPolarContext g_context;
TaskFuncParams g_task;

// Source position of pixel (x, y); false when it is not a finite position.
bool sourcePosition(const SPolarContext& c, const float* sine, int32_t x, int32_t y, float& sx,
                    float& sy)
{
    const float dx = float(x) - c.cx, dy = float(y) - c.cy;
    const float r = float(std::sqrt(dx * dx + dy * dy)) * c.m;
    const float theta = float(std::atan2(dy, dx)) + c.a0 + r * c.k;
    // Converts radians to table steps, since 65536 / (2 pi) = 10430.378.
    const float turns = theta * 10430.378f;
    // Keeps the conversion to 64 bits within range; a value that is not a number also fails here.
    if (!(std::fabs(turns) < 9.0e18f))
        return false;
    // The mask wraps whole turns and negative angles, so -1 becomes 65535.
    const int32_t index = int32_t(int64_t(turns) & 0xffff);
    sx = c.cx - r * sine[index];
    // The entry 16384 steps on, a quarter turn, gives the second component.
    sy = c.cy + r * sine[(index + 16384) & 0xffff];
    return std::isfinite(sx) && std::isfinite(sy);
}

void storeUnit(const float v[3], uint16_t* out)
{
    // The sampled channels are taken as 0..1 and truncated to 16 bits.
    for (int ch = 0; ch < 3; ++ch)
        out[ch] = uint16_t(int32_t(v[ch] * 65535.0f));
}

template <bool Wrap>
void polarRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SPolarContext*>(t.context);
    const float* sine = MP_GetFunctionTable();
    const int32_t w = c.width, h = c.height;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* out = c.out + int64_t(y) * w * 3;
        for (int32_t x = 0; x < w; ++x, out += 3) {
            // A pixel with no finite source position, or one outside the image without wrapping,
            // is stored as black.
            float sx = 0, sy = 0, v[3] = {0, 0, 0};
            if (sourcePosition(c, sine, x, y, sx, sy)) {
                if constexpr (Wrap)
                    sampleWrapped(MP_NearPeriod(sx, w), MP_NearPeriod(sy, h), w, h, c.in, v);
                else if (sx >= 0.0f && sx < float(w) && sy >= 0.0f && sy < float(h))
                    sampleClamped(sx, sy, w, h, c.in, v);
            }
            storeUnit(v, out);
        }
    }
}

}  // namespace

void MP_PolarTransform_Rows(TaskFuncParams t) { polarRows<false>(t); }
void MP_PolarTransformWrap_Rows(TaskFuncParams t) { polarRows<true>(t); }

int32_t MP_PolarTransform(int32_t width, int32_t height, const uint16_t* source,
                          uint16_t* destination, float angle, float twist, float zoom,
                          float centreX, float centreY, int32_t wrap)
{
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    if (!source || !destination)
        return MP_ZEROPOINTER;
    // The image has three 16-bit channels, so 6 bytes per pixel.
    const size_t bytes = MP_PixelCount(width, height) * 6;
    auto* work = static_cast<uint16_t*>(std::malloc(bytes));
    if (!work)
        return MP_OUTOFMEMORY;
    g_task = TaskFuncParams{};
    g_task.context = &g_context;
    // The table pass completes before the row bands read the table.
    MP_RunTablePass(MP_FillSineTable_Lut, g_task, 65536);

    g_context.width = width;
    g_context.height = height;
    g_context.in = source;
    g_context.out = work;
    // An angle of 0.75 gives a start angle of 0; an angle of 0 gives -1.5 pi.
    g_context.a0 = (angle - 0.75f) * 2.0f * kPi;
    // A twist of 0.5 gives no twist; a twist of 0 adds 0.005 radians per unit of radius.
    g_context.k = (1.0f - twist - 0.5f) * 0.01f;
    g_context.cx = float(width) * centreX;
    g_context.cy = float(height) * centreY;
    // A zoom of 0 gives m = 0.9995, and a zoom of 1 gives about 0.49975.
    g_context.m = (1.0f / (zoom + 1.0f)) * 0.9995f;
    // Every pixel may sample any part of the source. The bands therefore write into the work
    // buffer, which is copied over the destination only after all rows are done, so the source and
    // destination may be the same image.
    MP_RunRowBands(wrap ? MP_PolarTransformWrap_Rows : MP_PolarTransform_Rows, g_task, width,
                   height);
    std::memcpy(destination, work, bytes);
    std::free(work);
    return MP_SUCCESS;
}
