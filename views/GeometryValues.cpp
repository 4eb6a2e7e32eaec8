/*
 * Copies one set's values to and from a flat eight-float record, the direction first and then the
 * seven values, in the same order both ways.
 */
#include "GeometryValues.h"

#include <cmath>

namespace {
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

void SGeometryValues::toRecord(float record[8]) const
{
    record[0] = float(direction);
    const SRangedValue* values[7] = {&halfWidth, &halfHeight, &sharpness, &exponent,
                                     &strength,  &centerX,    &centerY};
    for (int k = 0; k < 7; ++k)
        record[k + 1] = values[k]->value;
}

void SGeometryValues::fromRecord(const float record[8])
{
    // Clearing first leaves every default in place before the record is read.
    clear();
    // Example: 1.4 becomes positive, 2.6 rounds to 3 and becomes empty, and NaN reads as 0 and
    // becomes empty; the clamp keeps huge values from overflowing the rounding.
    const int d = roundToInt(clampFloat(finiteOrZero(record[0]), -8.0f, 8.0f));
    direction = d == eGEOMETRY_POSITIVE || d == eGEOMETRY_NEGATIVE ? d : eGEOMETRY_EMPTY;
    SRangedValue* values[7] = {&halfWidth, &halfHeight, &sharpness, &exponent,
                               &strength,  &centerX,    &centerY};
    for (int k = 0; k < 7; ++k)
        values[k]->setValue(finiteOrZero(record[k + 1]));
}
