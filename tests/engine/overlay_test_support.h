// Helpers of the texture overlay kernel tests: textures of known content in
// the engine's table, and a by-name run with a chosen thread count.
#pragma once

#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace overlay_tests {

using small_kernels::Image;

// Fills slot with w x h texels of `bytesPerPixel` (3: bytes, 6: 16-bit
// samples) from texel(x, y, channel).
inline void SetTexture(int32_t slot, int32_t w, int32_t h, int32_t bytesPerPixel,
                       const std::function<int32_t(int32_t, int32_t, int32_t)>& texel)
{
    MP_AllocTexture(uint32_t(slot), w, h, bytesPerPixel, 0);
    uint8_t* data = MP_GetTextureData(uint32_t(slot));
    ASSERT_NE(data, nullptr);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * w + x) * 3 + c;
                if (bytesPerPixel == 3)
                    data[i] = uint8_t(texel(x, y, c));
                else
                    reinterpret_cast<uint16_t*>(data)[i] = uint16_t(texel(x, y, c));
            }
}

inline void SetFlatTexture(int32_t slot, int32_t w, int32_t h, int32_t bytesPerPixel, int32_t value)
{
    SetTexture(slot, w, h, bytesPerPixel, [value](int32_t, int32_t, int32_t) { return value; });
}

// Runs a kernel by name; `inPlace` hands the source as the destination too.
inline int32_t RunOverlay(const char* name, int32_t w, int32_t h, const Image& src, Image& out,
                          MP_Params p, int32_t threads = 1, bool inPlace = false, int32_t bpp = 6)
{
    MP_SetThreadCountInternal(threads);
    Image in = src;
    int32_t r;
    if (inPlace) {
        r = MP_DispatchKernel(name, w, h, in.data(), in.data(), bpp, bpp, &p, -1, 0.0f, 1.0f);
        out = in;
    } else {
        r = MP_DispatchKernel(name, w, h, in.data(), out.data(), bpp, bpp, &p, -1, 0.0f, 1.0f);
    }
    MP_SetThreadCountInternal(1);
    return r;
}

class OverlayKernel : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_ResetTextureTable();
    }
    void TearDown() override { MP_ResetTextureTable(); }
};

// A channel through the kernels' number format: float, then the wide store.
inline uint16_t RoundTripWide(uint16_t v)
{
    return uint16_t(int32_t(double(float(v) * MP_INV65535) * 65535.0));
}

}  // namespace overlay_tests
