// The automatic choice of a denoise preset for a browser preview: presets
// named by ISO value are tried one after the other, guided by the residual
// noise measured after each run, until the search turns; the preset that came
// closest to the target noise gives the preview.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace Browser {

constexpr int kIsoStepCount = 30;
extern const int kIsoSteps[kIsoStepCount];
constexpr float kTargetResidualNoise = 0.0071f;

// The preset title of an ISO value: caption + " ISO %d".
QString isoPresetTitle(const QString& caption, int iso);

struct SPresetSearchResult
{
    std::vector<int> runs;  // ISO values of the runs, in order (the first run included)
    int bestPosition = -1;  // table position with the smallest difference
    int finalIso = -1;      // ISO value of the final run; -1 when none was made
};

// sourceIso: the measured source ISO equivalent. run(iso) runs the preset of
// that ISO value; measured() reads the residual noise after the last run.
SPresetSearchResult searchDenoisePreset(float sourceIso, const std::function<void(int iso)>& run,
                                        const std::function<float()>& measured);

}  // namespace Browser
