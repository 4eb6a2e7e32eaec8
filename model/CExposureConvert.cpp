// Conversion of a loaded bitmap into the exposure and the import steps the
// RAW development window's options switch on.
#include "CExposure.h"

#include "FreeImageConvert.h"
#include "KernelRunner.h"
#include "ModelHost.h"
#include "ModelTiming.h"

#include "GUI/Progress.h"
#include "MP_State.h"
#include "analysis/noise/MP_NoiseEstimate.h"
#include "colour/MP_ColorSpaceTable.h"
#include "image/MP_Statistics.h"
#include "model/ExposureTexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

// The flat masking curve: six points at height 1.
void setFlatCurve(MP_Params& params, int row)
{
    for (int i = 0; i < 6; ++i) {
        params.p[row][2 * i] = float(i) * 0.2f;
        params.p[row][2 * i + 1] = 1.0f;
    }
}

// Layer row with method 0 and opacity 100.
void setPlainLayer(MP_Params& params, int row)
{
    params.p[row][0] = 0.0f;
    params.p[row][1] = 100.0f;
}

void setMatrix(MP_Params& params, int row, const float* matrix)
{
    std::copy(matrix, matrix + 9, params.p[row]);
}

// Mirrors a colour temperature on 1,000..16,500 K around the pivot 0.35385185.
float mirroredTemperature(float kelvin)
{
    // Worked example: 1,000 K (n = 0) maps to 16,500 K and 16,500 K (n = 1) to 1,000 K, while the
    // pivot itself, about 6,485 K, stays.
    const float pivot = 0.35385185f, rest = 0.64614815f;
    const float n = (kelvin - 1000.0f) / 15500.0f;
    const float mirrored = n < pivot ? pivot + (pivot - n) / pivot * rest : pivot - (n - pivot) / rest * pivot;
    return mirrored * 15500.0f + 1000.0f;
}

// Runs one kernel in place with the engine's panorama mode set to 1.
void runWithPanorama(const char* name, int width, int height, uint16_t* image, MP_Params* params)
{
    const int32_t panorama = MP_GetPanoramaMode();
    // The previous panorama mode is restored after the kernel.
    MP_SetPanoramaMode(1);
    runKernel(name, width, height, image, image, params);
    MP_SetPanoramaMode(panorama);
}

// Bit flags OR-ed into a mask, so the last step can tell a lone colour-space conversion from a
// combined pass.
enum EPrePassStep { eDarkAreas = 1, eWhiteBalance = 2, eQuickDenoise = 4, eColourSpace = 8 };

}  // namespace

bool CExposure::Convert(FIBITMAP* bitmap, float rawPreviewLuminance)
{
    releaseImages();
    releaseWeightMaps();
    // The bitmap is unloaded on this failure too, so it belongs to Convert on every path.
    if (!Allocate()) {
        FreeImage_Unload(bitmap);
        return false;
    }
    const CTimingLine timing;
    SFloatRange floatRange;
    // The type is read before the bitmap is unloaded.
    const bool floatPicture = FreeImage_GetImageType(bitmap) == FIT_RGBF;
    const int converted = own_FreeImage_ConvertToRGB16(bitmap, m_pImage, true, &floatRange);
    timing.print("own_FreeImage_ConvertToRGB16");
    FreeImage_Unload(bitmap);
    // A range is kept only for a float picture that converted; any other result clears an older
    // one.
    m_FloatRange = floatPicture && converted == 0 ? std::optional(floatRange) : std::nullopt;
    if (converted != 0) {
        reportFileError(SExposureText::tr("Datei konnte nicht geladen werden."));
        return false;
    }
    // Order: luminance weights, then RAW brightness match, then the import steps, all on the full
    // image.
    modelHost().applyLuminanceWeights();
    MatchRawPreviewLuminance(rawPreviewLuminance);
    importSteps();
    const SImportOptions options = modelHost().importOptions();
    // With alignment and any of its three options switched on, Convert returns without making the
    // preview image.
    if (options.alignment && (options.alignDisplacement || options.alignDetail || options.alignMicroDetails))
        return true;
    const CTimingLine zoomTiming;
    MakePreviewImage();
    if (MP_GetTimingLog())
        std::printf("%11.4f ms MP_UI_zoomPreviewPicture(%d,%d) to (%d,%d)\n", zoomTiming.elapsedMs(), m_iWidth,
                    m_iHeight, m_iPreviewWidth, m_iPreviewHeight);
    return true;
}

void CExposure::importSteps()
{
    const SImportOptions o = modelHost().importOptions();
    const QString prefix = m_sFileName + QStringLiteral(": ");

    // The HD luminance denoise runs only for qualities 1 and 2; quality 0 is the quick denoise of
    // the combined pass below.
    if (o.denoise && (o.denoiseQuality == 1 || o.denoiseQuality == 2)) {
        const float noise = MP_EstimateNoise(m_iWidth, m_iHeight, m_pImage, 2);
        const float e = o.denoiseDark
                            ? 0.12f - (1.0f - MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage)) * 0.04f
                            : 0.1f;
        // Worked example: strength 0.5, e = 0.1 and noise 0.01 give 0.933 x 0.0316 ≈ 0.0295; with
        // denoiseDark, e runs from 0.08 for a black picture to 0.12 for a white one.
        const float sigma = std::clamp(std::pow(o.denoiseStrength, e) * std::pow(noise, 0.75f), 0.0f, 1.0f);
        if (MP_GetTimingLog())
            std::cout << "DeNoiseLumHD -> sigma: " << noise << " -> " << sigma << std::endl;
        MP_Params lum;
        initKernelParams(&lum);
        lum.p[0][0] = sigma;
        lum.p[1][0] = o.denoiseQuality == 2 ? 0.445f : 0.112f;
        setFlatCurve(lum, 2);
        setPlainLayer(lum, 3);
        runKernel("MP_calcPixelDeNoiseLumHD", m_iWidth, m_iHeight, m_pImage, m_pImage, &lum);
    }

    // One parameter set serves the median pass and the combined pass: row 0 the denoise strength
    // (-1 off), row 1 the dark-area switch, row 2 the white-balance multipliers, rows 3 and 4 the
    // input and output colour matrices.
    MP_Params pass;
    initKernelParams(&pass);
    // The median pass reads 1 here; the row is overwritten for the combined pass further down.
    pass.p[0][0] = 1.0f;
    setFlatCurve(pass, 1);
    setPlainLayer(pass, 2);
    if (o.denoise && o.hotPixels) {
        progressText(2, prefix + SExposureText::tr("Hotpixel werden entfernt"), 0);
        runWithPanorama("MP_calcPixelDeNoiseMedian", m_iWidth, m_iHeight, m_pImage, &pass);
    }

    int steps = 0;
    pass.p[1][0] = 0.0f;
    if (o.optimize && o.optimizeDarkGrey) {
        progressText(2, prefix + SExposureText::tr("dunkle Bereiche werden optimiert"), 0);
        steps |= eDarkAreas;
        pass.p[1][0] = 1.0f;
    }
    // 1, 1, 1 leaves the colours unchanged when white balance is off.
    pass.p[2][0] = pass.p[2][1] = pass.p[2][2] = 1.0f;
    if (o.whiteBalance) {
        progressText(2, prefix + SExposureText::tr("Weißabgleich wird berechnet"), 0);
        steps |= eWhiteBalance;
        const CTimingLine timing;
        MP_GetWhiteValue(mirroredTemperature(o.colourTemperature), float(m_iWidth), float(m_iHeight), m_pImage,
                         &pass.p[2][0], &pass.p[2][1], &pass.p[2][2]);
        std::printf("%11.4f ms MP_GetWhiteValue r:%f g:%f b:%f\n", timing.elapsedMs(), double(pass.p[2][0]),
                    double(pass.p[2][1]), double(pass.p[2][2]));
    }
    pass.p[0][0] = -1.0f;
    if (o.denoise && o.denoiseQuality == 0) {
        progressText(2, prefix + SExposureText::tr("Entrauschen wird berechnet"), 0);
        steps |= eQuickDenoise;
        pass.p[0][0] = std::sqrt(o.denoiseStrength);
        if (o.denoiseDark) {
            const CTimingLine timing;
            const float l = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
            // Darker pictures move the strength towards 1: base sqrt(0.36) = 0.6 with luminance
            // 0.25 gives 0.6 + 0.4 x 0.75 = 0.9.
            pass.p[0][0] += (1.0f - pass.p[0][0]) * (1.0f - l);
            std::printf("%11.4f ms MP_UI_GetAverageLuminance Lum:%f -> Schärfe:%f\n", timing.elapsedMs(), double(l),
                        double(pass.p[0][0]));
        }
    }
    // The matrix of index 0 is the default; it is replaced only when another index has a matrix.
    setMatrix(pass, 3, MP_GetColorSpaceMatrix(0));
    setMatrix(pass, 4, MP_GetColorSpaceOutputMatrix());
    if (o.colourSpace && o.colourSpaceIndex != 0 && MP_GetColorSpaceMatrix(o.colourSpaceIndex)) {
        steps |= eColourSpace;
        setMatrix(pass, 3, MP_GetColorSpaceMatrix(o.colourSpaceIndex));
    }
    // A lone colour-space step uses its own kernel without panorama mode; any other combination
    // runs the combined pass, and no step runs nothing.
    if (steps == eColourSpace)
        runKernel("MP_calcPixelColorSpaceConversion", m_iWidth, m_iHeight, m_pImage, m_pImage, &pass);
    else if (steps != 0)
        runWithPanorama("MP_calcPixelCombinedPrePass", m_iWidth, m_iHeight, m_pImage, &pass);
}
