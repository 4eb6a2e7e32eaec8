// Operators built by hand for the tests that run chains.
#pragma once

#include "postprocessing/PostProcessingTypes.h"

#include <initializer_list>

inline SPostProcessingParameter row(int kind, float v0 = 0.0f, float v1 = 0.0f)
{
    SPostProcessingParameter parameter;
    parameter.eType = kind;
    parameter.pfValues[0] = v0;
    parameter.pfValues[1] = v1;
    return parameter;
}

// An operator with the given slider values, a normal layer and no geometry.
inline SPostProcessingOperator op(const char* kernel, std::initializer_list<float> sliders)
{
    SPostProcessingOperator o;
    o.kernel = QString::fromLatin1(kernel);
    o.name = o.kernel;
    for (float v : sliders)
        o.parameters.append(row(eSLIDER, v));
    o.parameters.append(row(eCOMBO, 0.0f, 100.0f));
    o.parameters.append(row(eGEO));
    return o;
}

// The tone-mapping operator with its curve rows (row 5 and row 7).
inline SPostProcessingOperator fattalOperator()
{
    SPostProcessingOperator tm = op("MP_calcPixelTMfattal", {0.5f, 0.65f, 0.25f, 0.5f, 0.3f});
    tm.parameters.insert(5, row(eSPLINE, 0.0f, 0.7f));
    while (tm.parameters.size() < 8)
        tm.parameters.append(row(eSLIDER));
    tm.parameters[7] = row(eSPLINE, 0.1f, 0.9f);
    return tm;
}
