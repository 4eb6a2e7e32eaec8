// Perspective view into an equirectangular 360 x 180 degree panorama. Tiles
// away from the seam and the poles are filled by affine interpolation of
// their exactly mapped corners; the others are mapped pixel by pixel.
#include "MP_Runner.h"
#include "analysis/MP_AnalysisDeps.h"
#include "analysis/views/MP_Display.h"

#include <algorithm>
#include <cmath>

namespace {

// Each row unit passed to the row function covers this many output rows. 32 is a multiple of both
// tile sizes, so a tile never straddles two units.
constexpr int32_t kRowUnit = 32;

struct SPanoramaJob : SJobContext {
    const uint16_t* source = nullptr;
    uint32_t* out = nullptr;
    int32_t outStride = 0;
    int32_t tile = 16;
    float zoom = 1.0f;
    // The sines and cosines of yaw and pitch are cached so that mapPixel calls no trig beyond
    // atan2 and asin.
    float sinY = 0, cosY = 1, sinP = 0, cosP = 1;
    int32_t srcWidth = 0, srcHeight = 0;
};

SPanoramaJob g_job;
TaskFuncParams g_tfp;

struct SrcPos {
    float x, y;
};

// Source position of output pixel (col, row).
SrcPos mapPixel(const SPanoramaJob& j, float col, float row)
{
    // t spans -1..1 across the width and s spans -0.5..0.5 down the height, both divided by zoom.
    // The ray (t, s) at depth 0.7 is rotated by pitch and then by yaw.
    const float t = (-1.0f + 2.0f * col / float(j.width)) / j.zoom;
    const float s = (-0.5f + row / float(j.height)) / j.zoom;
    const float X = j.sinY * j.sinP * s + j.cosY * t - 0.7f * j.sinY * j.cosP;
    const float Y = -j.cosP * s - 0.7f * j.sinP;
    const float Z = -j.sinP * j.cosY * s + j.sinY * t + 0.7f * j.cosP * j.cosY;
    // Trace: at yaw = pitch = 0 the centre pixel gives X = Y = 0 and Z = 0.7. That yields L = π/2
    // and B = 0, so the sample lands at a quarter of the source width and half its height.
    const float L = std::atan2(Z, X);
    const float B = std::asin(Y / std::sqrt(X * X + Y * Y + Z * Z));
    return {float(j.srcWidth) * (0.5f - L * 0.15915494f),
            float(j.srcHeight) * (0.5f - B * 0.31830987f)};
}

// Maps every pixel exactly and samples with wrap-around, so the seam and the poles come out right.
void exactTile(const SPanoramaJob& j, int32_t tx, int32_t ty)
{
    for (int32_t r = 0; r < j.tile; ++r) {
        uint32_t* out = j.out + int64_t(ty + r) * j.outStride + tx;
        for (int32_t c = 0; c < j.tile; ++c) {
            const SrcPos p = mapPixel(j, float(tx + c), float(ty + r));
            float R, G, B;
            MP_SampleNearestWrapF(p.x, p.y, j.srcWidth, j.srcHeight, j.source, &R, &G, &B);
            out[c] =
                MP_ARGB(uint32_t(int32_t(R * 65535.0f) >> 8), uint32_t(int32_t(G * 65535.0f) >> 8),
                        uint32_t(int32_t(B * 65535.0f) >> 8));
        }
    }
}

// Interpolates positions from three corners; br is used only in drawTile's bounds test. Positions
// are clamped, not wrapped, which is why drawTile keeps such tiles off the seam.
void affineTile(const SPanoramaJob& j, int32_t tx, int32_t ty, SrcPos tl, SrcPos tr, SrcPos bl)
{
    const float size = float(j.tile);
    const float dxc = (tr.x - tl.x) / size, dxr = (bl.x - tl.x) / size;
    const float dyc = (tr.y - tl.y) / size, dyr = (bl.y - tl.y) / size;
    for (int32_t r = 0; r < j.tile; ++r) {
        uint32_t* out = j.out + int64_t(ty + r) * j.outStride + tx;
        for (int32_t c = 0; c < j.tile; ++c) {
            const float x = tl.x + float(c) * dxc + float(r) * dxr;
            const float y = tl.y + float(c) * dyc + float(r) * dyr;
            const int32_t ix = std::clamp(int32_t(x), 0, j.srcWidth - 1);
            const int32_t iy = std::clamp(int32_t(y), 0, j.srcHeight - 1);
            const uint16_t* p = j.source + (int64_t(iy) * j.srcWidth + ix) * 3;
            out[c] = MP_ARGB(p[0] >> 8, p[1] >> 8, p[2] >> 8);
        }
    }
}

void drawTile(const SPanoramaJob& j, int32_t tx, int32_t ty)
{
    const float s = float(j.tile);
    const SrcPos tl = mapPixel(j, float(tx), float(ty));
    const SrcPos tr = mapPixel(j, float(tx) + s, float(ty));
    const SrcPos bl = mapPixel(j, float(tx), float(ty) + s);
    const SrcPos br = mapPixel(j, float(tx) + s, float(ty) + s);
    const float xmin = std::min({tl.x, tr.x, bl.x, br.x}),
                xmax = std::max({tl.x, tr.x, bl.x, br.x});
    const float ymin = std::min({tl.y, tr.y, bl.y, br.y}),
                ymax = std::max({tl.y, tr.y, bl.y, br.y});
    const float sw = float(j.srcWidth), sh = float(j.srcHeight);
    // Affine mapping is used only when the corners span less than half the source width, so they
    // do not wrap. They must also stay within 5%..95% of its height, away from the poles.
    if (xmax - xmin < 0.5f * sw && ymin > 0.05f * sh && ymax < 0.95f * sh)
        affineTile(j, tx, ty, tl, tr, bl);
    else
        exactTile(j, tx, ty);
}

}  // namespace

// Rows arrive in units of 32 output rows.
void MP_UI_DrawPanoramaView_Rows(TaskFuncParams t)
{
    const SPanoramaJob& j = g_job;
    // Only whole tiles are drawn. With width 1000 and tile 16, the last 8 columns are not written.
    const int32_t y0 = t.begin * kRowUnit, y1 = t.end * kRowUnit;
    for (int32_t ty = y0; ty + j.tile <= y1; ty += j.tile)
        for (int32_t tx = 0; tx + j.tile <= j.width; tx += j.tile)
            drawTile(j, tx, ty);
}

void MP_UI_DrawPanoramaView(float yaw, float pitch, float zoom, int32_t outWidth, int32_t outHeight,
                            int32_t outStride, int32_t sourceWidth, int32_t sourceHeight,
                            const uint16_t* source, uint32_t* destination)
{
    // A zero zoom would divide by zero. outHeight below 32 would give zero row units.
    if (!source || !destination || outWidth < 1 || outHeight < kRowUnit || sourceWidth < 1 ||
        sourceHeight < 1 || zoom == 0.0f || outStride < outWidth)
        return;
    SPanoramaJob& j = g_job;
    j.source = source;
    j.out = destination;
    j.width = outWidth;
    j.height = outHeight;
    j.outStride = outStride;
    j.srcWidth = sourceWidth;
    j.srcHeight = sourceHeight;
    j.zoom = zoom;
    // 16-pixel tiles below 1600 pixels of width, 32 otherwise.
    j.tile = outWidth < 1600 ? 16 : 32;
    j.sinY = std::sin(yaw);
    j.cosY = std::cos(yaw);
    j.sinP = std::sin(pitch);
    j.cosP = std::cos(pitch);
    TaskFuncParams t = g_tfp;
    t.context = &j;
    // Rows past the last multiple of 32 are not drawn. For example, 100 rows give 3 units, which
    // is 96 rows.
    MP_RunRowPass(MP_UI_DrawPanoramaView_Rows, t, outWidth, outHeight / kRowUnit);
}
