// Bilinear and point samplers over 16-bit RGB images and 8-bit RGB textures,
// and the zoom weight table.
//
// Positions are floats in pixels (the integer position k is pixel k itself).
// Weights are 14-bit fixed point (16384 = 1.0). Results on the 16-bit scale
// are 0..65535; 8-bit values are lifted by x 256 (255 gives 65280). Float
// results are the 16-bit-scale value times 65537/2^32, taken in double and
// rounded to float (65535 gives exactly 1.0).
//
// The samplers hold no state, never allocate and are safe to call from every
// row task at once. Every sampler takes (x, y, width, height, image) first.
#pragma once

#include <cmath>
#include <cstdint>

namespace mp_sampler_detail {

constexpr int32_t kOne = 16384;
constexpr double kToFloat = 65537.0 / 4294967296.0;

inline float toFloat(int32_t v) { return float(double(v) * kToFloat); }

// Clamped taps and weight along one axis: truncation toward zero, the
// weight taken from the unclamped integer position (negative for positions
// between -1 and 0, which extrapolates from the first two taps).
struct ClampAxis {
    int32_t t1, t2, f;
};

// A position from a hostile control may be NaN or beyond the 32-bit range,
// where int32_t(p) is undefined: NaN samples at 0, a far position at the
// edge it lies beyond. Every position in range is taken as it is.
inline bool positionInRange(float p) { return p > -2147483520.0f && p < 2147483520.0f; }

inline ClampAxis clampAxis(float p, int32_t size)
{
    if (!positionInRange(p))
        p = p > 0.0f ? float(size - 1) : 0.0f;
    const int32_t ip = int32_t(p);
    int32_t t1 = ip < 0 ? 0 : ip;
    if (t1 >= size)
        t1 = size - 1;
    const int32_t t2 = t1 + 1 >= size ? size - 1 : t1 + 1;
    return {t1, t2, int32_t((double(p) - double(ip)) * double(kOne))};
}

// Brings a negative position into 0..size by adding the size as a float,
// as often as needed. Far negative positions, where repeated float addition
// would stall or take millions of steps, take the remainder in double.
inline float wrapNegative(float p, int32_t size)
{
    for (int i = 0; p < 0.0f && i < 64; ++i)
        p = p + float(size);
    if (p < 0.0f) {
        const double d = double(p);
        const double s = double(size);
        double r = d - s * std::floor(d / s);
        if (r >= s)
            r = 0.0;
        p = float(r);
        if (p >= float(size))
            p = 0.0f;
    }
    return p;
}

// Wrapped taps and weight along one axis.
inline ClampAxis wrapAxis(float p, int32_t size)
{
    if (!std::isfinite(p))
        p = 0.0f;
    else if (p >= 2147483520.0f)
        p = float(std::fmod(double(p), double(size)));
    p = wrapNegative(p, size);
    const int32_t tp = int32_t(p);
    int32_t t1 = tp;
    if (t1 >= size)
        t1 %= size;
    const int32_t t2 = t1 + 1 >= size ? t1 + 1 - size : t1 + 1;
    return {t1, t2, int32_t((double(p) - double(tp)) * double(kOne))};
}

// Blend of the four taps of one channel. Rows first (shift rowShift: 14 for
// 16-bit samples, 6 for bytes, which lifts them to the 16-bit scale), then
// the two column values (shift 14). Arithmetic shifts, no rounding constant.
// The column blend is taken in 64 bits: with extrapolating weights the
// products can exceed 32 bits.
template <int rowShift, typename T>
inline int32_t blend(const T* img, int64_t i11, int64_t i12, int64_t i21, int64_t i22, int32_t fx,
                     int32_t fy)
{
    const int32_t left = (int32_t(img[i11]) * (kOne - fy) + int32_t(img[i12]) * fy) >> rowShift;
    const int32_t right = (int32_t(img[i21]) * (kOne - fy) + int32_t(img[i22]) * fy) >> rowShift;
    return int32_t((int64_t(left) * (kOne - fx) + int64_t(right) * fx) >> 14);
}

// Element indices of the four taps (x1,y1), (x1,y2), (x2,y1), (x2,y2).
struct Taps {
    int64_t i11, i12, i21, i22;
    int32_t fx, fy;
};

inline Taps taps(const ClampAxis& ax, const ClampAxis& ay, int32_t width)
{
    const int64_t r1 = int64_t(ay.t1) * width;
    const int64_t r2 = int64_t(ay.t2) * width;
    return {(r1 + ax.t1) * 3, (r2 + ax.t1) * 3, (r1 + ax.t2) * 3, (r2 + ax.t2) * 3, ax.f, ay.f};
}

template <int rowShift, typename T>
inline int32_t channel(const T* img, const Taps& t, int c)
{
    return blend<rowShift>(img, t.i11 + c, t.i12 + c, t.i21 + c, t.i22 + c, t.fx, t.fy);
}

inline Taps clampTaps(float x, float y, int32_t w, int32_t h)
{
    return taps(clampAxis(x, w), clampAxis(y, h), w);
}

inline Taps wrapTaps(float x, float y, int32_t w, int32_t h)
{
    return taps(wrapAxis(x, w), wrapAxis(y, h), w);
}

}  // namespace mp_sampler_detail

// ---------------------------------------------------------------------------
// 16-bit RGB, clamped edge
// ---------------------------------------------------------------------------
inline void MP_tex2D16intBilinearI(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                                   int32_t* r, int32_t* g, int32_t* b)
{
    using namespace mp_sampler_detail;
    const Taps t = clampTaps(x, y, w, h);
    *r = channel<14>(img, t, 0);
    *g = channel<14>(img, t, 1);
    *b = channel<14>(img, t, 2);
}

inline void MP_tex2D16intBilinear(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                                  float* r, float* g, float* b)
{
    int32_t ir, ig, ib;
    MP_tex2D16intBilinearI(x, y, w, h, img, &ir, &ig, &ib);
    *r = mp_sampler_detail::toFloat(ir);
    *g = mp_sampler_detail::toFloat(ig);
    *b = mp_sampler_detail::toFloat(ib);
}

// Adds the three values to the caller's sums.
inline void MP_tex2D16intBilinearI2(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                                    int32_t* sr, int32_t* sg, int32_t* sb)
{
    int32_t ir, ig, ib;
    MP_tex2D16intBilinearI(x, y, w, h, img, &ir, &ig, &ib);
    *sr += ir;
    *sg += ig;
    *sb += ib;
}

inline void MP_tex2D16intBilinearU16(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                                     uint16_t* r, uint16_t* g, uint16_t* b)
{
    int32_t ir, ig, ib;
    MP_tex2D16intBilinearI(x, y, w, h, img, &ir, &ig, &ib);
    *r = uint16_t(ir);
    *g = uint16_t(ig);
    *b = uint16_t(ib);
}

inline float MP_tex2D16intBilinearR(float x, float y, int32_t w, int32_t h, const uint16_t* img)
{
    using namespace mp_sampler_detail;
    return toFloat(channel<14>(img, clampTaps(x, y, w, h), 0));
}

inline float MP_tex2D16intBilinearG(float x, float y, int32_t w, int32_t h, const uint16_t* img)
{
    using namespace mp_sampler_detail;
    return toFloat(channel<14>(img, clampTaps(x, y, w, h), 1));
}

inline float MP_tex2D16intBilinearB(float x, float y, int32_t w, int32_t h, const uint16_t* img)
{
    using namespace mp_sampler_detail;
    return toFloat(channel<14>(img, clampTaps(x, y, w, h), 2));
}

inline int32_t MP_tex2D16intBilinearIG(float x, float y, int32_t w, int32_t h, const uint16_t* img)
{
    using namespace mp_sampler_detail;
    return channel<14>(img, clampTaps(x, y, w, h), 1);
}

// Far edges only, 64-bit unsigned comparisons and index (callers pass
// positions of 0 or more).
void MP_tex2D16intBilinearLarge(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                                int32_t* r, int32_t* g, int32_t* b);

// Weights from the zoom weight table instead of the linear fraction.
void MP_tex2D16intBilinearZoom(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                               uint16_t* r, uint16_t* g, uint16_t* b);

// ---------------------------------------------------------------------------
// 16-bit RGB, wrapping edge (panorama images, seamless textures)
// ---------------------------------------------------------------------------
inline void MP_tex2D16intBilinearISeemless(float x, float y, int32_t w, int32_t h,
                                           const uint16_t* img, int32_t* r, int32_t* g, int32_t* b)
{
    using namespace mp_sampler_detail;
    const Taps t = wrapTaps(x, y, w, h);
    *r = channel<14>(img, t, 0);
    *g = channel<14>(img, t, 1);
    *b = channel<14>(img, t, 2);
}

inline void MP_tex2D16intBilinearSeemless(float x, float y, int32_t w, int32_t h,
                                          const uint16_t* img, float* r, float* g, float* b)
{
    int32_t ir, ig, ib;
    MP_tex2D16intBilinearISeemless(x, y, w, h, img, &ir, &ig, &ib);
    *r = mp_sampler_detail::toFloat(ir);
    *g = mp_sampler_detail::toFloat(ig);
    *b = mp_sampler_detail::toFloat(ib);
}

inline float MP_tex2D16intBilinearSeemlessG(float x, float y, int32_t w, int32_t h,
                                            const uint16_t* img)
{
    using namespace mp_sampler_detail;
    return toFloat(channel<14>(img, wrapTaps(x, y, w, h), 1));
}

// ---------------------------------------------------------------------------
// 8-bit RGB textures (rows blended with >> 6, lifting bytes to 16 bits)
// ---------------------------------------------------------------------------
inline void MP_tex2D8Bilinear(float x, float y, int32_t w, int32_t h, const uint8_t* img, float* r,
                              float* g, float* b)
{
    using namespace mp_sampler_detail;
    const Taps t = clampTaps(x, y, w, h);
    *r = toFloat(channel<6>(img, t, 0));
    *g = toFloat(channel<6>(img, t, 1));
    *b = toFloat(channel<6>(img, t, 2));
}

inline void MP_tex2D8BilinearSeemless(float x, float y, int32_t w, int32_t h, const uint8_t* img,
                                      float* r, float* g, float* b)
{
    using namespace mp_sampler_detail;
    const Taps t = wrapTaps(x, y, w, h);
    *r = toFloat(channel<6>(img, t, 0));
    *g = toFloat(channel<6>(img, t, 1));
    *b = toFloat(channel<6>(img, t, 2));
}

inline void MP_tex2D8x2Bilinear(float x, float y, int32_t w, int32_t h, const uint8_t* img,
                                float* c0, float* c1)
{
    using namespace mp_sampler_detail;
    const Taps t = clampTaps(x, y, w, h);
    *c0 = toFloat(channel<6>(img, t, 0));
    *c1 = toFloat(channel<6>(img, t, 1));
}

inline int32_t MP_tex2D8BilinearMono(float x, float y, int32_t w, int32_t h, const uint8_t* img)
{
    using namespace mp_sampler_detail;
    return channel<6>(img, clampTaps(x, y, w, h), 1);
}

inline float MP_tex2D8BilinearSeemlessG(float x, float y, int32_t w, int32_t h, const uint8_t* img)
{
    using namespace mp_sampler_detail;
    return toFloat(channel<6>(img, wrapTaps(x, y, w, h), 1));
}

inline int32_t MP_tex2D8BilinearG(float x, float y, int32_t w, int32_t h, const uint8_t* img)
{
    using namespace mp_sampler_detail;
    return channel<6>(img, wrapTaps(x, y, w, h), 1);
}

// ---------------------------------------------------------------------------
// Point samplers
// ---------------------------------------------------------------------------
namespace mp_sampler_detail {
inline int32_t nearestClamp(float p, int32_t size)
{
    int32_t i = int32_t(p);
    if (i < 0)
        i = 0;
    if (i >= size)
        i = size - 1;
    return i;
}

inline int32_t nearestWrap(float p, int32_t size)
{
    int32_t i = int32_t(p);
    if (i < 0)
        i = size - 1 - int32_t((int64_t(-1) - i) % size);
    if (i >= size)
        i %= size;
    return i;
}
}  // namespace mp_sampler_detail

inline void MP_SampleNearest8(float x, float y, int32_t w, int32_t h, const uint8_t* img,
                              int32_t* r, int32_t* g, int32_t* b)
{
    using namespace mp_sampler_detail;
    const int64_t i = (int64_t(nearestClamp(y, h)) * w + nearestClamp(x, w)) * 3;
    *r = int32_t(img[i]) << 8;
    *g = int32_t(img[i + 1]) << 8;
    *b = int32_t(img[i + 2]) << 8;
}

inline void MP_SampleNearest16(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                               int32_t* r, int32_t* g, int32_t* b)
{
    using namespace mp_sampler_detail;
    const int64_t i = (int64_t(nearestClamp(y, h)) * w + nearestClamp(x, w)) * 3;
    *r = img[i];
    *g = img[i + 1];
    *b = img[i + 2];
}

// Wraps the truncated integer position (x = -0.5 reads column 0).
inline void MP_SampleNearestWrapF(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                                  float* r, float* g, float* b)
{
    using namespace mp_sampler_detail;
    const int64_t i = (int64_t(nearestWrap(y, h)) * w + nearestWrap(x, w)) * 3;
    *r = toFloat(img[i]);
    *g = toFloat(img[i + 1]);
    *b = toFloat(img[i + 2]);
}

// ---------------------------------------------------------------------------
// Zoom weight table: 65,536 weights 0..16384 for the fraction index/65535.
// ---------------------------------------------------------------------------
// Builds the table for interpolation type 0..6 (0 and unknown types: all 0).
void MP_UI_CalcZoomTable(int32_t type);
const int32_t* MP_GetZoomTable();
