// Fog band: a fog texture stretched over the frame, tinted and blended in
// with a strength that is full on a line and fades with the distance from
// it, less on bright parts of the picture.
//
// Rows: 0 texture type, 1 width, 2 density, 3 structure, 4 line, 5 colour,
// 6 layer, 7 geometry. Fog textures: slots 520..527, 8-bit RGB; the green
// channel is read.
#include "geometry/MP_TiltFog.h"

#include "MP_Kernels.h"

#include "MP_Textures.h"
#include "geometry/MP_GeometryFrame.h"
#include "geometry/MP_LineDistance.h"

#include <cmath>
#include <cstring>

#define MP_FOG_FIRST_SLOT 520

namespace {

struct SFogJob : SColourJobContext {
    const uint8_t* texture = nullptr;
    int32_t tw = 0, th = 0;
};

SFogJob g_job;

// Slots: f[0] W, f[1] Dn, f[2] S, f[3..5] colour, f[8..11] the line.
struct SFog {
    const SFogJob& c;
    SLineDistance line;
    float W, Dn, S, lr, lg, lb, fx, fy;
    MP_RGB colour;

    SFog(const SColourJobContext& j, const MP_Params& p)
        : c(static_cast<const SFogJob&>(j)),
          line(j.width, j.height, j.f[8], j.f[9], j.f[10], j.f[11]), W(j.f[0]), Dn(j.f[1]),
          S(j.f[2]), lr(p.lumr), lg(p.lumg), lb(p.lumb), fx((1.0f / float(j.width)) * float(c.tw)),
          fy((1.0f / float(j.height)) * float(c.th)), colour{j.f[3], j.f[4], j.f[5]}
    {
    }

    // The fog share of pixel (x, y) over the source samples s.
    float Share(const uint16_t* s, int32_t x, int32_t y) const
    {
        const float T =
            MP_tex2D8BilinearSeemlessG(float(x) * fx, float(y) * fy, c.tw, c.th, c.texture);
        const float g = std::fmin(2.0f * line.At(x, y) * W, 1.0f);
        const float Y =
            (lr * float(s[0]) + lg * float(s[1]) + lb * float(s[2])) * (1.0f / 65535.0f);
        return T * (1.0f - g * g) * Dn * (1.0f - Y * S);
    }

    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        const size_t i = (size_t(y) * size_t(c.width) + size_t(x)) * 3;
        const float f = Share(c.source + i, x, y), k = 1.0f - f;
        return {f * colour.r + k * o.r, f * colour.g + k * o.g, f * colour.b + k * o.b};
    }

    void plain(const uint16_t* s, int32_t x, int32_t y, uint16_t* d) const
    {
        const float f = Share(s, x, y), k = 1.0f - f;
        d[0] = MP_Store16(f * colour.r * 65535.0f + k * float(s[0]));
        d[1] = MP_Store16(f * colour.g * 65535.0f + k * float(s[1]));
        d[2] = MP_Store16(f * colour.b * 65535.0f + k * float(s[2]));
    }
};

}  // namespace

void MP_calcPixelTiltFog_Rows1(TaskFuncParams t) { MP_GeometryPixelRows<SFog, true>(t); }
void MP_calcPixelTiltFog_Rows2(TaskFuncParams t) { MP_GeometryPixelRows<SFog, false>(t); }

STiltFogControls MP_ReadTiltFogControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Clamp01(p.p[0][0]),
            p.p[1][0],
            p.p[2][0],
            p.p[3][0],
            {p.p[4][0], p.p[4][1], p.p[4][2], p.p[4][3]},
            {p.p[5][2], p.p[5][3], p.p[5][4]}};
}

int32_t MP_calcPixelTiltFog(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                            int32_t dbpp, MP_Params* params)
{
    int32_t result;
    if (!MP_GeometryAccepts(w, h, src, dst, sbpp, dbpp, params, &result))
        return result;
    const STiltFogControls k = MP_ReadTiltFogControls(params);
    // The type is held to its slider range before it names a slot; a slot
    // without data or of another format than 8-bit RGB counts as empty: the
    // picture passes through unfogged.
    const uint32_t slot = MP_FOG_FIRST_SLOT + uint32_t(k.type * 7.0f + 0.05f);
    const uint8_t* texture = MP_GetTextureData(slot);
    const int32_t tw = MP_GetTextureWidth(slot), th = MP_GetTextureHeight(slot);
    if (!texture || tw < 1 || th < 1 || MP_GetTextureBytesPerPixel(slot) != 3) {
        if (dst != src)
            std::memcpy(dst, src, MP_PixelCount(w, h) * 6);
        return MP_SUCCESS;
    }
    SColourJobContext* c = MP_GeometryBeginJob(
        g_job, w, h, src, dst, params, STiltFogControls::kGeometryRow, STiltFogControls::kLayerRow);
    if (!c)
        return MP_OUTOFMEMORY;
    g_job.texture = texture;
    g_job.tw = tw;
    g_job.th = th;
    c->f[0] = 4.0f - 4.0f * k.width;
    c->f[1] = k.density;
    c->f[2] = k.structure;
    for (int32_t i = 0; i < 3; ++i)
        c->f[3 + i] = k.colour[i];
    for (int32_t i = 0; i < 4; ++i)
        c->f[8 + i] = k.line[i];
    return MP_GeometryRun(MP_calcPixelTiltFog_Rows2, MP_calcPixelTiltFog_Rows1, *c);
}
