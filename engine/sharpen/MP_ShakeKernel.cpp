// Shake reduction: the planes, the noise table and the blur kernel
// estimated from the image's autocorrelation.
#include "sharpen/MP_ShakeReduction.h"

#include "MP_Curves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// kMid is the row and column of offset (0, 0) in the similarity and kernel grids. MP_ShakeRadii
// clamps every radius to at most this value, so offsets -r..r stay inside the grid.
constexpr int32_t kMid = MP_SHAKE_MAX_RADIUS;

inline const SShakeJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SShakeJob*>(t.context);
}

// Points at column 0 of row dy, so the row can be indexed directly with dx from -radius to radius.
inline float* SimilarityRow(SShakeJob& c, int32_t dy)
{
    return c.similarity + size_t(dy + kMid) * MP_SHAKE_SPAN + kMid;
}

// The similarity plane value of a sample: L, V or their mix.
enum class EPlane { Luminance, Gradient, Mixed };

template <EPlane Mode>
inline float PlaneAt(const SShakeJob& c, size_t i)
{
    if constexpr (Mode == EPlane::Luminance)
        return float(c.luminance[i]);
    else if constexpr (Mode == EPlane::Gradient)
        return float(c.mask[i]);
    else
        return (1.0f - c.type) * float(c.luminance[i]) + c.type * float(c.mask[i]);
}

// Entry (dy, dx): 1 - sqrt(mean squared difference) over the sample grid.
template <EPlane Mode>
float Similarity(const SShakeJob& c, int32_t dy, int32_t dx)
{
    const int32_t r = c.radius, s = c.step;
    // Samples start at r + 1 and span at most 2 hr rows (2 hc columns), so a shift of up to r
    // stays inside the image. For example, height 100 and r 5 give hr 44: rows 6 to at most 94,
    // shifted rows 1 to 99.
    const int32_t hr = c.height / 2 - r - 1, hc = c.width / 2 - r - 1;
    const size_t W = size_t(c.width);
    const int64_t shift = int64_t(dy) * int64_t(W) + dx;
    float sum = 0.0f;
    int32_t rows = 0, cols = 0;
    for (int32_t i = 0; int64_t(i) * s <= 2 * int64_t(hr); ++i, ++rows) {
        const size_t row = size_t(r + 1 + i * s) * W;
        cols = 0;
        for (int32_t j = 0; int64_t(j) * s <= 2 * int64_t(hc); ++j, ++cols) {
            const size_t p = row + size_t(r + 1 + j * s);
            const float diff =
                (PlaneAt<Mode>(c, size_t(int64_t(p) + shift)) - PlaneAt<Mode>(c, p)) / 65535.0f;
            sum += diff * diff;
        }
    }
    // An empty sample grid (hr or hc negative) gives 0 instead of a division by zero. Differences
    // are scaled to -1..1, so results lie in 0..1, and offset (0, 0) gives 1 whenever there are
    // samples.
    const float a = float(rows) * float(cols);
    return a > 0.0f ? 1.0f - std::sqrt(sum / a) : 0.0f;
}

template <EPlane Mode>
void SimilarityRows(const TaskFuncParams& t)
{
    SShakeJob& c = *static_cast<SShakeJob*>(t.context);
    const int32_t r = c.radius;
    // Task indices are offsets dy, clipped to -r..r; a task outside that range writes nothing.
    for (int32_t dy = std::max(t.begin, -r); dy < std::min(t.end, r + 1); ++dy) {
        float* row = SimilarityRow(c, dy);
        for (int32_t dx = -r; dx <= r; ++dx)
            row[dx] = Similarity<Mode>(c, dy, dx);
    }
}

// ((v - m) / K)^e; entries below m (only a similarity of 0) map to 0.
void MapEntries(SShakeJob& c, float e)
{
    const int32_t r = c.radius;
    float m = 1.0f, M = 0.0f;
    for (int32_t dy = -r; dy <= r; ++dy) {
        const float* row = SimilarityRow(c, dy);
        for (int32_t dx = -r; dx <= r; ++dx) {
            const float v = row[dx];
            // m is the smallest positive entry (starting from 1) and M the largest; a flat grid (k
            // 0) uses k 1. Example with e 2: entries 0.2, 0.6 and 1 give m 0.2 and k 0.8, and map
            // to 0, 0.25 and 1.
            m = v > 0.0f && v < m ? v : m;
            M = v > M ? v : M;
        }
    }
    float k = M - m;
    k = k > 0.0f ? k : 1.0f;
    for (int32_t dy = -r; dy <= r; ++dy) {
        float* row = SimilarityRow(c, dy);
        for (int32_t dx = -r; dx <= r; ++dx) {
            const float u = (row[dx] - m) / k;
            row[dx] = u > 0.0f ? float(std::pow(double(u), double(e))) : 0.0f;
        }
    }
}

// Lowers the threshold S by 5 % a round until the share q of the offsets
// reaches it (at most 200 rounds); returns S.
float Threshold(SShakeJob& c, float q)
{
    const int32_t r = c.radius;
    const float total = float((2 * r + 1) * (2 * r + 1));
    float s = 1.0f;
    for (int32_t round = 0; round < 200; ++round) {
        // The first value tested is 0.95. If the share is never reached, S ends after 200 rounds
        // at about 3.5e-5.
        s = s * 0.95f;
        int32_t count = 0;
        for (int32_t dy = -r; dy <= r; ++dy) {
            const float* row = SimilarityRow(c, dy);
            for (int32_t dx = -r; dx <= r; ++dx)
                count += row[dx] >= s ? 1 : 0;
        }
        if (float(count) / total >= q)
            break;
    }
    return s;
}

}  // namespace

void MP_calcPixelKernelSharpen_Rows4(TaskFuncParams t)
{
    const SShakeJob& c = Job(t);
    const int32_t W = c.width, H = c.height;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* up = c.luminance + size_t(std::max(y - 1, 0)) * size_t(W);
        const uint16_t* mid = c.luminance + size_t(y) * size_t(W);
        const uint16_t* down = c.luminance + size_t(std::min(y + 1, H - 1)) * size_t(W);
        uint16_t* out = c.mask + size_t(y) * size_t(W);
        for (int32_t x = 0; x < W; ++x) {
            const int32_t xl = std::max(x - 1, 0), xr = std::min(x + 1, W - 1);
            const int32_t l = mid[x];
            // Mean absolute difference to the eight neighbours, with positions outside the image
            // taken from the nearest edge. The shift by 3 divides by 8, so the result fits 16
            // bits: a pixel of 1000 among neighbours of 600 gives 3200 / 8 = 400.
            const int32_t s = std::abs(l - up[xl]) + std::abs(l - up[x]) + std::abs(l - up[xr]) +
                              std::abs(l - mid[xl]) + std::abs(l - mid[xr]) +
                              std::abs(l - down[xl]) + std::abs(l - down[x]) +
                              std::abs(l - down[xr]);
            out[x] = uint16_t(s >> 3);
        }
    }
}

void MP_calcPixelKernelSharpen_Lut(TaskFuncParams t)
{
    float* table = MP_GetFunctionTable();
    const float nr = Job(t).noiseReduction;
    const int32_t begin = std::max(0, t.begin), end = std::min(MP_LUT_SIZE, t.end);
    // Indexed later by a pixel's gradient value: gradient 0 gives 1 - nr and gradient 65535 gives
    // 1. Indices outside 0..MP_LUT_SIZE are skipped.
    for (int32_t i = begin; i < end; ++i)
        table[i] = (1.0f - nr) + nr * std::sqrt(float(i) / 65535.0f);
}

void MP_calcPixelKernelSharpen_Rows5(TaskFuncParams t)
{
    const float type = Job(t).type;
    if (type < 0.001f)
        SimilarityRows<EPlane::Luminance>(t);
    else if (type > 0.999f)
        SimilarityRows<EPlane::Gradient>(t);
    else
        SimilarityRows<EPlane::Mixed>(t);
}

bool MP_BuildShakeKernel(SShakeJob& c, float e, float q)
{
    const int32_t r = c.radius;
    MapEntries(c, e);
    const float s = Threshold(c, q);
    // rowFirst and rowLast start crossed and only form a valid range once some row has a non-zero
    // weight. The false return marks an empty kernel.
    c.rowFirst = r + 1;
    c.rowLast = -r - 1;
    c.totalWeight = 0;
    for (int32_t dy = -r; dy <= r; ++dy) {
        const float* row = SimilarityRow(c, dy);
        int32_t* k = c.kernel + size_t(dy + kMid) * MP_SHAKE_SPAN + kMid;
        int32_t lo = r, hi = -r;
        bool any = false;
        for (int32_t dx = -r; dx <= r; ++dx) {
            const float v = row[dx] >= s ? row[dx] : 0.0f;
            // Entries below S are dropped and the rest become weights 0..255. A kept value under
            // 1/255 still truncates to 0, so it counts neither toward the row's extent nor toward
            // the total.
            k[dx] = int32_t(v * 255.0f);
            c.totalWeight += k[dx];
            if (k[dx] > 0) {
                lo = any ? lo : dx;
                hi = dx;
                any = true;
            }
        }
        // A row without weight keeps lo r and hi -r, an empty range for the summing loops.
        c.colMin[dy + kMid] = lo;
        c.colMax[dy + kMid] = hi;
        if (any) {
            c.rowFirst = std::min(c.rowFirst, dy);
            c.rowLast = dy;
        }
    }
    return c.rowFirst <= c.rowLast;
}

int32_t MP_ShakeRadii(float r0, float f, int32_t w, int32_t h, int32_t* radii)
{
    int32_t count = 0, previous = -1;
    float r = r0;
    for (int32_t i = 0; i < MP_SHAKE_MAX_PASSES; ++i) {
        // Radii are the whole parts of r0, r0 f, r0 f^2 and so on, skipping a value equal to the
        // one before, each clamped to 1..min(w / 4, h / 4, MP_SHAKE_MAX_RADIUS). Example r0 20, f
        // 0.5: 20, 10, 5 and 2.5 give 20, 10, 5 and 2; the next value, 1.25, ends the list.
        const int32_t whole = int32_t(r);
        if (i == 0 || whole != previous)
            radii[count++] = std::min({std::max(whole, 1), w / 4, h / 4, MP_SHAKE_MAX_RADIUS});
        previous = whole;
        const float next = r * f;
        // Written negated so that a NaN also ends the schedule.
        if (!(next >= 1.4f))
            break;
        r = next;
    }
    return count;
}
