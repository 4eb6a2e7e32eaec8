/*
 * Records, for up to three exposures of a series, their serial, luminance, weight, flags and
 * exposure value, along with the series' kernel name and merge parameters. Equals compares a
 * series against what Take stored, and Reset returns the record to its default state.
 */
#include "SeriesSnapshot.h"

#include "CExposureSeries.h"

#include <algorithm>
#include <cstring>

void SSeriesSnapshot::Take(const CExposureSeries& series)
{
    // Exposures beyond the third are never recorded, so changes to them cannot make Equals fail.
    const size_t n = std::min<size_t>(series.m_Exposures.size(), 3);
    for (size_t i = 0; i < n; ++i) {
        const CExposure* e = series.m_Exposures[i];
        serial[i] = e->m_uSerial;
        avgLuminance[i] = e->AvgLuminance;
        globalWeight[i] = e->GlobalWeight;
        active[i] = e->Active;
        master[i] = e->Master;
        synthetic[i] = e->Synthetic;
        exposureValue[i] = e->ExposureValue;
    }
    kernelName = series.m_sKernelName;
    std::memcpy(parameters, series.m_MergeParameters, sizeof(parameters));
}

bool SSeriesSnapshot::Equals(const CExposureSeries& series) const
{
    // Only the first n slots are compared. With a shorter series, slots left over from an earlier
    // Take are ignored.
    const size_t n = std::min<size_t>(series.m_Exposures.size(), 3);
    for (size_t i = 0; i < n; ++i) {
        const CExposure* e = series.m_Exposures[i];
        if (serial[i] != e->m_uSerial || avgLuminance[i] != e->AvgLuminance || globalWeight[i] != e->GlobalWeight ||
            active[i] != e->Active || master[i] != e->Master || synthetic[i] != e->Synthetic ||
            exposureValue[i] != e->ExposureValue)
            return false;
    }
    if (kernelName != series.m_sKernelName)
        return false;
    // With no exposures the parameter table is not compared, so only the kernel name decides.
    return n == 0 || std::equal(&parameters[0][0], &parameters[0][0] + MP_MAX_PARAMETER * MP_MAX_PARAMETERSETS,
                                &series.m_MergeParameters[0][0]);
}

// Assigning a default-constructed record zeroes every array and clears the kernel name.
void SSeriesSnapshot::Reset() { *this = SSeriesSnapshot(); }
