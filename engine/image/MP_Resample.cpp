// Region resampling: copy, bilinear interpolation in 14-bit fixed point with
// clamped taps, and box averaging; one code path per method serves the
// single-threaded call and the row tasks.
#include "MP_Resample.h"

#include "MP_Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

struct SRowCache;

// The region arguments, checked and converted once per call. The source is
// an image, or rows made on demand (`rows`, single-threaded only).
struct SRegion {
    int32_t tw = 0, th = 0;  // target size
    int64_t dw = 0;          // destination row width in pixels
    int32_t sw = 0, sh = 0;  // source size
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float sx = 0, sy = 0;  // source pixels per target pixel
    const uint16_t* src = nullptr;
    SRowCache* rows = nullptr;
    uint16_t* dst = nullptr;
};

// Positions must stay far inside the int32 range so that every truncation
// below is defined.
bool usablePosition(float v) { return std::isfinite(v) && std::fabs(v) < 1.0e9f; }

// False when nothing is to be written: a missing destination, an empty
// target or source, or region values that are not usable positions.
bool makeGeometry(SRegion& r, float tw, float th, float dw, float sw, float sh, float x0, float y0,
                  float x1, float y1, uint16_t* dst)
{
    if (!dst || !(tw > 0.0f) || !(th > 0.0f))
        return false;
    for (float v : {tw, th, dw, sw, sh, x0, y0, x1, y1})
        if (!usablePosition(v))
            return false;
    r.tw = int32_t(tw);
    r.th = int32_t(th);
    r.dw = int64_t(dw);
    r.sw = int32_t(sw);
    r.sh = int32_t(sh);
    if (r.tw < 1 || r.th < 1 || r.sw < 1 || r.sh < 1 || r.dw < r.tw)
        return false;
    r.x0 = x0;
    r.y0 = y0;
    r.x1 = x1;
    r.y1 = y1;
    r.sx = (x1 - x0) / tw;
    r.sy = (y1 - y0) / th;
    r.dst = dst;
    return true;
}

// The same with a source image (false when it is missing).
bool makeRegion(SRegion& r, float tw, float th, float dw, float sw, float sh, float x0, float y0,
                float x1, float y1, const uint16_t* src, uint16_t* dst)
{
    r.src = src;
    return src && makeGeometry(r, tw, th, dw, sw, sh, x0, y0, x1, y1, dst);
}

// Source rows of three channels made by a function: a ring of `count` rows,
// row y in slot y % count, made when asked for unless the slot holds it.
// Any `count` consecutive rows are held together.
struct SRowCache {
    MP_SourceRowFunc make = nullptr;
    void* user = nullptr;
    int64_t values = 0;  // per row
    int32_t count = 0;
    std::unique_ptr<uint16_t[]> buffer;
    std::unique_ptr<int32_t[]> held;

    bool reserve(int32_t rows, int32_t width)
    {
        count = rows;
        values = int64_t(width) * 3;
        buffer.reset(new (std::nothrow) uint16_t[size_t(values * rows)]);
        held.reset(new (std::nothrow) int32_t[size_t(rows)]);
        if (!buffer || !held)
            return false;
        std::fill_n(held.get(), rows, -1);
        return true;
    }

    const uint16_t* row(int32_t y)
    {
        const int32_t slot = y % count;
        uint16_t* p = buffer.get() + slot * values;
        if (held[slot] != y) {
            make(user, y, p);
            held[slot] = y;
        }
        return p;
    }
};

// Source row y (inside the source) of an NC-channel region.
template <int NC>
const uint16_t* sourceRow(const SRegion& r, int32_t y)
{
    return r.rows ? r.rows->row(y) : r.src + int64_t(y) * r.sw * NC;
}

bool isCopy(float tw, float th, float x0, float y0, float x1, float y1)
{
    return tw == x1 - x0 && th == y1 - y0;
}

bool isBilinear(const SRegion& r, float tw, float th)
{
    const float rx = (r.x1 - r.x0) / tw;
    const float ry = (r.y1 - r.y0) / th;
    return rx < 2.0f || ry < 2.0f;
}

// The preview zoom's method: a plain copy at scale 1, bilinear while either
// axis is reduced less than 2:1, box averaging beyond.
enum class EZoom { Copy, Bilinear, Box };

EZoom zoomMethod(const SRegion& r, float tw, float th)
{
    if (isCopy(tw, th, r.x0, r.y0, r.x1, r.y1))
        return EZoom::Copy;
    return isBilinear(r, tw, th) ? EZoom::Bilinear : EZoom::Box;
}

// Bilinear taps of one axis: two source indices (clamped to the image) and
// the 14-bit weight of the second, from the unclamped truncated position.
struct STaps {
    int32_t i1, i2, f;
};

STaps tapsAt(float pos, int32_t n)
{
    const int32_t i = int32_t(pos);
    STaps t;
    t.i1 = std::clamp(i, 0, n - 1);
    t.i2 = std::min(t.i1 + 1, n - 1);
    t.f = int32_t((pos - float(i)) * 16384.0f);
    return t;
}

// Column table of the bilinear resamplers: taps of every target column and
// the source columns they reach, [lo, hi]; null taps when memory runs out
// (nothing is written then).
struct SColumns {
    std::unique_ptr<STaps[]> taps;
    int32_t lo = 0, hi = 0;
    explicit operator bool() const { return bool(taps); }
};

SColumns columnTaps(const SRegion& r)
{
    SColumns cols;
    cols.taps.reset(new (std::nothrow) STaps[size_t(r.tw)]);
    if (!cols.taps)
        return cols;
    cols.lo = r.sw;
    cols.hi = 0;
    for (int32_t i = 0; i < r.tw; ++i) {
        const STaps t = tapsAt(r.x0 + float(i) * r.sx, r.sw);
        cols.taps[i] = t;
        cols.lo = std::min(cols.lo, t.i1);
        cols.hi = std::max(cols.hi, t.i2);
    }
    return cols;
}

inline int32_t lerp14(int32_t a, int32_t b, int32_t f) { return (a * (16384 - f) + b * f) >> 14; }

constexpr int64_t kBlendChunk = 64;

// Blends two source rows, value by value, with the weight f of the second.
inline void blendRowChunk(const uint16_t* a, const uint16_t* b, int32_t f, int32_t* out)
{
    for (int64_t k = 0; k < kBlendChunk; ++k)
        out[k] = lerp14(a[k], b[k], f);
}

__attribute__((target_clones("avx2", "default"))) void blendRows(const uint16_t* a,
                                                                 const uint16_t* b, int32_t f,
                                                                 int64_t n, int32_t* out)
{
    int64_t k = 0;
    for (; k + kBlendChunk <= n; k += kBlendChunk)
        blendRowChunk(a + k, b + k, f, out + k);
    for (; k < n; ++k)
        out[k] = lerp14(a[k], b[k], f);
}

// Bilinear rows [j0, j1) of the target, NC channels per pixel: per target
// pixel the two source rows are blended at both tap columns, then the two
// results across.
template <int NC>
void bilinearRowsPerPixel(const SRegion& r, const STaps* cols, int32_t j0, int32_t j1)
{
    for (int32_t j = j0; j < j1; ++j) {
        const STaps ty = tapsAt(r.y0 + float(j) * r.sy, r.sh);
        const uint16_t* row1 = sourceRow<NC>(r, ty.i1);
        const uint16_t* row2 = sourceRow<NC>(r, ty.i2);
        uint16_t* out = r.dst + int64_t(j) * r.dw * NC;
        for (int32_t i = 0; i < r.tw; ++i) {
            const STaps tx = cols[i];
            for (int c = 0; c < NC; ++c) {
                const int32_t left = lerp14(row1[tx.i1 * NC + c], row2[tx.i1 * NC + c], ty.f);
                const int32_t right = lerp14(row1[tx.i2 * NC + c], row2[tx.i2 * NC + c], ty.f);
                out[i * NC + c] = uint16_t(lerp14(left, right, tx.f));
            }
        }
    }
}

using V4U32 = uint32_t __attribute__((vector_size(16)));
using V4I32 = int32_t __attribute__((vector_size(16)));
using V4U16 = uint16_t __attribute__((vector_size(8)));

// The four lanes of target pixel tx of a three-channel blended row: lerp14
// of the two tap columns, truncated to 16 bits; the fourth lane reads the
// next value (the buffer holds one after the last pixel). The lanes wrap in
// 32 bits instead of overflowing, which keeps the three that are stored.
inline V4U16 acrossLanes(const int32_t* blended, STaps tx, int32_t lo)
{
    V4U32 left, right;
    std::memcpy(&left, blended + int64_t(tx.i1 - lo) * 3, sizeof(left));
    std::memcpy(&right, blended + int64_t(tx.i2 - lo) * 3, sizeof(right));
    const V4U32 sum = left * uint32_t(16384 - tx.f) + right * uint32_t(tx.f);
    return __builtin_convertvector(V4I32(sum) >> 14, V4U16);
}

// One blended row read at the taps of target columns [0, tw) and blended
// across. Three-channel pixels are written four values at a time, the fourth
// landing on the next pixel's first value before that pixel is written;
// the last pixel writes its three only.
template <int NC>
__attribute__((target_clones("avx2", "default"))) void blendAcross(const int32_t* blended,
                                                                   const STaps* taps, int32_t lo,
                                                                   int32_t tw, uint16_t* out)
{
    if constexpr (NC == 3) {
        for (int32_t i = 0; i + 1 < tw; ++i, out += 3) {
            const V4U16 lanes = acrossLanes(blended, taps[i], lo);
            std::memcpy(out, &lanes, sizeof(lanes));
        }
        const V4U16 lanes = acrossLanes(blended, taps[tw - 1], lo);
        std::memcpy(out, &lanes, 3 * sizeof(uint16_t));
    } else {
        for (int32_t i = 0; i < tw; ++i, out += NC) {
            const STaps tx = taps[i];
            const int32_t* left = blended + int64_t(tx.i1 - lo) * NC;
            const int32_t* right = blended + int64_t(tx.i2 - lo) * NC;
            for (int c = 0; c < NC; ++c)
                out[c] = uint16_t(lerp14(left[c], right[c], tx.f));
        }
    }
}

// The same values in two passes per target row: the two source rows are
// blended once over every column the taps reach (a contiguous pass), then
// the blended row is read at the taps and blended across. Used when the taps
// reach at most 4 source columns per target column (otherwise the first pass
// would blend more than the per-pixel form) and the row buffer is had.
template <int NC>
bool bilinearRowsSeparable(const SRegion& r, const SColumns& cols, int32_t j0, int32_t j1)
{
    const int64_t reach = int64_t(cols.hi) - cols.lo + 1;
    if (reach > int64_t(4) * r.tw)
        return false;
    const int64_t values = reach * NC;
    const std::unique_ptr<int32_t[]> blended(new (std::nothrow) int32_t[size_t(values + 1)]);
    if (!blended)
        return false;
    blended[values] = 0;
    const int64_t first = int64_t(cols.lo) * NC;
    for (int32_t j = j0; j < j1; ++j) {
        const STaps ty = tapsAt(r.y0 + float(j) * r.sy, r.sh);
        const uint16_t* row1 = sourceRow<NC>(r, ty.i1);
        const uint16_t* row2 = sourceRow<NC>(r, ty.i2);
        blendRows(row1 + first, row2 + first, ty.f, values, blended.get());
        blendAcross<NC>(blended.get(), cols.taps.get(), cols.lo, r.tw,
                        r.dst + int64_t(j) * r.dw * NC);
    }
    return true;
}

// Bilinear rows [j0, j1) of the target, NC channels per pixel.
template <int NC>
void bilinearRows(const SRegion& r, const SColumns& cols, int32_t j0, int32_t j1)
{
    if (!bilinearRowsSeparable<NC>(r, cols, j0, j1))
        bilinearRowsPerPixel<NC>(r, cols.taps.get(), j0, j1);
}

// Half the height of the box window, hy below.
int32_t boxHalfHeight(const SRegion& r) { return int32_t(r.sy * 0.5f); }

// Box averaging of rows [j0, j1): the window of target pixel (i, j) covers
// columns X - hx .. X + hx - 1 and rows Y - hy .. Y + hy - 1 around
// X = trunc(x0) + trunc(sx * i), Y = trunc(y0) + trunc(sy * j), cut at the
// image. A window that lies wholly outside the image gives black.
void boxRows(const SRegion& r, int32_t j0, int32_t j1)
{
    const int32_t hx = int32_t(r.sx * 0.5f), hy = boxHalfHeight(r);
    const int32_t bx = int32_t(r.x0), by = int32_t(r.y0);
    std::vector<const uint16_t*> lines(size_t(std::max(0, 2 * hy)));
    int64_t lastCount = 0;
    float q = 0.0f;
    for (int32_t j = j0; j < j1; ++j) {
        const int32_t yc = by + int32_t(r.sy * float(j));
        const int32_t ya = std::max(0, yc - hy), yb = std::min(r.sh, yc + hy);
        for (int32_t y = ya; y < yb; ++y)
            lines[size_t(y - ya)] = sourceRow<3>(r, y);
        uint16_t* out = r.dst + int64_t(j) * r.dw * 3;
        for (int32_t i = 0; i < r.tw; ++i, out += 3) {
            const int32_t xc = bx + int32_t(r.sx * float(i));
            const int32_t xa = std::max(0, xc - hx), xb = std::min(r.sw, xc + hx);
            const int64_t count = int64_t(std::max(0, xb - xa)) * std::max(0, yb - ya);
            if (count == 0) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            int64_t s0 = 0, s1 = 0, s2 = 0;
            const int64_t n = int64_t(xb - xa) * 3;
            for (int32_t y = ya; y < yb; ++y) {
                const uint16_t* p = lines[size_t(y - ya)] + int64_t(xa) * 3;
                for (int64_t k = 0; k < n; k += 3) {
                    s0 += p[k];
                    s1 += p[k + 1];
                    s2 += p[k + 2];
                }
            }
            if (count != lastCount) {  // the window size changes only at the borders
                lastCount = count;
                q = 1.0f / float(count);
            }
            out[0] = uint16_t(int32_t(float(s0) * q));
            out[1] = uint16_t(int32_t(float(s1) * q));
            out[2] = uint16_t(int32_t(float(s2) * q));
        }
    }
}

// The copy takes source row trunc(y0) + j from column trunc(x0); only the
// part of the region that lies inside the source is copied.
void copyRows(const SRegion& r)
{
    const int64_t bx = int64_t(r.x0), by = int64_t(r.y0);
    const int64_t xa = std::max<int64_t>(0, bx), xb = std::min<int64_t>(r.sw, bx + r.tw);
    if (xa >= xb)
        return;
    for (int32_t j = 0; j < r.th; ++j) {
        const int64_t y = by + j;
        if (y < 0 || y >= r.sh)
            continue;
        const uint16_t* row = sourceRow<3>(r, int32_t(y));
        std::copy(row + xa * 3, row + xb * 3, r.dst + (j * r.dw + (xa - bx)) * 3);
    }
}

// Job context of the row tasks.
struct SResampleContext : SJobContext {
    SRegion region;
    const SColumns* columns = nullptr;
};

// One per calling thread: the window, its preview threads and the batch
// call these image services at the same time, outside any chain run.
thread_local SResampleContext g_context;
thread_local TaskFuncParams g_task;

void runRows(MP_TaskFunc worker, const SRegion& r, const SColumns* columns)
{
    g_context.region = r;
    g_context.columns = columns;
    g_task = TaskFuncParams{};
    g_task.context = &g_context;
    MP_RunRowPass(worker, g_task, r.tw, r.th);
}

const SResampleContext& contextOf(const TaskFuncParams& t)
{
    return *static_cast<const SResampleContext*>(t.context);
}

}  // namespace

// Row workers.
void MP_ResampleRegionBilinearMT_Rows(TaskFuncParams t)
{
    bilinearRows<3>(contextOf(t).region, *contextOf(t).columns, t.begin, t.end);
}

void MP_ResampleRegionBoxMT_Rows(TaskFuncParams t) { boxRows(contextOf(t).region, t.begin, t.end); }

void MP_ResamplePlaneBilinearMT_Rows(TaskFuncParams t)
{
    bilinearRows<1>(contextOf(t).region, *contextOf(t).columns, t.begin, t.end);
}

#define MP_REGION_PARAMS                                                                      \
    float tw, float th, float dw, float sw, float sh, float x0, float y0, float x1, float y1, \
        const uint16_t *src, uint16_t *dst
#define MP_REGION_ARGS tw, th, dw, sw, sh, x0, y0, x1, y1, src, dst

void MP_CopyRegion(MP_REGION_PARAMS)
{
    SRegion r;
    if (makeRegion(r, MP_REGION_ARGS))
        copyRows(r);
}

void MP_ResampleRegionBilinear(MP_REGION_PARAMS)
{
    SRegion r;
    if (!makeRegion(r, MP_REGION_ARGS))
        return;
    if (const SColumns cols = columnTaps(r))
        bilinearRows<3>(r, cols, 0, r.th);
}

void MP_ResampleRegionBox(MP_REGION_PARAMS)
{
    SRegion r;
    if (makeRegion(r, MP_REGION_ARGS))
        boxRows(r, 0, r.th);
}

// The column table is built once and shared read-only by the row tasks.
void MP_ResampleRegionBilinearMT(MP_REGION_PARAMS)
{
    SRegion r;
    if (!makeRegion(r, MP_REGION_ARGS))
        return;
    if (const SColumns cols = columnTaps(r))
        runRows(MP_ResampleRegionBilinearMT_Rows, r, &cols);
}

void MP_ResampleRegionBoxMT(MP_REGION_PARAMS)
{
    SRegion r;
    if (makeRegion(r, MP_REGION_ARGS))
        runRows(MP_ResampleRegionBoxMT_Rows, r, nullptr);
}

void MP_ResamplePlaneBilinearMT(MP_REGION_PARAMS)
{
    SRegion r;
    if (!makeRegion(r, MP_REGION_ARGS))
        return;
    if (const SColumns cols = columnTaps(r))
        runRows(MP_ResamplePlaneBilinearMT_Rows, r, &cols);
}

void MP_UI_zoomPreviewPicture(MP_REGION_PARAMS)
{
    SRegion r;
    if (!makeRegion(r, MP_REGION_ARGS))
        return;
    switch (zoomMethod(r, tw, th)) {
    case EZoom::Copy: MP_CopyRegion(MP_REGION_ARGS); break;
    case EZoom::Bilinear: MP_ResampleRegionBilinear(MP_REGION_ARGS); break;
    case EZoom::Box: MP_ResampleRegionBox(MP_REGION_ARGS); break;
    }
}

void MP_UI_zoomPreviewPictureMT(MP_REGION_PARAMS)
{
    SRegion r;
    if (!makeRegion(r, MP_REGION_ARGS))
        return;
    switch (zoomMethod(r, tw, th)) {
    case EZoom::Copy: MP_CopyRegion(MP_REGION_ARGS); break;
    case EZoom::Bilinear: MP_ResampleRegionBilinearMT(MP_REGION_ARGS); break;
    case EZoom::Box: MP_ResampleRegionBoxMT(MP_REGION_ARGS); break;
    }
}

bool MP_UI_zoomPreviewPictureFromRows(float tw, float th, float dw, float sw, float sh, float x0,
                                      float y0, float x1, float y1, MP_SourceRowFunc makeRow,
                                      void* user, uint16_t* dst)
{
    SRegion r;
    if (!makeRow || !makeGeometry(r, tw, th, dw, sw, sh, x0, y0, x1, y1, dst))
        return false;
    SRowCache rows;
    rows.make = makeRow;
    rows.user = user;
    r.rows = &rows;
    switch (zoomMethod(r, tw, th)) {
    case EZoom::Copy:
        if (!rows.reserve(1, r.sw))
            return false;
        copyRows(r);
        break;
    case EZoom::Bilinear: {
        const SColumns cols = columnTaps(r);
        if (!cols || !rows.reserve(2, r.sw))
            return false;
        bilinearRows<3>(r, cols, 0, r.th);
        break;
    }
    case EZoom::Box:
        if (!rows.reserve(std::max(1, 2 * boxHalfHeight(r)), r.sw))
            return false;
        boxRows(r, 0, r.th);
        break;
    }
    return true;
}

float MP_GetFitRatio(int32_t w1, int32_t h1, int32_t w2, int32_t h2)
{
    const float a = float(std::max(w1, h1));
    if (!(a > 0.0f))
        return 0.0f;
    return float(std::max(w2, h2)) / a;
}
