// The choice of the series' master exposure and of its dark and flat frames.
#include "CExposureSeries.h"

#include "MP_State.h"
#include "analysis/noise/MP_NoiseEstimate.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

bool timingLog() { return MP_GetTimingLog() != 0; }

// The member nearest to a base brightness between the brightest and the
// darkest well-exposed member.
int indexNearBaseLuminance(const std::vector<CExposure*>& collected)
{
    // Starts inverted (minimum 1, maximum 0), so that when no member lies in the 0.07–0.9 window
    // the test below finds maximum < minimum and falls back to a base of 0.25.
    float minimum = 1.0f, maximum = 0.0f;
    for (size_t i = 0; i < collected.size(); ++i) {
        const float l = collected[i]->AvgLuminance;
        // Members outside the window still count in the search below; they just don't set the
        // range the base is taken from.
        const bool inWindow = l >= 0.07f && l <= 0.9f;
        if (inWindow) {
            minimum = std::min(minimum, l);
            maximum = std::max(maximum, l);
        }
        if (timingLog())
            std::cout << (inWindow ? "->Exposure: " : "  Exposure: ") << i << " - Lum: " << l << std::endl;
    }
    // The base sits 30% of the way from the darkest to the brightest in-window member; for
    // example, min 0.1 and max 0.8 give 0.3·0.8 + 0.7·0.1 = 0.31.
    const float base = maximum >= minimum ? 0.3f * maximum + 0.7f * minimum : 0.25f;
    if (timingLog())
        std::cout << "MinLum: " << minimum << " - MaxLum: " << maximum << " -> BaseLum: " << base << std::endl;
    // The middle index is kept only if no member lies closer than 1.0 to the base.
    int index = int(collected.size()) / 2;
    float best = 1.0f;
    for (size_t i = 0; i < collected.size(); ++i) {
        const float distance = std::fabs(collected[i]->AvgLuminance - base);
        // A strict comparison means that on a tie the earlier member in the caller's order wins.
        if (distance < best) {
            best = distance;
            index = int(i);
            if (timingLog())
                std::cout << "Masterindex: " << i << " - Lum: " << collected[i]->AvgLuminance << std::endl;
        }
    }
    return index;
}

}  // namespace

// Dark frame: the darkest gamma below 0.05; master: the most contrast among
// the others; flat frame: the last remaining one.
void CExposureSeries::chooseFrames(std::vector<CExposure*>& collected, int& master)
{
    // -1 means none was chosen. Master comes from the caller and keeps its value when no member
    // shows a contrast above zero.
    int dark = -1, flat = -1;
    if (collected.size() >= 2) {
        // Only a gamma strictly below 0.05 marks a dark frame. The bar drops to each new lowest
        // value, so the darkest member wins. Members without a full image are skipped in every
        // pass.
        float lowest = 0.05f;
        for (size_t i = 0; i < collected.size(); ++i) {
            CExposure* e = collected[i];
            if (!e->m_pImage)
                continue;
            const float gamma = MP_EstimateGamma(e->m_iWidth, e->m_iHeight, e->m_pImage);
            if (gamma < lowest) {
                lowest = gamma;
                dark = int(i);
            }
        }
        float highest = 0.0f;
        for (size_t i = 0; i < collected.size(); ++i) {
            CExposure* e = collected[i];
            if (!e->m_pImage || int(i) == dark)
                continue;
            const float contrast = MP_EstimateContrast(e->m_iWidth, e->m_iHeight, e->m_pImage);
            if (contrast > highest) {
                highest = contrast;
                master = int(i);
            }
        }
        // The loop keeps overwriting, so the flat frame ends up as the highest-index member with
        // an image that is neither master nor dark.
        for (size_t i = 0; i < collected.size(); ++i)
            if (collected[i]->m_pImage && int(i) != master && int(i) != dark)
                flat = int(i);
        if (dark >= 0)
            collected[size_t(dark)]->Dark = true;
        if (flat >= 0)
            collected[size_t(flat)]->Flat = true;
    }
    std::cout << "Master: " << master << " - Dark: " << dark << " - Flat: " << flat << std::endl;
}

void CExposureSeries::UpdateMaster()
{
    // Real members lose their Master flag first, so only the chosen one carries it afterwards;
    // synthetic members are neither cleared nor considered.
    std::vector<CExposure*> collected;
    for (CExposure* e : m_Exposures)
        if (!e->Synthetic) {
            e->Master = false;
            collected.push_back(e);
        }
    // With no real member, m_pMaster and every flag stay as they were.
    if (collected.empty())
        return;
    sortDarkestFirst(collected);
    if (timingLog())
        std::cout << "UpdateMaster()" << std::endl;
    int master = indexNearBaseLuminance(collected);
    // A lone member is always the master; chooseFrames does nothing below two members.
    if (collected.size() == 1)
        master = 0;
    chooseFrames(collected, master);
    CExposure* chosen = collected[size_t(master)];
    // Compared before m_pMaster is overwritten, so the rebuild below runs only when the choice
    // really moved.
    const bool changed = chosen != m_pMaster;
    if (m_pMaster)
        m_pMaster->Master = false;
    chosen->Master = true;
    m_pMaster = chosen;
    if (changed) {
        // Rebuilding synthetic exposures and Exif() happen only on a change, so repeating the call
        // with the same master does no further work.
        RebuildSyntheticExposures();
        chosen->Exif();
    }
}

// A browser series' members keep no full image to measure contrast on: the
// master is the member nearest the base brightness (its only one, as the
// browser lists them).
void CExposureSeries::chooseBatchMaster()
{
    // Unlike UpdateMaster, synthetic members are included, and no dark or flat frame is chosen.
    std::vector<CExposure*> collected(m_Exposures.begin(), m_Exposures.end());
    if (collected.empty())
        return;
    sortDarkestFirst(collected);
    if (m_pMaster)
        m_pMaster->Master = false;
    m_pMaster = collected[size_t(indexNearBaseLuminance(collected))];
    m_pMaster->Master = true;
}
