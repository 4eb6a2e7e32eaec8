// Column wrap table of the sparse window walks.
#include "MP_WindowShape.h"

#include <cstddef>
#include <new>

std::unique_ptr<int32_t[]> MP_WindowWrapTable(int32_t w, int32_t reach)
{
    const size_t count = size_t(w) + 2 * size_t(reach);
    std::unique_ptr<int32_t[]> table(new (std::nothrow) int32_t[count]);
    if (!table)
        return table;
    for (size_t i = 0; i < count; ++i) {
        const int64_t x = int64_t(i) - reach;
        // Adding w before the second modulo turns the negative remainders of the left margin into
        // 0..w-1: w = 4, reach = 2 gives 2, 3, 0, 1, 2, 3, 0, 1.
        table[i] = int32_t((x % w + w) % w);
    }
    return table;
}
