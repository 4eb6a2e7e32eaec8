// Small numeric helpers of the row workers: branch-free float stores to 16
// bits, the bit-mask select they are built on, control values held to a
// range, and two checks the entries make before their passes.
#pragma once

#include "MP_Maths.h"

#include <cstdint>
#include <cstring>

// Low 16 bits of trunc(v), with v held to a range where the conversion is
// defined (a NaN gives 0).
inline int32_t MP_LowBits16(float v)
{
    v = v > -1.0e9f ? (v < 1.0e9f ? v : 1.0e9f) : 0.0f;
    return int32_t(v) & 0xFFFF;
}

// a when c, else b, by bit masks: both values are computed anyway, so a
// loop of these has no branch and vectorises.
inline float MP_SelectF(bool c, float a, float b)
{
    int32_t ia, ib;
    std::memcpy(&ia, &a, sizeof(ia));
    std::memcpy(&ib, &b, sizeof(ib));
    const int32_t m = -int32_t(c);
    const int32_t r = (ia & m) | (ib & ~m);
    float f;
    std::memcpy(&f, &r, sizeof(f));
    return f;
}

// trunc(v) of a value in 16-bit units, held to 0..65535 (a NaN gives
// 65535). Branch-free: the value is held to a range the conversion covers,
// converted, then clamped as an integer.
inline uint16_t MP_Store16(float v)
{
    v = MP_SelectF(v < 65536.0f, v, 65536.0f);
    v = MP_SelectF(v > -1.0f, v, -1.0f);
    return uint16_t(MP_ClampI(int32_t(v), 0, 65535));
}

// trunc(65535 x v) with v held to 0..1: the same value as MP_StoreSample
// for every number, branch-free.
inline uint16_t MP_Unit16(float v)
{
    v = MP_SelectF(v < 2.0f, v, 2.0f);
    v = MP_SelectF(v > -1.0f, v, -1.0f);
    return uint16_t(MP_ClampI(int32_t(v * 65535.0f), 0, 65535));
}

// A control value held to lo..hi (a NaN gives lo).
inline float MP_ControlIn(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }

// Whether two images of `samples` 16-bit samples share any memory (a kernel
// then works through an intermediate image).
inline bool MP_BuffersOverlap(const uint16_t* a, const uint16_t* b, size_t samples)
{
    const auto pa = reinterpret_cast<uintptr_t>(a), pb = reinterpret_cast<uintptr_t>(b);
    const uintptr_t bytes = samples * sizeof(uint16_t);
    return pa < pb + bytes && pb < pa + bytes;
}

// Whether every entry of a 65,536-entry table is 1 (a flat curve at full
// effect, where the curve mix v e + (1 - v) o is e itself).
inline bool MP_IsUnitTable(const float* table)
{
    bool unit = true;
    for (int32_t i = 0; i < 65536; ++i)
        unit &= table[i] == 1.0f;
    return unit;
}
