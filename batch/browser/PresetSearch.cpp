/*
 * Walks the ascending ISO table from the source ISO, one position per step, running the preset of
 * each new position and reading the residual noise it left. Noise at or below the target moves
 * down the table, noise above it moves up. The walk ends at either end of the table, at the first
 * change of direction or after 29 steps. The position whose noise came closest to the target is
 * then run once more as the final result.
 */
#include "PresetSearch.h"

#include "engine/MP_Maths.h"

#include <array>
#include <cmath>

namespace Browser {

const int kIsoSteps[kIsoStepCount] = {50,    80,    100,   125,    200,    250,    400,    500,     800,     1000,
                                      1250,  1600,  2000,  2500,   3200,   4000,   5000,   6400,    8000,    10000,
                                      12800, 25600, 51200, 102400, 204800, 409600, 819200, 1000000, 2000000, 4000000};

QString isoPresetTitle(const QString& caption, int iso)
{
    return caption + QStringLiteral(" ") + QString::asprintf("ISO %d", iso);
}

namespace {

// The last table position holding exactly this value; -1 when none does.
int tablePosition(float value)
{
    int position = -1;
    for (int i = 0; i < kIsoStepCount; ++i) {
        // The compare is exact, so a source ISO between table values, such as 900, has no position
        // and gives -1.
        if (float(kIsoSteps[i]) == value)
            position = i;
    }
    return position;
}

}  // namespace

SPresetSearchResult searchDenoisePreset(float sourceIso, const std::function<void(int iso)>& run,
                                        const std::function<float()>& measured)
{
    SPresetSearchResult result;
    // The first run uses the clamped value, but current keeps the unclamped one. For 900 the
    // position is -1: noise at or below the target stops the walk at once, and noise above it
    // moves to position 0 and runs ISO 50.
    const int iso = int(sourceIso);
    const int firstIso = MP_ClampI(iso, 50, 4000000);
    run(firstIso);
    result.runs.push_back(firstIso);

    std::array<float, kIsoStepCount> results;
    results.fill(-1.0f);
    float current = float(iso);
    // Any first measurement closer than 100 to the target becomes the best, even when its position
    // is -1.
    float bestDifference = 100.0f;
    int lastDirection = 0;
    int directionChanges = 0;
    for (int step = 0;;) {
        const float value = measured();
        const int pos = tablePosition(current);
        if (pos >= 0)
            results[size_t(pos)] = value;
        const float d = std::fabs(value - kTargetResidualNoise);
        if (d < bestDifference) {
            result.bestPosition = pos;
            bestDifference = d;
        }
        int next;
        if (value <= kTargetResidualNoise) {
            if (pos <= 0)
                break;
            next = MP_ClampI(pos - 1, 0, kIsoStepCount - 1);
            // The counter rises only when the direction reverses, and the check below ends the
            // walk at the first reversal.
            directionChanges += lastDirection == 1;
            lastDirection = -1;
        } else {
            if (pos >= kIsoStepCount - 1)
                break;
            next = MP_ClampI(pos + 1, 0, kIsoStepCount - 1);
            directionChanges += lastDirection == -1;
            lastDirection = 1;
        }
        // A position whose noise was already stored is not run again. Example: source 400 gives
        // 0.009, so 500 is run; it gives 0.006, so the walk turns back to 400, which is not rerun,
        // and stops. 500 was closer (0.0011 against 0.0019), so the runs are 400, 500, 500.
        if (results[size_t(next)] < 0.0f) {
            current = float(kIsoSteps[next]);
            run(int(current));
            result.runs.push_back(int(current));
        }
        if (directionChanges >= 1 || ++step >= kIsoStepCount - 1)
            break;
    }
    // A best position of -1 or of the last table entry makes no final run, and finalIso stays -1.
    if (result.bestPosition >= 0 && result.bestPosition < kIsoStepCount - 1) {
        result.finalIso = kIsoSteps[result.bestPosition];
        run(result.finalIso);
        result.runs.push_back(result.finalIso);
    }
    return result;
}

}  // namespace Browser
