#include "MP_LargeAlloc.h"

#include <cstdlib>

#include <sys/mman.h>

void* MP_AllocLarge(size_t bytes)
{
    constexpr size_t kHuge = size_t(2) << 20;
    if (bytes < 4 * kHuge)
        return std::malloc(bytes);
    void* p = nullptr;
    if (posix_memalign(&p, kHuge, bytes) != 0)
        return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(p, bytes, MADV_HUGEPAGE);  // advice only: without huge pages the plane still works
#endif
    return p;
}
