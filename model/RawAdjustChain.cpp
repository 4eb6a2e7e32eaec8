/*
 * Develops one RGB48 image by running up to 25 steps of engine kernels in a fixed order over one
 * shared parameter block, skipping each step whose values sit at their neutral ones.
 * CalcRAWAdjustOnBuffer first sums the cost weights of the steps that will run, plus those of the
 * changed effect values, into a progress total. Each step's apply then fills rows of the block and
 * calls SChainRun::run, which reports the step's slice of the progress span and runs the kernel in
 * place on the destination. Rows a step does not write keep whatever earlier steps left in the
 * block.
 */
#include "RawAdjustChain.h"

#include "IExposure.h"
#include "KernelRunner.h"
#include "ModelHost.h"
#include "ModelTiming.h"

#include "MP_Progress.h"
#include "MP_State.h"
#include "image/MP_Resample.h"
#include "image/MP_Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

using V = SRawValueBlock;

// A value counts as changed when it lies at least the tolerance away from its neutral value. For
// example, a noise value of 0.0005 against neutral 0 stays unchanged, while 0.001 runs the step.
bool changed(const V& v, ERawModuleFloatValue id, float tolerance = 0.001f)
{
    return std::fabs(v.value(id) - rawNeutralValue(id)) >= tolerance;
}

bool anyChanged(const V& v, ERawModuleFloatValue first, ERawModuleFloatValue last)
{
    // Walks the ids by their enum numbers from first to last inclusive, so the range must span
    // contiguous ids. It stops at the first changed one.
    for (int id = first; id <= last; ++id)
        if (changed(v, ERawModuleFloatValue(id)))
            return true;
    return false;
}

bool geometryChanged(const V& v)
{
    // Lens and rotation use the finer tolerance of 0.0001, while the ids from eDISTORTION_VERTICAL
    // to eDISTORTION_SCROLLV use the default of 0.001.
    return changed(v, eDISTORTION_LENS, 0.0001f) || changed(v, eDISTORTION_ROTATE, 0.0001f) ||
           anyChanged(v, eDISTORTION_VERTICAL, eDISTORTION_SCROLLV);
}

bool whiteBalanceChanged(const V& v)
{
    const float r = v.value(eWHITEBALANCE_RED), g = v.value(eWHITEBALANCE_GREEN), b = v.value(eWHITEBALANCE_BLUE);
    // Compares the three channels with each other, not with their neutral values. Equal channels
    // such as 0.7, 0.7, 0.7 skip step 7, while 0.5, 0.5, 0.6 run it.
    return r != g || g != b;
}

void setCurve(MP_Params& p, int row, const float (&y)[6])
{
    // Writes six curve points as x, y pairs into the row's first twelve entries, with x stepping
    // 0, 0.2 and so on up to 1. For example, kBell gives (0,0), (0.2,0.8), (0.4,1), (0.6,1),
    // (0.8,0.8), (1,0).
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = float(i) * 0.2f;
        p.p[row][2 * i + 1] = y[i];
    }
}

constexpr float kFlat[6] = {1, 1, 1, 1, 1, 1};
constexpr float kBell[6] = {0, 0.8f, 1, 1, 0.8f, 0};

// Layer row (method 0, opacity 100) and a cleared geometry row.
void setLayerAndGeometry(MP_Params& p, int layerRow)
{
    p.p[layerRow][0] = 0.0f;
    p.p[layerRow][1] = 100.0f;
    // Clears the whole row after the layer row, so values an earlier step left there do not reach
    // this kernel. Callers must therefore keep their own data out of row layerRow + 1.
    std::fill(std::begin(p.p[layerRow + 1]), std::end(p.p[layerRow + 1]), 0.0f);
}

float detailAmount(float x) { return x > 0.25f ? (x - 0.25f) * 2.0f : x; }

void setToneCurve(MP_Params& p, int row, float s, float m, float l)
{
    // Each inner point mixes in a quarter of a neighbouring band. With s = m = l = 0.5 the curve
    // is 0.5, 0.625, 0.625, 0.625, 0.625, 0.5. With all values at 1 the inner points reach 1.25
    // and are clamped to 1.
    const float y[6] = {s, s + m / 4.0f, m + s / 4.0f, m + l / 4.0f, l + m / 4.0f, l};
    float clamped[6];
    for (int i = 0; i < 6; ++i)
        clamped[i] = std::clamp(y[i], 0.0f, 1.0f);
    setCurve(p, row, clamped);
}

// The run of the chain: one parameter block, the image, and the progress
// share of the steps run so far.
struct SChainRun
{
    // The one block every step fills and every kernel reads. Steps overwrite only the rows they
    // set.
    MP_Params p;
    int32_t width = 0, height = 0;
    uint16_t* image = nullptr;
    // The progress level handed to the kernel scheduler, where -1 means none.
    int32_t level = -1;
    // offset, span and divisor come from the caller. total is the summed weight of the running
    // steps and the changed effects, and done is the weight run so far.
    float offset = 0.0f, span = 1.0f, divisor = 1.0f, total = 1.0f, done = 0.0f;
    float scale = 1.0f;     // preview scaling factor
    float quality = 0.0f;   // eDENOISE_QUALITY

    void run(const char* kernel, float weight)
    {
        // The step's slice starts at offset + done / total / divisor and is span * weight / total
        // wide. For example, offset 0, span 1, divisor 1, total 200, done 50 and weight 100 give a
        // start of 0.25 and a width of 0.5. The divisor scales only the start.
        const SKernelProgress progress{level, offset + done / total / divisor, span * weight / total};
        // The image is both source and destination, so each kernel works on the result of the step
        // before it.
        runKernel(kernel, width, height, image, image, &p, progress);
        // done grows after the kernel, so the next slice starts where this one ends.
        done += weight;
    }
    // The cost grows with quality: quality 0 gives 0.1 * 995.8 = 99.58, and quality 1 gives 3.1 *
    // 995.8 = 3086.98.
    float denoiseWeight() const { return (3.0f * quality + 0.1f) * 995.8f; }
    float sharpenWeight() const { return (3.0f * quality + 0.1f) * 678.6f; }
    // For example, quality 0 becomes 0.001, and 0.9995 or more becomes 1.
    float qualityControl() const { return std::min(quality + 0.001f, 1.0f); }
};

// One chain step. runs decides from the values whether the step takes part, weight gives its share
// of the progress total, and apply fills the block and runs its kernels. The weights apply passes
// to run must add up to weight, or the progress slices drift away from the total.
struct SStep
{
    bool (*runs)(const V&);
    float (*weight)(const SChainRun&);
    void (*apply)(SChainRun&, const V&);
};

// Step 12's mix of the kernel's result with the image before it.
void brilliance(SChainRun& r, const V& v)
{
    const float value = v.value(eEXPOSE_BRILLIANCE);
    // The strength falls with darker images: it is the value times the average luminance to the
    // power of 1.5.
    const float l = MP_UI_GetAverageLuminance(float(r.width), float(r.height), r.image);
    r.p.p[0][0] = value * std::pow(l, 1.5f);
    setLayerAndGeometry(r.p, 1);
    // count is the number of samples, three per pixel at two bytes each. The copy before the
    // kernel feeds the mix. If the allocation fails, the kernel still runs and its result is kept
    // unmixed.
    const size_t count = size_t(r.width) * size_t(r.height) * 3;
    auto* before = static_cast<uint16_t*>(std::malloc(count * 2));
    if (before)
        std::memcpy(before, r.image, count * 2);
    r.run("MP_calcPixelWeighedBW", 16.8f);
    if (!before)
        return;
    // The mix factor is in 14-bit fixed point, from the square root of the clamped value. A value
    // of 0.25 gives a = 8192, an even blend of the old and new samples. A value of 1 gives 16384,
    // which keeps the kernel result alone.
    const int32_t a = int32_t(std::sqrt(value) * 16384.0f);
    for (size_t i = 0; i < count; ++i)
        r.image[i] = uint16_t((int32_t(before[i]) * (16384 - a) + int32_t(r.image[i]) * a) >> 14);
    std::free(before);
}

// Listed in the order the steps run. The comments count from 1, while CalcRAWAdjustOnBuffer
// indexes from 0.
const SStep kSteps[] = {
    // 1 luminance denoise, twice
    {[](const V& v) { return changed(v, eDENOISE_NOISE); }, [](const SChainRun& r) { return r.denoiseWeight(); },
     [](SChainRun& r, const V& v) {
         // The strength is noise to the power of 1.2, times the square root of the preview scaling
         // factor, so a scale of 0.25 halves it.
         const float n = std::pow(v.value(eDENOISE_NOISE), 1.2f);
         const float w = r.denoiseWeight();
         setCurve(r.p, 2, kFlat);
         setLayerAndGeometry(r.p, 3);
         r.p.p[0][0] = n * std::sqrt(r.scale);
         r.p.p[1][0] = r.qualityControl();
         r.run("MP_calcPixelDeNoiseLumHD", w * 0.75f);
         // The second pass uses a third of the strength and half the quality control. The weight
         // is split 3:1, so both passes together add w.
         r.p.p[0][0] = n * 0.33333f * std::sqrt(r.scale);
         r.p.p[1][0] = r.qualityControl() * 0.5f;
         r.run("MP_calcPixelDeNoiseLumHD", w * 0.25f);
     }},
    // 2 colour clouds
    {[](const V& v) { return changed(v, eDENOISE_COLORCLOUDS); }, [](const SChainRun&) { return 1285.4f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = 0.5f;
         r.p.p[1][0] = v.value(eDENOISE_COLORCLOUDS);
         setCurve(r.p, 2, kFlat);
         setLayerAndGeometry(r.p, 3);
         r.run("MP_calcPixelColorClouds", 1285.4f);
     }},
    // 3 banding
    {[](const V& v) { return changed(v, eDENOISE_BANDING); }, [](const SChainRun&) { return 1360.8f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = 1.0f;
         r.p.p[1][0] = v.value(eDENOISE_BANDING);
         setCurve(r.p, 2, kFlat);
         setLayerAndGeometry(r.p, 3);
         r.run("MP_calcPixelDeNoiseBanding", 1360.8f);
     }},
    // 4 smoothing, twice
    {[](const V& v) { return changed(v, eDENOISE_SMOOTH); }, [](const SChainRun&) { return 1050.1f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = 0.1f;
         // Smoothing maps to 0.25 - smooth^0.75 * 0.1875, so smooth 1 gives 0.0625. The same block
         // then runs the kernel twice, each time at half the weight.
         r.p.p[1][0] = 0.25f - std::pow(v.value(eDENOISE_SMOOTH), 0.75f) * 0.1875f;
         setCurve(r.p, 2, kFlat);
         setLayerAndGeometry(r.p, 3);
         r.run("MP_calcPixelLocalContrast", 1050.1f * 0.5f);
         r.run("MP_calcPixelLocalContrast", 1050.1f * 0.5f);
     }},
    // 5 hot pixels
    {[](const V& v) { return changed(v, eDENOISE_HOTPIXEL); }, [](const SChainRun&) { return 208.7f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = v.value(eDENOISE_HOTPIXEL);
         setCurve(r.p, 1, kBell);
         setLayerAndGeometry(r.p, 2);
         r.run("MP_calcPixelDeNoiseMedian", 208.7f);
     }},
    // 6 colour temperature
    {[](const V& v) { return changed(v, eWHITEBALANCE_TEMPERATURE); }, [](const SChainRun&) { return 24.7f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = v.value(eWHITEBALANCE_TEMPERATURE);
         setCurve(r.p, 1, kFlat);
         setLayerAndGeometry(r.p, 2);
         r.run("MP_calcPixelColorTemperature", 24.7f);
     }},
    // 7 white balance from a colour
    {whiteBalanceChanged, [](const SChainRun&) { return 14.5f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][2] = v.value(eWHITEBALANCE_RED);
         r.p.p[0][3] = v.value(eWHITEBALANCE_GREEN);
         r.p.p[0][4] = v.value(eWHITEBALANCE_BLUE);
         setLayerAndGeometry(r.p, 1);
         r.run("MP_calcPixelWhitebalance", 14.5f);
     }},
    // 8 chromatic zoom
    {[](const V& v) { return anyChanged(v, eCOLOR_CA_GREEN, eCOLOR_CA_RED); }, [](const SChainRun&) { return 130.0f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = std::clamp(v.value(eCOLOR_CA_GREEN), 0.0f, 1.0f);
         r.p.p[1][0] = std::clamp(v.value(eCOLOR_CA_BLUE), 0.0f, 1.0f);
         r.p.p[2][0] = std::clamp(v.value(eCOLOR_CA_RED), 0.0f, 1.0f);
         r.p.p[3][0] = 0.0f;
         r.p.p[4][0] = r.p.p[4][1] = 0.5f;
         setLayerAndGeometry(r.p, 5);
         r.run("MP_calcPixelChromaticZoom", 130.0f);
     }},
    // 9 chromatic aberration
    {[](const V& v) { return changed(v, eCOLOR_ABERRATION); }, [](const SChainRun&) { return 660.1f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = 0.4f;
         r.p.p[1][0] = v.value(eCOLOR_ABERRATION);
         setLayerAndGeometry(r.p, 2);
         r.run("MP_calcPixelChromaticAberration", 660.1f);
     }},
    // 10 colour balance
    {[](const V& v) { return anyChanged(v, eCOLORBALANCE_CR, eCOLORBALANCE_YB); }, [](const SChainRun&) { return 17.7f; },
     [](SChainRun& r, const V& v) {
         for (int i = 0; i < 3; ++i)
             r.p.p[i][0] = (v.value(ERawModuleFloatValue(eCOLORBALANCE_CR + i)) - 0.5f) * 0.5f + 0.5f;
         setLayerAndGeometry(r.p, 3);
         r.run("MP_calcPixelColorBalance", 17.7f);
     }},
    // 11 white and black correction
    {[](const V& v) { return anyChanged(v, eCOLORBALANCE_WHITE, eCOLORBALANCE_BLACK_YB); },
     [](const SChainRun&) { return 138.6f; },
     [](SChainRun& r, const V& v) {
         for (int i = 0; i < 8; ++i)
             r.p.p[i][0] = v.value(ERawModuleFloatValue(eCOLORBALANCE_WHITE + i));
         setLayerAndGeometry(r.p, 8);
         r.run("MP_calcPixelBWcorrection", 138.6f);
     }},
    // 12 brilliance
    {[](const V& v) { return changed(v, eEXPOSE_BRILLIANCE); }, [](const SChainRun&) { return 16.8f; }, brilliance},
    // 13 brightness and contrast
    {[](const V& v) { return changed(v, eEXPOSE_GAMMA) || changed(v, eEXPOSE_CONTRAST); },
     [](const SChainRun&) { return 72.9f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = 0.5f;
         r.p.p[1][0] = v.value(eEXPOSE_CONTRAST);
         // Gamma is mapped around 0.5 at half its range like the colour balance, so 0.9 becomes
         // 0.7. Contrast is passed unscaled.
         r.p.p[2][0] = (v.value(eEXPOSE_GAMMA) - 0.5f) * 0.5f + 0.5f;
         setCurve(r.p, 3, kFlat);
         setLayerAndGeometry(r.p, 4);
         r.run("MP_calcPixelBasicTools", 72.9f);
     }},
    // 14 dynamic brightness
    {[](const V& v) { return changed(v, eEXPOSE_DYN_BRIGHTNESS); }, [](const SChainRun&) { return 110.5f; },
     [](SChainRun& r, const V& v) {
         const float value = v.value(eEXPOSE_DYN_BRIGHTNESS);
         r.p.p[0][0] = value;
         r.p.p[1][0] = 0.0f;
         setLayerAndGeometry(r.p, 2);
         // This overwrites the opacity of 100 that setLayerAndGeometry just wrote, so it must
         // follow that call. The opacity is the distance from neutral, so both 0.75 and 0.25 give
         // 50.
         r.p.p[2][1] = std::fabs(value - 0.5f) * 200.0f;
         r.run("MP_calcPixelDynamicLuminance", 110.5f);
     }},
    // 15 lights and shadows
    {[](const V& v) { return changed(v, eEXPOSE_LIGHTS) || changed(v, eEXPOSE_SHADOWS); },
     [](const SChainRun&) { return 62.4f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = 1.0f;
         r.p.p[1][0] = 0.0f;
         r.p.p[2][0] = v.value(eEXPOSE_LIGHTS);
         r.p.p[3][0] = v.value(eEXPOSE_SHADOWS);
         setLayerAndGeometry(r.p, 4);
         r.run("MP_calcPixelLightShadow", 62.4f);
     }},
    // 16 black and white point
    {[](const V& v) { return changed(v, eEXPOSE_BLACKPOINT) || changed(v, eEXPOSE_WHITEPOINT); },
     [](const SChainRun&) { return 9.4f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = v.value(eEXPOSE_BLACKPOINT);
         r.p.p[1][0] = v.value(eEXPOSE_WHITEPOINT);
         setLayerAndGeometry(r.p, 2);
         r.run("MP_calcPixelmanualbwpoint", 9.4f);
     }},
    // 17 clarity
    {[](const V& v) { return changed(v, eDETAIL_CLARITY); }, [](const SChainRun&) { return 845.1f; },
     [](SChainRun& r, const V& v) {
         // Uses the same kernel as steps 4 and 18. Here row 0 is 1.0, where those steps use 0.1,
         // and row 2 carries a tone curve.
         r.p.p[0][0] = 1.0f;
         r.p.p[1][0] = detailAmount(v.value(eDETAIL_CLARITY));
         setToneCurve(r.p, 2, v.value(eDETAIL_CLARITY_SHADOWS), v.value(eDETAIL_CLARITY_MIDTONES),
                      v.value(eDETAIL_CLARITY_LIGHTS));
         setLayerAndGeometry(r.p, 3);
         r.run("MP_calcPixelLocalContrast", 845.1f);
     }},
    // 18 micro detail
    {[](const V& v) { return changed(v, eDETAIL_MICRODETAIL); }, [](const SChainRun&) { return 496.2f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = 0.1f;
         r.p.p[1][0] = detailAmount(v.value(eDETAIL_MICRODETAIL));
         setToneCurve(r.p, 2, v.value(eDETAIL_MICRODETAIL_SHADOWS), v.value(eDETAIL_MICRODETAIL_MIDTONES),
                      v.value(eDETAIL_MICRODETAIL_LIGHTS));
         setLayerAndGeometry(r.p, 3);
         r.run("MP_calcPixelLocalContrast", 496.2f);
     }},
    // 19 colour dynamics
    {[](const V& v) { return changed(v, eCOLOR_DYNAMIC); }, [](const SChainRun&) { return 65.8f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = v.value(eCOLOR_DYNAMIC);
         setCurve(r.p, 1, kFlat);
         setLayerAndGeometry(r.p, 2);
         r.run("MP_calcPixelColorVibrance", 65.8f);
     }},
    // 20 colour intensity
    {[](const V& v) { return changed(v, eCOLOR_INTENSITY); }, [](const SChainRun&) { return 35.4f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = v.value(eCOLOR_INTENSITY);
         setCurve(r.p, 1, kFlat);
         setLayerAndGeometry(r.p, 2);
         r.run("MP_calcPixelColorIntensity", 35.4f);
     }},
    // 21 palette
    {[](const V& v) { return anyChanged(v, ePALETTE_RED, ePALETTE_MAGENTA); }, [](const SChainRun&) { return 149.1f; },
     [](SChainRun& r, const V& v) {
         for (int i = 0; i < 8; ++i)
             r.p.p[i][0] = v.value(ERawModuleFloatValue(ePALETTE_RED + i));
         setLayerAndGeometry(r.p, 8);
         r.run("MP_calcPixelColorPalette", 149.1f);
     }},
    // 22 colour of lights and shadows
    {[](const V& v) { return changed(v, eCOLOR_LIGHTS) || changed(v, eCOLOR_SHADOWS); },
     [](const SChainRun&) { return 32.8f; },
     [](SChainRun& r, const V& v) {
         r.p.p[0][0] = v.value(eCOLOR_LIGHTS);
         r.p.p[1][0] = v.value(eCOLOR_SHADOWS);
         setLayerAndGeometry(r.p, 2);
         r.run("MP_calcPixelColorLightShadow", 32.8f);
     }},
    // 23 vignetting
    {[](const V& v) { return changed(v, eDISTORTION_VIGNETTE); }, [](const SChainRun&) { return 68.4f; },
     [](SChainRun& r, const V& v) {
         // The vignette value 0..1 maps to x in -1..1, then to 0.5 plus or minus |x|^1.5 * 0.35
         // with the sign of x. Value 1 gives 0.85, value 0 gives 0.15, and 0.75 gives about 0.624.
         const float x = (v.value(eDISTORTION_VIGNETTE) - 0.5f) * 2.0f;
         const float sign = x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f);
         r.p.p[0][0] = 0.5f + sign * std::pow(std::fabs(x), 1.5f) * 0.5f * 0.7f;
         r.p.p[1][0] = 0.0f;
         r.p.p[2][0] = 1.0f;
         r.p.p[3][0] = r.p.p[3][1] = 0.5f;
         // Row 4 lies before layer row 5, so setLayerAndGeometry leaves these entries alone.
         r.p.p[4][2] = r.p.p[4][3] = r.p.p[4][4] = 1.0f;
         setLayerAndGeometry(r.p, 5);
         r.run("MP_calcPixelVignette", 68.4f);
     }},
    // 24 lens and perspective geometry
    {geometryChanged, [](const SChainRun&) { return 361.2f; },
     [](SChainRun& r, const V& v) {
         // Geometry fills rows 0 to 9 itself and calls no setLayerAndGeometry. The zoom is centred
         // on 0, the trapezoid and stretch values are inverted so 0.3 becomes 0.7, and the autofit
         // flag goes in as 1 or 0.
         r.p.p[0][0] = v.value(eDISTORTION_LENS);
         r.p.p[1][0] = v.value(eDISTORTION_VERTICAL);
         r.p.p[2][0] = v.value(eDISTORTION_HORIZONTAL);
         r.p.p[3][0] = v.value(eDISTORTION_ROTATE);
         r.p.p[4][0] = v.value(eDISTORTION_ZOOM) - 0.5f;
         r.p.p[5][0] = v.value(eDISTORTION_ASPECT);
         r.p.p[6][0] = v.value(eDISTORTION_SCROLLH);
         r.p.p[6][1] = v.value(eDISTORTION_SCROLLV);
         r.p.p[7][0] = r.p.p[7][1] = 0.5f;
         r.p.p[8][0] = v.flag(eDISTORTION_AUTOFIT) ? 1.0f : 0.0f;
         r.p.p[9][0] = 1.0f - v.value(eDISTORTION_TRAPEZH);
         r.p.p[9][1] = 1.0f - v.value(eDISTORTION_TRAPEZV);
         r.p.p[9][2] = 1.0f - v.value(eDISTORTION_STRETCHV);
         r.p.p[9][3] = 1.0f - v.value(eDISTORTION_STRETCHH);
         r.run("MP_calcPixelRAWGeometry", 361.2f);
     }},
    // 25 sharpening
    {[](const V& v) { return changed(v, eDENOISE_SHARPEN); }, [](const SChainRun& r) { return r.sharpenWeight(); },
     [](SChainRun& r, const V& v) {
         // Sharpening strength is scaled by the square root of the preview factor, like the
         // luminance denoise.
         r.p.p[0][0] = v.value(eDENOISE_SHARPEN) * std::sqrt(r.scale);
         r.p.p[1][0] = r.qualityControl();
         setCurve(r.p, 2, kFlat);
         setLayerAndGeometry(r.p, 3);
         r.run("MP_calcPixelHDLumSharpen", r.sharpenWeight());
     }},
};

// The effect values take part in the progress total only.
float effectWeights(const V& v)
{
    const struct { ERawModuleFloatValue id; float weight; } effects[] = {
        {eFX_FOG, 219.5f}, {eFX_HIGHLIGHTS, 131.0f}, {eFX_SEPIA, 10.2f}, {eFX_GRAIN, 41.9f},
        {eFX_ND_TOP, 37.3f}, {eFX_ND_BOTTOM, 37.3f}, {eFX_ND_LEFT, 37.3f}, {eFX_ND_RIGHT, 37.3f}};
    float sum = 0.0f;
    // Each changed effect adds its weight. No step runs the effects, so done ends below total by
    // this sum and the final MP_SetProgress(1.0f) closes the gap.
    for (const auto& e : effects)
        sum += changed(v, e.id) ? e.weight : 0.0f;
    return sum;
}

}  // namespace

// eDETAIL_CLARITY and eDETAIL_MICRODETAIL sit at 0.25, the pivot of detailAmount. Every id not
// listed here, including eDENOISE_QUALITY and the three white-balance channels, falls through to
// 0.5.
float rawNeutralValue(ERawModuleFloatValue id)
{
    switch (id) {
    case eWHITEBALANCE_TEMPERATURE:
        return 0.34814814f;
    case eDENOISE_NOISE: case eDENOISE_COLORCLOUDS: case eDENOISE_BANDING: case eDENOISE_SMOOTH:
    case eDENOISE_HOTPIXEL: case eDENOISE_SHARPEN: case eEXPOSE_BRILLIANCE: case eEXPOSE_BLACKPOINT:
    case eCOLOR_ABERRATION: case eFX_FOG: case eFX_HIGHLIGHTS: case eFX_SEPIA: case eFX_GRAIN:
        return 0.0f;
    case eEXPOSE_WHITEPOINT:
        return 1.0f;
    case eDETAIL_CLARITY: case eDETAIL_MICRODETAIL:
        return 0.25f;
    default:
        return 0.5f;
    }
}

void CalcRAWAdjustOnBuffer(SRawValueBlock values, const IExposure* series, int32_t width, int32_t height,
                           const uint16_t* source, uint16_t* destination, int32_t level, float offset,
                           float span, float divisor)
{
    // Progress is reset before the null check, so a call with a null buffer leaves progress reset
    // and does no work.
    MP_ResetProgress();
    if (!source || !destination)
        return;
    const CTimingLine timing;
    // The engine's timing log is off while the kernels run. Its previous setting is restored at
    // the end and decides whether the summary line prints.
    const int32_t timingLog = MP_GetTimingLog();
    MP_SetTimingLog(0);
    // Copies 6 bytes per pixel, three 16-bit channels, so that every step can work in place on the
    // destination. When source and destination are the same buffer, the copy is skipped.
    if (source != destination)
        std::memcpy(destination, source, size_t(width) * size_t(height) * 6);
    // The panorama mode follows the values' flag during the chain, and the previous mode is
    // restored at the end.
    const int32_t panorama = MP_GetPanoramaMode();
    MP_SetPanoramaMode(values.flag(ePANORAMA_MODE) ? 1 : 0);

    SChainRun r;
    r.width = width;
    r.height = height;
    r.image = destination;
    r.level = level;
    r.offset = offset;
    r.span = span;
    r.divisor = divisor;
    // quality must be set before the weights are summed, because the denoise and sharpen weights
    // depend on it. total is fixed before any step runs.
    r.quality = values.value(eDENOISE_QUALITY);
    r.total = effectWeights(values);
    for (const SStep& step : kSteps)
        if (step.runs(values))
            r.total += step.weight(r);
    // The block starts from the engine's defaults. The loop step and the preview scaling factor
    // are then set once for all steps.
    initKernelParams(&r.p);
    r.p.loopstep = MP_GetLoopstep();
    // Without a series the factor is 1, so strengths scaled by its square root stay as given.
    r.scale = series ? MP_GetFitRatio(series->m_iWidth, series->m_iHeight, width, height) : 1.0f;
    r.p.previewscalingfactor = r.scale;
    // The luminance weights are handed to the engine before the chain, and again before indices 16
    // and 24 whether or not those steps run.
    modelHost().applyLuminanceWeights();
    const int clarityStep = 16, sharpenStep = 24;  // steps 17 and 25
    for (int i = 0; i < int(std::size(kSteps)); ++i) {
        if (i == clarityStep || i == sharpenStep)
            modelHost().applyLuminanceWeights();
        if (kSteps[i].runs(values))
            kSteps[i].apply(r, values);
    }

    MP_SetProgress(1.0f);
    MP_SetTimingLog(timingLog);
    if (timingLog)
        std::printf("CalcRAWAdjustOnBuffer: %f ms\n", timing.elapsedMs());
    MP_SetPanoramaMode(panorama);
}
