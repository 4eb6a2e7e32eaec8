// Black and white point: level tables that stretch the tonal range between a
// black and a white point, and the row workers that map images through them.
//
// A level table holds 65,536 unsigned 16-bit entries indexed by a channel
// value. The workers read their tables from the job context's third image:
// one table, or for the per-channel workers three tables one after the other
// (red, green, blue).
#pragma once

#include "MP_Core.h"

#include <cstdint>

#define MP_LEVEL_TABLE_SIZE 65536

// Stretch factor between black and white (0..1 units): 1 / (white - black)
// when white lies above black, else 1.
inline float MP_LevelFactor(float black, float white)
{
    const float d = white - black;
    return d > 0.0f ? 1.0f / d : 1.0f;
}

// Entry a of a level table: trunc(clamp((a k - black) x factor, 0, 1) x 65535).
// A NaN (from a NaN point) gives 0.
inline uint16_t MP_LevelEntry(int32_t a, float black, float factor)
{
    float v = (float(a) * MP_INV65535 - black) * factor;
    v = v > 0.0f ? v : 0.0f;
    v = v < 1.0f ? v : 1.0f;
    return uint16_t(int32_t(v * 65535.0f));
}

// Clipped black and white point of a cumulative share: over a histogram of
// 65,536 levels holding `samples` counts in all, black is the highest level
// k / 65535 whose cumulative share does not exceed `low` (0 when none) and
// white the lowest level whose share exceeds `high` (1 when none). Shares
// are taken in single precision as cum x (1 / samples).
void MP_WeighedLevels(const int32_t* histogram, int64_t samples, float low, float high,
                      float* black, float* white);

// Table worker: entries [begin, end) of the level table at the context's
// third image, from lummin (black) and lummax (white) of the task's block.
void MP_CalcLevelTable_Lut(TaskFuncParams t);

// Row worker: rows [begin, end), every channel of every pixel replaced by its
// entry in the one table at the context's third image, source to destination.
void MP_ApplyLevelTable_Rows(TaskFuncParams t);

// Row worker: as MP_ApplyLevelTable_Rows with a table per channel (three
// tables one after the other at the context's third image).
void MP_ApplyLevelTables3_Rows(TaskFuncParams t);

// Controls of the level kernels. The plain run (bwpoint) reads only the
// block's lummin and lummax; the automatic one reads no control value.
struct SBWPointControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = -1;
};

struct SAutomaticBWPointControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 1;
};

struct SManualBWPointControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    float black;  // p[0][0] x 0.499, as given
    float white;  // p[1][0] x 0.499 + 0.501, as given
};
SManualBWPointControls MP_ReadManualBWPointControls(const MP_Params* params);

struct SManualRGBPointControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 7;
    float black[3];  // p[0][0], p[2][0], p[4][0] (red, green, blue) x 0.499, as given
    float white[3];  // p[1][0], p[3][0], p[5][0] x 0.499 + 0.501, as given
};
SManualRGBPointControls MP_ReadManualRGBPointControls(const MP_Params* params);

struct SWeighedBWControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float clip;  // p[0][0]: p^2 / 4 + 0.00001 held to 0..1 (NaN: 0)
};
SWeighedBWControls MP_ReadWeighedBWControls(const MP_Params* params);
