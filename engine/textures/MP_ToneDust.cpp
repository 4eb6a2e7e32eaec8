// Structure tone and dust: a turned colour texture tones the image under a
// mask curve; dust specks cut from a texture of 4 x 4 dust pictures darken
// or lighten the image at seeded places.
#include "textures/MP_ToneDust.h"

#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "image/MP_PolarTransform.h"
#include "textures/MP_LightMix.h"
#include "textures/MP_OverlayFrame.h"
#include "textures/MP_StructureMask.h"

#include <cmath>
#include <cstring>

namespace {

// ---- structure tone: f[0] k, f[1] hue shift, f[2] saturation shift, f[3] bs,
// f[4] bh, f[5] window fraction O; texture = the turned copy ----

struct SToneEffect {
    const SOverlayJobContext& c;
    // The mask table must be filled by the tone table pass before any row runs.
    const float* mask = MP_GetTextureMaskTable();
    // By the row pass, ctx.texture is the turned 16-bit copy, so it is read as uint16_t.
    const uint16_t* texture;
    // Luminance weights come from the parameter block.
    float lr, lg, lb;
    explicit SToneEffect(const SOverlayJobContext& ctx)
        : c(ctx), texture(reinterpret_cast<const uint16_t*>(ctx.texture)), lr(ctx.params->lumr),
          lg(ctx.params->lumg), lb(ctx.params->lumb)
    {
    }
    float lum(MP_RGB v) const { return lr * v.r + lg * v.g + lb * v.b; }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        const float L = lum(s);
        // The mask curve, indexed by source luminance, sets how much of the toned colour replaces
        // the source.
        const float m = mask[MP_MaskedTableIndex(L)];
        const float O = c.f[5];
        const float tx =
            (O * float(x) / float(c.width) + (1.0f - O) * 0.5f) * float(c.textureWidth);
        const float ty =
            (O * float(y) / float(c.height) + (1.0f - O) * 0.5f) * float(c.textureHeight);
        MP_RGB t;
        MP_tex2D16intBilinear(tx, ty, c.textureWidth, c.textureHeight, texture, &t.r, &t.g, &t.b);
        const MP_RGB shifted = MP_LightShiftColour(t, c.f[1], c.f[2], false);
        // The shifted texture colour is scaled by the source luminance.
        const MP_RGB T{shifted.r * L, shifted.g * L, shifted.b * L};
        const float Lt = lum(T);
        const float k = c.f[0];
        // kk makes lum(T x kk) equal k x L, so the mix M keeps the source luminance L; a black
        // texel falls back to k.
        const float kk = Lt > 0.0f ? k * L / Lt : k;
        const MP_RGB M{T.r * kk + s.r * (1.0f - k), T.g * kk + s.g * (1.0f - k),
                       T.b * kk + s.b * (1.0f - k)};
        // The 0.001 keeps the later division by Lm finite on black pixels.
        const float Lm = lum(M) + 0.001f;
        const float b = Lm < 0.5f ? c.f[3] : c.f[4];
        // b pulls the luminance toward 0.5: b = 0 gives G = 0.999, while b = 1 gives G x Lm =
        // 0.4995.
        const float G = ((1.0f - b) * Lm + 0.5f * b) * 0.999f / Lm;
        auto one = [&](float sc, float mc) {
            // Blends the source and the bleached mix by the mask, clamped to 0..1.
            const float e = sc * (1.0f - m) + m * G * (mc + 0.001f);
            return e > 0.0f ? (e < 1.0f ? e : 1.0f) : 0.0f;
        };
        return {one(s.r, M.r), one(s.g, M.g), one(s.b, M.b)};
    }
};

void MP_calcPixelStructureTone_Lut(TaskFuncParams t)
{
    // The six curve points come from the tone kernel's curve row, with the even slots first and
    // the odd slots after.
    const float* p = t.params->p[SStructureToneControls::kCurveRow];
    MP_FillSplineLut(t.begin, t.end, MP_GetTextureMaskTable(), p[0], p[2], p[4], p[6], p[8], p[10],
                     p[1], p[3], p[5], p[7], p[9], p[11]);
}

// ---- dust ----

constexpr int32_t kDustTile = 128;
// Density 0..1 gives 1..128 specks, so the arrays never overflow.
constexpr int32_t kMaxSpecks = 128;

struct SDustJob : SJobContext {
    const uint16_t* texture = nullptr;
    int32_t textureWidth = 0, textureHeight = 0;
    int32_t side = 0;      // D
    // 0..1024 in both modes; 1024 is full strength in the >> 10 arithmetic.
    int32_t strength = 0;  // k of the 10-bit arithmetic
    bool darken = true;
    int32_t count = 0;  // N
    int32_t x[kMaxSpecks] = {};
    int32_t y[kMaxSpecks] = {};
    // One flag for each of the 128 rows of each of the 16 tiles.
    uint8_t rowHasDust[16 * kDustTile] = {};
    // Specks are drawn in place here: either the destination or the scratch copy.
    uint16_t* target = nullptr;
};
// Shared by all calls and reset at the start of each.
SDustJob g_dust;

// A tile row holds dust when some texel of it, or its right or lower
// neighbour, is below 65000 in the green channel.
void markDustRows(SDustJob& j)
{
    auto green = [&](int32_t x, int32_t y) {
        // Channel 1 of a 3-channel, 16-bit texel.
        return j.texture[(size_t(y) * size_t(j.textureWidth) + x) * 3 + 1];
    };
    for (int32_t t = 0; t < 16; ++t) {
        // Tile t sits at column t % 4 and row t / 4 of the 4 x 4 grid.
        const int32_t ox = kDustTile * (t % 4), oy = kDustTile * (t / 4);
        for (int32_t r = 0; r < kDustTile; ++r) {
            uint8_t flag = 0;
            // Stops at the first dusty texel; the x and r limits keep neighbour reads inside the
            // tile.
            for (int32_t x = 0; x < kDustTile && !flag; ++x)
                flag = green(ox + x, oy + r) < 65000 ||
                       (x < kDustTile - 1 && green(ox + x + 1, oy + r) < 65000) ||
                       (r < kDustTile - 1 && green(ox + x, oy + r + 1) < 65000);
            j.rowHasDust[t * kDustTile + r] = flag;
        }
    }
}

// Speck places: R reseedings, then a column and a row per speck.
void placeSpecks(SDustJob& j, int32_t reseedings, float px, float py)
{
    // A fixed start seed means the same controls always place the same specks.
    MP_SetRandomSeed(0x12345678);
    for (int32_t i = 0; i < reseedings; ++i) {
        const int32_t a = MP_Random() & 0x7FFF;
        const int32_t b = MP_Random() & 0x7FFF;
        // Each round reseeds from two 15-bit draws; variation 0..1 gives 0..1000 rounds.
        MP_SetRandomSeed(int32_t(uint32_t(a) * 65536u + uint32_t(b)));
    }
    for (int32_t i = 0; i < j.count; ++i) {
        int32_t x =
            int32_t(float((MP_Random() & 0x7FFF) / 32767.0) * float(j.width) + float(j.width) * px);
        if (x >= j.width)
            x -= j.width;
        int32_t y = int32_t(float((MP_Random() & 0x7FFF) / 32767.0) * float(j.height) +
                            float(j.height) * py);
        if (y >= j.height)
            y -= j.height;
        j.x[i] = x;
        j.y[i] = y;
    }
}

inline void dustPixel(const SDustJob& j, uint16_t* px, int32_t v)
{
    const int32_t k = j.strength;
    if (j.darken) {
        // Darken: f is 1024 - k + v x k / 65536; with k = 1024, v = 0 gives f = 0 (black) and v =
        // 65000 gives f = 1015 (almost unchanged).
        const int32_t f = ((v * k) >> 16) - k + 1024;
        for (int32_t ch = 0; ch < 3; ++ch)
            px[ch] = uint16_t((int32_t(px[ch]) * f) >> 10);
        return;
    }
    // Lighten: darker texels add more, and the weight k mixes c + d with c, clamped at 65535; with
    // k = 1024, v = 0 and c = 10000, 75000 clamps to 65535.
    const int32_t d = 65000 - v;
    for (int32_t ch = 0; ch < 3; ++ch) {
        const int32_t c = px[ch];
        px[ch] = uint16_t(std::min(65535, (((c + d) * k) >> 10) + (((1024 - k) * c) >> 10)));
    }
}

}  // namespace

void MP_calcPixelStructureTone_Rows1(TaskFuncParams t)
{
    // Both row workers use the same effect and differ only in MP_OverlayPixelRows' flag.
    MP_OverlayPixelRows<SToneEffect, true>(t);
}
void MP_calcPixelStructureTone_Rows2(TaskFuncParams t)
{
    MP_OverlayPixelRows<SToneEffect, false>(t);
}

void MP_calcPixelStructureDust_Rows(TaskFuncParams t)
{
    // Each band walks all specks but writes only rows in [begin, end), so bands never write the
    // same row.
    const SDustJob& j = *static_cast<const SDustJob*>(t.context);
    const int32_t D = j.side, half = D / 2;
    // Texels per output pixel: D = 64 reads every second texel of the 128-texel tile.
    const float step = 128.0f / float(D);
    for (int32_t i = 0; i < j.count; ++i) {
        // Specks cycle through the 16 tiles; i % 4 matches tile % 4 for the column.
        const int32_t tile = i % 16;
        const float ox = float(kDustTile * (i % 4)), oy = float(kDustTile * (tile / 4));
        for (int32_t r = 0; r < D; ++r) {
            const int32_t y = j.y[i] - half + r;
            if (y < t.begin || y >= t.end ||
                !j.rowHasDust[tile * kDustTile + int32_t(float(r) * step)])
                continue;
            const float ty = float(r) / float(D) * 128.0f + oy;
            uint16_t* row = j.target + size_t(y) * size_t(j.width) * 3;
            for (int32_t c = 0; c < D; ++c) {
                const int32_t x = j.x[i] - half + c;
                if (x < 0 || x >= j.width)
                    continue;
                const int32_t v = MP_tex2D16intBilinearIG(float(c) * step + ox, ty, j.textureWidth,
                                                          j.textureHeight, j.texture);
                // Texels of 65000 or more count as blank paper and leave the pixel untouched.
                if (v < 65000)
                    dustPixel(j, row + size_t(x) * 3, v);
            }
        }
    }
}

SStructureToneControls MP_ReadStructureToneControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    // All seven controls are taken as stored.
    return {p.p[0][0], p.p[1][0], p.p[2][0], p.p[3][0], p.p[4][0], p.p[5][0], p.p[6][0]};
}

SStructureDustControls MP_ReadStructureDustControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    // Density, size, variation and both positions are held to 0..1 (NaN: 0); type and intensity
    // stay as stored.
    return {p.p[0][0],           MP_Held01(p.p[1][0]), MP_Held01(p.p[2][0]),
            p.p[3][0],           MP_Held01(p.p[4][0]), MP_Held01(p.p[5][0]),
            MP_Held01(p.p[5][1])};
}

int32_t MP_calcPixelStructureTone(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    using SControls = SStructureToneControls;
    SOverlayJobContext& c = MP_OverlayContext();
    const SControls k = MP_ReadStructureToneControls(params);
    // The slot group starts at 140 with 31 slots; the texture must have 6 bytes per pixel.
    if (!MP_OverlayBegin(c, w, h, src, sbpp, dbpp, params,
                         {MP_TextureSlotFromSlider(k.type, 140, 31), 6, SControls::kLayerRow,
                          SControls::kGeometryRow, 4}))
        return MP_OUTOFMEMORY;
    SPixels turned = MP_AllocPixels(c.textureWidth, c.textureHeight);
    const float a = k.angle;
    // The turned copy has the texture's size and is owned by turned until this function returns.
    if (!turned || MP_PolarTransform(c.textureWidth, c.textureHeight,
                                     reinterpret_cast<const uint16_t*>(c.texture), turned.get(),
                                     1.0f - a, 0.5f, 0.0f, 0.5f, 0.5f, 0) != 0)
        return MP_OUTOFMEMORY;
    c.texture = reinterpret_cast<const uint8_t*>(turned.get());
    c.f[0] = k.strength;
    // Hue 0.5 gives no shift, and each 0.1 away is 36 degrees.
    c.f[1] = (k.hue - 0.5f) * 360.0f;
    // Saturation 0.5 gives no change.
    c.f[2] = 2.0f * k.saturation - 1.0f;
    c.f[3] = k.shadowBleach;
    c.f[4] = k.highlightBleach;
    // The window shrinks as the turn nears an odd multiple of 45 degrees: a = 0.5 gives O = 0.95,
    // while a = 0.375 gives 0.95 - 0.85 x 0.5 = 0.525.
    c.f[5] =
        0.95f - 0.85f * (0.5f - std::fabs(0.5f - 4.0f * std::fmod(std::fabs(0.5f - a), 0.25f)));
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    // The mask curve must be in the table before the rows read it.
    MP_RunTablePass(MP_calcPixelStructureTone_Lut, t, 65536);
    MP_OverlayRunRows(c, MP_calcPixelStructureTone_Rows2, MP_calcPixelStructureTone_Rows1, dst, 4);
    return MP_SUCCESS;
}

int32_t MP_calcPixelStructureDust(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    using SControls = SStructureDustControls;
    const SControls k = MP_ReadStructureDustControls(params);
    // Dust textures come from the group starting at slot 61, with 6 slots.
    const uint32_t slot = uint32_t(MP_TextureSlotFromSlider(k.type, 61, 6));
    const uint8_t* texture = MP_GetTextureData(slot);
    const int32_t tw = MP_GetTextureWidth(slot), th = MP_GetTextureHeight(slot);
    // The 4 x 4 tiles of 128 texels need a 16-bit texture of at least 512 x 512.
    if (sbpp != 6 || dbpp != 6 || w < 1 || h < 1 || !texture || tw < 4 * kDustTile ||
        th < 4 * kDustTile || MP_GetTextureBytesPerPixel(slot) != 6)
        return MP_OUTOFMEMORY;
    // The scratch buffer holds one 16-bit RGB image.
    auto* copy = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 6u));
    if (!copy)
        return MP_OUTOFMEMORY;
    SDustJob& j = g_dust;
    // Clears the previous call's specks and flags.
    j = SDustJob{};
    const MP_FrameStart s = MP_BeginFrame(j, {SControls::kLayerRow, SControls::kGeometryRow, true},
                                          w, h, src, dst, sbpp, dbpp, params);
    // When the frame says not to run, its result is returned unchanged.
    if (!s.run)
        return s.result;
    std::memcpy(copy, src, MP_PixelCount(w, h) * 6u);
    j.texture = reinterpret_cast<const uint16_t*>(texture);
    j.textureWidth = tw;
    j.textureHeight = th;
    // Density 0 gives 1 speck and density 1 gives 128.
    j.count = int32_t(k.density * 127.0f + 1.0f);
    // Size is relative to a 640-pixel longer side: 1280 pixels at size 0.5 give q = 1 and a
    // 128-pixel speck.
    const float q = float(std::max(w, h)) * k.size / 640.0f;
    j.side = int32_t(q * 128.0f);
    const float I = 2.0f * k.intensity - 1.0f;
    // Intensity 0.5 gives I = 0: darken with strength 0, which leaves pixels unchanged; 0.25 gives
    // lighten with strength 512.
    j.darken = !(I < 0.0f);
    j.strength = int32_t(MP_ClampF(I, -1.0f, 1.0f) * (j.darken ? 1024.0f : -1024.0f));
    markDustRows(j);
    placeSpecks(j, int32_t(k.variation * 1000.0f), k.positionX, k.positionY);
    const bool blends = MP_FrameBlends(j);
    if (!blends && dst != src)
        std::memcpy(dst, src,
                    MP_PixelCount(w, h) * 6u);  // the specks are drawn into the image itself
    // When blending, specks go into the source copy, which MP_FrameFinalBlend then mixes in as the
    // third image.
    j.target = blends ? copy : dst;
    TaskFuncParams t = MP_FrameRecord(j);
    // Row bands run MP_calcPixelStructureDust_Rows over the height, and each band writes only its
    // own rows.
    MP_RunRowBands(MP_calcPixelStructureDust_Rows, t, w, h, -1, 64);
    if (blends) {
        j.third = copy;
        MP_FrameFinalBlend(j);
    }
    return MP_SUCCESS;
}
