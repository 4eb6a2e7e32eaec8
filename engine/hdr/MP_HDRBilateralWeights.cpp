// Bilateral HDR merge weight maps: each pixel of an exposure weighed by a
// measure averaged over a window, every sample weighted by its distance and
// by how close its luminance is to the centre's. Measures: local
// colourfulness, squared log-luminance differences, fourth powers of
// luminance differences, saturation and channel-maximum differences, and an
// entropy term plus a root of the luminance difference.
#include "MP_HDRWeights.h"

#include "MP_Curves.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kMaxLevel = 65535;
constexpr int32_t kMaxRadius = MP_MAX_KERNEL_HEIGHT;  // the weight table holds 500
constexpr int32_t kWeightSpan = 2 * kMaxRadius + 1;

// Spatial weight G(ky, kx) at [ky + 500][kx + 500], filled for -r..r.
float s_spatial[kWeightSpan * kWeightSpan];
// Range weight K and the powered difference PQ, index -65535..65535.
float s_rangeStore[2 * kMaxLevel + 1];
float s_powerStore[2 * kMaxLevel + 1];
float* const s_range = s_rangeStore + kMaxLevel;
float* const s_power = s_powerStore + kMaxLevel;
float s_dayNight[kMaxLevel + 1];    // D_k
int32_t s_lumPower[kMaxLevel + 1];  // IT
// Entropy kernel: P01 (index -65535..65535), H and PB2.
float s_rootStore[2 * kMaxLevel + 1];
float* const s_root = s_rootStore + kMaxLevel;
float s_entropy[kMaxLevel + 1];
float s_entropyPower[kMaxLevel + 1];
float s_dayNightFactor = 1.0f;
// Colourfulness kernel: T1 and one record per pixel.
float s_colourPower[kMaxLevel + 1];
struct SColourRecord {
    int32_t L;  // 16384-based luminance, bounded to the tables
    float C;    // the channels' deviation from L
};
SColourRecord* s_records = nullptr;
// Saturation kernel: PB (index -65535..65535), records and a luminance plane.
float s_satPowerStore[2 * kMaxLevel + 1];
float* const s_satPower = s_satPowerStore + kMaxLevel;
struct SSatRecord {
    int32_t V;  // channel maximum
    int32_t M;  // min / max x 65535, 0 for black
};
SSatRecord* s_satRecords = nullptr;
// Logarithmic kernel: P and its base-2 logarithm per level, the powered
// squares Q of the log differences, and one record per pixel.
constexpr int32_t kLogSteps = 524288;
float s_logLevel[kMaxLevel + 1];
float s_logLog[kMaxLevel + 1];
float* s_logSquares = nullptr;
struct SLogRecord {
    float P;
    float Lg;
};
SLogRecord* s_logRecords = nullptr;

struct SWindow {
    int32_t r = 1;
    int32_t s = 1;
    uint16_t* plane = nullptr;  // L', one value per pixel
};
SWindow s_win;

inline float Spatial(int32_t ky, int32_t kx)
{
    return s_spatial[(ky + kMaxRadius) * kWeightSpan + kx + kMaxRadius];
}

// The block's luminance weights in fixed point of `one` (16384 or 16383).
struct SFixedLum {
    int64_t r, g, b;
};

SFixedLum FixedLum(float one)
{
    const MP_Params* p = g_hdrJob.head.params;
    return {MP_HDRFixedWeight(p->lumr, one), MP_HDRFixedWeight(p->lumg, one),
            MP_HDRFixedWeight(p->lumb, one)};
}

// The source pixels of rows [begin, end): pixel(i, px), i the pixel's
// index and px its three samples.
template <class Pixel>
void ForEachSourcePixel(const TaskFuncParams& tfp, Pixel&& pixel)
{
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        const uint16_t* in = g_hdrJob.head.source + int64_t(y) * w * 3;
        for (int64_t x = 0; x < w; ++x)
            pixel(int64_t(y) * w + x, in + 3 * x);
    }
}

// What the window walks read once per task: the image size, the window
// radius and step, and the block (half-widths).
struct SWalk {
    int32_t w, h, r, s;
    const MP_Params* p;
};

SWalk Walk()
{
    return {g_hdrJob.head.width, g_hdrJob.head.height, s_win.r, s_win.s, g_hdrJob.head.params};
}

// Rows [begin, end) of the weight plane: out[x] = weight(x, y, i), i the
// pixel's index.
template <class Weight>
void ForEachWeight(const TaskFuncParams& tfp, Weight&& weight)
{
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x)
            out[x] = weight(x, y, int64_t(y) * w + x);
    }
}

// The window of pixel (x, y): rows ky from max(-r, -y) to min(r, h - 1 - y)
// in steps of s; in each, the columns kx within the row's half-width (held
// to 0..r) and inside the image, in steps of s; visit(ky, kx, j), j the
// sample's index.
template <class Visit>
inline void ForWindow(const SWalk& k, int32_t x, int32_t y, Visit&& visit)
{
    const int32_t ky1 = std::min(k.r, k.h - 1 - y);
    for (int32_t ky = std::max(-k.r, -y); ky <= ky1; ky += k.s) {
        const int32_t lx = std::clamp<int32_t>(k.p->lx[kMaxRadius + ky], 0, k.r);
        const int64_t at = int64_t(y + ky) * k.w + x;
        for (int32_t kx = std::max(-lx, -x), kx1 = std::min(lx, k.w - 1 - x); kx <= kx1; kx += k.s)
            visit(ky, kx, at + kx);
    }
}

// The window of radius 1: the neighbours up, left, right and down that lie
// inside the image, in that order; add(d), d the neighbour's index minus the
// pixel's.
template <class Add>
inline void ForNeighbours(const SWalk& k, int32_t x, int32_t y, Add&& add)
{
    if (y > 0)
        add(-int64_t(k.w));
    if (x > 0)
        add(-1);
    if (x + 1 < k.w)
        add(1);
    if (y + 1 < k.h)
        add(int64_t(k.w));
}

// Window radius r0 from row 0, the loop step and the radius on the step grid.
void ReadWindow(const MP_Params* p)
{
    const float r0f =
        MP_ReadHDRControls(p).radius * 50.0f * p->previewscalingfactor * p->unit_kernel_multiplier;
    const int32_t r0 = r0f > 0.0f ? int32_t(std::min(r0f, 1e9f)) : 0;
    const int32_t s = std::max(1, MP_calcLoopstep(p->loopstep, r0, p->cpu_loopstep_mulitplier));
    int32_t r = std::max(1, r0 - r0 % s);
    if (r > kMaxRadius)  // beyond the weight table: the largest window it holds
        r = kMaxRadius - kMaxRadius % s;
    s_win.r = std::max(1, r);
    s_win.s = s;
}

// G(ky, kx) = E[min(65535, trunc(t (ky^2 + kx^2)))], t = 1/r^2 in single precision.
void FillSpatialWeights(int32_t r)
{
    const float* E = MP_GetExpTable();
    const float t = float(1.0 / (double(r) * double(r)));
    for (int32_t ky = -r; ky <= r; ++ky)
        for (int32_t kx = -r; kx <= r; ++kx) {
            const int32_t i = int32_t(t * float(ky * ky + kx * kx));
            const int32_t at = (ky + kMaxRadius) * kWeightSpan + kx + kMaxRadius;
            s_spatial[at] = E[std::min(kMaxLevel, i)];
        }
}

// The tables both kernels read at entry d: K, D_k and IT.
inline void FillCommonEntry(int32_t d, float l)
{
    s_range[d] = s_range[-d] = d == 0 ? 1000.0f : 1.0f / (l + 0.001f);
    s_dayNight[d] = g_hdrJob.W * (1.0f - std::fabs(g_hdrJob.dn - l)) * s_dayNightFactor;
    const float it = float(std::pow(double(l), double(g_hdrJob.g)));
    s_lumPower[d] = MP_FloatToIntClamped(it * 65535.0f, 0, kMaxLevel, 0);
}

void QuadricTables(TaskFuncParams tfp)
{
    const float bp4 = 4.0f * g_hdrJob.bp;
    for (int32_t d = tfp.begin; d < tfp.end; ++d) {
        const float l = float(d) / 65535.0f;
        FillCommonEntry(d, l);
        const float pq = float(std::pow(double(l), double(bp4))) * s_range[d];
        s_power[d] = s_power[-d] = pq;
    }
}

void EntropyTables(TaskFuncParams tfp)
{
    const float invLn2 = 1.0f / std::log(2.0f);
    for (int32_t i = tfp.begin; i < tfp.end; ++i) {
        const float l = float(i) / 65535.0f;
        FillCommonEntry(i, l);
        s_root[i] = s_root[-i] = float(std::pow(double(l), 0.1));
        const float ln = std::log(0.999f * l + 0.001f);
        s_entropy[i] = -l * ln * invLn2;
        const float twice = float(2 * i) / 65535.0f;
        s_entropyPower[i] = float(std::pow(double(twice), double(g_hdrJob.bp)));
    }
}

// PB2 at the measure e, bounded to 0..2: index trunc(e x 32767.5).
inline float EntropyPower(float e)
{
    e = std::clamp(e, 0.0f, 2.0f);
    return s_entropyPower[int32_t(e * 32767.5f) & 0xFFFF];
}

// L' = IT[L] with L the 16384-based luminance (bounded to the table).
void LumPlane_Rows(TaskFuncParams tfp)
{
    const SFixedLum k = FixedLum(16384.0f);
    ForEachSourcePixel(tfp, [&](int64_t i, const uint16_t* px) {
        const int64_t l = (px[0] * k.r + px[1] * k.g + px[2] * k.b) >> 14;
        s_win.plane[i] = uint16_t(s_lumPower[std::clamp<int64_t>(l, 0, kMaxLevel)]);
    });
}

// The eighth root by three square roots, each in single precision.
inline uint16_t StoreEighthRoot(float v)
{
    if (!(v > 0.0f))
        return MP_HDRStoreWeight(0.0f);
    v = std::min(v, 1.0f);
    return MP_HDRStoreWeight(std::sqrt(std::sqrt(std::sqrt(v))));
}

void Quadric_Rows(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const int32_t c = s_win.plane[i];
        float sum = 0.0f, total = 0.0f;
        ForWindow(k, x, y, [&](int32_t ky, int32_t kx, int64_t j) {
            const int32_t d = c - int32_t(s_win.plane[j]);
            const float q = Spatial(ky, kx) * s_range[d];
            sum += s_power[d] * q;
            total += q;
        });
        const float v = total > 0.0f ? sum * (s_dayNight[c] / total) : 0.0f;
        return StoreEighthRoot(v);
    });
}

// Radius 1: the four neighbours up, left, right and down, clipped.
void Quadric_Rows1(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const uint16_t* px = s_win.plane + i;
        const int32_t c = px[0];
        float kr = 0.0f, pq = 0.0f;
        ForNeighbours(k, x, y, [&](int64_t n) {
            kr += s_range[c - px[n]];
            pq += s_power[c - px[n]];
        });
        // A single pixel has no neighbours: the smallest weight.
        const float v = kr > 0.0f ? s_dayNight[c] / kr * pq : 0.0f;
        return StoreEighthRoot(v);
    });
}

void Entropy_Rows(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    // The day/night control may be anything; 64 bits hold |dn - c| for any.
    const int64_t dn = MP_FloatToInt(g_hdrJob.dn * 65535.0f);
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const int32_t c = s_win.plane[i];
        float sum = 0.0f, total = 0.0f;
        ForWindow(k, x, y, [&](int32_t ky, int32_t kx, int64_t j) {
            const int32_t n = s_win.plane[j], d = c - n;
            const float u = Spatial(ky, kx) * s_range[d];
            sum += EntropyPower(s_entropy[n] + s_root[d]) * u;
            total += u;
        });
        const float dayNight = 1.0f - float(std::abs(dn - int64_t(c))) * (1.0f / 65535.0f);
        const float v = total > 0.0f ? g_hdrJob.W * ((sum * dayNight) / total) : 0.0f;
        return MP_HDRStoreWeight(std::min(v, 1.0f));
    });
}

// Radius 1: the centre and its four neighbours (clipped), the centre at
// weight K[0] x G(0, 0), the neighbours at G(0, 1) and their range weights.
void Entropy_Rows1(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    const float J = s_range[0] * Spatial(0, 0), o = Spatial(0, 1);
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const uint16_t* px = s_win.plane + i;
        const int32_t c = px[0];
        float kr = 0.0f, num = 0.0f;
        ForNeighbours(k, x, y, [&](int64_t n) {
            const int32_t v = px[n];
            const float kn = s_range[c - v];
            kr += kn;
            num += kn * EntropyPower(s_entropy[v] + s_root[c - v]);
        });
        const float numerator = EntropyPower(s_entropy[c] + s_root[0]) * J + o * num;
        const float denominator = J + o * kr;
        return MP_HDRStoreWeight(std::min(s_dayNight[c] / denominator * numerator, 1.0f));
    });
}

void ColourTables(TaskFuncParams tfp)
{
    for (int32_t i = tfp.begin; i < tfp.end; ++i) {
        FillCommonEntry(i, float(i) / 65535.0f);
        const float x = float(4 * i) / 65535.0f;
        s_colourPower[i] = float(std::pow(double(x), double(g_hdrJob.bp)));
    }
}

void ColourRecord_Rows(TaskFuncParams tfp)
{
    const SFixedLum k = FixedLum(16384.0f);
    ForEachSourcePixel(tfp, [&](int64_t i, const uint16_t* px) {
        const int64_t R = px[0], G = px[1], B = px[2];
        const int64_t L = std::clamp<int64_t>((R * k.r + G * k.g + B * k.b) >> 14, 0, kMaxLevel);
        const int64_t c = (std::abs(R - L) + std::abs(G - L) + std::abs(B - L)) >> 2;
        s_records[i] = {int32_t(L), float(c)};
    });
}

// T1 at trunc(a x C), at most 65535.
inline float ColourPower(float a, float c)
{
    const float i = std::min(a * c, 65535.0f);
    return s_colourPower[i > 0.0f ? int32_t(i) : 0];
}

// Centre luminance w0 of the centre's channels, each quotient and the sum in
// single precision.
inline float CentreLevel(const uint16_t* px, const MP_Params* p)
{
    const float r = float(px[0]) / 65535.0f, g = float(px[1]) / 65535.0f,
                b = float(px[2]) / 65535.0f;
    return p->lumr * r + p->lumg * g + p->lumb * b;
}

void Colour_Rows(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const float w0 = CentreLevel(g_hdrJob.head.source + 3 * i, k.p);
        const float a = 1.0f / (w0 + 0.001f);
        const int32_t o = std::clamp(int32_t(std::min(w0, 2.0f) * 65535.0f), 0, kMaxLevel);
        float sum = 0.0f, total = 0.0f;
        ForWindow(k, x, y, [&](int32_t ky, int32_t kx, int64_t j) {
            const SColourRecord& n = s_records[j];
            const float q = s_range[o - n.L] * Spatial(ky, kx);
            sum += ColourPower(a, n.C) * q;
            total += q;
        });
        const float dayNight = 1.0f - std::fabs(g_hdrJob.dn - w0);
        const float v = total > 0.0f ? g_hdrJob.W * ((sum * dayNight) / total) : 0.0f;
        return MP_HDRStoreWeight(v);
    });
}

// Radius 1: the four neighbours (clipped), no centre and no spatial weight.
void Colour_Rows1(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const SColourRecord* px = s_records + i;
        const int32_t c = px->L;
        const float a = s_range[c];
        float sum = 0.0f, total = 0.0f;
        ForNeighbours(k, x, y, [&](int64_t n) {
            const float m = s_range[c - px[n].L];
            sum += ColourPower(px[n].C, a) * m;
            total += m;
        });
        // A single pixel has no neighbours: the smallest weight.
        const float v = total > 0.0f ? s_dayNight[c] / total * sum : 0.0f;
        return MP_HDRStoreWeight(std::min(v, 1.0f));
    });
}

void SatTables(TaskFuncParams tfp)
{
    for (int32_t d = tfp.begin; d < tfp.end; ++d) {
        const float l = float(d) / 65535.0f;
        FillCommonEntry(d, l);
        s_satPower[d] = s_satPower[-d] = MP_Pow(l, g_hdrJob.bp);
    }
}

void SatRecord_Rows(TaskFuncParams tfp)
{
    const SFixedLum k = FixedLum(16384.0f);
    ForEachSourcePixel(tfp, [&](int64_t i, const uint16_t* px) {
        const int32_t R = px[0], G = px[1], B = px[2];
        const int32_t V = std::max({R, G, B}), lo = std::min({R, G, B});
        const int32_t M = V > 0 ? int32_t(float(lo) / float(V) * 65535.0f) : 0;
        s_satRecords[i] = {V, M};
        const int64_t L = (R * k.r + G * k.g + B * k.b) >> 14;
        s_win.plane[i] = uint16_t(std::clamp<int64_t>(L, 0, kMaxLevel));
    });
}

// The square root of v capped at 1, as a stored weight.
inline uint16_t StoreSquareRoot(float v)
{
    return MP_HDRStoreWeight(v > 0.0f ? std::sqrt(std::min(v, 1.0f)) : 0.0f);
}

void Sat_Rows(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const int32_t lc = s_win.plane[i];
        const SSatRecord c = s_satRecords[i];
        float sum = 0.0f, total = 0.0f;
        ForWindow(k, x, y, [&](int32_t ky, int32_t kx, int64_t j) {
            const float q = Spatial(ky, kx) * s_range[lc - s_win.plane[j]];
            const SSatRecord& n = s_satRecords[j];
            sum = s_satPower[n.M - c.M] * q + sum;
            sum += q * s_satPower[n.V - c.V];
            total += q;
        });
        const float v = total > 0.0f ? sum * (s_dayNight[lc] / total) : 0.0f;
        return StoreSquareRoot(v);
    });
}

// Radius 1: the plus-shaped window, the centre at K[0] x G(0, 0).
void Sat_Rows1(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    const float h0 = s_range[0] * Spatial(0, 0), o = Spatial(0, 1);
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const uint16_t* lum = s_win.plane + i;
        const SSatRecord* rec = s_satRecords + i;
        const int32_t lc = lum[0];
        const SSatRecord c = rec[0];
        float kr = 0.0f, num = 0.0f;
        ForNeighbours(k, x, y, [&](int64_t n) {
            const float kn = s_range[lc - lum[n]];
            kr += kn;
            num += kn * (s_satPower[rec[n].M - c.M] + s_satPower[rec[n].V - c.V]);
        });
        return StoreSquareRoot(s_dayNight[lc] / (h0 + o * kr) * (o * num));
    });
}

void LogTables(TaskFuncParams tfp)
{
    const float invLn2 = 1.0f / std::log(2.0f);
    for (int32_t i = tfp.begin; i < tfp.end; ++i) {
        const float P = float(std::pow(double(float(i) / 65535.0f), double(g_hdrJob.g)));
        s_logLevel[i] = P;
        s_logLog[i] = std::log(P) * invLn2;  // minus infinity for P = 0
    }
}

// Q[a] = ((a c)^2)^bp, c = 524289 / 2^38; the power left out for bp near 1.
void LogSquares(TaskFuncParams tfp)
{
    const float c = float(524289.0 / 274877906944.0);
    const float bp = g_hdrJob.bp;
    const bool linear = std::fabs(1.0f - bp) <= 0.001f;
    for (int32_t a = tfp.begin; a < tfp.end; ++a) {
        const float x = float(a) * c;
        const float sq = x * x;
        s_logSquares[a] = linear ? sq : float(std::pow(double(sq), double(bp)));
    }
}

void LogRecord_Rows(TaskFuncParams tfp)
{
    const SFixedLum k = FixedLum(16383.0f);
    ForEachSourcePixel(tfp, [&](int64_t i, const uint16_t* px) {
        const int64_t idx = ((px[0] * k.r + px[1] * k.g + px[2] * k.b) >> 14) & 0xFFFF;
        s_logRecords[i] = {s_logLevel[idx], s_logLog[idx]};
    });
}

// Q at a log difference: index abs(trunc(diff x 524287)) modulo 524288. A
// difference that is not finite (a black pixel's logarithm) gives weight 0
// and is left out by the caller.
inline float LogSquare(float diff)
{
    const int32_t j = int32_t(diff * 524287.0f);
    return s_logSquares[(j < 0 ? -int64_t(j) : int64_t(j)) % kLogSteps];
}

inline bool Finite(float x) { return x - x == 0.0f; }

// The fourth root by two square roots, capped at 1.
inline uint16_t StoreFourthRoot(float v)
{
    return MP_HDRStoreWeight(v > 0.0f ? std::sqrt(std::sqrt(std::min(v, 1.0f))) : 0.0f);
}

void Log_Rows(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const SLogRecord c = s_logRecords[i];
        float sum = 0.0f, total = 0.0f;
        ForWindow(k, x, y, [&](int32_t ky, int32_t kx, int64_t j) {
            const float diff = s_logRecords[j].Lg - c.Lg;
            if (!Finite(diff))
                return;
            const float q = Spatial(ky, kx) / (std::fabs(diff) + 0.001f);
            sum += LogSquare(diff) * q;
            total += q;
        });
        const float dayNight = 1.0f - std::fabs(g_hdrJob.dn - c.P);
        const float v = total > 0.0f ? g_hdrJob.W * ((sum * dayNight) / total) * 150.0f : 0.0f;
        return StoreFourthRoot(v);
    });
}

// Radius 1: the four neighbours (clipped), no centre and no spatial weight;
// the day/night factor only lowers pixels darker than dn.
void Log_Rows1(TaskFuncParams tfp)
{
    const SWalk k = Walk();
    ForEachWeight(tfp, [&](int32_t x, int32_t y, int64_t i) {
        const SLogRecord* px = s_logRecords + i;
        const SLogRecord c = px[0];
        float sum = 0.0f, total = 0.0f;
        ForNeighbours(k, x, y, [&](int64_t n) {
            const float d = std::fabs(px[n].Lg - c.Lg);
            if (!Finite(d))
                return;
            const float q = 1.0f / (d + 0.001f);
            sum += q * LogSquare(d);
            total += q;
        });
        const float dark = 1.0f - std::max(0.0f, g_hdrJob.dn - c.P);
        const float v = total > 0.0f ? g_hdrJob.W * 150.0f * dark * sum / total : 0.0f;
        return StoreFourthRoot(v);
    });
}

// Shared entry: tables, the plane of powered luminances, the spatial
// weights, then the window pass.
int32_t RunPlaneKernel(MP_TaskFunc tables, MP_TaskFunc general, MP_TaskFunc radiusOne,
                       float dayNightFactor, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                       MP_Params* p)
{
    const MP_FrameStart s = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!s.run)
        return s.result;
    ReadWindow(p);
    s_win.plane =
        static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(w) * uint64_t(h) * sizeof(uint16_t)));
    if (!s_win.plane)
        return MP_OUTOFMEMORY;
    s_dayNightFactor = dayNightFactor;
    MP_RunTablePass(tables, g_hdrTask);
    MP_RunRowPass(LumPlane_Rows, g_hdrTask, w, h);
    FillSpatialWeights(s_win.r);
    MP_HDRRunRows(s_win.r == 1 ? radiusOne : general, w, h);
    return MP_SUCCESS;
}

}  // namespace

int32_t MP_calcPixelHDRlumrgb(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* p)
{
    const MP_FrameStart s = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!s.run)
        return s.result;
    ReadWindow(p);
    s_records = static_cast<SColourRecord*>(
        MP_GetScratchBuffer(uint64_t(w) * uint64_t(h) * sizeof(SColourRecord)));
    if (!s_records)
        return MP_OUTOFMEMORY;
    s_dayNightFactor = 1.0f;
    MP_RunRowPass(ColourRecord_Rows, g_hdrTask, w, h);
    FillSpatialWeights(s_win.r);
    MP_RunTablePass(ColourTables, g_hdrTask);
    MP_HDRRunRows(s_win.r == 1 ? Colour_Rows1 : Colour_Rows, w, h);
    return MP_SUCCESS;
}

int32_t MP_calcPixelHDRloglinear(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* p)
{
    const MP_FrameStart s = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!s.run)
        return s.result;
    g_hdrJob.bp = (1.0f - MP_ReadHDRControls(p).power) * 1.999f + 0.001f;
    ReadWindow(p);
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    s_logRecords = static_cast<SLogRecord*>(MP_GetScratchBuffer(pixels * sizeof(SLogRecord)));
    s_logSquares = static_cast<float*>(std::malloc(size_t(kLogSteps) * sizeof(float)));
    if (!s_logRecords || !s_logSquares) {
        std::free(s_logSquares);
        s_logSquares = nullptr;
        return MP_OUTOFMEMORY;
    }
    MP_RunTablePass(LogTables, g_hdrTask);
    MP_RunTablePass(LogSquares, g_hdrTask, kLogSteps);
    MP_RunRowPass(LogRecord_Rows, g_hdrTask, w, h);
    FillSpatialWeights(s_win.r);
    MP_HDRRunRows(s_win.r == 1 ? Log_Rows1 : Log_Rows, w, h);
    std::free(s_logSquares);
    s_logSquares = nullptr;
    return MP_SUCCESS;
}

int32_t MP_calcPixelHDRsatlig(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* p)
{
    const MP_FrameStart s = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!s.run)
        return s.result;
    ReadWindow(p);
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    s_satRecords = static_cast<SSatRecord*>(MP_GetScratchBuffer(pixels * sizeof(SSatRecord)));
    s_win.plane = static_cast<uint16_t*>(std::malloc(size_t(pixels * sizeof(uint16_t))));
    if (!s_satRecords || !s_win.plane) {
        std::free(s_win.plane);
        s_win.plane = nullptr;
        return MP_OUTOFMEMORY;
    }
    s_dayNightFactor = 10.0f;
    MP_RunRowPass(SatRecord_Rows, g_hdrTask, w, h);
    FillSpatialWeights(s_win.r);
    MP_RunTablePass(SatTables, g_hdrTask);
    MP_HDRRunRows(s_win.r == 1 ? Sat_Rows1 : Sat_Rows, w, h);
    std::free(s_win.plane);
    s_win.plane = nullptr;
    return MP_SUCCESS;
}

int32_t MP_calcPixelHDRlumentropy(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* p)
{
    return RunPlaneKernel(EntropyTables, Entropy_Rows, Entropy_Rows1, 1.0f, w, h, src, dst, p);
}

int32_t MP_calcPixelHDRquadriclinear(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return RunPlaneKernel(QuadricTables, Quadric_Rows, Quadric_Rows1, 150.0f, w, h, src, dst, p);
}
