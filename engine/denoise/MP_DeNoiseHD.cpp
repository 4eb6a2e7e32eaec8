// Entry of the chrominance non-local-means denoise and the entry steps it
// shares with the chrominance HD sharpen.
#include "MP_DeNoiseHD.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "denoise/MP_ChromaHDRows.h"
#include "denoise/MP_DeNoiseLumHD.h"

#include <algorithm>

namespace {

// Quality 0 and 1 compare patches of radius 1, qualities 2 to 9 radius 2; MP_ChromaHDPatchRadius
// clamps the index first.
constexpr int32_t kPatchRadius[10] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int32_t kBandRows = 16;  // rows per thread and band

// Reset by each MP_RunChromaHD call and reached by the workers through t.context.
SChromaHDJobContext g_job;

}  // namespace

// Quality level trunc(9p + 0.1) held to 0..9: p = 0.5 gives 4.6, so 4; zero, negative or NaN input
// gives 0.
int32_t MP_ChromaHDQuality(float p)
{
    const double q = double(p) * 9.0 + 0.1;
    if (!(q > 0.0))
        return 0;
    return q < 9.0 ? int32_t(q) : 9;
}

int32_t MP_ChromaHDPatchRadius(int32_t q) { return kPatchRadius[std::clamp(q, 0, 9)]; }

// Search radius grows with quality from 1 at level 0 to 10 at level 9.
int32_t MP_ChromaHDSearchRadius(int32_t q) { return std::clamp(q, 0, 9) + 1; }

float MP_ChromaHDStrength(float s, float pf) { return MP_DeNoiseNLMStrength(s, pf, 0.27f); }

SChromaHDControls MP_ReadChromaHDControls(const MP_Params* params)
{
    return {params->p[0][0], MP_ChromaHDQuality(params->p[1][0])};
}

int32_t MP_RunChromaHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p,
                       MP_TaskFunc blendWorker, MP_TaskFunc plainWorker)
{
    // Steps run in order: argument checks, scratch records, geometry, job context, the luminance
    // table and row passes, then the banded filter.
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;  // nothing to filter
    const SChromaHDControls controls = MP_ReadChromaHDControls(p);
    const int32_t q = controls.quality;
    const uint64_t pixels = uint64_t(MP_PixelCount(w, h));
    // Keeps the record buffer size, pixels times sizeof(SChromaHDPixel), from overflowing 64 bits.
    if (pixels > UINT64_MAX / sizeof(SChromaHDPixel))
        return MP_OUTOFMEMORY;
    auto* records =
        static_cast<SChromaHDPixel*>(MP_GetScratchBuffer(pixels * sizeof(SChromaHDPixel)));
    if (!records)
        return MP_OUTOFMEMORY;
    // A geometry setup failure is reported as out of memory.
    if (MP_PrepareGeometry(w, h, MP_CHROMAHD_GEOMETRY_ROW, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;

    g_job = SChromaHDJobContext{};
    g_job.width = w;
    g_job.height = h;
    g_job.params = p;
    g_job.source = src;
    g_job.destination = dst;
    g_job.records = records;
    g_job.strength = MP_ChromaHDStrength(controls.sharpness, p->previewscalingfactor);
    g_job.patchScale = 1.0f;
    g_job.curveRow = MP_CHROMAHD_CURVE_ROW;
    g_job.layerRow = MP_CHROMAHD_LAYER_ROW;
    g_job.geometryRow = MP_CHROMAHD_GEOMETRY_ROW;
    const MP_BlendSetup bs = MP_GetBlendSetup(p, MP_CHROMAHD_LAYER_ROW, w, h);
    g_job.method = bs.method;
    g_job.opacity = bs.opacity;

    TaskFuncParams t;
    t.params = p;
    t.context = &g_job;
    // Both passes run before the patch and search radii are set below.
    MP_RunTablePass(MP_calcPixelHDLumSharpen_Lut, t, MP_LUT_SIZE);
    MP_RunRowPass(MP_calcPixelHDSharpen_Rows3, t, w, h);

    // Radii come from the quality index, which is already held to 0..9.
    g_job.patchRadius = MP_ChromaHDPatchRadius(q);
    g_job.searchRadius = MP_ChromaHDSearchRadius(q);
    // The finer qualities are slow enough to report every band.
    MP_RunRowBands(bs.blends ? blendWorker : plainWorker, t, w, h, q >= 5 ? 1 : 4, kBandRows);
    return MP_SUCCESS;
}

void MP_calcPixelDeNoiseHD_Rows1(TaskFuncParams t)
{
    // The flag is true for the blending worker, which MP_RunChromaHD picks when the layer setup
    // blends.
    MP_ChromaHDBandRows(t, MP_CHROMAHD_DENOISE, true);
}

void MP_calcPixelDeNoiseHD_Rows2(TaskFuncParams t)
{
    MP_ChromaHDBandRows(t, MP_CHROMAHD_DENOISE, false);
}

int32_t MP_calcPixelDeNoiseHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* p)
{
    // Denoise passes its own pair of band workers, the blending one first.
    return MP_RunChromaHD(w, h, src, dst, p, MP_calcPixelDeNoiseHD_Rows1,
                          MP_calcPixelDeNoiseHD_Rows2);
}
