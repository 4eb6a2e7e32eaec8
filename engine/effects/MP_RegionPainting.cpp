// Region painting: the image cut into regions by depth-limited flood fills
// seeded ring by ring around the centre; every pixel takes its region's
// mean colour.
//
// Painting ("Pinselzeichnung"): row 0 brush (depth limit), 1 sharpness
// (start tolerance), layer row 2, geometry row 3. Four-neighbour fill
// against the seed colour, the tolerance shrinking by 0.998 per level.
// Oelbild ("Barock Gemälde"): row 0 relief radius, 1 brush, 2 sharpness,
// 3 light position, layer row 4, geometry row 5. Eight-neighbour fill on a
// brightness plane, darkest first, each pixel compared with its
// predecessor; then a wax relief light.
//
// The fills use explicit stacks with the visiting order of the recursive
// rule, so deep fills cannot overflow the thread's stack.
#include "MP_RegionPainting.h"

#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "effects/MP_EffectsFrame.h"
#include "effects/MP_Relief.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Slots: table = region sums (3 floats per region), n-buffer counts in
// `mask` (as int32), labels in `original` (as int32).
SColourJobContext g_job;

struct SRegions {
    int32_t width = 0, height = 0;
    int32_t* label = nullptr;  // -1: not yet painted
    bool wrap = false;         // panorama: columns wrap
    int32_t region = 0;        // the region being filled
    int32_t depthLimit = 1;
};

inline bool Painted(const SRegions& r, int32_t x, int32_t y)
{
    return r.label[size_t(y) * r.width + x] >= 0;
}

// Column x wrapped once into the image (panorama) or -1 when outside.
inline int32_t Column(const SRegions& r, int32_t x)
{
    if (r.wrap)
        return x < 0 ? x + r.width : (x >= r.width ? x - r.width : x);
    return x >= 0 && x < r.width ? x : -1;
}

// ---------------------------------------------------------------------------
// Painting fill: seed colour, tolerance t shrinking per level; up, left and
// right as calls, down as a loop.
// ---------------------------------------------------------------------------
struct SPaintFrame {
    int32_t x, y, d;
    float t;
    int32_t stage;  // next neighbour: 0 up, 1 left, 2 right, 3 down
};

bool PaintAccepts(const SRegions& r, const uint16_t* src, const uint16_t* seed, int32_t x,
                  int32_t y, int32_t d, float t)
{
    if (y < 0 || y >= r.height || (x = Column(r, x)) < 0 || d >= r.depthLimit || Painted(r, x, y))
        return false;
    const int32_t e = MP_FloatToInt(t);  // an infinite tolerance accepts every pixel
    const uint16_t* p = src + (size_t(y) * r.width + x) * 3;
    for (int32_t ch = 0; ch < 3; ++ch)
        if (std::abs(int32_t(seed[ch]) - int32_t(p[ch])) > e)
            return false;
    return true;
}

void PaintingFill(SRegions& r, const uint16_t* src, int32_t x0, int32_t y0, float t0,
                  std::vector<SPaintFrame>& stack)
{
    const uint16_t* seed = src + (size_t(y0) * r.width + x0) * 3;
    stack.clear();
    if (!PaintAccepts(r, src, seed, x0, y0, 0, t0))
        return;
    auto enter = [&](int32_t x, int32_t y, int32_t d, float t) {
        x = Column(r, x);
        r.label[size_t(y) * r.width + x] = r.region;
        stack.push_back({x, y, d + 1, float(t * 0.998f), 0});
    };
    enter(x0, y0, 0, t0);
    while (!stack.empty()) {
        SPaintFrame& f = stack.back();
        const int32_t x = f.x, y = f.y, d = f.d;
        const float t = f.t;
        const int32_t stage = f.stage++;
        if (stage < 3) {
            const int32_t nx = stage == 0 ? x : (stage == 1 ? x - 1 : x + 1);
            const int32_t ny = stage == 0 ? y - 1 : y;
            if (PaintAccepts(r, src, seed, nx, ny, d, t))
                enter(nx, ny, d, t);
            continue;
        }
        stack.pop_back();
        if (PaintAccepts(r, src, seed, x, y + 1, d, t))
            enter(x, y + 1, d, t);  // the loop downwards: one level, same depth count
    }
}

// ---------------------------------------------------------------------------
// Oelbild fill: brightness plane, tolerance t - d, eight neighbours sorted
// darkest first, each compared with the current pixel's value.
// ---------------------------------------------------------------------------
struct SOilFrame {
    int32_t x, y, d, c;
    int8_t dx[8], dy[8];
    int32_t count, next;
};

constexpr int8_t kDX[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int8_t kDY[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

void OilEnter(SRegions& r, const uint16_t* plane, int32_t x, int32_t y, int32_t d,
              std::vector<SOilFrame>& stack)
{
    const int32_t c = plane[size_t(y) * r.width + x];
    r.label[size_t(y) * r.width + x] = r.region;
    SOilFrame f{x, y, d, c, {}, {}, 0, 0};
    int32_t value[8];
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t ny = y + kDY[k], nx = Column(r, x + kDX[k]);
        if (ny < 0 || ny >= r.height || nx < 0 || Painted(r, nx, ny))
            continue;
        // Insertion keeps the neighbour order among equal values.
        const int32_t v = plane[size_t(ny) * r.width + nx];
        int32_t i = f.count++;
        for (; i > 0 && value[i - 1] > v; --i) {
            value[i] = value[i - 1];
            f.dx[i] = f.dx[i - 1];
            f.dy[i] = f.dy[i - 1];
        }
        value[i] = v;
        f.dx[i] = kDX[k];
        f.dy[i] = kDY[k];
    }
    stack.push_back(f);
}

void OelbildFill(SRegions& r, const uint16_t* plane, int32_t tolerance, int32_t x0, int32_t y0,
                 std::vector<SOilFrame>& stack)
{
    stack.clear();
    auto accepts = [&](int32_t x, int32_t y, int32_t d, int32_t a) {
        if (y < 0 || y >= r.height || (x = Column(r, x)) < 0 || d >= r.depthLimit ||
            Painted(r, x, y))
            return false;
        return std::abs(a - int32_t(plane[size_t(y) * r.width + x])) <= tolerance - d;
    };
    if (!accepts(x0, y0, 0, plane[size_t(y0) * r.width + x0]))
        return;
    OilEnter(r, plane, x0, y0, 0, stack);
    while (!stack.empty()) {
        SOilFrame& f = stack.back();
        if (f.next >= f.count) {
            stack.pop_back();
            continue;
        }
        const int32_t k = f.next++;
        const int32_t nx = f.x + f.dx[k], ny = f.y + f.dy[k], d = f.d + 1, c = f.c;
        if (accepts(nx, ny, d, c))
            OilEnter(r, plane, Column(r, nx), ny, d, stack);
    }
}

// ---------------------------------------------------------------------------
// Seeding, sums and rows
// ---------------------------------------------------------------------------

// Ring v around (w >> 1, h >> 1): the first and last rows whole, the rows
// between at the ring's two columns; every unpainted ring pixel seeds a
// region in visiting order.
template <class Fill>
void SeedRings(SRegions& r, float progressScale, const Fill& fill)
{
    const int32_t w = r.width, h = r.height, cx = w >> 1, cy = h >> 1;
    const int32_t rings = ((w > h ? w : h) >> 1) + 1;
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    for (int32_t v = 0; v < rings; ++v) {
        const int32_t y0 = cy - v > 0 ? cy - v : 0, y1 = cy + v < h - 1 ? cy + v : h - 1;
        const int32_t x0 = cx - v > 0 ? cx - v : 0, x1 = cx + v < w - 1 ? cx + v : w - 1;
        for (int32_t y = y0; y <= y1; ++y) {
            const int32_t step = (y == y0 || y == y1 || v == 0) ? 1 : 2 * v;
            for (int32_t x = x0; x <= x1; x += step) {
                const int32_t ring = std::max(std::abs(cx - x), std::abs(cy - y));
                if (ring != v || Painted(r, x, y))
                    continue;
                fill(x, y);
                ++r.region;
            }
        }
        if (v % 511 == 0)
            MP_ReportProgress(handle, float(v) / float(rings) * span * progressScale + offset);
    }
}

// Sums (floats) and counts of every region, in row order.
void SumRegions(const SRegions& r, const uint16_t* src, float* sums, int32_t* counts)
{
    std::memset(sums, 0, size_t(r.region) * 3 * sizeof(float));
    std::memset(counts, 0, size_t(r.region) * sizeof(int32_t));
    const size_t n = size_t(r.width) * r.height;
    for (size_t i = 0; i < n; ++i) {
        const int32_t k = r.label[i];
        sums[3 * k] += float(src[3 * i]);
        sums[3 * k + 1] += float(src[3 * i + 1]);
        sums[3 * k + 2] += float(src[3 * i + 2]);
        ++counts[k];
    }
}

template <bool Blend>
void RegionRows(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    const auto* sums = static_cast<const float*>(c.table);
    const auto* counts = reinterpret_cast<const int32_t*>(c.mask);
    const auto* labels = reinterpret_cast<const int32_t*>(c.original);
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        const int32_t* lab = labels + size_t(y) * c.width;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const float* m = sums + 3 * size_t(lab[x]);
            const int32_t n = counts[lab[x]];
            if constexpr (Blend) {
                const float g = MP_BlendGeometry(bs, x, y);
                if (g <= 0.0f) {
                    MP_StoreRGB(d, MP_LoadRGB(s));
                    continue;
                }
                const float k = MP_INV65535 / float(n);
                MP_BlendStore(bs, MP_LoadRGB(s), {m[0] * k, m[1] * k, m[2] * k}, g, d);
            } else {
                const float k = 1.0f / float(n);
                for (int32_t ch = 0; ch < 3; ++ch)
                    d[ch] = uint16_t(int32_t(m[ch] * k));
            }
        }
    }
}

void MP_calcPixelPainting_Rows1(TaskFuncParams t) { RegionRows<true>(t); }
void MP_calcPixelPainting_Rows2(TaskFuncParams t) { RegionRows<false>(t); }
void MP_calcPixelOelbild_Rows1(TaskFuncParams t) { RegionRows<true>(t); }
void MP_calcPixelOelbild_Rows2(TaskFuncParams t) { RegionRows<false>(t); }

void MP_calcPixelOelbild_PlaneRows(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    const size_t n0 = size_t(t.begin) * c.width, n1 = size_t(t.end) * c.width;
    for (size_t i = n0; i < n1; ++i) {
        const uint16_t* s = c.source + 3 * i;
        c.luminance[i] = uint16_t((int32_t(s[0]) + 2 * int32_t(s[1]) + int32_t(s[2])) >> 2);
    }
}

// Depth limit trunc(psf² u^1.2 1000 + 1), held to 1 .. pixels + 1 (a fill
// cannot go deeper than the image has pixels).
int32_t DepthLimit(const MP_Params& p, float u, size_t pixels)
{
    const float psf = p.previewscalingfactor;
    const float v = float(psf * psf) * float(std::pow(u, 1.2f)) * 1000.0f + 1.0f;
    const float top = float(pixels) + 1.0f;
    return v >= 1.0f ? int32_t(v < top ? v : top) : 1;
}

// The buffers of a region kernel; false (and nothing held) when one is
// missing.
struct SRegionBuffers {
    int32_t* label = nullptr;
    int32_t* counts = nullptr;
    uint16_t* plane = nullptr;
    float* sums = nullptr;
    bool Get(size_t n, bool withPlane)
    {
        label = static_cast<int32_t*>(std::malloc(n * sizeof(int32_t)));
        counts = static_cast<int32_t*>(std::malloc(n * sizeof(int32_t)));
        plane = withPlane ? static_cast<uint16_t*>(std::malloc(n * sizeof(uint16_t))) : nullptr;
        sums = static_cast<float*>(MP_GetScratchBuffer(uint64_t(n) * 12));
        if (label && counts && sums && (plane || !withPlane))
            return true;
        Free();
        return false;
    }
    void Free()
    {
        std::free(label);
        std::free(counts);
        std::free(plane);
        label = counts = nullptr;
        plane = nullptr;
    }
};

// Sums, then the region rows into the destination.
void PaintRegions(SColourJobContext& c, const SRegions& r, SRegionBuffers& b, MP_TaskFunc plain,
                  MP_TaskFunc blend)
{
    SumRegions(r, c.source, b.sums, b.counts);
    c.table = b.sums;
    c.mask = reinterpret_cast<uint16_t*>(b.counts);
    c.original = reinterpret_cast<uint16_t*>(b.label);
    MP_ColourRunRows(plain, blend, c, -1);
}

}  // namespace

SPaintingControls MP_ReadPaintingControls(const MP_Params* params)
{
    const float scaled = float(params->p[1][0] * 0.6f) * 65535.0f;
    return {params->p[0][0], scaled > 0.0f ? scaled : 0.0f};
}

SOelbildControls MP_ReadOelbildControls(const MP_Params* params)
{
    const float tf = float(params->p[2][0] * 0.04f) * 3.0f * 65535.0f;
    return {params->p[0][0],
            params->p[1][0],
            tf > 0.0f ? int32_t(tf < 1.0e9f ? tf : 1.0e9f) : 0,
            {params->p[3][0], params->p[3][1]}};
}

int32_t MP_calcPixelPainting(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const size_t n = MP_PixelCount(w, h);
    SRegionBuffers b;
    if (n == 0 || !b.Get(n, false))
        return n == 0 ? MP_SUCCESS : MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, SPaintingControls::kGeometryRow, params) != MP_SUCCESS) {
        b.Free();
        return MP_OUTOFMEMORY;
    }
    SRegions r;
    r.width = w;
    r.height = h;
    r.label = b.label;
    r.wrap = MP_GetPanoramaMode() != 0;
    const SPaintingControls k = MP_ReadPaintingControls(params);
    r.depthLimit = DepthLimit(*params, k.brush, n);
    // The start tolerance held to 0 and above (NaN: 0), so every seed joins
    // its region; an unlabelled seed would index the sums at -1.
    const float t0 = k.startTolerance;
    std::fill(b.label, b.label + n, -1);
    std::vector<SPaintFrame> stack;
    stack.reserve(size_t(r.depthLimit) + 1);
    SeedRings(r, 1.0f, [&](int32_t x, int32_t y) { PaintingFill(r, src, x, y, t0, stack); });
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 2);
    PaintRegions(c, r, b, MP_calcPixelPainting_Rows2, MP_calcPixelPainting_Rows1);
    b.Free();
    return MP_SUCCESS;
}

int32_t MP_calcPixelOelbild(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                            int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const size_t n = MP_PixelCount(w, h);
    SRegionBuffers b;
    if (n == 0 || !b.Get(n, true))
        return n == 0 ? MP_SUCCESS : MP_OUTOFMEMORY;
    MP_Params relief = *params;
    if (MP_PrepareGeometry(w, h, SOelbildControls::kGeometryRow, params) != MP_SUCCESS) {
        b.Free();
        return MP_OUTOFMEMORY;
    }
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 4);
    c.luminance = b.plane;
    MP_RunRowPass(MP_calcPixelOelbild_PlaneRows, MP_FrameRecord(c), w, h);
    SRegions r;
    r.width = w;
    r.height = h;
    r.label = b.label;
    r.wrap = MP_GetPanoramaMode() != 0;
    const SOelbildControls k = MP_ReadOelbildControls(params);
    r.depthLimit = DepthLimit(*params, k.brush, n);
    const int32_t tolerance = k.tolerance;
    std::fill(b.label, b.label + n, -1);
    std::vector<SOilFrame> stack;
    stack.reserve(size_t(std::min(r.depthLimit, tolerance + 1)) + 1);
    SeedRings(r, 0.5f,
              [&](int32_t x, int32_t y) { OelbildFill(r, b.plane, tolerance, x, y, stack); });
    PaintRegions(c, r, b, MP_calcPixelOelbild_Rows2, MP_calcPixelOelbild_Rows1);
    MP_ReportProgress(MP_GetProgressHandle(),
                      MP_GetProgressSpan() * 0.75f + MP_GetProgressOffset());
    const int32_t type = c.method;
    const float opacity = c.opacity;
    b.Free();
    // The wax relief light over the painted image, at this call's layer
    // method and opacity and through its geometry sets.
    relief.p[0][0] = k.reliefRadius;
    relief.p[1][0] = 0.5f;
    relief.p[2][0] = 0.35f + 0.3f * k.light[0];
    relief.p[2][1] = 0.35f + 0.3f * k.light[1];
    relief.p[3][0] = float(type);
    relief.p[3][1] = opacity * 100.0f;
    std::memcpy(relief.p[SReliefLightControls::kGeometryRow],
                relief.p[SOelbildControls::kGeometryRow], sizeof(relief.p[0]));
    MP_calcPixelWaxPaint(w, h, dst, dst, sbpp, dbpp, &relief);
    return MP_SUCCESS;
}
