// Detail recovery: gives back luminance detail that earlier noise reduction
// took away. Where the processed image still shows structure around a pixel,
// the pixel's brightness is pulled toward the reference image (the picture
// before post-processing); its colour is kept.
//
// The kernel's source is the reference image, its destination the processed
// image, which is read and then overwritten with the result.
//
// Controls: row 0 radius, row 1 strength, row 2 curve, row 3 layer combo,
// row 4 geometry sets: the bilateral kernels' controls (SBilateralControls).
#pragma once

#include "MP_Core.h"
#include "denoise/MP_DeNoiseBilateral.h"

#include <cstdint>

#define MP_RECOVER_CURVE_ROW SBilateralControls::kCurveRow
#define MP_RECOVER_LAYER_ROW 3
#define MP_RECOVER_GEOMETRY_ROW SBilateralControls::kGeometryRow
#define MP_RECOVER_STEP 4

// The workers take the bilateral job record (SBilateralJob) with: width,
// height, radius (size k), loopstep (always 4), params, source (the reference
// image), third (the processed image), destination (the scratch image),
// luminance (plane of the processed image), strength, luminance weights,
// panorama mode and wrap table, footprint widths, Gaussian and gradation
// tables.

// Row workers over rows [begin, end) and columns [x0, x1): _Rows1 end with
// the final blend, _Rows2 store the restored colour.
void MP_calcPixelDeNoiseRecover_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseRecover_Rows2(TaskFuncParams t);
