// Focus-stacking weight maps: each shot gets the most weight where it is
// sharpest. A detail pass writes one detail value per pixel into a plane,
// a window pass averages it and subtracts a size-dependent offset.
#include "MP_FocusStackWeights.h"

#include "MP_Curves.h"
#include "MP_HDRWeights.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "image/MP_Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The order matters: a measure indexes kStrength and kExponent. LIN and LUM work on a 16-bit
// luminance plane, the rest on a float detail plane.
enum EFocusMeasure { FS_LIN, FS_LUM, FS_RGB, FS_VAR, FS_MSE, FS_MCE };

// The running kernel's window and planes (one kernel runs at a time).
struct SFocusState {
    // Window radius in rows, at least 1; off is subtracted from every weight. Both are set by
    // Setup.
    int32_t r = 1;
    float off = 0.0f;
    uint16_t* L = nullptr;           // 16-bit luminance plane (lin, lum)
    float* D = nullptr;              // detail plane
    float* S = nullptr;              // four-sum plane: S[x] = D[x] + .. + D[x + 3]
    int64_t lr = 0, lg = 0, lb = 0;  // 16384-based luminance weights
};

// Reset by Setup at the start of each frame; row tasks read it and write only their own rows of
// the planes.
SFocusState s_fs;

constexpr float kInv = 1.0f / 65535.0f;

// Reads through the job's current frame, so RunLevel can point it at a smaller level image and the
// same helpers follow.
inline const uint16_t* Px(int64_t x, int64_t y)
{
    return g_hdrJob.head.source + (y * g_hdrJob.head.width + x) * 3;
}

inline int32_t Lum16(const uint16_t* c)
{
    // The weights are fixed point with 16384 as one, so the shift yields a 16-bit luminance; the
    // result is clamped because the weights may sum above one.
    const int64_t v = (c[0] * s_fs.lr + c[1] * s_fs.lg + c[2] * s_fs.lb) >> 14;
    return int32_t(v < 0 ? 0 : (v > 65535 ? 65535 : v));
}

inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// Fills plane L row by row; this pass must finish before WindowL_Rows, whose windows read
// neighbouring rows.
void Lum_Rows(TaskFuncParams tfp)
{
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        uint16_t* out = s_fs.L + int64_t(y) * w;
        const uint16_t* in = Px(0, y);
        for (int64_t x = 0; x < w; ++x)
            out[x] = uint16_t(Lum16(in + 3 * x));
    }
}

// Neighbour coordinates clipped to the image.
struct SNeighbours {
    int64_t xl, xr, yu, yd;
};

// At the border a missing neighbour is replaced by the pixel itself, so that neighbour adds no
// difference.
inline SNeighbours Clip(int64_t x, int64_t y)
{
    const int64_t w = g_hdrJob.head.width, h = g_hdrJob.head.height;
    return {x > 0 ? x - 1 : 0, x + 1 < w ? x + 1 : w - 1, y > 0 ? y - 1 : 0,
            y + 1 < h ? y + 1 : h - 1};
}

inline int32_t ChannelAbsSum(const uint16_t* a, const uint16_t* c)
{
    return Abs(a[0] - c[0]) + Abs(a[1] - c[1]) + Abs(a[2] - c[2]);
}

inline float ChannelSquares(const uint16_t* a, const uint16_t* c)
{
    float s = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float d = float(int32_t(a[k]) - int32_t(c[k]));
        s += d * d;
    }
    return s;
}

inline float DetailRgb(int64_t x, int64_t y)
{
    const SNeighbours n = Clip(x, y);
    const uint16_t* c = Px(x, y);
    const int32_t s = ChannelAbsSum(Px(x, n.yu), c) + ChannelAbsSum(Px(x, n.yd), c) +
                      ChannelAbsSum(Px(n.xl, y), c) + ChannelAbsSum(Px(n.xr, y), c);
    // Four neighbours times three channels give twelve absolute differences, so this is their
    // mean, truncated by integer division.
    return float(s / 12);
}

inline float DetailVar(int64_t x, int64_t y)
{
    const SNeighbours n = Clip(x, y);
    const int32_t l[5] = {Lum16(Px(x, y)), Lum16(Px(x, n.yu)), Lum16(Px(n.xl, y)),
                          Lum16(Px(x, n.yd)), Lum16(Px(n.xr, y))};
    // Mean of the centre and its four neighbours, truncated; the result is their mean absolute
    // deviation from it.
    const int32_t m5 = (l[0] + l[1] + l[2] + l[3] + l[4]) / 5;
    const int32_t s =
        Abs(l[0] - m5) + Abs(l[1] - m5) + Abs(l[2] - m5) + Abs(l[3] - m5) + Abs(l[4] - m5);
    return float(s / 5);
}

// Sum of squared channel differences to the four neighbours in 16-bit units; WeightD<FS_MSE> takes
// the root and rescales.
inline float DetailMse(int64_t x, int64_t y)
{
    const SNeighbours n = Clip(x, y);
    const uint16_t* c = Px(x, y);
    float s = ChannelSquares(Px(n.xr, y), c);
    s += ChannelSquares(Px(x, n.yd), c);
    s += ChannelSquares(Px(x, n.yu), c);
    s += ChannelSquares(Px(n.xl, y), c);
    return s;
}

inline int32_t Sum3(const uint16_t* c) { return int32_t(c[0]) + c[1] + c[2]; }

// Over the eight neighbours, each channel-sum difference is scaled to about 0..1 and cubed. A
// single neighbour differing by 65535 in every channel gives s of about 1 and a result of about
// 0.289.
inline float DetailMce(int64_t x, int64_t y)
{
    const SNeighbours n = Clip(x, y);
    const int64_t xs[3] = {n.xl, x, n.xr}, ys[3] = {n.yu, y, n.yd};
    const int32_t sc = Sum3(Px(x, y));
    float s = 0.0f;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1)
                continue;
            const float q = float(Abs(Sum3(Px(xs[i], ys[j])) - sc)) * kInv;
            const float d = 0.33333f * q;
            s += d * d * d;
        }
    return std::sqrt(s / 12.0f);
}

// The row of S from the row of D (runs of four inside the row).
void FourSums(const float* d, float* s, int64_t w)
{
    // S[x] sums D[x] through D[x + 3]; the last three entries are zeroed, and RowSum only reads S
    // where all four lie inside the window.
    for (int64_t x = 0; x + 3 < w; ++x)
        s[x] = d[x] + d[x + 1] + d[x + 2] + d[x + 3];
    for (int64_t x = std::max<int64_t>(0, w - 3); x < w; ++x)
        s[x] = 0.0f;
}

template <float (*Detail)(int64_t, int64_t)>
void Detail_Rows(TaskFuncParams tfp)
{
    const int64_t w = g_hdrJob.head.width;
    // A row's S depends only on the same row's D, so the rows can be split across tasks.
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        float* d = s_fs.D + int64_t(y) * w;
        for (int64_t x = 0; x < w; ++x)
            d[x] = Detail(x, y);
        FourSums(d, s_fs.S + int64_t(y) * w, w);
    }
}

// The window rows and columns of (x, y), clipped to the image.
struct SWindow {
    int32_t ky0, ky1;
};

inline SWindow Rows(int32_t y)
{
    const int32_t h = g_hdrJob.head.height;
    // Row offsets clipped to the image: with r = 3, y = 1 and h = 10 the window covers ky = -1..3.
    return {std::max(-s_fs.r, -y), std::min(s_fs.r, h - 1 - y)};
}

inline void Columns(int32_t ky, int64_t x, int64_t& x0, int64_t& x1)
{
    // The half-width for offset ky comes from lx, centred at MP_MAX_KERNEL_HEIGHT so that negative
    // offsets index below it; a negative half-width gives x1 < x0 and the caller skips that row.
    const int64_t lx = g_hdrJob.head.params->lx[MP_MAX_KERNEL_HEIGHT + ky];
    x0 = std::max<int64_t>(x - lx, 0);
    x1 = std::min<int64_t>(x + lx, g_hdrJob.head.width - 1);
}

// Sum of D over columns x0..x1 of one row, four at a time through S.
inline float RowSum(const float* d, const float* s, int64_t x0, int64_t x1)
{
    float u = 0.0f;
    int64_t x = x0;
    // For x0 = 2 and x1 = 8 this adds S[2] (columns 2..5), then D[6], D[7] and D[8].
    for (; x + 3 <= x1; x += 4)
        u += s[x];
    for (; x <= x1; ++x)
        u += d[x];
    return u;
}

inline float WindowSumD(int32_t x, int32_t y, int64_t& n)
{
    const int64_t w = g_hdrJob.head.width;
    const SWindow win = Rows(y);
    float u = 0.0f;
    n = 0;
    for (int32_t ky = win.ky0; ky <= win.ky1; ++ky) {
        int64_t x0, x1;
        Columns(ky, x, x0, x1);
        if (x1 < x0)
            continue;
        const int64_t row = int64_t(y + ky) * w;
        u += RowSum(s_fs.D + row, s_fs.S + row, x0, x1);
        // n counts only the samples inside the image, so windows at the border are averaged over
        // what they cover.
        n += x1 - x0 + 1;
    }
    return u;
}

inline float Luminance(const uint16_t* c, const MP_Params* p)
{
    const float b = float(c[2]) / 65535.0f, g = float(c[1]) / 65535.0f, r = float(c[0]) / 65535.0f;
    return p->lumb * b + p->lumg * g + p->lumr * r;
}

// The weight of one pixel from its window sum u over n samples.
template <EFocusMeasure M>
inline float WeightD(float u, int64_t n, const uint16_t* c)
{
    const float W = g_hdrJob.W, fn = float(n);
    if constexpr (M == FS_RGB) {
        // The factor 12 undoes DetailRgb's division; dividing by the luminance, plus 0.001 against
        // black, makes detail relative to brightness.
        const float o = float(1.0f / (Luminance(c, g_hdrJob.head.params) + 0.001f)) * 0.3333f;
        return W * ((u * 12.0f * o * kInv) / (4.0f * fn)) - s_fs.off;
    } else if constexpr (M == FS_VAR) {
        const float o = 1.0f / (Luminance(c, g_hdrJob.head.params) + 0.001f);
        return W * ((u * 5.0f * o * kInv) / (5.0f * fn)) - s_fs.off;
    } else if constexpr (M == FS_MSE) {
        // sqrt(u * kInv * kInv) is the root of the squared sum in 0..1 units, divided by the
        // sample count below.
        const float root = std::sqrt(u * kInv * kInv);
        return W * (root / fn) - s_fs.off;
    } else {
        return W * (u / fn) - s_fs.off;
    }
}

template <EFocusMeasure M>
void WindowD_Rows(TaskFuncParams tfp)
{
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x) {
            int64_t n = 0;
            const float u = WindowSumD(x, y, n);
            // A window with no samples stores weight 1.
            out[x] = n > 0 ? MP_HDRStoreWeight(WeightD<M>(u, n, Px(x, y))) : 1;
        }
    }
}

// lin: luminance against the window mean; lum: mean absolute difference.
template <EFocusMeasure M>
void WindowL_Rows(TaskFuncParams tfp)
{
    const int64_t w = g_hdrJob.head.width;
    const float W = g_hdrJob.W;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        const uint16_t* lc = s_fs.L + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x) {
            const SWindow win = Rows(y);
            const int64_t c = lc[x];
            int64_t n = 0, sumL = 0;
            float u = 0.0f;
            for (int32_t ky = win.ky0; ky <= win.ky1; ++ky) {
                int64_t x0, x1;
                Columns(ky, x, x0, x1);
                const uint16_t* row = s_fs.L + int64_t(y + ky) * w;
                int64_t rs = 0;
                for (int64_t k = x0; k <= x1; ++k)
                    rs += M == FS_LIN ? int64_t(row[k]) : std::llabs(c - row[k]);
                if (x1 >= x0)
                    n += x1 - x0 + 1;
                if (M == FS_LIN)
                    sumL += rs;
                else
                    u += float(rs);
            }
            if (n == 0) {
                out[x] = 1;
                continue;
            }
            const float q = kInv / float(n);
            // LIN: |c * n - sumL| / n is the distance of the centre luminance from the window
            // mean; LUM: u / n is the mean absolute difference to the window.
            const float v = M == FS_LIN ? W * (q * float(std::llabs(c * n - sumL))) - s_fs.off
                                        : W * (u * q) - s_fs.off;
            out[x] = MP_HDRStoreWeight(v);
        }
    }
}

// Indexed by EFocusMeasure; a positive strength passed to Setup replaces kStrength.
constexpr float kStrength[] = {0.13f, 0.29f, 0.32f, 0.2f, 0.05f, 0.006f};
constexpr float kExponent[] = {0.0f, 0.01f, 0.05f, 0.05f, 0.45f, 0.11f};

// The frame's start, then window radius, series weight and offset into the
// context.
MP_FrameStart Setup(EFocusMeasure m, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                    MP_Params* p, float strength = 0.0f)
{
    const MP_FrameStart start = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!start.run)
        return start;
    s_fs = SFocusState{};
    const SHDRControls controls = MP_ReadHDRControls(p);
    const float rf =
        p->previewscalingfactor * (controls.radius * 50.0f) * p->unit_kernel_multiplier;
    // Bounded to the half-width table; NaN gives the smallest window.
    const int32_t r0 = rf >= 0.0f ? int32_t(std::min(rf, float(MP_MAX_KERNEL_HEIGHT))) : 0;
    // The radius is rounded down to a multiple of the loop step and held at 1 or more: r0 = 7 with
    // step 3 gives 6, and r0 = 2 with step 3 gives 1.
    const int32_t s = std::max(1, MP_calcLoopstep(p->loopstep, r0, p->cpu_loopstep_mulitplier));
    s_fs.r = std::max(1, r0 - r0 % s);
    const float k = strength > 0.0f ? strength : kStrength[m];
    // The offset comes from the day/night control times the strength and shrinks for images above
    // one megapixel.
    s_fs.off = MP_CalcFocusStackScale(controls.dayNight * k, kExponent[m], controls.radius, w, h);
    s_fs.lr = MP_HDRFixedWeight(p->lumr, 16384.0f);
    s_fs.lg = MP_HDRFixedWeight(p->lumg, 16384.0f);
    s_fs.lb = MP_HDRFixedWeight(p->lumb, 16384.0f);
    return start;
}

// The scratch block for n pixels of the given size; none when the size
// would not fit in 64 bits.
void* PlaneBlock(uint64_t n, uint64_t bytesPerPixel)
{
    // Rejects sizes whose byte count would overflow the multiplication.
    if (n > UINT64_MAX / bytesPerPixel)
        return nullptr;
    return MP_GetScratchBuffer(n * bytesPerPixel);
}

int32_t RunL(EFocusMeasure m, int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p)
{
    const MP_FrameStart start = Setup(m, w, h, src, dst, p);
    if (!start.run)
        return start.result;
    s_fs.L = static_cast<uint16_t*>(PlaneBlock(uint64_t(w) * uint64_t(h), 2));
    if (!s_fs.L)
        return -1;
    MP_RunRowPass(Lum_Rows, g_hdrTask, w, h);
    MP_HDRRunRows(m == FS_LIN ? WindowL_Rows<FS_LIN> : WindowL_Rows<FS_LUM>, w, h);
    return MP_SUCCESS;
}

template <EFocusMeasure M, float (*Detail)(int64_t, int64_t)>
int32_t RunD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p)
{
    const MP_FrameStart start = Setup(M, w, h, src, dst, p);
    if (!start.run)
        return start.result;
    const uint64_t n = uint64_t(w) * uint64_t(h);
    // Eight bytes per pixel: D takes the first n floats and S the next n.
    float* block = static_cast<float*>(PlaneBlock(n, 8));
    if (!block)
        return -1;
    s_fs.D = block;
    s_fs.S = block + n;
    MP_RunRowPass(Detail_Rows<Detail>, g_hdrTask, w, h);
    // The window pass starts only after every detail row is done, since windows read rows above
    // and below.
    MP_HDRRunRows(WindowD_Rows<M>, w, h);
    return MP_SUCCESS;
}

// Pyramid levels: the weight map of the shot at full, half and quarter size,
// each resampled to full size and averaged.
constexpr int32_t kLevels = 3;

struct SPyramid {
    uint16_t* level = nullptr;  // level image (3 channels), then its weight plane
    // Holds at most three 16-bit maps per pixel, so int32_t cannot overflow.
    int32_t* acc = nullptr;     // sum of the levels' full-size weight maps
};

SPyramid s_pyr;

// Adds whatever the destination holds now (this level's map at full size) into the sum.
void MP_AddToAccumulator_Rows(TaskFuncParams tfp)
{
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        const uint16_t* in = g_hdrJob.head.destination + int64_t(y) * w;
        int32_t* a = s_pyr.acc + int64_t(y) * w;
        for (int64_t x = 0; x < w; ++x)
            a[x] += in[x];
    }
}

void MP_DivideAccumulator_Rows(TaskFuncParams tfp)
{
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        const int32_t* a = s_pyr.acc + int64_t(y) * w;
        for (int64_t x = 0; x < w; ++x)
            out[x] = uint16_t(a[x] / kLevels);
    }
}

void SetLevel(int32_t w, int32_t h, uint16_t* src, uint16_t* dst)
{
    // Switches the frame that Px, Rows, Columns and the row workers read; RunLevel sets it to the
    // level and back.
    g_hdrJob.head.width = w;
    g_hdrJob.head.height = h;
    g_hdrJob.head.source = src;
    g_hdrJob.head.destination = dst;
}

// One level of scale E: detail and window passes on the level image, the
// level's map resampled into the destination, then added to the sum.
template <EFocusMeasure M, float (*Detail)(int64_t, int64_t)>
void RunLevel(float E, int32_t w, int32_t h, uint16_t* src, uint16_t* dst)
{
    // Levels of at least one pixel, so tiny images still get every level.
    const int32_t lw = E < 1.0f ? std::max(1, int32_t(E * float(w))) : w;
    // Scales 1, 0.5 and 0.25: width 1000 gives 1000, 500 and 250, and width 3 at 0.25 gives 1.
    const int32_t lh = E < 1.0f ? std::max(1, int32_t(E * float(h))) : h;
    uint16_t* image = src;
    uint16_t* plane = dst;
    // Smaller levels zoom the source into s_pyr.level and put their weight plane right after it;
    // at full size the map goes straight to dst.
    if (E < 1.0f) {
        image = s_pyr.level;
        plane = s_pyr.level + int64_t(lw) * lh * 3;
        MP_UI_zoomPreviewPictureMT(float(lw), float(lh), float(lw), float(w), float(h), 0.0f, 0.0f,
                                   float(w), float(h), src, image);
    }
    SetLevel(lw, lh, image, plane);
    MP_RunRowPass(Detail_Rows<Detail>, g_hdrTask, lw, lh);
    MP_HDRRunRows(WindowD_Rows<M>, lw, lh);
    if (E < 1.0f)
        MP_ResamplePlaneBilinearMT(float(w), float(h), float(w), float(lw), float(lh), 0.0f, 0.0f,
                                   float(lw), float(lh), plane, dst);
    // The full frame is restored before accumulating, which walks every full-size row.
    SetLevel(w, h, src, dst);
    MP_RunRowPass(MP_AddToAccumulator_Rows, g_hdrTask, w, h);
}

void ReleasePyramid()
{
    std::free(s_pyr.level);
    std::free(s_pyr.acc);
    // Cleared so a later run starts with null pointers.
    s_pyr = SPyramid{};
}

template <EFocusMeasure M, float (*Detail)(int64_t, int64_t)>
int32_t RunPyramid(float strength, int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p)
{
    const MP_FrameStart start = Setup(M, w, h, src, dst, p, strength);
    if (!start.run)
        return start.result;
    const uint64_t n = uint64_t(w) * uint64_t(h);
    float* block = static_cast<float*>(PlaneBlock(n, 8));
    if (!block)
        return -1;
    s_pyr.level = static_cast<uint16_t*>(std::malloc(n * 8));
    // The sum starts at zero because each level adds into it.
    s_pyr.acc = static_cast<int32_t*>(std::calloc(n, sizeof(int32_t)));
    if (!s_pyr.level || !s_pyr.acc) {
        ReleasePyramid();
        return -1;
    }
    // The full-size D and S planes are reused by every level, since the levels are no larger.
    s_fs.D = block;
    s_fs.S = block + n;
    float E = 1.0f;
    for (int32_t i = 0; i < kLevels; ++i, E *= 0.5f)
        RunLevel<M, Detail>(E, w, h, src, dst);
    MP_RunRowPass(MP_DivideAccumulator_Rows, g_hdrTask, w, h);
    ReleasePyramid();
    return MP_SUCCESS;
}

}  // namespace

float MP_CalcFocusStackScale(float a, float exponent, float b, int32_t width, int32_t height)
{
    const float m = float(double(width) * double(height) / 1000000.0);
    // Above one megapixel, a is divided by the megapixel count raised to the exponent: 4 MP with
    // exponent 0.05 divides by about 1.072.
    if (m > 1.0f)
        a = a / float(std::pow(double(m), double(exponent)));
    const double f = b > 0.75f ? 1.8 : 3.5;
    // The radius sets a factor of (0.75 - b) * f + 1: b = 0.5 gives 1.875, and b = 0.75 gives 1.
    return float(double(a) * ((0.75 - double(b)) * f + 1.0));
}

int32_t MP_calcPixelHDRfocusstacklin(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return RunL(FS_LIN, w, h, src, dst, p);
}

int32_t MP_calcPixelHDRfocusstacklum(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return RunL(FS_LUM, w, h, src, dst, p);
}

int32_t MP_calcPixelHDRfocusstackrgb(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return RunD<FS_RGB, DetailRgb>(w, h, src, dst, p);
}

int32_t MP_calcPixelHDRfocusstackvar(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return RunD<FS_VAR, DetailVar>(w, h, src, dst, p);
}

int32_t MP_calcPixelHDRfocusstackmse(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return RunD<FS_MSE, DetailMse>(w, h, src, dst, p);
}

int32_t MP_calcPixelHDRfocusstackmce(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return RunD<FS_MCE, DetailMce>(w, h, src, dst, p);
}

int32_t MP_calcPixelHDRfocusstackpyramidmse(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                            int32_t, int32_t, MP_Params* p)
{
    // The pyramid variants pass their own strength, which replaces the kStrength entry for their
    // measure.
    return RunPyramid<FS_MSE, DetailMse>(0.08f, w, h, src, dst, p);
}

int32_t MP_calcPixelHDRfocusstackpyramidmce(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                            int32_t, int32_t, MP_Params* p)
{
    return RunPyramid<FS_MCE, DetailMce>(0.007f, w, h, src, dst, p);
}
