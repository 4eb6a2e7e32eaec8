// Stencil matching: comparison image, best-match search and stencil copies.
#include "analysis/align/MP_StencilMatch.h"
#include "MP_Curves.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "analysis/MP_AnalysisDeps.h"
#include "analysis/align/MP_NormalTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Bounds the per-task result slots; the thread count is clamped to it.
constexpr int32_t kMaxTasks = 32;
constexpr int32_t kRingSamples = 5;
// Sample distances run from R inward to 0.75 R, so each ray covers only the outer quarter of the
// stencil disc.
constexpr float kRingDistances[kRingSamples] = {1.0f, 0.9375f, 0.875f, 0.8125f, 0.75f};

struct SMatchResult {
    bool found = false;
    int32_t x = -1, y = -1;
    double meanError = 0.0;
};

// One global job is shared by the mask preparation and the match search, and the worker functions
// read it through g_job. Runs of these entry points write the same fields (width, height and the
// buffers), so they must not overlap.
struct SStencilJob : SJobContext {
    // comparison image
    const uint16_t* image = nullptr;
    uint16_t* output = nullptr;
    int16_t* plane = nullptr;
    float exponent = 1.0f;
    // Blend weight out of 256 for the edge curve; the image keeps 256 - u.
    int32_t u = 256;
    // best match
    const uint16_t* work = nullptr;
    const uint8_t* mask = nullptr;
    const int32_t* ring = nullptr;  // rays x samples pairs (dx, dy)
    int32_t rays = 0;
    int32_t tx = 0, ty = 0;
    // The defaults give an empty search range (max below min).
    int32_t xmin = 0, xmax = -1, ymin = 0, ymax = -1;
    int32_t tasks = 1;
    // Each task writes only the slot of its own index; bestTask reads the slots after all tasks
    // are waited for.
    SMatchResult results[kMaxTasks];
};

SStencilJob g_job;
TaskFuncParams g_tfp;
MP_Params g_params;

// A closed range 0..1; NaN fails both comparisons.
bool inUnit(float v) { return v >= 0.0f && v <= 1.0f; }

// Pixel of a fraction of a size, kept within a safe integer range.
int32_t toPixel(float fraction, int32_t size)
{
    // Clamped before the conversion, since converting a float outside the int32 range is
    // undefined.
    return int32_t(std::clamp(fraction * float(size), -1e9f, 1e9f));
}

void MP_StencilLuminance_Rows(TaskFuncParams t)
{
    const int64_t w = g_job.width;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* p = g_job.image + y * w * 3;
        int16_t* out = g_job.plane + y * w;
        for (int64_t x = 0; x < w; ++x, p += 3)
            out[x] = int16_t((int32_t(p[0]) + 2 * int32_t(p[1]) + int32_t(p[2])) >> 3);
    }
}

void MP_StencilEdgeCurve_Lut(TaskFuncParams t)
{
    float* table = MP_GetFunctionTable();
    // table[v] = 65535 (v / 65535)^e. An exponent below 1 lifts weak edges; above 1 it suppresses
    // them.
    const double e = double(g_job.exponent);
    for (int32_t v = t.begin; v < t.end; ++v)
        table[v] = float(std::pow(double(v) / 65535.0, e)) * 65535.0f;
}

void MP_StencilEdges_Rows(TaskFuncParams t)
{
    const SStencilJob& j = g_job;
    const int32_t w = j.width, h = j.height, u = j.u, F = 256 - u;
    const float* table = MP_GetFunctionTable();
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Edge rows and columns repeat the border pixel, so the 3 x 3 neighbourhood is always
        // complete.
        const int16_t* rows[3] = {j.plane + int64_t(std::max(y - 1, 0)) * w,
                                  j.plane + int64_t(y) * w,
                                  j.plane + int64_t(std::min(y + 1, h - 1)) * w};
        for (int32_t x = 0; x < w; ++x) {
            const int32_t xs[3] = {std::max(x - 1, 0), x, std::min(x + 1, w - 1)};
            const int64_t c = rows[1][x];
            // The sum of squared differences to the nine neighbourhood pixels; the centre itself
            // adds 0.
            int64_t sum = 0;
            for (const int16_t* r : rows)
                for (int32_t xi : xs) {
                    const int64_t d = c - r[xi];
                    sum += d * d;
                }
            const float e = std::sqrt(0.00000000011642243f * float(sum));
            // Strong gradients saturate at the table's last entry instead of indexing past it.
            const int32_t idx = std::clamp(int32_t(e * 65535.0f), 0, 65535);
            const int32_t curve = int32_t(table[idx]);
            const int64_t at = (int64_t(y) * w + x) * 3;
            for (int k = 0; k < 3; ++k)
                j.output[at + k] = uint16_t((F * int32_t(j.image[at + k]) + u * curve) >> 8);
        }
    }
}

void runRows(MP_TaskFunc worker)
{
    // The shared task parameters are copied, with the context pointed at the global job.
    TaskFuncParams tp = g_tfp;
    tp.context = &g_job;
    MP_RunRowPass(worker, tp, g_job.width, g_job.height);
}

void stretchToFullRange(int32_t w, int32_t h, uint16_t* image)
{
    // Cleared first so that fields left from the preparation blur settings do not reach the
    // black/white point call.
    std::memset(&g_params, 0, sizeof(g_params));
    MP_GetLuminanceRange(float(w), float(h), image, &g_params.lummin, &g_params.lummax);
    g_params.p[0][0] = 0.0f;
    g_params.p[0][1] = 100.0f;
    g_params.loopstep = MP_GetLoopstep();
    MP_GetLumWeights(&g_params.lumr, &g_params.lumg, &g_params.lumb);
    g_params.previewscalingfactor = MP_GetPreviewScalingFactor();
    g_params.width = w;
    g_params.height = h;
    MP_calcPixelautomaticbwpoint(w, h, image, image, 6, 6, &g_params);
}

// Ring of the stencil: rays x samples offsets (dx, dy).
int32_t* buildRing(float R, int32_t* rays)
{
    // About R x pi / 2 rays, at least 1. For R = 20 that is 31 rays x 5 samples = 155 offsets.
    const int32_t n = int32_t(std::max(1.0f, R * 1.5707964f));
    auto* ring = static_cast<int32_t*>(std::malloc(size_t(n) * kRingSamples * 2 * sizeof(int32_t)));
    if (!ring)
        return nullptr;
    for (int32_t k = 0; k < n; ++k) {
        const float a = float(k) / float(n) * 6.2831855f;
        for (int32_t s = 0; s < kRingSamples; ++s) {
            const float d = R * kRingDistances[s];
            // dx comes from the sine and dy from the cosine, so angle 0 points along +y. The casts
            // truncate toward zero.
            ring[(k * kRingSamples + s) * 2] = int32_t(std::sin(a) * d);
            ring[(k * kRingSamples + s) * 2 + 1] = int32_t(std::cos(a) * d);
        }
    }
    *rays = n;
    return ring;
}

inline int32_t absDiff(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

inline int64_t pointCost(const uint16_t* a, const uint16_t* b)
{
    // The direction difference (up to 3 x 255) is weighted by 256 and the raw colour difference
    // (up to 3 x 65535) is added. The two parts reach similar maxima: 195840 and 196605.
    const uint32_t na = MP_NormalOf(a[0], a[1], a[2]), nb = MP_NormalOf(b[0], b[1], b[2]);
    int32_t normal = 0, colour = 0;
    for (int k = 0; k < 3; ++k) {
        normal +=
            absDiff(int32_t((na >> (16 - 8 * k)) & 0xFF), int32_t((nb >> (16 - 8 * k)) & 0xFF));
        colour += absDiff(a[k], b[k]);
    }
    return int64_t(normal) * 256 + colour;
}

// Sum of the ring costs of candidate (cx, cy); stops (returns -1) as soon
// as it reaches `limit`. `points` receives the compared sample count.
int64_t ringCost(const SStencilJob& j, int32_t cx, int32_t cy, int64_t limit, int32_t* points)
{
    const int32_t w = j.width, h = j.height;
    int64_t sum = 0;
    int32_t n = 0;
    for (int32_t k = 0; k < j.rays; ++k) {
        for (int32_t s = 0; s < kRingSamples; ++s) {
            const int32_t dx = j.ring[(k * kRingSamples + s) * 2];
            const int32_t dy = j.ring[(k * kRingSamples + s) * 2 + 1];
            const int32_t ax = j.tx + dx, ay = j.ty + dy, bx = cx + dx, by = cy + dy;
            if (ax < 0 || ay < 0 || ax >= w || ay >= h || bx < 0 || by < 0 || bx >= w || by >= h)
                continue;
            sum +=
                pointCost(j.work + (int64_t(ay) * w + ax) * 3, j.work + (int64_t(by) * w + bx) * 3);
            ++n;
        }
        // The limit is checked after each full ray, not each sample. A returned sum is therefore
        // always below limit, and equal costs never replace the current best.
        if (sum >= limit)
            return -1;
    }
    *points = n;
    return sum;
}

void MP_StencilFindBestMatch_Task(TaskFuncParams t)
{
    const SStencilJob& j = g_job;
    SMatchResult& res = g_job.results[t.index];
    res = SMatchResult{};
    // The starting limit; the first candidate must come in below it to be recorded.
    int64_t best = int64_t(j.rays) * kRingSamples * 3 * 65535;
    int32_t bestPoints = 0;
    for (int32_t y = j.ymin; y <= j.ymax; ++y)
        for (int32_t x = t.index; x <= j.xmax; x += j.tasks) {
            // The mask covers each valid stencil's enlarged disc, including the one searched for,
            // so candidates there are never taken.
            if (x < j.xmin || j.mask[int64_t(y) * j.width + x])
                continue;
            int32_t points = 0;
            const int64_t sum = ringCost(j, x, y, best, &points);
            if (sum < 0 || points < 1)
                continue;
            best = sum, bestPoints = points;
            res.found = true, res.x = x, res.y = y;
        }
    // The mean error is the cost per compared sample, per channel, as a fraction of 65535.
    if (res.found)
        res.meanError = double(best) / 65535.0 / 3.0 / double(bestPoints);
}

// Working image for quality q: reduced by steps of 0.99 until its area is
// at most (0.75 q + 0.25) of the original. Null when out of memory.
const uint16_t* workingImage(float q, int32_t w, int32_t h, const uint16_t* image, int32_t* ww,
                             int32_t* wh, uint16_t** owned)
{
    *owned = nullptr;
    *ww = w, *wh = h;
    // At full quality the caller's image is used directly and nothing is allocated.
    if (q >= 1.0f)
        return image;
    // At q = 0 the area limit is a quarter. f then needs 69 steps of 0.99 to reach about 0.5 per
    // side.
    const float limit = (0.75f * std::max(q, 0.0f) + 0.25f) * float(w) * float(h);
    float f = 1.0f;
    while ((float(w) * f) * (float(h) * f) > limit && f > 0.0f)
        f *= 0.99f;
    *ww = std::max(1, int32_t(float(w) * f));
    *wh = std::max(1, int32_t(float(h) * f));
    *owned = static_cast<uint16_t*>(std::malloc(MP_PixelCount(*ww, *wh) * 6));
    if (!*owned)
        return nullptr;
    MP_UI_zoomPreviewPictureMT(float(*ww), float(*wh), float(*ww), float(w), float(h), 0.0f, 0.0f,
                               float(w), float(h), image, *owned);
    return *owned;
}

void markOtherStencils(int32_t count, int32_t index, const float* tx, const float* ty,
                       const float* r, int32_t ww, int32_t wh, uint8_t* mask)
{
    std::memset(mask, 0, MP_PixelCount(ww, wh));
    // A candidate closer than r[index] + r[i] to stencil i would have its ring reach into that
    // disc. The extra pixel adds a margin, and for the stencil itself the disc radius becomes
    // twice its own.
    const float base = 1.0f / float(std::min(ww, wh)) + r[index];
    for (int32_t i = 0; i < count; ++i)
        if (inUnit(tx[i]) && inUnit(ty[i]) && inUnit(r[i]))
            MP_DrawStencilDisc(tx[i], ty[i], base + r[i], ww, wh, mask);
}

int32_t bestTask(int32_t tasks)
{
    int32_t best = -1;
    for (int32_t k = 0; k < tasks; ++k)
        if (g_job.results[k].found &&
            (best < 0 || g_job.results[k].meanError < g_job.results[best].meanError))
            best = k;
    return best;
}

int32_t searchWorkingImage(float R, int32_t* bestOut)
{
    const int32_t w = g_job.width, h = g_job.height;
    // Candidates stay at least ceil(R) from every edge. When 2 ceil(R) reaches the width or
    // height, the range is empty and no task finds anything.
    const int32_t Rc = int32_t(std::ceil(R));
    g_job.xmin = Rc, g_job.xmax = w - 1 - Rc;
    g_job.ymin = Rc, g_job.ymax = h - 1 - Rc;
    g_job.tasks = std::clamp(MP_GetThreadCount(), 1, kMaxTasks);
    for (int32_t k = 0; k < g_job.tasks; ++k) {
        TaskFuncParams tp = g_tfp;
        tp.context = &g_job;
        tp.index = k;
        tp.begin = 0, tp.end = h, tp.x0 = 0, tp.x1 = w;
        // Each task scans the whole range itself; begin and end are set but the task uses
        // ymin..ymax.
        MP_RunTask(MP_StencilFindBestMatch_Task, tp);
    }
    // Results are read only after all tasks finish, since each task writes its own slot.
    MP_WaitForTasks();
    *bestOut = bestTask(g_job.tasks);
    return MP_SUCCESS;
}

}  // namespace

void MP_PrepareStencilMask(float x, int32_t w, int32_t h, const uint16_t* image, uint16_t* output)
{
    if (!image || !output || w < 1 || h < 1)
        return;
    auto* plane = static_cast<int16_t*>(std::malloc(MP_PixelCount(w, h) * sizeof(int16_t)));
    if (!plane)
        return;
    g_job.width = w, g_job.height = h;
    g_job.image = image, g_job.output = output, g_job.plane = plane;
    runRows(MP_StencilLuminance_Rows);
    std::memset(&g_params, 0, sizeof(g_params));
    g_params.p[0][0] = 3.0f;
    g_params.p[1][0] = 2.0f;
    auto* p16 = reinterpret_cast<uint16_t*>(plane);
    // On a blur failure, output has not been written yet and is left as it was.
    if (MP_BoxBlurPlaneS16(w, h, p16, p16, 2, 2, &g_params) != MP_SUCCESS) {
        std::free(plane);
        return;
    }
    // x = 0 gives exponent 1.6 and x = 1 gives 0.6.
    g_job.exponent = 2.0f * (0.8f - 0.5f * x);
    TaskFuncParams tp = g_tfp;
    tp.context = &g_job;
    MP_RunTablePass(MP_StencilEdgeCurve_Lut, tp, 65536);
    // x = 0 gives u = 245 (0.96 x 256 truncated) and x = 1 gives 256.
    g_job.u = int32_t((0.04f * x + 0.96f) * 256.0f);
    runRows(MP_StencilEdges_Rows);
    std::free(plane);
    g_job.plane = nullptr;
    // Stretched after the blend, so the stretch acts on the final edge-weighted output.
    stretchToFullRange(w, h, output);
}

int32_t MP_StencilFindBestMatch(float q, int32_t count, int32_t index, const float* tx,
                                const float* ty, const float* r, int32_t w, int32_t h,
                                const uint16_t* image, float* sx, float* sy)
{
    if (!tx || !ty || !r || !image || !sx || !sy || index < 0 || index >= count || w < 1 || h < 1)
        return MP_ZEROPOINTER;
    *sx = -1.0f, *sy = -1.0f;
    // A target outside the unit range returns the same code as a search without a match, with sx
    // and sy left at -1.
    if (!inUnit(tx[index]) || !inUnit(ty[index]) || !inUnit(r[index]))
        return -3;
    const double t0 = MP_GetPerfCounter();
    int32_t ww, wh;
    uint16_t* owned = nullptr;
    const uint16_t* work = workingImage(q, w, h, image, &ww, &wh, &owned);
    // The radius is in working-image pixels, as a fraction of the shorter side.
    const float R = r[index] * float(std::min(ww, wh));
    int32_t rays = 0;
    auto* mask = static_cast<uint8_t*>(std::malloc(MP_PixelCount(ww, wh)));
    int32_t* ring = buildRing(R, &rays);
    // Any failed allocation frees all three; freeing a null pointer does nothing.
    if (!work || !mask || !ring) {
        std::free(owned), std::free(mask), std::free(ring);
        return MP_OUTOFMEMORY;
    }
    markOtherStencils(count, index, tx, ty, r, ww, wh, mask);
    g_job.width = ww, g_job.height = wh;
    g_job.work = work, g_job.mask = mask, g_job.ring = ring, g_job.rays = rays;
    // Clamped because a coordinate of exactly 1 would land one pixel past the end.
    g_job.tx = std::min(int32_t(tx[index] * float(ww)), ww - 1);
    g_job.ty = std::min(int32_t(ty[index] * float(wh)), wh - 1);
    int32_t best = -1;
    searchWorkingImage(R, &best);
    std::free(owned), std::free(mask), std::free(ring);
    g_job.work = nullptr, g_job.mask = nullptr, g_job.ring = nullptr;
    // The timing line is printed even without a match, with ME 0.
    const double me = best >= 0 ? g_job.results[best].meanError : 0.0;
    std::printf("%6.2f ms - MP_StencilFindBestMatch - ME: %8.6f\n", MP_GetElapsedMs(t0), me);
    if (best < 0)
        return -3;
    *sx = float(g_job.results[best].x) / float(ww);
    *sy = float(g_job.results[best].y) / float(wh);
    return MP_SUCCESS;
}

void MP_DrawStencilMarks(int32_t count, const float* tx, const float* ty, const float* r,
                         const float* sx, const float* sy, int32_t w, int32_t h,
                         uint16_t* destination, const uint16_t* source)
{
    if (!tx || !ty || !r || !sx || !sy)
        return;
    // All five values must lie in 0..1, so entries whose search failed (sx, sy = -1) are skipped.
    for (int32_t i = 0; i < count; ++i)
        if (inUnit(tx[i]) && inUnit(ty[i]) && inUnit(r[i]) && inUnit(sx[i]) && inUnit(sy[i]))
            MP_DrawStencilMark(tx[i], ty[i], r[i], sx[i], sy[i], w, h, destination, source);
}

int32_t MP_DrawStencilMark(float tx, float ty, float radius, float sx, float sy, int32_t w,
                           int32_t h, uint16_t* destination, const uint16_t* source)
{
    if (!destination || !source)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    const float R = radius * float(std::min(w, h));
    if (!(R > 0.0f))
        return MP_SUCCESS;
    const float R2 = R * R;
    // The loop radius is capped at the longer side, which bounds the scan for huge radii.
    const int32_t Ri = int32_t(std::min(std::ceil(R), float(std::max(w, h))));
    const int32_t cx = toPixel(tx, w), cy = toPixel(ty, h);
    // (ox, oy) shifts each target pixel to its source pixel.
    const int32_t ox = toPixel(sx, w) - cx, oy = toPixel(sy, h) - cy;
    for (int32_t dy = -Ri; dy <= Ri; ++dy)
        for (int32_t dx = -Ri; dx <= Ri; ++dx) {
            const float d2 = float(dx * dx + dy * dy);
            const int32_t x = cx + dx, y = cy + dy;
            if (!(d2 < R2) || x < 0 || y < 0 || x >= w || y >= h || x + ox < 0 || y + oy < 0 ||
                x + ox >= w || y + oy >= h)
                continue;
            const float q = d2 / R2;
            // The weight is (1 - q^2) x 4096 with q = d^2 / R^2. At the centre it is 4096 (pure
            // source); at d = R / sqrt 2 it is 3072; toward the rim it falls to 0.
            const int32_t f = int32_t((1.0f - q * q) * 4096.0f);
            uint16_t* d = destination + (int64_t(y) * w + x) * 3;
            const uint16_t* s = source + (int64_t(y + oy) * w + x + ox) * 3;
            for (int k = 0; k < 3; ++k)
                d[k] = uint16_t((f * int32_t(s[k]) + (4096 - f) * int32_t(d[k])) >> 12);
        }
    return MP_SUCCESS;
}

int32_t MP_DrawStencilDisc(float x, float y, float radius, int32_t w, int32_t h, uint8_t* mask)
{
    if (!mask)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    float r = radius * float(std::min(w, h));
    // A radius that is not positive gives Ri = 0 and r = 0.001, so only the centre pixel is
    // marked.
    const int32_t Ri = int32_t(std::clamp(r, 0.0f, float(std::max(w, h))));
    if (!(r > 0.0f))
        r = 0.001f;
    const float r2 = r * r;
    const int32_t cx = toPixel(x, w), cy = toPixel(y, h);
    for (int32_t dy = -Ri; dy <= Ri; ++dy) {
        const int32_t py = cy + dy;
        if (py < 0 || py >= h)
            continue;
        for (int32_t dx = -Ri; dx <= Ri; ++dx) {
            const int32_t px = cx + dx;
            // The inequality is strict, so pixels exactly at distance r stay unmarked.
            if (px >= 0 && px < w && float(dx * dx) < r2 - float(dy * dy))
                mask[int64_t(py) * w + px] = 1;
        }
    }
    return MP_SUCCESS;
}
