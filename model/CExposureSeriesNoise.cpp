// The noise of the source image, shown by the post-processing dock.
#include "CExposureSeries.h"

#include "EngineRunLock.h"
#include "KernelRunner.h"
#include "ModelHost.h"

#include "MP_State.h"
#include "analysis/noise/MP_NoiseEstimate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

const char* const kSeparator = "------------------------------------";

// The master's full image, or its preview where the full one is not kept (a
// browser series in preview mode); 0 without either. Searches the engine's
// noise grid on the image measured.
float measureSourceNoise(const CExposure& master)
{
    // The full image is preferred; the three fields are taken from the same source, so image,
    // width and height always match.
    const bool full = master.m_pImage != nullptr;
    const uint16_t* image = full ? master.m_pImage : master.m_pPreviewImage;
    const int width = full ? master.m_iWidth : master.m_iPreviewWidth;
    const int height = full ? master.m_iHeight : master.m_iPreviewHeight;
    if (!image || width <= 0 || height <= 0)
        return 0.0f;
    // The rectangle search runs on the same image and size immediately before the estimate.
    MP_FindBestRectangles(width, height, image);
    return MP_EstimateNoiseAll(width, height, image, 1);
}

}  // namespace

QString CExposureSeries::noiseText(float noise)
{
    // Scales by 100·0.666 and clamps to 0–99.9; a noise of 0.03 gives 1.998 and shows as " 2.0%".
    return QString::asprintf("%4.1f%%", double(std::clamp(noise * 100.0f * 0.666f, 0.0f, 99.9f)));
}

void CExposureSeries::SetDenoiseSourceValue()
{
    IModelHost& host = modelHost();
    float r = 0, g = 0, b = 0;
    MP_GetLumWeights(&r, &g, &b);
    std::cout << kSeparator << "\nSetDenoiseSourceValue: " << r << ", " << g << ", " << b << std::endl;
    float noise = 0.0f;
    {
        // The guard's block ends before MeasureColorNoise below, which takes the engine lock on
        // its own.
        const CEngineRunGuard engine(&engineRunLock());
        // If several members are flagged Master, the last one's noise is kept; with none, the
        // noise stays 0.
        for (const CExposure* e : m_Exposures)
            if (e->Master)
                noise = measureSourceNoise(*e);
    }
    m_fSourceNoise = noise;
    if (host.hasPostProcessingDock())
        host.showSourceNoise(noise, noiseText(noise));
    std::cout << "SetDenoiseSourceValue -> " << noise << "\n" << kSeparator << std::endl;
    // Colour noise is measured only outside batch mode and only when the master keeps its full
    // image.
    if (MP_GetBatchMode() == 0 && m_pMaster && m_pMaster->m_pImage) {
        const float colour = MeasureColorNoise(m_pMaster->m_pImage, m_pMaster->m_iWidth, m_pMaster->m_iHeight);
        if (host.hasPostProcessingDock())
            host.showColourNoise(QString::asprintf("%5.1f%%", double(std::clamp(colour * 100.0f, 0.0f, 99.9f))));
    }
    // -1 goes to the label when no member is flagged Master.
    int iso = -1;
    for (const CExposure* e : m_Exposures)
        if (e->Master)
            iso = e->m_iISO;
    if (host.hasPostProcessingDock())
        host.setIsoLabel(iso);
}

// Runs a kernel on the engine's shared scratch buffer, so under the engine lock.
float CExposureSeries::MeasureColorNoise(const uint16_t* image, int width, int height)
{
    const CEngineRunGuard engine(&engineRunLock());
    modelHost().applyLuminanceWeights();
    const size_t count = size_t(width) * size_t(height);
    // The buffer holds three 16-bit channels per pixel (6 bytes). A null image or a failed
    // allocation returns 0 before the kernel runs.
    auto* filtered = image ? static_cast<uint16_t*>(std::malloc(count * 6)) : nullptr;
    if (!filtered)
        return 0.0f;
    MP_Params p;
    initKernelParams(&p);
    p.loopstep = MP_GetLoopstep();
    p.p[0][0] = 0.5f;
    p.p[1][0] = 1.0f;
    for (int i = 0; i < 6; ++i) {
        p.p[2][2 * i] = float(i) * 0.2f;
        p.p[2][2 * i + 1] = 1.0f;
    }
    p.p[3][1] = 100.0f;
    // The kernel reads the source and writes its filtered copy into the separate buffer, which the
    // loop below compares against the source.
    runKernel("MP_calcPixelDeNoiseColor", width, height, const_cast<uint16_t*>(image), filtered, &p);
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const int dr = std::abs(int(image[3 * i]) - int(filtered[3 * i]));
        const int dg = std::abs(int(image[3 * i + 1]) - int(filtered[3 * i + 1]));
        const int db = std::abs(int(image[3 * i + 2]) - int(filtered[3 * i + 2]));
        // For each pixel, the largest channel difference is normalised to 0–1; the mean over all
        // pixels is m.
        sum += double(std::max({dr, dg, db})) / 65535.0;
    }
    std::free(filtered);
    const float m = float(sum / double(count));
    std::cout << "ColorNoise: " << m << " -> ";
    // level = 1/(1 + 8e-7·m⁻⁵). For m = 0.06, m⁻⁵ ≈ 1.29e6, giving 1/(1 + 1.03) ≈ 0.49. As m falls
    // the level tends to 0, and m = 0 gives an infinite power and so exactly 0.
    const float level = std::clamp(1.0f / std::max(1.0f, 1.0f + 8e-7f * std::pow(m, -5.0f)), 0.0f, 1.0f);
    std::cout << level << std::endl;
    return level;
}
