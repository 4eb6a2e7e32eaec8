// 8 x 8 block transforms of the side-file filter. The row direction runs in
// integers on cosines scaled by 2048, the column direction in single
// precision; stored coefficients are trunc(F + 32767.5), 1/64 of the
// orthonormal DCT-II. Every float-to-integer conversion truncates.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")  // the rows of eight vectorise only with the full cost model
#endif
#include "analysis/sidefile/MP_SideFileFilter.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr float kHalfRoot2 = 0.70710677f;

// Cosine tables over the index m = (2x + 1) u, laid out so that the inner
// loops run over contiguous rows of eight:
//   rowInt[x][u]  = trunc(2048 c_m)          (row direction, both ways)
//   fwd[y][j]     = c_m / 524288             (forward columns)
//   inv[y][v]     = c_m / 128, v = 0: 0.70710677 / 128
struct CosineTables {
    int32_t rowInt[8][8];
    int32_t rowIntT[8][8];  // [u][x]
    float fwd[8][8];
    float inv[8][8];
    CosineTables()
    {
        const double pi = double(3.14159265358979323846f);
        for (int x = 0; x < 8; ++x)
            for (int u = 0; u < 8; ++u) {
                const int m = (2 * x + 1) * u;
                const float c = float(std::cos(double(m) * pi / 16.0));
                rowInt[x][u] = rowIntT[u][x] = int32_t(2048.0f * c);
                fwd[x][u] = c / 524288.0f;
                inv[x][u] = u == 0 ? (1.0f / 128.0f) * kHalfRoot2 : c / 128.0f;
            }
    }
};

const CosineTables& tables()
{
    static const CosineTables t;
    return t;
}

uint16_t storeCoefficient(float F)
{
    F = F < -32767.0f ? -32767.0f : (F > 32767.0f ? 32767.0f : F);
    return uint16_t(int32_t(F + 32767.5f));
}

// Rows: R[y][k] = sum over x of i_(2x+1)k p[y][x] in integers. Columns:
// F[j][k] = sum over y (in order) of R[y][k] f_(2y+1)j in single precision,
// times 0.70710677 for j = 0 and again for k = 0.
void forwardBlock(const CosineTables& t, const uint16_t* src, uint16_t* dst, int64_t stride)
{
    float R[8][8];
    for (int y = 0; y < 8; ++y) {
        const uint16_t* p = src + y * stride;
        int32_t acc[8] = {};
        for (int x = 0; x < 8; ++x) {
            const int32_t v = p[x];
            for (int k = 0; k < 8; ++k)
                acc[k] += t.rowInt[x][k] * v;
        }
        for (int k = 0; k < 8; ++k)
            R[y][k] = float(acc[k]);
    }
    for (int j = 0; j < 8; ++j) {
        float F[8] = {};
        for (int y = 0; y < 8; ++y) {
            const float f = t.fwd[y][j];
            for (int k = 0; k < 8; ++k)
                F[k] += R[y][k] * f;
        }
        if (j == 0)
            for (int k = 0; k < 8; ++k)
                F[k] = F[k] * kHalfRoot2;
        F[0] = F[0] * kHalfRoot2;
        uint16_t* out = dst + j * stride;
        for (int k = 0; k < 8; ++k)
            out[k] = storeCoefficient(F[k]);
    }
}

// Rows: T[v][x] = float(sum over u >= 1 of i_(2x+1)u (s[v][u] - 32767))
// + float(2048 (s[v][0] - 32767)) x 0.70710677. Columns: pixel[y][x] = sum
// over v (in order) of T[v][x] g_(2y+1)v, clamped to 0..65535, truncated.
void inverseBlock(const CosineTables& t, const uint16_t* s, uint16_t* dst, int64_t stride)
{
    float T[8][8];
    for (int v = 0; v < 8; ++v) {
        const uint16_t* row = s + v * stride;
        int32_t acc[8] = {};
        for (int u = 1; u < 8; ++u) {
            const int32_t c = int32_t(row[u]) - 32767;
            for (int x = 0; x < 8; ++x)
                acc[x] += t.rowIntT[u][x] * c;
        }
        const float dc = float(2048 * (int32_t(row[0]) - 32767)) * kHalfRoot2;
        for (int x = 0; x < 8; ++x)
            T[v][x] = float(acc[x]) + dc;
    }
    for (int y = 0; y < 8; ++y) {
        float P[8] = {};
        for (int v = 0; v < 8; ++v) {
            const float g = t.inv[y][v];
            for (int x = 0; x < 8; ++x)
                P[x] += T[v][x] * g;
        }
        uint16_t* out = dst + y * stride;
        for (int x = 0; x < 8; ++x) {
            const float p = P[x] < 0.0f ? 0.0f : (P[x] > 65535.0f ? 65535.0f : P[x]);
            out[x] = uint16_t(int32_t(p));
        }
    }
}

template <class BlockFn>
void forEachBlock(const uint16_t* in, uint16_t* out, int32_t width, int32_t height, BlockFn fn)
{
    if (!in || !out || width < 8 || height < 8)
        return;
    const CosineTables& t = tables();
    const int32_t w8 = width & ~7, h8 = height & ~7;
    for (int32_t by = 0; by < h8; by += 8)
        for (int32_t bx = 0; bx < w8; bx += 8) {
            const int64_t at = int64_t(by) * width + bx;
            fn(t, in + at, out + at, int64_t(width));
        }
}

}  // namespace

void MP_ForwardDCT8x8(const uint16_t* source, uint16_t* destination, int32_t width, int32_t height)
{
    forEachBlock(source, destination, width, height, forwardBlock);
}

void MP_InverseDCT8x8(const uint16_t* coefficients, uint16_t* destination, int32_t width,
                      int32_t height)
{
    forEachBlock(coefficients, destination, width, height, inverseBlock);
}
