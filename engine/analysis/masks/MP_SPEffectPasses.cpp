// The twelve local adjustments of the selective effects.
#include "MP_State.h"
#include "analysis/masks/MP_SPJob.h"

#include <cmath>

namespace {

inline float toUnit(uint16_t c) { return float(c) / 65535.0f; }

// Float weight a = ((k x M) >> 14) / 65535.
inline float floatWeight(int32_t k, int32_t M) { return float((int64_t(k) * M) >> 14) / 65535.0f; }

// 14-bit weight w = (k x M) >> 16.
inline int32_t intWeight(int32_t k, int32_t M) { return int32_t((int64_t(k) * M) >> 16); }

inline uint16_t clamp16(int32_t v) { return uint16_t(v < 0 ? 0 : (v > 65535 ? 65535 : v)); }

// Fills the job record that every row worker reads back through MP_SPJob(), so it must run before
// MP_SPRunRegion. The mask plane is the k-th effect mask of the parameter record. j.k is the
// strength from MP_SPStrength, which the workers combine with each pixel's mask value M.
void prepare(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r, const int32_t* cols,
             const int32_t* rows, const uint16_t* scratch, float intensity)
{
    SSPJob& j = MP_SPJob();
    j.rec = p;
    j.maskPlane = static_cast<const uint16_t*>(p->values[mp_sp::effectMask(k)].ptr);
    j.cols = cols;
    j.rows = rows;
    j.region = r;
    j.plane = scratch;
    j.intensity = intensity;
    j.k = MP_SPStrength(intensity);
}

// The intensity comes from the record's effect-intensity slot for k. Workers that never use the
// plane get a null scratch here.
void run(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r, const int32_t* cols,
         const int32_t* rows, const uint16_t* scratch, MP_TaskFunc worker)
{
    prepare(p, k, r, cols, rows, scratch, p->values[mp_sp::effectIntensity(k)].f);
    MP_SPRunRegion(worker);
}

// Details and Details_Neg: the new brightness ratio D' from the factor s.
inline void applyDetailFactor(uint16_t* c, const float v[3], float D, float s)
{
    // Each channel is scaled by s and clamped to 1, and the mean of the results becomes the new
    // brightness. Dividing it by the old brightness D gives d2, which scales all three channels by
    // one amount so their ratios are kept. Example: v = {0.5, 0.5, 0.5}, D = 0.5, s = 1.2 gives
    // sum 1.8, d2 = 0.6 / 0.501 ≈ 1.198 and channels ≈ 0.599. The 0.001 keeps the divisor above
    // zero.
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
        sum += std::clamp(v[i] * s, 0.0f, 1.0f);
    const float d2 = sum / 3.0f / (D + 0.001f);
    for (int i = 0; i < 3; ++i)
        c[i] = MP_StoreSample(v[i] * d2);
}

// Each channel is floored at one step (1/65535), so the returned mean D is never zero for the
// detail formulas.
inline float loadDetailChannels(const uint16_t* c, float v[3])
{
    for (int i = 0; i < 3; ++i)
        v[i] = std::max(toUnit(c[i]), 1.0f / 65535.0f);
    return (v[0] + v[1] + v[2]) / 3.0f;
}

}  // namespace

// Moves the pixel towards the original image by the 14-bit weight w. Example: w = 8192 gives half
// original, half current.
void MP_SPOriginalBlend_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    const int32_t iw = j.rec->imageWidth;
    const uint16_t* orig = j.rec->original;
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t x, int32_t y, int32_t M) {
        // When k x M is at most 65535, w = (k x M) >> 16 would be 0, so the pixel stays unchanged.
        if (int64_t(j.k) * M <= 65535)
            return;
        const int32_t w = intWeight(j.k, M);
        const uint16_t* o = orig + (int64_t(y) * iw + x) * 3;
        for (int i = 0; i < 3; ++i)
            c[i] = uint16_t((w * o[i] + (16384 - w) * c[i]) >> 14);
    });
}

// Mixes each channel with (0.999 v)^4 by the weight a. Example: v = 0.5, a = 1 gives about 0.062.
void MP_SPExpose_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t, int32_t, int32_t M) {
        const float a = floatWeight(j.k, M);
        for (int i = 0; i < 3; ++i) {
            const float v = toUnit(c[i]);
            const float q = 0.999f * v;
            c[i] = MP_StoreSample(a * (q * q * q * q) + (1.0f - a) * v);
        }
    });
}

void MP_SPExposeNeg_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    const float* root = MP_GetFourthRootTable();
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t, int32_t, int32_t M) {
        const float a = floatWeight(j.k, M);
        for (int i = 0; i < 3; ++i) {
            const float v = toUnit(c[i]);
            // The table index is 65535 x (0.001 + 0.999 v), so it is at least 65 even for black
            // channels.
            const float q = root[int32_t(65535.0f * (0.001f + 0.999f * v))];
            c[i] = MP_StoreSample(a * q + (1.0f - a) * v);
        }
    });
}

// Pushes each channel away from the grey mean o by twice its weighted distance, then clamps.
// Example: c = {40000, 30000, 20000}, w = 8192, o = 30000 gives {50000, 30000, 10000}.
void MP_SPColorIntensity_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t, int32_t, int32_t M) {
        const int32_t w = intWeight(j.k, M);
        const int32_t o = (c[0] + c[1] + c[2]) / 3;
        for (int i = 0; i < 3; ++i)
            c[i] = clamp16(c[i] + 2 * (((c[i] - o) * w) >> 14));
    });
}

// Blends each channel towards the grey mean o by w / 16384.
void MP_SPColorIntensityNeg_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t, int32_t, int32_t M) {
        const int32_t w = intWeight(j.k, M);
        const int32_t o = (c[0] + c[1] + c[2]) / 3;
        for (int i = 0; i < 3; ++i)
            c[i] = uint16_t((o * w + (16384 - w) * c[i]) >> 14);
    });
}

// Replaces the fraction h of the pixel with the original colour rescaled to the current channel
// sum. The result's channel sum is then c0 + c1 + c2 (1 - h) + h (c0 + c1 + c2), which equals the
// current sum: brightness stays while the channel proportions move towards the original's. Pixels
// whose w would be 0 are skipped.
void MP_SPColorShift_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    const int32_t iw = j.rec->imageWidth;
    const uint16_t* orig = j.rec->original;
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t x, int32_t y, int32_t M) {
        if (int64_t(j.k) * M < 65536)
            return;
        const float h = 4.0f * float(intWeight(j.k, M)) / 65535.0f;
        const uint16_t* o = orig + (int64_t(y) * iw + x) * 3;
        const float f =
            h * (float(c[0] + c[1] + c[2]) + 0.001f) / (float(o[0] + o[1] + o[2]) + 0.001f);
        for (int i = 0; i < 3; ++i)
            c[i] =
                uint16_t(int32_t(std::min(65535.0f, float(c[i]) * (1.0f - h) + float(o[i]) * f)));
    });
}

// Here the plane holds one value per pixel. Its 3 x 3 minimum and maximum are taken with the
// window cut at the image edges, and one factor built from them scales all three channels.
void MP_SPSharpen_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    const int32_t iw = j.rec->imageWidth, ih = j.rec->imageHeight;
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t x, int32_t y, int32_t M) {
        const int32_t L = j.plane[int64_t(y) * iw + x];
        int32_t lo = 65535, hi = 0;
        for (int32_t ny = std::max(0, y - 1); ny <= std::min(ih - 1, y + 1); ++ny)
            for (int32_t nx = std::max(0, x - 1); nx <= std::min(iw - 1, x + 1); ++nx) {
                const int32_t v = j.plane[int64_t(ny) * iw + nx];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        // A flat neighbourhood gives no factor, and L <= 0 would divide by zero in tr.
        if (lo >= hi || L <= 0)
            return;
        const float a = floatWeight(j.k, M);
        // s grows with the local range hi - lo and is capped at 1.5. The factor is 1 - s + s x tr,
        // blended with 1 by the weight a.
        const float s = std::min(1.5f, float(hi - lo) * 0.00045777066f);
        const float tr = 65535.0f * float(L - lo / 2) / (float(hi / 2 - lo / 2 + 32768) * float(L));
        const float factor = (1.0f - s + s * tr) * a + (1.0f - a);
        for (int i = 0; i < 3; ++i)
            c[i] = MP_StoreSample(toUnit(c[i]) * factor);
    });
}

// Unlike Sharpen and Details, this pass reads the plane as three values per pixel. It blends
// towards that plane by w / 16384.
void MP_SPBlur_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    const int32_t iw = j.rec->imageWidth;
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t x, int32_t y, int32_t M) {
        const int32_t w = intWeight(j.k, M);
        const uint16_t* b = j.plane + (int64_t(y) * iw + x) * 3;
        for (int i = 0; i < 3; ++i)
            c[i] = uint16_t((c[i] * (16384 - w) + w * b[i]) >> 14);
    });
}

void MP_SPDetails_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    const int32_t iw = j.rec->imageWidth;
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t x, int32_t y, int32_t M) {
        const float a = floatWeight(j.k, M);
        float v[3];
        const float D = loadDetailChannels(c, v);
        // F is the inverse of the single-value plane at this pixel, so D x F compares the pixel's
        // brightness with it. g applies that ratio twice, each time blended by a.
        const float F = 1.0f / (0.001f + toUnit(j.plane[int64_t(y) * iw + x]));
        const float g1 = 1.0f - a + a * D * F;
        const float g = g1 * (1.0f - a + a * F * D * g1);
        const float H = std::min(1.0f, D * g);
        // i peaks at 1 for D = 0.5 and falls to 0 at D = 0 or 1. Example: D = 0.25 gives 0.75. jj
        // lowers the effect where the capped brightness H moves far from D.
        const float i = 1.0f - 4.0f * (0.5f - D) * (0.5f - D);
        const float jj = 1.0f - std::fabs(D - H);
        const float s = 1.0f - i + i * (1.0f - jj + jj * g);
        applyDetailFactor(c, v, D, s);
    });
}

void MP_SPDetailsNeg_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    const int32_t iw = j.rec->imageWidth;
    // This pass ignores j.k and uses its own strength, taken from three quarters of the intensity.
    const int32_t k = MP_SPStrength(j.intensity * 0.75f);
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t x, int32_t y, int32_t M) {
        const float a = floatWeight(k, M);
        float v[3];
        const float D = loadDetailChannels(c, v);
        // e is a tent over brightness: 1 at D = 0.5, 0.5 at D = 0.25, 0 at D = 0 or 1.
        const float e = 1.0f - 2.0f * std::fabs(0.5f - D);
        const float F = 1.0f / (0.001f + toUnit(j.plane[int64_t(y) * iw + x]));
        const float H = 1.0f + a - a * F * D;
        const float s = 1.0f - e + e * H * (1.0f + a - a * F * D * H);
        applyDetailFactor(c, v, D, s);
    });
}

// Scales each channel's distance from 32767 by (16384 + w) / 16384, then clamps. Example: w =
// 8192, c = 50000 gives 25849 + 32767 = 58616.
void MP_SPContrast_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t, int32_t, int32_t M) {
        const int32_t w = intWeight(j.k, M);
        for (int i = 0; i < 3; ++i)
            c[i] = clamp16((((w + 16384) * (c[i] - 32767)) >> 14) + 32767);
    });
}

// Shrinks each channel's distance from 32767 by (16384 - w) / 16384.
void MP_SPContrastNeg_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t, int32_t, int32_t M) {
        const int32_t w = intWeight(j.k, M);
        for (int i = 0; i < 3; ++i)
            c[i] = clamp16((((c[i] - 32767) * (16384 - w)) >> 14) + 32767);
    });
}

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------
#define MP_SP_PASS(name, worker)                                                               \
    void name(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r, const int32_t* cols, \
              const int32_t* rows)                                                             \
    {                                                                                          \
        run(p, k, r, cols, rows, nullptr, worker);                                             \
    }
// MP_SP_PASS always hands run a null scratch, so only workers that never read j.plane may use it.
// The plane passes forward their scratch plane instead.
#define MP_SP_PLANE_PASS(name, worker)                                                         \
    void name(const MP_SPEffectsParams* p, int32_t k, const SSPRegion& r, const int32_t* cols, \
              const int32_t* rows, const uint16_t* scratch)                                    \
    {                                                                                          \
        run(p, k, r, cols, rows, scratch, worker);                                             \
    }

// Each entry binds one row worker. Sharpen and Details read their scratch as one value per pixel,
// while Blur reads it as three.
MP_SP_PASS(MP_CalcSPEffects_OriginalBlend, MP_SPOriginalBlend_Rows)
MP_SP_PASS(MP_CalcSPEffects_Expose, MP_SPExpose_Rows)
MP_SP_PASS(MP_CalcSPEffects_Expose_Neg, MP_SPExposeNeg_Rows)
MP_SP_PASS(MP_CalcSPEffects_ColorIntensity, MP_SPColorIntensity_Rows)
MP_SP_PASS(MP_CalcSPEffects_ColorIntensity_Neg, MP_SPColorIntensityNeg_Rows)
MP_SP_PASS(MP_CalcSPEffects_ColorShift, MP_SPColorShift_Rows)
MP_SP_PASS(MP_CalcSPEffects_Contrast, MP_SPContrast_Rows)
MP_SP_PASS(MP_CalcSPEffects_Contrast_Neg, MP_SPContrastNeg_Rows)
MP_SP_PLANE_PASS(MP_CalcSPEffects_Sharpen, MP_SPSharpen_Rows)
MP_SP_PLANE_PASS(MP_CalcSPEffects_Blur, MP_SPBlur_Rows)
MP_SP_PLANE_PASS(MP_CalcSPEffects_Details, MP_SPDetails_Rows)
MP_SP_PLANE_PASS(MP_CalcSPEffects_Details_Neg, MP_SPDetailsNeg_Rows)
