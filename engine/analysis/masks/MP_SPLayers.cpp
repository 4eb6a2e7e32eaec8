// Composite images and texture overlays of the selective effects.
#include "MP_Samplers.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "analysis/masks/MP_MaskPaint.h"
#include "analysis/masks/MP_SPJob.h"

#include <cmath>

namespace {

// Highlight factors of the texture overlay being drawn, filled by MP_SPPhongTable_Rows as pow(a /
// 65535, exponent) + 0.5, so each entry lies in 0.5..1.5. Every texture overlay shares this table,
// so it must be rebuilt for texture n before MP_SPTexture_Rows runs for n.
float g_phong[65536];  // highlight table of the current texture overlay
float g_phongExponent = 1.0f;

// These read one member of the union without checking which member was stored, so the mp_sp index
// alone decides whether a slot is read as a float or as an integer.
inline float slotF(const MP_SPEffectsParams* p, int32_t i) { return p->values[i].f; }
inline int32_t slotI(const MP_SPEffectsParams* p, int32_t i) { return p->values[i].i; }

// The relief map holds 3 bytes per texel in row-major order with row width w. Byte 1 is the grey
// value, and bytes 0 and 2 are the horizontal and vertical slopes.
inline uint8_t* reliefAt(uint8_t* map, int32_t w, int32_t x, int32_t y)
{
    return map + (int64_t(y) * w + x) * 3;
}

}  // namespace

// ---------------------------------------------------------------------------
// Composites
// ---------------------------------------------------------------------------
void MP_SPCompositeTable_Rows(TaskFuncParams t)
{
    // The tone exponent arrives in the job's sx field. Entry a becomes 65535 x (a / 65535)^p. For
    // example, p = 4 maps a = 32768 to about 4095.
    int32_t* table = MP_GetMaskSharedTable();
    const float p = MP_SPJob().sx;  // the tone exponent
    for (int32_t a = t.begin; a < t.end; ++a)
        table[a] = int32_t(std::pow(float(a) / 65535.0f, p) * 65535.0f);
}

// b = 2 - tone. b is squared when it is above 1 and pulled toward 1 otherwise: tone 0 gives
// exponent 4, tone 1 gives 1 (no change), tone 2 gives 0.25. MP_CalcSPCompositeMask later
// overwrites sx with the horizontal scale, so this table has to be built first.
void MP_CalcSPCompositeTable(const MP_SPEffectsParams* p, int32_t m)
{
    const float b = 2.0f - slotF(p, mp_sp::compTone(m));
    MP_SPJob().sx = b > 1.0f ? b * b : (b - 1.0f) * 0.75f + 1.0f;
    TaskFuncParams t;
    t.context = &MP_SPJob();
    MP_RunTablePass(MP_SPCompositeTable_Rows, t, 65536);
}

// Blends the composite image, which is sampled at mask resolution (mw x mh), into the masked
// destination pixels. The composite's tone table is applied, and weights are out of 2^14.
void MP_SPComposite_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    const int32_t* T = MP_GetMaskSharedTable();
    const int32_t iw = j.rec->imageWidth, ih = j.rec->imageHeight;
    const int32_t mw = j.rec->maskWidth, mh = j.rec->maskHeight;
    const float umax = float(mw - 1), vmax = float(mh - 1);
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t x, int32_t y, int32_t M) {
        // Maps the image position to composite texels around the centre 0.5: scaled by sx and sy,
        // shifted by the scroll offsets ox and oy, then multiplied by the mask size.
        const float v = (0.5f + j.sy * (float(y) / float(ih) - 0.5f) - j.oy) * float(mh);
        const float u = (0.5f + (float(x) / float(iw) - 0.5f) * j.sx - j.ox) * float(mw);
        // M can reach 65535 and k can reach 16384, so hi tops out at 16383 (65535 x 16384 >> 16)
        // and lo = 16383 - hi falls to 0.
        const int32_t hi = (M * j.k) >> 16, lo = 16383 - hi;
        int32_t s[3];
        if (j.tiling) {
            // With tiling, any finite position wraps. Only coordinates that are huge or not
            // numbers are skipped, and those pixels keep their colour.
            if (!(std::fabs(u) < 1e9f && std::fabs(v) < 1e9f))
                return;  // no position to sample
            MP_tex2D16intBilinearISeemless(u, v, mw, mh, j.image, &s[0], &s[1], &s[2]);
        } else if (!(u >= 0.0f && u <= umax && v >= 0.0f && v <= vmax)) {
            // Without tiling, pixels that fall outside the composite are blended toward a
            // checkerboard whose squares alternate every 16 pixels. It is built from two
            // background shades, with each 8-bit channel widened to 16 bits.
            const int32_t shade = ((x ^ y) & 16) ? j.shade60 : j.shade50;
            const int32_t sh[3] = {((shade >> 16) & 255) * 256, ((shade >> 8) & 255) * 256,
                                   (shade & 255) * 256};
            for (int i = 0; i < 3; ++i)
                c[i] = uint16_t((lo * c[i] + hi * sh[i]) >> 14);
            return;
        } else {
            MP_tex2D16intBilinearI(u, v, mw, mh, j.image, &s[0], &s[1], &s[2]);
        }
        // The sample is clamped into the table range before the tone lookup. The products are
        // taken in 64 bits before the shift by 14.
        for (int i = 0; i < 3; ++i)
            c[i] =
                uint16_t((int64_t(hi) * T[std::clamp(s[i], 0, 65535)] + int64_t(lo) * c[i]) >> 14);
    });
}

// zoom = scale^5. The scales are sx = f / zoom and sy = 1 / (zoom x f), so sx x sy = 1 / zoom² and
// sx / sy = f².
void MP_CalcSPCompositeMask(const MP_SPEffectsParams* p, int32_t m, const SSPRegion& r,
                            const int32_t* cols, const int32_t* rows)
{
    const float zoom = std::pow(slotF(p, mp_sp::compScale(m)), 5.0f);
    float f;
    if (slotI(p, mp_sp::compKeepAspect(m)) == 1) {
        const float mw = std::max(1.0f, float(p->maskWidth)),
                    mh = std::max(1.0f, float(p->maskHeight));
        const float ow = std::max(1.0f, float(slotI(p, mp_sp::compOwnWidth(m))));
        const float oh = std::max(1.0f, float(slotI(p, mp_sp::compOwnHeight(m))));
        // This corrects for the composite's own aspect. For example, a 2000x1000 mask with a
        // 1000x1000 composite gives f = sqrt(2), so sx / sy = 2.
        f = std::sqrt((mw / mh) / (ow / oh));
    } else {
        f = slotF(p, mp_sp::compAspect(m));
        // The aspect setting is squared above 1 and square-rooted below 1, which stretches both
        // directions away from 1.
        f = f > 1.0f ? f * f : (f < 1.0f ? std::sqrt(f) : f);
    }
    // A zoom or aspect of 0 (or a value that is not a number) has no mapping.
    if (!(zoom > 0.0f) || !(f > 0.0f) || !std::isfinite(zoom * f) || !std::isfinite(f / zoom))
        return;
    // These assignments replace every job field that the composite pass reads. The job is shared,
    // so no other pass may run meanwhile.
    SSPJob& j = MP_SPJob();
    j.rec = p;
    j.maskPlane = static_cast<const uint16_t*>(p->values[mp_sp::compMask(m)].ptr);
    j.image = static_cast<const uint16_t*>(p->values[mp_sp::compImage(m)].ptr);
    j.cols = cols;
    j.rows = rows;
    j.region = r;
    j.k = MP_SPStrength(slotF(p, mp_sp::compIntensity(m)));
    j.tiling = slotI(p, mp_sp::compTiling(m)) != 0;
    j.sx = f / zoom;
    j.sy = 1.0f / (zoom * f);
    // The scroll shifts by half a scale unit per 1.0 of the setting. A scroll that overflows to
    // infinity stops the pass before any pixel is written.
    j.ox = j.sx * 0.5f * slotF(p, mp_sp::compScrollH(m));
    j.oy = j.sy * 0.5f * slotF(p, mp_sp::compScrollV(m));
    if (!std::isfinite(j.ox) || !std::isfinite(j.oy))
        return;
    j.shade50 = MP_GetBackgroundShade(50);
    j.shade60 = MP_GetBackgroundShade(60);
    MP_SPRunRegion(MP_SPComposite_Rows);
}

// ---------------------------------------------------------------------------
// Texture overlays
// ---------------------------------------------------------------------------
void MP_SPPhongTable_Rows(TaskFuncParams t)
{
    // The exponent comes from the global that MP_CalcSPPhongTable set just before this pass.
    const float p = g_phongExponent;
    for (int32_t a = t.begin; a < t.end; ++a)
        g_phong[a] = std::pow(float(a) / 65535.0f, p) + 0.5f;
}

// The highlight setting is clamped to 1..256. The exponent is ((s - 1) / 255)^1.5 x 255 + 1,
// multiplied by about the image-to-mask pixel ratio and by 0.2, plus 1. For example, s = 1 with
// equal sizes gives roughly 1.2, and larger images give sharper highlights.
void MP_CalcSPPhongTable(const MP_SPEffectsParams* p, int32_t n)
{
    const float setting = std::clamp(slotF(p, mp_sp::texHighlight(n)), 1.0f, 256.0f);
    const double area = double(int64_t(p->imageWidth) * p->imageHeight) /
                        double(int64_t(p->maskWidth) * p->maskHeight + 1);
    g_phongExponent =
        float((std::pow((setting - 1.0f) / 255.0f, 1.5f) * 255.0f + 1.0f) * area * 0.2 + 1.0);
    TaskFuncParams t;
    t.context = &MP_SPJob();
    MP_RunTablePass(MP_SPPhongTable_Rows, t, 65536);
}

// Writes the mean of R, G and B of each texel into byte 1. Whole texture rows are covered, not a
// region.
void MP_SPReliefGrey_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    uint8_t* map = const_cast<uint8_t*>(j.relief);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < j.texWidth; ++x) {
            const uint8_t* s = j.texture + (int64_t(y) * j.texWidth + x) * 3;
            reliefAt(map, j.texWidth, x, y)[1] = uint8_t((s[0] + s[1] + s[2]) / 3);
        }
}

// Slopes over a window that wraps at the texture edges. For each offset d in -reach..reach, it
// adds the grey difference between columns x ± reach in row y + d, and likewise for rows. Only
// byte 1 is read and only bytes 0 and 2 are written, so parallel row slices do not disturb each
// other's input.
void MP_SPReliefSlopes_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    uint8_t* map = const_cast<uint8_t*>(j.relief);
    const int32_t w = j.texWidth, h = j.texHeight;
    // With reach 3 the largest sum is 7 x 255 = 1785, which shift 4 brings to 111. The result is
    // clamped to ±127 and stored offset by 128.
    const int32_t reach = w < 500 ? 3 : 4, shift = w < 500 ? 4 : 5;
    // The double modulo keeps negative offsets inside 0..n-1.
    auto wrap = [](int32_t v, int32_t n) { return ((v % n) + n) % n; };
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < w; ++x) {
            int32_t sx = 0, sy = 0;
            for (int32_t d = -reach; d <= reach; ++d) {
                const int32_t ry = wrap(y + d, h), cx = wrap(x + d, w);
                sx += reliefAt(map, w, wrap(x + reach, w), ry)[1] -
                      reliefAt(map, w, wrap(x - reach, w), ry)[1];
                sy += reliefAt(map, w, cx, wrap(y + reach, h))[1] -
                      reliefAt(map, w, cx, wrap(y - reach, h))[1];
            }
            uint8_t* out = reliefAt(map, w, x, y);
            out[0] = uint8_t(std::clamp(sx >> shift, -127, 127) + 128);
            out[2] = uint8_t(std::clamp(sy >> shift, -127, 127) + 128);
        }
}

// Builds the relief map for texture n. It returns null for a slot outside 0..1023, for a texture
// that is missing or empty, or for a texture that is not 3 bytes per pixel.
const uint8_t* MP_CalcSPTextureUVMap(const MP_SPEffectsParams* p, int32_t n)
{
    const int32_t slot = slotI(p, mp_sp::texSlot(n));
    if (slot < 0 || slot > 1023)
        return nullptr;
    const uint8_t* tex = MP_GetTextureData(uint32_t(slot));
    const int32_t w = MP_GetTextureWidth(uint32_t(slot)), h = MP_GetTextureHeight(uint32_t(slot));
    if (!tex || w < 1 || h < 1 || MP_GetTextureBytesPerPixel(uint32_t(slot)) != 3)
        return nullptr;
    auto* map = static_cast<uint8_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 3));
    if (!map)
        return nullptr;
    SSPJob& j = MP_SPJob();
    j.texture = tex;
    j.relief = map;
    j.texWidth = w;
    j.texHeight = h;
    TaskFuncParams t;
    t.context = &j;
    // The grey bytes must be complete before the slopes read across rows.
    MP_RunRowPass(MP_SPReliefGrey_Rows, t, w, h);
    MP_RunRowPass(MP_SPReliefSlopes_Rows, t, w, h);
    return map;
}

// Draws the texture overlay. The prepared plane holds luminance at index at, followed by gradient
// pairs after planeSize. The relief map supplies slope bytes and g_phong supplies highlights.
void MP_SPTexture_Rows(TaskFuncParams t)
{
    const SSPJob& j = MP_SPJob();
    const int32_t iw = j.rec->imageWidth, ih = j.rec->imageHeight;
    const int64_t planeSize = int64_t(iw) * ih;
    const float longSide = float(std::max(iw, ih));
    const float g = j.texScale * 0.25f + 1.0f;
    const float tw = float(j.texWidth), th = float(j.texHeight);
    MP_SPForMaskedPixels(t, [&](uint16_t* c, int32_t x, int32_t y, int32_t M) {
        const int64_t at = int64_t(y) * iw + x;
        // The weight is (M x k) >> 14 over 65535, which is 0 to about 1.
        const float a = float((int64_t(M) * j.k) >> 14) / 65535.0f;
        const float L = float(j.plane[at]);
        const int32_t gx = j.plane[planeSize + 2 * at], gy = j.plane[planeSize + 2 * at + 1];
        const float v[3] = {float(c[0]) / 65535.0f, float(c[1]) / 65535.0f, float(c[2]) / 65535.0f};
        // The texture position moves with luminance, scaled by the shift settings and g. Across
        // the image's long side it spans 2 x texScale texture widths.
        const float tx =
            L * g * j.shiftX * tw / 65535.0f + float(x) * tw / longSide * j.texScale * 2.0f;
        const float ty =
            L * g * j.shiftY * th / 65535.0f + float(y) * 2.0f * th / longSide * j.texScale;
        if (!(std::fabs(tx) < 1e9f && std::fabs(ty) < 1e9f))
            return;  // settings without a texture position
        float col[3], rel[3];
        MP_tex2D8BilinearSeemless(tx, ty, j.texWidth, j.texHeight, j.texture, &col[0], &col[1],
                                  &col[2]);
        MP_tex2D8BilinearSeemless(tx, ty, j.texWidth, j.texHeight, j.relief, &rel[0], &rel[1],
                                  &rel[2]);
        const float vmax = std::max(v[0], std::max(v[1], v[2]));
        // Brightness is made of the pixel's largest channel, 1.5 x its luminance and the highlight
        // setting / 2048, all multiplied by the brightness setting.
        const float bright = (vmax + 1.5f * L / 65535.0f + j.highlight / 2048.0f) * j.brightness;
        float tc[3];
        for (int i = 0; i < 3; ++i)
            tc[i] = col[i] * bright;
        float S = v[0] + v[1] + v[2];
        // A black pixel (or a sum that is not a number) would divide by zero, so 0.001 is used
        // instead.
        if (!(S > 0.0f))
            S = 0.001f;
        // ratio rescales the original colour so that its channel sum matches that of the lit
        // texture colour.
        const float ratio = (tc[0] + tc[1] + tc[2]) / S;
        const float X = (1.0f - 2.0f * rel[0]) + float(gx - 32768) * j.reliefStrength / 65.535f;
        const float Y = (1.0f - 2.0f * rel[2]) + float(gy - 32768) * j.reliefStrength / 65.535f;
        // A flat spot (X = Y = 0) indexes 65535, which gives 1.5. Steeper slopes index lower,
        // toward 0.5. The & 65535 keeps the index inside the table.
        const float h = g_phong[int32_t(65535.0f / (X * X + Y * Y + 1.0f)) & 65535];
        for (int i = 0; i < 3; ++i) {
            // colorShare mixes the texture's colour with the pixel's own colour brought to the
            // texture's brightness.
            const float colour = j.colorShare * tc[i] + (1.0f - j.colorShare) * v[i] * ratio;
            c[i] = MP_StoreSample(std::min(1.0f, h * a * colour + (1.0f - a) * v[i]));
        }
    });
}

// The pass is skipped without a relief map, for a slot outside 0..1023, or when the given size
// differs from the record. scratch must already hold the luminance and gradient layout.
void MP_CalcSPTextureMask(const MP_SPEffectsParams* p, int32_t n, const SSPRegion& r,
                          int32_t imageWidth, int32_t imageHeight, const int32_t* cols,
                          const int32_t* rows, const uint16_t* scratch, const uint8_t* relief)
{
    const int32_t slot = slotI(p, mp_sp::texSlot(n));
    if (!relief || slot < 0 || slot > 1023 || imageWidth != p->imageWidth ||
        imageHeight != p->imageHeight)
        return;
    SSPJob& j = MP_SPJob();
    j.rec = p;
    j.maskPlane = static_cast<const uint16_t*>(p->values[mp_sp::texMask(n)].ptr);
    j.cols = cols;
    j.rows = rows;
    j.region = r;
    j.plane = scratch;
    j.relief = relief;
    j.texture = MP_GetTextureData(uint32_t(slot));
    j.texWidth = MP_GetTextureWidth(uint32_t(slot));
    j.texHeight = MP_GetTextureHeight(uint32_t(slot));
    j.k = MP_SPStrength(slotF(p, mp_sp::texIntensity(n)));
    j.texScale = slotF(p, mp_sp::texScale(n));
    j.highlight = slotF(p, mp_sp::texHighlight(n));
    j.brightness = slotF(p, mp_sp::texBrightness(n));
    j.reliefStrength = slotF(p, mp_sp::texRelief(n));
    j.shiftX = slotF(p, mp_sp::texShiftX(n));
    j.shiftY = slotF(p, mp_sp::texShiftY(n));
    j.colorShare = slotF(p, mp_sp::texColorShare(n));
    MP_SPRunRegion(MP_SPTexture_Rows);
}
