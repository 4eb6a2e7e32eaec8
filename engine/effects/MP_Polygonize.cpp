// Polygonize ("Polygonize"): the image as flat-coloured triangles or
// quadrilaterals whose corners snap to nearby edges, with optional merging
// of similar colours, image structure, outlines and a wax relief.
//
// Rows: 0 gradient radius, 1 fineness (cells per side), 2 relief, 3 corners,
// 4 outline strength, 5 structure, 6 dissolve threshold, 7 outline colour,
// layer row 8, geometry row 9. The kernel works on the destination image:
// with separate buffers it first copies the source there.
#include "MP_Polygonize.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "contrast/MP_PolygonizeRows.h"
#include "effects/MP_EffectsFrame.h"
#include "sharpen/MP_GradientSharpen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

// With fineness at most 1 there are at most 200 cells per side. That gives 201 * 201 = 40401
// vertices and 80000 triangles, within these caps.
constexpr int32_t kMaxVertices = 44000;
constexpr int32_t kMaxTriangles = 87998;
constexpr int32_t kMaxPolygons = 88000;

// Shared row-pass record. PaintPolygons and BlendPolygons each reset it before filling it.
SPolygonizeRowsContext g_job;

// Uses nothrow new, so a failed allocation yields an empty pointer that Get can test.
template <class T>
std::unique_ptr<T[]> Array(size_t n)
{
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]);
}

// The pointers free every buffer on each return from MP_calcPixelPolygonize.
struct SPolygonBuffers {
    std::unique_ptr<uint16_t[]> work, edges;
    std::unique_ptr<int32_t[]> labels, triangles, group;
    std::unique_ptr<float[]> vertices, sums;
    std::unique_ptr<uint16_t[]> colours;
    // The image buffers scale with the pixel count. The mesh buffers are fixed sizes. sums holds
    // (r, g, b, count) and colours holds four samples per polygon.
    bool Get(size_t pixels)
    {
        work = Array<uint16_t>(pixels * 3);
        edges = Array<uint16_t>(pixels);
        labels = Array<int32_t>(pixels);
        vertices = Array<float>(size_t(kMaxVertices) * 2);
        triangles = Array<int32_t>(size_t(kMaxPolygons) * 3);
        group = Array<int32_t>(kMaxPolygons);
        sums = Array<float>(size_t(kMaxPolygons) * 4);
        colours = Array<uint16_t>(size_t(kMaxPolygons) * 4);
        return work && edges && labels && vertices && triangles && group && sums && colours;
    }
};

struct SMesh {
    // nx and ny are cells per axis. largest is the highest label Rasterise wrote.
    int32_t nx = 1, ny = 1, vertices = 0, triangles = 0, largest = 0;
};

// Limits of a search window axis for grid index i of n over `size` pixels.
void Window(int32_t i, int32_t n, int32_t size, int32_t* lo, int32_t* hi)
{
    // The border indices search only the first or last line, so border vertices slide along the
    // border. Interior windows span 0.49 of a cell on each side. For example, size 101, n 4 and i
    // 2 give lo 37 and hi 62.
    if (i == 0) {
        *lo = 0;
        *hi = 1;
    } else if (i == n) {
        *lo = size - 1;
        *hi = size;
    } else {
        *lo = int32_t(float(size - 1) * ((float(i) - 0.49f) / float(n)));
        *hi = int32_t(float(size - 1) * ((0.49f + float(i)) / float(n)));
    }
    *lo = MP_ClampI(*lo, 0, size);
    *hi = MP_ClampI(*hi, 0, size);
}

// A jittered coordinate: +- (random % range), held to the image.
int32_t Jitter(int32_t p, int32_t range, int32_t size)
{
    // One draw picks the sign and another picks the amount. Callers pass range >= 1.
    const int32_t q = (MP_Random() & 1) ? p + MP_Random() % range : p - MP_Random() % range;
    return MP_ClampI(q, 0, size - 1);
}

// Vertices snapped to the strongest edge of their window (draws on this
// thread in vertex order).
void BuildVertices(int32_t w, int32_t h, int32_t cells, const uint16_t* edges, float* out, SMesh& m)
{
    // A fixed seed with draws made in vertex order yields the same mesh for the same input.
    MP_SetRandomSeed(0x12345678);
    const int32_t longer = MP_IMax(w, h);
    // The longer side gets `cells` cells. For example, w = 400, h = 200 and 100 cells give nx =
    // 100 and ny = 50.
    m.nx = MP_IMax(1, int32_t(float(w) / float(longer) * float(cells)));
    m.ny = MP_IMax(1, int32_t(float(h) / float(longer) * float(cells)));
    const int32_t jx = MP_IMax(1, int32_t(float(w - 1) / float(m.nx) * 0.4f));
    const int32_t jy = MP_IMax(1, int32_t(float(h - 1) / float(m.ny) * 0.4f));
    m.vertices = 0;
    for (int32_t j = 0; j <= m.ny; ++j)
        for (int32_t i = 0; i <= m.nx; ++i) {
            const int32_t px =
                MP_ClampI(int32_t(float(w - 1) * (float(i) / float(m.nx))), 0, w - 1);
            const int32_t py =
                MP_ClampI(int32_t(float(h - 1) * (float(j) / float(m.ny))), 0, h - 1);
            // best starts at the edge value of the grid point, not the jittered one. A window
            // pixel replaces the jittered position only if it is strictly stronger, so in a flat
            // window the vertex keeps its jitter.
            int32_t best = edges[size_t(py) * w + px];
            int32_t x0, x1, y0, y1;
            Window(i, m.nx, w, &x0, &x1);
            Window(j, m.ny, h, &y0, &y1);
            int32_t qx = px, qy = py;
            // Only interior vertices are jittered; the image corners and border lines stay fixed.
            if (i > 0 && i < m.nx)
                qx = Jitter(px, jx, w);
            if (j > 0 && j < m.ny)
                qy = Jitter(py, jy, h);
            for (int32_t y = y0; y < y1; ++y)
                for (int32_t x = x0; x < x1; ++x)
                    if (edges[size_t(y) * w + x] > best) {
                        best = edges[size_t(y) * w + x];
                        qx = x;
                        qy = y;
                    }
            // Vertices past the cap are dropped, and BuildTriangles skips any triangle that uses
            // one.
            if (m.vertices < kMaxVertices) {
                // A side of one pixel stores 0 (no division by zero).
                out[2 * m.vertices] = w > 1 ? float(qx) / float(w - 1) : 0.0f;
                out[2 * m.vertices + 1] = h > 1 ? float(qy) / float(h - 1) : 0.0f;
                ++m.vertices;
            }
        }
}

void BuildTriangles(int32_t* tri, SMesh& m)
{
    m.triangles = 0;
    for (int32_t j = 0; j < m.ny; ++j)
        for (int32_t i = 0; i < m.nx; ++i) {
            // a is the cell's upper-left vertex and b the one below it. Each cell yields two
            // triangles in a row. With nx = 2, cell (0, 0) gives (0, 1, 3) and (1, 4, 3).
            const int32_t a = i + j * (m.nx + 1), b = i + (j + 1) * (m.nx + 1);
            const int32_t pairs[2][3] = {{a, a + 1, b}, {a + 1, b + 1, b}};
            for (const auto& p : pairs) {
                if (m.triangles >= kMaxTriangles || p[1] >= m.vertices || p[0] >= m.vertices ||
                    p[2] >= m.vertices)
                    continue;
                std::memcpy(tri + 3 * m.triangles, p, sizeof(p));
                ++m.triangles;
            }
        }
}

// Span fill of every triangle in order; labels of uncovered pixels stay 0.
void Rasterise(int32_t w, int32_t h, const float* v, const int32_t* tri, int32_t corners,
               int32_t* labels, SMesh& m)
{
    // Label 0 is shared by uncovered pixels and by the first polygon, so they are coloured
    // together.
    std::fill(labels, labels + MP_PixelCount(w, h), 0);
    m.largest = 0;
    for (int32_t k = 0; k < m.triangles; ++k) {
        int32_t px[3], py[3];
        for (int32_t c = 0; c < 3; ++c) {
            // Scaled by w and h rather than w - 1, so a vertex at 1.0 lands one past the edge. The
            // clamps below hold rows, and columns, inside the image.
            px[c] = int32_t(float(w) * v[2 * tri[3 * k + c]]);
            py[c] = int32_t(float(h) * v[2 * tri[3 * k + c] + 1]);
        }
        // With four corners, triangles 2c and 2c + 1 share label c and form one quadrilateral.
        const int32_t label = corners == 4 ? k >> 1 : k;
        m.largest = label > m.largest ? label : m.largest;
        const int32_t r0 = MP_ClampI(std::min({py[0], py[1], py[2]}), 0, h);
        const int32_t r1 = MP_ClampI(std::max({py[0], py[1], py[2]}), 0, h);
        // The triangle's lowest row is not filled. A later triangle overwrites labels on pixels it
        // shares with an earlier one.
        for (int32_t row = r0; row < r1; ++row) {
            float lo = 1.0e9f, hi = -1.0e9f;
            for (int32_t e = 0; e < 3; ++e) {
                const int32_t a = e, b = (e + 1) % 3;
                // Horizontal edges and edges not spanning this row add nothing. If no edge
                // applies, lo stays above hi and the row stays empty.
                if (py[a] == py[b] || row < std::min(py[a], py[b]) || row > std::max(py[a], py[b]))
                    continue;
                const float slope = float(px[a] - px[b]) / float(py[a] - py[b]);
                const float xa = float(int32_t(float(px[a]) + float(row - py[a]) * slope));
                const float xb = float(int32_t(float(px[b]) + float(row - py[b]) * slope));
                lo = std::min({lo, xa, xb});
                hi = std::max({hi, xa, xb});
            }
            // x1 is exclusive and held to w.
            const int32_t x0 = int32_t(MP_FMax(lo, 0.0f)), x1 = int32_t(MP_FMin(hi, float(w)));
            for (int32_t x = x0; x < x1; ++x)
                labels[size_t(row) * w + x] = label;
        }
    }
}

// Mean colours of polygons 0..largest from the image under the labels.
void PolygonColours(const uint16_t* image, const int32_t* labels, size_t pixels, int32_t largest,
                    float* sums, uint16_t* colours)
{
    // Every label is at most largest, both after Rasterise and after Dissolve.
    std::fill(sums, sums + 4 * size_t(largest + 1), 0.0f);
    for (size_t i = 0; i < pixels; ++i) {
        float* s = sums + 4 * size_t(labels[i]);
        s[0] += float(image[3 * i]);
        s[1] += float(image[3 * i + 1]);
        s[2] += float(image[3 * i + 2]);
        s[3] += 1.0f;
    }
    for (int32_t p = 0; p <= largest; ++p) {
        const float* s = sums + 4 * size_t(p);
        // An empty polygon gets black. The means are truncated to integers.
        const float k = s[3] > 0.0f ? 1.0f / s[3] : 0.0f;
        for (int32_t ch = 0; ch < 3; ++ch)
            colours[4 * size_t(p) + ch] = uint16_t(int32_t(s[ch] * k));
        colours[4 * size_t(p) + 3] = 0;
    }
}

// Merges every later polygon whose colour differs by less than t in every
// channel into the first still-ungrouped polygon, then relabels.
void Dissolve(int32_t t, int32_t largest, const uint16_t* colours, int32_t* group, int32_t* labels,
              size_t pixels)
{
    for (int32_t p = 0; p <= largest; ++p)
        group[p] = p;
    // Greedy merging: each ungrouped polygon, taken in index order, absorbs later ungrouped
    // polygons. Each is compared with this head's colour, not with the group's mean. For example,
    // a dissolve value of 1 gives t = 4096.
    for (int32_t hIdx = 0; hIdx <= largest; ++hIdx) {
        if (group[hIdx] != hIdx)
            continue;
        const uint16_t* a = colours + 4 * size_t(hIdx);
        for (int32_t j = hIdx + 1; j <= largest; ++j) {
            if (group[j] != j)
                continue;
            const uint16_t* b = colours + 4 * size_t(j);
            if (std::abs(a[0] - b[0]) < t && std::abs(a[1] - b[1]) < t && std::abs(a[2] - b[2]) < t)
                group[j] = hIdx;
        }
    }
    // The caller recomputes colours afterwards, so merged polygons share one mean.
    for (size_t i = 0; i < pixels; ++i)
        labels[i] = group[labels[i]];
}

// The wax relief over the work image with the kernel's own copy of the block.
void ReliefStep(int32_t w, int32_t h, uint16_t* work, int32_t sbpp, int32_t dbpp, MP_Params relief,
                float strength)
{
    relief.p[0][0] = 0.25f;
    MP_CalcKernelWidths(
        MP_FloatToInt(relief.previewscalingfactor * 12.5f * relief.unit_kernel_multiplier),
        &relief);
    relief.p[1][0] = strength;
    relief.p[2][0] = relief.p[2][1] = 0.42f;
    relief.p[3][0] = 0.0f;
    relief.p[3][1] = 100.0f;
    std::memset(relief.p[4], 0, sizeof(relief.p[4]));
    MP_calcPixelWaxPaint(w, h, work, work, sbpp, dbpp, &relief);
}

// One call's images, block and progress.
struct SPolygonRun {
    int32_t w, h;
    size_t pixels;
    const uint16_t* input;  // the source, read until the polygons are built
    uint16_t* image;        // the destination, read and written after that
    MP_Params* params;
    SPolygonBuffers* b;
    SPolygonizeControls k;
    // The progress handle, offset and span are captured when the run is built. Report maps a
    // fraction f to offset + span * f.
    int32_t handle = MP_GetProgressHandle();
    float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    void Report(float f) const { MP_ReportProgress(handle, offset + span * f); }
};

// Edge plane, mesh, labels, colours and the dissolve step.
bool BuildPolygons(const SPolygonRun& r)
{
    SPolygonBuffers& b = *r.b;
    // A failed edge plane leads the caller to return MP_OUTOFMEMORY.
    if (MP_CalcGradientEdgePlane(r.w, r.h, r.input, b.edges.get(), r.params, 0.5f) != MP_SUCCESS)
        return false;
    r.Report(0.25f);
    SMesh m;
    const float fine = r.k.fineness;  // 5..200 cells
    // Fineness is held to 0..1. For example, 0.5 gives 0.25 * 195 + 5 = 53.75, which becomes 53
    // cells.
    BuildVertices(r.w, r.h, int32_t(fine * fine * 195.0f + 5.0f), b.edges.get(), b.vertices.get(),
                  m);
    r.Report(0.3f);
    BuildTriangles(b.triangles.get(), m);
    // Always 3 or 4, from the control reader.
    const int32_t corners = r.k.corners;
    Rasterise(r.w, r.h, b.vertices.get(), b.triangles.get(), corners, b.labels.get(), m);
    r.Report(0.35f);
    // Colours are read from the source, because dst is not yet a copy of it.
    PolygonColours(r.input, b.labels.get(), r.pixels, m.largest, b.sums.get(), b.colours.get());
    r.Report(0.4f);
    // Dissolve 0..1 gives t in 0..4096. Values below 1/4096 skip merging.
    const int32_t t = int32_t(r.k.dissolve * 16.0f * 256.0f);
    if (t >= 1) {
        Dissolve(t, m.largest, b.colours.get(), b.group.get(), b.labels.get(), r.pixels);
        PolygonColours(r.input, b.labels.get(), r.pixels, m.largest, b.sums.get(), b.colours.get());
    }
    return true;
}

// The work image: polygon colours, image structure, outlines.
void PaintPolygons(const SPolygonRun& r)
{
    SPolygonizeRowsContext& c = g_job;
    c = SPolygonizeRowsContext{};
    c.params = r.params;
    c.width = r.w;
    c.height = r.h;
    c.source = r.b->work.get();
    c.third = r.b->colours.get();
    c.cells = r.b->labels.get();
    // This pass paints the work image from the polygon colours through the labels.
    MP_RunRowPass(MP_calcPixelPolygonize_Rows3, MP_FrameRecord(c), r.w, r.h);
    r.Report(0.43f);
    if (r.k.structure > 0.0f) {
        // Reads the destination, which by now holds the source copy, and writes the work image,
        // weighted by the structure control.
        c.source = r.image;
        c.destination = r.b->work.get();
        c.strength = r.k.structure;
        MP_RunRowBands(MP_calcPixelPolygonize_Rows4, MP_FrameRecord(c), r.w, r.h, -1);
        r.Report(0.47f);
    }
    // The outline strength scales with previewscalingfactor. No outline pass runs when it is 0 or
    // below.
    const float s = r.k.outline * r.params->previewscalingfactor;
    if (s > 0.0f) {
        c.source = r.b->work.get();
        c.strength = s;
        for (int32_t ch = 0; ch < 3; ++ch)
            c.outline[ch] = r.k.outlineColour[ch];
        MP_RunRowPass(MP_calcPixelPolygonize_Rows2, MP_FrameRecord(c), r.w, r.h);
        r.Report(0.5f);
    }
}

// The work image over the image through layer row 8 and geometry row 9,
// or copied.
bool BlendPolygons(const SPolygonRun& r)
{
    // Geometry row 9 is prepared before the layer row is read. If this fails, the caller returns
    // MP_OUTOFMEMORY.
    if (MP_PrepareGeometry(r.w, r.h, SPolygonizeControls::kGeometryRow, r.params) != MP_SUCCESS)
        return false;
    const MP_BlendSetup bs = MP_GetBlendSetup(r.params, 8, r.w, r.h);
    // With no blend, the work image simply replaces the destination.
    if (!bs.blends) {
        std::memcpy(r.image, r.b->work.get(), r.pixels * 6);
        return true;
    }
    SPolygonizeRowsContext& c = g_job;
    c = SPolygonizeRowsContext{};
    c.params = r.params;
    c.width = r.w;
    c.height = r.h;
    // Blends in place: the destination is both the base and the output, and the work image is the
    // layer.
    c.source = r.image;
    c.third = r.b->work.get();
    c.destination = r.image;
    c.method = bs.method;
    c.opacity = bs.opacity;
    MP_RunRowBands(MP_calcPixelPolygonize_Rows1, MP_FrameRecord(c), r.w, r.h, -1);
    return true;
}

}  // namespace

SPolygonizeControls MP_ReadPolygonizeControls(const MP_Params* params)
{
    // The values follow the field order of SPolygonizeControls. For corners, p[3][0] = 0 gives
    // 3.01, so three corners, and p[3][0] = 1 gives 4.01, so four.
    return {MP_ClampF(params->p[1][0], 0.0f, 1.0f),
            params->p[2][0],
            MP_FloatToInt(params->p[3][0] + 3.01f) >= 4 ? 4 : 3,
            params->p[4][0],
            params->p[5][0],
            MP_ClampF(params->p[6][0], 0.0f, 1.0f),
            {params->p[7][2], params->p[7][3], params->p[7][4]}};
}

int32_t MP_calcPixelPolygonize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const size_t pixels = MP_PixelCount(w, h);
    SPolygonBuffers b;
    // An image with no pixels returns at once, and dst is untouched.
    if (pixels == 0)
        return MP_SUCCESS;
    if (!b.Get(pixels))
        return MP_OUTOFMEMORY;
    // The copy handed to ReliefStep, which edits its rows and widths there.
    const MP_Params relief = *params;
    // The work image starts zeroed before the paint passes fill it.
    std::memset(b.work.get(), 0, pixels * 6);
    const SPolygonRun r{w, h, pixels, src, dst, params, &b, MP_ReadPolygonizeControls(params)};
    // Polygons are built from src before dst is overwritten. The copy below then gives the paint
    // and blend passes the source pixels in dst.
    if (!BuildPolygons(r))
        return MP_OUTOFMEMORY;
    if (dst != src)
        std::memcpy(dst, src, pixels * 6);  // the kernel works on the destination
    PaintPolygons(r);
    // The relief runs on the work image before the blend, and only when its control is above 0.
    if (r.k.relief > 0.0f) {
        ReliefStep(w, h, b.work.get(), sbpp, dbpp, relief, r.k.relief);
        r.Report(0.85f);
    }
    if (!BlendPolygons(r))
        return MP_OUTOFMEMORY;
    r.Report(1.0f);
    return MP_SUCCESS;
}
