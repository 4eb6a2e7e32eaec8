// Job context and pixel loop shared by the selective-effects passes.
#pragma once

#include "MP_Core.h"
#include "MP_Runner.h"
#include "analysis/masks/MP_SelectiveEffects.h"

#include <algorithm>
#include <cstdint>

struct SSPJob : SJobContext {
    const MP_SPEffectsParams* rec = nullptr;
    const uint16_t* maskPlane = nullptr;  // the layer's mask (working resolution)
    const uint16_t* plane = nullptr;      // the prepared plane, if the pass reads one
    uint16_t* scratch = nullptr;          // written by the preparations
    const int32_t* cols = nullptr;
    const int32_t* rows = nullptr;
    SSPRegion region{0, 0, 0, 0};
    int32_t enlarge = 0;
    int32_t k = 0;  // int(intensity x 16384), limited to 0..16384
    float intensity = 0.0f;
    // composites
    const uint16_t* image = nullptr;
    int32_t tiling = 0;
    float sx = 1, sy = 1, ox = 0, oy = 0;
    int32_t shade50 = 0, shade60 = 0;
    // textures
    const uint8_t* texture = nullptr;
    const uint8_t* relief = nullptr;
    int32_t texWidth = 0, texHeight = 0;
    float texScale = 0, highlight = 0, brightness = 0, reliefStrength = 0;
    float shiftX = 0, shiftY = 0, colorShare = 0;
};

SSPJob& MP_SPJob();

// 14-bit strength of an intensity, limited so that weights stay in 0..16383.
inline int32_t MP_SPStrength(float intensity)
{
    const float v = intensity > 0.0f ? (intensity < 1.0f ? intensity : 1.0f) : 0.0f;
    return int32_t(v * 16384.0f);
}

// Runs a row worker over the rows of the job's region.
inline void MP_SPRunRegion(MP_TaskFunc worker)
{
    SSPJob& j = MP_SPJob();
    TaskFuncParams t;
    t.context = &j;
    t.x0 = j.region.x0;
    t.x1 = j.region.x1;
    if (j.region.y1 > j.region.y0 && j.region.x1 > j.region.x0)
        MP_RunColumnPass(worker, t, j.region.y1 - j.region.y0, j.region.y0);
}

// Calls f(pixel, x, y, M) for every destination pixel of the slice's rows
// whose mask value M is not 0.
template <class F>
inline void MP_SPForMaskedPixels(const TaskFuncParams& t, F&& f)
{
    const SSPJob& j = MP_SPJob();
    const int32_t iw = j.rec->imageWidth;
    const int32_t mw = j.rec->maskWidth;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* m = j.maskPlane + int64_t(j.rows[y]) * mw;
        uint16_t* d = j.rec->destination + int64_t(y) * iw * 3;
        for (int32_t x = t.x0; x < t.x1; ++x) {
            const int32_t M = m[j.cols[x]];
            if (M != 0)
                f(d + int64_t(x) * 3, x, y, M);
        }
    }
}

// Shared by the driver and the preparations.
void MP_SPLogMs(double start, const char* what);
