// Histogram-driven composites: the sampled luminance histogram and the
// six-point curves that the white correction, tone calibration, histogram
// equalisation and dynamic luminance kernels hand to the gradation kernels.
#pragma once

#include "MP_Core.h"
#include "colour/MP_Composite.h"

#include <cstdint>

#define MP_LUM_HISTOGRAM_BINS 16384

// Controls of the histogram composites; each names the geometry row of its
// final blend.
struct SBWcorrectionControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 9;
    float highlights[4];  // p[0][0] brightness, p[1][0] cyan, p[2][0] magenta,
                          // p[3][0] yellow of the highlights, as given
    float shadows[4];     // p[4][0] .. p[7][0], the same for the shadows, as given
};
SBWcorrectionControls MP_ReadBWcorrectionControls(const MP_Params* params);

struct SToneCalibrateControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 8;
    float slider[4];  // p[0][0] .. p[3][0], red, green, blue and grey, as given
    float smoothing;  // p[4][0], as given
    bool display;     // p[5][0] >= 0.5: draw the curves into the picture
    float picked[3];  // p[6][2], p[6][3], p[6][4], each held to 0.01..0.99 (NaN: 0.01)
};
SToneCalibrateControls MP_ReadToneCalibrateControls(const MP_Params* params);

// The histogram equalisation hands its curve to the gradation kernel, whose
// geometry row it shares.
struct SHistogramEqualizeControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float strength;  // p[0][0], as given
};
SHistogramEqualizeControls MP_ReadHistogramEqualizeControls(const MP_Params* params);

struct SDynamicLuminanceControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    float intensity;  // p[0][0], as given
    float contrast;   // p[1][0], as given
};
SDynamicLuminanceControls MP_ReadDynamicLuminanceControls(const MP_Params* params);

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
