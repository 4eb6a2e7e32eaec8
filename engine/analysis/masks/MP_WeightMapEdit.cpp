// Editing primitives of the signed correction maps: parabolic blobs, local
// smoothing around a brush position and the box resampling between map
// sizes.
#include "analysis/masks/MP_WeightMaps.h"

#include "MP_State.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Positions and radii beyond this lie outside any map; converting them to
// integers would overflow.
constexpr float kFarAway = 1.0e9f;

// Rejects values whose magnitude reaches 1e9 before any cast to int64_t, so positions, radii and
// rectangle bounds that pass always convert without overflow.
bool usable(float v) { return std::fabs(v) < kFarAway; }  // false for NaN too

// The blur window gets this many extra pixels on each side of the brush disc, so blurred values
// near the rim still draw on real neighbours.
constexpr int32_t kSmoothMargin = 35;  // blur radius and window margin

// Copies the map into the window whose top-left corner is (left, top): rows
// clamped, columns clamped or wrapped.
void fillWindow(const int16_t* map, int32_t width, int32_t height, int64_t left, int64_t top,
                int32_t n, bool wrap, int16_t* window)
{
    // Rows above or below the map repeat the first or last row, because y is clamped into
    // 0..height-1.
    for (int32_t wy = 0; wy < n; ++wy) {
        const int64_t y = std::clamp<int64_t>(top + wy, 0, height - 1);
        const int16_t* row = map + y * width;
        int16_t* out = window + int64_t(wy) * n;
        // Fast path: when the whole window row lies inside the map it is copied in one block, and
        // the per-pixel wrap or clamp is skipped.
        if (left >= 0 && left + n <= width) {
            std::memcpy(out, row + left, size_t(n) * sizeof(int16_t));
            continue;
        }
        for (int32_t wx = 0; wx < n; ++wx) {
            const int64_t x = left + wx;
            // With wrap, ((x % width) + width) % width maps negative columns to the far side; for
            // width 100, x = -3 gives -3 + 100 = 97. Without wrap, x = -3 clamps to column 0.
            out[wx] =
                row[wrap ? ((x % width) + width) % width : std::clamp<int64_t>(x, 0, width - 1)];
        }
    }
}

}  // namespace

void MP_PaintWeightBlob(int32_t width, int32_t height, float x, float y, int16_t* map, float radius,
                        float strength)
{
    // Returns before any integer conversion when the map is missing, the size is empty, or a
    // coordinate or radius is NaN or too large.
    if (!map || width < 1 || height < 1 || !usable(x) || !usable(y) || !usable(radius))
        return;
    const float u = MP_ClampF(strength, -1.0f, 1.0f);
    // The casts truncate toward zero; a radius of 2.9 gives r = 2, and x = -0.5 gives a = 0.
    const int64_t r = int64_t(radius), a = int64_t(x), b = int64_t(y);
    if (r < 1)  // the only pixel of the disc gets r^2 - 0 = 0
        return;
    // The disc's bounding box lies wholly outside the map, so no pixel could change.
    if (a + r < 0 || b + r < 0 || a - r >= width || b - r >= height)
        return;
    // o is chosen so the centre gets o x r^2. For radius 10 and strength 0.5, o = 0.5 / 100 x
    // 32767 = 163.8; the centre gets about 16383, and a pixel 5 away on the centre row gets 163.8
    // x 75 = 12287.
    const float o = (radius > 0.0f ? u / (radius * radius) : u) * 32767.0f;
    // The new value is the old value plus the increment, passed through the engine's clamp table
    // indexed by that signed sum.
    const int16_t* clampTable = MP_GetClampTable();
    const int64_t r2 = r * r;
    // Rows are clipped to the map but cover b - r..b + r inclusive, so |py - b| <= r and r2 - dy2
    // is never negative.
    for (int64_t py = std::max<int64_t>(0, b - r); py <= std::min<int64_t>(height - 1, b + r);
         ++py) {
        const int64_t dy2 = (py - b) * (py - b);
        // Half-width of the disc on this row. For r = 5 and dy = 3, sqrt(25 - 9) = 4, so columns a
        // - 4..a + 4 are touched.
        const int64_t half = int64_t(std::floor(std::sqrt(double(r2 - dy2))));
        int16_t* row = map + py * width;
        const int64_t x1 = std::min<int64_t>(width - 1, a + half);
        for (int64_t px = std::max<int64_t>(0, a - half); px <= x1; ++px) {
            // A parabolic falloff: r2 - d^2 is r^2 at the centre and 0 on the rim. The
            // float-to-int conversion truncates toward zero.
            const int32_t add = int32_t(o * float(r2 - dy2 - (px - a) * (px - a)));
            row[px] = clampTable[int32_t(row[px]) + add];
        }
    }
}

void MP_SmoothMapAtPos(int32_t width, int32_t height, float x, float y, int16_t* map, float radius)
{
    if (!map || width < 1 || height < 1 || !usable(x) || !usable(y) || !usable(radius))
        return;
    // Brush centre and radius are truncated to integers; the float radius is still used below for
    // the blend weight.
    const int64_t v = int64_t(radius), a = int64_t(x), b = int64_t(y);
    if (v < 1)  // an empty disc
        return;
    // The window spans the disc diameter plus a margin on both sides; v = 10 gives n = 20 + 70 =
    // 90.
    const int64_t n = 2 * v + 2 * kSmoothMargin;
    if (n > 46340)  // n x n must stay a 32-bit plane for the blur
        return;
    // Every return after this allocation frees the window first.
    auto* window = static_cast<int16_t*>(std::malloc(size_t(n * n) * sizeof(int16_t)));
    if (!window)
        return;
    // Window origin in map coordinates: map pixel (px, py) sits at window cell (px - left, py -
    // top).
    const int64_t left = a - v - kSmoothMargin, top = b - v - kSmoothMargin;
    // The window wraps horizontally only when the engine reports a panorama image (value 1);
    // otherwise its edges are clamped.
    fillWindow(map, width, height, left, top, int32_t(n), MP_GetPanoramaImage() == 1, window);
    MP_Params params{};
    params.p[0][0] = float(kSmoothMargin);
    params.p[1][0] = 1.0f;
    auto* w16 = reinterpret_cast<uint16_t*>(window);
    // The blur runs in place on the window, viewed through uint16_t pointers to fit the call. If
    // the blur fails, the map is left untouched.
    if (MP_BoxBlurPlaneS16(int32_t(n), int32_t(n), w16, w16, 2, 2, &params) != MP_SUCCESS) {
        std::free(window);
        return;
    }
    const float radius2 = radius * radius;
    // Rows run from b - v up to, but not including, b + v. The excluded row would get weight 0
    // anyway, since rest is 0 there.
    const int64_t y0 = std::clamp<int64_t>(b - v, 0, height),
                  y1 = std::clamp<int64_t>(b + v, 0, height);
    for (int64_t py = y0; py < y1; ++py) {
        const int64_t rest = v * v - (py - b) * (py - b);
        // The truncated square root keeps (px - a)^2 <= s^2 <= rest, so the blend weight below is
        // never negative.
        const int64_t s = int64_t(std::sqrt(double(rest)));
        const int64_t x0 = std::clamp<int64_t>(a - s, 0, width),
                      x1 = std::clamp<int64_t>(a + s, 0, width);
        int16_t* row = map + py * width;
        // Offset so that blurred[px] reads window column px - left. With left = -40, map column 0
        // reads window column 40.
        const int16_t* blurred = window + (py - top) * n - left;
        for (int64_t px = x0; px < x1; ++px) {
            // t = (v^2 - d^2) / radius^2 lies in 0..1 because v <= radius. For radius 10 it is 1
            // at the centre, 0.64 at distance 6, and near 0 at the rim.
            const float t = float(rest - (px - a) * (px - a)) / radius2;
            // A convex mix of two int16 values stays between them, so the narrowing cast cannot
            // overflow.
            row[px] = int16_t(int32_t((1.0f - t) * float(row[px]) + t * float(blurred[px])));
        }
    }
    std::free(window);
}

void MP_ResampleSignedMap(int32_t targetWidth, int32_t targetHeight, int32_t targetStride,
                          int32_t sourceWidth, int32_t sourceHeight, float left, float top,
                          float right, float bottom, const int16_t* source, int16_t* target)
{
    if (!source || !target || targetWidth < 1 || targetHeight < 1 || targetStride < targetWidth ||
        sourceWidth < 1 || sourceHeight < 1)
        return;
    // Rectangles with non-finite, huge or inverted bounds are rejected. A zero-size rectangle
    // still passes and samples single pixels.
    if (!usable(left) || !usable(top) || !usable(right) || !usable(bottom) || right < left ||
        bottom < top)
        return;
    // Source rows per target row (r) and source columns per target column (t). A 400-wide region
    // into 100 columns gives t = 4.
    const float r = (bottom - top) / float(targetHeight), t = (right - left) / float(targetWidth);
    const int64_t top0 = int64_t(top), left0 = int64_t(left);
    // The box half-sizes are truncated. For t = 4, halfT = 2 and the box covers cx - 2..cx + 2,
    // which is 5 columns. For a step below 2 the half-size is 0, so a single pixel is copied.
    const int64_t halfR = int64_t(r / 2.0f), halfT = int64_t(t / 2.0f);
    for (int32_t i = 0; i < targetHeight; ++i) {
        const int64_t cy = top0 + int64_t(r * float(i));
        // Both ends are clamped with halfR >= 0, so ya <= yb always holds. Boxes past an edge
        // collapse onto the edge row, and count is never 0.
        const int64_t ya = std::clamp<int64_t>(cy - halfR, 0, sourceHeight - 1);
        const int64_t yb = std::clamp<int64_t>(cy + halfR, 0, sourceHeight - 1);
        int16_t* out = target + int64_t(i) * targetStride;
        for (int32_t j = 0; j < targetWidth; ++j) {
            const int64_t cx = left0 + int64_t(t * float(j));
            const int64_t xa = std::clamp<int64_t>(cx - halfT, 0, sourceWidth - 1);
            const int64_t xb = std::clamp<int64_t>(cx + halfT, 0, sourceWidth - 1);
            // A 64-bit sum holds any box of int16 values without overflow.
            int64_t sum = 0;
            for (int64_t sy = ya; sy <= yb; ++sy) {
                const int16_t* row = source + sy * sourceWidth;
                for (int64_t sx = xa; sx <= xb; ++sx)
                    sum += row[sx];
            }
            const int64_t count = (yb - ya + 1) * (xb - xa + 1);
            // The mean is truncated toward zero; a sum of -7 over 2 pixels gives -3.5, stored as
            // -3.
            out[j] = int16_t(int32_t(float(sum) * (1.0f / float(count))));
        }
    }
}
