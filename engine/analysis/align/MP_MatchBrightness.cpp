// Brightness match of an exposure: a binary search on the parameter of the
// brightness power curve over a quarter-size copy of the preview until its
// mean luminance meets the target, then the best curve on the full image
// and the preview.
#include "analysis/align/MP_AlignSearch.h"

#include "MP_State.h"
#include "image/MP_Resample.h"
#include "image/MP_Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

// The brightness power curve of ghost detection (p[0][0] = 0.5 and p[1][0]
// = 0.5 leave the image unchanged; a larger p[1][0] brightens). Its result
// code (0, or -1 without memory) is handed on.
int32_t MP_ApplyBrightnessCurve(int32_t width, int32_t height, uint16_t* source,
                                uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                                MP_Params* params);

namespace {

int32_t applyCurve(int32_t w, int32_t h, uint16_t* image, float p)
{
    std::unique_ptr<MP_Params> params(new (std::nothrow) MP_Params());
    if (!params)
        return MP_OUTOFMEMORY;
    params->loopstep = MP_GetLoopstep();
    MP_GetLumWeights(&params->lumr, &params->lumg, &params->lumb);
    params->previewscalingfactor = 1.0f;
    params->kernel_exponent = MP_GetKernelExponent();
    params->p[0][0] = 0.5f;
    params->p[1][0] = p;
    return MP_ApplyBrightnessCurve(w, h, image, image, 6, 6, params.get());
}

}  // namespace

int32_t MP_MatchExposureBrightness(int32_t fullWidth, int32_t fullHeight, int32_t previewWidth,
                                   int32_t previewHeight, float current, float target,
                                   uint16_t* fullImage, void* unused, uint16_t* preview)
{
    if (!preview || previewWidth < 1 || previewHeight < 1)
        return MP_ZEROPOINTER;
    const int32_t qw = std::max(2, previewWidth / 4), qh = std::max(2, previewHeight / 4);
    const size_t samples = size_t(int64_t(qw) * qh * 3);
    std::unique_ptr<uint16_t[]> quarter(new (std::nothrow) uint16_t[samples]);
    std::unique_ptr<uint16_t[]> trial(new (std::nothrow) uint16_t[samples]);
    if (!quarter || !trial)
        return MP_OUTOFMEMORY;
    MP_UI_zoomPreviewPicture(float(qw), float(qh), float(qw), float(previewWidth),
                             float(previewHeight), 0.0f, 0.0f, float(previewWidth),
                             float(previewHeight), preview, quarter.get());
    float best = current, bestP = 0.5f, last = current;
    int32_t step = 64, change = 64;
    while (std::fabs(last - target) > 0.001f) {
        std::memcpy(trial.get(), quarter.get(), samples * sizeof(uint16_t));
        const float offset = float(step) / 128.0f;
        const float p = target > current ? 0.5f + offset : 0.5f - offset;
        if (const int32_t r = applyCurve(qw, qh, trial.get(), p); r != MP_SUCCESS)
            return r;
        last = MP_GetMeanLuminance(float(qw), float(qh), trial.get());
        if (std::fabs(last - target) < std::fabs(best - target)) {
            best = last;
            bestP = p;
        }
        change = std::abs(change) == 1 ? 0 : std::abs(change) / 2;
        if (last >= target)
            change = -change;
        step = current > target ? step - change : step + change;
        if (change == 0)
            break;
    }
    if (bestP == 0.5f)
        return MP_SUCCESS;
    if (fullImage && fullWidth > 0 && fullHeight > 0)
        if (const int32_t r = applyCurve(fullWidth, fullHeight, fullImage, bestP); r != MP_SUCCESS)
            return r;
    return applyCurve(previewWidth, previewHeight, preview, bestP);
}
