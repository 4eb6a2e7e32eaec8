// FNV-1a over the bytes of an array of values: pins a picture's or a map's
// exact contents in a test with one number.
#pragma once

#include <cstdint>

template <typename T>
uint64_t byteHash(const T* values, int64_t count)
{
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    for (int64_t i = 0; i < count * int64_t(sizeof(T)); ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}
