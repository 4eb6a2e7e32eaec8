// 8 x 8 block transforms of the side-file filter. The row direction runs in
// integers on cosines scaled by 2048, the column direction in single
// precision; stored coefficients are trunc(F + 32767.5), 1/64 of the
// orthonormal DCT-II. Every float-to-integer conversion truncates.
#include "MP_SideFileFilter.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr float kHalfRoot2 = 0.70710677f;
// The largest index is (2 x 7 + 1) x 7 = 105, so there are 106 entries; each cosine is computed
// directly for its index rather than folded.
constexpr int kTableSize = 106;  // (2x + 1) u for x, u in 0..7

struct CosineTables {
    int32_t i[kTableSize];  // trunc(2048 c_m)
    float f[kTableSize];    // c_m / 524288
    float g[kTableSize];    // c_m / 128, g_0 = 0.70710677 / 128
    CosineTables()
    {
        // Pi is rounded to float and then widened, so the angles use the single-precision value.
        const double pi = double(3.14159265358979323846f);
        for (int m = 0; m < kTableSize; ++m) {
            const float c = float(std::cos(double(m) * pi / 16.0));
            // Truncation goes toward zero, so cos(0) stores 2048 and small negative cosines lose
            // their fraction upward.
            i[m] = int32_t(2048.0f * c);
            // 524288 = 2048 x 256: it removes the 2048 of the integer row pass and leaves the
            // 1/256 that makes the result 1/64 of the orthonormal 1/4 scale.
            f[m] = c / 524288.0f;
            g[m] = c / 128.0f;
        }
        // Entry 0 carries the DC weight 1/sqrt 2 in place of cos 0 = 1.
        g[0] = (1.0f / 128.0f) * kHalfRoot2;
    }
};

const CosineTables& tables()
{
    static const CosineTables t;
    return t;
}

uint16_t storeCoefficient(float F)
{
    // Clamping before the offset keeps the sum inside 0..65534.5: F = 0 stores 32767, F = -1.2
    // stores 32766 and F = 32767 stores 65534.
    F = F < -32767.0f ? -32767.0f : (F > 32767.0f ? 32767.0f : F);
    return uint16_t(int32_t(F + 32767.5f));
}

void forwardBlock(const CosineTables& t, const uint16_t* src, uint16_t* dst, int64_t stride)
{
    float R[8][8];  // [horizontal frequency k][row y]
    for (int y = 0; y < 8; ++y) {
        const uint16_t* p = src + y * stride;
        for (int k = 0; k < 8; ++k) {
            int32_t s = 0;
            for (int x = 0; x < 8; ++x)
                s += t.i[(2 * x + 1) * k] * int32_t(p[x]);
            R[k][y] = float(s);
        }
    }
    for (int j = 0; j < 8; ++j) {
        for (int k = 0; k < 8; ++k) {
            float F = 0.0f;
            for (int y = 0; y < 8; ++y)
                F += R[k][y] * t.f[(2 * y + 1) * j];
            if (j == 0)
                F = F * kHalfRoot2;
            if (k == 0)
                F = F * kHalfRoot2;
            dst[j * stride + k] = storeCoefficient(F);
        }
    }
}

void inverseBlock(const CosineTables& t, const uint16_t* s, uint16_t* dst, int64_t stride)
{
    float T[8][8];  // [column x][vertical frequency v]
    for (int v = 0; v < 8; ++v) {
        const uint16_t* row = s + v * stride;
        // A stored 32767 means zero. The DC term uses the same 2048 scale as the integer table and
        // is weighted by 1/sqrt 2, just as the forward pass weights it.
        const float dc = float(2048 * (int32_t(row[0]) - 32767)) * kHalfRoot2;
        for (int x = 0; x < 8; ++x) {
            int32_t sum = 0;
            for (int u = 1; u < 8; ++u)
                sum += t.i[(2 * x + 1) * u] * (int32_t(row[u]) - 32767);
            T[x][v] = float(sum) + dc;
        }
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            float p = 0.0f;
            for (int v = 0; v < 8; ++v)
                p += T[x][v] * t.g[(2 * y + 1) * v];
            p = p < 0.0f ? 0.0f : (p > 65535.0f ? 65535.0f : p);
            dst[y * stride + x] = uint16_t(int32_t(p));
        }
    }
}

template <class BlockFn>
void forEachBlock(const uint16_t* in, uint16_t* out, int32_t width, int32_t height, BlockFn fn)
{
    // An image under 8 pixels on either side leaves the destination untouched.
    if (!in || !out || width < 8 || height < 8)
        return;
    const CosineTables& t = tables();
    // Only whole 8x8 blocks are transformed: for a 13 x 20 image, the last 5 columns and the last
    // 4 rows of the destination are left as they were.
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
