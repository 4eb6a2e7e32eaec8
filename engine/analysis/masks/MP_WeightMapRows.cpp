// Per-pixel outputs of an exposure set that need no blend: the false-colour
// brightness view and the normalisation of the weight maps.
#include "analysis/masks/MP_WeightMaps.h"

#include <algorithm>
#include <cmath>

namespace {

// 256 RGB entries of 16 bits each, indexed by an 8-bit brightness.
struct SRamp {
    uint16_t rgb[256][3];
};

// Magenta, blue, cyan, green, yellow, red; entry 255 lies just short of red.
SRamp falseColorRamp()
{
    static constexpr float kStops[6][3] = {{1, 0, 1}, {0, 0, 1}, {0, 1, 1},
                                           {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    SRamp r;
    for (int i = 0; i < 256; ++i) {
        // x runs over 0..5 (exclusive), so the segment s is 0..4 and s + 1 never passes the last
        // stop. For i = 128, x = 2.5: halfway from cyan to green, giving (0, 65535, 32767).
        const float x = float(i) / 256.0f * 5.0f;
        const float f = std::floor(x), t = x - f;
        const int s = int(f);
        for (int c = 0; c < 3; ++c)
            r.rgb[i][c] =
                uint16_t(int32_t(((1.0f - t) * kStops[s][c] + t * kStops[s + 1][c]) * 65535.0f));
    }
    return r;
}

}  // namespace

void MP_DrawExposureMapFalseColor(const SExposureBlendSet* set, int32_t first, int32_t end)
{
    if (!set || !set->outputImage || set->width < 1 || set->height < 1)
        return;
    // The present images, wherever their slots are.
    const uint16_t* images[3];
    // Images are packed to the front, so n counts only non-null slots.
    int32_t n = 0;
    for (uint16_t* im : set->images)
        if (im)
            images[n++] = im;
    if (n == 0)
        return;
    // The ramp is built once, on the first call.
    static const SRamp ramp = falseColorRamp();
    // share is 65536 / n, so the later >> 16 divides the summed brightness by n.
    const int32_t share = 65536 / n;
    first = std::max(0, first);
    end = std::min(set->height, end);
    for (int32_t y = first; y < end; ++y) {
        const int64_t row = int64_t(y) * set->width;
        for (int32_t x = 0; x < set->width; ++x) {
            const int64_t i = 3 * (row + x);
            int32_t s = 0;
            for (int32_t k = 0; k < n; ++k)
                s += int32_t(images[k][i]) + images[k][i + 1] + images[k][i + 2];
            // s sums three channels over n images; s / 3 >> 8 gives 0..255 per image, and the
            // share step averages over images. Two white images: s = 393210, s / 3 = 131070, >> 8
            // = 511, x 32768 >> 16 = 255. The largest s, 9 x 65535, fits in int32_t.
            const int32_t index = std::clamp((((s / 3) >> 8) * share) >> 16, 0, 255);
            std::copy(ramp.rgb[index], ramp.rgb[index] + 3, set->outputImage + i);
        }
    }
}

void MP_NormalizeWeightMaps(const SExposureBlendSet* set, int32_t first, int32_t end, int32_t)
{
    if (!set || set->width < 1 || set->height < 1)
        return;
    uint16_t* maps[3];
    int n = 0;
    for (uint16_t* m : set->weightMaps)
        if (m)
            maps[n++] = m;
    // With fewer than two maps there is nothing to balance, so the maps are left as they are.
    if (n < 2)
        return;
    first = std::max(0, first);
    end = std::min(set->height, end);
    for (int32_t y = first; y < end; ++y) {
        const int64_t row = int64_t(y) * set->width;
        for (int32_t x = 0; x < set->width; ++x) {
            const int64_t i = row + x;
            int64_t s = 0;
            for (int k = 0; k < n; ++k)
                s += maps[k][i];
            // Pixels where every map is 0 keep their zeros, which avoids a division by zero.
            if (s == 0)
                continue;
            // Each map becomes about m x 65536 / s. Maps 30000 and 10000 give scale 419, and the
            // results 49101 and 16367 sum to 65468. A single full map (65535 and 0) gives scale
            // 256 and stays at 65535.
            const int64_t scale = (int64_t(1) << 24) / s;
            for (int k = 0; k < n; ++k)
                maps[k][i] = uint16_t(std::min<int64_t>(65535, (maps[k][i] * scale) >> 8));
        }
    }
}
