// Match measures with the second bitmap read at transformed positions: the
// rotated and the zoomed match of the rotation and scale searches. Both
// sample a grid set by the quality preset and stop early once a candidate
// can no longer reach the caller's minimum.
#include "analysis/align/MP_AlignBitmaps.h"
#include "analysis/align/MP_AlignGeometry.h"

#include "analysis/align/MP_AlignQuality.h"

#include <algorithm>
#include <cmath>

using namespace mp_align;

namespace {

struct Grid {
    int32_t sx, sy;  // sampling steps
    int64_t cols;    // sampled columns 0, sx, 2sx, ... below the width
};

Grid samplingGrid(int32_t w, int32_t h, int32_t samplesPerSide)
{
    const int32_t n = std::max(1, samplesPerSide);
    Grid g;
    g.sx = std::max(1, w / n);
    g.sy = std::max(1, h / n);
    g.cols = (int64_t(w) + g.sx - 1) / g.sx;
    return g;
}

// Source index of a destination index p under c + s (p - c); -1 when the
// truncated position lies outside 0..n-1.
inline int32_t zoomSource(int32_t p, double scale, double c, int32_t n)
{
    const double v = c + scale * (double(p) - c);
    return truncInside(v, n) ? int32_t(v) : (v < 0.0 || v != v ? -1 : n);
}

// Column table of the zoomed match: the source columns of the sampled
// destination columns from the first one whose source is not negative up to
// (excluding) the first one whose source is at or beyond the width.
// Returns the number of valid columns and the first valid destination column.
int64_t zoomColumns(const Grid& g, int32_t w, double scale, double cx, int32_t* table,
                    int32_t* firstX)
{
    int64_t n = 0;
    *firstX = 0;
    for (int32_t x = 0; x < w; x += g.sx) {
        const int32_t s = zoomSource(x, scale, cx, w);
        if (s < 0 && n == 0)
            continue;
        if (s < 0 || s >= w)
            break;
        if (n == 0)
            *firstX = x;
        if (table)
            table[n] = s;
        ++n;
    }
    return n;
}

}  // namespace

float MP_RotateBitmapMatch(const uint8_t* reference, const uint8_t* bitmap, int32_t width,
                           int32_t height, float angle, float cx, float cy, float minimum)
{
    if (!reference || !bitmap || width < 1 || height < 1)
        return 0.0f;
    const Grid g = samplingGrid(width, height, MP_GetAlignQuality().rotate_abtastrate);
    const int64_t total = int64_t(width / g.sx) * height / g.sy;
    const int64_t required = minimum > 0.0f ? int64_t(double(minimum) * double(total)) : 0;
    int64_t budget = total + 2 * g.cols;
    int64_t equal = 0;
    const RotatedFrame frame = rotateFrame(width, height, angle, cx, cy);
    for (int32_t y = 0; y < height; y += g.sy) {
        const RotatedRow row = rotatedRow(frame, y, height);
        const uint8_t* ref = reference + int64_t(y) * width;
        for (int32_t x = 0; x < width; x += g.sx) {
            double px, py;
            rotatedPosition(row, x, width, &px, &py);
            if (truncInside(px, width) && truncInside(py, height))
                equal += ref[x] == bitmap[int64_t(py) * width + int64_t(px)];
        }
        budget -= g.cols;
        if (equal + budget < required)
            break;
    }
    return total > 1 ? float(double(equal) / double(total)) : float(equal);
}

float MP_ZoomBitmapMatch(int32_t* columnTable, const uint8_t* reference, const uint8_t* bitmap,
                         int32_t width, int32_t height, float scale, float cx, float cy,
                         float minimum)
{
    if (!reference || !bitmap || width < 1 || height < 1)
        return 0.0f;
    const Grid g = samplingGrid(width, height, MP_GetAlignQuality().zoom_abtastrate);
    const double s = scale, ccx = cx, ccy = cy;
    // Wide images (or no table) compute each sample's column on the spot.
    int32_t* table = width < MP_ZOOM_TABLE_SIZE ? columnTable : nullptr;
    int32_t firstX = 0;
    const int64_t n = zoomColumns(g, width, s, ccx, table, &firstX);
    int64_t rows = 0;
    for (int32_t y = 0; y < height; y += g.sy) {
        const int32_t sy = zoomSource(y, s, ccy, height);
        rows += sy >= 0 && sy < height;
    }
    const int64_t f = n * rows;
    if (f == 0)  // nothing overlaps: no sample to compare
        return 0.0f;
    const int64_t allowed = minimum > 0.0f ? int64_t((1.0 - double(minimum)) * double(f)) : f;
    int64_t equal = 0, misses = 0;
    for (int32_t y = 0; y < height; y += g.sy) {
        const int32_t sy = zoomSource(y, s, ccy, height);
        if (sy < 0 || sy >= height)
            continue;
        const uint8_t* ref = reference + int64_t(y) * width;
        const uint8_t* src = bitmap + int64_t(sy) * width;
        int64_t rowEqual = 0;
        int32_t x = firstX;
        for (int64_t k = 0; k < n; ++k, x += g.sx) {
            const int32_t sx = table ? table[k] : zoomSource(x, s, ccx, width);
            rowEqual += ref[x] == src[sx];
        }
        equal += rowEqual;
        misses += n - rowEqual;
        if (misses > allowed)
            break;
    }
    return float(double(equal) / double(f));
}
