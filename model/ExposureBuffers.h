// The plain heap blocks of exposures: replaced whole, counted in 64 bits.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Frees the block and allocates one of `count` elements (contents undefined);
// false, with a null block, when it cannot be had or the count is not positive.
template <typename T>
bool renewBuffer(T*& buffer, int64_t count)
{
    std::free(buffer);
    buffer = count > 0 ? static_cast<T*>(std::malloc(size_t(count) * sizeof(T))) : nullptr;
    return buffer != nullptr;
}

// The same with every element set to 0 (memory fresh from the system is not
// written twice).
template <typename T>
bool renewZeroedBuffer(T*& buffer, int64_t count)
{
    std::free(buffer);
    buffer = count > 0 ? static_cast<T*>(std::calloc(size_t(count), sizeof(T))) : nullptr;
    return buffer != nullptr;
}

template <typename T>
bool allocateIfMissing(T*& buffer, int64_t count)
{
    return buffer ? true : renewBuffer(buffer, count);
}

template <typename T>
void zeroBuffer(T* buffer, int64_t count)
{
    if (buffer && count > 0)
        std::memset(buffer, 0, size_t(count) * sizeof(T));
}

template <typename T>
void releaseBuffer(T*& buffer)
{
    std::free(buffer);
    buffer = nullptr;
}
