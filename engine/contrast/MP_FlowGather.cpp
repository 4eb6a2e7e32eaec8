#include "MP_FlowGather.h"

#include "MP_Blend.h"
#include "MP_Controls.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Timer.h"
#include "contrast/MP_Streak.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kLayerRow = 3;
constexpr int32_t kGeometryRow = SFlowGatherControls::kGeometryRow;
constexpr int32_t kFixedLimit = 32767;

struct SGatherJob : SStreakJobContext {
    int32_t length = 1;       // len, the path's step count
    bool fixed = false;       // slopes prescaled for fixed-point stepping
    bool transposed = false;  // source, gradient and gather in transposed order
    int32_t imageWidth = 0;   // the untransposed image
    int32_t imageHeight = 0;
    float slopeX = 0.0f;      // float paths: velocity change per slope unit along x
    float slopeY = 0.0f;      // ... along y
    float driftY = 0.0f;      // ... and the steady change along y
    float* gather = nullptr;  // mean colour per pixel, 0..65535 units
};

SGatherJob g_gather;

// Ten times the longest path at full size.
constexpr int32_t kMaxGatherSteps = 1000;

const SGatherJob& Gather(const TaskFuncParams& t)
{
    return *static_cast<const SGatherJob*>(t.context);
}

// A rescaled slope 32769 + trunc(v), held inside the 16-bit range (extreme
// cohesion values would otherwise wrap around; NaN gives 32769).
inline uint16_t RescaledSlope(float v)
{
    return uint16_t(32769 + MP_FloatToIntClamped(v, -32769, 32766, 0));
}

// Rescales the two slope channels so that c - 32767 is the per-step velocity
// change in units of 1/32768 pixel.
}  // namespace

void MP_RescaleStreakSlopes(uint16_t* g, size_t pixels, float f)
{
    for (size_t i = 0; i < pixels; ++i) {
        uint16_t* px = g + i * 3;
        px[0] = RescaledSlope(float(int32_t(px[0]) - 32767) * f * 32767.0f / 65535.0f);
        px[2] = RescaledSlope(float(int32_t(px[2]) - 32767) * f * 32767.0f / 65535.0f);
    }
}

// Streak bands: max(1, trunc(rows / (bandDivisor T))) bands of T interleaved tasks, a
// progress report after every band.
void MP_RunStreakBands(MP_TaskFunc worker, int32_t rows, int32_t bandDivisor, SJobContext* c,
                       MP_Params* p, int32_t spread)
{
    const int32_t T = std::max(1, MP_GetThreadCount());
    const int32_t bands = std::max(1, int32_t(float(rows) / float(bandDivisor * T)));
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    int32_t begin = 0;
    for (int32_t j = 0; j < bands; ++j) {
        const int32_t end = std::min(rows, int32_t(float(j + 1) / float(bands) * float(rows)));
        if (end > begin) {
            for (int32_t k = 0; k < T; ++k) {
                TaskFuncParams t;
                t.begin = begin;
                t.end = end;
                t.index = k * spread;
                t.spare0 = T * spread;
                t.params = p;
                t.context = c;
                MP_RunTask(worker, t);
            }
            begin = end;
        }
        MP_WaitForTasks();
        MP_ReportProgress(handle, offset + float(begin) / float(rows) * span);
    }
}

namespace {

struct SSums {
    float r = 0.0f, g = 0.0f, b = 0.0f;
    int32_t n = 0;
};

inline void AddSample(SSums& s, const uint16_t* px)
{
    s.r += float(px[0]);
    s.g += float(px[1]);
    s.b += float(px[2]);
    ++s.n;
}

// Sample index of the image pixel (x, y) in the gather frame.
inline size_t FrameIndex(const SGatherJob& c, int32_t x, int32_t y)
{
    return c.transposed ? size_t(x) * size_t(c.imageHeight) + size_t(y)
                        : size_t(y) * size_t(c.imageWidth) + size_t(x);
}

// Path in fixed point (1/32767 pixel), the slopes prescaled. Positions are
// image coordinates in both frames.
SSums GatherFixed(const SGatherJob& c, int32_t x, int32_t y, int32_t steps)
{
    const int32_t w = c.imageWidth, h = c.imageHeight;
    int32_t px = int32_t((float(x) + 0.5f) * 32767.0f);
    int32_t py = int32_t((float(y) + 0.5f) * 32767.0f);
    int32_t vx = 0, vy = 0;
    SSums s;
    for (int32_t i = 0; i < steps; ++i) {
        const int32_t cx = px >> 15, cy = py >> 15;
        if (cx < 0 || cx >= w || cy < 0 || cy >= h)
            break;
        const size_t k = FrameIndex(c, cx, cy) * 3;
        AddSample(s, c.source + k);
        vy += int32_t(c.gradient[k + 2]) - 32767;
        py += vy;
        vx += int32_t(c.gradient[k]) - 32767;
        px += vx;
    }
    return s;
}

// Path in float, for images of 32767 pixels a side or more.
SSums GatherFloat(const SGatherJob& c, int32_t x, int32_t y, int32_t steps)
{
    const int32_t w = c.imageWidth, h = c.imageHeight;
    float px = float(x) + 0.5f, py = float(y) + 0.5f, vx = 0.0f, vy = 0.0f;
    SSums s;
    for (int32_t i = 0; i < steps; ++i) {
        if (!(px > -1.0f && px < float(w) && py > -1.0f && py < float(h)))
            break;  // also ends a path whose position overflowed
        const int32_t cx = int32_t(px), cy = int32_t(py);
        const size_t k = FrameIndex(c, cx, cy) * 3;
        AddSample(s, c.source + k);
        vy += c.slopeY * float(int32_t(c.gradient[k + 2]) - 32767) + c.driftY;
        py += vy;
        vx += c.slopeX * float(int32_t(c.gradient[k]) - 32767);
        px += vx;
    }
    return s;
}

void StoreMean(float* out, const SSums& s)
{
    if (s.n == 0) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    const float n = float(s.n);
    out[0] = s.r / n;
    out[1] = s.g / n;
    out[2] = s.b / n;
}

// Gather rows of the frame: rows [begin, end), columns index, index +
// stride, ... of the frame's width. In the transposed frame a row is an
// image column x and a frame column an image row y.
void GatherRows(const TaskFuncParams& t)
{
    const SGatherJob& c = Gather(t);
    const int32_t stride = std::max(1, t.spare0);
    const int32_t frameWidth = c.transposed ? c.imageHeight : c.imageWidth;
    const bool geometry = t.params && t.params->geometry_needed != 0;
    for (int32_t row = t.begin; row < t.end; ++row)
        for (int32_t col = t.index; col < frameWidth; col += stride) {
            const int32_t x = c.transposed ? row : col, y = c.transposed ? col : row;
            const float A = geometry
                                ? MP_calcGeometryMethodOpacity(x, y, c.imageWidth, c.imageHeight,
                                                               kGeometryRow, t.params)
                                : 1.0f;
            const int32_t steps = std::max(1, int32_t(float(c.length) * A));
            const SSums s = c.fixed ? GatherFixed(c, x, y, steps) : GatherFloat(c, x, y, steps);
            StoreMean(c.gather + FrameIndex(c, x, y) * 3, s);
        }
}

}  // namespace

void MP_calcPixelSoftKirlian_Rows1(TaskFuncParams t) { GatherRows(t); }
void MP_calcPixelFluidKirlian_Rows1(TaskFuncParams t) { GatherRows(t); }

void MP_calcPixelSoftKirlian_Rows2(TaskFuncParams t)
{
    const SGatherJob& c = Gather(t);
    const MP_BlendSetup bs =
        MP_GetBlendSetupWith(t.params, c.imageWidth, c.imageHeight, c.method, c.opacity);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.imageWidth; ++x) {
            const size_t k = (size_t(y) * size_t(c.imageWidth) + size_t(x)) * 3;
            const MP_RGB o = MP_LoadRGB(c.source + k);
            const float* g = c.gather + k;
            const MP_RGB e = {g[0] * MP_INV65535, g[1] * MP_INV65535, g[2] * MP_INV65535};
            MP_BlendStore(bs, o, e, 1.0f, c.destination + k);  // the layer combo only
        }
}

void MP_calcPixelFluidKirlian_Rows2(TaskFuncParams t)
{
    const SGatherJob& c = Gather(t);
    const int32_t w = c.imageWidth, h = c.imageHeight;
    const MP_BlendSetup bs = MP_GetBlendSetupWith(t.params, w, h, c.method, c.opacity);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t k = (size_t(y) * size_t(w) + size_t(x)) * 3;
            const float A = MP_BlendGeometry(bs, x, y);
            if (A <= 0.0f) {
                MP_CopyPixel(c.destination + k, c.source + k);
                continue;
            }
            const MP_RGB o = MP_LoadRGB(c.source + k);
            const float* g = c.gather + (size_t(x) * size_t(h) + size_t(y)) * 3;
            const MP_RGB e = {g[0] * MP_INV65535, g[1] * MP_INV65535, g[2] * MP_INV65535};
            MP_BlendStore(bs, o, e, A, c.destination + k);
        }
}

void MP_calcPixelFluidKirlian_Rows3(TaskFuncParams t)
{
    const SJobContext& c = *t.context;
    const size_t w = size_t(c.width), h = size_t(c.height);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (size_t x = 0; x < w; ++x)
            MP_CopyPixel(c.destination + (x * h + size_t(y)) * 3,
                         c.source + (size_t(y) * w + x) * 3);
}

void MP_calcPixelFluidKirlian_Rows4(TaskFuncParams t)
{
    const SJobContext& c = *t.context;
    const size_t w = size_t(c.width), h = size_t(c.height);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (size_t x = 0; x < w; ++x)
            MP_CopyPixel(c.destination + (size_t(y) * w + x) * 3,
                         c.source + (x * h + size_t(y)) * 3);
}

void MP_calcPixelFluidKirlian_Rows5(TaskFuncParams t)
{
    const SGatherJob& c = Gather(t);
    const float m = c.cohesion;
    const size_t w = size_t(c.imageWidth);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (size_t x = 0; x < w; ++x) {
            uint16_t* px = c.gradient + (size_t(y) * w + x) * 3;
            const float d0 = float(int32_t(px[0]) - 32767), d2 = float(int32_t(px[2]) - 32767);
            px[0] = RescaledSlope(2.0f * 32767.0f * m * d0 / 65535.0f);
            px[2] = RescaledSlope(32767.0f * (m * d2 / 65535.0f - 0.15f));
        }
}

namespace {

void PrintStep(const char* format, double t0) { std::printf(format, MP_GetElapsedMs(t0)); }

// Controls and frame of both gather kernels (layer row 3, geometry row 4).
SFlowGatherControls SetUpGather(SGatherJob& c, int32_t w, int32_t h, uint16_t* src, MP_Params* p)
{
    const SFlowGatherControls k = MP_ReadFlowGatherControls(p);
    c = SGatherJob{};
    c.width = w;
    c.height = h;
    c.imageWidth = w;
    c.imageHeight = h;
    c.params = p;
    c.source = src;
    c.cohesion = (k.cohesion - 0.5f) * 2.0f;
    c.length = k.length;
    c.method = k.method;
    c.opacity = k.opacity;
    c.fixed = w < kFixedLimit && h < kFixedLimit;
    return k;
}

// Luminance plane, gradient data, geometry, luminance and table steps, the
// gradient and smoothing steps on the source. False when a buffer is
// missing (nothing left allocated).
bool GradientFrontEnd(SGatherJob& c, MP_Params* p, float smoothing, bool print)
{
    double t0 = MP_GetPerfCounter();
    const size_t pixels = MP_PixelCount(c.width, c.height);
    if (pixels > SIZE_MAX / 12)
        return false;
    c.plane = static_cast<float*>(MP_GetScratchBuffer(uint64_t(pixels) * 4));
    c.gradient = static_cast<uint16_t*>(std::malloc(pixels * 6));
    if (!c.plane || !c.gradient ||
        MP_PrepareGeometry(c.width, c.height, kGeometryRow, p) != MP_SUCCESS) {
        std::free(c.gradient);
        c.gradient = nullptr;
        return false;
    }
    c.radius = MP_StreakTableRadius(p);
    MP_StreakLuminanceStep(&c, std::max(1, MP_GetThreadCount()));
    MP_FillStreakTables(c.radius);
    if (print)
        PrintStep("%8.2f ms create tables\r\n", t0);
    t0 = MP_GetPerfCounter();
    MP_StreakGradientStep(&c);
    if (print)
        PrintStep("%8.2f ms create gradient data\r\n", t0);
    t0 = MP_GetPerfCounter();
    MP_StreakSmoothStep(&c, MP_StreakSmoothRadius(p, smoothing));
    if (print)
        PrintStep("%8.2f ms smooth gradient data\r\n", t0);
    return true;
}

void RunMerge(MP_TaskFunc worker, SGatherJob& c, uint16_t* dst, MP_Params* p)
{
    c.destination = dst;
    TaskFuncParams tfp;
    tfp.params = p;
    tfp.context = &c;
    MP_RunStreakSlices(worker, tfp, c.imageHeight, std::max(1, MP_GetThreadCount()));
}

void FreeGather(SGatherJob& c)
{
    std::free(c.gradient);
    std::free(c.gather);
    c.gradient = nullptr;
    c.gather = nullptr;
}

// One band of T row slices of a transposition or rescale worker over the h
// rows of the untransposed image.
void RunImageRows(MP_TaskFunc worker, SJobContext* c, int32_t h)
{
    TaskFuncParams tfp;
    tfp.params = c->params;
    tfp.context = c;
    MP_RunStreakSlices(worker, tfp, h, std::max(1, MP_GetThreadCount()));
}

}  // namespace

// Transposes a w x h image of three 16-bit channels in place through tmp
// (forward: into the h x w frame; back: the inverse).
void MP_TransposeRGB48(uint16_t* image, uint16_t* tmp, int32_t w, int32_t h, bool forward)
{
    std::memcpy(tmp, image, MP_PixelCount(w, h) * 6);
    SJobContext t;
    t.width = w;
    t.height = h;
    t.source = tmp;
    t.destination = image;
    RunImageRows(forward ? MP_calcPixelFluidKirlian_Rows3 : MP_calcPixelFluidKirlian_Rows4, &t, h);
}

// Length slider 0..1: 100 steps at full size; a hostile preview scale may
// not ask for more than kMaxGatherSteps.
SFlowGatherControls MP_ReadFlowGatherControls(const MP_Params* params)
{
    const auto& p = params->p;
    SFlowGatherControls c;
    c.smoothing = p[0][0];
    c.length =
        MP_FloatToIntClamped(std::sqrt(params->previewscalingfactor) * MP_Clamp01(p[1][0]) * 100.0f,
                             1, kMaxGatherSteps, 1);
    c.cohesion = p[2][0];
    c.method = MP_LayerMethodOf(p[kLayerRow][0]);
    c.opacity = p[kLayerRow][1] * 0.01f;
    return c;
}

int32_t MP_calcPixelSoftKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                int32_t, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    SGatherJob& c = g_gather;
    const SFlowGatherControls k = SetUpGather(c, w, h, src, p);
    c.slopeX = c.cohesion / 65535.0f;
    c.slopeY = c.cohesion / 65535.0f;
    if (!GradientFrontEnd(c, p, k.smoothing, true))
        return MP_OUTOFMEMORY;
    const size_t pixels = MP_PixelCount(w, h);
    c.gather = static_cast<float*>(std::malloc(pixels * 3 * sizeof(float)));
    if (!c.gather) {
        FreeGather(c);
        return MP_OUTOFMEMORY;
    }
    if (c.fixed)
        MP_RescaleStreakSlopes(c.gradient, pixels, c.cohesion);

    double t0 = MP_GetPerfCounter();
    MP_RunStreakBands(MP_calcPixelSoftKirlian_Rows1, h, 8, &c, p);
    PrintStep("%8.2f ms calc streaks\r\n", t0);
    t0 = MP_GetPerfCounter();
    RunMerge(MP_calcPixelSoftKirlian_Rows2, c, dst, p);
    PrintStep("%8.2f ms merge\r\n", t0);
    FreeGather(c);
    return MP_SUCCESS;
}

int32_t MP_calcPixelFluidKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    SGatherJob& c = g_gather;
    const SFlowGatherControls k = SetUpGather(c, w, h, src, p);
    c.slopeX = 2.0f * c.cohesion / 65535.0f;
    c.slopeY = c.cohesion / 65535.0f;
    c.driftY = -0.15f;
    if (!GradientFrontEnd(c, p, k.smoothing, false))
        return MP_OUTOFMEMORY;
    // The temporary image and the gather buffer are both taken before the
    // source is transposed, so a failed allocation leaves it untouched; the
    // temporary image also serves the transposition back.
    const size_t pixels = MP_PixelCount(w, h);
    auto* tmp = static_cast<uint16_t*>(std::malloc(pixels * 6));
    c.gather = static_cast<float*>(std::malloc(pixels * 3 * sizeof(float)));
    if (!tmp || !c.gather) {
        std::free(tmp);
        FreeGather(c);
        return MP_OUTOFMEMORY;
    }
    if (c.fixed)
        RunImageRows(MP_calcPixelFluidKirlian_Rows5, &c, h);
    MP_TransposeRGB48(src, tmp, w, h, true);
    MP_TransposeRGB48(c.gradient, tmp, w, h, true);
    c.transposed = true;
    c.width = h;
    c.height = w;

    MP_RunStreakBands(MP_calcPixelFluidKirlian_Rows1, w, 32, &c, p);
    std::free(c.gradient);
    c.gradient = nullptr;
    MP_TransposeRGB48(src, tmp, w, h, false);
    std::free(tmp);
    c.width = w;
    c.height = h;
    RunMerge(MP_calcPixelFluidKirlian_Rows2, c, dst, p);
    FreeGather(c);
    return MP_SUCCESS;
}
