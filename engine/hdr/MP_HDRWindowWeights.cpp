// HDR merge weight maps weighed by the local detail in a window around each
// pixel: luminance detail, per-channel detail and mean luminance contrast.
#include "MP_HDRWeights.h"

#include "MP_Curves.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kInv65535 = 1.0f / 65535.0f;

// Window geometry and the planes of the running kernel.
struct SWindowJob {
    // Radius rounded down to a multiple of the step, but at least 1.
    int32_t r = 1;                   // window radius
    // Sampling step of the mean-contrast window in both directions; the detail window sums every
    // pixel.
    int32_t s = 1;                   // loop step
    // One float per pixel, in the first half of the scratch block.
    float* D = nullptr;              // detail plane
    // S[x] = D[x] + .. + D[x + 3] of the same row, in the second half of the block; written only
    // when r > 1.
    float* S = nullptr;              // four-sum plane
    // One luminance index per pixel for the mean-contrast kernel.
    uint16_t* L = nullptr;           // luminance index plane
    int64_t wr = 0, wg = 0, wb = 0;  // luminance weights, 14-bit fixed point
};
SWindowJob s_win;

// Luminance index to tone-curved level times 65535, used by the luminance detail.
float s_T1[65536];
// Channel value to curved integer level, used by the per-channel detail.
int32_t s_IT[65536];
// Final scale by mean index: 0.2 W times the day/night factor.
float s_N[65536];
// Luminance index to curved level index with exponent g.
int32_t s_LP[65536];
// 2 * 65535 + 1 entries, so s_PD can be read at any difference of two indices, -65535..65535.
int32_t s_PDstore[2 * 65535 + 1];
int32_t* const s_PD = s_PDstore + 65535;  // read with a signed difference
// W times the day/night factor of the curved level, indexed by luminance index.
float s_DN[65536];

// trunc(v * 65535) bounded to a table index (NaN counts as 0).
inline int32_t LevelIndex(float v)
{
    const float x = v * 65535.0f;
    // NaN and negatives fail this test and give 0. Example: v = 0.5 gives 32767.5, truncated to
    // 32767.
    if (!(x > 0.0f))
        return 0;
    return x >= 65535.0f ? 65535 : int32_t(x);
}

inline float PowF(double base, double e) { return float(std::pow(base, e)); }

inline int32_t LumIndex(const uint16_t* px)
{
    // The same 14-bit luminance as the table kernels; the mask keeps the index in 0..65535 for any
    // sum.
    const int64_t s = px[0] * s_win.wr + px[1] * s_win.wg + px[2] * s_win.wb;
    return int32_t((s >> 14) & 0xFFFF);
}

inline int32_t MeanIndex(const uint16_t* px)
{
    // 5461/16384 is about one third. White (65535 each) gives 196605 * 5461 >> 14 = 65531, and the
    // product stays within int32.
    return ((int32_t(px[0]) + px[1] + px[2]) * 5461) >> 14;
}

// Radius and step of the window; the radius is kept within the width table.
void SetWindow(const MP_Params* p)
{
    const double r0d = double(MP_ReadHDRControls(p).radius) * 50.0 *
                       double(p->previewscalingfactor) * double(p->unit_kernel_multiplier);
    // A NaN or non-positive product gives 0. The cap keeps ky inside the lx table that RowSpan
    // reads.
    const int32_t r0 = r0d > 0.0 ? int32_t(std::min(r0d, double(MP_MAX_KERNEL_HEIGHT))) : 0;
    const int32_t loopstep = std::clamp(p->loopstep, 0, 1 << 20);
    const int32_t s = std::max(1, MP_calcLoopstep(loopstep, r0, p->cpu_loopstep_mulitplier));
    s_win.s = s;
    // Example: r0 = 7 with s = 3 gives r = 6; r0 = 2 with s = 3 gives max(1, 0) = 1, which selects
    // the radius-1 paths.
    s_win.r = std::max(1, r0 - r0 % s);
    s_win.wr = MP_HDRFixedWeight(p->lumr, 16383.0f);
    s_win.wg = MP_HDRFixedWeight(p->lumg, 16383.0f);
    s_win.wb = MP_HDRFixedWeight(p->lumb, 16383.0f);
}

// Clipped column range [x1, x2] of window row ky at column x.
inline void RowSpan(int32_t ky, int32_t x, int32_t w, int32_t& x1, int32_t& x2)
{
    // lx holds a half-width per window row, indexed from its middle entry; this is in range
    // because |ky| <= r <= MP_MAX_KERNEL_HEIGHT.
    const int32_t lx = g_hdrJob.head.params->lx[MP_MAX_KERNEL_HEIGHT + ky];
    // Clipping keeps x + x1 >= 0 and x + x2 <= w - 1.
    x1 = std::max(-lx, -x);
    x2 = std::min<int32_t>(lx, w - 1 - x);
}

// ---------------------------------------------------------------------------
// Detail kernels
// ---------------------------------------------------------------------------

void Detail_Lut(TaskFuncParams tfp)
{
    // The luminance detail curves levels with sqrt(g); s_N depends on the mean index i / 65535.
    const float e = float(std::sqrt(double(g_hdrJob.g)));
    const float dn = g_hdrJob.dn, W = g_hdrJob.W;
    for (int32_t i = tfp.begin; i < tfp.end; ++i) {
        s_T1[i] = MP_Pow(MP_HDRLevel(i), e) * 65535.0f;
        s_N[i] = (1.0f - MP_Fabs(dn - float(i) / 65535.0f)) * 0.2f * W;
    }
}

void RgbDetail_Lut(TaskFuncParams tfp)
{
    // The per-channel detail uses exponent g^1.5. The integer table keeps the channel differences
    // integer.
    const float e = float(std::pow(double(g_hdrJob.g), 1.5));
    const float dn = g_hdrJob.dn, W = g_hdrJob.W;
    for (int32_t i = tfp.begin; i < tfp.end; ++i) {
        s_IT[i] = LevelIndex(PowF(i / 65535.0, e));
        s_N[i] = (1.0f - MP_Fabs(dn - float(i) / 65535.0f)) * 0.2f * W;
    }
}

// Pixel offsets of the four neighbours, clipped to the image.
struct SNeighbours {
    const uint16_t* n[4];
};

inline SNeighbours Neighbours(const uint16_t* img, int64_t w, int64_t h, int64_t x, int64_t y)
{
    // At a border the missing neighbour is the pixel itself, so it adds a zero difference.
    const int64_t up = y > 0 ? y - 1 : y, down = y + 1 < h ? y + 1 : y;
    const int64_t left = x > 0 ? x - 1 : x, right = x + 1 < w ? x + 1 : x;
    return {{img + 3 * (up * w + x), img + 3 * (down * w + x), img + 3 * (y * w + left),
             img + 3 * (y * w + right)}};
}

inline float LumDetail(const uint16_t* img, int64_t w, int64_t h, int64_t x, int64_t y)
{
    const SNeighbours nb = Neighbours(img, w, h, x, y);
    // The sum of squared differences between the curved luminance of the pixel and of its four
    // neighbours.
    const float c = s_T1[LumIndex(img + 3 * (y * w + x))];
    float d = 0.0f;
    for (const uint16_t* n : nb.n) {
        const float t = s_T1[LumIndex(n)] - c;
        d += t * t;
    }
    return d;
}

inline float RgbDetail(const uint16_t* img, int64_t w, int64_t h, int64_t x, int64_t y)
{
    const SNeighbours nb = Neighbours(img, w, h, x, y);
    const uint16_t* c = img + 3 * (y * w + x);
    int32_t d = 0;
    // For each neighbour the largest channel difference of curved levels is taken; the four maxima
    // are summed.
    for (const uint16_t* n : nb.n) {
        int32_t m = 0;
        for (int32_t ch = 0; ch < 3; ++ch)
            m = std::max(m, std::abs(s_IT[n[ch]] - s_IT[c[ch]]));
        d += m;
    }
    return float(d);
}

template <bool Rgb>
void Detail_Rows(TaskFuncParams tfp)
{
    const int64_t w = g_hdrJob.head.width, h = g_hdrJob.head.height;
    const uint16_t* img = g_hdrJob.head.source;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        // A row's D depends only on the source, so row tasks write disjoint rows.
        float* D = s_win.D + y * w;
        for (int64_t x = 0; x < w; ++x)
            D[x] = Rgb ? RgbDetail(img, w, h, x, y) : LumDetail(img, w, h, x, y);
        // Only Detail_Window reads S, and it runs only when r > 1.
        if (s_win.r <= 1)
            continue;
        float* S = s_win.S + y * w;
        // The last three columns of S stay unwritten. RowSum reads S[x] only when x + 3 <= x2 <= w
        // - 1.
        for (int64_t x = 0; x + 3 < w; ++x)
            S[x] = D[x] + D[x + 1] + D[x + 2] + D[x + 3];
    }
}

inline uint16_t DetailWeight(float sum, const uint16_t* px)
{
    // sqrt(sum * k * k) is sqrt(sum) / 65535, scaled by s_N of the pixel's mean index.
    const float v = std::sqrt(sum * kInv65535 * kInv65535) * s_N[MeanIndex(px)];
    return MP_HDRStoreWeight(v);
}

// Sum of D over columns x1..x2 of one row: runs of four from S, the rest single.
inline float RowSum(const float* D, const float* S, int32_t x1, int32_t x2)
{
    float sum = 0.0f;
    int32_t x = x1;
    // Example x1 = 2, x2 = 8: S[2] covers 2..5, then 6 + 3 > 8, so D[6], D[7] and D[8] are added
    // singly.
    for (; x + 3 <= x2; x += 4)
        sum += S[x];
    for (; x <= x2; ++x)
        sum += D[x];
    return sum;
}

void Detail_Window(TaskFuncParams tfp)
{
    // Reads D and S of rows up to r away, so the whole detail pass must be done first.
    const int32_t w = g_hdrJob.head.width, h = g_hdrJob.head.height, r = s_win.r;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        const uint16_t* in = g_hdrJob.head.source + int64_t(y) * w * 3;
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        const int32_t y1 = std::max(-r, -y), y2 = std::min(r, h - 1 - y);
        for (int32_t x = 0; x < w; ++x) {
            float sum = 0.0f;
            for (int32_t ky = y1; ky <= y2; ++ky) {
                int32_t x1, x2;
                RowSpan(ky, x, w, x1, x2);
                const int64_t row = int64_t(y + ky) * w;
                sum += RowSum(s_win.D + row, s_win.S + row, x + x1, x + x2);
            }
            out[x] = DetailWeight(sum, in + 3 * x);
        }
    }
}

// Radius-1 window of the two detail kernels: the pixel and its four neighbours.
void MP_calcPixelHDRdetail_Rows2(TaskFuncParams tfp)
{
    // A plus-shaped window. At a border the pixel's own D stands in for the missing neighbour and
    // counts twice.
    const int64_t w = g_hdrJob.head.width, h = g_hdrJob.head.height;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        const float* D = s_win.D + y * w;
        const float* U = y > 0 ? D - w : D;
        const float* B = y + 1 < h ? D + w : D;
        const uint16_t* in = g_hdrJob.head.source + y * w * 3;
        uint16_t* out = g_hdrJob.head.destination + y * w;
        for (int64_t x = 0; x < w; ++x) {
            const int64_t l = x > 0 ? x - 1 : x, rr = x + 1 < w ? x + 1 : x;
            const float sum = D[x] + D[l] + D[rr] + U[x] + B[x];
            out[x] = DetailWeight(sum, in + 3 * x);
        }
    }
}

int32_t RunDetail(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p, bool rgb)
{
    const MP_FrameStart s = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!s.run)
        return s.result;
    SetWindow(p);
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    // pixels * 8 bytes is two float planes: D, then S.
    float* block = static_cast<float*>(MP_GetScratchBuffer(pixels * 8));
    if (!block)
        return -1;
    s_win.D = block;
    s_win.S = block + pixels;
    // Tables first, then detail rows, then the window sums. Each pass reads what the previous one
    // wrote across rows, so the order cannot change.
    MP_RunTablePass(rgb ? RgbDetail_Lut : Detail_Lut, g_hdrTask);
    MP_HDRRunRows(rgb ? Detail_Rows<true> : Detail_Rows<false>, w, h);
    // r <= 1 takes the plus-shaped path, which ignores S and lx.
    MP_HDRRunRows(s_win.r <= 1 ? MP_calcPixelHDRdetail_Rows2 : Detail_Window, w, h);
    return MP_SUCCESS;
}

// ---------------------------------------------------------------------------
// Mean luminance contrast
// ---------------------------------------------------------------------------

void Linear_Lum(TaskFuncParams tfp)
{
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        const uint16_t* in = g_hdrJob.head.source + int64_t(y) * w * 3;
        uint16_t* L = s_win.L + int64_t(y) * w;
        for (int64_t x = 0; x < w; ++x)
            L[x] = uint16_t(LumIndex(in + 3 * x));
    }
}

void Linear_Lut(TaskFuncParams tfp)
{
    // bp and g stay in double for PowF.
    const double bp = g_hdrJob.bp, g = g_hdrJob.g;
    const float dn = g_hdrJob.dn, W = g_hdrJob.W;
    for (int32_t i = tfp.begin; i < tfp.end; ++i) {
        // s_PD[d] = (|d| / 65535)^bp as an index. It is stored for both signs so the contrast
        // loops can read it with a signed difference.
        const int32_t pd = LevelIndex(PowF(i / 65535.0, bp));
        s_PD[i] = pd;
        s_PD[-i] = pd;
        s_LP[i] = LevelIndex(PowF(i / 65535.0, g));
        // Built from the curved level s_LP[i], so s_DN[L] equals the window path's day/night
        // weight at h0 = s_LP[L].
        s_DN[i] = W * (1.0f - MP_Fabs(dn - float(s_LP[i]) / 65535.0f));
    }
}

void Linear_Window(TaskFuncParams tfp)
{
    const int32_t w = g_hdrJob.head.width, h = g_hdrJob.head.height, r = s_win.r, s = s_win.s;
    const float dn = g_hdrJob.dn, W = g_hdrJob.W;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        const int32_t y1 = std::max(-r, -y), y2 = std::min(r, h - 1 - y);
        for (int32_t x = 0; x < w; ++x) {
            const int32_t h0 = s_LP[s_win.L[int64_t(y) * w + x]];
            int64_t msum = 0, n = 0;
            // Rows and columns are sampled every s pixels from the clipped start; n counts the
            // samples.
            for (int32_t ky = y1; ky <= y2; ky += s) {
                int32_t x1, x2;
                RowSpan(ky, x, w, x1, x2);
                const uint16_t* L = s_win.L + int64_t(y + ky) * w + x;
                for (int32_t kx = x1; kx <= x2; kx += s, ++n)
                    msum += s_PD[s_LP[L[kx]] - h0];
            }
            float v = 0.0f;
            // With no sample v stays 0 and stores as 1.
            if (n > 0) {
                const float dayNight = 1.0f - MP_Fabs(dn - float(h0) * kInv65535);
                // Each s_PD entry is at most 65535, so msum / 65535 / n lies in 0..1. Example: W =
                // 1, dn = 0, h0 = 0 gives v = mean s_PD / 65535.
                v = W * ((float(msum) * kInv65535) * dayNight) / float(n);
            }
            out[x] = MP_HDRStoreWeight(v);
        }
    }
}

void Linear_Rows2(TaskFuncParams tfp)
{
    const int64_t w = g_hdrJob.head.width, h = g_hdrJob.head.height;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        const uint16_t* L = s_win.L + y * w;
        const uint16_t* U = y > 0 ? L - w : L;
        const uint16_t* B = y + 1 < h ? L + w : L;
        uint16_t* out = g_hdrJob.head.destination + y * w;
        for (int64_t x = 0; x < w; ++x) {
            const int64_t l = x > 0 ? x - 1 : x, rr = x + 1 < w ? x + 1 : x;
            const int32_t h0 = s_LP[L[x]];
            // At borders a neighbour repeats the centre and adds s_PD[0].
            const int32_t K = s_PD[s_LP[L[rr]] - h0] + s_PD[s_LP[L[l]] - h0] +
                              s_PD[s_LP[B[x]] - h0] + s_PD[s_LP[U[x]] - h0];
            // s_DN[L[x]] is the centre's day/night weight, the same one the window path computes
            // from h0.
            out[x] = MP_HDRStoreWeight(float(K) * 6.103888e-05f * s_DN[L[x]]);
        }
    }
}

}  // namespace

int32_t MP_calcPixelHDRdetail(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* p)
{
    return RunDetail(w, h, src, dst, p, false);
}

int32_t MP_calcPixelHDRrgbdetail(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* p)
{
    return RunDetail(w, h, src, dst, p, true);
}

int32_t MP_calcPixelHDRlinear(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* p)
{
    const MP_FrameStart s = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!s.run)
        return s.result;
    SetWindow(p);
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    // pixels * 2 bytes is one 16-bit luminance plane.
    s_win.L = static_cast<uint16_t*>(MP_GetScratchBuffer(pixels * 2));
    if (!s_win.L)
        return -1;
    // The luminance pass reads no table; the table pass must still come before the window pass.
    MP_HDRRunRows(Linear_Lum, w, h);
    MP_RunTablePass(Linear_Lut, g_hdrTask);
    MP_HDRRunRows(s_win.r <= 1 ? Linear_Rows2 : Linear_Window, w, h);
    return MP_SUCCESS;
}
