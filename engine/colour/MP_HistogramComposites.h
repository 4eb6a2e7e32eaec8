// Histogram-driven composites: the sampled luminance histogram and the
// six-point curves that the white correction, tone calibration, histogram
// equalisation and dynamic luminance kernels hand to the gradation kernels.
#pragma once

#include "MP_Core.h"
#include "colour/MP_Composite.h"

#include <cstdint>

#define MP_LUM_HISTOGRAM_BINS 16384

// Counts every third pixel of every third row, from (0, 0), into 16,384 bins:
// bin = (R wr + G wg + B wb) >> 16 with w = trunc(weight x 16383) of the
// block's luminance weights (each held to 0..16383; the bin held to the
// histogram). Returns the number of samples, ceil(w/3) x ceil(h/3).
int64_t MP_SampledLuminanceHistogram(int32_t w, int32_t h, const uint16_t* image,
                                     const MP_Params& params, int32_t* histogram);

// First bin at which the running sum reaches trunc(samples / 2); 8192 when
// none does.
int32_t MP_HistogramMedianBin(const int32_t* histogram, int64_t samples);

// The four inner x positions of the white correction's highlight curves
// (shadows = false) or shadow curves (shadows = true) for a median shift m.
void MP_BWCorrectionPositions(float m, bool shadows, float x[4]);

// One curve of the tone calibration: picked component c, slider f (-1..1),
// smoothing factor smooth.
void MP_ToneCalibrateCurve(float c, float f, float smooth, float curve[2 * MP_CURVE_POINTS]);

// The brightness curve of the dynamic luminance: intensity i, compression c.
void MP_DynamicLuminanceCurve(float i, float c, float curve[2 * MP_CURVE_POINTS]);

// The histogram equalisation curve for strength s from a sampled histogram
// (made cumulative in place); the identity when no sample lies in bins
// 10..16374.
void MP_HistogramEqualizeCurve(int32_t* histogram, float s, float curve[2 * MP_CURVE_POINTS]);

// Draws the four curve tables (red, green, blue, luminance; 65,536 entries
// each) as grey marks into an RGB48 image of at least 3 x 3 pixels; smaller
// images get no marks.
void MP_ToneCalibrateDrawCurves(int32_t w, int32_t h, uint16_t* image, const float* tables);
