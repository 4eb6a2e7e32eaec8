// Air and soap bubbles: sprites from slots 40..45 scattered around an emitter,
// drawn into the source image (after a copy of it is kept), then blended
// over that copy.
#include "textures/MP_Bubbles.h"

#include "MP_Frame.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Random.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "textures/MP_OverlayFrame.h"

#include <cstring>

namespace {

// Slots 40..45 hold the six sprites; slot 40 also fixes the size every sprite is sampled at.
constexpr int32_t kFirstSprite = 40;
constexpr int32_t kSprites = 6;

struct SSprites {
    const uint16_t* data[kSprites] = {};
    int32_t width = 0, height = 0;
};

// All six sprites present, 16-bit, each at least as large as slot 40.
bool takeSprites(SSprites& s)
{
    // Slot 40's size is the sampling size and the row stride for all six sprites, so every other
    // slot must be at least that large or nothing is drawn.
    s.width = MP_GetTextureWidth(kFirstSprite);
    s.height = MP_GetTextureHeight(kFirstSprite);
    if (s.width < 1 || s.height < 1)
        return false;
    for (int32_t i = 0; i < kSprites; ++i) {
        const uint32_t slot = uint32_t(kFirstSprite + i);
        s.data[i] = reinterpret_cast<const uint16_t*>(MP_GetTextureData(slot));
        // Six bytes per pixel is three 16-bit channels, which the three-step uint16_t indexing in
        // drawBubble relies on.
        if (!s.data[i] || MP_GetTextureBytesPerPixel(slot) != 6 ||
            MP_GetTextureWidth(slot) < s.width || MP_GetTextureHeight(slot) < s.height)
            return false;
    }
    return true;
}

// Eleven random bits scaled to 0..1, e.g. 2047 gives 1.0 and 1024 about 0.5.
float spread() { return float(MP_Random() & 0x7FF) / 2047.0f; }

template <bool Soap>
void drawBubble(uint16_t* image, int32_t w, int32_t h, const SSprites& sprites, int32_t cx,
                int32_t cy, int32_t R, int32_t index, int32_t gain, bool panorama)
{
    const int32_t tw = sprites.width, th = sprites.height, stride = sprites.width;
    const int32_t tw2 = tw >> 1, th2 = th >> 1;
    const float invR = 1.0f / float(R);
    // The scales map offsets -R..R onto the sprite around its centre, e.g. tw 64, R 10: offset 10
    // gives int(31) + 32 = 63 and offset -10 gives 1.
    const float sx = float(float(tw2 - 1) * invR), sy = float(invR * float(th2 - 1));
    const uint16_t* sprite = sprites.data[index];
    for (int32_t y = cy - R; y <= cy + R; ++y) {
        if (y < 0 || y >= h)
            continue;
        const int32_t row = int32_t(float(y - cy) * sy) + th2;
        // Soap bubbles read the sprite upside down.
        const int32_t tv = Soap ? th - 1 - row : row;
        if (tv < 0 || tv >= th)
            continue;
        for (int32_t x = cx - R; x <= cx + R; ++x) {
            int32_t column = x;
            // In panorama mode columns outside the image are not skipped but mapped through
            // MP_LowBits16 with the width.
            if (panorama)
                column = MP_LowBits16(x, w);
            else if (x < 0 || x >= w)
                continue;
            const int32_t u = int32_t(float(x - cx) * sx) + tw2;
            if (u < 0 || u >= tw)
                continue;
            const uint16_t* t = sprite + (size_t(tv) * size_t(stride) + size_t(u)) * 3;
            uint16_t* p = image + (size_t(y) * size_t(w) + size_t(column)) * 3;
            if constexpr (Soap) {
                for (int32_t ch = 0; ch < 3; ++ch)
                    p[ch] =
                        uint16_t(std::min<int64_t>(p[ch] + ((int64_t(t[ch]) * gain) >> 14), 65535));
            } else {
                // Air bubbles add the sprite's (R + 2G + B) / 4 luminance to all three channels,
                // and only where it exceeds 128, so dark sprite pixels leave the image untouched.
                const int32_t lum = (int32_t(t[0]) + 2 * int32_t(t[1]) + int32_t(t[2])) >> 2;
                if (lum > 128)
                    for (int32_t ch = 0; ch < 3; ++ch)
                        p[ch] = uint16_t(
                            std::min<int64_t>(p[ch] + ((int64_t(lum) * gain) >> 14), 65535));
            }
        }
    }
}

template <bool Soap>
int32_t runBubbles(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                   MP_Params* params)
{
    // A null params pointer returns MP_ZEROPOINTER before any drawing setup.
    if (!params)
        return MP_ZEROPOINTER;
    SJobContext c;
    int32_t result;
    uint16_t* copy =
        MP_BeginDrawing(c, {SBubblesControls::kLayerRow, SBubblesControls::kGeometryRow, true}, w,
                        h, src, dst, sbpp, dbpp, params, &result);
    if (!copy)
        return result;
    // A fixed seed per variant makes the same controls scatter the same bubbles on every run.
    MP_SetRandomSeed(Soap ? int32_t(0x86315279u) : 0x12345678);
    SSprites sprites;
    if (takeSprites(sprites)) {
        const SBubblesControls k = MP_ReadBubblesControls(params);
        // The count control maps to about 10 bubbles at 0 and 1000 at 1.
        const int32_t count = int32_t((k.count * 0.99f + 0.01f) * 1000.0f);
        const float size = k.size * 0.99f + 0.01f;
        // Scaled to 0..16383 to match the >> 14 in drawBubble.
        const int32_t gain = int32_t(k.gain * 16383.0f);
        const float spreadScale = Soap ? k.spread : k.spread * 0.5f;
        const float ex = k.emitterX, ey = k.emitterY;
        const float psf = MP_ClampF(params->previewscalingfactor, 0.0f, 1.0f);
        const bool panorama = MP_GetPanoramaMode() != 0;
        for (int32_t k = 0; k < count; ++k) {
            // Positions are fractions of the image: the emitter plus up to half of spreadScale
            // either way.
            float bx = (spread() - 0.5f) * spreadScale + ex;
            float by = (spread() - 0.5f) * spreadScale + ey;
            int32_t R;
            if constexpr (Soap) {
                // Soap radius, e.g. random 128, size 1, scale 1, sprite width 64: 0.5 x 64 x 2 =
                // 64 pixels.
                R = int32_t(float(float(MP_Random() & 0xFF) * (1.0f / 256.0f) * size * psf *
                                  float(sprites.width) * 2.0f));
            } else {
                // Up to 255 drift steps: horizontal speed loses 1% per step while upward speed
                // grows by 0.0001, so by keeps decreasing.
                float vx = (spread() - 0.5f) * 0.002f;
                float vy = (spread() + 0.1f) * 0.001f;
                const int32_t steps = MP_Random() & 0xFF;
                for (int32_t s = 0; s < steps; ++s) {
                    bx += vx;
                    by -= vy;
                    vx *= 0.99f;
                    vy += 0.0001f;
                }
                R = int32_t(float(float(MP_Random() & 0xFF) * (1.0f / 256.0f) * size * psf *
                                  float(sprites.width)));
            }
            // Centres may fall outside the image; drawBubble skips the rows and columns that do.
            const int32_t cx = int32_t(bx * float(w)), cy = int32_t(by * float(h));
            const int32_t index = MP_Random() % kSprites;
            if (R >= 1)  // a bubble of radius 0 draws nothing
                drawBubble<Soap>(src, w, h, sprites, cx, cy, R, index, gain, panorama);
            // Progress is reported on every 128th soap or 256th air bubble, starting with the
            // first.
            if (k % (Soap ? 128 : 256) == 0)
                MP_ReportKernelProgress(k, count);
        }
    }
    // Reached also when the sprites are missing, so the copy is still blended into the
    // destination.
    MP_EndDrawing(c, copy, src, dst, -1);
    return MP_SUCCESS;
}

}  // namespace

SBubblesControls MP_ReadBubblesControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Held01(p.p[0][0]), MP_Held01(p.p[1][0]), MP_Held01(p.p[2][0]),
            MP_Held01(p.p[3][0]), MP_Held01(p.p[4][0]), MP_Held01(p.p[4][1])};
}

int32_t MP_calcPixelAirBubbles(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    return runBubbles<false>(w, h, src, dst, sbpp, dbpp, params);
}

int32_t MP_calcPixelSoapBubbles(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    return runBubbles<true>(w, h, src, dst, sbpp, dbpp, params);
}
