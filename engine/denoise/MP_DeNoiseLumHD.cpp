// Entries of the luminance non-local-means kernels.
//
// Controls: row 0 "Schärfe" (strength), row 1 "Qualität" (patch and search
// radius), then (HD iter: after the unread "Iterationen" row) the curve
// row, the layer row and the geometry row.
#include "MP_DeNoiseLumHD.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_LumHDRows.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>

namespace {

using SHD = SLumHDControls;
using SIterHD = SLumIterHDControls;
// One row per EDeNoiseLumVariant value (HD, iterated HD, UHD): curve, layer and geometry rows, the
// patch radius for each quality 0..9, the search base and the column-band multiplier. For example,
// at quality 5 HD gets patch radius 2 and search radius 1 + 5 = 6, while UHD gets patch radius 2
// and search radius 11 + 5 = 16.
constexpr SDeNoiseLumSettings kSettings[3] = {
    {SHD::kCurveRow, 3, SHD::kGeometryRow, {1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 1},
    {SIterHD::kCurveRow, 4, SIterHD::kGeometryRow, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 5},
    {SHD::kCurveRow, 3, SHD::kGeometryRow, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 11, 5},
};

// One context is shared by every pass of a run and is reset at the start of each run, so a second
// run started before the first's bands finish would overwrite it.
SLumHDJobContext g_job;

// Order follows SLumHDPassSet: table worker, blend1 (Rows1), blend2 (Rows2), plain1 (Rows4),
// plain2 (Rows5).
const SLumHDPassSet kDeNoisePasses = {
    MP_calcPixelDeNoiseLumHD_Lut, MP_calcPixelDeNoiseLumHD_Rows1, MP_calcPixelDeNoiseLumHD_Rows2,
    MP_calcPixelDeNoiseLumHD_Rows4, MP_calcPixelDeNoiseLumHD_Rows5};

}  // namespace

const SLumHDPassSet& MP_GetDeNoiseLumPasses() { return kDeNoisePasses; }

int32_t MP_RunLumHDKernel(const SDeNoiseLumSettings& set, const SLumHDPassSet& passes, int32_t w,
                          int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p)
{
    if (!p)
        return MP_ZEROPOINTER;
    // An empty image returns before any scratch buffer or geometry is requested.
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;  // nothing to filter
    const uint64_t records = MP_LumHDBlockRecords(uint64_t(w) * uint64_t(h));
    // MP_LumHDBlockRecords signals with UINT64_MAX that the record count times the record size
    // would not fit.
    if (records == UINT64_MAX)  // the byte count would wrap
        return MP_OUTOFMEMORY;

    auto* planes = static_cast<SLumHDPixel*>(MP_GetScratchBuffer(records * sizeof(SLumHDPixel)));
    if (!planes)
        return MP_OUTOFMEMORY;
    // Both failures return before MP_RunLumHDPasses, so dst is left untouched.
    if (MP_PrepareGeometry(w, h, set.geometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    MP_RunLumHDPasses(set, passes, w, h, src, dst, planes, p);
    return MP_SUCCESS;
}

void MP_RunLumHDPasses(const SDeNoiseLumSettings& set, const SLumHDPassSet& passes, int32_t w,
                       int32_t h, const uint16_t* src, uint16_t* dst, SLumHDPixel* planes,
                       MP_Params* p)
{
    const float pf = MP_ClampF(p->previewscalingfactor, 0.0f, 1.0f);
    const SLumHDControls controls = MP_ReadLumHDControls(p);
    const int32_t q = controls.quality;

    // Reset to defaults first, so no field from a previous run (radii, third images) survives into
    // this one.
    g_job = SLumHDJobContext{};
    g_job.width = w;
    g_job.height = h;
    g_job.params = p;
    g_job.source = const_cast<uint16_t*>(src);  // read only, by the plane pass
    g_job.destination = dst;
    g_job.planes = planes;
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    g_job.luma = MP_LumHDLumaPlane(planes, pixels);
    // The pad entries after the last pixel's luminance are zeroed on every run, since the scratch
    // buffer may hold old data.
    std::fill_n(g_job.luma + pixels, MP_LUMHD_LUMA_PAD, 0.0f);
    g_job.strength = MP_DeNoiseLumStrength(controls.sharpness, pf);
    g_job.patchScale = 1.0f;
    g_job.curveRow = set.curveRow;
    g_job.layerRow = set.layerRow;
    g_job.geometryRow = set.geometryRow;
    const MP_BlendSetup bs = MP_GetBlendSetup(p, set.layerRow, w, h);
    g_job.method = bs.method;
    g_job.opacity = bs.opacity;

    TaskFuncParams t;
    t.params = p;
    t.context = &g_job;
    // Order matters: the tables, then the planes from src (Rows7), then the band workers that read
    // both.
    MP_RunTablePass(passes.lut, t, MP_LUT_SIZE);
    MP_RunRowPass(MP_calcPixelHDLumSharpen_Rows7, t, w, h);

    g_job.patchRadius = set.patchRadius[q];
    g_job.searchRadius = set.searchBase + q;
    MP_TaskFunc worker;
    // Any patch radius other than 1 takes the radius-2 workers; the blend flag of the layer row
    // picks between the blending and the plain worker.
    if (g_job.patchRadius == 1)
        worker = bs.blends ? passes.blend1 : passes.plain1;
    else
        worker = bs.blends ? passes.blend2 : passes.plain2;
    MP_RunColumnBands(worker, t, w, h, 1, set.bandMultiplier, MP_LUMHD_COLUMN_GROUP);
}

const SDeNoiseLumSettings& MP_GetDeNoiseLumSettings(EDeNoiseLumVariant v)
{
    // An out-of-range variant is held to the nearest row, so 7 gives the UHD settings.
    return kSettings[MP_ClampI(int32_t(v), 0, 2)];
}

SLumHDControls MP_ReadLumHDControls(const MP_Params* params)
{
    return {params->p[0][0], MP_DeNoiseLumQuality(params->p[1][0])};
}

int32_t MP_DeNoiseLumQuality(float p)
{
    const float q = p * 9.0f + 0.1f;
    // The negated test also sends NaN to 0. For example, p = 0.5 gives 4.6, so 4; p = 1 gives 9.1,
    // so 9; p = -0.2 gives -1.7, so 0.
    if (!(q > 0.0f))
        return 0;
    return q < 9.0f ? int32_t(q) : 9;
}

float MP_DeNoiseLumStrength(float s, float pf) { return MP_DeNoiseNLMStrength(s, pf, 0.09f); }

float MP_DeNoiseNLMStrength(float s, float pf, float factor)
{
    pf = MP_ClampF(pf, 0.0f, 1.0f);
    const float nf = s * s * pf;
    // For example, s = 1 and pf = 0.75 give nf = 0.75 and h = 0.000001 + factor x 0.75 x 0.5,
    // which is 0.033751 at factor 0.09. pf = 0 gives the floor 0.000001.
    const float h = 0.000001f + factor * nf * (1.0f - std::sqrt(1.0f - pf));
    // h == h is false only for NaN.
    return h == h ? h : 0.000001f;  // a control that is not a number: the weakest filter
}

int32_t MP_calcPixelDeNoiseLumHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* p)
{
    // The three entries differ only in the settings row they pass.
    return MP_RunLumHDKernel(kSettings[MP_DENOISELUM_HD], kDeNoisePasses, w, h, src, dst, p);
}

int32_t MP_calcPixelDeNoiseLumIterHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return MP_RunLumHDKernel(kSettings[MP_DENOISELUM_ITERHD], kDeNoisePasses, w, h, src, dst, p);
}

int32_t MP_calcPixelDeNoiseLumUHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* p)
{
    return MP_RunLumHDKernel(kSettings[MP_DENOISELUM_UHD], kDeNoisePasses, w, h, src, dst, p);
}
