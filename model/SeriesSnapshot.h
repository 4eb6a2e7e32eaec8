// The one-shot record with which the exposure series decides whether its
// result must be prepared again: the members' identity, brightness, weight,
// flags and exposure value, and the merge operator.
#pragma once

#include "MP_Core.h"

#include <QString>

#include <cstdint>

class CExposureSeries;

struct SSeriesSnapshot
{
    uint64_t serial[3] = {};  // exposure serials; 0 = none
    float avgLuminance[3] = {};
    float globalWeight[3] = {};
    uint8_t active[3] = {}, master[3] = {}, synthetic[3] = {};
    float exposureValue[3] = {};
    QString kernelName;
    float parameters[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS] = {};

    void Take(const CExposureSeries& series);
    bool Equals(const CExposureSeries& series) const;
    void Reset();
};
