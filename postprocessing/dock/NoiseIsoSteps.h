// The 30 ISO steps on which a measured noise level is placed: the badge and
// the automatic denoise share them.
#pragma once

struct SIsoStep {
    int iso;
    const char* badge;  // theme icon name of the 64 x 20 badge
    float below;        // the step holds levels whose level x 100 is below this
};

constexpr int kIsoSteps = 30;
const SIsoStep& isoStep(int step);
// The first step whose bound is above level x 100; the last step otherwise.
int isoStepOfLevel(float level);
// The step with exactly this ISO value, -1 for none.
int isoStepOfValue(float iso);
