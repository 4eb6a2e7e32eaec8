// Blends of an exposure set: the integer row blend, the float blend into a
// FreeImage bitmap, and the selection plane of the dominant exposure.
#include "analysis/masks/MP_WeightMaps.h"
#include "analysis/masks/MP_WeightSlots.h"

#include "MP_Progress.h"
#include "MP_State.h"
#include "image/MP_CachedTables.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>

namespace {

// Gain of a correction value: the table is indexed by c + 32768.
inline int32_t gain(const int16_t* table, int16_t c) { return table[int32_t(c) + 32768]; }

// Each exposure's level is its weight plus twice the gain of its correction, floored at 32. The
// levels become fixed-point shares of 8192, and the colour is the share-weighted sum shifted back
// by 13 bits. l and acc hold three entries, so s.n must not exceed 3.
void blendRow(const SWeightSlots& s, const int16_t* gains, int64_t row, int32_t width,
              uint16_t* out)
{
    for (int32_t x = 0; x < width; ++x) {
        const int64_t i = row + x;
        int32_t l[3], sum = 0;
        for (int k = 0; k < s.n; ++k) {
            l[k] = std::max(32, int32_t(s.weight[k][i]) + 2 * gain(gains, s.correction[k][i]));
            sum += l[k];
        }
        // The floor of 32 keeps sum positive whenever s.n is at least 1. Since inv is at most 2^30
        // / l for every level, inv * l stays within 2^30.
        const int32_t inv = (1 << 30) / sum;
        int32_t acc[3] = {0, 0, 0};
        for (int k = 0; k < s.n; ++k) {
            // Halving both factors keeps the product below 2^28. Example: levels 100 and 300 give
            // sum 400, inv 2684354 and shares 2047 and 6143; truncation leaves the total a little
            // under 8192.
            const int32_t share = ((inv >> 1) * (l[k] >> 1)) >> 15;  // 8192 = all
            const uint16_t* p = s.image[k] + 3 * i;
            for (int c = 0; c < 3; ++c)
                acc[c] += int32_t(p[c]) * share;
        }
        // The shares add up to at most 8192, so acc stays below 65535 * 8192 and fits in 32 bits.
        for (int c = 0; c < 3; ++c)
            out[3 * i + c] = uint16_t(std::clamp(acc[c] >> 13, 0, 65535));
    }
}

// Weighted colour of one pixel into rgb; the weights are already >= 0.
void blendPixelFloat(const SWeightSlots& s, const float* w, int64_t i, bool darkerFavouring,
                     float* rgb)
{
    // top, the largest weight, is only used by the darker-favouring blend.
    float sum = 0.0f, top = 0.0f;
    for (int k = 0; k < s.n; ++k) {
        sum += w[k];
        top = std::max(top, w[k]);
    }
    rgb[0] = rgb[1] = rgb[2] = 0.0f;
    if (!darkerFavouring) {
        const float inv = sum > 0.0f ? 1.0f / sum : 0.0f;
        for (int k = 0; k < s.n; ++k)
            for (int c = 0; c < 3; ++c)
                rgb[c] += float(s.image[k][3 * i + c]) / 65535.0f * w[k] * inv;
        return;
    }
    // Each exposure is weighted again by MP_GetPixelWeight, so darker pixels count more. Dividing
    // by top, floored at 0.001, is a common factor that cancels in num / den.
    const float norm = std::max(0.001f, top);
    float num[3] = {0.0f, 0.0f, 0.0f}, den = 0.0f;
    for (int k = 0; k < s.n; ++k) {
        const uint16_t* p = s.image[k] + 3 * i;
        const float c3[3] = {float(p[0]) / 65535.0f, float(p[1]) / 65535.0f,
                             float(p[2]) / 65535.0f};
        const float dv = MP_GetPixelWeight(0, c3[0], c3[1], c3[2]) * (w[k] / norm);
        for (int c = 0; c < 3; ++c)
            num[c] += dv * c3[c];
        den += dv;
    }
    if (den > 0.0f)  // every weight 0: black, as in the plain blend
        for (int c = 0; c < 3; ++c)
            rgb[c] = num[c] / den;
}

FIRGBF* bitmapRow(FIBITMAP* bitmap, int32_t height, int32_t y)
{
    // FreeImage stores scanlines bottom-up, so image row y is scanline height - 1 - y.
    return reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(bitmap, height - 1 - y));
}

bool bitmapFits(FIBITMAP* bitmap, int32_t width, int32_t height)
{
    // Only an FIT_RGBF bitmap of exactly width x height is accepted; for anything else
    // MP_BlendExposures returns without writing.
    return bitmap && FreeImage_GetImageType(bitmap) == FIT_RGBF &&
           int64_t(FreeImage_GetWidth(bitmap)) == width &&
           int64_t(FreeImage_GetHeight(bitmap)) == height;
}

void reportEvery128(int32_t handle, int32_t y, int32_t height, float offset)
{
    // The fraction is taken of the whole image height, not of this call's rows. The two passes of
    // MP_BlendExposures cover 0 to 0.4 and 0.4 to 0.8.
    if (y % 128 == 0)
        MP_ReportProgress(handle, offset + float(y) / float(height) * 0.4f);
}

}  // namespace

void MP_BlendExposureRows(const SExposureBlendSet* set, int32_t first, int32_t end)
{
    SWeightSlots s;
    // Writes rows s.first up to s.end of outputImage as interleaved 16-bit RGB.
    if (!MP_CollectWeightSlots(set, first, end, &s) || !set->outputImage)
        return;
    const int16_t* gains = MP_GainTable();
    for (int32_t y = s.first; y < s.end; ++y)
        blendRow(s, gains, int64_t(y) * set->width, set->width, set->outputImage);
}

void MP_BlendExposures(const SExposureBlendSet* set, int32_t first, int32_t end, int32_t progress)
{
    SWeightSlots s;
    if (!MP_CollectWeightSlots(set, first, end, &s) ||
        !bitmapFits(set->outputBitmap, set->width, set->height))
        return;
    const int16_t* gains = MP_GainTable();
    // Darker favouring needs a nonzero merge parameter and at least two exposures.
    const bool darker = MP_GetMergeParameter() != 0.0f && s.n >= 2;
    float lo = 100000.0f, hi = 0.0f;
    // First pass: writes the blend and tracks the lowest and highest mean of the three channels,
    // over this call's rows only.
    for (int32_t y = s.first; y < s.end; ++y) {
        reportEvery128(progress, y, set->height, 0.0f);
        FIRGBF* out = bitmapRow(set->outputBitmap, set->height, y);
        const int64_t row = int64_t(y) * set->width;
        for (int32_t x = 0; x < set->width; ++x) {
            float w[3];
            for (int k = 0; k < s.n; ++k) {
                const int32_t e =
                    int32_t(s.weight[k][row + x]) + 2 * gain(gains, s.correction[k][row + x]);
                // Negative levels become 0, as blendPixelFloat expects.
                w[k] = std::max(0.0f, float(e) / 65535.0f);
            }
            float rgb[3];
            blendPixelFloat(s, w, row + x, darker, rgb);
            out[x] = {rgb[0], rgb[1], rgb[2]};
            const float mean = (rgb[0] + rgb[1] + rgb[2]) / 3.0f;
            lo = std::min(lo, mean);
            hi = std::max(hi, mean);
        }
    }
    // A call whose pixels all share one mean has no range to stretch: its
    // values are only raised to the gamma.
    const float offset = hi > lo ? lo : 0.0f;
    const float range = hi > lo ? hi - lo : 1.0f;
    const float gamma = MP_GetGamma();
    // Second pass: stretches each channel so lo maps to 0 and hi to 1, then applies the gamma.
    // Example: lo 0.2, hi 0.6 and value 0.4 give 0.5 before the gamma. Only values below lo are
    // clamped, so a channel above hi comes out above 1.
    for (int32_t y = s.first; y < s.end; ++y) {
        reportEvery128(progress, y, set->height, 0.4f);
        FIRGBF* out = bitmapRow(set->outputBitmap, set->height, y);
        for (int32_t x = 0; x < set->width; ++x) {
            // Treats red, green and blue of FIRGBF as three consecutive floats.
            float* v = &out[x].red;
            for (int c = 0; c < 3; ++c)
                v[c] = std::pow(std::max(0.0f, (v[c] - offset) / range), gamma);
        }
    }
    MP_ReportProgress(progress, 0.8f);
}

void MP_CalcBestExposureMap(const SExposureBlendSet* set, int32_t first, int32_t end,
                            int32_t invert)
{
    SWeightSlots s;
    if (!MP_CollectWeightSlots(set, first, end, &s) || !set->outputImage || !set->selectionPlane)
        return;
    // Grey levels run evenly from 65535 for exposure 0 down to 0 for the last one. With three
    // exposures they are 65535, 32767 and 0, and a single exposure gets 0. invert flips them.
    const float h = s.n > 1 ? 65535.0f / float(s.n - 1) : 65535.0f;
    uint16_t value[3];
    for (int k = 0; k < s.n; ++k) {
        const uint16_t v = uint16_t(int32_t(h * float(s.n - 1 - k)));
        value[k] = invert ? uint16_t(65535 - v) : v;
    }
    for (int32_t y = s.first; y < s.end; ++y) {
        const int64_t row = int64_t(y) * set->width;
        for (int32_t x = 0; x < set->width; ++x) {
            const int64_t i = row + x;
            // Scans from the last exposure down with >=, so ties go to the lowest index. The score
            // uses the raw correction, not its gain as the blends do.
            int best = s.n - 1;
            int32_t bestWeight = int32_t(s.weight[best][i]) + 2 * s.correction[best][i];
            for (int k = s.n - 2; k >= 0; --k) {
                const int32_t e = int32_t(s.weight[k][i]) + 2 * s.correction[k][i];
                if (e >= bestWeight) {
                    bestWeight = e;
                    best = k;
                }
            }
            set->selectionPlane[i] = value[best];
        }
    }
}

float MP_GetPixelWeight(int32_t, float r, float g, float b)
{
    // The first argument is ignored. Black gives 1 and white about 0.00001.
    return 1.0f - (r + g + b) * 0.33333f;
}
