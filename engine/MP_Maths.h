// Small maths helpers of the kernels, single precision in and out.
#pragma once

#include <cmath>
#include <cstdint>

inline float MP_Fabs(float x) { return std::fabs(x); }
inline float MP_Log(float x) { return std::log(x); }
inline float MP_Log2(float x) { return std::log(x) / std::log(2.0f); }
inline float MP_LogBase(float x, float b) { return std::log(x) / std::log(b); }
inline float MP_Exp(float x) { return std::exp(x); }
inline float MP_Sqrt(float x) { return std::sqrt(x); }
inline float MP_Pow(float x, float y) { return std::pow(x, y); }
inline float MP_FMin(float a, float b) { return b >= a ? a : b; }
inline float MP_FMax(float a, float b) { return b <= a ? a : b; }
inline float MP_Sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
// x held to lo..hi; NaN (from a hostile control) gives lo.
inline float MP_ClampF(float x, float lo, float hi) { return x > lo ? (hi < x ? hi : x) : lo; }

inline int32_t MP_IMin(int32_t a, int32_t b) { return b < a ? b : a; }
inline int32_t MP_IMax(int32_t a, int32_t b) { return b > a ? b : a; }
inline int32_t MP_ClampI(int32_t x, int32_t lo, int32_t hi)
{
    return x < lo ? lo : (hi < x ? hi : x);
}

struct MP_Float3 {
    float x, y, z;
};

// The unit vector of (x, y, z): the length is rounded to single precision
// and the components multiplied by its reciprocal. A length not above 0
// gives (0.57735, 0.57735, 0.57735), each 0.57734996 in single precision.
inline MP_Float3 MP_Normalize3(float x, float y, float z)
{
    const float len = std::sqrt(x * x + y * y + z * z);
    if (!(len > 0.0f))
        return {0.57734996f, 0.57734996f, 0.57734996f};
    const float inv = 1.0f / len;
    return {x * inv, y * inv, z * inv};
}
