// Detail mask workers.
#include "MP_DetailMask.h"

#include "MP_State.h"

#include <algorithm>
#include <cmath>

namespace {

// Inner pixels with divideMean false multiply the 3 x 3 sum by this, instead of dividing it by 9;
// the two can differ in the last bit of the mean.
constexpr float kNinth = 1.0f / 9.0f;
// The entries of kWeights add up to 16, so the inner weighted variance is the weighted sum times
// this.
constexpr float kSixteenth = 1.0f / 16.0f;
// Brings a variance of 16-bit values to 0..1: a deviation of 65535 at every tap gives exactly 1.
constexpr float kFullScale2 = 1.0f / (65535.0f * 65535.0f);

// Per-call constants of the mask: floor hf, its complement lf, power g, and
// the signs of the luminance offset and of the output.
struct SMaskShape {
    float hf, lf, g, n;
    int32_t nSign;
    bool inverted;
    bool divideMean;
};

// Limits v to lo..hi; a value that is not a number becomes 0.
float limit(float v, float lo, float hi)
{
    // Every comparison with a value that is not a number is false, so such a value reaches v == v,
    // which fails only for it.
    return v > hi ? hi : (v > lo ? v : (v == v ? lo : 0.0f));
}

SMaskShape maskShape(const SDetailMaskContext& c)
{
    SMaskShape s;
    const float dt = limit(c.detail, 0.0f, 1.0f);
    // A higher Dt lowers the floor: Dt 0 gives hf = 0.0001, and Dt 1 gives hf = 0.000001.
    s.hf = ((1.0f - dt) * 0.99f + 0.01f) * 0.0001f;
    s.lf = 1.0f - s.hf;
    // The exponent falls from 0.8 at Dt 0 to 0.001 at Dt 1; Dt 0.25 gives 0.8 - 0.5 x 0.799 =
    // 0.4005. A small exponent lifts even a weak variance close to full scale.
    s.g = 0.8f - std::sqrt(dt) * 0.799f;
    s.n = limit(c.lumOffset, -1.0f, 1.0f);
    // The sign picks which offset branch maskValue takes; at N = 0 neither runs.
    s.nSign = s.n > 0.0f ? 1 : (s.n < 0.0f ? -1 : 0);
    // A negative sign factor makes maskValue store 65535 - m.
    s.inverted = c.signFactor < 0.0f;
    s.divideMean = c.divideMean;
    return s;
}

// Mask value from the normalised variance V and the centre luminance.
uint16_t maskValue(const SMaskShape& s, float variance, int32_t centre)
{
    // The floor hf keeps the base above 0 in flat areas: at Dt 0 and V = 0, 0.0001^0.8 is about
    // 0.00063, so m is 41.
    const float p = std::pow(s.hf + s.lf * variance, s.g);
    int32_t m = int32_t(65535.0f * p);
    // Only pixels above half scale gain mask: centre 65535 with N = 1 adds 65534, and centre 32768
    // adds nothing.
    if (s.nSign > 0)
        m += int32_t(s.n * 2.0f * float(std::max(0, centre - 32768)));
    else if (s.nSign < 0)
        m += int32_t(s.n * float(2 * std::min(32767, centre) - 65534));
    // p is at most 1 and both offsets are at least 0, so only the upper bound needs clamping.
    m = std::min(m, 65535);
    return uint16_t(s.inverted ? 65535 - m : m);
}

// The taps add up to 16. Border pixels divide by the sum of the taps that are present.
constexpr int32_t kWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};

// Border column: only the neighbours inside the image (columns wrapped in
// panorama mode) count, in the mean, the weighted sum and the divisor.
uint16_t borderPixel(const SMaskShape& s, const uint16_t* lum, int32_t w, int32_t h, int32_t x,
                     int32_t y, bool panorama)
{
    // An index of -1 marks a neighbour outside the image. With wrapping, column -1 becomes w - 1
    // and column w becomes 0.
    int32_t cols[3], rows[3];
    for (int k = 0; k < 3; ++k) {
        int32_t cx = x + k - 1;
        if (panorama)
            cx = cx < 0 ? cx + w : (cx >= w ? cx - w : cx);
        cols[k] = (cx >= 0 && cx < w) ? cx : -1;
        const int32_t ry = y + k - 1;
        rows[k] = (ry >= 0 && ry < h) ? ry : -1;
    }
    int32_t sum = 0, count = 0;
    for (int ky = 0; ky < 3; ++ky)
        for (int kx = 0; kx < 3; ++kx)
            if (rows[ky] >= 0 && cols[kx] >= 0) {
                sum += lum[int64_t(rows[ky]) * w + cols[kx]];
                ++count;
            }
    // The centre pixel always counts, so the count is at least 1 and the weights are at least 4.
    const float m = float(sum) / float(count);
    float v = 0.0f;
    int32_t weights = 0;
    for (int ky = 0; ky < 3; ++ky)
        for (int kx = 0; kx < 3; ++kx)
            if (rows[ky] >= 0 && cols[kx] >= 0) {
                const float d = m - float(lum[int64_t(rows[ky]) * w + cols[kx]]);
                v += float(kWeights[ky][kx]) * (d * d);
                weights += kWeights[ky][kx];
            }
    // Without panorama, a corner pixel keeps the taps 4 + 2 + 2 + 1 = 9 and divides by 9.
    return maskValue(s, v / float(weights) * kFullScale2, lum[int64_t(y) * w + x]);
}

// Inner columns 1 .. w - 2 of row y: all nine values, the missing row above
// the first row (below the last) replaced by the row itself.
void innerPixels(const SMaskShape& s, const uint16_t* lum, uint16_t* out, int32_t w, int32_t h,
                 int32_t y)
{
    // Clamping the row index reuses row y for the missing neighbour row. The variance at the top
    // and bottom rows still uses the full weights of 16.
    const uint16_t* r0 = lum + int64_t(std::max(y - 1, 0)) * w;
    const uint16_t* r1 = lum + int64_t(y) * w;
    const uint16_t* r2 = lum + int64_t(std::min(y + 1, h - 1)) * w;
    // For widths below 3 the loop is empty and only the border columns are written.
    for (int32_t x = 1; x < w - 1; ++x) {
        const float a0 = r0[x - 1], a1 = r0[x], a2 = r0[x + 1];
        const float b0 = r1[x - 1], b1 = r1[x], b2 = r1[x + 1];
        const float c0 = r2[x - 1], c1 = r2[x], c2 = r2[x + 1];
        // The sum is at most 9 x 65535, which fits in 32 bits.
        const int32_t sum = r0[x - 1] + r0[x] + r0[x + 1] + r1[x - 1] + r1[x] + r1[x + 1] +
                            r2[x - 1] + r2[x] + r2[x + 1];
        const float m = s.divideMean ? float(sum) / 9.0f : float(sum) * kNinth;
        auto sq = [m](float v) { return (m - v) * (m - v); };
        // These are the same 1-2-1 / 2-4-2 / 1-2-1 weights as kWeights, written out.
        const float v = (sq(a0) + 2.0f * sq(a1) + sq(a2)) + 2.0f * (sq(b0) + sq(b2)) +
                        4.0f * sq(b1) + (sq(c0) + 2.0f * sq(c1) + sq(c2));
        out[x] = maskValue(s, v * kSixteenth * kFullScale2, r1[x]);
    }
}

const SDetailMaskContext& contextOf(const TaskFuncParams& t)
{
    return *static_cast<const SDetailMaskContext*>(t.context);
}

}  // namespace

// For example, p[4][0] = 0.75 gives d = 0.25, mag = 0.5 and lumOffset = 0.25, while 0.25 gives
// -0.25. A p[6][0] of 0.5 gives showAmount 8192.
SDetailMaskControls MP_ReadDetailMaskControls(const MP_Params& params)
{
    SDetailMaskControls c;
    c.detail = params.p[2][0];
    const float d = params.p[4][0] - 0.5f;
    const float mag = 2.0f * std::fabs(d);
    c.lumOffset = (d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f)) * mag * mag;
    const float show = params.p[6][0] * 16384.0f;
    // A value that is not a number fails show > 0 and gives 0.
    c.showAmount = show > 0.0f ? int32_t(std::min(show, 16384.0f)) : 0;
    const float v = params.p[5][0] + 0.4f;
    // This holds for p[5][0] from 0.6 up, or from -1.4 down.
    c.inverted = v >= 1.0f || v <= -1.0f;
    return c;
}

void MP_SetDetailMaskControls(SDetailMaskContext& context, const MP_Params& params)
{
    const SDetailMaskControls c = MP_ReadDetailMaskControls(params);
    context.detail = c.detail;
    context.lumOffset = c.lumOffset;
    // The mask is built uninverted here; the inversion is decided separately by
    // MP_DetailMaskInverted.
    context.signFactor = 1.0f;
    context.showAmount = c.showAmount;
}

bool MP_DetailMaskInverted(const MP_Params& params)
{
    return MP_ReadDetailMaskControls(params).inverted;
}

void MP_CalcDetailMask_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    const int32_t w = c.width, h = c.height;
    const SMaskShape s = maskShape(c);
    // The panorama mode is read once per task, not once per pixel.
    const bool panorama = MP_GetPanoramaMode() != 0;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* out = c.mask + int64_t(y) * w;
        // Columns 0 and w - 1 lack a neighbour column (or wrap around), so they take the slower
        // border path. A one-pixel-wide row writes column 0 only.
        out[0] = borderPixel(s, c.luminance, w, h, 0, y, panorama);
        if (w > 1)
            out[w - 1] = borderPixel(s, c.luminance, w, h, w - 1, y, panorama);
        innerPixels(s, c.luminance, out, w, h, y);
    }
}

void MP_InvertMask_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    // Each task inverts only its own rows, so the tasks never touch the same values.
    uint16_t* m = c.mask + int64_t(t.begin) * c.width;
    const int64_t n = int64_t(t.end - t.begin) * c.width;
    for (int64_t i = 0; i < n; ++i)
        m[i] = uint16_t(65535 - m[i]);
}

void MP_ShowDetailMask_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    const int32_t w = c.width;
    // The blend is fixed point with 16384 standing for 1. A = 16384 replaces the pixel with the
    // grey picture.
    const int64_t a = c.showAmount;
    // Without params, geometry_needed or a geometry function, every pixel gets opacity 1.
    const bool geometry = c.params && c.params->geometry_needed != 0 && c.geometryOpacity;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* px = c.destination + int64_t(y) * w * 3;
        const uint16_t* lum = c.luminance + int64_t(y) * w;
        const uint16_t* mask = c.mask + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x, px += 3) {
            const float op =
                geometry ? c.geometryOpacity(x, y, w, c.height, c.geometryRow, c.params) : 1.0f;
            // An opacity of 0 or less, or one that is not a number, leaves the pixel unchanged.
            if (!(op > 0.0f))
                continue;
            const int64_t k = MP_FloatToInt(c.gradation[lum[x]] * 16383.0f);
            // At A = 16384, with k = 16383 and a mask of 65535, (k x mask) >> 14 is 65531 and the
            // mixed channel becomes 65531.
            const int64_t grey = a * ((k * mask[x]) >> 14);
            for (int ch = 0; ch < 3; ++ch) {
                // At A = 8192, the result is half the original channel plus half the grey value.
                const int64_t mixed = ((16384 - a) * px[ch] + grey) >> 14;
                const float cm = MP_SampleToFloat(uint16_t(std::clamp<int64_t>(mixed, 0, 65535)));
                const float c0 = MP_SampleToFloat(px[ch]);
                // The result blends the greyed and original channels by the geometry opacity.
                px[ch] = MP_StoreSample(op * cm + (1.0f - op) * c0);
            }
        }
    }
}
