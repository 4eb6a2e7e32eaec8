// Photo mosaics: every cell of the image replaced by the best-matching tile
// of a library cut from the image itself (FotoMosaik) or from a theme
// texture (ThemeMosaik), optionally toned with the cell's mean colour.
//
// FotoMosaik ("Foto Mosaik"): row 0 fineness, 1 cut-outs per side,
// 2 toning, layer row 3, geometry row 4.
// ThemeMosaik ("Foto Themen-Mosaik"): row 0 theme (slots 540..542, 16-bit
// RGB, a 6 x 6 grid of pictures), 1 fineness, 2 toning, layer row 3,
// geometry row 4.
#include "MP_Mosaic.h"

#include "MP_Blend.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "effects/MP_EffectsFrame.h"
#include "image/MP_Resample.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Each cut region becomes one tile per gamma: an exponent below 1 brightens the tile and one above
// 1 darkens it, so the library holds lighter and darker versions of every region.
constexpr float kGammas[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

// The job state shared by all cell-row tasks: `third` points at the tile library, `tiles` counts
// its filled tiles, and a tile is tileW x tileH pixels stored as tileSize = tileW * tileH * 3
// samples.
struct SMosaicJobContext : SJobContext {
    int32_t tileW = 5, tileH = 5, tiles = 0;
    size_t tileSize = 0;  // 16-bit values per tile
    float toning = 0.0f;
};

SMosaicJobContext g_job;

// The library and temporaries of one call.
struct SMosaicBuffers {
    // `work` receives the mosaic before the final blend or copy, `library` holds the tiles back to
    // back at tileSize each, `temp` one resampled region, and `block` one theme picture.
    std::unique_ptr<uint16_t[]> work, library, temp, block;
    bool Get(size_t pixels, size_t tileSize, int32_t tiles, size_t blockValues)
    {
        work.reset(new (std::nothrow) uint16_t[pixels * 3]);
        library.reset(new (std::nothrow) uint16_t[tileSize * size_t(tiles)]);
        temp.reset(new (std::nothrow) uint16_t[tileSize]);
        // FotoMosaik passes no block size, so `block` is left empty and is not required to
        // succeed.
        if (blockValues)
            block.reset(new (std::nothrow) uint16_t[blockValues]);
        // False if any needed buffer could not be allocated; the unique_ptrs free the others when
        // the caller returns.
        return work && library && temp && (block || !blockValues);
    }
};

// Resamples the region into `temp`, then writes its five gamma variants
// (each with its three flips when `orientations`) from tile `next` on;
// returns the next free tile.
int32_t MP_AddMosaicTileVariants(int32_t next, int32_t tw, int32_t th, int32_t sw, int32_t sh,
                                 float x0, float y0, float x1, float y1, size_t tileSize,
                                 const uint16_t* source, uint16_t* temp, uint16_t* library,
                                 bool orientations)
{
    // The region's corners arrive as fractions of the source size and are scaled to pixels here.
    MP_UI_zoomPreviewPictureMT(float(tw), float(th), float(tw), float(sw), float(sh),
                               x0 * float(sw), y0 * float(sh), x1 * float(sw), y1 * float(sh),
                               source, temp);
    int32_t a = next;
    for (const float gamma : kGammas) {
        uint16_t* plain = library + size_t(a) * tileSize;
        for (size_t i = 0; i < tileSize; ++i)
            plain[i] = MP_StoreSample(std::pow(float(temp[i]) * MP_INV65535, gamma));
        ++a;
        if (!orientations)
            continue;
        // The three flips take the three slots after the plain tile: upside down, mirrored left to
        // right, and both together.
        uint16_t* flipped[3] = {library + size_t(a) * tileSize, library + size_t(a + 1) * tileSize,
                                library + size_t(a + 2) * tileSize};
        for (int32_t y = 0; y < th; ++y)
            for (int32_t x = 0; x < tw; ++x) {
                const uint16_t* p = plain + (size_t(y) * tw + x) * 3;
                const size_t up = (size_t(th - 1 - y) * tw + x) * 3;
                const size_t mirror = (size_t(y) * tw + (tw - 1 - x)) * 3;
                const size_t turn = (size_t(th - 1 - y) * tw + (tw - 1 - x)) * 3;
                // Six bytes is one pixel's three 16-bit samples.
                std::memcpy(flipped[0] + up, p, 6);
                std::memcpy(flipped[1] + mirror, p, 6);
                std::memcpy(flipped[2] + turn, p, 6);
            }
        a += 3;
    }
    // With flips a region fills 5 gammas x 4 = 20 slots, without them 5.
    return orientations ? next + 20 : next + 5;
}

// The best tile of the cell at (x0, y0): the smallest sum of absolute
// differences (rows shifted down by 8), abandoned once it reaches the best.
int32_t BestTile(const SMosaicJobContext& c, int32_t x0, int32_t y0, int32_t cw, int32_t ch)
{
    // Starting at INT_MAX makes the first tile count in full; with no tiles, tile 0 is returned.
    int32_t best = INT_MAX, chosen = 0;
    for (int32_t t = 0; t < c.tiles; ++t) {
        const uint16_t* tile = c.third + size_t(t) * c.tileSize;
        int64_t s = 0;
        // A tile whose partial sum already reaches the best cannot win, so its remaining rows are
        // skipped; on ties the earlier tile stays chosen.
        for (int32_t j = 0; j < ch && s < best; ++j) {
            const uint16_t* img = c.source + (size_t(y0 + j) * c.width + x0) * 3;
            // Tile rows are read at the full tile width, so a cell cut short at the right edge
            // compares only its first cw columns.
            const uint16_t* tp = tile + size_t(j) * c.tileW * 3;
            int64_t row = 0;
            for (int32_t k = 0; k < cw * 3; ++k)
                row += std::abs(int32_t(img[k]) - int32_t(tp[k]));
            // Each row's sum is divided by 256 before it is added.
            s += row >> 8;
        }
        if (s < best) {
            best = int32_t(s);
            chosen = t;
        }
    }
    return chosen;
}

void MP_calcPixelFotoMosaik_Rows(TaskFuncParams t)
{
    const SMosaicJobContext& c = *static_cast<const SMosaicJobContext*>(t.context);
    // One task covers one row of cells; the last row of cells is shortened to the rows left in the
    // image.
    const int32_t y0 = t.begin, ch = MP_IMin(c.tileH, c.height - y0);
    for (int32_t x0 = 0; x0 < c.width; x0 += c.tileW) {
        const int32_t cw = MP_IMin(c.tileW, c.width - x0);
        const uint16_t* tile = c.third + size_t(BestTile(c, x0, y0, cw, ch)) * c.tileSize;
        int64_t sum[3] = {0, 0, 0};
        for (int32_t j = 0; j < ch; ++j)
            for (int32_t k = 0; k < cw; ++k)
                for (int32_t q = 0; q < 3; ++q)
                    sum[q] += c.source[(size_t(y0 + j) * c.width + x0 + k) * 3 + q];
        const int64_t n = MP_IMax(1, cw * ch);
        const int32_t m[3] = {int32_t(sum[0] / n), int32_t(sum[1] / n), int32_t(sum[2] / n)};
        // P is the cell's mean brightness on 0..1, kept at least 0.001 so a black cell does not
        // divide by zero.
        const float P = MP_FMax(0.001f, float(m[0] + m[1] + m[2]) / 3.0f * MP_INV65535);
        for (int32_t j = 0; j < ch; ++j)
            for (int32_t k = 0; k < cw; ++k) {
                const uint16_t* tp = tile + (size_t(j) * c.tileW + k) * 3;
                uint16_t* out = c.destination + (size_t(y0 + j) * c.width + x0 + k) * 3;
                const float lum =
                    float(int32_t(tp[0]) + int32_t(tp[1]) + int32_t(tp[2])) / 3.0f * MP_INV65535;
                for (int32_t q = 0; q < 3; ++q) {
                    // Toned value: the tile's luminance carried on the cell's mean colour. With
                    // cell means (30000, 20000, 10000), P is about 0.305; a tile luminance of 0.5
                    // gives red 0.5 / 0.305 x 30000, about 49151, capped at 65535.
                    const float v = MP_FMin((1.0f / P) * lum * float(m[q]), 65535.0f);
                    // Toning 0 keeps the tile as it is, 1 uses only the toned value, and values
                    // between mix the two.
                    out[q] =
                        uint16_t(MP_FloatToInt(float(tp[q]) * (1.0f - c.toning) + v * c.toning));
                }
            }
    }
}

// Tile size of a fineness fraction: at least 5 x 5.
void TileSize(int32_t w, int32_t h, float f, int32_t* tw, int32_t* th)
{
    *tw = MP_IMax(5, int32_t(float(w) * f));
    *th = MP_IMax(5, int32_t(f * float(h)));
}

// The mosaic pass (one task per row of cells, joined every T tasks), then
// the final blend or copy.
void FinishMosaic(SMosaicJobContext& c, uint16_t* src, uint16_t* dst, MP_Params* params)
{
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    const int32_t T = MP_GetThreadCount();
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    int32_t queued = 0;
    // Each task fills one row of cells from t.begin to t.end.
    for (int32_t y = 0; y < c.height; y += c.tileH) {
        t.begin = y;
        t.end = MP_IMin(y + c.tileH, c.height);
        MP_RunTask(MP_calcPixelFotoMosaik_Rows, t);
        // Waiting after every T queued tasks keeps at most T running at once and reports progress
        // by the rows already done.
        if (++queued % T == 0) {
            MP_WaitForTasks();
            MP_ReportProgress(handle, float(y) / float(c.height) * span + offset);
        }
    }
    // The last batch must finish before the work image is blended or copied.
    MP_WaitForTasks();
    const MP_BlendSetup bs = MP_GetBlendSetup(params, 3, c.width, c.height);
    if (bs.blends) {
        c.method = bs.method;
        c.opacity = bs.opacity;
        // The final blend reads the original from source and the mosaic from third, then writes
        // dst.
        c.third = c.destination;  // the work image
        c.source = src;
        c.destination = dst;
        t.begin = t.end = 0;
        MP_RunRowBands(MP_FrameFinalBlend_Rows, t, c.width, c.height, -1);
    } else {
        // Without a blend the work image is copied whole to dst at 6 bytes per pixel.
        std::memmove(dst, c.destination, MP_PixelCount(c.width, c.height) * 6);
    }
    MP_ReportProgress(handle, offset + span);
}

SMosaicJobContext& BeginMosaic(int32_t w, int32_t h, uint16_t* src, SMosaicBuffers& b, int32_t tw,
                               int32_t th, int32_t tiles, float toning)
{
    SMosaicJobContext& c = g_job;
    // Resetting the shared context keeps values from an earlier run from carrying over.
    c = SMosaicJobContext{};
    c.width = w;
    c.height = h;
    c.source = src;
    // Cells are written into the work buffer, not dst; FinishMosaic writes dst last.
    c.destination = b.work.get();
    c.third = b.library.get();
    c.tileW = tw;
    c.tileH = th;
    c.tileSize = size_t(tw) * th * 3;
    c.tiles = tiles;
    c.toning = toning;
    return c;
}

}  // namespace

SFotoMosaikControls MP_ReadFotoMosaikControls(const MP_Params* params)
{
    return {MP_ClampF(params->p[0][0], 0.0f, 1.0f), MP_ClampF(params->p[1][0], 0.0f, 1.0f),
            params->p[2][0]};
}

SThemeMosaikControls MP_ReadThemeMosaikControls(const MP_Params* params)
{
    return {MP_ClampF(params->p[0][0], 0.0f, 1.0f), MP_ClampF(params->p[1][0], 0.0f, 1.0f),
            params->p[2][0]};
}

int32_t MP_calcPixelFotoMosaik(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    // Fineness held to its slider range.
    const SFotoMosaikControls k = MP_ReadFotoMosaikControls(params);
    // Fineness 0 gives cells 0.030 of each side, fineness 1 gives 0.008, so a finer mosaic has
    // smaller tiles.
    const float f = (1.0f - k.fineness) * 0.022f + 0.008f;
    // Cut-outs per side run 1..10: 0 gives 1 + 0.009, truncated to 1; 1 gives 10.009, truncated to
    // 10.
    const int32_t n = MP_ClampI(int32_t(1.0f + (k.cutOuts + 0.001f) * 9.0f), 1, 10);
    int32_t tw, th;
    TileSize(w, h, f, &tw, &th);
    const size_t tileSize = size_t(tw) * th * 3;
    SMosaicBuffers b;
    // 2020 slots hold the most a run can fill: 10 x 10 regions x 20 tiles = 2000.
    if (!b.Get(MP_PixelCount(w, h), tileSize, 2020, 0) ||
        MP_PrepareGeometry(w, h, SFotoMosaikControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    int32_t next = 0;
    // Region (i, j) spans j/n..(j+1)/n of the width and i/n..(i+1)/n of the height.
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j)
            next = MP_AddMosaicTileVariants(next, tw, th, w, h, float(j) / float(n),
                                            float(i) / float(n), float(j + 1) / float(n),
                                            float(i + 1) / float(n), tileSize, src, b.temp.get(),
                                            b.library.get(), true);
    SMosaicJobContext& c = BeginMosaic(w, h, src, b, tw, th, next, k.toning);
    FinishMosaic(c, src, dst, params);
    return MP_SUCCESS;
}

int32_t MP_calcPixelThemeMosaik(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const SThemeMosaikControls k = MP_ReadThemeMosaikControls(params);
    // Theme 0 gives slot 540, 0.5 gives 541.05 (541), and 1 gives 542.05 (542).
    const uint32_t slot = 540 + uint32_t(k.theme * 2.0f + 0.05f);
    int32_t texW = 0, texH = 0;
    const auto* tex = reinterpret_cast<const uint16_t*>(MP_EffectTexture(slot, 6, &texW, &texH));
    // Six blocks a side: a texture below 6 x 6 texels has none.
    if (!tex || texW < 6 || texH < 6)
        return MP_OUTOFMEMORY;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    // Each picture is bw x bh texels; texels past 6 * bw or 6 * bh are not used.
    const int32_t bw = texW / 6, bh = texH / 6;
    // Fineness 0 gives cells 0.030 of each side, fineness 1 gives 0.004.
    const float f = (1.0f - k.fineness) * 0.026f + 0.004f;
    int32_t tw, th;
    TileSize(w, h, f, &tw, &th);
    const size_t tileSize = size_t(tw) * th * 3;
    SMosaicBuffers b;
    // 180 slots: 36 pictures x 5 gammas, without flips.
    if (!b.Get(MP_PixelCount(w, h), tileSize, 180, size_t(bw) * bh * 3) ||
        MP_PrepareGeometry(w, h, SThemeMosaikControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    int32_t next = 0;
    for (int32_t r = 0; r < 6; ++r)
        for (int32_t col = 0; col < 6; ++col) {
            // Copying row by row turns one picture of the grid into a contiguous bw-wide image for
            // the resampler.
            for (int32_t y = 0; y < bh; ++y)
                std::memcpy(b.block.get() + size_t(y) * bw * 3,
                            tex + (size_t(r * bh + y) * texW + col * bw) * 3, size_t(bw) * 6);
            next = MP_AddMosaicTileVariants(next, tw, th, bw, bh, 0.0f, 0.0f, 1.0f, 1.0f, tileSize,
                                            b.block.get(), b.temp.get(), b.library.get(), false);
        }
    SMosaicJobContext& c = BeginMosaic(w, h, src, b, tw, th, next, k.toning);
    FinishMosaic(c, src, dst, params);
    return MP_SUCCESS;
}
