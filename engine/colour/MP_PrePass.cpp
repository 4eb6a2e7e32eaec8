// Combined import pre-pass: a light 3x3 luminance smoothing, a darkening of
// the shadows, white factors and two 3x3 colour matrices in one pass over a
// freshly converted image. No layer, no geometry, no progress.
//
// Rows: 0 smoothing strength s (negative: off), 1 shadow strength U,
// 2 white factors (wR, wG, wB), 3 first matrix A, 4 second matrix B (row by
// row). The result goes into the scratch buffer and is copied to the
// destination at the end, so source and destination may be one image.
#include "MP_PrePass.h"

#include "MP_Kernels.h"

#include "MP_Maths.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"

#include <cmath>
#include <cstring>

namespace {

SColourJobContext g_job;
SCombinedPrePassControls g_controls;  // the running pre-pass's controls

// Slots of the job context.
enum ESlot { kStrength, kWhiteR, kWhiteG, kWhiteB, kShadow };

// Values every task derives once from the context and the block.
struct SPrePassSetup {
    int32_t lR, lG, lB;         // 14-bit luminance weights (x 16383)
    float lumR, lumG, lumB;     // float luminance weights
    float s;                    // smoothing strength
    float gamma;                // gate slope (1 - s^4) x 10 + 1
    float mix;                  // s^0.25
    float U;                    // shadow strength
    float gainR, gainG, gainB;  // mean factor minus each white factor
    float A[9];
    float B[9];
    bool panorama;

    SPrePassSetup(const SColourJobContext& c, const MP_Params& p)
    {
        lR = int32_t(p.lumr * 16383.0f);
        lG = int32_t(p.lumg * 16383.0f);
        lB = int32_t(p.lumb * 16383.0f);
        lumR = p.lumr;
        lumG = p.lumg;
        lumB = p.lumb;
        s = c.f[kStrength];
        gamma = (1.0f - std::pow(s, 4.0f)) * 10.0f + 1.0f;
        mix = std::pow(s, 0.25f);
        U = c.f[kShadow];
        const float mean = (c.f[kWhiteR] + c.f[kWhiteG] + c.f[kWhiteB]) * 0.33333f + 1.0f;
        gainR = mean - c.f[kWhiteR];
        gainG = mean - c.f[kWhiteG];
        gainB = mean - c.f[kWhiteB];
        std::memcpy(A, g_controls.A, sizeof(A));
        std::memcpy(B, g_controls.B, sizeof(B));
        panorama = c.n[0] != 0;
    }
};

inline int32_t WindowLum(const SPrePassSetup& k, const uint16_t* px)
{
    // In 64 bits: weights summing above 1 (up to 3) overflow 32.
    return int32_t((int64_t(k.lR) * px[0] + int64_t(k.lG) * px[1] + int64_t(k.lB) * px[2]) >> 14);
}

// Sum, count and range of the 14-bit luminances of the 3x3 window of (x, y):
// rows outside the image left out, columns left out or (panorama) wrapped.
struct SWindowStats {
    int32_t sum = 0, count = 0, lo = 0, hi = 0;
};

SWindowStats Window3(const SPrePassSetup& k, const SColourJobContext& c, int32_t x, int32_t y)
{
    int32_t cols[3];
    int32_t nc = 0;
    for (int32_t dx = -1; dx <= 1; ++dx) {
        int32_t xx = x + dx;
        if (xx < 0 || xx >= c.width) {
            if (!k.panorama)
                continue;
            xx = xx < 0 ? xx + c.width : xx - c.width;
            if (xx < 0 || xx >= c.width)
                continue;  // an image narrower than the window
        }
        cols[nc++] = xx;
    }
    SWindowStats st;
    st.lo = 0x7FFFFFFF;
    st.hi = -1;
    for (int32_t yy = y - 1; yy <= y + 1; ++yy) {
        if (yy < 0 || yy >= c.height)
            continue;
        const uint16_t* row = c.source + size_t(yy) * size_t(c.width) * 3;
        for (int32_t i = 0; i < nc; ++i) {
            const int32_t n = WindowLum(k, row + size_t(cols[i]) * 3);
            st.sum += n;
            ++st.count;
            st.lo = n < st.lo ? n : st.lo;
            st.hi = n > st.hi ? n : st.hi;
        }
    }
    return st;
}

// Smoothing towards the window's mean luminance, gated by its range.
inline void Smooth(const SPrePassSetup& k, const SWindowStats& st, float* v)
{
    if (st.hi - st.lo < 1)
        return;
    const int32_t N =
        int32_t(65535.0f * ((k.lumG * v[1] + k.lumR * v[0] + k.lumB * v[2]) * MP_INV65535));
    const float q = 1.0f - MP_FMin((float(st.hi - st.lo) * MP_INV65535) * k.gamma, 1.0f);
    const float ratio =
        ((float(st.sum) / float(st.count)) * MP_INV65535) / (float(N) * MP_INV65535 + 0.001f);
    for (int32_t i = 0; i < 3; ++i)
        v[i] = k.mix * (q * (ratio * v[i]) + (1.0f - q) * v[i]) + (1.0f - k.mix) * v[i];
}

// Shadows pulled towards black with weight U x J below luminance 0.5.
inline void Shadows(const SPrePassSetup& k, float* v)
{
    const float L = (k.lumG * v[1] + k.lumR * v[0] + k.lumB * v[2]) * MP_INV65535;
    if (!(L < 0.5f))
        return;
    const float t = 2.0f * (0.5f - L);
    const float J = t * t;
    for (int32_t i = 0; i < 3; ++i)
        v[i] = v[i] * (1.0f - k.U) + k.U * (v[i] * (1.0f - J) + J * L);
}

inline void Matrix(const float* m, float* v)
{
    const float a = m[0] * v[0] + m[1] * v[1] + m[2] * v[2];
    const float b = m[3] * v[0] + m[4] * v[1] + m[5] * v[2];
    const float c = m[6] * v[0] + m[7] * v[1] + m[8] * v[2];
    v[0] = a;
    v[1] = b;
    v[2] = c;
}

inline uint16_t Store16(float v)
{
    v = v > 0.0f ? v : 0.0f;  // NaN gives 0
    v = v < 65535.0f ? v : 65535.0f;
    return uint16_t(int32_t(v));
}

void PrePass_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    const SPrePassSetup k(c, *t.params);
    const bool smooth = k.s >= 0.0f;
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            float v[3] = {float(s[0]), float(s[1]), float(s[2])};
            if (smooth)
                Smooth(k, Window3(k, c, x, y), v);
            Shadows(k, v);
            v[0] *= k.gainR;
            v[1] *= k.gainG;
            v[2] *= k.gainB;
            Matrix(k.A, v);
            Matrix(k.B, v);
            d[0] = Store16(v[0]);
            d[1] = Store16(v[1]);
            d[2] = Store16(v[2]);
        }
    }
}

}  // namespace

void MP_calcPixelCombinedPrePass_Rows(TaskFuncParams t) { PrePass_Rows(t); }

SCombinedPrePassControls MP_ReadCombinedPrePassControls(const MP_Params* params)
{
    SCombinedPrePassControls c;
    c.strength = params->p[0][0];
    c.shadow = params->p[1][0];
    std::memcpy(c.white, params->p[2], sizeof(c.white));
    std::memcpy(c.A, params->p[3], sizeof(c.A));
    std::memcpy(c.B, params->p[4], sizeof(c.B));
    return c;
}

int32_t MP_calcPixelCombinedPrePass(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    (void)sbpp;
    (void)dbpp;
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    // The worker writes three 16-bit channels whatever the declared size.
    const uint64_t bytes = uint64_t(MP_PixelCount(w, h)) * 6;
    auto* work = static_cast<uint16_t*>(MP_GetScratchBuffer(bytes));
    if (!work)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, work, params, -1);
    c.radius = 1;
    g_controls = MP_ReadCombinedPrePassControls(params);
    c.f[kStrength] = g_controls.strength;
    c.f[kShadow] = g_controls.shadow;
    c.f[kWhiteR] = g_controls.white[0];
    c.f[kWhiteG] = g_controls.white[1];
    c.f[kWhiteB] = g_controls.white[2];
    c.n[0] = MP_GetPanoramaMode() != 0 ? 1 : 0;
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    MP_RunRowBands(MP_calcPixelCombinedPrePass_Rows, t, w, h, -1);
    std::memcpy(dst, work, size_t(bytes));
    return MP_SUCCESS;
}
