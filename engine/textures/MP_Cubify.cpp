// Cubify: the image broken into small shaded cubes, each of the average
// colour of the pixels it covers, shaded by the cube picture of slot 3.
#include "textures/MP_Cubify.h"

#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Kernels.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "geometry/MP_Warp.h"
#include "textures/MP_OverlayFrame.h"

#include <cstring>

namespace {

constexpr int32_t kCubeSlot = 3;

struct SCubeJob : SOverlayJobContext {
    const float* curve = nullptr;  // the mask curve over the source brightness
};
SCubeJob g_cube;

// The cube picture: band s - 1 of 64 rows holds the cube of size s; a texel
// belongs to the cube when its first channel is not 0.
struct SCubePicture {
    const uint16_t* data;
    int32_t width;
    const uint16_t* texel(int32_t u, int32_t v) const
    {
        return data + (size_t(v) * size_t(width) + size_t(u)) * 3;
    }
};

// One cell around (x0, y0): the average colour of its cube pixels, then the
// cube pixels shaded by their texels.
void drawCell(const SCubeJob& j, const SCubePicture& pic, int32_t x0, int32_t y0, int32_t P,
              int32_t s, float t)
{
    const int32_t xa = std::max(x0 - P, 0), xb = std::min(x0 + P, j.width);
    const int32_t ya = std::max(y0 - P, 0), yb = std::min(y0 + P, j.height);
    const int32_t band = (s - 1) * 64;
    int64_t sum[3] = {0, 0, 0}, count = 0;
    for (int32_t y = ya; y < yb; ++y)
        for (int32_t x = xa; x < xb; ++x)
            if (pic.texel(x - x0 + P, y - y0 + P + band)[0] != 0) {
                const uint16_t* p = j.source + (size_t(y) * size_t(j.width) + size_t(x)) * 3;
                for (int32_t ch = 0; ch < 3; ++ch)
                    sum[ch] += p[ch];
                ++count;
            }
    const int64_t A[3] = {count ? sum[0] / count : 0, count ? sum[1] / count : 0,
                          count ? sum[2] / count : 0};
    for (int32_t y = ya; y < yb; ++y)
        for (int32_t x = xa; x < xb; ++x) {
            const uint16_t* tex = pic.texel(x - x0 + P, y - y0 + P + band);
            if (tex[0] == 0)
                continue;
            const size_t i = (size_t(y) * size_t(j.width) + size_t(x)) * 3;
            for (int32_t ch = 0; ch < 3; ++ch) {
                const float v = (float(A[ch]) * (1.0f - t) + float(j.source[i + ch]) * t) *
                                float(tex[ch]) * 2.2888533e-05f;
                j.mask[i + ch] = uint16_t(int32_t(v < 65535.0f ? v : 65535.0f));
            }
        }
}

// Rows of cells from 2P above the image down, alternately shifted by P.
void buildCubes(const SCubeJob& j, const SCubePicture& pic, int32_t s, float t, int32_t e)
{
    const int32_t P = e + 2 * s + 1, V = 2 * P - s;
    for (int32_t k = 0;; ++k) {
        const int32_t y0 = -2 * P + k * V;
        if (y0 >= j.height + 2 * P)
            break;
        const int32_t o = k % 2;
        for (int32_t x0 = o * P - 2 * P; x0 < (o + 2) * P + j.width; x0 += 2 * P)
            drawCell(j, pic, x0, y0, P, s, t);
    }
}

struct SCubifyEffect {
    const SCubeJob& c;
    explicit SCubifyEffect(const SOverlayJobContext& ctx) : c(static_cast<const SCubeJob&>(ctx)) {}
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB) const
    {
        const size_t i = (size_t(y) * size_t(c.width) + size_t(x)) * 3;
        const uint16_t* s = c.source + i;
        const uint16_t* cube = c.mask + i;
        const int32_t mean = int32_t(float(int32_t(s[0]) + s[1] + s[2]) * 0.33333f);
        const float m = c.curve[mean & 0xFFFF];
        auto one = [&](int32_t ch) {
            const float v = (float(s[ch]) * (1.0f - m) + float(cube[ch]) * m) * (1.0f / 65535.0f);
            return v < 1.0f ? v : 1.0f;
        };
        return {one(0), one(1), one(2)};
    }
};

}  // namespace

void MP_calcPixelCubify_Rows1(TaskFuncParams t) { MP_OverlayPixelRows<SCubifyEffect, true>(t); }
void MP_calcPixelCubify_Rows2(TaskFuncParams t) { MP_OverlayPixelRows<SCubifyEffect, false>(t); }

SCubifyControls MP_ReadCubifyControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Held01(p.p[0][0]), p.p[1][0], MP_Held01(p.p[2][0])};
}

int32_t MP_calcPixelCubify(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                           int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    const uint8_t* data = MP_GetTextureData(kCubeSlot);
    // Cubes of sizes 1..8 read up to 50 columns of 512 rows of 16-bit texels.
    if (!data || MP_GetTextureBytesPerPixel(kCubeSlot) != 6 || MP_GetTextureWidth(kCubeSlot) < 50 ||
        MP_GetTextureHeight(kCubeSlot) < 512)
        return MP_OUTOFMEMORY;
    auto* cubes = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 6u));
    if (!cubes && w > 0 && h > 0)
        return MP_OUTOFMEMORY;
    SCubeJob& j = g_cube;
    j = SCubeJob{};
    const MP_FrameStart start =
        MP_BeginFrame(j, {SCubifyControls::kLayerRow, SCubifyControls::kGeometryRow, true}, w, h,
                      src, dst, sbpp, dbpp, params);
    if (!start.run)
        return start.result;
    MP_FrameRunTable(MP_calcPixelWarp_Lut, j);
    j.curve = MP_GetGradationTable();
    j.mask = cubes;
    std::memset(cubes, 0, MP_PixelCount(w, h) * 6u);
    const SCubifyControls k = MP_ReadCubifyControls(params);
    const int32_t s = int32_t(k.size * 7.0f + 1.0f);
    const int32_t e = int32_t(k.edge * 8.0f + 0.05f);
    buildCubes(j, {reinterpret_cast<const uint16_t*>(data), MP_GetTextureWidth(kCubeSlot)}, s,
               k.colour, e);
    MP_FrameRunRows(MP_calcPixelCubify_Rows2, MP_calcPixelCubify_Rows1, j, 8);
    return MP_SUCCESS;
}
