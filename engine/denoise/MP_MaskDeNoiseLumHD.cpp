// Entry and pipeline of the detail-masked luminance kernels, and their mix
// worker.
//
// Controls: row 0 "Schärfe" / "Stärke" s, row 1 "Qualität", row 2 "Details",
// row 3 "Maske glätten", row 4 "Luminanz addieren", row 5 "Maske
// invertieren", row 6 "Maske anzeigen", curve row 7, layer row 8, geometry
// row 9.
#include "MP_MaskDeNoiseLumHD.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "denoise/MP_LumHDPlanes.h"
#include "image/MP_BoxBlur.h"
#include "image/MP_CachedTables.h"
#include "image/MP_DetailMask.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace {

constexpr SDeNoiseLumSettings kMaskSettings = {
    SMaskLumHDControls::kCurveRow,  8, SMaskLumHDControls::kGeometryRow,
    {1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 1};

SMaskLumHDJobContext g_job;    // luminance plane, mask range, mix
SDetailMaskContext g_maskJob;  // detail mask, inversion, show pass

// A heap buffer of w x h x perPixel records of T, or null when that many
// cannot be addressed or had.
template <typename T>
std::unique_ptr<T[]> Allocate(int32_t w, int32_t h, size_t perPixel)
{
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    if (pixels > std::numeric_limits<size_t>::max() / (perPixel * sizeof(T)))
        return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[size_t(pixels) * perPixel]);
}

float GeometryOpacity(int32_t x, int32_t y, int32_t w, int32_t h, int32_t g, MP_Params* p)
{
    return MP_calcGeometryMethodOpacity(x, y, w, h, g, p);
}

// Mixes n samples (S, F and the mask weight of each sample) into `mixed`.
template <typename Acc, int32_t N>
inline void MixSamples(const uint16_t* s, const uint16_t* f, const Acc* m, uint16_t* mixed,
                       int32_t n)
{
    for (int32_t i = 0; i < (N > 0 ? N : n); ++i) {
        const Acc fv = f[i];
        const Acc v = fv + (((Acc(s[i]) - fv) * m[i]) >> 14);
        mixed[i] = uint16_t(v < 0 ? 0 : (v > 65535 ? 65535 : v));
    }
}

// One row of the mix, in chunks: the mask weight of each pixel spread to
// its three samples, the samples mixed into a local buffer (which nothing
// else can alias; full chunks have a fixed count, so the loop vectorises)
// and copied out. Acc is wide enough for (S - F) m with the given g.
template <typename Acc>
void MixRow(const uint16_t* s, const uint16_t* f, const uint16_t* mask, uint16_t* out, int32_t w,
            Acc g)
{
    constexpr int32_t kChunk = 64;
    Acc m[3 * kChunk];
    uint16_t mixed[3 * kChunk];
    for (int32_t x0 = 0; x0 < w; x0 += kChunk) {
        const int32_t n = std::min(kChunk, w - x0);
        for (int32_t j = 0; j < n; ++j) {
            const Acc v = (Acc(mask[x0 + j]) * g) >> 10;
            m[3 * j] = m[3 * j + 1] = m[3 * j + 2] = v;
        }
        const uint16_t* sc = s + 3 * size_t(x0);
        const uint16_t* fc = f + 3 * size_t(x0);
        if (n == kChunk)
            MixSamples<Acc, 3 * kChunk>(sc, fc, m, mixed, 3 * n);
        else
            MixSamples<Acc, 0>(sc, fc, m, mixed, 3 * n);
        std::memcpy(out + 3 * size_t(x0), mixed, size_t(3 * n) * sizeof(uint16_t));
    }
}

// Mask blur of radius r (pixels, at least 1): one pass at r = 1, two above;
// the wrapping single-threaded blur in panorama mode.
int32_t BlurMask(float r, int32_t w, int32_t h, uint16_t* mask)
{
    const int32_t passes = r > 1.0f ? 2 : 1;
    if (MP_GetPanoramaMode() != 0) {
        auto bp = std::make_unique<MP_Params>();
        std::memset(bp.get(), 0, sizeof(MP_Params));
        bp->p[0][0] = r;
        bp->p[1][0] = float(passes);
        return MP_BoxBlurPlaneU16(w, h, mask, mask, 2, 2, bp.get());
    }
    return MP_BoxBlurU16(int32_t(r), passes, w, h, mask, mask, 2, 2);
}

// Steps after the filter: luminance plane, detail mask, range stretch,
// blur, stretch again, inversion. False when the blur ran out of memory.
bool BuildMask(MP_Params* p, int32_t w, int32_t h, float blurRadius)
{
    TaskFuncParams t;
    t.params = p;
    t.context = &g_job;
    MP_RunRowPass(MP_CalcLuminancePlaneChroma_Rows, t, w, h);
    t.context = &g_maskJob;
    MP_RunRowPass(MP_CalcDetailMask_Rows, t, w, h);
    MP_NormalizeMaskRange(&g_job, h);
    if (blurRadius >= 1.0f) {
        if (BlurMask(blurRadius, w, h, g_job.mask) != MP_SUCCESS)
            return false;
    }
    MP_NormalizeMaskRange(&g_job, h);
    if (MP_DetailMaskInverted(*p))
        MP_RunRowPass(MP_InvertMask_Rows, t, w, h);
    return true;
}

void FillContexts(MP_Params* p, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                  uint16_t* filtered, uint16_t* lum, uint16_t* mask, uint16_t* chroma, float s)
{
    g_job = SMaskLumHDJobContext{};
    g_job.width = w;
    g_job.height = h;
    g_job.params = p;
    g_job.source = src;
    g_job.destination = dst;
    g_job.third = filtered;
    g_job.luminance = lum;
    g_job.mask = mask;
    g_job.original = chroma;
    g_job.geometryRow = kMaskSettings.geometryRow;
    g_job.mixFactor = 1.0f + 0.75f * s;

    g_maskJob = SDetailMaskContext{};
    g_maskJob.width = w;
    g_maskJob.height = h;
    g_maskJob.params = p;
    g_maskJob.luminance = lum;
    g_maskJob.mask = mask;
    g_maskJob.destination = dst;
    g_maskJob.geometryRow = kMaskSettings.geometryRow;
    MP_SetDetailMaskControls(g_maskJob, *p);
    g_maskJob.gradation = MP_GetGradationTable();
    g_maskJob.geometryOpacity = GeometryOpacity;
}

}  // namespace

void MP_calcPixelMaskDeNoiseLumHD_Rows(TaskFuncParams t)
{
    const auto* c = static_cast<const SMaskLumHDJobContext*>(t.context);
    const int32_t w = c->width;
    // g for a factor that is not a number is 256 (f = 1); far outside the
    // controls' range it is held where the 64-bit sums cannot overflow.
    const float f = c->mixFactor == c->mixFactor ? c->mixFactor : 1.0f;
    const float gf = MP_ClampF(f * 256.0f, -16777216.0f, 16777216.0f);
    const int32_t g = int32_t(gf);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(w);
        const uint16_t* s = c->source + row * 3;
        const uint16_t* fl = c->third + row * 3;
        const uint16_t* m = c->mask + row;
        uint16_t* out = c->destination + row * 3;
        if (g >= 0 && g <= 512)  // (S - F) m stays within 32 bits
            MixRow<int32_t>(s, fl, m, out, w, g);
        else
            MixRow<int64_t>(s, fl, m, out, w, g);
    }
}

SMaskLumHDControls MP_ReadMaskLumHDControls(const MP_Params* params)
{
    const float pf = MP_ClampF(params->previewscalingfactor, 0.0f, 1.0f);
    // NaN and radii far past any image give no blur or a bounded one.
    return {MP_ReadLumHDControls(params), MP_ClampF(params->p[3][0] * 50.0f * pf, 0.0f, 65535.0f)};
}

const SDeNoiseLumSettings& MP_GetMaskLumHDSettings() { return kMaskSettings; }

int32_t MP_RunMaskedLumHD(const SLumHDPassSet& passes, int32_t w, int32_t h, uint16_t* src,
                          uint16_t* dst, MP_Params* p)
{
    if (!p)
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;  // nothing to filter
    const SMaskLumHDControls controls = MP_ReadMaskLumHDControls(p);
    const float s = controls.sharpness;
    const float blur = controls.blurRadius;

    const uint64_t records = MP_LumHDBlockRecords(uint64_t(w) * uint64_t(h));
    std::unique_ptr<SLumHDPixel[]> planes(records <= SIZE_MAX / sizeof(SLumHDPixel)
                                              ? new (std::nothrow) SLumHDPixel[size_t(records)]
                                              : nullptr);
    auto filtered = Allocate<uint16_t>(w, h, 3);
    if (!planes || !filtered)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kMaskSettings.geometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    MP_RunLumHDPasses(kMaskSettings, passes, w, h, src, filtered.get(), planes.get(), p);
    planes.reset();

    auto lum = Allocate<uint16_t>(w, h, 1);
    auto mask = Allocate<uint16_t>(w, h, 1);
    if (!lum || !mask)
        return MP_OUTOFMEMORY;
    std::unique_ptr<uint16_t[]> chroma;
    if (MP_GetTMVariant() > 0)
        chroma = Allocate<uint16_t>(w, h, 3);  // without it the plain luminance serves
    FillContexts(p, w, h, src, dst, filtered.get(), lum.get(), mask.get(), chroma.get(), s);
    if (chroma)  // the images are RGB48 whatever the bytes-per-pixel arguments say
        MP_CalcChromaMap(s, src, chroma.get(), w, h, 6, 6);
    if (!BuildMask(p, w, h, blur))
        return MP_OUTOFMEMORY;

    TaskFuncParams t;
    t.params = p;
    t.context = &g_job;
    MP_RunRowBands(MP_calcPixelMaskDeNoiseLumHD_Rows, t, w, h, -1);  // no progress of its own
    if (MP_DetailMaskShown(g_maskJob)) {
        t.context = &g_maskJob;
        MP_RunRowPass(MP_ShowDetailMask_Rows, t, w, h);
    }
    return MP_SUCCESS;
}

int32_t MP_calcPixelMaskDeNoiseLumHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return MP_RunMaskedLumHD(MP_GetDeNoiseLumPasses(), w, h, src, dst, p);
}
