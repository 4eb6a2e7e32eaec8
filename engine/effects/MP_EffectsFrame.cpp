// Small helpers shared by the artistic effect kernels.
#include "effects/MP_EffectsFrame.h"

#include <new>

int32_t MP_FootprintReach(const MP_Params& p, int32_t r)
{
    r = r < MP_MAX_KERNEL_HEIGHT ? r : MP_MAX_KERNEL_HEIGHT;
    int32_t reach = 0;
    for (int32_t ky = -r; ky <= r; ++ky) {
        const int32_t lx = p.lx[MP_MAX_KERNEL_HEIGHT + ky];
        reach = lx > reach ? lx : reach;
    }
    return reach < MP_MAX_KERNEL_HEIGHT ? reach : MP_MAX_KERNEL_HEIGHT;
}

bool MP_BuildColumnWrap(int32_t width, int32_t reach, std::unique_ptr<int32_t[]>& wrap)
{
    const int32_t n = width + 2 * reach;
    wrap.reset(new (std::nothrow) int32_t[size_t(n > 0 ? n : 1)]);
    if (!wrap)
        return false;
    for (int32_t j = 0; j < n; ++j) {
        const int32_t x = (j - reach) % width;
        wrap[size_t(j)] = x < 0 ? x + width : x;
    }
    return true;
}
