// Noise estimation and related image statistics.
//
// The noise value of an image (0..1.999) rests on a grid of flat, mid-toned
// square cells found on the source image (SNoiseGrid), a fast noise-variance
// estimator (the mean absolute response of a zero-sum Laplacian-type mask on
// the channel sum R+G+B, scaled by sqrt(pi/2)) and a weighted combination of
// the cells' levels. Images are interleaved RGB48 without row padding.
#pragma once

#include "MP_Core.h"

#include <cstdint>

constexpr int32_t MP_NOISEGRID_MAXRECTS = 3000;

// One candidate cell; positions are fractions of the searched image size.
struct SNoiseRect {
    int32_t category = 0;  // 1 (flattest) .. 7
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float level = 0.0f;  // written by MP_EstimateNoiseAll
};

struct SNoiseGrid {
    int32_t count = 0;        // 0 only before the first search
    int32_t minCategory = 0;  // 1..7
    int32_t spread = 0;       // 0..8
    SNoiseRect rect[MP_NOISEGRID_MAXRECTS];
};

// The engine's one noise grid (read-only view) and a reset to the start state.
const SNoiseGrid* MP_GetNoiseGrid();
void MP_ClearNoiseGrid();
// Puts back a grid taken from MP_GetNoiseGrid.
void MP_SetNoiseGrid(const SNoiseGrid& grid);

// Searches the grid of flat cells; replaces the engine's grid completely.
void MP_FindBestRectangles(int32_t width, int32_t height, const uint16_t* image);
// Combined noise value 0..1.999 measured in the grid's cells (callers pass
// step 1); writes the cells' levels.
float MP_EstimateNoiseAll(int32_t width, int32_t height, const uint16_t* image, int32_t step);
// 10 x sigma of the 3 x 3 estimate over the whole image (step below 1 is 1).
float MP_EstimateNoise(int32_t width, int32_t height, const uint16_t* image, int32_t step);
// 10 x sigma of the 3 x 3, 5 x 5 or 7 x 7 estimate (any other size means 3).
float MP_EstimateNoiseByMask(int32_t width, int32_t height, const uint16_t* image, int32_t step,
                             int32_t maskSize);

// Mean channel level 0..1.
float MP_EstimateGamma(int32_t width, int32_t height, const uint16_t* image);
// Contrast figure: the 3 x 3 response of a reduced copy (at most 400,000 px).
float MP_EstimateContrast(int32_t width, int32_t height, const uint16_t* image);
// Sets the engine luminance weights from the image's mid-tones (flag 1:
// parallel, every second pixel; 0: calling thread, every fourth). A null
// image gives equal weights.
void MP_CalcLuminanceWeights(const uint16_t* image, int32_t width, int32_t height, int32_t flag);

// Dims everything outside the grid's best cells and frames them (in place).
void MP_UI_ShowDeNoiseRectangles(int32_t width, int32_t height, uint16_t* image);

// Row workers (arguments in the owning file's job context).
void MP_EstimateNoise_Rows(TaskFuncParams t);
void MP_EstimateNoise3_Rows(TaskFuncParams t);
void MP_EstimateNoise5_Rows(TaskFuncParams t);
void MP_EstimateNoise7_Rows(TaskFuncParams t);
void MP_EstimateNoiseRect_Rows(TaskFuncParams t);
void MP_EstimateGamma_Rows(TaskFuncParams t);
void MP_CalcLuminanceWeights_Rows(TaskFuncParams t);
void MP_UI_ShowDeNoiseRectangles_Dim(TaskFuncParams t);
void MP_UI_ShowDeNoiseRectangles_Frame(TaskFuncParams t);
