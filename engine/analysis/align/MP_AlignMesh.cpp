// Local mesh warp: every point of a regular grid looks for the small
// displacement at which a diamond-shaped template of the reference bitmap
// matches the exposure's bitmap best; the displacements are smoothed and the
// exposure is warped onto the grid triangle by triangle.
#include "analysis/align/MP_AlignFrame.h"

#include "MP_Samplers.h"
#include "analysis/align/MP_AlignQuality.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

using namespace mp_align;

namespace {

// Grid side limit and template limits. With rows and columns sampled every 4 pixels, a diamond of
// radius 64 has 33 rows and fewer than 33 x 33 samples, so rowEnd and the sample arrays cannot
// overflow.
constexpr int32_t kMaxGrid = 101;
constexpr int32_t kMaxPatch = 64;
constexpr int32_t kMaxTemplate = (kMaxPatch / 2 + 1) * (kMaxPatch / 2 + 1);

struct MeshParams {
    int32_t patch;     // template radius P
    int32_t reach;     // largest shift S
    float pointMatch;  // least share of equal template samples
};

// Grid point k = j x g + i sits at (gx[i], gy[j]). qx and qy hold the source position found for
// it, and dx and dy are scratch for the smoothing. moved() tells whether a point's source differs
// from its own grid position.
struct Mesh {
    int32_t g = 0;
    int32_t gx[kMaxGrid], gy[kMaxGrid];
    float qx[kMaxGrid * kMaxGrid], qy[kMaxGrid * kMaxGrid];
    float dx[kMaxGrid * kMaxGrid], dy[kMaxGrid * kMaxGrid];
    bool moved(int32_t k) const { return qx[k] != float(gx[k % g]) || qy[k] != float(gy[k / g]); }
};

// Samples of one diamond in row order: offsets u and t and the reference value v. rowEnd lets the
// count stop after any row.
struct Template {
    int32_t n = 0;
    int32_t rows = 0;
    int32_t rowEnd[kMaxPatch / 2 + 2];  // end of each template row in the sample list
    int32_t u[kMaxTemplate], t[kMaxTemplate];
    uint8_t v[kMaxTemplate];
};

inline int32_t clampTo(int64_t v, int32_t n) { return int32_t(std::clamp<int64_t>(v, 0, n - 1)); }

// Factor 0 gives patch 10 and reach 4, and patch factor 1 gives patch 64. Reach grows with w + h;
// for example, 4000 x 3000 at factor 1 gives 4 + 35 = 39. Non-finite results fall back to 10 and
// 4. The point match stays between 0.8 and the largest float below 1, and a NaN match becomes 0.8.
MeshParams meshParams(int32_t w, int32_t h, float patchFactor, float reachFactor, float match)
{
    MeshParams p;
    const double patch = 10.0 + std::trunc(54.0 * double(patchFactor));
    p.patch = std::isfinite(patch) ? int32_t(std::clamp(patch, 0.0, double(kMaxPatch))) : 10;
    const double reach = 4.0 + std::trunc((double(w) + h) * 0.005 * double(reachFactor));
    p.reach = std::isfinite(reach) ? int32_t(std::clamp(reach, 0.0, 1.0e9)) : 4;
    p.pointMatch = match >= 0.8f ? std::min(match, 0.99999988f) : 0.8f;
    return p;
}

void buildGrid(Mesh* m, int32_t w, int32_t h, int32_t spacing)
{
    const int64_t s = std::max(spacing, 1);  // a spacing below 1 pixel counts as 1
    // Side g is the square root of the cell count, clamped to 2..101. For example, 4000 x 3000 at
    // spacing 400 gives 75 cells and g = 8, while spacing 10 gives 120000 cells and g = 101.
    const int64_t cells = int64_t(w) * h / (s * s);
    m->g = int32_t(std::clamp<double>(std::sqrt(double(cells + 1)), 2.0, double(kMaxGrid)));
    const int32_t g = m->g;
    for (int32_t i = 0; i < g; ++i) {
        // Points are spread evenly; the last x is w itself, while y is capped at h - 1.
        m->gx[i] = int32_t(int64_t(i) * w / (g - 1));
        m->gy[i] = int32_t(std::min<int64_t>(int64_t(i) * h / (g - 1), h - 1));
    }
    // Every point starts undisplaced.
    for (int32_t j = 0; j < g; ++j)
        for (int32_t i = 0; i < g; ++i) {
            m->qx[j * g + i] = float(m->gx[i]);
            m->qy[j * g + i] = float(m->gy[j]);
        }
}

// Diamond |u| + |t| <= P sampled every 4 pixels from the reference around
// (cx, cy), positions clamped.
void buildTemplate(Template* tp, const uint8_t* ref, int32_t w, int32_t h, int32_t cx, int32_t cy,
                   int32_t patch)
{
    tp->n = 0;
    tp->rows = 0;
    for (int32_t t = -patch; t <= patch; t += 4) {
        const int32_t half = patch - std::abs(t);
        // Clamped rows and columns repeat the edge pixels for points near the border.
        const uint8_t* row = ref + int64_t(clampTo(int64_t(cy) + t, h)) * w;
        for (int32_t u = -half; u <= half; u += 4) {
            tp->u[tp->n] = u;
            tp->t[tp->n] = t;
            tp->v[tp->n] = row[clampTo(int64_t(cx) + u, w)];
            ++tp->n;
        }
        tp->rowEnd[tp->rows++] = tp->n;
    }
}

struct PointSearch {
    const uint8_t* ref;
    const uint8_t* bmp;
    int32_t w, h;
    const Template* tp;

    // Both coordinates are clamped, so offsets beyond the edge read the edge pixel.
    uint8_t at(const uint8_t* b, int64_t x, int64_t y) const
    {
        return b[int64_t(clampTo(y, h)) * w + clampTo(x, w)];
    }
    // The five-point cross at distance 2 must agree before the template is
    // compared.
    bool quickTest(int32_t cx, int32_t cy, int32_t px, int32_t py) const
    {
        static constexpr int32_t ox[5] = {0, -2, 0, 2, 0}, oy[5] = {-2, 0, 0, 0, 2};
        // Five reads that let a shift be rejected before the full template is compared.
        for (int k = 0; k < 5; ++k)
            if (at(ref, int64_t(cx) + ox[k], int64_t(cy) + oy[k]) !=
                at(bmp, int64_t(px) + ox[k], int64_t(py) + oy[k]))
                return false;
        return true;
    }
    // Equal samples of the template at (px, py), or -1 once the misses reach
    // the allowed number.
    int32_t count(int32_t px, int32_t py, int32_t allowed) const
    {
        int32_t misses = 0, k = 0;
        for (int32_t r = 0; r < tp->rows; ++r) {
            for (; k < tp->rowEnd[r]; ++k)
                misses += tp->v[k] != at(bmp, int64_t(px) + tp->u[k], int64_t(py) + tp->t[k]);
            // allowed is n - best, so with that many misses the count could at most tie best; the
            // check after each row ends the candidate early.
            if (misses >= allowed)
                return -1;
        }
        return tp->n - misses;
    }
};

// The displacement of grid point (i, j) with the best template match.
void searchPoint(Mesh* m, int32_t i, int32_t j, const PointSearch& ps, Template* tp,
                 const MeshParams& p, int32_t patience)
{
    const int32_t g = m->g, k = j * g + i;
    const bool borderX = i == 0 || i == g - 1, borderY = j == 0 || j == g - 1;
    // Points on the left or right column never move in x, and points on the top or bottom row
    // never move in y. The reach is also capped at a quarter cell; for example, w 4000 with g 101
    // gives 9.
    const int32_t rx = borderX ? 0 : std::min(p.reach, int32_t(0.25f * float(ps.w) / float(g)));
    const int32_t ry = borderY ? 0 : std::min(p.reach, int32_t(0.25f * float(ps.h) / float(g)));
    if (rx == 0 && ry == 0)  // only the point itself: nothing can move
        return;
    // The search starts from the point's current position, which buildGrid set to its grid
    // position.
    const float x = m->qx[k], y = m->qy[k];
    const int32_t cx = int32_t(x), cy = int32_t(y);
    buildTemplate(tp, ps.ref, ps.w, ps.h, cx, cy, p.patch);
    // best starts at the threshold, so only better candidates are taken. For example, P 10 gives
    // 18 samples and point match 0.9 gives best 16, so a candidate needs 17 equal samples and is
    // dropped at 2 misses.
    int32_t best = int32_t(float(tp->n) * p.pointMatch);
    int32_t lastSeen = -1, idle = 0;
    // Shifts run 0, -1, +1 and so on outward in y and in x, and the search ends at a perfect
    // match.
    for (int32_t a = 0; a <= 2 * ry && best < tp->n; ++a) {
        const int32_t oy = alternating(a), py = cy + oy;
        for (int32_t b = 0; b <= 2 * rx && best < tp->n; ++b) {
            const int32_t ox = alternating(b), px = cx + ox;
            if (px < 0 || px >= ps.w || py < 0 || py >= ps.h || !ps.quickTest(cx, cy, px, py))
                continue;
            const int32_t c = ps.count(px, py, tp->n - best);
            if (c > best) {
                best = c;
                m->qx[k] = x + float(ox);
                m->qy[k] = y + float(oy);
            }
        }
        // Patience counts consecutive y offsets without improvement. lastSeen starts at -1, so the
        // first offset never counts as idle.
        if (best != lastSeen) {
            lastSeen = best;
            idle = 0;
        } else if (++idle > patience) {
            break;
        }
    }
}

// Inner displacements become the 1-2-1 / 2-8-2 / 1-2-1 mean of their
// neighbourhood (from a copy); border points keep theirs.
void smoothDisplacements(Mesh* m)
{
    const int32_t g = m->g;
    for (int32_t j = 0; j < g; ++j)
        for (int32_t i = 0; i < g; ++i) {
            // Displacements are copied first, so each mean reads unsmoothed neighbours rather than
            // already updated ones.
            m->dx[j * g + i] = m->qx[j * g + i] - float(m->gx[i]);
            m->dy[j * g + i] = m->qy[j * g + i] - float(m->gy[j]);
        }
    // The weights sum to 20, hence the division below.
    static constexpr float kW[3][3] = {{1, 2, 1}, {2, 8, 2}, {1, 2, 1}};
    for (int32_t j = 1; j < g - 1; ++j)
        for (int32_t i = 1; i < g - 1; ++i) {
            float sx = 0.0f, sy = 0.0f;
            for (int32_t b = -1; b <= 1; ++b)
                for (int32_t a = -1; a <= 1; ++a) {
                    const int32_t n = (j + b) * g + i + a;
                    sx += kW[b + 1][a + 1] * m->dx[n];
                    sy += kW[b + 1][a + 1] * m->dy[n];
                }
            m->qx[j * g + i] = float(m->gx[i]) + sx / 20.0f;
            m->qy[j * g + i] = float(m->gy[j]) + sy / 20.0f;
        }
}

struct Point {
    double x, y;
};

struct Triangle {
    Point d[3];  // destination (grid) vertices
    Point s[3];  // source vertices
};

// Smallest and largest x of the triangle's edges on row y.
bool rowSpan(const Point* d, double y, double* xl, double* xr)
{
    bool any = false;
    for (int e = 0; e < 3; ++e) {
        const Point& a = d[e];
        const Point& b = d[(e + 1) % 3];
        // Horizontal edges are skipped, because their end points are found on the other two edges.
        if (a.y == b.y || y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
            continue;
        const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        *xl = any ? std::min(*xl, x) : x;
        *xr = any ? std::max(*xr, x) : x;
        any = true;
    }
    return any;
}

// Every destination pixel of the triangle takes the source position of the
// affine map of the grid triangle onto the displaced one.
void drawTriangle(const Triangle& tr, const uint16_t* src, uint16_t* dst, int32_t w, int32_t h,
                  int32_t interpolation)
{
    // Solves the linear part M from the destination edge vectors e1, e2 and the source edges f1,
    // f2 by Cramer's rule.
    const double e1x = tr.d[1].x - tr.d[0].x, e1y = tr.d[1].y - tr.d[0].y;
    const double e2x = tr.d[2].x - tr.d[0].x, e2y = tr.d[2].y - tr.d[0].y;
    const double det = e1x * e2y - e2x * e1y;
    if (det == 0.0)  // collapsed grid cell (a side shorter than the grid): nothing to draw
        return;
    const double f1x = tr.s[1].x - tr.s[0].x, f1y = tr.s[1].y - tr.s[0].y;
    const double f2x = tr.s[2].x - tr.s[0].x, f2y = tr.s[2].y - tr.s[0].y;
    // Source = s0 + M (p - d0) with M [e1 e2] = [f1 f2].
    const double m00 = (f1x * e2y - f2x * e1y) / det, m01 = (f2x * e1x - f1x * e2x) / det;
    const double m10 = (f1y * e2y - f2y * e1y) / det, m11 = (f2y * e1x - f1y * e2x) / det;
    const double top = std::min({tr.d[0].y, tr.d[1].y, tr.d[2].y});
    const double bottom = std::max({tr.d[0].y, tr.d[1].y, tr.d[2].y});
    // Rows are clipped to the image, and each row covers the pixel centres from ceil(left) to
    // floor(right).
    for (int32_t y = std::max(0, int32_t(top)); y <= int32_t(bottom) && y < h; ++y) {
        double xl = 0.0, xr = 0.0;
        if (!rowSpan(tr.d, y, &xl, &xr))
            continue;
        const int32_t x0 = std::max(0, int32_t(std::ceil(xl)));
        const int32_t x1 = std::min(w - 1, int32_t(std::floor(xr)));
        if (x0 > x1)
            continue;
        // Computes the source position of the first pixel, then steps it by the first column of M
        // for each further pixel.
        double sx = tr.s[0].x + m00 * (x0 - tr.d[0].x) + m01 * (y - tr.d[0].y);
        double sy = tr.s[0].y + m10 * (x0 - tr.d[0].x) + m11 * (y - tr.d[0].y);
        // A row is skipped when the source row of its first pixel lies outside the image.
        if (sy < 0.0 || sy >= double(h))
            continue;
        uint16_t* out = dst + (int64_t(y) * w + x0) * 3;
        // Interpolation 1 or more uses the bilinear sampler.
        if (interpolation >= 1) {
            for (int32_t x = x0; x <= x1; ++x, sx += m00, sy += m10, out += 3)
                MP_tex2D16intBilinearZoom(float(sx), float(sy), w, h, src, out, out + 1, out + 2);
            continue;
        }
        // Nearest neighbour in fixed point with 14 fraction bits; for example, sx 10.75 gives fx
        // 176128 and column 10. The shift floors the position, then the row and column are clamped
        // to the image.
        int64_t fx = int64_t(sx * 16384.0), fy = int64_t(sy * 16384.0);
        const int64_t stepX = int64_t(m00 * 16384.0), stepY = int64_t(m10 * 16384.0);
        for (int32_t x = x0; x <= x1; ++x, fx += stepX, fy += stepY, out += 3) {
            const int64_t row = clampTo(fy >> 14, h), col = clampTo(fx >> 14, w);
            const uint16_t* p = src + (row * w + col) * 3;
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
        }
    }
}

// Cells in row order, each split along its top-left to bottom-right
// diagonal; triangles whose points did not move are left as copied.
void warpMesh(const Mesh& m, const uint16_t* src, uint16_t* dst, int32_t w, int32_t h,
              int32_t interpolation)
{
    // Copied first, so triangles that are not drawn keep the exposure's pixels.
    std::memcpy(dst, src, size_t(int64_t(w) * h * 6));
    const int32_t g = m.g;
    auto point = [&](int32_t i, int32_t j, Point* d, Point* s) {
        *d = {double(m.gx[i]), double(m.gy[j])};
        *s = {double(m.qx[j * g + i]), double(m.qy[j * g + i])};
    };
    for (int32_t j = 0; j + 1 < g; ++j)
        for (int32_t i = 0; i + 1 < g; ++i) {
            // The upper-right triangle (i, j), (i+1, j), (i+1, j+1) and the lower-left triangle
            // (i, j), (i, j+1), (i+1, j+1) share the diagonal.
            const int32_t corners[2][3][2] = {{{i, j}, {i + 1, j}, {i + 1, j + 1}},
                                              {{i, j}, {i, j + 1}, {i + 1, j + 1}}};
            for (const auto& c : corners) {
                if (!m.moved(c[0][1] * g + c[0][0]) && !m.moved(c[1][1] * g + c[1][0]) &&
                    !m.moved(c[2][1] * g + c[2][0]))
                    continue;
                Triangle tr;
                for (int v = 0; v < 3; ++v)
                    point(c[v][0], c[v][1], &tr.d[v], &tr.s[v]);
                drawTriangle(tr, src, dst, w, h, interpolation);
            }
        }
}

}  // namespace

// Mesh and template live on the heap, since the mesh alone holds four arrays of up to 101 x 101
// floats. The search reads the exposure's smoothed bitmap from the work area and writes the warped
// exposure into its result buffer.
EAlignResult MP_AlignMesh(uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                          int32_t width, int32_t height, int32_t interpolation, float patchFactor,
                          float reachFactor, int32_t gridSpacing, float minPointMatch,
                          float* matchBefore, float* matchAfter, const uint8_t* referenceBitmap)
{
    FrameArgs a;
    a.work = work;
    a.reference = reference;
    a.exposure = exposure;
    a.width = width;
    a.height = height;
    a.matchBefore = matchBefore;
    a.matchAfter = matchAfter;
    a.referenceBitmap = referenceBitmap;
    bool noMemory = false;
    auto search = [&](const WorkArea& area) {
        std::unique_ptr<Mesh> mesh(new (std::nothrow) Mesh);
        std::unique_ptr<Template> tp(new (std::nothrow) Template);
        if (!mesh || !tp) {
            noMemory = true;
            return false;
        }
        const MeshParams p = meshParams(width, height, patchFactor, reachFactor, minPointMatch);
        buildGrid(mesh.get(), width, height, gridSpacing);
        const PointSearch ps{referenceBitmap, area.bitmap, width, height, tp.get()};
        const int32_t patience = MP_GetAlignQuality().mesh_patience;
        for (int32_t j = 0; j < mesh->g; ++j)
            for (int32_t i = 0; i < mesh->g; ++i)
                searchPoint(mesh.get(), i, j, ps, tp.get(), p, patience);
        smoothDisplacements(mesh.get());
        warpMesh(*mesh, exposure, area.result, width, height, interpolation);
        return true;
    };
    const EAlignResult r = runFrame(a, search, [] {});
    // A failed allocation makes search() return false, which runFrame reports as MP_NOIMPROVEMENT,
    // so the flag restores MP_OUTOFMEMORY.
    return noMemory ? MP_OUTOFMEMORY : r;
}

EAlignResult MP_AlignMeshDefault(uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                                 int32_t width, int32_t height, int32_t interpolation,
                                 float* matchBefore, float* matchAfter,
                                 const uint8_t* referenceBitmap)
{
    // Factors 0 give patch radius 10 and reach 4, with grid spacing 10 and point match 0.9.
    return MP_AlignMesh(work, reference, exposure, width, height, interpolation, 0.0f, 0.0f, 10,
                        0.9f, matchBefore, matchAfter, referenceBitmap);
}
