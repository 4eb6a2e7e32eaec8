// The 3 x 3 window of the small-neighbourhood kernels (median, gap-fill,
// min-max, neighbourhood average, sharpen).
//
// A row worker walks its rows in chunks of MP_W3_CHUNK pixels. For each
// chunk it takes the three window rows (y - 1 and y + 1 clamped to the
// image) with one apron column on either side: straight from the image
// inside the row, gathered into small stack buffers at the row's ends,
// where the apron columns outside the image are the edge column or, in
// panorama mode, the wrapped column (computed directly, no column table).
// Every later step reads fixed-size contiguous arrays, so its loops have
// constant trip counts and vectorise, and the edge rules live in the
// gather alone. Values past a short last chunk are computed from defined
// data and never stored.
#pragma once

#include "common/MP_SampleHelpers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#define MP_W3_CHUNK 64  // pixels per chunk

// Row workers and chunk steps of these kernels are built twice, for the
// baseline vector unit and for AVX2, and the loader picks the one the
// processor runs. Both do the same IEEE operations in the same order (the
// build never fuses a multiply and an add), so the results are identical.
#define MP_W3_CLONES __attribute__((target_clones("avx2", "default")))

// Copies count samples through the library's copy (never expanded inline).
void MP_CopySamples(uint16_t* dst, const uint16_t* src, size_t count);

// Samples of a gathered row: (chunk + 2 apron pixels) x samples per pixel,
// rounded up to a multiple of 16.
constexpr int32_t MP_W3Span(int32_t samplesPerPixel)
{
    return ((MP_W3_CHUNK + 2) * samplesPerPixel + 15) / 16 * 16;
}

constexpr int32_t MP_W3_RGB_SPAN = MP_W3Span(3);
constexpr int32_t MP_W3_PLANE_SPAN = MP_W3Span(1);

// Window column of c (-1..w): the edge column, or the wrapped one in
// panorama mode.
inline int32_t MP_WindowColumn(int32_t c, int32_t w, bool pano)
{
    if (c < 0)
        return pano ? c + w : 0;
    if (c >= w)
        return pano ? c - w : w - 1;
    return c;
}

// Window row of r (any value): the edge row.
inline int32_t MP_WindowRow(int32_t r, int32_t h) { return r < 0 ? 0 : (r >= h ? h - 1 : r); }

// Gathers the columns xa - 1 .. xa + n of one image row (N samples per
// pixel) into out; n is 1..MP_W3_CHUNK.
template <int32_t N>
inline void MP_GatherWindowRow(const uint16_t* row, int32_t xa, int32_t n, int32_t w, bool pano,
                               uint16_t* out)
{
    int32_t k = 0;
    if (xa == 0) {
        std::memcpy(out, row + size_t(MP_WindowColumn(-1, w, pano)) * N, N * sizeof(uint16_t));
        k = 1;
    }
    const int32_t first = xa - 1 + k;              // first column inside the image
    const int32_t last = std::min(xa + n, w - 1);  // last column inside the image
    MP_CopySamples(out + k * N, row + size_t(first) * N, size_t(last - first + 1) * N);
    if (xa + n >= w)
        std::memcpy(out + (n + 1) * N, row + size_t(MP_WindowColumn(w, w, pano)) * N,
                    N * sizeof(uint16_t));
}

// The three window rows of image row y, gathered for the chunk at xa.
template <int32_t N>
inline void MP_GatherWindow(const uint16_t* image, int32_t y, int32_t xa, int32_t n, int32_t w,
                            int32_t h, bool pano, uint16_t (*out)[MP_W3Span(N)])
{
    const size_t stride = size_t(w) * N;
    for (int32_t r = 0; r < 3; ++r)
        MP_GatherWindowRow<N>(image + size_t(MP_WindowRow(y - 1 + r, h)) * stride, xa, n, w, pano,
                              out[r]);
}

// The three window rows of a chunk, each starting at the chunk's left apron
// column and holding at least MP_W3Span(N) samples.
struct MP_W3Rows {
    const uint16_t* r0;
    const uint16_t* r1;
    const uint16_t* r2;
};

inline MP_W3Rows MP_RowsOf(const uint16_t* buf0, const uint16_t* buf1, const uint16_t* buf2)
{
    return {buf0, buf1, buf2};
}

// The window rows of the chunk at xa: straight into the image where the
// chunk's span lies inside the row, otherwise gathered into buf (edges and
// the row's end).
template <int32_t N>
inline MP_W3Rows MP_WindowRows(const uint16_t* image, int32_t y, int32_t xa, int32_t n, int32_t w,
                               int32_t h, bool pano, uint16_t (*buf)[MP_W3Span(N)])
{
    if (xa > 0 && int64_t(xa - 1) * N + MP_W3Span(N) <= int64_t(w) * N) {
        const size_t stride = size_t(w) * N, first = size_t(xa - 1) * N;
        return {image + size_t(MP_WindowRow(y - 1, h)) * stride + first,
                image + size_t(y) * stride + first,
                image + size_t(MP_WindowRow(y + 1, h)) * stride + first};
    }
    MP_GatherWindow<N>(image, y, xa, n, w, h, pano, buf);
    return {buf[0], buf[1], buf[2]};
}

// ---------------------------------------------------------------------------
// Exact median of nine
// ---------------------------------------------------------------------------

// The vector loops compare in signed 16 bits (one instruction on every x86
// vector level, where the unsigned forms need several): v ^ 0x8000 as a
// signed value keeps the order of the unsigned values.
inline int16_t MP_Bias16(uint16_t v) { return int16_t(v ^ 0x8000u); }
inline uint16_t MP_Unbias16(int16_t v) { return uint16_t(uint16_t(v) ^ 0x8000u); }
inline int16_t MP_MinS16(int16_t a, int16_t b) { return a < b ? a : b; }
inline int16_t MP_MaxS16(int16_t a, int16_t b) { return a < b ? b : a; }

// Sorts each window column vertically: lo <= mid <= hi per sample, biased.
template <int32_t S>
inline void MP_SortWindowColumns(const MP_W3Rows& win, int16_t* lo, int16_t* mid, int16_t* hi)
{
    for (int32_t i = 0; i < S; ++i) {
        const int16_t a = MP_Bias16(win.r0[i]), b = MP_Bias16(win.r1[i]), c = MP_Bias16(win.r2[i]);
        const int16_t l1 = MP_MinS16(a, b), h1 = MP_MaxS16(a, b);
        lo[i] = MP_MinS16(l1, c);
        const int16_t t = MP_MaxS16(l1, c);
        mid[i] = MP_MinS16(h1, t);
        hi[i] = MP_MaxS16(h1, t);
    }
}

// Exact 3 x 3 median of every sample of a gathered chunk (N samples per
// pixel, MP_W3_CHUNK pixels): with the columns sorted, the median of the
// nine is the median of (largest low, median of the middles, smallest high).
template <int32_t N>
inline void MP_MedianWindowChunk(const MP_W3Rows& win, uint16_t* out)
{
    constexpr int32_t S = MP_W3Span(N);
    alignas(16) int16_t lo[S], mid[S], hi[S];
    MP_SortWindowColumns<S>(win, lo, mid, hi);
    for (int32_t i = 0; i < MP_W3_CHUNK * N; ++i) {
        const int16_t a = MP_MaxS16(MP_MaxS16(lo[i], lo[i + N]), lo[i + 2 * N]);
        const int16_t c = MP_MinS16(MP_MinS16(hi[i], hi[i + N]), hi[i + 2 * N]);
        const int16_t m0 = mid[i], m1 = mid[i + N], m2 = mid[i + 2 * N];
        const int16_t b = MP_MaxS16(MP_MinS16(m0, m1), MP_MinS16(MP_MaxS16(m0, m1), m2));
        out[i] = MP_Unbias16(MP_MaxS16(MP_MinS16(a, b), MP_MinS16(MP_MaxS16(a, b), c)));
    }
}

// Sum of the nine samples of every sample of a gathered chunk (signed, so
// that it converts to float in vector loops).
template <int32_t N>
inline void MP_SumWindowChunk(const MP_W3Rows& win, int32_t* out)
{
    constexpr int32_t S = MP_W3Span(N);
    alignas(16) int32_t col[S];
    for (int32_t i = 0; i < S; ++i)
        col[i] = int32_t(win.r0[i]) + int32_t(win.r1[i]) + int32_t(win.r2[i]);
    for (int32_t i = 0; i < MP_W3_CHUNK * N; ++i)
        out[i] = col[i] + col[i + N] + col[i + 2 * N];
}

// Smallest and largest of the nine values of every pixel of a gathered plane
// chunk.
inline void MP_RangeWindowChunk(const MP_W3Rows& win, uint16_t* mn, uint16_t* mx)
{
    constexpr int32_t S = MP_W3_PLANE_SPAN;
    alignas(16) int16_t lo[S], hi[S];
    for (int32_t i = 0; i < S; ++i) {
        const int16_t a = MP_Bias16(win.r0[i]), b = MP_Bias16(win.r1[i]), c = MP_Bias16(win.r2[i]);
        lo[i] = MP_MinS16(MP_MinS16(a, b), c);
        hi[i] = MP_MaxS16(MP_MaxS16(a, b), c);
    }
    for (int32_t i = 0; i < MP_W3_CHUNK; ++i) {
        mn[i] = MP_Unbias16(MP_MinS16(MP_MinS16(lo[i], lo[i + 1]), lo[i + 2]));
        mx[i] = MP_Unbias16(MP_MaxS16(MP_MaxS16(hi[i], hi[i + 1]), hi[i + 2]));
    }
}

// Repeats each of the chunk's per-pixel values for the pixel's three samples.
inline void MP_ExpandRGB(const float* perPixel, float* perSample)
{
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        perSample[3 * k] = perSample[3 * k + 1] = perSample[3 * k + 2] = perPixel[k];
}

// Copies a chunk's n pixels (3 n samples) between an image row and a chunk
// buffer.
inline void MP_GetChunk(const uint16_t* row, int32_t xa, int32_t n, uint16_t* chunk)
{
    MP_CopySamples(chunk, row + size_t(xa) * 3, size_t(n) * 3);
}

inline void MP_PutChunk(uint16_t* row, int32_t xa, int32_t n, const uint16_t* chunk)
{
    MP_CopySamples(row + size_t(xa) * 3, chunk, size_t(n) * 3);
}
