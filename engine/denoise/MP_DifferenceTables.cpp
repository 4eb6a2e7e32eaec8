// Storage and fill of the engine-wide signed-difference tables.
#include "MP_DifferenceTables.h"

#include "MP_Core.h"

#include <algorithm>
#include <cmath>

namespace {

float g_diffReciprocal[2 * MP_DIFF_TABLE_HALF];
float g_diffPower[2 * MP_DIFF_TABLE_HALF];

}  // namespace

// Offsetting by the half puts entry 0 mid-array, so index -1-i for i up to 65535 reaches at most
// the first element.
float* MP_GetDifferenceReciprocalTable() { return g_diffReciprocal + MP_DIFF_TABLE_HALF; }
float* MP_GetDifferencePowerTable() { return g_diffPower + MP_DIFF_TABLE_HALF; }

void MP_FillDifferenceTables(int32_t begin, int32_t end, float s)
{
    begin = std::max(begin, 0);
    end = std::min(end, MP_DIFF_TABLE_HALF);
    float* power = MP_GetDifferencePowerTable();
    float* reciprocal = MP_GetDifferenceReciprocalTable();
    for (int32_t i = begin; i < end; ++i) {
        // i 0 gives d 0, a power of 0 for any s above 0 and a reciprocal of 20; i 65535 gives d
        // near 1 and a reciprocal near 0.952.
        const float d = float(i) * MP_INV65535;
        MP_SetDifferenceEntry(power, i, std::pow(d, s));
        MP_SetDifferenceEntry(reciprocal, i, 1.0f / (d + 0.05f));
    }
}
