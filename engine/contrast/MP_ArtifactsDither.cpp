/*
 * Reduces quantisation artifacts and dithers 16-bit RGB images in place. The artifact kernel first
 * runs row bands through MP_calcPixelRemoveArtifacts_Rows. For each pixel these build a weighted
 * multi-scale box mean and a luminance variance, write a mix of pixel and mean into a work image,
 * and write a flatness value into a separate plane. A serial Floyd-Steinberg pass (Diffuse) then
 * quantises the work image into the destination, scaling each error share by the receiving pixel's
 * flatness. The plain dither copies the destination into scratch and runs the same pass, scaled by
 * the receiving pixel's own channel value.
 */
#include "MP_ArtifactsDither.h"

#include "MP_Blend.h"
#include "MP_Controls.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Upper bound of the spread and of the scale index, so scaleWeight holds 10 entries for scales
// 0..9.
constexpr int32_t kMaxSpread = 9;
// 0.9999 / (3 x 65535) as a float, used in double precision.
const double kLumScale = double(5.085832e-6f);

struct SArtifactJob : SJobContext {
    float correction = 0.0f;                 // k = 1 - "Korrektur"
    int32_t spread = 1;                      // S, 1..9
    const int32_t* columns = nullptr;        // clamp(j, 0, w - 1) x 3 at j + 2w
    float scaleWeight[kMaxSpread + 1] = {};  // t_i
};

// File-scope context handed to the row tasks through g_task.context; it is reset at the start of
// each artifact call.
SArtifactJob g_job;
TaskFuncParams g_task;

// Sample stride of the scale of radius u.
inline int32_t Stride(int32_t u)
{
    // Doubles v each time u reaches 4, 8, 16, ..., up to 256, which keeps about 8 samples per
    // axis: u = 3 gives v = 1 and 7 samples, u = 7 gives v = 2 and 8, u = 31 gives v = 8 and 8.
    int32_t v = 1;
    for (int32_t limit = 4; v < 256 && u >= limit; limit *= 2)
        v *= 2;
    return v;
}

// Scale n has radius u = 2^n - 1 (0, 1, 3, 7, ...). Rows are clamped to the image and columns go
// through the clamped column table, so edge pixels repeat. Squared luminance differences from the
// centre pixel accumulate over the samples of every scale.
void ArtifactPixel(const SArtifactJob& c, int32_t x, int32_t y, size_t i)
{
    const uint16_t* img = c.source;
    const int32_t w = c.width, h = c.height;
    const int32_t R = img[i], G = img[i + 1], B = img[i + 2];
    const double Y0 = kLumScale * double(R + G + B);
    // Offset by 2w so that col[x + k] is valid for x + k from -2w to 3w - 1; with u < w, x + k
    // stays within -(w - 1)..2w - 2.
    const int32_t* col = c.columns + 2 * size_t(w);
    const int32_t limit = 1 << c.spread;
    double D = 0.0;
    float MR = 0.0f, MG = 0.0f, MB = 0.0f, N = 0.0f, W = 0.0f;
    // Scale 0 always runs (u = 0 < w), and scaleWeight[0] = 1, so N >= 1 and W >= 1 below. u = 2^n
    // - 1 <= 2^S limits n to 0..S, the entries the entry point fills.
    for (int32_t n = 0;; ++n) {
        const int32_t u = (1 << n) - 1;
        if (u > limit || u >= w || n > kMaxSpread)
            break;
        const int32_t v = Stride(u);
        int32_t SR = 0, SG = 0, SB = 0;
        for (int32_t j = -u; j <= u; j += v) {
            const int32_t yy = std::clamp(y + j, 0, h - 1);
            const uint16_t* row = img + size_t(yy) * size_t(w) * 3;
            for (int32_t k = -u; k <= u; k += v) {
                const uint16_t* q = row + col[x + k];
                SR += q[0];
                SG += q[1];
                SB += q[2];
                const double d = kLumScale * double(q[0] + q[1] + q[2]) - Y0;
                D += d * d;
            }
        }
        // Samples per axis, for example u = 7, v = 2: 14 / 2 + 1 = 8, so 64 samples.
        const int32_t side = (2 * u) / v + 1;
        const float cnt = float(side * side);
        // Dividing the scale's weight by its sample count makes MR add weight times that scale's
        // mean channel value.
        const float a = c.scaleWeight[n] / cnt;
        MR += float(SR) * a;
        MG += float(SG) * a;
        MB += float(SB) * a;
        N += cnt;
        W += c.scaleWeight[n];
    }
    // Luminance lies in 0..0.9999, so the mean squared difference, and with it var, stays within
    // 0..1.
    const double var = D / double(N);
    // A uniform neighbourhood gives 65535; the value falls as the variance rises.
    const double flat = (1.0 - var) * 65535.0;
    c.luminance[i / 3] = uint16_t(std::clamp(flat, 0.0, 65535.0));
    const float inv = 1.0f / W;
    // Edge weight; for example var = 0.04 gives sqrt 0.2, e = 0.3, and the output is 0.3 x pixel +
    // 0.7 x weighted mean. Any var from about 0.444 up keeps the pixel unchanged.
    const float e = std::min(1.0f, float(1.5 * std::sqrt(var)));
    const float k = 1.0f - e;
    uint16_t* out = c.destination + i;
    out[0] = uint16_t(std::min(65535.0f, e * float(R) + k * (MR * inv)));
    out[1] = uint16_t(std::min(65535.0f, e * float(G) + k * (MG * inv)));
    out[2] = uint16_t(std::min(65535.0f, e * float(B) + k * (MB * inv)));
}

// Adds a share to one channel of the work image, saturating at 65535.
inline void AddShare(uint16_t* v, int32_t share)
{
    const int32_t s = int32_t(*v) + share;
    *v = uint16_t(s > 65535 ? 65535 : s);
}

// The error-diffusion pass shared by both kernels. The error is held in
// 1 / unit steps; a share is (F x weight x E) >> 11, F from weightOf (the
// receiving pixel). Runs row by row on the calling thread; pixels whose
// geometry opacity is 0 keep their value and diffuse nothing.
template <typename WeightOf>
void Diffuse(int32_t w, int32_t h, uint16_t* work, uint16_t* dst, const MP_Params* p,
             int32_t method, float opacity, float levels, float unit, float progressShare,
             float progressBase, WeightOf weightOf)
{
    const float step = 1.0f / levels;
    const MP_BlendSetup bs = MP_GetBlendSetupWith(p, w, h, method, opacity);
    // Neighbours as (dx, dy, weight in sixteenths): right, below-left, below, below-right; the
    // weights sum to 16.
    const int32_t offsets[4][3] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
            const float A = MP_BlendGeometry(bs, x, y);
            if (A <= 0.0f)
                continue;
            const MP_RGB o = MP_LoadRGB(dst + i);
            const float cv[3] = {MP_SampleToFloat(work[i]), MP_SampleToFloat(work[i + 1]),
                                 MP_SampleToFloat(work[i + 2])};
            float q[3];
            int32_t E[3];
            for (int32_t ch = 0; ch < 3; ++ch) {
                // Truncates to a whole level, for example levels = 14 and cv = 0.55: int(7.7) = 7,
                // q = 0.5.
                q[ch] = float(int32_t(cv[ch] * levels)) * step;
                E[ch] = int32_t((cv[ch] - q[ch]) * unit);
            }
            for (const auto& n : offsets) {
                const int32_t xx = x + n[0], yy = y + n[1];
                // No neighbour lies above the current row, so yy < 0 cannot occur.
                if (xx < 0 || xx >= w || yy >= h)
                    continue;
                const size_t j = (size_t(yy) * size_t(w) + size_t(xx)) * 3;
                for (int32_t ch = 0; ch < 3; ++ch)
                    AddShare(work + j + ch, (weightOf(j, ch) * n[2] * E[ch]) >> 11);
            }
            // The destination receives the quantised colour blended at A, while work keeps the
            // unquantised values plus the diffused errors.
            MP_BlendStore(bs, o, {q[0], q[1], q[2]}, A, dst + i);
        }
        // Reports at row 0 and every 1024 rows after it. For the artifact kernel (share 0.3, base
        // 0.7) the reported value moves from 0.7 h to h, following the 70% given to the row pass.
        if ((y & 1023) == 0)
            MP_ReportKernelProgress(int64_t(y) * progressShare + progressBase * h, h);
    }
}

// A float control held inside 0..1 (NaN becomes 0).
inline float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

}  // namespace

// Each pixel reads only the source and writes only its own destination and luminance entries, so
// the bands can run concurrently.
void MP_calcPixelRemoveArtifacts_Rows(TaskFuncParams t)
{
    const SArtifactJob& c = *static_cast<const SArtifactJob*>(t.context);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x)
            ArtifactPixel(c, x, y, (size_t(y) * size_t(c.width) + size_t(x)) * 3);
}

SRemoveArtifactsControls MP_ReadRemoveArtifactsControls(const MP_Params* params)
{
    SRemoveArtifactsControls c;
    c.correction = 1.0f - Unit(params->p[0][0]);
    // For example p = 0.5 gives trunc(5.0) = 5.
    c.spread = std::clamp(int32_t(Unit(params->p[1][0]) * 8.0f + 1.0f), 1, kMaxSpread);
    // Used as the level count in Diffuse: p = 0 gives 65535 levels and p = 1 gives 14.
    c.quantum = (1.0f - std::pow(Unit(params->p[2][0]), 0.001f)) * 65521.0f + 14.0f;
    c.method = MP_LayerMethodOf(params->p[3][0]);
    c.opacity = params->p[3][1] * 0.01f;
    return c;
}

SDitherFSControls MP_ReadDitherFSControls(const MP_Params* params)
{
    return {(1.0f - std::pow(Unit(params->p[0][0]), 0.001f)) * 65503.0f + 32.0f,
            MP_LayerMethodOf(params->p[1][0]), params->p[1][1] * 0.01f};
}

// src is not used; dst is both input and output.
int32_t MP_calcPixelRemoveArtifacts(int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t,
                                    int32_t, MP_Params* p)
{
    if (!dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    const SRemoveArtifactsControls in = MP_ReadRemoveArtifactsControls(p);
    const float k = in.correction;
    const int32_t S = in.spread;
    const float Q = in.quantum;
    const size_t pixels = MP_PixelCount(w, h);
    // Keeps the 6-byte-per-pixel image within size_t and the 5w column entries, each up to 3(w -
    // 1), within int32_t.
    if (pixels > SIZE_MAX / 6 || int64_t(w) * 5 > INT32_MAX / 3)
        return MP_OUTOFMEMORY;
    std::unique_ptr<uint16_t[]> work(new (std::nothrow) uint16_t[pixels * 3]);
    std::unique_ptr<uint16_t[]> flat(new (std::nothrow) uint16_t[pixels]);
    // Covers j from -2w to 3w - 1; each entry is the clamped column times 3 channels.
    std::unique_ptr<int32_t[]> columns(new (std::nothrow) int32_t[size_t(w) * 5]);
    if (!work || !flat || !columns)
        return MP_OUTOFMEMORY;
    // A geometry failure is reported as out of memory.
    if (MP_PrepareGeometry(w, h, SRemoveArtifactsControls::kGeometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    for (int32_t j = -2 * w; j < 3 * w; ++j)
        columns[size_t(j + 2 * w)] = std::clamp(j, 0, w - 1) * 3;

    SArtifactJob& c = g_job;
    c = SArtifactJob{};
    c.width = w;
    c.height = h;
    c.params = p;
    c.correction = k;
    c.spread = S;
    c.columns = columns.get();
    for (int32_t i = 0; i <= S; ++i)
        c.scaleWeight[i] = std::pow(1.0f - float(i) / float(2 * S + 1), 1.0f + 8.0f * k);
    // The row pass reads dst and writes work, so dst stays unchanged until Diffuse.
    c.source = dst;
    c.destination = work.get();
    c.luminance = flat.get();
    g_task = TaskFuncParams{};
    g_task.params = p;
    g_task.context = &c;
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    // The row pass is limited to 70% of the progress span; the span is restored before the
    // diffusion reports the rest.
    MP_SetProgressTriple(MP_GetProgressHandle(), offset, span * 0.7f);
    MP_RunRowBands(MP_calcPixelRemoveArtifacts_Rows, g_task, w, h);
    MP_SetProgressTriple(MP_GetProgressHandle(), offset, span);

    const uint16_t* F = flat.get();
    // Each error share scales with the flatness of the receiving pixel (plane index j / 3), so
    // flat areas take the full error and busy areas little.
    Diffuse(w, h, work.get(), dst, p, in.method, in.opacity, Q, 128.0f, 0.3f, 0.7f,
            [F](size_t j, int32_t) { return int32_t(F[j / 3]); });
    return MP_SUCCESS;
}

int32_t MP_calcPixelDitherFS(int32_t w, int32_t h, uint16_t*, uint16_t* dst, int32_t, int32_t,
                             MP_Params* p)
{
    if (!dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    const SDitherFSControls in = MP_ReadDitherFSControls(p);
    const float Q = in.quantum;
    const size_t pixels = MP_PixelCount(w, h);
    if (pixels > SIZE_MAX / 6)
        return MP_OUTOFMEMORY;
    // 6 bytes per pixel: one full RGB copy of the image.
    auto* work = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 6));
    if (!work)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, SDitherFSControls::kGeometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // Errors accumulate in the copy while dst receives the quantised output.
    std::memcpy(work, dst, pixels * 6);
    const uint16_t* image = dst;
    // All four receiving neighbours come later in scan order, so image[j + ch] still holds the
    // original value when it is read as the weight.
    Diffuse(w, h, work, dst, p, in.method, in.opacity, Q, 512.0f, 1.0f, 0.0f,
            [image](size_t j, int32_t ch) { return int32_t(image[j + ch]); });
    return MP_SUCCESS;
}
