// Local tone mapping: job context, tables, window size, luminance plane,
// tone compression, damping and the entry skeleton.
#include "tonemapping/MP_TMFramework.h"

#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_WindowShape.h"
#include "image/MP_CachedTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

// The one shared context of the tone-mapping kernels. MP_StartTMJob resets it, MP_PrepareTMPass
// fills it, and every row and table worker reads it through g_tmJob, so only one kernel may run at
// a time.
STMJobContext g_tmJob;
TaskFuncParams g_tmTask;

namespace {

// Each table has 65,536 floats and is indexed by a 16-bit value. Table passes fill it in slices
// [begin, end), so parallel workers write disjoint ranges.
float s_range[65536];
float s_sqrt[65536];
float s_curve[65536];
float s_kernelTable[65536];

// Owned here. MP_PrepareTMPass and MP_ReleaseTMPass reset it, and g_tmJob.wrap points into it
// while a pass runs.
std::unique_ptr<int32_t[]> s_wrap;  // panorama column table of the running pass

// Clamps a fixed-point sum to a 16-bit plane value. A sum made negative by negative weights
// becomes 0, and one above 65535 becomes 65535.
inline uint16_t PlaneValue(int64_t v) { return uint16_t(std::clamp<int64_t>(v, 0, 65535)); }

}  // namespace

// ---------------------------------------------------------------------------
// Window size
// ---------------------------------------------------------------------------

STMControls MP_ReadTMControls(const MP_Params* params)
{
    // Takes element 0 of parameter rows 0, 1 and 2 as radius, strength and compression, with no
    // range check.
    return {params->p[0][0], params->p[1][0], params->p[2][0]};
}

STMWindow MP_TMWindowSize(const MP_Params* p)
{
    // A NaN or non-positive product fails k > 0 and gives k0 = 0. The cap at 1048576 keeps the int
    // conversion defined.
    const float k = MP_ReadTMControls(p).radius * float(MP_MAX_TM_KERNELSIZE) *
                    p->previewscalingfactor * p->unit_kernel_multiplier;
    const int32_t k0 = k > 0.0f ? int32_t(std::min(k, 1048576.0f)) : 0;
    const int32_t loopstep = std::clamp(p->loopstep, 0, 1 << 20);
    // The step is at least 1, so the modulus below is always defined.
    const int32_t s = std::max(1, MP_calcLoopstep(loopstep, k0, p->cpu_loopstep_mulitplier));
    // Rounds the radius down to a multiple of the step, e.g. k0 = 23 and s = 4 give 20. The clamp
    // then turns k0 = 0 into a radius of 1.
    int32_t radius = k0 - k0 % s;
    radius = std::clamp(radius, 1, MP_MAX_KERNEL_HEIGHT);
    return {radius, s};
}

// lx is read at offset MP_MAX_KERNEL_HEIGHT, so ky from -radius to radius stays inside it once
// radius is clamped. The result is at least radius and at most MP_MAX_KERNEL_HEIGHT.
int32_t MP_TMWindowReach(const MP_Params* p, int32_t radius)
{
    int32_t reach = radius;
    for (int32_t ky = -radius; ky <= radius; ++ky)
        reach = std::max<int32_t>(reach, p->lx[MP_MAX_KERNEL_HEIGHT + ky]);
    return std::min(reach, MP_MAX_KERNEL_HEIGHT);
}

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------

const float* MP_TMRangeTable() { return s_range; }
const float* MP_TMSqrtTable() { return s_sqrt; }
const float* MP_TMCurveTable() { return s_curve; }
float* MP_TMKernelTable() { return s_kernelTable; }

// R[i] = 1 / (i/65535 + 0.001). The 0.001 keeps i = 0 finite at 1000, and i = 65535 gives about
// 0.999.
void MP_TMFillRange(int32_t begin, int32_t end)
{
    const double c = double(MP_INV65535);
    for (int32_t i = begin; i < end; ++i)
        s_range[i] = float(1.0 / (double(i) * c + 0.001));
}

void MP_TMFillCurve(int32_t begin, int32_t end, const MP_Params* p)
{
    // Row 5 holds six interleaved points, x at even indices and y at odd ones. The spline gets the
    // six x values first, then the six y values.
    const float* c = p->p[MP_TM_CURVE_ROW];
    MP_FillSplineLut(begin, end, s_curve, c[0], c[2], c[4], c[6], c[8], c[10], c[1], c[3], c[5],
                     c[7], c[9], c[11]);
}

// Fills one slice of R, S and C. S[i] = sqrt(i/65535), e.g. S[16384] is about 0.5.
void MP_CalcTMTables_Lut(TaskFuncParams t)
{
    MP_TMFillRange(t.begin, t.end);
    const double c = double(MP_INV65535);
    for (int32_t i = t.begin; i < t.end; ++i)
        s_sqrt[i] = float(std::sqrt(double(i) * c));
    MP_TMFillCurve(t.begin, t.end, t.params);
}

// ---------------------------------------------------------------------------
// Luminance plane and weight table
// ---------------------------------------------------------------------------

void MP_CalcTMLuminancePlane_Rows(TaskFuncParams t)
{
    // The row worker reads the width and buffers that MP_CalcTMLuminancePlane stored. Rows are
    // independent, so bands may run in parallel.
    const STMJobContext& c = g_tmJob;
    const int64_t w = c.width;
    const MP_Params* p = t.params;
    // The weights are 14-bit fixed point, e.g. lumr = 0.3 gives trunc(4915.2) = 4915.
    const int64_t wr = MP_TMFixedWeight(p->lumr, 16384.0f);
    const int64_t wg = MP_TMFixedWeight(p->lumg, 16384.0f);
    const int64_t wb = MP_TMFixedWeight(p->lumb, 16384.0f);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* in = c.source + y * w * 3;
        uint16_t* out = c.luminance + y * w;
        // With a chroma map in use, each pixel's weights come from the chroma image and the sum is
        // shifted by 15. Otherwise the fixed weights are used and the sum is shifted by 14.
        if (c.variant) {
            const uint16_t* ch = c.chroma + y * w * 3;
            for (int64_t x = 0; x < w; ++x) {
                const int64_t v = int64_t(in[3 * x]) * ch[3 * x] +
                                  int64_t(in[3 * x + 1]) * ch[3 * x + 1] +
                                  int64_t(in[3 * x + 2]) * ch[3 * x + 2];
                out[x] = PlaneValue(v >> 15);
            }
        } else {
            for (int64_t x = 0; x < w; ++x)
                out[x] =
                    PlaneValue((wr * in[3 * x] + wg * in[3 * x + 1] + wb * in[3 * x + 2]) >> 14);
        }
    }
}

void MP_CalcTMLuminancePlane(int32_t w, int32_t h, const uint16_t* source, uint16_t* plane,
                             uint16_t* chroma, MP_Params* params)
{
    // The context must be set before the row pass, because the rows read it. MP_StartTMJob has to
    // come first, since its reset would wipe these fields.
    g_tmJob.width = w;
    g_tmJob.source = const_cast<uint16_t*>(source);
    g_tmJob.luminance = plane;
    g_tmJob.chroma = chroma;
    g_tmJob.variant = MP_TMChromaInUse(MP_GetTMVariant());
    g_tmTask.params = params;
    g_tmTask.context = &g_tmJob;
    MP_RunRowPass(MP_CalcTMLuminancePlane_Rows, g_tmTask, w, h);
}

void MP_CalcTMGaussTable(int32_t radius, float factor, int32_t reach)
{
    g_tmJob.radius = radius;
    g_tmJob.weightFactor = factor;
    g_tmJob.reach = reach;
    // The table is filled out to max(radius, reach), so window rows wider than the radius still
    // index inside it.
    MP_FillGaussTable(std::max(radius, reach), factor);
}

// ---------------------------------------------------------------------------
// Tone compression and damping
// ---------------------------------------------------------------------------

MP_RGB MP_calcTMtonecompression(MP_RGB c, float lum0, float p2)
{
    // v maps p2 from 0..1 onto 0.01..1. Compression starts once lum0 passes 1 - v. For example, p2
    // = 0.5 and lum0 = 0.8 give v = 0.505, a = 0.305 and t of about 0.604.
    const float v = 0.99f * p2 + 0.01f;
    const float a = lum0 - (1.0f - v);
    // A NaN, or a luminance at or below the threshold, returns the colour unchanged.
    if (!(a > 0.0f))
        return c;
    const float t = a / v;
    const float u = 1.0f - t;
    const float* P = MP_PowerTable();
    // Each channel times 65535 indexes the power table through MP_TMWrapIndex, so values above 1
    // wrap modulo 65536. The result is t times the table value plus (1 - t) times the channel.
    return {t * P[MP_TMWrapIndex(c.r * 65535.0f)] + u * c.r,
            t * P[MP_TMWrapIndex(c.g * 65535.0f)] + u * c.g,
            t * P[MP_TMWrapIndex(c.b * 65535.0f)] + u * c.b};
}

void MP_calcTMtonecompressionTo(const MP_RGB* c, MP_RGB* out, float lum0, float p2)
{
    *out = MP_calcTMtonecompression(*c, lum0, p2);
}

MP_RGB MP_calcTMdampdarkcompression(MP_RGB cb, MP_RGB ce, float lumr, float lumg, float lumb,
                                    float damping, float lum0)
{
    // r is the weighted luminance of the result, held to 0..1.
    const float r = MP_Clamp01(lumr * ce.r + lumg * ce.g + lumb * ce.b);
    // a = ((0.5 - lum0) * 2)^6, built as a cube then a square, so the sign drops out. lum0 = 0.5
    // gives 0, and lum0 = 0 or 1 gives 1.
    float a = (0.5f - lum0) * 2.0f;
    a = a * (a * a);
    a = a * a;
    const float v = 1.0f - r * damping;
    // a = 1 returns cb. a = 0, r = 1 and damping = 0.7 give kb = 0.7 and ke = 0.3.
    const float kb = a + (1.0f - a) * (1.0f - v);
    const float ke = (1.0f - a) * v;
    return {cb.r * kb + ce.r * ke, cb.g * kb + ce.g * ke, cb.b * kb + ce.b * ke};
}

void MP_calcTMdampdarkcompressionTo(const MP_RGB* cb, MP_RGB* ce, MP_RGB weights, float damping,
                                    float lum0)
{
    *ce = MP_calcTMdampdarkcompression(*cb, *ce, weights.r, weights.g, weights.b, damping, lum0);
}

// ---------------------------------------------------------------------------
// Entry skeleton
// ---------------------------------------------------------------------------

bool MP_PrepareTMPass(int32_t w, int32_t h, const uint16_t* src, uint16_t* dst, int32_t srcBpp,
                      int32_t dstBpp, MP_Params* params, uint16_t* plane, uint16_t* chroma,
                      float strength, bool gaussian, const MP_TaskFunc* tables, int32_t tableCount)
{
    // The window, reach and wrap table come first, so a false return leaves the buffers and
    // context unwritten. The steps after that run in a fixed order: start job, luminance plane,
    // weight table, strength, table passes.
    const STMControls controls = MP_ReadTMControls(params);
    const STMWindow win = MP_TMWindowSize(params);
    const int32_t reach = MP_TMWindowReach(params, win.radius);
    s_wrap.reset();
    // In panorama mode, a column table that cannot be had makes the whole pass fail.
    if (MP_GetPanoramaMode()) {
        s_wrap = MP_WindowWrapTable(w, reach);
        if (!s_wrap)
            return false;
    }
    if (MP_GetTMVariant() > 0)
        MP_CalcChromaMap(controls.radius, src, chroma, w, h, srcBpp, dstBpp);
    MP_StartTMJob(w, h, src, dst, nullptr, params);
    MP_CalcTMLuminancePlane(w, h, src, plane, chroma, params);
    // With K = 10, the gaussian factor is 65535/200 = 327.675, otherwise 1/100 = 0.01.
    const float k2 = float(win.radius) * float(win.radius);
    MP_CalcTMGaussTable(win.radius, gaussian ? 65535.0f / (2.0f * k2) : 1.0f / k2, reach);
    // Strength is stored before the table passes, since a table worker such as
    // MP_CalcTMIterationPass_Lut reads g_tmJob.strength.
    g_tmJob.strength = strength;
    // Null entries are skipped, and the remaining passes run in array order.
    for (int32_t i = 0; i < tableCount; ++i)
        if (tables[i])
            MP_RunTablePass(tables[i], g_tmTask);
    const float p2 = controls.compression;
    // Builds the power table for p2, which MP_calcTMtonecompression reads through MP_PowerTable.
    MP_GetPowerTable(p2);
    g_tmJob.edgeProtect = params->tmedgeprotectmul >= MP_TM_EDGE_MIN;
    if (g_tmJob.edgeProtect)
        MP_GetPowerFalloffTable(params->tmedgeprotectexp, params->tmedgeprotectmul);

    g_tmJob.loopstep = win.step;
    g_tmJob.compression = p2;
    // Advanced by reach so the pointer sits at column 0, as the context field expects.
    g_tmJob.wrap = s_wrap ? s_wrap.get() + reach : nullptr;
    return true;
}

void MP_StartTMJob(int32_t w, int32_t h, const uint16_t* src, uint16_t* dst, uint16_t* third,
                   MP_Params* params)
{
    // The whole context is reset before the frame fill. The task block is then rebuilt from it, so
    // anything set earlier is lost.
    g_tmJob = STMJobContext{};
    MP_FrameFill(g_tmJob, w, h, const_cast<uint16_t*>(src), dst, params, MP_TM_LAYER_ROW);
    g_tmJob.third = third;
    g_tmTask = MP_FrameRecord(g_tmJob);
}

void MP_ReleaseTMPass()
{
    // The pointer is cleared as well, so the context never keeps the address of the freed table.
    s_wrap.reset();
    g_tmJob.wrap = nullptr;
}

MP_TaskFunc MP_ChooseTMWorker(const MP_Params* params, MP_TaskFunc masked, MP_TaskFunc plain,
                              MP_TaskFunc radius1)
{
    // The masked worker handles geometry, a blend method or partial opacity. Otherwise K = 1 picks
    // the radius-1 worker.
    if (params->geometry_needed != 0 || g_tmJob.method > 0 || g_tmJob.opacity < 1.0f)
        return masked;
    return g_tmJob.radius == 1 ? radius1 : plain;
}

namespace {

// The buffers of a windowed kernel: one in the engine scratch block, the
// others on the heap (freed with the record).
struct STMBuffers {
    // The plane holds 2 bytes per pixel, while the chroma and work images hold 6 bytes per pixel.
    uint16_t* plane = nullptr;
    uint16_t* chroma = nullptr;
    uint16_t* work = nullptr;
    // The heap blocks are owned and freed by the destructor. Freeing a null slot does nothing, and
    // the scratch block is never freed here.
    void* heap[2] = {nullptr, nullptr};

    ~STMBuffers()
    {
        std::free(heap[0]);
        std::free(heap[1]);
    }

    // The pointer is stored in slot k, so the destructor frees it even if Take later fails.
    uint16_t* Heap(int32_t k, size_t bytes)
    {
        heap[k] = std::malloc(bytes);
        return static_cast<uint16_t*>(heap[k]);
    }

    // There are three layouts. With a work image, the scratch block holds the image and the plane
    // and chroma go on the heap. Otherwise the scratch block holds the plane alone or the chroma
    // image, and the other buffer goes on the heap.
    bool Take(const STMKernelSettings& settings, int32_t w, int32_t h)
    {
        const size_t plane2 = MP_PixelCount(w, h) * 2, image6 = MP_PixelCount(w, h) * 6;
        const bool planeInScratch = settings.planeInScratch && !settings.workImage;
        auto* scratch =
            static_cast<uint16_t*>(MP_GetScratchBuffer(planeInScratch ? plane2 : image6));
        if (!scratch)
            return false;
        if (settings.workImage) {
            work = scratch;
            plane = Heap(0, plane2);
            chroma = Heap(1, image6);
        } else if (planeInScratch) {
            plane = scratch;
            chroma = Heap(0, image6);
        } else {
            chroma = scratch;
            plane = Heap(0, plane2);
        }
        // work is not checked, because it is only set from the scratch pointer already tested
        // above.
        return plane && chroma;
    }
};

}  // namespace

int32_t MP_RunTMKernel(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                       int32_t dstBpp, MP_Params* params, const STMKernelSettings& settings)
{
    // Only 6-byte pixels are accepted. A missing buffer or another pixel size returns -1 before
    // anything is written.
    if (!params || !src || !dst || srcBpp != 6 || dstBpp != 6)
        return MP_OUTOFMEMORY;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    if (MP_PrepareGeometry(w, h, MP_TM_GEOMETRY_ROW, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    STMBuffers b;
    // The two table slots of the settings are passed in. When a work image is used, the pass
    // writes into it instead of dst.
    if (!b.Take(settings, w, h) ||
        !MP_PrepareTMPass(w, h, src, settings.workImage ? b.work : dst, srcBpp, dstBpp, params,
                          b.plane, b.chroma, settings.strength, settings.gaussian, settings.tables,
                          2))
        return MP_OUTOFMEMORY;
    // The last argument 1 reports progress after each band, unlike the iteration pass's -1.
    MP_RunRowBands(MP_ChooseTMWorker(params, settings.masked, settings.plain, settings.radius1),
                   g_tmTask, w, h, 1);
    // dst receives the result only here, after every band has finished.
    if (settings.workImage)
        std::memcpy(dst, b.work, MP_PixelCount(w, h) * 6);
    MP_ReleaseTMPass();
    return MP_SUCCESS;
}
