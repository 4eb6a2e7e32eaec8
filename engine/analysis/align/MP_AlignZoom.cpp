// Scale search: scales 1 +- p/n, 1 +- 2p/n, ... about a grid of candidate
// centres, then a finer ladder about the best centre. The source of
// destination position p is c + s (p - c) in each axis.
#include "analysis/align/MP_AlignBitmaps.h"
#include "analysis/align/MP_AlignFrame.h"
#include "analysis/align/MP_AlignGeometry.h"

#include "analysis/align/MP_AlignQuality.h"
#include "image/MP_Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

using namespace mp_align;

namespace {

// Holds the running best match and the scale and centre that produced it; it is seeded with the
// unzoomed match at scale 1 about the image middle, so a zoom is only chosen when some candidate
// scores strictly higher.
struct ZoomSearch {
    int32_t* table;  // column work table of the zoomed match (may be null)
    const uint8_t* reference;
    const uint8_t* bitmap;
    int32_t w, h;
    float best;
    float bestScale = 1.0f;
    float bestCx, bestCy;

    void evaluate(float scale, float cx, float cy)
    {
        const float m = MP_ZoomBitmapMatch(table, reference, bitmap, w, h, scale, cx, cy, best);
        // Strictly greater, so on a tie the candidate seen first stays, and the unzoomed seed wins
        // over any candidate that only equals it.
        if (m > best) {
            best = m;
            bestScale = scale;
            bestCx = cx;
            bestCy = cy;
        }
    }
    void run(int32_t centerSteps, int32_t steps, float percent);
};

void ZoomSearch::run(int32_t centerSteps, int32_t steps, float percent)
{
    // A negative centre count gives a single centre, and a step count below 1 becomes 1, so the
    // division by n is defined and the fine ladder (2 (n - 1) candidates) is empty.
    const int32_t v = std::max(0, centerSteps), n = std::max(1, steps);
    // Grid of (2v + 1)^2 centres, each tried with 2n scales, plus 2 (n - 1) fine scales. For
    // example v = 1 and n = 4 give 9 x 8 + 6 = 78 matches.
    for (int32_t ky = 0; ky <= 2 * v; ++ky) {
        // The centre offset is alternating(ky) / (v + 1) of half the height, measured from the
        // middle. With v = 1 each unit of alternating moves the centre a quarter of the height.
        const float cy = float(alternating(ky)) / float(v + 1) * float(h) * 0.5f + float(h) * 0.5f;
        for (int32_t kx = 0; kx <= 2 * v; ++kx) {
            const float cx =
                float(alternating(kx)) / float(v + 1) * float(w) * 0.5f + float(w) * 0.5f;
            for (int32_t k = 1; k <= 2 * n; ++k)
                evaluate(1.0f - float(alternating(k)) * percent / float(n), cx, cy);
        }
    }
    // Copied first because evaluate overwrites bestScale and the best centre while the fine ladder
    // runs, and that ladder must stay about the coarse winner.
    const float coarse = bestScale, cx = bestCx, cy = bestCy;
    // The fine spacing percent / n^2 is the coarse spacing divided by n; with percent 0.1 and n 4
    // it is 0.00625.
    for (int32_t k = 1; k <= 2 * (n - 1); ++k)
        evaluate(coarse - float(alternating(k)) * percent / float(n * n), cx, cy);
}

// The exposure scaled about (cx, cy) into dst; where the source lies
// outside, dst keeps the exposure.
void zoomImage(const uint16_t* src, uint16_t* dst, int32_t w, int32_t h, float s, float cx,
               float cy, int32_t interpolation)
{
    // Six bytes per pixel (three 16-bit channels). Copying first is what leaves every pixel the
    // loops skip holding the exposure.
    std::memcpy(dst, src, size_t(int64_t(w) * h * 6));
    // These are the source x of destination columns 0 and w. With s = 1.1, cx = 50 and w = 100:
    // left = -5, right = 105, and step = 1.1 source pixels per column.
    const float left = cx + s * (0.0f - cx), right = cx + s * (float(w) - cx);
    const float step = (right - left) / float(w);
    // When the whole source span of a row lies inside the image, the unclamped bilinear row is
    // used; otherwise the clamped one is.
    const bool rowsInside = left >= 0.0f && right <= float(w);
    for (int32_t y = 0; y < h; ++y) {
        const float sy = cy + s * (float(y) - cy);
        if (!truncInside(sy, h))
            continue;
        uint16_t* out = dst + int64_t(y) * w * 3;
        // An interpolation of 1 or more selects bilinear rows. Anything lower takes the truncated
        // source pixel, below.
        if (interpolation >= 1) {
            if (rowsInside)
                MP_ResampleRowBilinear(left, step, sy, w, h, src, out);
            else
                MP_ResampleRowBilinearClamped(left, step, sy, w, h, src, out);
            continue;
        }
        // Truncating sy is valid here only because truncInside accepted it above.
        const uint16_t* in = src + int64_t(sy) * w * 3;
        for (int32_t x = 0; x < w; ++x) {
            const float px = left + float(x) * step;
            if (!truncInside(px, w))
                continue;
            const int64_t i = int64_t(px) * 3;
            out[x * int64_t(3)] = in[i];
            out[x * int64_t(3) + 1] = in[i + 1];
            out[x * int64_t(3) + 2] = in[i + 2];
        }
    }
}

// Writes x0, y0, x1, y1 from the zoomed source span. With s = 1.1, cx = 50 and w = 100, left = -5
// and right = 105 give x0 = 5 and x1 = 100 - 5 = 95. Null entries of out are left unwritten.
void zoomRect(int32_t w, int32_t h, float s, float cx, float cy, int32_t* out[4])
{
    const float left = cx + s * (0.0f - cx), right = cx + s * (float(w) - cx);
    const float top = cy + s * (0.0f - cy), bottom = cy + s * (float(h) - cy);
    const int32_t rect[4] = {int32_t(-left), int32_t(-top), w - int32_t(right - float(w)),
                             h - int32_t(bottom - float(h))};
    for (int i = 0; i < 4; ++i)
        if (out[i])
            *out[i] = rect[i];
}

}  // namespace

// The scale and centre are captured by reference, so the accepted callback sees the values the
// search callback chose.
EAlignResult AlignZoom(int32_t pass, uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                       int32_t width, int32_t height, int32_t interpolation, float unused0,
                       float unused1, float unused2, float* matchBefore, float* matchAfter,
                       int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1,
                       const uint8_t* referenceBitmap)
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
    a.logFormat = "AlignZoom   %f -> %f | Time:%9.2f ms \r\n";
    float scale = 1.0f, cx = 0.0f, cy = 0.0f;
    auto search = [&](const WorkArea& area) {
        const SAlignQuality& q = MP_GetAlignQuality();
        // Without memory for the column table the match computes each
        // sample's column itself, with the same result.
        std::unique_ptr<int32_t[]> table(new (std::nothrow) int32_t[MP_ZOOM_TABLE_SIZE]);
        const float centreX = float(width) * 0.5f, centreY = float(height) * 0.5f;
        // The base match at scale 1 about the middle is taken with a zero threshold. It then seeds
        // the search's best, so only strictly better zooms replace it.
        const float base = MP_ZoomBitmapMatch(table.get(), referenceBitmap, area.bitmap, width,
                                              height, 1.0f, centreX, centreY, 0.0f);
        ZoomSearch s{table.get(), referenceBitmap, area.bitmap, width, height, base,
                     1.0f,        centreX,         centreY};
        s.run(q.zoom_centersteps, q.zoom_steps, q.zoom_percent);
        scale = s.bestScale;
        cx = s.bestCx;
        cy = s.bestCy;
        // A scale within 0.0001 of 1 counts as no zoom: nothing is written to the work area's
        // result, and the callback returns false.
        if (std::fabs(scale - 1.0f) <= 0.0001f)
            return false;
        zoomImage(exposure, area.result, width, height, scale, cx, cy, interpolation);
        return true;
    };
    auto accepted = [&] {
        // Only an enlargement writes the rectangle; at a scale below 1 the x0..y1 outputs keep
        // their previous values.
        if (scale > 1.0f) {
            int32_t* out[4] = {x0, y0, x1, y1};
            zoomRect(width, height, scale, cx, cy, out);
        }
    };
    return runFrame(a, search, accepted);
}
