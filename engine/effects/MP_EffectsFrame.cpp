// Small helpers shared by the artistic effect kernels.
#include "effects/MP_EffectsFrame.h"

#include "MP_Textures.h"
#include "image/MP_CachedTables.h"

#include <cstdlib>

#include <new>

int32_t MP_FootprintReach(const MP_Params& p, int32_t r)
{
    // Both r and the result are held to MP_MAX_KERNEL_HEIGHT, which keeps lx[MP_MAX_KERNEL_HEIGHT
    // + ky] in range; the widest row half-width wins.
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
    // At least one entry is allocated, even when n is not positive.
    wrap.reset(new (std::nothrow) int32_t[size_t(n > 0 ? n : 1)]);
    if (!wrap)
        return false;
    for (int32_t j = 0; j < n; ++j) {
        // % keeps the dividend's sign, so negative values are shifted up: width 100, reach 3, j =
        // 0 gives -3, stored as 97.
        const int32_t x = (j - reach) % width;
        wrap[size_t(j)] = x < 0 ? x + width : x;
    }
    return true;
}

const uint8_t* MP_EffectTexture(uint32_t slot, int32_t bytesPerPixel, int32_t* width,
                                int32_t* height)
{
    const uint8_t* data = MP_GetTextureData(slot);
    const int32_t w = MP_GetTextureWidth(slot), h = MP_GetTextureHeight(slot);
    if (!data || w < 1 || h < 1 || MP_GetTextureBytesPerPixel(slot) != bytesPerPixel)
        return nullptr;
    *width = w;
    *height = h;
    return data;
}

uint16_t* MP_TakeChromaMap(const uint16_t* src, int32_t w, int32_t h, int32_t sbpp, int32_t dbpp,
                           bool* used)
{
    // The extra byte keeps the size above zero for an empty image. The buffer is returned even
    // when unused, so callers free it either way.
    auto* chroma = static_cast<uint16_t*>(std::malloc(MP_PixelCount(w, h) * 6 + 1));
    *used = chroma && MP_UsesChromaMap();
    if (*used)
        MP_CalcChromaMap(0.25f, src, chroma, w, h, sbpp, dbpp);
    return chroma;
}
