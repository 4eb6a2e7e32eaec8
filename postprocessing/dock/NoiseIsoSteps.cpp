/*
 * Places a measured noise level, or an ISO value, on one of 30 steps in a fixed table ordered by
 * rising ISO and rising bound; each lookup clamps or returns a fallback instead of failing.
 */
#include "NoiseIsoSteps.h"

namespace {

constexpr SIsoStep kSteps[kIsoSteps] = {
    {50, "iso000000", 0.37f},       {80, "iso000080", 0.76f},       {100, "iso000100", 1.01f},
    {125, "iso000125", 1.32f},      {200, "iso000200", 2.15f},      {250, "iso000250", 2.65f},
    {400, "iso000400", 3.92f},      {500, "iso000500", 4.64f},      {800, "iso000800", 6.44f},
    {1000, "iso001000", 7.43f},     {1250, "iso001250", 8.52f},     {1600, "iso001600", 9.84f},
    {2000, "iso002000", 11.15f},    {2500, "iso002500", 12.56f},    {3200, "iso003200", 14.25f},
    {4000, "iso004000", 15.91f},    {5000, "iso005000", 17.68f},    {6400, "iso006400", 19.79f},
    {8000, "iso008000", 21.83f},    {10000, "iso010000", 24.01f},   {12800, "iso012800", 26.57f},
    {25600, "iso025600", 34.72f},   {51200, "iso051200", 44.36f},   {102400, "iso102400", 55.59f},
    {204800, "iso204800", 68.54f},  {409600, "iso409600", 83.32f},  {819200, "iso819200", 100.03f},
    {1000000, "iso1million", 105.23f}, {2000000, "iso2million", 124.62f}, {4000000, "iso4million", 0.0f}};

}  // namespace

// Out-of-range steps are clamped, so -3 gives step 0 and 40 gives step 29.
const SIsoStep& isoStep(int step) { return kSteps[step < 0 ? 0 : step >= kIsoSteps ? kIsoSteps - 1 : step]; }

int isoStepOfLevel(float level)
{
    // Level 0.02 gives p = 2.0, which first falls below 2.15, so the result is step 4 (ISO 200).
    const float p = level * 100.0f;
    // The last step's bound is never compared, so any p of 124.62 or more lands in the last step.
    for (int i = 0; i < kIsoSteps - 1; ++i)
        if (p < kSteps[i].below)
            return i;
    return kIsoSteps - 1;
}

int isoStepOfValue(float iso)
{
    for (int i = 0; i < kIsoSteps; ++i)
        if (float(kSteps[i].iso) == iso)
            return i;
    return -1;
}
