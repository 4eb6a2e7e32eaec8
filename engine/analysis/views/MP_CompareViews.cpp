// Compare views: luminance zones, legend bar, list icons, super-resolution.
#include "analysis/views/MP_CompareViews.h"
#include "MP_Runner.h"
#include "analysis/MP_AnalysisDeps.h"
#include "analysis/views/MP_Display.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kZoneHalfWidth = 0.045454547f;  // 1/22 in single precision

// Parameters of the compare passes, kept in the global g_job that the row workers read. img and
// gamma are indexed by side: 0 for columns at or left of the split column, 1 past it.
struct SCompareJob : SJobContext {
    // luminance zones
    const uint16_t* img[2] = {nullptr, nullptr};
    bool gamma[2] = {false, false};
    int32_t iw = 0, ih = 0, vw = 0;
    int32_t left = 0, right = 0, top = 0;
    float fw = 0.0f, fh = 0.0f;
    // split has one entry per view row and lives only for one MP_UI_DrawLuminanceZones call.
    const int32_t* split = nullptr;
    bool colour = true;
    uint32_t* argb = nullptr;
    // super-resolution view
    const SSuperResView* view = nullptr;
};

SCompareJob g_job;
TaskFuncParams g_tfp;
// Flags by 16-bit luminance for the compare view. The legend bar rebuilds only the first 256
// entries, so each view rebuilds what it reads before use.
uint32_t g_zoneTable[65536];

uint32_t backgroundPixel() { return 0xFF000000u | uint32_t(MP_GetBackgroundColor()); }

// Paints background over everything outside the fit rectangle l..r by t..b. The inside is left to
// the rows pass.
void fillOutsideFit(uint32_t* d, int32_t vw, int32_t vh, int32_t l, int32_t t, int32_t r, int32_t b)
{
    const uint32_t bg = backgroundPixel();
    for (int32_t y = 0; y < vh; ++y) {
        uint32_t* row = d + int64_t(y) * vw;
        if (y < t || y >= b) {
            std::fill(row, row + vw, bg);
            continue;
        }
        std::fill(row, row + l, bg);
        std::fill(row + r, row + vw, bg);
    }
}

void setZoneRange(int32_t lo, int32_t hi)  // flags lo..hi inclusive, clipped
{
    lo = std::max(lo, 0);
    hi = std::min(hi, 65535);
    for (int32_t i = lo; i <= hi; ++i)
        g_zoneTable[i] = 1;
}

void buildZoneTable16(float a, float b, int32_t mode)
{
    std::fill(g_zoneTable, g_zoneTable + 65536, 0u);
    // Mode 1 flags two bands of half width kZoneHalfWidth around a and b, ends excluded; a = 0.5
    // gives 29789..35745. Mode 2 flags a..b, mode 3 flags everything up to a and from b on, and
    // other modes flag nothing.
    if (mode == 1) {
        for (float c : {a, b})
            setZoneRange(int32_t(65535.0f * (c - kZoneHalfWidth)) + 1,
                         int32_t(65535.0f * (c + kZoneHalfWidth)) - 1);
    } else if (mode == 2) {
        setZoneRange(int32_t(65535.0f * a), int32_t(65535.0f * b));
    } else if (mode == 3) {
        setZoneRange(0, int32_t(65535.0f * a));
        setZoneRange(int32_t(65535.0f * b), 65535);
    }
}

void buildZoneTable8(float a, float b, int32_t mode)
{
    // The 8-bit version for the legend overwrites only entries 0..255, and its ends differ
    // slightly: mode 2 excludes the level of a, and mode 3 never flags 255.
    std::fill(g_zoneTable, g_zoneTable + 256, 0u);
    for (int32_t i = 0; i < 256; ++i) {
        bool on = false;
        if (mode == 1) {
            for (float c : {a, b})
                on = on || (int32_t((c - kZoneHalfWidth) * 255.0f) < i &&
                            i < int32_t(255.0f * (kZoneHalfWidth + c)));
        } else if (mode == 2) {
            on = int32_t(255.0f * a) < i && i <= int32_t(255.0f * b);
        } else if (mode == 3) {
            on = i < 255 && (i < int32_t(255.0f * a) || i >= int32_t(255.0f * b));
        }
        g_zoneTable[i] = on ? 1u : 0u;
    }
}

// Split table: the last column of each view row that shows the left image.
void fillSplitTable(int32_t* split, int32_t vh, int32_t left, int32_t right, float p1x, float p1y,
                    float p2x, float p2y, int32_t x1, int32_t x2, int32_t y1, int32_t y2)
{
    // A nearly level divider gives rows above y1 a split at right, so the whole row shows side 0.
    // Later rows get a split at left, so only that one column does.
    if (std::abs(p2y - p1y) <= 0.01f) {
        for (int32_t r = 0; r < vh; ++r)
            split[r] = r < y1 ? right : left;
    } else if (std::abs(p2x - p1x) <= 0.01f) {
        std::fill(split, split + vh, x1);
    } else {
        // Otherwise the split runs linearly from x1 at row y1 to x2 at row y2 - 1 and extends
        // beyond both. The clamp bounds x before the conversion to int32_t.
        const float den = float(y2 - y1 - 1);
        const float k = den > 0.0f ? 1.0f / den : 1.0f;
        for (int32_t r = 0; r < vh; ++r) {
            const float t = float(r - y1) * k;
            const float x = float(x1) * (1.0f - t) + float(x2) * t;
            split[r] = int32_t(std::clamp(x, -2147483520.0f, 2147483520.0f));
        }
    }
}

inline uint32_t zonePixel(const uint16_t* p, const uint32_t* gamma, int32_t x, int32_t y,
                          bool colour)
{
    // Luminance weighs green twice, (r + 2g + b) / 4, giving a 16-bit index into g_zoneTable.
    const uint32_t lum = (uint32_t(p[0]) + 2u * p[1] + p[2]) >> 2;
    uint32_t c[3];
    for (int k = 0; k < 3; ++k)
        c[k] = (gamma ? gamma[p[k]] : uint32_t(p[k])) >> 8;
    // Flagged pixels are inverted on two diagonal families every 4 pixels, giving a cross-hatch.
    // For example, (1, 1) and (0, 2) invert, while (1, 0) does not.
    if (g_zoneTable[lum] && ((x & 3) == (y & 3) || ((x + y) & 3) == 2))
        for (uint32_t& v : c)
            v = 255u - v;
    // Greyscale is taken after the inversion, as the mean of the three 8-bit values.
    if (!colour)
        c[0] = c[1] = c[2] = (c[0] + c[1] + c[2]) / 3u;
    return MP_ARGB(c[0], c[1], c[2]);
}

void MP_DrawLuminanceZones_Rows(TaskFuncParams t)
{
    const SCompareJob& j = g_job;
    const uint32_t* gammaTable = MP_GetDisplayGammaTable();
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Clamping the split into the fit rectangle keeps the side test valid for extrapolated
        // rows.
        const int32_t u = std::clamp(j.split[y], j.left, j.right - 1);
        const int32_t iy = std::clamp(int32_t(float(y - j.top) / j.fh * float(j.ih)), 0, j.ih - 1);
        uint32_t* out = j.argb + int64_t(y) * j.vw;
        for (int32_t x = j.left; x < j.right; ++x) {
            const int side = x <= u ? 0 : 1;
            // Nearest-neighbour mapping from the fit rectangle to the image: with fw = 400 and iw
            // = 800, column left + 10 reads image column 20.
            const int32_t ix =
                std::clamp(int32_t(float(x - j.left) * float(j.iw) / j.fw), 0, j.iw - 1);
            const uint16_t* p = j.img[side] + (int64_t(iy) * j.iw + ix) * 3;
            out[x] = zonePixel(p, j.gamma[side] ? gammaTable : nullptr, x, y, j.colour);
        }
    }
}

// Column of the divider drawn over an icon.
void drawIconDivider(uint32_t* d, int32_t w, int32_t h, int32_t stride)
{
    const uint32_t f = uint32_t(MP_GetFrameColor(2));
    // The pixel and the frame colour are each halved per channel and added, which averages them.
    // The mask drops bits shifted in from the neighbouring channel. A channel of 200 with frame
    // 100 becomes 150.
    const uint32_t half = (f >> 1) & 0x7F7F7Fu;
    const int32_t x = w / 2;
    for (int32_t y = 0; y < h; ++y) {
        uint32_t& p = d[int64_t(y) * stride + x];
        p = 0xFF000000u | (((p >> 1) & 0x7F7F7Fu) + half);
    }
}

inline uint32_t iconPixel(const uint16_t* img, int32_t iw, int32_t ih, int32_t ix, int32_t iy)
{
    if (!img || ix < 0 || iy < 0 || ix >= iw || iy >= ih)
        return 0xFF000000u;
    const uint16_t* p = img + (int64_t(iy) * iw + ix) * 3;
    return MP_ARGB(p[0] >> 8, p[1] >> 8, p[2] >> 8);
}

// Darkens a pixel to half per channel, used for the icon border.
inline uint32_t halve(uint32_t p) { return 0xFF000000u | ((p >> 1) & 0x7F7F7Fu); }

// Start of a cut of `span` pixels round the fraction `at` of `size`.
int32_t cutStart(int32_t size, float at, float offset, int32_t span)
{
    // The cut is centred by offset and pushed inside the image. Size 1000, at 0.5, offset 50 and
    // span 100 give 450. An image narrower than span starts at 0.
    const int32_t m = int32_t(float(size) * at - offset);
    return std::max(0, std::min(m, size - span));
}

void drawMarkedFrame(uint32_t* d, int32_t w, int32_t h, int32_t stride)
{
    const uint32_t c = 0xFF000000u | uint32_t(MP_GetFrameColor(3));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The frame is three pixels wide on each side; y > h - 4 matches y >= h - 3. ((x + y)
            // & 4) == 0 dashes it in runs of four.
            const bool edge = x < 3 || x >= w - 3 || y < 3 || y > h - 4;
            if (edge && ((x + y) & 4) == 0)
                d[int64_t(y) * stride + x] = c;
        }
}

void superResPixel(const SSuperResView& v, bool zoomed, float fx, float fy, uint32_t* out)
{
    int32_t r, g, b;
    if (!zoomed) {
        // Coordinates below 0 are clamped before the original is sampled.
        MP_tex2D16intBilinearLarge(std::max(0.0f, fx * float(v.originalWidth)),
                                   std::max(0.0f, fy * float(v.originalHeight)), v.originalWidth,
                                   v.originalHeight, v.original, &r, &g, &b);
    } else if (v.zoomedSampling == 1) {
        uint16_t s[3];
        // The zoomed image is sampled half a pixel earlier on both axes.
        MP_tex2D16intBilinearZoom(fx * float(v.zoomedWidth) - 0.5f,
                                  fy * float(v.zoomedHeight) - 0.5f, v.zoomedWidth, v.zoomedHeight,
                                  v.zoomed, &s[0], &s[1], &s[2]);
        r = s[0], g = s[1], b = s[2];
    } else {
        // Any sampling value other than 1 truncates to the lower pixel.
        MP_SampleNearest16(float(int32_t(fx * float(v.zoomedWidth))),
                           float(int32_t(fy * float(v.zoomedHeight))), v.zoomedWidth,
                           v.zoomedHeight, v.zoomed, &r, &g, &b);
    }
    *out = MP_ARGB(uint32_t(std::clamp(r, 0, 65535)) >> 8, uint32_t(std::clamp(g, 0, 65535)) >> 8,
                   uint32_t(std::clamp(b, 0, 65535)) >> 8);
}

void MP_DrawSuperResView_Rows(TaskFuncParams t)
{
    const SSuperResView& v = *g_job.view;
    const float ow = float(v.outputWidth), oh = float(v.outputHeight);
    const int32_t split = v.splitColumn, mode = v.displayMode;
    for (int32_t r = t.begin; r < t.end; ++r) {
        const float fy = v.top + float(r) * (v.bottom - v.top) / oh;
        uint32_t* out = v.destination + int64_t(r) * v.outputWidth;
        for (int32_t c = 0; c < v.outputWidth; ++c) {
            const bool leftSide = c < split;
            // Modes 0 and 2 show the original on the left and the zoomed image on the right; modes
            // 1 and 3 do the reverse.
            bool zoomed = leftSide;  // modes 1 and 3 show the zoomed image left
            if (mode == 0 || mode == 2)
                zoomed = !leftSide;
            // Modes 2 and 3 restart x at the split, so both halves show the same region side by
            // side; for example, in mode 2 with split 400, column 450 samples as column 50. Modes
            // 0 and 1 keep one continuous mapping.
            const int32_t k = (mode >= 2 && !leftSide) ? c - split : c;
            const float fx = v.left + float(k) * (v.right - v.left) / ow;
            superResPixel(v, zoomed, fx, fy, out + c);
        }
    }
}

}  // namespace

const uint32_t* MP_GetLuminanceZoneTable() { return g_zoneTable; }

int32_t MP_UI_DrawLuminanceZones(int32_t vw, int32_t vh, uint32_t* destination, int32_t iw,
                                 int32_t ih, const uint16_t* first, const uint16_t* second,
                                 int32_t firstGamma, int32_t secondGamma, float p1x, float p1y,
                                 float p2x, float p2y, int32_t swap, float zoneA, float zoneB,
                                 int32_t zoneMode, int32_t colour)
{
    if (!destination || !first || !second || vw < 1 || vh < 1 || iw < 1 || ih < 1)
        return 0;
    // Ordering the points by y keeps y1 <= y2 for the split interpolation.
    if (p1y > p2y) {
        std::swap(p1x, p2x);
        std::swap(p1y, p2y);
    }
    auto* split = static_cast<int32_t*>(std::malloc(size_t(vh) * sizeof(int32_t)));
    if (!split)
        return 0;
    int32_t l, t, r, b;
    MP_CalcFitRectPixels(vw, vh, iw, ih, &l, &t, &r, &b);
    fillOutsideFit(destination, vw, vh, l, t, r, b);
    // Points map onto the pixel range of the fit rectangle: p1x = 0.5 with l = 100 and r = 501
    // gives x1 = 300.
    const int32_t x1 = l + int32_t(p1x * float(r - l - 1)),
                  x2 = l + int32_t(p2x * float(r - l - 1));
    const int32_t y1 = t + int32_t(p1y * float(b - t - 1)),
                  y2 = t + int32_t(p2y * float(b - t - 1));
    fillSplitTable(split, vh, l, r, p1x, p1y, p2x, p2y, x1, x2, y1, y2);
    buildZoneTable16(zoneA, zoneB, zoneMode);
    // The shared gamma table is built only when a side needs it.
    if (firstGamma || secondGamma)
        MP_BuildDisplayGammaTable();
    // swap puts first on side 1, past the split column.
    const int s = swap ? 1 : 0;
    g_job.img[s] = first;
    g_job.img[1 - s] = second;
    g_job.gamma[s] = firstGamma != 0;
    g_job.gamma[1 - s] = secondGamma != 0;
    g_job.iw = iw, g_job.ih = ih, g_job.vw = vw;
    g_job.left = l, g_job.right = r, g_job.top = t;
    g_job.fw = float(r - l), g_job.fh = float(b - t);
    g_job.split = split;
    g_job.colour = colour != 0;
    g_job.argb = destination;
    // An empty fit rectangle skips the pass but still returns 1.
    if (r > l && b > t) {
        TaskFuncParams tp = g_tfp;
        tp.context = &g_job;
        MP_RunColumnPass(MP_DrawLuminanceZones_Rows, tp, b - t, t);
    }
    // g_job.split is cleared together with the free, so no later pass reads the released table.
    std::free(split);
    g_job.split = nullptr;
    return 1;
}

int32_t MP_UI_SetLuminanceZoneTable(int32_t width, int32_t height, uint32_t* d, float a, float b,
                                    int32_t mode, int32_t phase)
{
    if (!d || width < 1 || height < 1)
        return 0;
    buildZoneTable8(a, b, mode);
    for (int32_t i = 0; i < width; ++i) {
        // t is the column's 8-bit level, 0 at the left and below 255 at the right. Mode 0
        // compresses the bar to 63..126.
        const int32_t t = int32_t(int64_t(i) * 255 / width);
        int32_t u = mode == 0 ? t / 4 + 63 : t;
        // Ten tick columns at k * width / 11, never the end columns, take a value that falls as t
        // rises.
        if (i > 0 && i < width - 1)
            for (int32_t k = 1; k <= 10; ++k)
                if (i == int32_t(int64_t(k) * width / 11))
                    u = (303 - t) >> 1;
        // Flagged levels blend u towards 255 - t with weights 176 and 80, which add up to 256, so
        // the >> 8 keeps the result in 0..255.
        const int32_t v = g_zoneTable[t] ? (u * 176 + (255 - t) * 80) >> 8 : u;
        const uint32_t pu = MP_ARGB(uint32_t(u), uint32_t(u), uint32_t(u));
        const uint32_t pv = MP_ARGB(uint32_t(v), uint32_t(v), uint32_t(v));
        for (int32_t r = 0; r < height; ++r) {
            // The double modulo keeps the row phase in 0..5 even for a negative phase. Two
            // diagonals, one each way, pick the hatched pixels, and each row shifts them by one.
            const int32_t ph = int32_t(((int64_t(phase) + r) % 6 + 6) % 6);
            const bool hatch = i % 6 == ph || 5 - (i + 1) % 6 == ph;
            d[int64_t(r) * width + i] = hatch ? pv : pu;
        }
    }
    return 1;
}

int32_t MP_UI_DrawEmptyCompareIcon(uint32_t* d, int32_t w, int32_t h, int32_t stride)
{
    // A null destination or a short stride returns -2 before an empty size returns 0.
    if (!d || stride < w)
        return -2;
    if (w < 1 || h < 1)
        return 0;
    const uint32_t bg = backgroundPixel();
    for (int32_t y = 0; y < h; ++y)
        std::fill(d + int64_t(y) * stride, d + int64_t(y) * stride + w, bg);
    drawIconDivider(d, w, h, stride);
    return 0;
}

int32_t MP_UI_DrawCompareIcon(uint32_t* d, int32_t w, int32_t h, int32_t stride, float zx, float zy,
                              int32_t iw, int32_t ih, const uint16_t* original,
                              const uint16_t* processed, int32_t layout, int32_t marked)
{
    if (!d || stride < w)
        return -2;
    if (w < 1 || h < 1)
        return 0;
    const int32_t half = w / 2;
    // The cut of h rows is centred vertically on zy. With layout 1, each half shows a half-width
    // cut of the same columns from each image; otherwise one full-width cut is split between
    // original and processed.
    const int32_t m = cutStart(ih, zy, float(h) * 0.5f, h);
    const int32_t l = layout == 1 ? cutStart(iw, zx, float(w) * 0.25f, half)
                                  : cutStart(iw, zx, float(w) * 0.5f, w);
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* row = d + int64_t(y) * stride;
        for (int32_t x = 0; x < w; ++x) {
            const bool left = x < half;
            const int32_t ix = (layout == 1 && !left) ? l + x - half : l + x;
            uint32_t p = iconPixel(left ? original : processed, iw, ih, ix, m + y);
            if (x == 0 || x == w - 1 || y == 0 || y == h - 1)
                p = halve(p);
            row[x] = p;
        }
    }
    // The divider and the dashed frame are drawn over the finished pixels.
    drawIconDivider(d, w, h, stride);
    if (marked)
        drawMarkedFrame(d, w, h, stride);
    return 0;
}

int32_t MP_UI_DrawSuperResView(const SSuperResView* v)
{
    if (!v || !v->zoomed || !v->original || !v->destination || v->zoomedWidth < 1 ||
        v->zoomedHeight < 1 || v->originalWidth < 1 || v->originalHeight < 1)
        return -2;
    if (v->outputWidth < 1 || v->outputHeight < 1)
        return 0;
    // g_job.view is set only for the pass and cleared after it.
    g_job.view = v;
    TaskFuncParams tp = g_tfp;
    tp.context = &g_job;
    MP_RunRowPass(MP_DrawSuperResView_Rows, tp, v->outputWidth, v->outputHeight);
    g_job.view = nullptr;
    return 0;
}
