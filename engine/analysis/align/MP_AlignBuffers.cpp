// Probe of how many alignment work sets fit into memory.
#include "analysis/align/MP_AlignBitmaps.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

int32_t MP_GetMaxBufferCount(int32_t width, int32_t height, int32_t bytesPerPixel)
{
    constexpr int32_t kMax = 32;
    constexpr uint64_t kReserve = 65536;
    // Negative sizes count as empty; the product is taken in 64 bits.
    const uint64_t w = uint64_t(std::max(width, 0)), h = uint64_t(std::max(height, 0)),
                   bpp = uint64_t(std::max(bytesPerPixel, 0));
    const uint64_t limit = (SIZE_MAX - kReserve) / kMax;
    int32_t count = 1;
    for (int32_t k = 2; k <= kMax; ++k) {
        bool fits = w == 0 || h == 0 || bpp == 0;
        if (!fits) {
            // A block whose size does not even fit in an address counts as failed.
            const bool representable =
                w <= limit / h && w * h <= limit / bpp && w * h * bpp <= limit;
            if (representable) {
                // Held in a volatile so that the trial is not optimised away.
                void* volatile block = std::malloc(size_t(k * (w * h * bpp) + kReserve));
                fits = block != nullptr;
                std::free(block);
            }
        }
        if (!fits)
            break;
        count = k;
    }
    return count;
}
