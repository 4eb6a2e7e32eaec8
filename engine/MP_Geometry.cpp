// Geometry sets: the engine-owned tables and their preparation passes.
//
// Column and row terms are d^m in fixed point (2^28 = 1.0); their sum indexes
// the 16,384-entry fall-off table of the set by its top 14 bits, so no power
// is taken per pixel. Per-row lists skip the sets that do not reach a row.
#include "MP_Geometry.h"

#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One active set as the preparation passes read it.
struct SGeometrySet {
    // index is the set's slot in the block (0..MAX-1), which also selects its terms and fall-off
    // tables; the sets array of the context holds only the active sets, packed together.
    int32_t index = 0;
    float invHalfWidth = 0.0f;   // normalised [1]
    float invHalfHeight = 0.0f;  // normalised [2]
    float edge = 0.0f;           // h
    float shape = 0.0f;          // m
    float strength = 0.0f;
    float cx = 0.0f;
    float cy = 0.0f;
};

// Adds the packed active sets to the job head. FalloffWorker reads geometrySet as a position in
// this packed array, not as a slot.
struct SGeometryJobContext : SJobContext {
    SGeometrySet sets[MP_MAX_GEOMETRYSETS];
    int32_t setCount = 0;
    int32_t panorama = 0;
};

// The edge, shape and strength a slot's fall-off table was last built with; it lets an unchanged
// set skip the 16,384-entry rebuild.
struct SFalloffCache {
    bool valid = false;
    float edge = 0.0f;
    float shape = 0.0f;
    float strength = 0.0f;
};

// Each slot holds 2 x g_termCapacity int32 values: the column term of position i at 2i and the row
// term at 2i + 1.
int32_t* g_terms[MP_MAX_GEOMETRYSETS] = {};
int64_t g_termCapacity = 0;  // positions per set
float g_falloff[MP_MAX_GEOMETRYSETS][MP_GEOMETRY_FALLOFF_SIZE];
SFalloffCache g_falloffCache[MP_MAX_GEOMETRYSETS];
// Per-row lists: MAX_GEOMETRYSETS uint8 slots per row for additive and for subtractive sets, with
// a count per row.
uint8_t* g_addIdx = nullptr;
int32_t* g_addCnt = nullptr;
uint8_t* g_subIdx = nullptr;
int32_t* g_subCnt = nullptr;
int64_t g_rowCapacity = 0;
// Published only at the end of a successful preparation, and cleared before any table is freed or
// replaced, so it never refers to released memory.
MP_GeometryView g_view;

// The context and task record outlive each pass, because the workers read them through pointers.
SGeometryJobContext g_ctx;
TaskFuncParams g_tfp;

void freeAll(void** blocks, int n)
{
    for (int i = 0; i < n; ++i) {
        std::free(blocks[i]);
        blocks[i] = nullptr;
    }
}

// Entry k of a fall-off table; the base of the edge power is kept at 0 or
// more so that the last entry (k x f just above 1) stays defined.
void FalloffWorker(TaskFuncParams t)
{
    // table[k] = (1 - (k/16383)^(1/(m x 0.08 + 0.92)))^h x strength. So k = 0 gives the full
    // strength, and the top entry gives 0 for a positive edge h.
    const auto* c = static_cast<const SGeometryJobContext*>(t.context);
    const SGeometrySet& s = c->sets[c->geometrySet];
    float* table = g_falloff[s.index];
    const float f = 1.0f / 16383.0f;
    const float inv = 1.0f / (s.shape * MP_GEOMETRY_SHARPNESS_EXP + 0.92f);
    for (int32_t k = t.begin; k < t.end; ++k) {
        float base = 1.0f - std::pow(float(k) * f, inv);
        base = base > 0.0f ? base : 0.0f;
        table[k] = std::pow(base, s.edge) * s.strength;
    }
}

// d^m in fixed point; a distance beyond 1 (or undefined) is outside the set.
int32_t Term(float d, float m)
{
    // Twice ONE is above INSIDE, and it stays above INSIDE after a row term is added, so the pixel
    // is excluded. A NaN distance fails the test and also counts as outside.
    const int32_t outside = 2 * MP_GEOMETRY_ONE;
    if (!(d <= 1.0f))
        return outside;
    const float v = std::pow(d, m) * float(MP_GEOMETRY_ONE);
    if (!(v >= 0.0f && v <= float(MP_GEOMETRY_ONE)))
        return outside;
    return int32_t(v);
}

// In panorama mode the image wraps horizontally, and the nearest of the three copies counts. With
// w = 100, cx = 95 and x = 2, the plain distance is 93 but the copy at x + w is 7 away, so 7 is
// used.
float ColumnDistance(int32_t x, int32_t w, float cx, bool panorama)
{
    const float d = std::fabs(float(x) - cx);
    if (!panorama)
        return d;
    const float left = std::fabs(float(x - w) - cx);
    const float right = std::fabs(float(x + w) - cx);
    return std::min(left, std::min(d, right));
}

// Column terms of positions begin..end-1 below W and row terms below H, for
// every active set.
void TermWorker(TaskFuncParams t)
{
    // One pass over max(w, h) positions fills both column and row terms; the two guards cover
    // non-square images, where one of the sides is shorter.
    const auto* c = static_cast<const SGeometryJobContext*>(t.context);
    for (int32_t k = 0; k < c->setCount; ++k) {
        const SGeometrySet& s = c->sets[k];
        int32_t* terms = g_terms[s.index];
        for (int32_t i = t.begin; i < t.end; ++i) {
            if (i < c->width) {
                const float d = ColumnDistance(i, c->width, s.cx, c->panorama != 0);
                terms[2 * size_t(i)] = Term(d * s.invHalfWidth, s.shape);
            }
            if (i < c->height)
                terms[2 * size_t(i) + 1] =
                    Term(std::fabs(float(i) - s.cy) * s.invHalfHeight, s.shape);
        }
    }
}

// Keeps only the slots whose row term for y is inside the set, so sets that do not reach the row
// are never tested per pixel. Slots fit in uint8 because they are below MAX_GEOMETRYSETS.
void BuildRowList(int32_t y, const int32_t* idx, int32_t count, uint8_t* list, int32_t* listCount)
{
    int32_t n = 0;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t s = idx[k];
        if (g_terms[s][2 * size_t(y) + 1] <= MP_GEOMETRY_INSIDE)
            list[n++] = uint8_t(s);
    }
    *listCount = n;
}

void RowListWorker(TaskFuncParams t)
{
    // Reads the index lists from the block, so it runs after MP_PrepareGeometry has filled
    // geometry_addidx and geometry_subidx.
    const MP_Params* p = t.params;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y);
        BuildRowList(y, p->geometry_addidx, p->geometry_addam, g_addIdx + row * MP_MAX_GEOMETRYSETS,
                     g_addCnt + row);
        BuildRowList(y, p->geometry_subidx, p->geometry_subam, g_subIdx + row * MP_MAX_GEOMETRYSETS,
                     g_subCnt + row);
    }
}

// Normalises the eight values of set s in place and returns them prepared.
SGeometrySet NormaliseSet(float* v, int32_t s, int32_t w, int32_t h)
{
    // v[1] becomes 1 / ((0.001 + 0.999 v) x w). For example, v = 0.5 and w = 1000 give about
    // 1/500.5, so a column 250 pixels from the centre has a distance near 0.5.
    v[1] = 1.0f / ((0.001f + 0.999f * v[1]) * float(w));
    v[2] = 1.0f / ((0.001f + 0.999f * v[2]) * float(h));
    // The edge maps 0 to 2.0 and 1 to 0.001.
    v[3] = 0.001f + (1.0f - v[3]) * 1.999f;
    // The shape runs linearly from 1 to 2 for l below 0.5, then quadratically up to 18. For
    // example, l = 0.25 gives 1.5, and l = 1 gives 4^2 + 2 = 18.
    const float l = 0.001f + 0.999f * v[4];
    if (l < 0.5f) {
        v[4] = 2.0f * l + 1.0f;
    } else {
        const float q = (l - 0.5f) * 8.0f;
        v[4] = q * q + 2.0f;
    }
    // The centres are converted from fractions of the image to pixels.
    v[6] = v[6] * float(w);
    v[7] = v[7] * float(h);
    SGeometrySet set;
    set.index = s;
    set.invHalfWidth = v[1];
    set.invHalfHeight = v[2];
    set.edge = v[3];
    set.shape = v[4];
    set.strength = v[5];
    set.cx = v[6];
    set.cy = v[7];
    return set;
}

// Rebuilds the set's fall-off table when its edge, shape or strength changed.
void UpdateFalloff(int32_t k)
{
    // k is the packed position, so the context's sets[k] must be filled before the call; the cache
    // is keyed by slot.
    const SGeometrySet& s = g_ctx.sets[k];
    SFalloffCache& cache = g_falloffCache[s.index];
    if (cache.valid && cache.edge == s.edge && cache.shape == s.shape &&
        cache.strength == s.strength)
        return;
    cache = {true, s.edge, s.shape, s.strength};
    // FalloffWorker finds its set through this field.
    g_ctx.geometrySet = k;
    MP_RunTablePass(FalloffWorker, g_tfp, MP_GEOMETRY_FALLOFF_SIZE);
}

void ClearView() { g_view = MP_GeometryView{}; }

}  // namespace

EMPResult MP_AllocGeometryTables(int32_t w, int32_t h)
{
    // Column and row terms share one pairs array, so its capacity is max(w, h) (at least 1).
    // Tables only grow, never shrink.
    const int64_t positions = std::max<int64_t>(std::max<int64_t>(w, h), 1);
    const int64_t rows = std::max<int64_t>(h, 1);
    const bool growTerms = positions > g_termCapacity;
    const bool growRows = rows > g_rowCapacity;
    if (!growTerms && !growRows)
        return MP_SUCCESS;

    // Everything new is allocated first, so a failure leaves the old tables.
    constexpr int kBlocks = MP_MAX_GEOMETRYSETS + 4;
    // Blocks whose size stays 0 are not allocated. On failure, freeAll releases the partly
    // allocated set, and the old tables stay untouched.
    void* fresh[kBlocks] = {};
    size_t bytes[kBlocks] = {};
    if (growTerms)
        for (int s = 0; s < MP_MAX_GEOMETRYSETS; ++s)
            bytes[s] = size_t(positions) * 2 * sizeof(int32_t);
    if (growRows) {
        bytes[MP_MAX_GEOMETRYSETS + 0] = size_t(rows) * MP_MAX_GEOMETRYSETS;
        bytes[MP_MAX_GEOMETRYSETS + 1] = size_t(rows) * sizeof(int32_t);
        bytes[MP_MAX_GEOMETRYSETS + 2] = size_t(rows) * MP_MAX_GEOMETRYSETS;
        bytes[MP_MAX_GEOMETRYSETS + 3] = size_t(rows) * sizeof(int32_t);
    }
    for (int i = 0; i < kBlocks; ++i) {
        if (bytes[i] == 0)
            continue;
        fresh[i] = std::malloc(bytes[i]);
        if (!fresh[i]) {
            freeAll(fresh, kBlocks);
            return MP_OUTOFMEMORY;
        }
    }

    // The view is cleared before the old blocks are freed, so that it cannot point into released
    // memory.
    ClearView();
    if (growTerms) {
        for (int s = 0; s < MP_MAX_GEOMETRYSETS; ++s) {
            std::free(g_terms[s]);
            g_terms[s] = static_cast<int32_t*>(fresh[s]);
        }
        g_termCapacity = positions;
    }
    if (growRows) {
        std::free(g_addIdx);
        std::free(g_addCnt);
        std::free(g_subIdx);
        std::free(g_subCnt);
        g_addIdx = static_cast<uint8_t*>(fresh[MP_MAX_GEOMETRYSETS + 0]);
        g_addCnt = static_cast<int32_t*>(fresh[MP_MAX_GEOMETRYSETS + 1]);
        g_subIdx = static_cast<uint8_t*>(fresh[MP_MAX_GEOMETRYSETS + 2]);
        g_subCnt = static_cast<int32_t*>(fresh[MP_MAX_GEOMETRYSETS + 3]);
        g_rowCapacity = rows;
    }
    return MP_SUCCESS;
}

void MP_FreeGeometryTables()
{
    ClearView();
    for (auto& t : g_terms) {
        std::free(t);
        t = nullptr;
    }
    g_termCapacity = 0;
    std::free(g_addIdx);
    std::free(g_addCnt);
    std::free(g_subIdx);
    std::free(g_subCnt);
    g_addIdx = nullptr;
    g_addCnt = nullptr;
    g_subIdx = nullptr;
    g_subCnt = nullptr;
    g_rowCapacity = 0;
}

EMPResult MP_PrepareGeometry(int32_t w, int32_t h, int32_t g, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    // An out-of-range row or an empty image disables geometry for the block, and no table is
    // touched.
    if (g < 0 || g >= MP_MAX_PARAMETER || w <= 0 || h <= 0) {
        params->geometry_addam = 0;
        params->geometry_subam = 0;
        params->geometry_needed = 0;
        return MP_SUCCESS;
    }
    if (MP_AllocGeometryTables(w, h) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    ClearView();
    params->geometry_addam = 0;
    params->geometry_subam = 0;

    g_ctx.width = w;
    g_ctx.height = h;
    g_ctx.params = params;
    g_ctx.geometryRow = g;
    g_ctx.setCount = 0;
    g_ctx.panorama = MP_GetPanoramaMode();
    g_tfp = TaskFuncParams{};
    g_tfp.params = params;
    g_tfp.context = &g_ctx;

    // Each set is 8 floats in row g. Mode 0 is inactive, 1 is additive and 2 is subtractive. Any
    // other nonzero mode is still normalised and given terms, but it enters neither list.
    for (int32_t s = 0; s < MP_MAX_GEOMETRYSETS; ++s) {
        float* v = &params->p[g][8 * s];
        if (v[0] == 0.0f)
            continue;
        if (v[0] == 1.0f)
            params->geometry_addidx[params->geometry_addam++] = s;
        else if (v[0] == 2.0f)
            params->geometry_subidx[params->geometry_subam++] = s;
        g_ctx.sets[g_ctx.setCount] = NormaliseSet(v, s, w, h);
        // Called before the increment, so sets[setCount] is the set just stored.
        UpdateFalloff(g_ctx.setCount);
        ++g_ctx.setCount;
    }
    if (g_ctx.setCount > 0) {
        // Terms must come first, because the row lists are built from the row terms.
        MP_RunColumnPass(TermWorker, g_tfp, std::max(w, h));
        MP_RunRowPass(RowListWorker, g_tfp, w, h);
    } else {
        // With no active sets, only the per-row counts are zeroed; the terms are not filled.
        std::fill(g_addCnt, g_addCnt + h, 0);
        std::fill(g_subCnt, g_subCnt + h, 0);
    }
    // Counts every active set, including those in neither list.
    params->geometry_needed = g_ctx.setCount;

    // The view is published last, after every table is complete.
    for (int s = 0; s < MP_MAX_GEOMETRYSETS; ++s) {
        g_view.terms[s] = g_terms[s];
        g_view.falloff[s] = g_falloff[s];
    }
    g_view.addIdx = g_addIdx;
    g_view.addCnt = g_addCnt;
    g_view.subIdx = g_subIdx;
    g_view.subCnt = g_subCnt;
    g_view.addam = params->geometry_addam;
    g_view.width = w;
    g_view.height = h;
    g_view.params = params;
    return MP_SUCCESS;
}

const MP_GeometryView& MP_GetGeometryView() { return g_view; }

float MP_calcGeometryMethodOpacity(int32_t x, int32_t y, int32_t w, int32_t h, int32_t g,
                                   const MP_Params* params)
{
    const MP_GeometryView& v = MP_GetGeometryView();
    // addCnt is null until a preparation has succeeded and after the view is cleared; in that
    // case, and for out-of-range pixels, the result is full opacity.
    if (!v.addCnt || x < 0 || y < 0 || x >= v.width || y >= v.height)
        return 1.0f;
    return MP_GeometryOpacityAt(v, x, y);
}
