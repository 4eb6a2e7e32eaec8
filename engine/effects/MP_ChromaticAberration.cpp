// Chromatic aberration correction ("chromatische Aberrationen korrigieren"):
// every pixel is pulled towards its own luminance in proportion to how much
// the colours of its neighbourhood differ from its own, neighbours weighted
// by distance and by luminance similarity.
//
// Row 0 radius (hidden), 1 strength, layer row 2, geometry row 3. The rows
// are computed into a result image in the scratch buffer and copied to the
// destination at the end, so source and destination may be one image.
#include "MP_ChromaticAberration.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "colour/MP_EdgeEnhancer.h"
#include "effects/MP_EffectsFrame.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kLayerRow = 2;
constexpr int32_t kGeometryRow = SChromaticAberrationControls::kGeometryRow;

// Slots: n[0] radius r, n[1] panorama, n[2] the widest column offset of
// the Gaussian table, f[0] strength q; `luminance` the
// plane; `destination` the result image in the scratch buffer.
SColourJobContext g_job;

// Similarity weight W(d) for d = -65535..65535, at g_similarity[d + 65535].
float g_similarity[2 * 65535 + 1];

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

void MP_calcPixelChromaticAberration_Lut(TaskFuncParams t)
{
    for (int32_t i = t.begin; i < t.end && i < 65536; ++i) {
        const float w = 1.0f / (float(i) / 65535.0f + 0.05f);
        g_similarity[65535 + i] = w;
        g_similarity[65535 - i] = w;
    }
}

// Column offsets of row offset ky: -lx..lx, without panorama clipped to the
// image.
struct SSpan {
    int32_t k0, k1;
};

inline SSpan Span(int32_t lx, int32_t x, int32_t w, bool pano)
{
    if (pano)
        return {-lx, lx};
    return {-lx > -x ? -lx : -x, lx < w - 1 - x ? lx : w - 1 - x};
}

// The pull s towards grey of pixel (x, y), 0..1.
float Pull(const SColourJobContext& c, const MP_Params& p, int32_t x, int32_t y)
{
    const int32_t r = c.n[0], w = c.width;
    const bool pano = c.n[1] != 0;
    const uint16_t* src = c.source;
    const uint16_t* lum = c.luminance;
    const float* gauss = MP_GetGaussTable();
    const size_t centre = size_t(y) * w + x;
    const int32_t R0 = src[3 * centre], G0 = src[3 * centre + 1], B0 = src[3 * centre + 2];
    const float* sim = g_similarity + 65535 - int32_t(lum[centre]);
    float S = 0.0f, N = 0.0f;
    const int32_t ky0 = -r > -y ? -r : -y;
    const int32_t ky1 = r < c.height - 1 - y ? r : c.height - 1 - y;
    for (int32_t ky = ky0; ky <= ky1; ++ky) {
        int32_t lx = p.lx[MP_MAX_KERNEL_HEIGHT + ky];
        lx = lx < c.n[2] ? lx : c.n[2];
        const SSpan sp = Span(lx, x, w, pano);
        const size_t row = size_t(y + ky) * w;
        const float* g = gauss + ky * MP_GAUSS_TABLE_STRIDE;
        for (int32_t kx = sp.k0; kx <= sp.k1; ++kx) {
            int32_t xx = x + kx;
            if (pano) {
                xx %= w;
                xx += xx < 0 ? w : 0;
            }
            const size_t j = row + xx;
            const uint16_t* q = src + 3 * j;
            const float wt = g[kx] * sim[lum[j]];
            const int32_t d = std::abs(R0 - int32_t(q[0])) + std::abs(G0 - int32_t(q[1])) +
                              std::abs(B0 - int32_t(q[2]));
            S += wt * float(d);
            N += wt;
        }
    }
    float s = ((S * 0.3333f / 65535.0f) / N - 0.02f) * c.f[0];
    s = s > 0.0f ? s : 0.0f;  // NaN gives 0
    return s < 1.0f ? s : 1.0f;
}

template <bool Blend>
void AberrationRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        const uint16_t* l = c.luminance + size_t(y) * c.width;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            if constexpr (Blend) {
                const MP_RGB o = MP_LoadRGB(s);
                const float g = MP_BlendGeometry(bs, x, y);
                if (g <= 0.0f) {
                    MP_StoreRGB(d, o);
                    continue;
                }
                const float k = Pull(c, *t.params, x, y), k1 = 1.0f - k;
                const float l0 = float(l[x]) / 65535.0f;
                MP_BlendStore(bs, o, {o.r * k1 + k * l0, o.g * k1 + k * l0, o.b * k1 + k * l0}, g,
                              d);
            } else {
                const float k = Pull(c, *t.params, x, y), k1 = 1.0f - k;
                const float l0 = float(l[x]);
                for (int32_t ch = 0; ch < 3; ++ch)
                    d[ch] = uint16_t(int32_t(l0 * k + float(s[ch]) * k1));
            }
        }
    }
}

void MP_calcPixelChromaticAberration_Rows1(TaskFuncParams t) { AberrationRows<true>(t); }
void MP_calcPixelChromaticAberration_Rows2(TaskFuncParams t) { AberrationRows<false>(t); }

// r = trunc(p 30 previewscaling unitmultiplier) in double, held to 1..500.
int32_t Radius(const MP_Params& p, float radius)
{
    const double r = double(radius) * MP_MAX_CA_KERNELSIZE * double(p.previewscalingfactor) *
                     double(p.unit_kernel_multiplier);
    return r >= 1.0 ? (r < 500.0 ? int32_t(r) : 500) : 1;
}

}  // namespace

SChromaticAberrationControls MP_ReadChromaticAberrationControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0]};
}

int32_t MP_calcPixelChromaticAberration(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                        int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const SChromaticAberrationControls k = MP_ReadChromaticAberrationControls(params);
    const int32_t r = Radius(*params, k.radius);
    const size_t pixels = MP_PixelCount(w, h);
    auto* scratch = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 8));
    if (!scratch)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    uint16_t* result = scratch + pixels;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, result, params, kLayerRow);
    c.luminance = scratch;
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    MP_RunRowPass(MP_CalcLuminancePlane2_Rows, t, w, h);
    // The Gaussian weights reach the widest footprint row as well as r.
    const int32_t lxMax = params->lx_max < 500 ? params->lx_max : 500;
    const int32_t reach = r > lxMax ? r : lxMax;
    MP_FillGaussTable(reach, 65535.0f / float(r * r));
    MP_ColourRunTable(MP_calcPixelChromaticAberration_Lut, c);
    c.n[0] = r;
    c.n[1] = MP_GetPanoramaMode() != 0;
    c.n[2] = reach;
    c.f[0] = k.strength * 20.0f;
    MP_ColourRunRows(MP_calcPixelChromaticAberration_Rows2, MP_calcPixelChromaticAberration_Rows1,
                     c, 1);
    if (MP_GetCancel())
        return MP_SUCCESS;
    std::memmove(dst, result, pixels * 6);
    return MP_SUCCESS;
}
