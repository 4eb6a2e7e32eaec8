// Ghost detection: blocks of decreasing size where the exposure's threshold
// bitmap disagrees with the reference bitmap get a negative blob in the
// exposure's correction maps, at preview and at full size.
#include "analysis/align/MP_DeGhost.h"

#include "MP_State.h"
#include "analysis/masks/MP_WeightMaps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Rounds go from large blocks to small. Pixels of blocks painted in an earlier round are marked
// uncertain, so a smaller block lying wholly inside one has u = n and is skipped.
constexpr int32_t kBlockSizes[] = {16, 14, 12, 10, 8, 6, 4};

// w, h and previewMap describe the preview; W, H and fullMap describe the full size; factor maps
// preview coordinates to full ones.
struct SGhostTarget {
    int32_t w, h, W, H;
    int16_t* previewMap;
    int16_t* fullMap;
    float factor;  // preview size / full size
    bool panorama;
};

struct SBlockCounts {
    int32_t n = 0, m = 0, u = 0;  // pixels, disagreeing pixels, uncertain pixels
};

// A pixel counts as uncertain when either bitmap holds 2. It counts as disagreeing only when both
// are certain and differ, so the three counts satisfy m + u <= n.
SBlockCounts countBlock(const uint8_t* own, const uint8_t* ref, int32_t w, int32_t x0, int32_t y0,
                        int32_t x1, int32_t y1)
{
    SBlockCounts c;
    for (int32_t y = y0; y < y1; ++y) {
        const int64_t row = int64_t(y) * w;
        for (int32_t x = x0; x < x1; ++x) {
            const uint8_t a = own[row + x], b = ref[row + x];
            ++c.n;
            if (a == 2 || b == 2)
                ++c.u;
            else if (a != b)
                ++c.m;
        }
    }
    return c;
}

void markUncertain(uint8_t* own, int32_t w, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for (int32_t y = y0; y < y1; ++y)
        std::fill(own + int64_t(y) * w + x0, own + int64_t(y) * w + x1, uint8_t(2));
}

// One blob in both maps, repeated one width to each side on panoramas.
void paintGhost(const SGhostTarget& t, int32_t cx, int32_t cy, float radius, float strength)
{
    const float px = float(cx), py = float(cy);
    MP_PaintWeightBlob(t.w, t.h, px, py, t.previewMap, radius, strength);
    if (t.panorama) {
        MP_PaintWeightBlob(t.w, t.h, px + float(t.w), py, t.previewMap, radius, strength);
        MP_PaintWeightBlob(t.w, t.h, px - float(t.w), py, t.previewMap, radius, strength);
    }
    // Dividing by factor (preview size / full size) converts to full-size coordinates. With factor
    // 0.25, preview centre 40 and radius 66 become 160 and 264.
    const float fx = px / t.factor, fy = py / t.factor, fr = radius / t.factor;
    MP_PaintWeightBlob(t.W, t.H, fx, fy, t.fullMap, fr, strength);
    if (t.panorama) {
        MP_PaintWeightBlob(t.W, t.H, fx + float(t.W), fy, t.fullMap, fr, strength);
        MP_PaintWeightBlob(t.W, t.H, fx - float(t.W), fy, t.fullMap, fr, strength);
    }
}

// One round of blocks of size B; true when a ghost was painted.
bool scanBlocks(const SGhostTarget& t, uint8_t* own, const uint8_t* ref, int32_t B, float minError,
                float strength)
{
    // The radius is 66 for 16-pixel blocks and shrinks as (B / 16)^0.8. For B = 4 that is 66 x
    // 0.33, about 21.8.
    const float radius = 66.0f * std::pow(float(B) / 16.0f, 0.8f);
    bool found = false;
    for (int32_t y0 = 0; y0 < t.h; y0 += B)
        for (int32_t x0 = 0; x0 < t.w; x0 += B) {
            // Blocks on the right and bottom edges are clipped to the image, so n can be smaller
            // than B x B.
            const int32_t x1 = std::min(x0 + B, t.w), y1 = std::min(y0 + B, t.h);
            const SBlockCounts c = countBlock(own, ref, t.w, x0, y0, x1, y1);
            const float n = float(c.n);
            // A ghost needs a disagreeing fraction above minError and an uncertain fraction below
            // 0.65.
            if (c.n < 1 || !(float(c.m) / n > minError) || !(float(c.u) / n < 0.65f))
                continue;
            found = true;
            markUncertain(own, t.w, x0, y0, x1, y1);
            // The blob is negative, with the fourth root of the disagreeing fraction: m / n = 0.16
            // gives -0.632 x strength.
            const float s = -std::sqrt(std::sqrt(float(c.m) / n)) * strength;
            // The centre is taken at half a block even for clipped edge blocks, so their blob
            // centre can lie past the block's own end.
            paintGhost(t, x0 + B / 2, y0 + B / 2, radius, s);
        }
    return found;
}

// A threshold within 2 % of either end means the image is almost entirely dark or bright; the
// bitmap then says little and no blocks are scanned.
bool nearlyUniform(float t45, float t55)
{
    return t45 <= 0.02f || t45 >= 0.98f || t55 <= 0.02f || t55 >= 0.98f;
}

}  // namespace

int32_t MP_DeGhost(int32_t w, int32_t h, int32_t W, int32_t H, const uint16_t* image,
                   const uint8_t* reference, int16_t* previewMap, int16_t* fullMap, float strength)
{
    if (!image || !reference || w < 1 || h < 1)
        return MP_ZEROPOINTER;
    auto* own = static_cast<uint8_t*>(std::malloc(size_t(int64_t(w) * h)));
    if (!own)
        return MP_OUTOFMEMORY;
    const bool local = MP_GetDeGhostBitmapMode() == 1;
    float t45 = 0.0f, t55 = 1.0f;
    if (local)
        MP_CalcMedianBitmap2(image, own, w, h, &t45, &t55);
    else
        MP_CalcMedianBitmap(image, own, w, h, &t45, &t55);
    // Local bitmaps need more disagreement than sampled ones. At strength 1 the minimum is 0.12
    // (local) or 0.08 (sampled).
    const float minError = (local ? 0.18f : 0.14f) - 0.06f * strength;
    std::printf("DeGhost MinError: %f - mtb45: %f / mtb55: %f \r\n", minError, t45, t55);
    int32_t result = 0;
    if (!nearlyUniform(t45, t55)) {
        // The preview factor is preview size / full size; without one set,
        // the sizes themselves give it.
        float factor = MP_GetPreviewScalingFactor();
        // The negated test also rejects NaN. The fallback factor is w / W, or 1 when no full width
        // is given.
        if (!(factor > 0.0f))
            factor = W > 0 ? float(w) / float(W) : 1.0f;
        const SGhostTarget t{w, h, W, H, previewMap, fullMap, factor, MP_GetPanoramaImage() == 1};
        // Every block size is scanned even after a ghost is found; the result is 1 if any round
        // painted.
        for (int32_t B : kBlockSizes)
            if (scanBlocks(t, own, reference, B, minError, strength))
                result = 1;
    }
    std::free(own);
    return result;
}

// Maps each sample through a 65536-entry table. Each destination sample is written only after its
// own source sample is read, so source and destination may be the same buffer.
int32_t MP_ApplyBrightnessCurve(int32_t width, int32_t height, uint16_t* source,
                                uint16_t* destination, int32_t, int32_t, MP_Params* params)
{
    if (!source || !destination || !params || width < 0 || height < 0)
        return MP_ZEROPOINTER;
    // a = 1.5 - p0 and b = 1.5 - p1, exponent (b / a)^1.3. p0 = p1 = 0.5 gives 1 (identity); p1 =
    // 0.75 gives 0.75^1.3, about 0.69, which brightens.
    const float a = 1.0f - params->p[0][0] + 0.5f;
    const float b = 1.0f - params->p[1][0] + 0.5f;
    const float e = std::pow(b, 1.3f) * (1.0f / std::pow(a, 1.3f));
    auto* table = static_cast<uint16_t*>(std::malloc(65536 * sizeof(uint16_t)));
    if (!table)
        return MP_OUTOFMEMORY;
    for (int32_t i = 0; i < 65536; ++i) {
        const float v = 65535.0f * std::pow(float(i) / 65535.0f, e);
        // Only a control outside the brightness match's range (a base at or
        // below 0) can leave 0..65535; NaN counts as 0.
        table[i] = uint16_t(int32_t(v >= 0.0f ? std::min(v, 65535.0f) : 0.0f));
    }
    // Three samples per pixel. Every source value indexes the table directly, so all 16-bit values
    // are covered.
    const int64_t count = int64_t(width) * height * 3;
    for (int64_t i = 0; i < count; ++i)
        destination[i] = table[source[i]];
    std::free(table);
    return MP_SUCCESS;
}
