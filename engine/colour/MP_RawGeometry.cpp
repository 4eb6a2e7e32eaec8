// RAW geometry correction: lens distortion, keystone, rotation and zoom,
// trapezoid and stretch corrections, aspect and shift, resampled bilinearly
// from the source; positions outside the source give black. An optional
// search finds the smallest zoom that leaves no black border.
//
// Rows (0.5 neutral): 0 lens, 1 vertical and 2 horizontal keystone,
// 3 rotation, 4 zoom offset (neutral 0), 5 aspect, 6 shift x and y,
// 7 centre x and y (fractions), 8 automatic fit, 9 trapezoids and stretches.
// The result goes into the scratch buffer and is copied to the destination
// at the end, so source and destination may be one image.
#include "MP_RawGeometry.h"

#include "MP_Kernels.h"

#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "geometry/MP_GeometryFrame.h"
#include "geometry/MP_Keystone.h"

#include <algorithm>
#include <cmath>

#define MP_RAWGEOMETRY_MAX_TASKS 64

namespace {

// The working values of one call, in single precision.
struct SRawGeometry {
    float W, H, m;  // width, height, min(W, H)
    float lens;     // the lens control itself
    float u, g;     // lens distance and gain
    float kv, kh;   // keystones
    float phi;      // rotation in radians
    float a;        // aspect
    float dx, dy;   // shifts
    float cx, cy;   // centre of the corrections
    float P0, P1;   // trapezoids
    float Sy, Sx;   // stretches
    float k;        // 0.9995 / Z
};

struct SRawGeometryJob : SColourJobContext {
    SRawGeometry geo;
    int32_t* failures = nullptr;  // one count per task of the fit search
};

SRawGeometryJob g_job;
int32_t g_failures[MP_RAWGEOMETRY_MAX_TASKS];

SRawGeometry Derive(const SRAWGeometryControls& p, int32_t w, int32_t h)
{
    SRawGeometry r;
    r.W = float(w);
    r.H = float(h);
    r.m = MP_FMin(r.W, r.H);
    const float l = p.lens;
    r.lens = l;
    const float q = 0.5f + 0.5f * MP_Sign(l - 0.5f) * std::sqrt(2.0f * std::fabs(l - 0.5f));
    r.u = 10.0f - 9.5f * std::pow(2.0f * std::fabs(q - 0.5f), 0.25f);
    r.g = 1.0f + 0.4f * std::pow(2.0f * std::fabs(l - 0.5f), 4.0f);
    r.kv = (p.keystone[0] - 0.5f) / r.H;
    r.kh = (p.keystone[1] - 0.5f) / r.W;
    r.phi = 2.0f * 3.1415927f * (0.75f - (p.rotation - 0.5f) / 18.0f);
    r.a = (p.aspect - 0.5f) * 2.0f * 0.2f;
    r.dx = (p.shift[0] - 0.5f) * 2.0f * 0.2f;
    r.dy = (p.shift[1] - 0.5f) * 2.0f * 0.2f;
    r.cx = p.centre[0] * r.W;
    r.cy = p.centre[1] * r.H;
    r.P0 = (0.5f - p.trapezoid[0]) * 2.0f;
    r.P1 = (0.5f - p.trapezoid[1]) * 2.0f;
    r.Sy = (0.5f - p.trapezoid[2]) * 2.0f;
    r.Sx = (0.5f - p.trapezoid[3]) * 2.0f;
    r.k = 0.9995f;
    return r;
}

// Lens, keystone, rotation and zoom of output position (x, y), before the
// trapezoid, stretch, aspect and shift corrections.
inline void MapLensRotate(const SRawGeometry& r, float x, float y, float* X, float* Y)
{
    float x1 = x, y1 = y;
    if (r.lens != 0.5f) {
        const float ex = (x - r.cx) / r.m, ey = (y - r.cy) / r.m;
        const float d = std::sqrt(ex * ex + ey * ey + r.u * r.u);
        const float F = r.lens > 0.5f ? r.g * r.u / d : (d / r.u) / r.g;
        x1 = r.W / 2.0f + (x - r.W / 2.0f) * F;
        y1 = r.H / 2.0f + (y - r.H / 2.0f) * F;
    }
    const float K = std::log(1.0f + (y1 - r.cy) * r.kv);
    const float x2 = x1 - K * (x1 - r.cx);
    const float y2 = y1 - K * (y1 - r.cy);
    const float M = std::log(1.0f + (x2 - r.cx) * r.kh);
    const float xr = x2 - M * (x2 - r.cx) - r.cx;
    const float yr = y2 - M * (y2 - r.cy) - r.cy;
    const float rho = std::sqrt(xr * xr + yr * yr) * r.k;
    const float theta = std::atan2(yr, xr) + r.phi;
    *X = r.cx - rho * std::sin(theta);
    *Y = r.cy + rho * std::cos(theta);
}

// The source position of output pixel (x, y); true when it lies inside
// (0 <= xs < W - 1, 0 <= ys < H - 1; a NaN is outside).
inline bool MapPosition(const SRawGeometry& r, int32_t x, int32_t y, float* xs, float* ys)
{
    float X, Y;
    MapLensRotate(r, float(x), float(y), &X, &Y);
    const float k[4] = {r.P0, r.P1, r.Sy, r.Sx};
    MP_KeystonePosition(k, r.W, r.H, &X, &Y);
    *xs = r.cx + (X - r.cx) / (1.0f + r.a) - r.W * r.dx;
    *ys = r.cy + (1.0f + r.a) * (Y - r.cy) - r.H * r.dy;
    return *xs >= 0.0f && *xs < r.W - 1.0f && *ys >= 0.0f && *ys < r.H - 1.0f;
}

inline const SRawGeometryJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SRawGeometryJob*>(t.context);
}

void RawGeometry_Rows(TaskFuncParams t)
{
    const SRawGeometryJob& c = Job(t);
    const SRawGeometry r = c.geo;
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, d += 3) {
            float xs, ys, v[3] = {0.0f, 0.0f, 0.0f};
            if (MapPosition(r, x, y, &xs, &ys))
                MP_tex2D16intBilinear(xs, ys, c.width, c.height, c.source, &v[0], &v[1], &v[2]);
            d[0] = MP_StoreSample(v[0]);
            d[1] = MP_StoreSample(v[1]);
            d[2] = MP_StoreSample(v[2]);
        }
    }
}

// Border test of the fit search: the first and last rows whole, the first
// and last pixel of the others; stops after the row of the first failure.
void RawGeometryBorder_Rows(TaskFuncParams t)
{
    const SRawGeometryJob& c = Job(t);
    const SRawGeometry r = c.geo;
    int32_t& count = c.failures[t.index];
    count = 0;
    const int32_t last = c.width - 1;
    for (int32_t y = t.begin; y < t.end && count == 0; ++y) {
        float xs, ys;
        if (y == 0 || y == c.height - 1) {
            for (int32_t x = 0; x <= last; ++x)
                count += MapPosition(r, x, y, &xs, &ys) ? 0 : 1;
        } else {
            count += MapPosition(r, 0, y, &xs, &ys) ? 0 : 1;
            count += MapPosition(r, last, y, &xs, &ys) ? 0 : 1;
        }
    }
}

// One banded pass of `worker`: B = max(1, trunc(H / (64 N))) bands of
// T = min(N, 64) tasks. The border test stops queuing after the first band
// with a failure and returns the failures; the resampling pass reports
// progress after every band.
int32_t RunBands(MP_TaskFunc worker, SRawGeometryJob& c, bool borderTest)
{
    const int32_t n = std::max(1, MP_GetThreadCount());
    const int32_t tasks = std::min(n, MP_RAWGEOMETRY_MAX_TASKS);
    const int32_t bands = MP_RowBandCount(c.height, n);
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    t.x1 = c.width;
    int32_t begin = 0, total = 0;
    for (int32_t b = 0; b < bands && total == 0; ++b) {
        for (int32_t j = 1; j <= tasks; ++j) {
            const int32_t end = MP_BandSliceEnd(b, bands, j, tasks, c.height);
            c.failures[j - 1] = 0;
            if (end > begin) {
                t.begin = begin;
                t.end = end;
                t.index = j - 1;
                MP_RunTask(worker, t);
            }
            begin = std::max(begin, end);
        }
        MP_WaitForTasks();
        if (borderTest) {
            for (int32_t j = 0; j < tasks; ++j)
                total += c.failures[j];
        } else {
            MP_ReportKernelProgress(begin, c.height);
        }
    }
    return total;
}

// The smallest zoom (to 5 / 2^20) at which the border maps inside.
float SearchZoom(SRawGeometryJob& c)
{
    float best = 5.01f, candidate = 5.01f, step = 5.0f;
    for (int32_t i = 0; i < 20; ++i) {
        c.geo.k = 0.9995f / candidate;
        if (RunBands(RawGeometryBorder_Rows, c, true) != 0) {
            candidate += step;
        } else {
            best = candidate;
            candidate -= step;
        }
        step /= 2.0f;
    }
    return best;
}

}  // namespace

void MP_calcPixelRAWGeometry_Rows(TaskFuncParams t) { RawGeometry_Rows(t); }
void MP_calcPixelRAWGeometryBorder_Rows(TaskFuncParams t) { RawGeometryBorder_Rows(t); }

SRAWGeometryControls MP_ReadRAWGeometryControls(const MP_Params* params)
{
    const auto& p = params->p;
    SRAWGeometryControls c;
    c.lens = p[0][0];
    c.keystone[0] = p[1][0];
    c.keystone[1] = p[2][0];
    c.rotation = p[3][0];
    c.zoom = p[4][0];
    c.aspect = p[5][0];
    c.shift[0] = p[6][0];
    c.shift[1] = p[6][1];
    c.centre[0] = p[7][0];
    c.centre[1] = p[7][1];
    c.fit = std::fabs(p[8][0]) >= 1.0f;  // trunc(p) != 0; a NaN counts as off
    for (int32_t i = 0; i < 4; ++i)
        c.trapezoid[i] = p[9][i];
    return c;
}

int32_t MP_calcPixelRAWGeometry(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    (void)sbpp;
    (void)dbpp;
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    // The worker writes three 16-bit channels whatever the declared size.
    uint16_t* work = MP_GetRemapScratch(w, h);
    if (!work)
        return MP_OUTOFMEMORY;
    SRawGeometryJob& c = g_job;
    static_cast<SColourJobContext&>(c) = SColourJobContext{};
    c.width = w;
    c.height = h;
    c.params = params;
    c.source = src;
    c.destination = work;
    c.failures = g_failures;
    const SRAWGeometryControls k = MP_ReadRAWGeometryControls(params);
    c.geo = Derive(k, w, h);
    c.f[0] = c.geo.lens;

    const float best = k.fit ? SearchZoom(c) : 1.0f;
    const float zoom = k.zoom;
    c.geo.k = 0.9995f / (zoom + best);
    RunBands(MP_calcPixelRAWGeometry_Rows, c, false);
    MP_RemapCopyBack(work, dst, w, h);
    return MP_SUCCESS;
}
