// Shows the noise grid's best cells on an image: everything outside them is
// dimmed to a low-contrast grey and the cells get a light frame.
#include "analysis/noise/MP_NoiseEstimate.h"
#include "analysis/noise/MP_NoiseMasks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace mp_noise;

namespace {

constexpr int16_t kMarked = 0x7FFF;
constexpr int16_t kInside = 0x3000;
constexpr uint16_t kFrame = 0xD1EB;

struct SRectJob : SJobContext {
    uint16_t* image = nullptr;
    const int16_t* plane = nullptr;
    int32_t thickness = 1;
};

SRectJob g_job;
TaskFuncParams g_tfp;

void markCells(int16_t* plane, int32_t w, int32_t h)
{
    const SNoiseGrid& g = *MP_GetNoiseGrid();
    for (int32_t i = 0; i < g.count; ++i) {
        const SNoiseRect& r = g.rect[i];
        if (r.category < g.minCategory || r.category > g.minCategory + g.spread)
            continue;
        const int32_t x0 = std::clamp(int32_t(r.left * float(w)), 0, w - 1);
        const int32_t x1 = std::clamp(int32_t(r.right * float(w)), 0, w - 1);
        const int32_t y0 = std::clamp(int32_t(r.top * float(h)), 0, h - 1);
        const int32_t y1 = std::clamp(int32_t(r.bottom * float(h)), 0, h - 1);
        if (y1 < y0 || x1 < x0)
            continue;
        for (int32_t y = y0; y <= y1; ++y)
            std::fill(plane + int64_t(y) * w + x0, plane + int64_t(y) * w + x1 + 1, kMarked);
    }
}

// True when (x, y) lies on the border of the marked area: 1..4 of the five
// plus-shaped neighbours are inside.
inline bool onBorder(const int16_t* m, int64_t w, int32_t x, int32_t y)
{
    const int16_t* c = m + int64_t(y) * w + x;
    const int n = (c[-1] >= kInside) + (c[0] >= kInside) + (c[1] >= kInside) + (c[-w] >= kInside) +
                  (c[w] >= kInside);
    return n >= 1 && n <= 4;
}

}  // namespace

void MP_UI_ShowDeNoiseRectangles_Dim(TaskFuncParams t)
{
    const SRectJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* p = j.image + int64_t(y) * j.width * 3;
        const int16_t* m = j.plane + int64_t(y) * j.width;
        for (int32_t x = 0; x < j.width; ++x, p += 3) {
            if (m[x] >= kInside)
                continue;
            const int32_t g = (int32_t(p[0]) + 2 * int32_t(p[1]) + int32_t(p[2])) >> 2;
            const uint16_t v = uint16_t(((g - 32767) >> 2) + 32767);
            p[0] = p[1] = p[2] = v;
        }
    }
}

// Each task draws the squares of every border pixel within T rows of its
// band, clipped to its own rows, so no two tasks write the same pixel.
void MP_UI_ShowDeNoiseRectangles_Frame(TaskFuncParams t)
{
    const SRectJob& j = g_job;
    const int32_t w = j.width, h = j.height, T = j.thickness;
    const int32_t ys0 = std::max(1, t.begin - T), ys1 = std::min(h - 2, t.end - 1 + T);
    for (int32_t ys = ys0; ys <= ys1; ++ys) {
        const int32_t r0 = std::max(t.begin, ys - T), r1 = std::min(t.end - 1, ys + T);
        for (int32_t xs = 1; xs <= w - 2; ++xs) {
            if (!onBorder(j.plane, w, xs, ys))
                continue;
            const int32_t c0 = std::max(0, xs - T), c1 = std::min(w - 1, xs + T);
            for (int32_t y = r0; y <= r1; ++y)
                std::fill(j.image + (int64_t(y) * w + c0) * 3,
                          j.image + (int64_t(y) * w + c1 + 1) * 3, kFrame);
        }
    }
}

void MP_UI_ShowDeNoiseRectangles(int32_t w, int32_t h, uint16_t* image)
{
    const double start = MP_GetPerfCounter();
    auto* plane = (image && w > 0 && h > 0)
                      ? static_cast<int16_t*>(std::calloc(MP_PixelCount(w, h), sizeof(int16_t)))
                      : nullptr;
    if (plane) {
        markCells(plane, w, h);
        // Below 50 pixels on the longer side the blur radius is 0: the marks
        // are used unblurred.
        const int32_t radius = std::max(w, h) / 50;
        if (radius >= 1)
            MP_BoxBlurS16(radius, std::min(radius, 2), w, h, plane, plane, 2, 2);
        g_job.image = image;
        g_job.plane = plane;
        g_job.width = w;
        g_job.height = h;
        g_job.thickness = std::max(w, h) / 2000 + 1;
        TaskFuncParams t = g_tfp;
        t.context = &g_job;
        MP_RunRowPass(MP_UI_ShowDeNoiseRectangles_Dim, t, w, h);
        MP_RunRowPass(MP_UI_ShowDeNoiseRectangles_Frame, t, w, h);
        std::free(plane);
    }
    std::printf("%11.4f ms MP_UI_ShowDeNoiseRectangles\r\n", MP_GetElapsedMs(start));
}
