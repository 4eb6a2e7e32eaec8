// The kaleidoscope's row worker and the sine table of the turning kernels.
#include "geometry/MP_Kaleidoskop.h"

#include "MP_Curves.h"
#include "MP_Samplers.h"
#include "geometry/MP_GeometryFrame.h"

#include <algorithm>
#include <cmath>

void MP_FillSineTableB_Lut(TaskFuncParams t)
{
    // The step 2 pi / 65535 spreads one full turn over the indices: entries 0 and 65535 both come
    // out near 0, entry 16384 near 1.
    const float k = 2.0f * 3.1415927f / 65535.0f;
    float* table = MP_GetFunctionTable();
    // The band is cut to the table, so a task range below 0 or past MP_LUT_SIZE writes nothing
    // outside it.
    const int32_t end = std::min(MP_LUT_SIZE, t.end);
    for (int32_t i = std::max(0, t.begin); i < end; ++i)
        table[i] = std::sin(float(i) * k);
}

void MP_TurnPosition(const SKaleidoskopJobContext& c, const float* sine, int32_t x, int32_t y,
                     float* X, float* Y)
{
    const float dx = float(x) - c.cx, dy = float(y) - c.cy;
    const float len = std::sqrt(dx * dx + dy * dy) * 0.9995f / c.zoom;
    float sn, cs;
    MP_TableSinCos(sine, std::atan2(dy, dx) + c.angle + len * c.twist, &sn, &cs);
    *X = c.cx - sn * len;
    *Y = c.cy + cs * len;
}

void MP_calcPixelKaleidoskop_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SKaleidoskopJobContext*>(t.context);
    const float* sine = MP_GetFunctionTable();
    const int32_t w = c.width, h = c.height;
    // Pixels are packed as three 16-bit values with no row padding; size_t keeps y x stride from
    // overflowing 32 bits.
    const size_t stride = size_t(w) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < w; ++x, s += 3, d += 3) {
            float X, Y;
            MP_TurnPosition(c, sine, x, y, &X, &Y);
            int32_t v[3];
            // Sampling reads c.source only, so rows written by other bands do not feed into this
            // one.
            MP_tex2D16intBilinearISeemless(MP_NearPeriod(X, w), MP_NearPeriod(Y, h), w, h, c.source,
                                           &v[0], &v[1], &v[2]);
            // Each channel is compared on its own, so one pixel can take red from the copy and
            // green from the source.
            for (int32_t k = 0; k < 3; ++k)
                d[k] = uint16_t(std::max(v[k], int32_t(s[k])));
        }
    }
}
