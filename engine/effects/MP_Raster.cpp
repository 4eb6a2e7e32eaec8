// Raster kernels: the image rebuilt from cells drawn on the calling thread.
//
// Bubble ("Bubble-Tea"): row 0 raster, 1 structure, 2 light source, layer
// row 3, geometry row 4; lit spheres sized by each cell's brightness over
// black.
// C64 ("C64 Farben"): row 0 raster, layer row 1, geometry row 2; blocks of
// double-width pixels in the 16-colour palette.
// Halftone ("Halftone"): row 0 size, 1 intensity, 2 sharpness, layer row 3,
// geometry row 4; dark dots on a staggered raster.
#include "MP_Raster.h"

#include "MP_Blend.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "effects/MP_EffectsFrame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Job context shared by every FinalBlend call. It is reset and refilled on each call and passed to
// the row bands by pointer, so its fields must stay set until MP_RunRowBands returns.
SJobContext g_job;

constexpr uint8_t kC64[16][3] = {
    {0, 0, 0},       {255, 255, 255}, {104, 55, 43},  {112, 164, 178},
    {111, 61, 134},  {88, 141, 67},   {53, 40, 121},  {184, 199, 111},
    {111, 79, 37},   {67, 57, 0},     {154, 103, 89}, {68, 68, 68},
    {108, 108, 108}, {154, 210, 132}, {108, 94, 181}, {149, 149, 149},
};

// Reads the run's progress handle, offset and span once, when constructed. At maps a fraction of
// this kernel onto that span: with offset 0.2 and span 0.5, At(0.5) reports 0.45.
struct SProgress {
    int32_t handle = MP_GetProgressHandle();
    float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    void At(float f) const { MP_ReportProgress(handle, offset + f * span); }
};

// The final blend of the work image (third) over the source into the
// destination in bands (geometry row 4); progress after every 8th band when
// `progress`.
void FinalBlend(int32_t w, int32_t h, uint16_t* src, uint16_t* work, uint16_t* dst,
                MP_Params* params, const MP_BlendSetup& bs, bool progress)
{
    g_job = SJobContext{};
    g_job.width = w;
    g_job.height = h;
    g_job.source = src;
    g_job.third = work;
    g_job.destination = dst;
    g_job.method = bs.method;
    g_job.opacity = bs.opacity;
    TaskFuncParams t;
    t.params = params;
    t.context = &g_job;
    MP_RunRowBands(MP_FrameFinalBlend_Rows, t, w, h, progress ? 8 : -1);
}

// ---------------------------------------------------------------------------
// C64
// ---------------------------------------------------------------------------
int32_t NearestC64(int32_t r, int32_t g, int32_t b)
{
    // The start value lies above the largest possible distance for 8-bit inputs (3·255² = 195075),
    // so the first entry is always taken. The strict comparison keeps the lower index when two
    // palette entries tie.
    int32_t best = 1 << 30, index = 0;
    for (int32_t k = 0; k < 16; ++k) {
        const int32_t dr = r - kC64[k][0], dg = g - kC64[k][1], db = b - kC64[k][2];
        const int32_t d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            index = k;
        }
    }
    return index;
}

// ---------------------------------------------------------------------------
// Bubble
// ---------------------------------------------------------------------------
struct SBubble {
    // cw and ch are the cell size in pixels, and g is the same size as a float. St mixes each
    // pixel's own colour with its cell mean. Lx, Ly and Lz make up the light vector.
    int32_t w, h, cw, ch;
    float St, Lx, Ly, Lz, g;
    const uint16_t* src;
    uint16_t* work;
    // Height of the highest sphere drawn so far at each pixel. It starts at zero and works as a
    // depth buffer across cells.
    float* plane;
    const MP_BlendSetup* blend;  // null: plain
};

void DrawBubble(const SBubble& b, int32_t x0, int32_t y0)
{
    // Cells in the last column and last row are clipped to the image, so they can be narrower or
    // shorter than cw by ch.
    const int32_t x1 = x0 + b.cw < b.w ? x0 + b.cw : b.w, y1 = y0 + b.ch < b.h ? y0 + b.ch : b.h;
    double sum[3] = {0, 0, 0};
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t c = 0; c < 3; ++c)
                sum[c] += b.src[(size_t(y) * b.w + x) * 3 + c];
    const float k = MP_INV65535 / float((x1 - x0) * (y1 - y0));
    const float m[3] = {float(sum[0]) * k, float(sum[1]) * k, float(sum[2]) * k};
    // The radius grows with the cell's mean brightness. With g = 10, a black cell gives about 1.67
    // and a white cell about 11.67, so bright spheres spill into neighbouring cells.
    const float rad = (((m[1] + m[0]) + m[2]) + 0.5f) * 0.3333f * b.g;
    // e is how far, as a fraction of the cell, the drawing box reaches past each side. A white
    // cell gives e ≈ 0.58, so with cw = 10 the box runs from x0 − 5 to x0 + 15.
    const float e = rad / b.g * 0.5f, invR = 1.0f / (rad + 0.001f);
    const int32_t cx = (x0 + x1) >> 1, cy = (y0 + y1) >> 1;
    const int32_t bx0 = MP_IMax(0, x0 - int32_t(float(b.cw) * e)),
                  bx1 = MP_IMin(b.w, int32_t(float(b.cw) * (e + 1.0f)) + x0);
    const int32_t by0 = MP_IMax(0, y0 - int32_t(e * float(b.ch))),
                  by1 = MP_IMin(b.h, int32_t((e + 1.0f) * float(b.ch)) + y0);
    const float L2 = b.Lx * b.Lx + b.Ly * b.Ly + b.Lz * b.Lz;
    for (int32_t y = by0; y < by1; ++y) {
        // r2 is the squared half-width of the circle on this row. Rows the circle does not reach
        // are skipped.
        const float dy = float(y - cy), r2 = rad * rad - dy * dy;
        if (r2 <= 0.0f)
            continue;
        for (int32_t x = bx0; x < bx1; ++x) {
            const float dx = float(x - cx);
            if (!(dx * dx < r2))
                continue;
            const float hgt = 1.0f - std::sqrt(dx * dx + dy * dy) * invR;
            float& pl = b.plane[size_t(y) * b.w + x];
            // Depth test: a pixel is drawn only where this sphere stands higher than any earlier
            // one. On equal heights the earlier cell wins.
            if (!(pl < hgt))
                continue;
            const size_t i = (size_t(y) * b.w + x) * 3;
            const MP_RGB o = MP_LoadRGB(b.src + i);
            float gm = 1.0f;
            if (b.blend) {
                gm = MP_BlendGeometry(*b.blend, x, y);
                // With zero geometry weight the pixel gets the source colour, and its height is
                // left unchanged, so a later sphere can still draw there.
                if (gm <= 0.0f) {
                    MP_StoreRGB(b.work + i, o);
                    continue;
                }
            }
            pl = hgt;
            // The square root turns the linear cone into a dome. nx and ny are scaled by the cell
            // size so the light does not depend on the raster.
            const float nz = std::sqrt(hgt), nx = dx * (1.0f / float(b.cw)),
                        ny = dy * (1.0f / float(b.ch));
            // Dot product of the normal and the light vector. It is divided by the light vector's
            // squared length, not its length.
            float s = (nz * b.Lz + (nx * b.Lx + ny * b.Ly)) /
                      (std::sqrt(nz * nz + nx * nx + ny * ny) * L2);
            // Four squarings give s to the 16th power. This loses the sign and narrows the
            // highlight to the part facing the light.
            s *= s;
            s *= s;
            s *= s;
            s *= s;
            const float lit = s + nz;
            // St = 1 keeps each pixel's own colour and St = 0 fills the sphere with the flat cell
            // mean. St is not held, so values outside 0..1 extrapolate.
            const MP_RGB col = {(o.r * b.St + m[0] * (1.0f - b.St)) * lit,
                                (o.g * b.St + m[1] * (1.0f - b.St)) * lit,
                                (o.b * b.St + m[2] * (1.0f - b.St)) * lit};
            if (b.blend)
                MP_BlendStore(*b.blend, o, col, gm, b.work + i);
            else
                MP_StoreRGB(b.work + i,
                            {MP_FMin(col.r, 1.0f), MP_FMin(col.g, 1.0f), MP_FMin(col.b, 1.0f)});
        }
    }
}

// ---------------------------------------------------------------------------
// Halftone
// ---------------------------------------------------------------------------
struct SHalftone {
    // f is the integer half-spacing of the dots, e the full-dot radius, m the intensity, q the
    // darkness exponent, and psf the smallest radius that is drawn.
    int32_t w, h, f;
    float e, m, q, psf;
    const uint16_t* src;
    uint16_t* work;
};

void DrawDot(const SHalftone& d, int32_t xc, int32_t yc)
{
    const int32_t x0 = MP_IMax(0, xc - d.f), x1 = MP_IMin(d.w - 1, xc + d.f);
    const int32_t y0 = MP_IMax(0, yc - d.f), y1 = MP_IMin(d.h - 1, yc + d.f);
    if (x0 > x1 || y0 > y1)
        return;  // the dot's area lies outside the image: nothing to average
    int64_t sum = 0;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const uint16_t* p = d.src + (size_t(y) * d.w + x) * 3;
            // Brightness is weighted (r + 2g + b) / 4 over the dot's (2f + 1)² window.
            sum += (int32_t(p[0]) + 2 * int32_t(p[1]) + int32_t(p[2])) >> 2;
        }
    const int32_t mean = int32_t(sum / (int64_t(x1 - x0 + 1) * (y1 - y0 + 1)));
    // Dot radius is darkness to the power q, times e·1.414. A black window with e = 10 gives
    // 14.14; a mid-grey window with q = 1 gives about 7.07.
    const float K = std::pow(float(65535 - mean) * MP_INV65535, d.q) * (d.e * 1.414f);
    // Dots no wider than the preview scale factor are skipped. The negated comparison also skips a
    // NaN radius.
    if (!(d.psf < K))
        return;
    const int32_t L = int32_t(K), KK = int32_t(K * K);
    // Weight is in 14-bit fixed point. It is 16384·(1 − m) at the dot centre and rises with
    // squared distance to 16384 at the rim, so m = 1 makes the centre black.
    const float scale = (1.0f / (K * K)) * d.m * 16384.0f, base = 16384.0f * (1.0f - d.m);
    for (int32_t y = MP_IMax(0, yc - L); y <= MP_IMin(d.h - 1, yc + L); ++y)
        for (int32_t x = MP_IMax(0, xc - L); x <= MP_IMin(d.w - 1, xc + L); ++x) {
            const int32_t dx = x - xc, dy = y - yc, d2 = dx * dx + dy * dy;
            if (d2 >= KK)
                continue;
            const int32_t weight = int32_t(float(d2) * scale + base);
            const size_t i = (size_t(y) * d.w + x) * 3;
            for (int32_t c = 0; c < 3; ++c)
                d.work[i + c] = uint16_t((int32_t(d.src[i + c]) * weight) >> 14);
        }
}

}  // namespace

SC64Controls MP_ReadC64Controls(const MP_Params* params)
{
    return {MP_ClampF(params->p[0][0], 0.0f, 1.0f)};
}

SBubbleControls MP_ReadBubbleControls(const MP_Params* params)
{
    return {MP_ClampF(params->p[0][0], 0.0f, 1.0f),
            params->p[1][0],
            {params->p[2][0], params->p[2][1]}};
}

SHalftoneControls MP_ReadHalftoneControls(const MP_Params* params)
{
    return {MP_ClampF(params->p[0][0], 0.0f, 1.0f), MP_ClampF(params->p[1][0], 0.0f, 1.0f),
            params->p[2][0]};
}

int32_t MP_calcPixelC64(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                        int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, SC64Controls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    const MP_BlendSetup bs = MP_GetBlendSetup(params, 1, w, h);
    // Block height is 1..10 rows and block width is twice that. Raster 0.5 gives trunc(5.55) = 5,
    // so blocks of 10 × 5 pixels.
    const int32_t d =
        MP_ClampI(int32_t(MP_ReadC64Controls(params).raster * 9.0f + 1.0f + 0.05f), 1, 10);
    const SProgress progress;
    for (int32_t y0 = 0; y0 < h; y0 += d) {
        const int32_t y1 = MP_IMin(y0 + d, h);
        for (int32_t x0 = 0; x0 < w; x0 += 2 * d) {
            const int32_t x1 = MP_IMin(x0 + 2 * d, w);
            int64_t sum[3] = {0, 0, 0};
            for (int32_t y = y0; y < y1; ++y)
                for (int32_t x = x0; x < x1; ++x)
                    for (int32_t c = 0; c < 3; ++c)
                        sum[c] += src[(size_t(y) * w + x) * 3 + c];
            const int64_t n = int64_t(x1 - x0) * (y1 - y0);
            // Channel means are shifted down to 8 bits to match the palette.
            const uint8_t* p = kC64[NearestC64(int32_t(sum[0] / n) >> 8, int32_t(sum[1] / n) >> 8,
                                               int32_t(sum[2] / n) >> 8)];
            // The 8-bit palette entry is scaled to 0..1 through the 16-bit range, so 255 becomes
            // about 0.996.
            const MP_RGB e = {float(p[0]) * 256.0f * MP_INV65535,
                              float(p[1]) * 256.0f * MP_INV65535,
                              float(p[2]) * 256.0f * MP_INV65535};
            for (int32_t y = y0; y < y1; ++y)
                for (int32_t x = x0; x < x1; ++x) {
                    uint16_t* q = dst + (size_t(y) * w + x) * 3;
                    if (!bs.blends) {
                        MP_StoreRGB(q, e);
                        continue;
                    }
                    const MP_RGB o = MP_LoadRGB(src + (size_t(y) * w + x) * 3);
                    const float g = MP_BlendGeometry(bs, x, y);
                    if (g <= 0.0f)
                        MP_StoreRGB(q, o);
                    else
                        MP_BlendStore(bs, o, e, g, q);
                }
        }
        // Progress is reported only when a block row ends on a multiple of 1024 rows.
        if (y1 % 1024 == 0)
            progress.At(float(y1) / float(h));
    }
    return MP_SUCCESS;
}

int32_t MP_calcPixelBubble(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                           int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const size_t n = MP_PixelCount(w, h);
    // The sphere colours go to a scratch image. The height plane gets at least one element, so an
    // empty image still gets an allocation.
    auto* work = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(n) * 6));
    auto* plane = static_cast<float*>(std::calloc(n > 0 ? n : 1, sizeof(float)));
    if (!work || !plane ||
        MP_PrepareGeometry(w, h, SBubbleControls::kGeometryRow, params) != MP_SUCCESS) {
        std::free(plane);
        return MP_OUTOFMEMORY;
    }
    // Zeroing leaves every pixel that no sphere covers black.
    std::memset(work, 0, n * 6);
    const MP_BlendSetup bs = MP_GetBlendSetup(params, 3, w, h);
    SBubble b;
    b.w = w;
    b.h = h;
    const SBubbleControls k = MP_ReadBubbleControls(params);
    // Cell size follows the shorter side. For a 1000 × 800 image with raster 0.5 it is
    // 0.5·800·0.05 + 3 = 23.
    b.g = k.raster * float(MP_IMin(w, h)) * 0.05f + 3.0f;
    b.cw = b.ch = MP_IMax(1, int32_t(b.g + 0.05f));
    b.St = k.structure;
    // Light positions 0..1 centre to −0.5..0.5 around a fixed Lz of 1.
    b.Lx = k.light[0] - 0.5f;
    b.Ly = k.light[1] - 0.5f;
    b.Lz = 1.0f;
    b.src = src;
    b.work = work;
    b.plane = plane;
    b.blend = bs.blends ? &bs : nullptr;
    const SProgress progress;
    // Cells are visited in row order, and this order decides the equal-height ties in the plane.
    for (int32_t y0 = 0; y0 < h; y0 += b.ch) {
        for (int32_t x0 = 0; x0 < w; x0 += b.cw)
            DrawBubble(b, x0, y0);
        if (y0 % (8 * b.ch) == 0)
            progress.At(float(y0) / float(h));
    }
    // When blending, pixels no sphere claimed (height still zero) are blended towards black.
    if (bs.blends)
        for (size_t i = 0; i < n; ++i) {
            if (plane[i] != 0.0f)
                continue;
            const int32_t x = int32_t(i % size_t(w)), y = int32_t(i / size_t(w));
            const MP_RGB o = MP_LoadRGB(src + 3 * i);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f)
                MP_StoreRGB(work + 3 * i, o);
            else
                MP_BlendStore(bs, o, {0.0f, 0.0f, 0.0f}, g, work + 3 * i);
        }
    // Every read of src finishes before this copy, so src may equal dst.
    std::memcpy(dst, work, n * 6);
    std::free(plane);
    return MP_SUCCESS;
}

int32_t MP_calcPixelHalftone(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, SHalftoneControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    const size_t n = MP_PixelCount(w, h);
    const MP_BlendSetup bs = MP_GetBlendSetup(params, 3, w, h);
    // Every dot reads the unchanged source: the dots go to the scratch image
    // when blending, else to the destination, and an in-place call keeps its
    // source in the scratch buffer.
    const uint16_t* input = src;
    uint16_t* work = dst;
    // When blending, the dots go to a copy and FinalBlend composes it over the untouched src. When
    // run in place, the copy keeps the unchanged input.
    if (bs.blends || src == dst) {
        auto* scratch = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(n) * 6));
        if (!scratch)
            return MP_OUTOFMEMORY;
        std::memcpy(scratch, src, n * 6);
        if (bs.blends)
            work = scratch;
        else
            input = scratch;
    } else {
        // The destination starts as the source, so pixels outside every dot keep their colour.
        std::memcpy(dst, src, n * 6);
    }
    SHalftone d;
    d.w = w;
    d.h = h;
    const SHalftoneControls k = MP_ReadHalftoneControls(params);
    // Dot radius grows with the preview scale. f is its rounded integer, at least 1.
    d.e = k.size * 48.0f * params->previewscalingfactor + 2.0f;
    d.f = MP_IMax(1, MP_FloatToInt(d.e + 0.05f));
    d.m = k.intensity;
    // Sharpness 0 gives q = 1, a linear darkness-to-radius rule.
    d.q = (k.sharpness + 1.0f) * (k.sharpness + 1.0f);
    d.psf = params->previewscalingfactor;
    d.src = input;
    d.work = work;
    const SProgress progress;
    int32_t row = 0;
    // Dot rows are spaced 2f apart and start off-image so the borders are covered. Odd rows shift
    // by f to stagger: with f = 5, even rows start at x = −5 and odd rows at −10.
    for (int32_t yc = -2 * d.f; yc < h + 2 * d.f; yc += 2 * d.f, ++row) {
        for (int32_t xc = row % 2 == 0 ? -d.f : -2 * d.f; xc < w + 2 * d.f; xc += 2 * d.f)
            DrawDot(d, xc, yc);
        if (yc % 1024 == 0)
            progress.At(float(yc) / float(h));
    }
    if (bs.blends)
        FinalBlend(w, h, src, work, dst, params, bs, true);
    return MP_SUCCESS;
}
