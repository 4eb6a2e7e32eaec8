// Histogram-driven composites: white correction (BWcorrection), tone
// calibration (ToneCalibrate), histogram equalisation (HistogramEqualize)
// and dynamic luminance (DynamicLuminance). Each builds six-point curves and
// runs the gradation kernels on them as steps.
//
// BWcorrection: rows 0 "Weiß", 1..3 cyan, magenta, yellow of white, 4
// "Schwarz", 5..7 cyan, magenta, yellow of black, 8 layer, 9 geometry.
// ToneCalibrate: rows 0..3 red, green, blue, luminance, 4 smoothing, 5
// display, 6 colour, 7 layer, 8 geometry. HistogramEqualize: row 0
// strength, 1 layer, 2 geometry (read by its gradation step). Dynamic
// luminance: rows 0 intensity, 1 compression, 2 layer, 3 geometry.
#include "colour/MP_HistogramComposites.h"

#include "MP_Curves.h"
#include "MP_Kernels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// This context is shared by the composites' MP_CompositeFinish calls; HistogramEqualize does not
// use it.
SColourJobContext g_job;

// Rows of the gradation steps in the private block.
constexpr int32_t kLagrangeLayerRow = 1;
// These rows are handed to MP_CompositeStepRows for the luminance (Lagrange) step and for the
// colour step; the curves themselves occupy rows 0..2 of the copied block.
constexpr int32_t kLagrangeGeometryRow = 2;
constexpr int32_t kColourLayerRow = 3;
constexpr int32_t kColourGeometryRow = 4;

constexpr float kHighlightGain[4] = {0.02f, 0.05f, 0.1f, 0.15f};
constexpr float kShadowGain[4] = {0.15f, 0.1f, 0.05f, 0.02f};
constexpr float kStageThreshold = 0.001f;

// A luminance weight as a 14-bit histogram weight, held to 0..16383.
int32_t HistogramWeight(float weight)
{
    float v = weight * 16383.0f;
    v = v > 0.0f ? v : 0.0f;
    v = v < 16383.0f ? v : 16383.0f;
    return int32_t(v);
}

// v held to lo..hi; NaN gives lo.
float Clamp(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }

// One curve of the white correction: y_k = x_k + gain_k x w.
void GainCurve(const float x[4], const float gain[4], float w, float curve[12])
{
    // Each inner point keeps its x and moves in y: with x 0.5, gain 0.05 and w -1.1, y becomes
    // 0.445.
    float y[4];
    for (int32_t k = 0; k < 4; ++k)
        y[k] = x[k] + gain[k] * w;
    MP_CompositeInnerCurve(x, y, curve);
}

// The colour stage of the white correction: red, green and blue curves
// from the yellow, magenta and cyan weights, run from `in` into `im`.
int32_t ColourStage(int32_t w, int32_t h, uint16_t* in, uint16_t* im, int32_t sbpp, int32_t dbpp,
                    MP_Params& block, const float x[4], const float gain[4], float c, float m,
                    float y)
{
    MP_CompositeClearRows(block);
    float curve[12];
    // Red takes the average of the yellow and magenta weights, green of yellow and cyan, and blue
    // of magenta and cyan. With cyan 0 and the other two at 1.1, red gets 1.1 and green and blue
    // get 0.55.
    GainCurve(x, gain, (y + m) / 2.0f, curve);
    MP_CompositeSetCurve(block, 0, curve);
    GainCurve(x, gain, (y + c) / 2.0f, curve);
    MP_CompositeSetCurve(block, 1, curve);
    GainCurve(x, gain, (m + c) / 2.0f, curve);
    MP_CompositeSetCurve(block, 2, curve);
    MP_CompositeStepRows(block, kColourLayerRow, kColourGeometryRow);
    return MP_calcPixelColorGradation(w, h, in, im, sbpp, dbpp, &block);
}

// The brightness stage: one luminance curve run from `in` into `im`.
int32_t BrightnessStage(int32_t w, int32_t h, uint16_t* in, uint16_t* im, int32_t sbpp,
                        int32_t dbpp, MP_Params& block, const float x[4], const float gain[4],
                        float level)
{
    MP_CompositeClearRows(block);
    float curve[12];
    GainCurve(x, gain, level, curve);
    MP_CompositeSetCurve(block, 0, curve);
    MP_CompositeStepRows(block, kLagrangeLayerRow, kLagrangeGeometryRow);
    return MP_calcPixelGradationLagrange(w, h, in, im, sbpp, dbpp, &block);
}

// A weight counts as off when its size is at most 0.001 or when it is NaN.
bool Off(float v) { return !(std::fabs(v) > kStageThreshold); }

// Frees with std::free, so each FreeOnExit buffer is released on every return path.
struct SFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using FreeOnExit = std::unique_ptr<T, SFree>;

}  // namespace

// ---------------------------------------------------------------------------
// Histogram and curves
// ---------------------------------------------------------------------------

int64_t MP_SampledLuminanceHistogram(int32_t w, int32_t h, const uint16_t* image,
                                     const MP_Params& params, int32_t* histogram)
{
    for (int32_t b = 0; b < MP_LUM_HISTOGRAM_BINS; ++b)
        histogram[b] = 0;
    // Each product is at most 65535 x 16383, so the three-channel sum stays below 2^32 in unsigned
    // arithmetic; the shift leaves at most 49,148, which is held to the last bin. A grey of 32768
    // with weights summing to 16383 lands in bin 8191.
    const uint32_t wr = uint32_t(HistogramWeight(params.lumr));
    const uint32_t wg = uint32_t(HistogramWeight(params.lumg));
    const uint32_t wb = uint32_t(HistogramWeight(params.lumb));
    int64_t samples = 0;
    for (int32_t y = 0; y < h; y += 3) {
        // Pixels are read as three 16-bit channels with a row stride of w x 3.
        const uint16_t* row = image + size_t(y) * size_t(w) * 3;
        for (int32_t x = 0; x < w; x += 3) {
            const uint16_t* px = row + size_t(x) * 3;
            uint32_t bin = (px[0] * wr + px[1] * wg + px[2] * wb) >> 16;
            bin = bin < MP_LUM_HISTOGRAM_BINS ? bin : MP_LUM_HISTOGRAM_BINS - 1;
            ++histogram[bin];
            ++samples;
        }
    }
    return samples;
}

int32_t MP_HistogramMedianBin(const int32_t* histogram, int64_t samples)
{
    // With zero samples, or one, half is 0 and bin 0 is returned at once; 1,000 samples stop at
    // the first bin whose running sum reaches 500.
    const int64_t half = samples / 2;
    int64_t sum = 0;
    for (int32_t b = 0; b < MP_LUM_HISTOGRAM_BINS; ++b) {
        sum += histogram[b];
        if (sum >= half)
            return b;
    }
    return 8192;
}

// m runs from -1 (median bin 0) toward 1. Highlight positions rise with m and shadow positions
// fall: m = 1 gives highlights 0.25, 0.62, 0.74, 0.84 and shadows 0.16, 0.26, 0.38, 0.75.
void MP_BWCorrectionPositions(float m, bool shadows, float x[4])
{
    if (shadows) {
        x[0] = 0.2f - 0.04f * m;
        x[1] = 0.35f - 0.09f * m;
        x[2] = 0.5f - 0.12f * m;
        x[3] = 0.8f - 0.05f * m;
    } else {
        x[0] = 0.2f + 0.05f * m;
        x[1] = 0.5f + 0.12f * m;
        x[2] = 0.65f + 0.09f * m;
        x[3] = 0.8f + 0.04f * m;
    }
}

void MP_ToneCalibrateCurve(float c, float f, float smooth, float curve[12])
{
    // Two points lie below the picked component c and two above it: c = 0.5 gives 0.27, 0.45,
    // 0.55, 0.73.
    const float x[4] = {0.54f * c, 0.9f * c, c + 0.1f * (1.0f - c), c + 0.46f * (1.0f - c)};
    // a is 1 when c is exactly 0.5 or f is 0, c when f is positive and 1 - c when it is negative:
    // c = 0.3 and f = 1 give a = 0.3.
    float a = 1.0f;
    if (c != 0.5f && f > 0.0f)
        a = c;
    else if (c != 0.5f && f < 0.0f)
        a = 1.0f - c;
    const float outer = std::fabs(f) * 0.5f * smooth * a;
    const float inner = std::fabs(f) * 0.5f * a;
    float y[4];
    for (int32_t k = 0; k < 4; ++k) {
        const float e = (k == 0 || k == 3) ? outer : inner;
        // A positive f moves each point toward 1 by e of its distance, a negative one scales it by
        // 1 - e. With c = 0.5, f = 1 and smooth 0.3, the outer share is 0.15 and the inner 0.5, so
        // x 0.45 becomes 0.725.
        y[k] = f >= 0.0f ? (1.0f - e) * x[k] + e : (1.0f - e) * x[k];
    }
    MP_CompositeInnerCurve(x, y, curve);
}

void MP_DynamicLuminanceCurve(float i, float c, float curve[12])
{
    const float x[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    float y[4];
    // Negative intensity darkens: i = -1 with c = 0 gives 0.05, 0.16, 0.34, 0.61, while i = 1 and
    // c = 1 give 0.52, 0.69, 0.71, 0.78, with c pulling the end points toward the middle.
    if (i < 0.0f) {
        y[0] = 0.2f + 0.16f * c + 0.15f * i;
        y[1] = 0.4f + 0.08f * c + 0.24f * i;
        y[2] = 0.6f - 0.08f * c + 0.26f * i;
        y[3] = 0.8f - 0.16f * c + 0.19f * i;
    } else {
        y[0] = 0.2f + 0.16f * c + 0.16f * i;
        y[1] = 0.4f + 0.08f * c + 0.21f * i;
        y[2] = 0.6f - 0.08f * c + 0.19f * i;
        y[3] = 0.8f - 0.16f * c + 0.14f * i;
    }
    MP_CompositeInnerCurve(x, y, curve);
}

void MP_HistogramEqualizeCurve(int32_t* histogram, float s, float curve[12])
{
    // After the loop, bin k for k in 11..16374 holds the count of bins 10..k, so total counts bins
    // 10..16374 only; the ten lowest bins and the nine highest are left out.
    for (int32_t b = 10; b <= 16373; ++b)
        histogram[b + 1] += histogram[b];
    const float total = float(histogram[16374]);
    const float x[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    float y[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    if (total > 0.0f) {
        const int32_t bins[4] = {3276, 6553, 9830, 13107};
        const float weight[4] = {0.35f, 0.7f, 0.7f, 0.35f};
        for (int32_t k = 0; k < 4; ++k) {
            // share is the fraction of counted samples at or below the point's bin. Strength 1
            // with a share of 0.5 moves the first point from 0.2 to 0.305; the middle points use
            // weight 0.7.
            const float share = float(histogram[bins[k]]) / total;
            y[k] = x[k] - weight[k] * s * (x[k] - share);
        }
    }
    MP_CompositeInnerCurve(x, y, curve);
}

void MP_ToneCalibrateDrawCurves(int32_t w, int32_t h, uint16_t* image, const float* tables)
{
    if (w < 3 || h < 3)
        return;
    const size_t stride = size_t(w) * 3;
    // Every table entry places one five-pixel plus sign, with x and y held one pixel inside the
    // border so that the arms stay in the image.
    for (int32_t i = 0; i < MP_LUT_SIZE; ++i) {
        const float t = float(i) / 65536.0f;
        const int32_t x = std::clamp(int32_t(t * float(w)), 1, w - 2);
        const uint16_t grey = uint16_t(int32_t(65535.0f * (0.5f + 0.5f * t)));
        for (int32_t k = 0; k < 4; ++k) {
            float v = tables[size_t(k) * MP_LUT_SIZE + size_t(i)];
            v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN gives 0
            // A value of 1 maps to row 1 at the top, and 0 maps to row h - 2.
            const int32_t y = std::clamp(h - int32_t(float(h) * v) - 1, 1, h - 2);
            // The red, green and blue curves write only their own channel; the luminance curve,
            // drawn last, writes all three.
            const int32_t first = k < 3 ? k : 0;
            const int32_t last = k < 3 ? k : 2;
            const int32_t dx[5] = {0, 0, -1, 1, 0};
            const int32_t dy[5] = {0, -1, 0, 0, 1};
            for (int32_t j = 0; j < 5; ++j) {
                uint16_t* px = image + size_t(y + dy[j]) * stride + size_t(x + dx[j]) * 3;
                for (int32_t ch = first; ch <= last; ++ch)
                    px[ch] = grey;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Kernel entries
// ---------------------------------------------------------------------------

SBWcorrectionControls MP_ReadBWcorrectionControls(const MP_Params* params)
{
    SBWcorrectionControls c;
    for (int32_t k = 0; k < 4; ++k) {
        c.highlights[k] = params->p[k][0];
        c.shadows[k] = params->p[4 + k][0];
    }
    return c;
}

SToneCalibrateControls MP_ReadToneCalibrateControls(const MP_Params* params)
{
    SToneCalibrateControls c;
    for (int32_t k = 0; k < 4; ++k)
        c.slider[k] = params->p[k][0];
    c.smoothing = params->p[4][0];
    // Display is on from 0.5; a NaN slider leaves it off.
    c.display = params->p[5][0] >= 0.5f;
    for (int32_t k = 0; k < 3; ++k)
        c.picked[k] = Clamp(params->p[6][2 + k], 0.01f, 0.99f);
    return c;
}

SHistogramEqualizeControls MP_ReadHistogramEqualizeControls(const MP_Params* params)
{
    return {params->p[0][0]};
}

SDynamicLuminanceControls MP_ReadDynamicLuminanceControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0]};
}

int32_t MP_calcPixelBWcorrection(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* params)
{
    // An empty image returns success without writing dst.
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SBWcorrectionControls k = MP_ReadBWcorrectionControls(params);
    // A slider of 0.5 gives weight 0. Brightness weights grow with the slider and colour weights
    // fall, so a cyan slider of 1 gives -1.1.
    const float wl = (2.0f * k.highlights[0] - 1.0f) * 1.1f;
    const float wc = ((1.0f - k.highlights[1]) * 2.0f - 1.0f) * 1.1f;
    const float wm = ((1.0f - k.highlights[2]) * 2.0f - 1.0f) * 1.1f;
    const float wy = ((1.0f - k.highlights[3]) * 2.0f - 1.0f) * 1.1f;
    const float bl = (2.0f * k.shadows[0] - 1.0f) * 1.1f;
    const float bc = ((1.0f - k.shadows[1]) * 2.0f - 1.0f) * 1.1f;
    const float bm = ((1.0f - k.shadows[2]) * 2.0f - 1.0f) * 1.1f;
    const float by = ((1.0f - k.shadows[3]) * 2.0f - 1.0f) * 1.1f;

    FreeOnExit<uint16_t> im(MP_CompositeAllocImage(w, h, dbpp));
    if (!im) {
        MP_CompositeProgress(1.0f);
        return MP_OUTOFMEMORY;
    }
    int32_t histogram[MP_LUM_HISTOGRAM_BINS];
    const int64_t samples = MP_SampledLuminanceHistogram(w, h, src, *params, histogram);
    const int32_t median = MP_HistogramMedianBin(histogram, samples);
    // The median bin maps to -1..1: bin 8192 gives 0 and 12288 gives 0.5.
    const float m = (float(median) / 16384.0f - 0.5f) * 2.0f;

    // The steps run on a copy, so the caller's block reaches MP_CompositeFinish unchanged. stepped
    // tells whether out holds a result: the first stage that runs reads src, and later stages work
    // in place on out.
    MP_Params block = *params;
    bool stepped = false;
    int32_t r = MP_SUCCESS;
    float hx[4], sx[4];
    MP_BWCorrectionPositions(m, false, hx);
    MP_BWCorrectionPositions(m, true, sx);
    uint16_t* out = im.get();

    // The stages run in this order: highlight colour, highlight brightness, shadow colour, shadow
    // brightness. Each is skipped when all its weights are off or after any failure.
    if (!(Off(wc) && Off(wm) && Off(wy))) {
        r = ColourStage(w, h, src, out, sbpp, dbpp, block, hx, kHighlightGain, wc, wm, wy);
        stepped = true;
    }
    MP_CompositeProgress(0.3f);
    if (r == MP_SUCCESS && !Off(wl)) {
        r = BrightnessStage(w, h, stepped ? out : src, out, sbpp, dbpp, block, hx, kHighlightGain,
                            wl);
        stepped = true;
        MP_CompositeProgress(0.5f);
    }
    if (r == MP_SUCCESS && !(Off(bc) && Off(bm) && Off(by))) {
        r = ColourStage(w, h, stepped ? out : src, out, sbpp, dbpp, block, sx, kShadowGain, bc, bm,
                        by);
        stepped = true;
        MP_CompositeProgress(0.8f);
    }
    if (r == MP_SUCCESS && !Off(bl)) {
        r = BrightnessStage(w, h, stepped ? out : src, out, sbpp, dbpp, block, sx, kShadowGain, bl);
        stepped = true;
        MP_CompositeProgress(0.9f);
    }
    // When no stage ran, the source itself is handed on; 8 is the layer row.
    if (r == MP_SUCCESS)
        r = MP_CompositeFinish(g_job, w, h, src, dst, stepped ? out : src, params, 8,
                               SBWcorrectionControls::kGeometryRow);
    MP_CompositeProgress(1.0f);
    return r;
}

int32_t MP_calcPixelToneCalibrate(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SToneCalibrateControls k = MP_ReadToneCalibrateControls(params);
    // The sliders map to -1..1 with 0.5 as no change. Smoothing 0..1 gives a factor of 0.1..0.5,
    // and the grey curve uses the mean of the picked components.
    const float f[4] = {2.0f * k.slider[0] - 1.0f, 2.0f * k.slider[1] - 1.0f,
                        2.0f * k.slider[2] - 1.0f, 2.0f * k.slider[3] - 1.0f};
    const float smooth = k.smoothing * 0.4f + 0.1f;
    const bool display = k.display;
    const float cr = k.picked[0];
    const float cg = k.picked[1];
    const float cb = k.picked[2];
    const float c[4] = {cr, cg, cb, (cg + cr + cb) / 3.0f};

    FreeOnExit<uint16_t> im(MP_CompositeAllocImage(w, h, dbpp));
    FreeOnExit<float> tables(static_cast<float*>(std::malloc(sizeof(float) * 4 * MP_LUT_SIZE)));
    if (!im || !tables) {
        MP_CompositeProgress(1.0f);
        return MP_OUTOFMEMORY;
    }
    float curves[4][12];
    for (int32_t k = 0; k < 4; ++k)
        MP_ToneCalibrateCurve(c[k], f[k], smooth, curves[k]);

    MP_Params block = *params;
    MP_CompositeClearRows(block);
    for (int32_t k = 0; k < 3; ++k)
        MP_CompositeSetCurve(block, k, curves[k]);
    MP_CompositeStepRows(block, kColourLayerRow, kColourGeometryRow);
    // The colour curves run from src into im, then the grey curve runs in place on im; a failure
    // skips the later steps.
    int32_t r = MP_calcPixelColorGradation(w, h, src, im.get(), sbpp, dbpp, &block);
    if (r == MP_SUCCESS) {
        MP_CompositeClearRows(block);
        MP_CompositeSetCurve(block, 0, curves[3]);
        MP_CompositeStepRows(block, kLagrangeLayerRow, kLagrangeGeometryRow);
        r = MP_calcPixelGradationLagrange(w, h, im.get(), im.get(), sbpp, dbpp, &block);
    }
    if (r == MP_SUCCESS && display) {
        for (int32_t k = 0; k < 4; ++k) {
            const float* q = curves[k];
            MP_FillSplineLut(0, MP_LUT_SIZE, tables.get() + size_t(k) * MP_LUT_SIZE, q[0], q[2],
                             q[4], q[6], q[8], q[10], q[1], q[3], q[5], q[7], q[9], q[11]);
        }
        // The marks are drawn into im, so MP_CompositeFinish receives them together with the
        // corrected pixels.
        MP_ToneCalibrateDrawCurves(w, h, im.get(), tables.get());
    }
    if (r == MP_SUCCESS) {
        MP_CompositeProgress(0.9f);
        r = MP_CompositeFinish(g_job, w, h, src, dst, im.get(), params, 7,
                               SToneCalibrateControls::kGeometryRow);
    }
    MP_CompositeProgress(1.0f);
    return r;
}

int32_t MP_calcPixelHistogramEqualize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    // This composite writes its curve into the caller's block and runs the gradation kernel
    // straight from src to dst, with no intermediate image and no MP_CompositeFinish.
    const float s = MP_ReadHistogramEqualizeControls(params).strength;
    int32_t histogram[MP_LUM_HISTOGRAM_BINS];
    MP_SampledLuminanceHistogram(w, h, src, *params, histogram);
    float curve[12];
    MP_HistogramEqualizeCurve(histogram, s, curve);
    MP_CompositeSetCurve(*params, 0, curve);
    return MP_calcPixelGradationLagrange(w, h, src, dst, sbpp, dbpp, params);
}

int32_t MP_calcPixelDynamicLuminance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SDynamicLuminanceControls k = MP_ReadDynamicLuminanceControls(params);
    // Intensity maps to -1..1 and compression is scaled by its size, so an intensity of 0.5 gives
    // the identity curve whatever the contrast.
    const float i = 2.0f * k.intensity - 1.0f;
    const float c = std::fabs(i) * k.contrast;
    FreeOnExit<uint16_t> im(MP_CompositeAllocImage(w, h, dbpp));
    if (!im)
        return MP_OUTOFMEMORY;

    MP_Params block = *params;
    float curve[12];
    MP_DynamicLuminanceCurve(i, c, curve);
    MP_CompositeSetCurve(block, 0, curve);
    MP_CompositeStepRows(block, kLagrangeLayerRow, kLagrangeGeometryRow);
    int32_t r = MP_calcPixelGradationLagrange(w, h, src, im.get(), sbpp, dbpp, &block);
    if (r == MP_SUCCESS) {
        // The block is reset from the caller's params, which drops the curve rows of the first
        // step, and p[0][0] is set to 0 before MP_calcPixelWeighedBW runs in place on im.
        block = *params;
        block.p[0][0] = 0.0f;
        MP_CompositeStepRows(block, 1, 2);
        r = MP_calcPixelWeighedBW(w, h, im.get(), im.get(), sbpp, dbpp, &block);
    }
    // Layer row 2 and geometry row 3 of the caller's params go to the final step.
    if (r == MP_SUCCESS)
        r = MP_CompositeFinish(g_job, w, h, src, dst, im.get(), params, 2,
                               SDynamicLuminanceControls::kGeometryRow);
    return r;
}
