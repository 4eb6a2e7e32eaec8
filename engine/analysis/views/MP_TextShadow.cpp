// Shadow round the subtitle of a saved result image: every pixel near the
// text is darkened by the share of text pixels in its 11 x 11 neighbourhood.
#include "MP_Runner.h"
#include "analysis/views/MP_Display.h"

#include <algorithm>

namespace {

constexpr int32_t kRadius = 5;

struct SShadowJob : SJobContext {
    uint16_t* image = nullptr;
    const uint16_t* mask = nullptr;
    int32_t maskWidth = 0, maskHeight = 0;
    int32_t areaLeft = 0, areaTop = 0;
    int32_t x0 = 0, x1 = 0;  // work box columns, inclusive
};

SShadowJob g_job;
TaskFuncParams g_tfp;

inline bool maskSet(const SShadowJob& j, int32_t mx, int32_t my)
{
    if (mx < 0 || my < 0 || mx >= j.maskWidth || my >= j.maskHeight)
        return false;
    return j.mask[(int64_t(my) * j.maskWidth + mx) * 3] != 0;
}

// 256 x the share of unset pixels in the clipped window, or -1 when the
// window holds no mask pixel at all (the pixel lies beyond the mask).
int32_t shadowFactor(const SShadowJob& j, int32_t mx, int32_t my)
{
    const int32_t c0 = std::max(mx - kRadius, 0), c1 = std::min(mx + kRadius, j.maskWidth - 1);
    const int32_t r0 = std::max(my - kRadius, 0), r1 = std::min(my + kRadius, j.maskHeight - 1);
    if (c1 < c0 || r1 < r0)
        return -1;
    int32_t set = 0;
    for (int32_t y = r0; y <= r1; ++y) {
        const uint16_t* p = j.mask + (int64_t(y) * j.maskWidth + c0) * 3;
        for (int32_t x = c0; x <= c1; ++x, p += 3)
            set += p[0] != 0;
    }
    const int32_t n = (c1 - c0 + 1) * (r1 - r0 + 1);
    return int32_t(float(n - set) / float(n) * 256.0f);
}

}  // namespace

void MP_DrawTextShadow_Rows(TaskFuncParams t)
{
    const SShadowJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int32_t my = y - j.areaTop;
        uint16_t* row = j.image + int64_t(y) * j.width * 3;
        for (int32_t x = j.x0; x <= j.x1; ++x) {
            const int32_t mx = x - j.areaLeft;
            if (maskSet(j, mx, my))
                continue;
            const int32_t f = shadowFactor(j, mx, my);
            if (f < 0)
                continue;
            uint16_t* p = row + int64_t(x) * 3;
            for (int c = 0; c < 3; ++c)
                p[c] = uint16_t((int32_t(p[c]) * f) >> 8);
        }
    }
}

void MP_DrawTextShadow(uint16_t* image, const uint16_t* mask, int32_t imageWidth, int32_t maskWidth,
                       int32_t maskHeight, int32_t textLeft, int32_t textRight, int32_t textTop,
                       int32_t textBottom, int32_t areaLeft, int32_t areaRight, int32_t areaTop,
                       int32_t areaBottom)
{
    if (!image || !mask || imageWidth < 1 || maskWidth < 1 || maskHeight < 1)
        return;
    // Work box: the text box widened by the radius, kept inside the area and
    // the image's columns.
    const int32_t x0 = std::max(std::min(std::max(textLeft - kRadius, areaLeft), areaRight), 0);
    const int32_t x1 =
        std::min(std::min(std::max(textRight + kRadius, areaLeft), areaRight), imageWidth - 1);
    const int32_t y0 =
        std::max(std::clamp(textTop - kRadius, areaTop, std::max(areaTop, areaBottom)), 0);
    const int32_t y1 = std::clamp(textBottom + kRadius, areaTop, std::max(areaTop, areaBottom));
    if (x1 < x0 || y1 < y0)
        return;
    g_job.image = image;
    g_job.mask = mask;
    g_job.width = imageWidth;
    g_job.maskWidth = maskWidth;
    g_job.maskHeight = maskHeight;
    g_job.areaLeft = areaLeft;
    g_job.areaTop = areaTop;
    g_job.x0 = x0;
    g_job.x1 = x1;
    TaskFuncParams t = g_tfp;
    t.context = &g_job;
    MP_RunColumnPass(MP_DrawTextShadow_Rows, t, y1 - y0 + 1, y0);
}
