// Box blurs: radius rules, working memory and the passes, single-threaded or
// on the row tasks (rows for the horizontal direction, column slices for the
// vertical one).
//
// The column loops are plain element-wise loops over whole rows; GCC only
// vectorises them with its full cost model, which -O2 does not use.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif
#include "MP_BoxBlur.h"

#include "MP_BoxBlurLines.h"
#include "MP_Runner.h"
#include "common/MP_LargeAlloc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <type_traits>

using namespace mp_boxblur;

namespace {

// How the radius is divided among the passes: either the same radius every
// pass, or a step taken from a remaining total until it is used up.
struct SPassPlan {
    // 0 means an empty plan; the blur then returns without writing the destination.
    int32_t passes = 0;
    int32_t fixedRadius = 0;  // > 0: every pass uses it
    int32_t remaining = 0;    // otherwise: passes take min(remaining, step)
    int32_t step = 0;

    // Example stepped plan with remaining 10 and step 4: returns 4, 4, 2, and is then exhausted.
    int32_t next()
    {
        if (fixedRadius > 0)
            return fixedRadius;
        const int32_t m = std::min(remaining, step);
        remaining = remaining < step ? 0 : remaining - step;
        return m;
    }
    // A stepped plan whose total is used up has no further passes.
    bool exhausted() const { return fixedRadius == 0 && remaining == 0; }
};

// Example: radius 10 with passes 3 gives 3 each pass; radius 2 with passes 3 gives 2 / 3 = 0, an
// empty plan and no blur.
SPassPlan fixedPlan(int32_t radius, int32_t passes)
{
    SPassPlan plan;
    if (passes < 1 || radius / passes <= 0)
        return plan;
    plan.passes = passes;
    plan.fixedRadius = radius / passes;
    return plan;
}

SPassPlan steppedPlan(int32_t total, int32_t passes, int32_t step)
{
    SPassPlan plan;
    if (passes < 1 || total <= 0 || step <= 0)
        return plan;
    plan.passes = passes;
    plan.remaining = total;
    plan.step = step;
    return plan;
}

// Buffer of n elements of T, or null when the size does not fit or memory
// runs out.
template <class T>
T* allocElements(int32_t w, int32_t h, int32_t perPixel)
{
    const uint64_t n = uint64_t(w) * uint64_t(h) * uint64_t(perPixel);
    // The element count is formed in 64 bits and checked so the byte count cannot wrap size_t.
    if (n > std::numeric_limits<size_t>::max() / sizeof(T))
        return nullptr;
    return static_cast<T*>(MP_AllocLarge(size_t(n) * sizeof(T)));
}

// Working memory of one blur call: the temporary plane and one row of column
// sums (column tasks use disjoint parts of it).
template <class L>
struct SWorkspace {
    // The whole w * h * PS plane held between the two directions.
    typename L::T* tmp = nullptr;
    // One row of column sums, w * PS elements.
    typename L::A* sums = nullptr;
    bool owned = true;  // false: a caller's SBoxBlurMemory

    bool allocate(int32_t w, int32_t h)
    {
        // The row of sums only once the plane is had: a plane too large to
        // have must not first cost a row of its width.
        tmp = allocElements<typename L::T>(w, h, L::PS);
        sums = tmp ? allocElements<typename L::A>(w, 1, L::PS) : nullptr;
        return tmp && sums;
    }
    // The caller's memory when there is some, else memory of its own.
    bool take(int32_t w, int32_t h, const SBoxBlurMemory* memory)
    {
        // Only 16-bit samples with int32 sums can use caller memory; other layouts always
        // allocate. Caller memory fails if a pointer is null or it has fewer channels than PS.
        if constexpr (std::is_same_v<typename L::T, uint16_t> &&
                      std::is_same_v<typename L::A, int32_t>) {
            if (memory) {
                owned = false;
                tmp = memory->plane;
                sums = memory->sums;
                return tmp && sums && memory->channels >= L::PS;
            }
        }
        return allocate(w, h);
    }
    ~SWorkspace()
    {
        // Caller memory is not freed here.
        if (!owned)
            return;
        std::free(tmp);
        std::free(sums);
    }
};

// ---------------------------------------------------------------------------
// Single-threaded passes (edge repeated or wrapped)
// ---------------------------------------------------------------------------
template <class L, bool Wrap>
int32_t blurSingle(int32_t w, int32_t h, const typename L::T* src, typename L::T* dst,
                   SPassPlan plan)
{
    // An empty plan or image returns success without writing dst.
    if (plan.passes < 1 || w < 1 || h < 1)
        return MP_SUCCESS;
    SWorkspace<L> ws;
    if (!ws.allocate(w, h))
        return MP_OUTOFMEMORY;
    const int64_t stride = int64_t(w) * L::PS;
    // A stepped plan stops once its total is spent, even before the pass count runs out.
    for (int32_t i = 0; i < plan.passes && !plan.exhausted(); ++i) {
        int32_t r = plan.next();
        if (r <= 0)
            continue;
        // The radius is kept below the width, and the same value is used for the columns.
        r = std::min(r, w - 1);
        // Each pass blurs all rows from src into tmp, then all columns from tmp into dst.
        for (int32_t y = 0; y < h; ++y) {
            if constexpr (Wrap)
                rowWrap<L>(src + y * stride, ws.tmp + y * stride, w, r, L::hScale(r));
            else
                rowRepeat<L>(src + y * stride, ws.tmp + y * stride, w, r, L::hScale(r));
        }
        if constexpr (Wrap)
            columnsWrap<L>(ws.tmp, dst, ws.sums, w, h, 0, w, r, L::vScale(r));
        else
            columnsRepeat<L>(ws.tmp, dst, ws.sums, w, h, 0, w, r, L::vScale(r));
    }
    return MP_SUCCESS;
}

// ---------------------------------------------------------------------------
// Multi-threaded passes: the job context of the blurs and their workers
// ---------------------------------------------------------------------------
struct SBoxBlurContext : SJobContext {
    // Source of the horizontal direction.
    const void* in = nullptr;  // source of the horizontal direction
    void* tmp = nullptr;       // temporary plane
    void* out = nullptr;       // destination of the vertical direction
    void* sums = nullptr;      // one row of column sums
};

// One blur at a time; workers reach it through t.context.
SBoxBlurContext g_context;
TaskFuncParams g_task;

template <class L>
void blurRows(TaskFuncParams t)
{
    // Here t.begin..t.end are rows.
    const auto* c = static_cast<const SBoxBlurContext*>(t.context);
    const int64_t stride = int64_t(c->width) * L::PS;
    const auto* src = static_cast<const typename L::T*>(c->in);
    auto* tmp = static_cast<typename L::T*>(c->tmp);
    for (int32_t y = t.begin; y < t.end; ++y)
        rowRepeat<L>(src + y * stride, tmp + y * stride, c->width, c->radius, L::hScale(c->radius));
}

template <class L>
void blurColumns(TaskFuncParams t)
{
    // Here t.begin..t.end are columns; each column task uses its own part of sums.
    const auto* c = static_cast<const SBoxBlurContext*>(t.context);
    columnsRepeat<L>(static_cast<const typename L::T*>(c->tmp), static_cast<typename L::T*>(c->out),
                     static_cast<typename L::A*>(c->sums), c->width, c->height, t.begin, t.end,
                     c->radius, L::vScale(c->radius));
}

template <class L>
int32_t blurTasks(int32_t w, int32_t h, const typename L::T* src, typename L::T* dst,
                  SPassPlan plan, MP_TaskFunc rows, MP_TaskFunc columns,
                  const SBoxBlurMemory* memory = nullptr)
{
    if (plan.passes < 1 || w < 1 || h < 1)
        return MP_SUCCESS;
    SWorkspace<L> ws;
    if (!ws.take(w, h, memory))
        return MP_OUTOFMEMORY;
    // The record is reset on each call so that nothing from an earlier job carries over.
    g_task = TaskFuncParams{};
    g_task.context = &g_context;
    for (int32_t i = 0; i < plan.passes && !plan.exhausted(); ++i) {
        int32_t r = plan.next();
        if (r <= 0)
            continue;
        // Refilled each pass because the radius can change between passes.
        g_context.width = w;
        g_context.height = h;
        g_context.radius = std::min(r, w - 1);
        g_context.in = src;
        g_context.tmp = ws.tmp;
        g_context.sums = ws.sums;
        // The row pass must finish before the column pass reads tmp.
        MP_RunRowPass(rows, g_task, w, h);
        g_context.out = dst;
        MP_RunColumnPass(columns, g_task, w);
    }
    return MP_SUCCESS;
}

// Control values come from presets and projects: a value that is not a
// number or does not fit an int32 counts as 0 (no blur).
int32_t truncControl(float v) { return (v > -2147483520.0f && v < 2147483520.0f) ? int32_t(v) : 0; }

// Null params count as no blur.
int32_t controlRadius(const MP_Params* p) { return p ? MP_ReadBoxBlurControls(p).radius : 0; }
int32_t controlPasses(const MP_Params* p) { return p ? MP_ReadBoxBlurControls(p).passes : 0; }

// r = trunc(p[0][0] / p[1][0]) every pass, n = trunc(p[1][0]).
SPassPlan controlFixedPlan(const MP_Params* p)
{
    // Passes are checked first, so null params return before passRadius would read them.
    const int32_t passes = controlPasses(p);
    if (passes < 1)
        return {};
    const int32_t r = MP_ReadBoxBlurControls(p).passRadius;
    SPassPlan plan;
    if (r <= 0)
        return plan;
    plan.passes = passes;
    plan.fixedRadius = r;
    return plan;
}

}  // namespace

SBoxBlurControls MP_ReadBoxBlurControls(const MP_Params* params)
{
    // Example: extent 10 with count 3 gives radius 10, passes 3 and passRadius trunc(3.33) = 3.
    // Count 0 gives an infinite or NaN quotient, which truncates to 0.
    const float extent = params->p[0][0], count = params->p[1][0];
    return {truncControl(extent), truncControl(count), truncControl(extent / count)};
}

// ---------------------------------------------------------------------------
// Workers handed to the row tasks
// ---------------------------------------------------------------------------
void MP_BoxBlurS16_Rows(TaskFuncParams t) { blurRows<LayoutS16>(t); }
void MP_BoxBlurS16_Columns(TaskFuncParams t) { blurColumns<LayoutS16>(t); }
void MP_BoxBlurU16_Rows(TaskFuncParams t) { blurRows<LayoutU16>(t); }
void MP_BoxBlurU16_Columns(TaskFuncParams t) { blurColumns<LayoutU16>(t); }
void MP_BoxBlurRGB48_Rows(TaskFuncParams t) { blurRows<LayoutRGB48>(t); }
void MP_BoxBlurRGB48_Columns(TaskFuncParams t) { blurColumns<LayoutRGB48>(t); }
void MP_BoxBlurChannels02_Rows(TaskFuncParams t) { blurRows<LayoutChannels02>(t); }
void MP_BoxBlurChannels02_Columns(TaskFuncParams t) { blurColumns<LayoutChannels02>(t); }
void MP_BoxBlurRGBF_Rows(TaskFuncParams t) { blurRows<LayoutRGBF>(t); }
void MP_BoxBlurRGBF_Columns(TaskFuncParams t) { blurColumns<LayoutRGBF>(t); }

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------
int32_t MP_BoxBlurPlaneS16(int32_t width, int32_t height, uint16_t* source, uint16_t* destination,
                           int32_t, int32_t, MP_Params* params)
{
    // Signed samples held in 16-bit buffers, reinterpreted as int16.
    return blurSingle<LayoutS16, false>(width, height, reinterpret_cast<const int16_t*>(source),
                                        reinterpret_cast<int16_t*>(destination),
                                        controlFixedPlan(params));
}

int32_t MP_BoxBlurPlaneS16Wrap(int32_t width, int32_t height, uint16_t* source,
                               uint16_t* destination, int32_t, int32_t, MP_Params* params)
{
    return blurSingle<LayoutS16, true>(width, height, reinterpret_cast<const int16_t*>(source),
                                       reinterpret_cast<int16_t*>(destination),
                                       controlFixedPlan(params));
}

int32_t MP_BoxBlurPlaneU16(int32_t width, int32_t height, uint16_t* source, uint16_t* destination,
                           int32_t, int32_t, MP_Params* params)
{
    const int32_t total = controlRadius(params);
    const int32_t passes = controlPasses(params);
    if (total <= 0 || passes < 1)
        return MP_SUCCESS;
    // step = (total + 1) / passes. Example: total 10 with passes 3 gives step 3, so the passes are
    // 3, 3, 3 with 1 left when the passes run out.
    return blurSingle<LayoutU16, true>(
        width, height, source, destination,
        steppedPlan(total, passes, int32_t((int64_t(total) + 1) / passes)));
}

int32_t MP_BoxBlurS16(int32_t radius, int32_t passes, int32_t width, int32_t height,
                      int16_t* source, int16_t* destination, int32_t, int32_t)
{
    return blurTasks<LayoutS16>(width, height, source, destination, fixedPlan(radius, passes),
                                MP_BoxBlurS16_Rows, MP_BoxBlurS16_Columns);
}

namespace {

int32_t blurU16(int32_t radius, int32_t passes, int32_t width, int32_t height, uint16_t* source,
                uint16_t* destination, const SBoxBlurMemory* memory)
{
    if (passes < 1 || radius <= 0)
        return MP_SUCCESS;
    // Ceiling division. Example: radius 10 with passes 3 gives step 4, so the passes are 4, 4, 2.
    const int32_t step = int32_t((int64_t(radius) + passes - 1) / passes);
    return blurTasks<LayoutU16>(width, height, source, destination,
                                steppedPlan(radius, passes, step), MP_BoxBlurU16_Rows,
                                MP_BoxBlurU16_Columns, memory);
}

int32_t blurRGB48(int32_t radius, int32_t passes, int32_t width, int32_t height, uint16_t* source,
                  uint16_t* destination, const SBoxBlurMemory* memory)
{
    // An empty image gives -99, before the plan is checked.
    if (width < 1 || height < 1)
        return -99;
    return blurTasks<LayoutRGB48>(width, height, source, destination, fixedPlan(radius, passes),
                                  MP_BoxBlurRGB48_Rows, MP_BoxBlurRGB48_Columns, memory);
}

}  // namespace

bool SBoxBlurMemory::take(int32_t width, int32_t height, int32_t count)
{
    // Everything is reset first, so a failed take leaves null pointers and channels 0.
    m_plane.reset();
    m_sums.reset();
    plane = nullptr;
    sums = nullptr;
    channels = 0;
    // Negative sizes count as 0.
    const uint64_t row = uint64_t(std::max(width, 0)) * uint64_t(std::max(count, 0));
    const uint64_t samples = row * uint64_t(std::max(height, 0));
    // Rejects sample counts whose byte size would exceed PTRDIFF_MAX.
    if (samples > uint64_t(PTRDIFF_MAX) / sizeof(uint16_t))
        return false;
    m_plane.reset(new (std::nothrow) uint16_t[size_t(samples)]);
    // Sums are allocated only once the plane exists; the plane is released if the sums fail.
    m_sums.reset(m_plane ? new (std::nothrow) int32_t[size_t(row)] : nullptr);
    if (!m_plane || !m_sums) {
        m_plane.reset();
        return false;
    }
    plane = m_plane.get();
    sums = m_sums.get();
    channels = count;
    return true;
}

int32_t MP_BoxBlurU16(int32_t radius, int32_t passes, int32_t width, int32_t height,
                      uint16_t* source, uint16_t* destination, int32_t, int32_t)
{
    // Without caller memory the blur allocates its own workspace.
    return blurU16(radius, passes, width, height, source, destination, nullptr);
}

int32_t MP_BoxBlurU16(int32_t radius, int32_t passes, int32_t width, int32_t height,
                      uint16_t* source, uint16_t* destination, const SBoxBlurMemory& memory)
{
    return blurU16(radius, passes, width, height, source, destination, &memory);
}

int32_t MP_BoxBlurRGB48(int32_t radius, int32_t passes, int32_t width, int32_t height,
                        uint16_t* source, uint16_t* destination, int32_t, int32_t)
{
    return blurRGB48(radius, passes, width, height, source, destination, nullptr);
}

int32_t MP_BoxBlurRGB48(int32_t radius, int32_t passes, int32_t width, int32_t height,
                        uint16_t* source, uint16_t* destination, const SBoxBlurMemory& memory)
{
    return blurRGB48(radius, passes, width, height, source, destination, &memory);
}

int32_t MP_BoxBlurChannels02(int32_t radius, int32_t passes, int32_t width, int32_t height,
                             uint16_t* source, uint16_t* destination, int32_t, int32_t)
{
    return blurTasks<LayoutChannels02>(width, height, source, destination,
                                       fixedPlan(radius, passes), MP_BoxBlurChannels02_Rows,
                                       MP_BoxBlurChannels02_Columns);
}

int32_t MP_BoxBlurFloat(int32_t radius, int32_t passes, int32_t width, int32_t height,
                        float* source, float* destination, int32_t, int32_t)
{
    // Single-threaded, with repeated edges.
    return blurSingle<LayoutFloat, false>(width, height, source, destination,
                                          fixedPlan(radius, passes));
}

int32_t MP_BoxBlurRGBF(int32_t radius, int32_t passes, int32_t width, int32_t height, float* source,
                       float* destination, int32_t, int32_t)
{
    return blurTasks<LayoutRGBF>(width, height, source, destination, fixedPlan(radius, passes),
                                 MP_BoxBlurRGBF_Rows, MP_BoxBlurRGBF_Columns);
}
