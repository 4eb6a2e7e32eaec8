/*
 * Works out which float values, bool values and groups are active for an image size. It filters
 * the slider, spin box and check box descriptors against the globally used value lists and against
 * each descriptor's minimum image size. It also keeps one current-container pointer, which the
 * destructor clears, so current() never returns a destroyed container.
 */
#include "CRawModuleValueContainer.h"

#include "model/CExposureSeries.h"

#include <algorithm>

namespace {

const CRawModuleValueContainer* g_pCurrentContainer = nullptr;

// A minimum below 1 means no limit. Otherwise the side must be known and reach the minimum: with a
// minimum of 1000, a side of 800 or -1 fails.
bool sizeTestPasses(int minImageSize, int smallerSide)
{
    return minImageSize < 1 || (smallerSide >= 0 && smallerSide >= minImageSize);
}

template <typename Container>
void collectActive(const Container& descs, const QVector<int32_t>& used, int smallerSide,
                   QVector<int32_t>& activeIds, QVector<int32_t>& activeGroups)
{
    for (int i = 0; i < descs.count(); ++i) {
        const auto& d = descs.at(i);
        if (!used.contains(d.iValueId) || !sizeTestPasses(d.iMinImageSize, smallerSide))
            continue;
        // Sliders and spin boxes both feed m_ActiveFloatValues, and many descriptors share a
        // group, so ids and groups are added only once.
        RawDesc::appendOnce(activeIds, d.iValueId);
        RawDesc::appendOnce(activeGroups, d.iGroup);
    }
}

}  // namespace

CRawModuleValueContainer::CRawModuleValueContainer(QObject* parent) : QObject(parent) {}

CRawModuleValueContainer::~CRawModuleValueContainer()
{
    if (g_pCurrentContainer == this)
        g_pCurrentContainer = nullptr;
}

const CRawModuleValueContainer* CRawModuleValueContainer::current() { return g_pCurrentContainer; }

void CRawModuleValueContainer::setCurrent(const CRawModuleValueContainer* container)
{
    g_pCurrentContainer = container;
}

void CRawModuleValueContainer::updateActiveValues()
{
    updateActiveValues(rawCurrentSeriesSmallerSide());
}

void CRawModuleValueContainer::updateActiveValues(int smallerSide)
{
    // The lists are rebuilt from scratch on each call, so values that fit an earlier image do not
    // linger.
    m_ActiveFloatValues.clear();
    m_ActiveBoolValues.clear();
    m_ActiveGroups.clear();
    collectActive(m_SliderDescs, g_UsedFloatValues, smallerSide, m_ActiveFloatValues,
                  m_ActiveGroups);
    collectActive(m_SpinBoxDescs, g_UsedFloatValues, smallerSide, m_ActiveFloatValues,
                  m_ActiveGroups);
    collectActive(m_CheckBoxDescs, g_UsedBoolValues, smallerSide, m_ActiveBoolValues,
                  m_ActiveGroups);
}

int rawCurrentSeriesSmallerSide()
{
    const CExposureSeries* series = CExposureSeries::current();
    if (!series)
        return -1;
    // Takes the smaller of width and height; 6000x4000, for example, gives 4000.
    return std::min(series->m_iWidth, series->m_iHeight);
}
