// Mask painting: brush stamp, dabs, local smoothing and the mask overlay.
#include "analysis/masks/MP_MaskPaint.h"

#include "MP_Runner.h"
#include "MP_State.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t S = MP_BRUSH_STAMP_SIZE;
constexpr int32_t C = MP_BRUSH_STAMP_CENTRE;
// Number of pixels in one stamp-sized plane.
constexpr size_t kPlane = size_t(S) * size_t(S);

// Shared 65536-entry table. The create-mask falloff and the overlay colour table both live here,
// and each is refilled before its pass.
int32_t g_shared[65536];

// Engine-owned planes of the stamp builder, allocated on first use.
struct SBrushPlanes {
    uint16_t* stamp = nullptr;
    uint16_t* window = nullptr;  // RGB48
    // Largest channel difference to nearby pixels, or 65535 outside the edge disc.
    uint16_t* edge = nullptr;
    // Flood state: 0 outside the disc, 1 open, 2 reached.
    uint8_t* visit = nullptr;
    uint16_t* frontier = nullptr;  // 4 lists: x and y of two generations
    // Energy lost for each amount by which an edge exceeds the threshold.
    int32_t* loss = nullptr;
    // Exponent the loss table was last built for; together with lossBuilt it avoids needless
    // rebuilds.
    float lossExponent = 0.0f;
    bool lossBuilt = false;
};
SBrushPlanes g_planes;

struct SBrushJob : SJobContext {
    const uint16_t* image = nullptr;
    int32_t imageWidth = 0, imageHeight = 0;
    int32_t cx = 0, cy = 0;
    int32_t span = 0;    // r' of the edge map
    int32_t rays = 0;    // N
    int32_t brushR = 0;  // R
    // Brush strength in units of 1/16384.
    int32_t strength14 = 0;
    int32_t threshold = 0;  // t
    float lossExponent = 0.0f;
    // painting and smoothing
    uint16_t* target = nullptr;  // the mask
    const uint16_t* copy = nullptr;
    // value is the paint target, direction is +1 or -1, and box is the smoothing radius.
    int32_t value = 0, direction = 0, box = 0;
    int64_t originX = 0, originY = 0;  // mask position of stamp pixel (0, 0)
};
SBrushJob g_job;

bool ensurePlanes()
{
    SBrushPlanes& p = g_planes;
    if (!p.stamp)
        p.stamp = static_cast<uint16_t*>(std::calloc(kPlane, 2));
    if (!p.window)
        p.window = static_cast<uint16_t*>(std::malloc(kPlane * 6));
    if (!p.edge)
        p.edge = static_cast<uint16_t*>(std::malloc(kPlane * 2));
    if (!p.visit)
        p.visit = static_cast<uint8_t*>(std::malloc(kPlane));
    if (!p.frontier)
        p.frontier = static_cast<uint16_t*>(std::malloc(kPlane * 2 * 4));
    if (!p.loss)
        p.loss = static_cast<int32_t*>(std::malloc(65536 * sizeof(int32_t)));
    return p.stamp && p.window && p.edge && p.visit && p.frontier && p.loss;
}

inline int32_t clampI(int64_t v, int32_t lo, int32_t hi)
{
    return int32_t(v < lo ? lo : (v > hi ? hi : v));
}

// NaN fails both comparisons and becomes 0.
inline float unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// Keeps the larger of the stored and the new value; rays may meet on a pixel.
inline void storeMax(uint16_t* p, int32_t v)
{
    // Ray tasks run in parallel and their five-pixel writes overlap. compare_exchange_weak reloads
    // cur on failure, and the loop ends once the stored value is at least v.
    std::atomic_ref<uint16_t> a(*p);
    uint16_t cur = a.load(std::memory_order_relaxed);
    while (int32_t(cur) < v &&
           !a.compare_exchange_weak(cur, uint16_t(v), std::memory_order_relaxed)) {
    }
}

TaskFuncParams jobParams()
{
    TaskFuncParams t;
    t.context = &g_job;
    return t;
}

}  // namespace

int32_t* MP_GetMaskSharedTable() { return g_shared; }

uint16_t* MP_UI_GetBrushStamp()
{
    // Allocates only the stamp, zeroed, if no build has run yet.
    if (!g_planes.stamp)
        g_planes.stamp = static_cast<uint16_t*>(std::calloc(kPlane, 2));
    return g_planes.stamp;
}

void MP_ReleaseBrushPlanes()
{
    SBrushPlanes& p = g_planes;
    std::free(p.stamp);
    std::free(p.window);
    std::free(p.edge);
    std::free(p.visit);
    std::free(p.frontier);
    std::free(p.loss);
    // Resetting also clears lossBuilt, so the next build recomputes the loss table.
    p = SBrushPlanes();
}

// ---------------------------------------------------------------------------
// Mask overlay
// ---------------------------------------------------------------------------
namespace {
struct SOverlayJob : SJobContext {
    const uint16_t* maskPlane = nullptr;
    uint32_t* target = nullptr;
    int32_t maskWidth = 0, x0 = 0, x1 = 0, y0 = 0, dstWidth = 0;
};
SOverlayJob g_overlay;
}  // namespace

void MP_DrawMaskOverlay_Rows(TaskFuncParams t)
{
    const SOverlayJob& j = g_overlay;
    // Holds the 256 colours built by MP_UI_DrawMaskOverlay, indexed by the top 8 bits of a mask
    // value.
    const uint32_t* table = reinterpret_cast<const uint32_t*>(g_shared);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* src = j.maskPlane + int64_t(y) * j.maskWidth;
        // Shifting by -x0 lets destination and mask use the same x. Mask row y goes to destination
        // row y - y0.
        uint32_t* dst = j.target + int64_t(y - j.y0) * j.dstWidth - j.x0;
        for (int32_t x = j.x0; x < j.x1; ++x)
            dst[x] = table[src[x] >> 8];
    }
}

void MP_UI_DrawMaskOverlay(int32_t maskWidth, int32_t maskHeight, int32_t x0, int32_t y0,
                           int32_t x1, int32_t y1, int32_t dstWidth, int32_t dstHeight,
                           const uint16_t* mask, uint32_t* destination, int32_t alpha,
                           float exponent, int32_t red, int32_t green, int32_t blue)
{
    if (!mask || !destination || maskWidth <= 0 || maskHeight <= 0 || dstWidth <= 0 ||
        dstHeight <= 0)
        return;
    // A NaN exponent gives a linear ramp; other values are kept at 0.001 or more.
    const float e = std::isnan(exponent) ? 1.0f : std::clamp(exponent, 0.001f, 1e9f);
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    uint32_t* table = reinterpret_cast<uint32_t*>(g_shared);
    for (int32_t i = 0; i < 256; ++i) {
        // Each entry packs alpha, red, green and blue from the high byte to the low byte; without
        // alpha the pixel is opaque. With exponent 1 and red 255, entry 255 has red 254.
        const uint32_t v = uint32_t(int32_t(255.0f * std::pow(float(i) / 255.0f, e)));
        const uint32_t a = alpha ? v : 255u;
        table[i] =
            (a << 24) | ((v * red / 256) << 16) | ((v * green / 256) << 8) | (v * blue / 256);
    }
    x0 = std::clamp(x0, 0, maskWidth);
    x1 = std::clamp(x1, 0, maskWidth);
    y0 = std::clamp(y0, 0, maskHeight);
    y1 = std::clamp(y1, 0, maskHeight);
    // Only what lands inside the destination is written.
    x1 = int32_t(std::min<int64_t>(x1, int64_t(x0) + dstWidth));
    y1 = int32_t(std::min<int64_t>(y1, int64_t(y0) + dstHeight));
    if (x0 >= x1 || y0 >= y1)
        return;
    g_overlay.maskPlane = mask;
    g_overlay.target = destination;
    g_overlay.maskWidth = maskWidth;
    g_overlay.x0 = x0;
    g_overlay.x1 = x1;
    g_overlay.y0 = y0;
    g_overlay.dstWidth = dstWidth;
    TaskFuncParams t;
    t.context = &g_overlay;
    // The rows function receives mask rows, so the pass starts at y0.
    MP_RunColumnPass(MP_DrawMaskOverlay_Rows, t, y1 - y0, y0);
}

// ---------------------------------------------------------------------------
// Brush stamp
// ---------------------------------------------------------------------------
void MP_BrushWindow_Rows(TaskFuncParams t)
{
    const SBrushJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Copies the window centred on (cx, cy). Coordinates are clamped, so beyond the image
        // border the edge pixels repeat.
        const int32_t sy = clampI(int64_t(j.cy) - C + y, 0, j.imageHeight - 1);
        const uint16_t* src = j.image + int64_t(sy) * j.imageWidth * 3;
        uint16_t* dst = g_planes.window + int64_t(y) * S * 3;
        for (int32_t x = 0; x < S; ++x) {
            const int64_t sx = clampI(int64_t(j.cx) - C + x, 0, j.imageWidth - 1) * 3;
            dst[x * 3] = src[sx];
            dst[x * 3 + 1] = src[sx + 1];
            dst[x * 3 + 2] = src[sx + 2];
        }
    }
}

namespace {
inline int32_t channelDiff(const uint16_t* a, const uint16_t* b)
{
    const int32_t d0 = std::abs(int32_t(a[0]) - int32_t(b[0]));
    const int32_t d1 = std::abs(int32_t(a[1]) - int32_t(b[1]));
    const int32_t d2 = std::abs(int32_t(a[2]) - int32_t(b[2]));
    return std::max(d0, std::max(d1, d2));
}
}  // namespace

void MP_BrushEdges_Rows(TaskFuncParams t)
{
    const SBrushJob& j = g_job;
    // Neighbours at distances 1 and 2 along the axes, plus the four diagonals.
    static constexpr int32_t kOff[12][2] = {{-1, 0}, {1, 0}, {0, -1},  {0, 1},  {-2, 0}, {2, 0},
                                            {0, -2}, {0, 2}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int32_t dy = std::abs(y - C);
        // Half width of the span disc on this row. Outside it the edge value is 65535, which stops
        // the flood and drains rays. Example: span 100 at dy 60 gives 80, so columns C - 80 to C +
        // 79 are measured.
        const int32_t s = j.span >= dy ? int32_t(std::sqrt(double(j.span * j.span - dy * dy))) : 0;
        uint16_t* edge = g_planes.edge + int64_t(y) * S;
        const int32_t a = std::max(0, C - s), b = std::min(S, C + s);
        for (int32_t x = 0; x < a; ++x)
            edge[x] = 65535;
        for (int32_t x = std::max(a, b); x < S; ++x)
            edge[x] = 65535;
        for (int32_t x = a; x < b; ++x) {
            const uint16_t* p = g_planes.window + (int64_t(y) * S + x) * 3;
            int32_t m = 0;
            for (const auto& o : kOff) {
                const int32_t nx = std::clamp(x + o[0], 0, S - 1);
                const int32_t ny = std::clamp(y + o[1], 0, S - 1);
                m = std::max(m, channelDiff(p, g_planes.window + (int64_t(ny) * S + nx) * 3));
            }
            edge[x] = uint16_t(m);
        }
    }
}

void MP_BrushLoss_Rows(TaskFuncParams t)
{
    const float o = g_job.lossExponent;
    // loss[a] = o * 65535 * (a / 65535)^(1 - o / 4). With o = 1, a = 4096 loses about 8191; o = 0
    // makes every entry 0.
    const float e = 1.0f - 0.25f * o;
    for (int32_t a = t.begin; a < t.end; ++a) {
        const float v = o * 65535.0f * std::pow(float(a) / 65535.0f, e);
        g_planes.loss[a] = std::min(65535, int32_t(v));
    }
}

void MP_BrushRays_Rows(TaskFuncParams t)
{
    const SBrushJob& j = g_job;
    uint16_t* stamp = g_planes.stamp;
    const uint16_t* edge = g_planes.edge;
    const int32_t* loss = g_planes.loss;
    for (int32_t k = t.begin; k < t.end; ++k) {
        // Rays are spread evenly over the full circle; angle 0 points towards negative y.
        const float angle = 6.2831855f * float(k) / float(j.rays);
        const int32_t ex = -int32_t(std::sin(angle) * float(j.brushR));
        const int32_t ey = -int32_t(std::cos(angle) * float(j.brushR));
        const float len = std::sqrt(float(ex * ex + ey * ey));
        // A brush so small that the end point truncates to the centre only marks the centre.
        if (len <= 0.0f) {
            storeMax(stamp + int64_t(C) * S + C, (j.strength14 * 65535) >> 14);
            continue;
        }
        // The direction is a 16.16 fixed-point unit vector. dec removes about 65536 energy over
        // len steps, so with no edges a ray fades to 0 near radius R.
        const int32_t dx = int32_t(float(ex) / len * 65536.0f);
        const int32_t dy = int32_t(float(ey) / len * 65536.0f);
        const int32_t dec = int32_t(65536.0f / len);
        int32_t px = C << 16, py = C << 16, energy = 65535;
        while (energy > 0) {
            const int32_t ix = px >> 16, iy = py >> 16;
            if (ix < 0 || iy < 0 || ix >= S || iy >= S)
                break;  // the ray has left the stamp
            // Strength scaled by the remaining energy; strength 0.5 at full energy gives 32767.
            // The pixel and its four neighbours take the larger value.
            const int32_t v = (j.strength14 * energy) >> 14;
            uint16_t* c = stamp + int64_t(iy) * S + ix;
            storeMax(c, v);
            if (ix > 0)
                storeMax(c - 1, v);
            if (ix < S - 1)
                storeMax(c + 1, v);
            if (iy > 0)
                storeMax(c - S, v);
            if (iy < S - 1)
                storeMax(c + S, v);
            const int32_t e = edge[int64_t(iy) * S + ix];
            // Only the part of the edge above the threshold costs energy. e - threshold is 1 to
            // 65535, which stays inside the loss table. A threshold of 65536 never triggers.
            if (e > j.threshold)
                energy -= loss[e - j.threshold];
            px += dx;
            py += dy;
            energy -= dec;
        }
    }
}

namespace {

// Mode 2: breadth-first growth from the centre over the open disc, stopped
// by edges at or above the threshold. Runs on the caller's thread.
void floodStamp(int32_t R2, float strength)
{
    uint16_t* stamp = g_planes.stamp;
    uint8_t* visit = g_planes.visit;
    const uint16_t* edge = g_planes.edge;
    std::memset(stamp, 0, kPlane * 2);
    for (int32_t y = 0; y < S; ++y)
        for (int32_t x = 0; x < S; ++x) {
            const int32_t d2 = (x - C) * (x - C) + (y - C) * (y - C);
            // Pixels inside the radius are open (1); those outside stay 0 and are never entered.
            visit[int64_t(y) * S + x] = d2 <= R2 ? 1 : 0;
        }
    uint16_t* fx[2] = {g_planes.frontier, g_planes.frontier + kPlane};
    uint16_t* fy[2] = {g_planes.frontier + 2 * kPlane, g_planes.frontier + 3 * kPlane};
    // The falloff is parabolic: value = strength * 65535 * (1 - d2 / R2). Strength 1, R2 100 and
    // d2 25 give 49151.
    const float H = strength * 65535.0f / float(R2);
    stamp[int64_t(C) * S + C] = uint16_t(int32_t(strength * 65535.0f));
    visit[int64_t(C) * S + C] = 2;
    fx[0][0] = C;
    fy[0][0] = C;
    size_t count = 1;
    static constexpr int32_t kStep[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    // The frontier lists alternate between two generations through cur, and the generation cap
    // bounds the loop.
    for (int32_t gen = 0, cur = 0; gen < 1048576 && count > 0; ++gen, cur ^= 1) {
        size_t next = 0;
        for (size_t i = 0; i < count; ++i)
            for (const auto& s : kStep) {
                const int32_t x = fx[cur][i] + s[0], y = fy[cur][i] + s[1];
                if (x < 0 || y < 0 || x >= S || y >= S)
                    continue;
                const int64_t at = int64_t(y) * S + x;
                // An edge at or above the threshold blocks growth, so regions behind it stay 0.
                if (visit[at] != 1 || edge[at] >= g_job.threshold)
                    continue;
                visit[at] = 2;
                const int32_t d2 = (x - C) * (x - C) + (y - C) * (y - C);
                stamp[at] = uint16_t(int32_t(H * float(R2 - d2)));
                fx[cur ^ 1][next] = uint16_t(x);
                fy[cur ^ 1][next] = uint16_t(y);
                ++next;  // each pixel is reached once: a generation fits the plane
            }
        count = next;
    }
}

int32_t edgeThreshold(float sensitivity, float* o)
{
    const float h = sensitivity < 0.001f ? 0.0f : sensitivity;
    *o = std::pow(h, 0.166f);
    if (*o < 0.001f)
        return 65536;
    // Sensitivity 1 gives o = 1 and threshold 20; lower sensitivity raises the threshold.
    return int32_t((1.0f - *o) * 16384.0f + (1.0f - 0.99f * *o) * 2048.0f);
}

}  // namespace

// The stamp is built in this order: loss table, image window, window blur, edge map, then the mode
// 2 flood or the mode 1 rays, and finally a softness blur. Any other mode stops after the edge map
// and leaves the stamp as it was.
int32_t MP_UI_BuildBrushStamp(int32_t mode, int32_t cx, int32_t cy, int32_t width, int32_t height,
                              const uint16_t* image, float size, float strength, float sensitivity,
                              float softness)
{
    if (!image || width <= 0 || height <= 0)
        return -2;
    if (!ensurePlanes())
        return -1;
    size = unit(size);
    strength = unit(strength);
    softness = unit(softness);
    // Radius in stamp pixels, from 1 to 510.
    const int32_t R = std::max(1, int32_t(size * 510.0f));
    const int32_t R2 = std::max(1, R * R);
    float o = 0.0f;
    g_job.threshold = edgeThreshold(unit(sensitivity), &o);
    g_job.lossExponent = o;
    // The loss table is rebuilt only when the exponent changes.
    if (!g_planes.lossBuilt || g_planes.lossExponent != o) {
        MP_RunTablePass(MP_BrushLoss_Rows, jobParams(), 65536);
        g_planes.lossBuilt = true;
        g_planes.lossExponent = o;
    }
    g_job.image = image;
    g_job.imageWidth = width;
    g_job.imageHeight = height;
    g_job.cx = cx;
    g_job.cy = cy;
    MP_RunRowPass(MP_BrushWindow_Rows, jobParams(), S, S);
    // Brushes with a radius above 2 blur a band of 2R - 4 window rows with box radius 4 before
    // edges are measured. A failing blur returns -1 before the stamp changes.
    if (R > 2) {
        uint16_t* rows = g_planes.window + int64_t(514 - R) * S * 3;
        if (MP_BoxBlurRGB48(4, 1, S, 2 * R - 4, rows, rows, 6, 6) < 0)
            return -1;
    }
    g_job.span = std::max(1, int32_t(size * 509.0f));
    MP_RunRowPass(MP_BrushEdges_Rows, jobParams(), S, S);
    if (mode == 2) {
        floodStamp(R2, strength);
    } else if (mode == 1) {
        std::memset(g_planes.stamp, 0, kPlane * 2);
        // One ray per unit of circumference: R 100 gives 628 rays.
        g_job.rays = int32_t(float(R) * 6.2831855f);
        g_job.brushR = R;
        g_job.strength14 = int32_t(strength * 16384.0f);
        MP_RunTablePass(MP_BrushRays_Rows, jobParams(), g_job.rays);
    } else {
        return 0;
    }
    // Softness blur radius is softness^1.5 * R / 10; softness 1 with R 255 gives 25.
    const int32_t r = int32_t(std::pow(softness, 1.5f) * float(R) * 0.1f);
    if (r >= 1 && MP_BoxBlurU16(r, r == 1 ? 1 : 2, S, S, g_planes.stamp, g_planes.stamp, 2, 2) < 0)
        return -1;
    return 0;
}

// ---------------------------------------------------------------------------
// Painting and smoothing
// ---------------------------------------------------------------------------
namespace {

// The stamp rectangle [sx0, sx1) x [sy0, sy1) that falls inside the mask;
// false when nothing does.
bool stampClip(int32_t cx, int32_t cy, int32_t width, int32_t height, TaskFuncParams* t,
               int32_t* sy0, int32_t* sy1)
{
    // Stamp columns whose mask column would fall below 0, or at width and beyond, are cut off. A
    // centre at cx = 10 cuts the first C - 10 columns.
    const int64_t x0 = std::max<int64_t>(0, int64_t(C) - cx);
    const int64_t x1 = std::min<int64_t>(S, int64_t(width) - cx + C);
    const int64_t y0 = std::max<int64_t>(0, int64_t(C) - cy);
    const int64_t y1 = std::min<int64_t>(S, int64_t(height) - cy + C);
    if (x0 >= x1 || y0 >= y1)
        return false;
    t->x0 = int32_t(x0);
    t->x1 = int32_t(x1);
    *sy0 = int32_t(y0);
    *sy1 = int32_t(y1);
    g_job.originX = int64_t(cx) - C;
    g_job.originY = int64_t(cy) - C;
    return true;
}

inline uint16_t* maskAt(int64_t sx, int64_t sy)
{
    return g_job.target + (g_job.originY + sy) * g_job.width + (g_job.originX + sx);
}

}  // namespace

void MP_PaintMask_Rows(TaskFuncParams t)
{
    const SBrushJob& j = g_job;
    const int32_t target = j.value;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* st = g_planes.stamp + int64_t(y) * S;
        uint16_t* m = maskAt(0, y);
        for (int32_t x = t.x0; x < t.x1; ++x) {
            // Stamp value / 8 is a weight of up to 8191 out of 16384, so one pass moves a pixel at
            // most halfway to the target. Only pixels still on the far side of the target change.
            const int32_t f = st[x] >> 3;
            const int32_t v = m[x];
            if (j.direction > 0 ? v < target : v > target)
                m[x] = uint16_t(((16384 - f) * v + f * target) >> 14);
        }
    }
}

void MP_UI_PaintMaskAtPos(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask,
                          int32_t target, int32_t direction)
{
    if (!mask || !g_planes.stamp || width <= 0 || height <= 0 ||
        (direction != 1 && direction != -1))
        return;
    TaskFuncParams t = jobParams();
    int32_t y0 = 0, y1 = 0;
    if (!stampClip(cx, cy, width, height, &t, &y0, &y1))
        return;
    g_job.target = mask;
    g_job.width = width;
    g_job.value = std::clamp(target, 0, 65535);
    g_job.direction = direction;
    // Two passes move a full-strength pixel about three quarters of the way: from 0 towards 65535
    // it reaches 32763, then 49146.
    for (int pass = 0; pass < 2; ++pass)
        MP_RunColumnPass(MP_PaintMask_Rows, t, y1 - y0, y0);
}

void MP_UI_PaintMaskSet(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask)
{
    MP_UI_PaintMaskAtPos(cx, cy, width, height, mask, 65535, 1);
}

void MP_UI_PaintMaskClear(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask)
{
    MP_UI_PaintMaskAtPos(cx, cy, width, height, mask, 0, -1);
}

void MP_UI_PaintMaskAdd(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask,
                        int32_t target)
{
    MP_UI_PaintMaskAtPos(cx, cy, width, height, mask, target, 1);
}

void MP_UI_PaintMaskSubtract(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask,
                             int32_t target)
{
    MP_UI_PaintMaskAtPos(cx, cy, width, height, mask, target, -1);
}

int32_t MP_GetSmoothBrushRadius(int32_t width, int32_t height)
{
    const double p = double(int64_t(width) * int64_t(height)) / 1000000.0;
    // Box radius by megapixels: 4 under 8, 5 under 33, otherwise 6; 24 megapixels gives 5. colSum
    // in MP_SmoothMask_Rows has room for a widening of up to 8 per side.
    return p < 8.0 ? 4 : (p < 33.0 ? 5 : 6);
}

void MP_SmoothCopy_Rows(TaskFuncParams t)
{
    const SBrushJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int64_t at = int64_t(y) * j.width + t.x0;
        // Snapshot of the mask region, so smoothing reads values that no slice has changed yet.
        std::memcpy(const_cast<uint16_t*>(j.copy) + at, j.target + at, size_t(t.x1 - t.x0) * 2);
    }
}

void MP_SmoothMask_Rows(TaskFuncParams t)
{
    const SBrushJob& j = g_job;
    const int32_t d = j.box;
    // Column sums of the box rows for the slice's columns widened by d; at
    // most 13 values of 16 bits each, so 32 bits suffice.
    int32_t colSum[S + 2 * 8];
    // Columns c0..c1 cover the slice's mask columns, widened by d and clamped to the mask.
    const int64_t first = j.originX + t.x0;
    const int64_t c0 = std::max<int64_t>(0, first - d);
    const int64_t c1 = std::min<int64_t>(j.width - 1, j.originX + t.x1 - 1 + d);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* st = g_planes.stamp + int64_t(y) * S;
        const int64_t my = j.originY + y;
        const int64_t by0 = std::max<int64_t>(0, my - d),
                      by1 = std::min<int64_t>(j.height - 1, my + d);
        for (int64_t c = c0; c <= c1; ++c)
            colSum[c - c0] = 0;
        for (int64_t by = by0; by <= by1; ++by) {
            const uint16_t* row = j.copy + by * j.width;
            for (int64_t c = c0; c <= c1; ++c)
                colSum[c - c0] += row[c];
        }
        uint16_t* m = maskAt(0, y);
        for (int32_t x = t.x0; x < t.x1; ++x) {
            // Stamp values up to 7 give weight 0 and are skipped.
            if (st[x] <= 7)
                continue;
            const int32_t w = st[x] >> 3;
            const int64_t mx = j.originX + x;
            const int64_t bx0 = std::max<int64_t>(0, mx - d),
                          bx1 = std::min<int64_t>(j.width - 1, mx + d);
            int64_t sum = 0;
            for (int64_t bx = bx0; bx <= bx1; ++bx)
                sum += colSum[bx - c0];
            // Mean over the box as clipped at the mask border, divided by the number of pixels
            // actually inside.
            const int64_t mean = sum / ((by1 - by0 + 1) * (bx1 - bx0 + 1));
            // Blends the mean in by w / 16384, which is at most about half.
            m[x] = uint16_t((mean * w + int64_t(16384 - w) * m[x]) >> 14);
        }
    }
}

void MP_UI_SmoothMaskAtPos(int32_t cx, int32_t cy, int32_t width, int32_t height, uint16_t* mask)
{
    if (!mask || !g_planes.stamp || width <= 0 || height <= 0)
        return;
    const int32_t d = MP_GetSmoothBrushRadius(width, height);
    // Scratch buffer sized for the whole mask; only the region around the stamp is copied into it.
    auto* copy =
        static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(width, height)) * 2));
    if (!copy)
        return;
    TaskFuncParams t = jobParams();
    int32_t y0 = 0, y1 = 0;
    if (!stampClip(cx, cy, width, height, &t, &y0, &y1))
        return;
    g_job.target = mask;
    g_job.copy = copy;
    g_job.width = width;
    g_job.height = height;
    g_job.box = d;
    // The copy covers the stamp square widened by the box on every side.
    TaskFuncParams c = jobParams();
    c.x0 = clampI(int64_t(cx) - C - d, 0, width - 1);
    c.x1 = clampI(int64_t(cx) + C + d, 0, width - 1) + 1;
    const int32_t cy0 = clampI(int64_t(cy) - C - d, 0, height - 1);
    const int32_t cy1 = clampI(int64_t(cy) + C + d, 0, height - 1) + 1;
    // The copy pass finishes before the smoothing pass starts, and the smoothing pass reads only
    // the copy.
    MP_RunColumnPass(MP_SmoothCopy_Rows, c, cy1 - cy0, cy0);
    MP_RunColumnPass(MP_SmoothMask_Rows, t, y1 - y0, y0);
}
