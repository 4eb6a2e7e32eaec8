// Global weights of whole exposures, clearing the correction maps and the
// batch window's match score.
#include "CExposureSeries.h"

#include "ModelTiming.h"

#include "MP_State.h"
#include "analysis/align/MP_AlignBitmaps.h"
#include "image/MP_Statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

// Printed at the head of each weight report.
const char* const kSeparator = "------------------------------------";

// Mean luminance of the exposure's preview image; both weight reports compare it with fixed
// levels, 0.4 for the luminance weights and 0.5 for the congruence factor.
float meanLuminance(const CExposure* e)
{
    return MP_UI_GetAverageLuminance(float(e->m_iPreviewWidth), float(e->m_iPreviewHeight), e->m_pPreviewImage);
}

// Three 8-bit planes of one size; all or none.
struct SPlanes
{
    std::array<uint8_t*, 3> plane{};
    // Each plane is allocated on its own. A size of zero or less leaves all three null, so ok()
    // fails. The destructor frees every plane, whether or not the others were allocated.
    explicit SPlanes(int64_t bytes)
    {
        for (uint8_t*& p : plane)
            p = bytes > 0 ? static_cast<uint8_t*>(std::malloc(size_t(bytes))) : nullptr;
    }
    ~SPlanes()
    {
        for (uint8_t* p : plane)
            std::free(p);
    }
    // Callers use the planes only when all three exist.
    bool ok() const { return plane[0] && plane[1] && plane[2]; }
};

// The threshold bitmap of an image, smoothed with radius 2.
void smoothedBitmap(const CExposure* e, uint8_t* bitmap, uint8_t* scratch)
{
    float low = 0, median = 0, high = 0;
    // The low, median and high thresholds are computed but not used. The result goes into bitmap,
    // sized by the exposure's own preview dimensions.
    MP_CalcAlignBitmap(e->m_pPreviewImage, bitmap, e->m_iPreviewWidth, e->m_iPreviewHeight, &low, &median, &high);
    // The smoothing uses scratch as working memory. Callers read the result from bitmap.
    MP_SmoothBitmap(2, e->m_iPreviewWidth, e->m_iPreviewHeight, bitmap, scratch);
}

// The text after the last dot; a name with no dot is returned whole. For example, "a.b.tif" gives
// "tif" and "raw" gives "raw". MatchScore compares the results case-sensitively.
QString extensionOf(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

}  // namespace

// Preset numbers outside 1..7 leave every GlobalWeight as it was.
void CExposureSeries::CalcGlobalWeights(int preset)
{
    const int count = int(m_Exposures.size());
    switch (preset) {
    case 1:
        for (CExposure* e : m_Exposures)
            e->GlobalWeight = 0.5f;
        break;
    case 2:
        CalcGlobalHDRWeightsLuminance();
        break;
    case 3:
        CalcGlobalHDRWeightsCongruence();
        break;
    case 4:
        CalcGlobalHDRWeights();
        break;
    case 5: {
        // Without a master exposure the centre index is used. With several masters, the last one
        // found wins.
        int m = count / 2;
        for (int i = 0; i < count; ++i)
            if (m_Exposures[size_t(i)]->Master)
                m = i;
        for (int i = 0; i < count; ++i)
            m_Exposures[size_t(i)]->GlobalWeight = 1.0f - std::pow(float(std::abs(m - i)) / float(count), 0.75f);
        break;
    }
    case 6:
    case 7: {
        std::vector<float> l;
        // Presets 6 and 7 measure the full images, not the previews.
        for (const CExposure* e : m_Exposures)
            l.push_back(MP_UI_GetAverageLuminance(float(e->m_iWidth), float(e->m_iHeight), e->m_pImage));
        // An empty series has no minimum or maximum to take.
        if (l.empty())
            break;
        const float lo = *std::min_element(l.begin(), l.end()), hi = *std::max_element(l.begin(), l.end());
        for (int i = 0; i < count; ++i) {
            float w;
            if (preset == 6) {
                const float d = hi > lo ? hi - lo : 0.001f;
                // Brighter exposures weigh more. The brightest gets 1 and the darkest 0.001^0.25 ≈
                // 0.18. When all luminances are equal, d is 0.001 and every exposure gets about
                // 0.18.
                w = std::pow((l[size_t(i)] - lo) / d * 0.999f + 0.001f, 0.25f);
            } else {
                // Darker exposures weigh more. The extra 0.1 keeps the brightest above 0: with lo
                // 0.2 and hi 0.6, d is 0.5, the brightest gets 0.2 and the darkest 1. Equal
                // luminances give 1 to all.
                const float d = (hi > lo ? hi : lo + 0.001f) + 0.1f - lo;
                w = 1.0f - (l[size_t(i)] - lo) / d;
            }
            m_Exposures[size_t(i)]->GlobalWeight = std::clamp(w, 0.0f, 1.0f);
        }
        break;
    }
    default:
        break;
    }
}

void CExposureSeries::CalcGlobalHDRWeightsLuminance()
{
    const CTimingLine timing;
    std::cout << kSeparator << "\nGlobal Luminance HDR Weights" << std::endl;
    for (size_t i = 0; i < m_Exposures.size(); ++i) {
        CExposure* e = m_Exposures[i];
        // The weight peaks at mean luminance 0.4. A mean of 0.75 gives 1 - √0.35 ≈ 0.41, and a
        // mean of 0 gives 1 - √0.4 ≈ 0.37.
        e->GlobalWeight = std::clamp(1.0f - std::sqrt(std::fabs(0.4f - meanLuminance(e))), 0.0f, 1.0f);
        std::cout << "GlobalWeight of Pic " << i << " is " << e->GlobalWeight << std::endl;
    }
    std::printf("%11.4f ms CalcGlobalHDRWeightsLuminance()\n", timing.elapsedMs());
}

void CExposureSeries::CalcGlobalHDRWeightsCongruence()
{
    const CTimingLine timing;
    congruenceWeights(false);
    std::printf("%11.4f ms CalcGlobalHDRWeightsCongruence()\n", timing.elapsedMs());
}

void CExposureSeries::CalcGlobalHDRWeights()
{
    const CTimingLine timing;
    congruenceWeights(true);
    std::printf("%11.4f ms CalcGlobalHDRWeights()\n", timing.elapsedMs());
}

// Weight = the squared match of the member's bitmap with the master's,
// optionally times a factor of its distance from mid grey.
void CExposureSeries::congruenceWeights(bool withLuminance)
{
    std::cout << kSeparator << "\nGlobal HDR Weights" << std::endl;
    // The planes use the series' preview size. If allocation fails, the method returns and leaves
    // every weight unchanged.
    SPlanes planes(int64_t(m_iPreviewWidth) * m_iPreviewHeight);
    if (!planes.ok())
        return;
    uint8_t* reference = planes.plane[0];
    uint8_t* test = planes.plane[1];
    uint8_t* scratch = planes.plane[2];
    // The master's smoothed bitmap becomes the reference. With several masters, the last one
    // overwrites the earlier ones.
    for (const CExposure* e : m_Exposures)
        if (e->Master)
            smoothedBitmap(e, reference, scratch);
    for (size_t i = 0; i < m_Exposures.size(); ++i) {
        CExposure* e = m_Exposures[i];
        // Masters and synthetic exposures keep match 1 and distance 0.5, so their factor is 1 and
        // their weight is 1.
        float match = 1.0f, distance = 0.5f;
        if (!e->Synthetic && !e->Master) {
            smoothedBitmap(e, test, scratch);
            match = MP_CalcBitmapMatch(reference, test, m_iPreviewWidth, m_iPreviewHeight);
            distance = std::fabs(0.5f - meanLuminance(e));
        }
        // The factor runs from 0.5 at mid grey (distance 0) to 1 at distance 0.5. For example,
        // distance 0.125 gives 0.5·0.25^0.25 + 0.5 ≈ 0.85.
        const float factor = 0.5f * std::pow(2.0f * distance, 0.25f) + 0.5f;
        // Squaring sharpens the match, so 0.9 becomes 0.81.
        e->GlobalWeight = withLuminance ? match * match * factor : match * match;
        if (withLuminance)
            std::cout << "GlobalWeight of Pic " << i << " is " << match * match << " * " << factor << " = "
                      << e->GlobalWeight << std::endl;
        else
            std::cout << "GlobalWeight of Pic " << i << " is " << e->GlobalWeight << std::endl;
    }
}

void CExposureSeries::ClearCorrectionMaps()
{
    // Each map is cleared over the series' full or preview size; null maps are skipped.
    for (CExposure* e : m_Exposures) {
        if (e->m_pCorrectionMap)
            std::fill(e->m_pCorrectionMap, e->m_pCorrectionMap + int64_t(m_iWidth) * m_iHeight, int16_t(0));
        if (e->m_pPreviewCorrectionMap)
            std::fill(e->m_pPreviewCorrectionMap, e->m_pPreviewCorrectionMap + int64_t(m_iPreviewWidth) * m_iPreviewHeight,
                      int16_t(0));
    }
}

float CExposureSeries::MatchScore(const CExposure* candidate) const
{
    // The score is 0 for a null candidate, an empty series, a full size that differs from the
    // series, or a file extension that differs from the first exposure's.
    if (!candidate || m_Exposures.empty() || candidate->m_iWidth != m_iWidth || candidate->m_iHeight != m_iHeight ||
        extensionOf(candidate->FileName()) != extensionOf(m_Exposures[0]->FileName()))
        return 0.0f;
    SPlanes planes(int64_t(m_iPreviewWidth) * m_iPreviewHeight);
    // If the planes cannot be allocated or the candidate has no preview, the score is 0.
    if (!planes.ok() || !candidate->m_pPreviewImage)
        return 0.0f;
    // The candidate's smoothed bitmap goes into plane 0, with plane 1 as smoothing scratch. All
    // three planes are then handed to the difference call for each member it samples.
    smoothedBitmap(candidate, planes.plane[0], planes.plane[1]);
    const int n = int(m_Exposures.size());
    // Sampling stops at about 20 members. For n = 40, step is 2, members 0, 2, …, 38 are compared,
    // and the sum of 20 differences is divided by 40/2 = 20.
    const int step = std::max(1, n / 20);
    float sum = 0.0f;
    for (int i = 0; i < n; i += step)
        sum += MP_CalcAlignDifference(planes.plane[0], planes.plane[1], planes.plane[2],
                                      m_Exposures[size_t(i)]->m_pPreviewImage, m_iPreviewWidth, m_iPreviewHeight);
    return sum / (float(n) / float(step));
}
