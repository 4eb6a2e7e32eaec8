// Photo styles: fixed recipes of other kernels run one after the other on a
// work image, with control values derived from the style's few sliders,
// then one blend of the result with the source through the style's layer
// and geometry rows.
//
// The work image starts as a copy of the source, so a step that writes
// nothing never leaves uninitialised memory to blend. A step kernel that is
// not part of this build makes the style return its result and write
// nothing.
#include "MP_PhotoStyles.h"

#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_HSV.h"
#include "effects/MP_EffectsFrame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Shared job record for the final blend. FinishStyle resets it, fills it from the frame and sets
// the work image as the third image, and the row bands reach it only through MP_FrameRecord.
SJobContext g_job;

using MP_Entry = int32_t (*)(int32_t, int32_t, uint16_t*, uint16_t*, int32_t, int32_t, MP_Params*);

// Twelve floats are six (x, y) curve points, with x at 0, 0.2, …, 1. In kBell, y rises from 0 to 1
// and falls back to 0 at both ends. In kFlat, y is 1 at every point.
constexpr float kBell[12] = {0, 0, 0.2f, 0.8f, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 0};
constexpr float kFlat[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

// One style call: the step block, the work image and the progress share of
// a step.
struct SStyle {
    // Passed unchanged to every step kernel.
    int32_t w, h, sbpp, dbpp;
    // Read only by the first kernel that Run starts.
    uint16_t* src;
    // Output of every step and input of every step after the first, so the steps chain in place.
    // BeginStyle allocates it and FinishStyle frees it.
    uint16_t* work;
    // The caller's block, copied once. Rows written for one step stay in place for later steps
    // unless a step overwrites them or Run clears its geometry row. Kernel widths also stay until
    // a step recomputes them.
    MP_Params block;
    // Picks src as the first kernel's input. Indian Summer fills work itself and clears this by
    // hand.
    bool first = true;
    // Once this is set, every later Run returns at once. No kernel runs and progress does not
    // advance, and FinishStyle then skips the blend.
    int32_t result = MP_SUCCESS;  // MP_NOTBUILT once a step is missing
    int32_t handle = -1;
    // span is one step's share of the caller's progress span. In a 7-step style with a span of
    // 1.0, each step moves offset by 1/7.
    float offset = 0.0f, span = 0.0f;

    // Copies exactly twelve floats (six points) into the row.
    void Curve(int32_t row, const float (&points)[12])
    {
        std::memcpy(block.p[row], points, sizeof(points));
    }
    // Writes only as many columns as are listed, starting at column 0; any later columns keep
    // their old values. Every caller lists twelve.
    void Curve(int32_t row, std::initializer_list<float> points)
    {
        int32_t i = 0;
        for (const float v : points)
            block.p[row][i++] = v;
    }
    // Column 0 is the layer type and column 1 the opacity, which callers give on a 0..100 scale
    // (100 or 100 * I).
    void Layer(int32_t row, float type, float opacity)
    {
        block.p[row][0] = type;
        block.p[row][1] = opacity;
    }
    // A step: the rows are set by the caller; the geometry row is cleared,
    // the widths recomputed when v >= 0, the kernel run, the progress
    // offset advanced.
    void Run(MP_Entry kernel, int32_t clearRow, float v = -1.0f)
    {
        // Once a step is missing, nothing after it runs.
        if (result == MP_NOTBUILT)
            return;
        // clearRow is the step kernel's geometry row. Zeroing it means the step gets no geometry
        // from whatever that row held for an earlier step or for the caller.
        std::memset(block.p[clearRow], 0, sizeof(block.p[clearRow]));
        // The width argument is v * 500 * previewscalingfactor * unit_kernel_multiplier, passed
        // through MP_FloatToInt. For example, v = 0.1 with both factors at 1 gives 50. A negative
        // v keeps the block's current widths.
        if (v >= 0.0f)
            MP_CalcKernelWidths(MP_FloatToInt(v * 500.0f * block.previewscalingfactor *
                                              block.unit_kernel_multiplier),
                                &block);
        // The first step reads src; every later step reads and writes work in place.
        const int32_t r = kernel(w, h, first ? src : work, work, sbpp, dbpp, &block);
        first = false;
        // Only MP_NOTBUILT is kept. Any other kernel result is ignored, and the chain goes on.
        if (r == MP_NOTBUILT)
            result = r;
        // Progress advances even when the kernel was just found missing.
        Advance();
    }
    void Advance()
    {
        // The offset moves before the triple is sent. The new window therefore starts just after
        // the step that has finished.
        offset += span;
        MP_SetProgressTriple(handle, offset, span);
    }
};

// Work image (a copy of the source), step block and progress share.
bool BeginStyle(SStyle& s, int32_t w, int32_t h, uint16_t* src, int32_t sbpp, int32_t dbpp,
                const MP_Params* params, float share)
{
    s.w = w;
    s.h = h;
    s.sbpp = sbpp;
    s.dbpp = dbpp;
    s.src = src;
    // Six bytes per pixel: three 16-bit samples. The extra byte keeps the request above zero, so
    // an image with no pixels is not taken for a failed allocation.
    s.work = static_cast<uint16_t*>(std::malloc(MP_PixelCount(w, h) * 6 + 1));
    if (!s.work)
        return false;
    std::memcpy(s.work, src, MP_PixelCount(w, h) * 6);
    // Steps change only this copy. FinishStyle reads the layer and geometry rows from the caller's
    // own params.
    s.block = *params;
    s.handle = MP_GetProgressHandle();
    s.offset = MP_GetProgressOffset();
    // share is 1 / step count, so the style's steps together fill the caller's span once.
    s.span = MP_GetProgressSpan() * share;
    MP_SetProgressTriple(s.handle, s.offset, s.span);
    return true;
}

// The final blend through the style's layer row L and geometry row G, or a
// copy of the work image. A missing step returns its result, the
// destination untouched; a cancelled run writes nothing either.
int32_t FinishStyle(SStyle& s, uint16_t* dst, MP_Params* params, int32_t layerRow,
                    int32_t geometryRow)
{
    int32_t result = s.result;
    // A cancelled run returns the step result, MP_SUCCESS, and leaves dst untouched.
    if (result == MP_SUCCESS && !MP_GetCancel()) {
        // Geometry comes from the caller's params, not the step block. A failure here is reported
        // as MP_OUTOFMEMORY.
        if (MP_PrepareGeometry(s.w, s.h, geometryRow, params) != MP_SUCCESS) {
            result = MP_OUTOFMEMORY;
        } else {
            // Reset before filling, so nothing is left over from an earlier style call.
            g_job = SJobContext{};
            MP_FrameFill(g_job, s.w, s.h, s.src, dst, params, layerRow);
            g_job.third = s.work;
            // With no blend to do, the work image replaces dst outright.
            if (MP_FrameBlends(g_job))
                MP_RunRowBands(MP_FrameFinalBlend_Rows, MP_FrameRecord(g_job), s.w, s.h, -1);
            else
                std::memmove(dst, s.work, MP_PixelCount(s.w, s.h) * 6);
        }
    }
    // Reached on every path once BeginStyle has succeeded, so the work image is freed exactly
    // once.
    std::free(s.work);
    return result;
}

// The steps shared by several styles.
void DynamicLuminanceStep(SStyle& s, float H)
{
    // H drives the step and row 1 is set to 0. The layer is type 0 at full opacity, and row 3 is
    // cleared as the geometry row.
    s.block.p[0][0] = H;
    s.block.p[1][0] = 0.0f;
    s.Layer(2, 0, 100);
    s.Run(MP_calcPixelDynamicLuminance, 3);
}

// Grain amount K, with 0.1 in row 1 and the bell curve in row 2. This puts less grain at both ends
// of the curve's range.
void GrainStep(SStyle& s, float K)
{
    s.block.p[0][0] = K;
    s.block.p[1][0] = 0.1f;
    s.Curve(2, kBell);
    s.Layer(3, 0, 100);
    s.Run(MP_calcPixelAddGrain, 4);
}

// Row 0 is fixed at 1 and row 1 at 0. Callers pass highlight and shadow values around 0.5.
void LightShadowStep(SStyle& s, float highlight, float shadow)
{
    s.block.p[0][0] = 1.0f;
    s.block.p[1][0] = 0.0f;
    s.block.p[2][0] = highlight;
    s.block.p[3][0] = shadow;
    s.Layer(4, 0, 100);
    s.Run(MP_calcPixelLightShadow, 5);
}

// When widths is true, the radius also sets the kernel widths through Run. With false, the kernel
// uses whatever widths the block already holds.
void LocalContrastStep(SStyle& s, float radius, float strength, const float (&curve)[12],
                       bool widths)
{
    s.block.p[0][0] = radius;
    s.block.p[1][0] = strength;
    s.Curve(2, curve);
    s.Layer(3, 0, 100);
    s.Run(MP_calcPixelLocalContrast, 4, widths ? radius : -1.0f);
}

void GradationStep(SStyle& s, const float (&curve)[12])
{
    s.Curve(0, curve);
    s.Layer(1, 0, 100);
    s.Run(MP_calcPixelGradationLagrange, 2);
}

// Layer type 6 with opacity 100 * I, so the focus result is blended in by the style's strength.
void FocusStep(SStyle& s, float radius, float px, float py, float I)
{
    s.block.p[0][0] = radius;
    s.block.p[1][0] = 0.7f;
    s.block.p[2][0] = px;
    s.block.p[2][1] = py;
    s.Layer(3, 6, 100 * I);
    s.Run(MP_calcPixelFocus, 4);
}

void CenterLightStep(SStyle& s, float centre, float edge, float px, float py)
{
    s.block.p[0][0] = centre;
    s.block.p[1][0] = edge;
    s.block.p[2][0] = 1.0f;
    s.block.p[3][0] = px;
    s.block.p[3][1] = py;
    s.Layer(4, 0, 100);
    s.Run(MP_calcPixelCenterLight, 5);
}

// The radius always recomputes the kernel widths.
void BloomStep(SStyle& s, float radius, float strength, float temperature, const float (&curve)[12])
{
    s.block.p[0][0] = radius;
    s.block.p[1][0] = strength;
    s.block.p[2][0] = temperature;
    s.Curve(3, curve);
    s.Layer(4, 0, 100);
    s.Run(MP_calcPixelImageBloom, 5, radius);
}

// The keyed styles' local contrast and gradation ladder (steps 1..10 of
// High-Key and Low-Key).
void KeyLadder(SStyle& s, float D, float F, float S, const float (&mask)[12],
               const float (&grad)[12])
{
    // Step 1 is colour intensity at half of F. Steps 2 to 9 alternate local contrast and
    // gradation, with the masked contrast radius growing from 0.1 to 0.3. Step 10 is a weighted
    // black-and-white pass with row 0 at 0.
    s.block.p[0][0] = 0.5f * F;
    s.Curve(1, kFlat);
    s.Layer(2, 0, 100);
    s.Run(MP_calcPixelColorIntensity, 3);
    // At S = 1 the strength drops to 0.05; at S = 0 it is 0.25.
    LocalContrastStep(s, 0.05f, 0.25f - 0.2f * S, kFlat, true);
    // At D = 1 the masked contrast strength is 0.75.
    LocalContrastStep(s, 0.1f, 0.25f + 0.5f * D, mask, true);
    GradationStep(s, grad);
    LocalContrastStep(s, 0.2f, 0.25f + 0.5f * D, mask, true);
    GradationStep(s, grad);
    LocalContrastStep(s, 0.3f, 0.25f + 0.5f * D, mask, true);
    GradationStep(s, grad);
    LocalContrastStep(s, 0.1f, 0.25f - 0.2f * S, kFlat, true);
    s.block.p[0][0] = 0.0f;
    s.Layer(1, 0, 100);
    s.Run(MP_calcPixelWeighedBW, 2);
}

// ---------------------------------------------------------------------------
// Indian Summer colour pass: yellow to green hues turned towards autumn.
// ---------------------------------------------------------------------------
// One pixel; false when it is copied unchanged.
bool AutumnPixel(float a, float bS, float cV, MP_RGB& p)
{
    // Returns false without touching the pixel in three cases: when blue is the largest channel
    // (ties included), when the pixel is almost black, or when all channels lie within 0.05 of
    // each other.
    const float M = MP_FMax(MP_FMax(p.r, p.g), p.b);
    if (M <= p.b || M < 0.001f ||
        (std::fabs(p.r - p.g) < 0.05f && std::fabs(p.r - p.b) < 0.05f &&
         std::fabs(p.g - p.b) < 0.05f))
        return false;
    const MP_HSV c = MP_RGBToHSV(p);
    float h = c.h, S = c.s, V = c.v;
    // Only saturated hues from 50 up to 130 move. For h >= 75 the hue drops by a * h * sqrt(1 -
    // V). Below 75 a ramp scales the drop from 0 at h = 50 to 1 at h = 75. For example, a = 0.5, h
    // = 100 and V = 0.75 give w = 0.5 and a move of 25, so h ends at 75. A pixel at full
    // brightness does not move.
    if (S > 0.1f && h >= 50.0f && h < 130.0f) {
        const float w = std::sqrt(1.0f - V);
        const float move = h >= 75.0f ? a * h * w : (1.0f - (75.0f - h) / 25.0f) * a * h * w;
        h = MP_WrapHue(h - move);
        V = MP_ClampF(V + cV, 0.0f, 1.0f);
        // The saturation shift is held to 0.001..1, so the result never becomes fully grey.
        S += bS;
        S = S > 1.0f ? 1.0f : (S < 0.001f ? 0.001f : S);
    }
    // Multiplying h by 1/60 gives the hue sector. Pixels outside the hue range still go through
    // this conversion and are stored, rather than copied.
    p = MP_HSVSectorToRGB(h * 0.016666666f, S, V, p);
    return true;
}

// Both images have three 16-bit samples per pixel, and the loop reads and writes them at stride 3.
void MP_calcPixelStyleIndianSummer_Colors(float a, float b, float c, int32_t w, int32_t h,
                                          const uint16_t* src, uint16_t* dst)
{
    const size_t n = MP_PixelCount(w, h);
    for (size_t i = 0; i < n; ++i) {
        const uint16_t* s = src + 3 * i;
        uint16_t* d = dst + 3 * i;
        MP_RGB p = MP_LoadRGB(s);
        // Pixels that are skipped are copied bit for bit.
        if (!AutumnPixel(a, b, c, p)) {
            MP_CopyPixel(d, s);
            continue;
        }
        d[0] = MP_StoreSampleUnclamped(p.r);
        d[1] = MP_StoreSampleUnclamped(p.g);
        d[2] = MP_StoreSampleUnclamped(p.b);
    }
}

// The final blend through the layer and geometry rows of style S.
template <class S>
int32_t FinishStyle(SStyle& s, uint16_t* dst, MP_Params* params)
{
    // Takes the layer and geometry rows from the style's controls type.
    return FinishStyle(s, dst, params, S::kLayerRow, S::kGeometryRow);
}

}  // namespace

// slider[i] is p[i][0] and row3 is p[3][0..4]. As a result, slider[3] and row3[0] are the same
// value.
SPhotoStyleControls MP_ReadPhotoStyleControls(const MP_Params* params)
{
    SPhotoStyleControls k;
    for (int32_t i = 0; i < 6; ++i)
        k.slider[i] = params->p[i][0];
    for (int32_t i = 0; i < 5; ++i)
        k.row3[i] = params->p[3][i];
    return k;
}

#define MP_STYLE_BEGIN(steps)                                               \
    SStyle s;                                                               \
    if (!BeginStyle(s, w, h, src, sbpp, dbpp, params, 1.0f / float(steps))) \
        return MP_OUTOFMEMORY;                                              \
    const SPhotoStyleControls ctl = MP_ReadPhotoStyleControls(params);      \
    const float I = ctl.slider[0];                                          \
    (void)I

int32_t MP_calcPixelStyleButtercream(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    // If the sample layout check fails, the style returns at once and writes nothing.
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(7);
    const float H = ctl.slider[1], K = ctl.slider[2];
    // At I = 1, highlight is 0.25 and shadow is 0.75.
    LightShadowStep(s, 0.5f - 0.25f * I, 0.5f + 0.25f * I);
    s.block.p[0][0] = 0.8f * I;
    // The colour in p[3][2..4] goes to columns 2..4 of row 1 for the colour mix.
    std::memcpy(&s.block.p[1][2], &ctl.row3[2], 3 * sizeof(float));
    s.Layer(2, 0, 100);
    s.Run(MP_calcPixelColorMix, 3);
    // The sepia curve falls from 1 to 0. Row 1's columns 2..4 are overwritten with fixed values,
    // replacing the colour copied for the colour mix.
    s.Curve(0, {0, 1, 0.2f, 0.8f, 0.4f, 0.2f, 0.6f, 0.04f, 0.8f, 0.02f, 1, 0});
    s.block.p[1][2] = 0.1f;
    s.block.p[1][3] = 0.1f;
    s.block.p[1][4] = 0.8f;
    s.Layer(2, 0, 100 * I);
    s.Run(MP_calcPixelSepia, 3);
    // The widths are not recomputed, so this step uses the block's widths as copied from the
    // caller. At I = 1 the strength is 0.
    LocalContrastStep(s, 0.1f, 0.25f - 0.25f * I, kBell, false);
    s.block.p[0][0] = 0.5f;
    s.block.p[1][0] = 0.5f;
    s.block.p[2][0] = 0.5f + 0.25f * I;
    s.Curve(3, kFlat);
    s.Layer(4, 0, 100);
    s.Run(MP_calcPixelBasicTools, 5);
    DynamicLuminanceStep(s, H);
    GrainStep(s, K);
    return FinishStyle<SStyleButtercreamControls>(s, dst, params);
}

int32_t MP_calcPixelStyleHolga(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(6);
    const float H = ctl.slider[1], K = ctl.slider[2], px = ctl.row3[0], py = ctl.row3[1];
    // Chromatic shift around the position (px, py), blended with layer type 1 at opacity 100 * I.
    s.block.p[0][0] = 1.0f;
    s.block.p[1][0] = 1.0f;
    s.block.p[2][0] = 0.0f;
    s.block.p[3][0] = 0.0f;
    s.block.p[4][0] = px;
    s.block.p[4][1] = py;
    s.Layer(5, 1, 100 * I);
    s.Run(MP_calcPixelChromaticMove, 6);
    FocusStep(s, 0.16f, px, py, I);
    LightShadowStep(s, 0.5f - 0.3f * I, 0.5f + 0.25f * I);
    CenterLightStep(s, 0.5f + 0.25f * I, 0.5f - 0.4f * I, px, py);
    DynamicLuminanceStep(s, H);
    GrainStep(s, K);
    return FinishStyle<SStyleHolgaControls>(s, dst, params);
}

int32_t MP_calcPixelStyleOrton(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(6);
    const float H = ctl.slider[1], K = ctl.slider[2];
    s.block.p[0][0] = 0.5f;
    s.block.p[1][0] = 0.5f;
    s.block.p[2][0] = 0.5f + 0.1f * I;
    s.Curve(3, kBell);
    s.Layer(4, 0, 100);
    s.Run(MP_calcPixelBasicTools, 5);
    s.block.p[0][0] = 0.2f;
    s.block.p[1][0] = 0.5f;
    s.Curve(2, kBell);
    s.Layer(3, 0, 100 * I);
    // Smoothing is blended in at opacity 100 * I.
    s.Run(MP_calcPixelImageSmooth, 4);
    LocalContrastStep(s, 0.2f, 0.25f + 0.5f * I, kBell, false);
    s.block.p[0][0] = 0.5f;
    s.block.p[1][0] = I;
    s.Curve(2, {0, 0, 0.2f, 0.8f, 0.4f, 1, 0.6f, 0.9f, 0.8f, 0.5f, 1, 0});
    s.Layer(3, 0, 100);
    s.Run(MP_calcPixelSoftRGBContrast, 4);
    DynamicLuminanceStep(s, H);
    GrainStep(s, K);
    return FinishStyle<SStyleOrtonControls>(s, dst, params);
}

int32_t MP_calcPixelStyleLomo(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(7);
    const float H = ctl.slider[1], K = ctl.slider[2], px = ctl.row3[0], py = ctl.row3[1];
    // At I = 1, the centre is 0.65 and the edge 0.
    CenterLightStep(s, 0.5f + 0.15f * I, 0.5f - 0.5f * I, px, py);
    s.block.p[0][0] = 0.5f - 0.05f * I;
    s.block.p[1][0] = 0.5f + 0.25f * I;
    s.block.p[2][0] = 0.5f;
    s.Curve(3, kBell);
    s.Layer(4, 0, 100);
    s.Run(MP_calcPixelBasicTools, 5);
    FocusStep(s, 0.2f, px, py, I);
    s.block.p[0][0] = 0.5f + 0.15f * I;
    s.block.p[1][0] = 0.5f + 0.1f * I;
    s.block.p[2][0] = 0.5f - 0.075f * I;
    s.Layer(3, 0, 100);
    s.Run(MP_calcPixelGammaColor, 4);
    // Built on each call because it depends on I. At I = 1 the point at 0.2 rises to 0.24 and the
    // one at 0.4 to 0.43.
    const float grad[12] = {
        0, 0, 0.2f, 0.2f + 0.04f * I, 0.4f, 0.4f + 0.03f * I, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1};
    GradationStep(s, grad);
    DynamicLuminanceStep(s, H);
    GrainStep(s, K);
    return FinishStyle<SStyleLomoControls>(s, dst, params);
}

int32_t MP_calcPixelStyleDragan(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(9);
    const float H = ctl.slider[1], D = ctl.slider[2], F = ctl.slider[3];
    // Slider 2 is D here and no grain step runs.
    s.block.p[0][0] = 0.3f * I;
    s.block.p[1][0] = 1.0f - F;
    s.Curve(2, kBell);
    s.Layer(3, 0, 100);
    s.Run(MP_calcPixelBleachBypass, 4);
    LocalContrastStep(s, 0.1f, 0.25f - 0.125f * I, kFlat, true);
    s.block.p[0][0] = 0.1f;
    s.block.p[1][0] = 0.5f * D + 0.1f * I;
    s.block.p[2][0] = I;
    s.Curve(3, kFlat);
    s.Layer(4, 0, 100);
    // The kernel widths are recomputed from 0.1 for this step.
    s.Run(MP_calcPixelEnhance, 5, 0.1f);
    LocalContrastStep(s, 0.3f, 0.25f + 0.5f * I, kBell, true);
    LocalContrastStep(s, 1.0f, 0.25f + 0.5f * I, kBell, true);
    // Three steps run with the same rows. Each one clears row 3 and counts toward the nine
    // progress shares.
    for (const MP_Entry k :
         {MP_calcPixelSharpen, MP_calcPixelDeNoiseAverage, MP_calcPixelSharpen}) {
        s.block.p[0][0] = I;
        s.Curve(1, kFlat);
        s.Layer(2, 0, 100);
        s.Run(k, 3);
    }
    DynamicLuminanceStep(s, H);
    return FinishStyle<SStyleDraganControls>(s, dst, params);
}

int32_t MP_calcPixelStyleLithPrint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(7);
    const float H = ctl.slider[1], K = ctl.slider[2];
    // At I = 1, the points fall to 0.02 at 0.2 and to 0.28 at 0.4, and rise to 0.65 at 0.6 and to
    // 0.9 at 0.8, so the tones spread apart.
    const float grad[12] = {0,    0,
                            0.2f, 0.2f - 0.18f * I,
                            0.4f, 0.4f - 0.12f * I,
                            0.6f, 0.6f + 0.05f * I,
                            0.8f, 0.8f + 0.1f * I,
                            1,    1};
    GradationStep(s, grad);
    LocalContrastStep(s, 0.1f, 0.25f - 0.25f * I, kBell, true);
    LocalContrastStep(s, 1.0f, 0.25f + 0.5f * I, kBell, true);
    s.Curve(0, kFlat);
    // Sepia toned with the colour from p[3][2..4], on a flat curve.
    std::memcpy(&s.block.p[1][2], &ctl.row3[2], 3 * sizeof(float));
    s.Layer(2, 0, 100);
    s.Run(MP_calcPixelSepia, 3);
    BloomStep(s, 0.15f, I, 0.35385185f,
              {0, 0, 0.2f, 0.04f, 0.4f, 0.1f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1});
    DynamicLuminanceStep(s, H);
    GrainStep(s, K);
    return FinishStyle<SStyleLithPrintControls>(s, dst, params);
}

int32_t MP_calcPixelStyleInfrared(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(6);
    const float H = ctl.slider[1], K = ctl.slider[2];
    LocalContrastStep(s, 0.1f, 0.25f - 0.25f * I, kFlat, true);
    DynamicLuminanceStep(s, H);
    // Two colour filter steps; each row holds one step's three values.
    const float filters[2][3] = {{0.0f, 0.5f * I, 0.0f}, {0.291f, 0.95f * I, 1.0f}};
    for (const auto& f : filters) {
        s.block.p[0][0] = f[0];
        s.block.p[1][0] = f[1];
        s.block.p[2][0] = f[2];
        s.Layer(3, 0, 100);
        s.Run(MP_calcPixelColorFilter, 4);
    }
    BloomStep(s, 0.1f, 0.3f * I, 0.34814799f,
              {0, 0, 0.2f, 0.6f, 0.4f, 1, 0.6f, 1, 0.8f, 0.6f, 1, 0});
    GrainStep(s, K);
    return FinishStyle<SStyleInfraredControls>(s, dst, params);
}

int32_t MP_calcPixelStyleHighKey(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(11);
    // B sets only the tint step that follows the ladder.
    const float D = ctl.slider[1], F = ctl.slider[2], S = ctl.slider[3], B = ctl.slider[4];
    // The mask is strongest toward the bright end. At I = 1 the gradation lifts 0.4 to 0.64.
    const float mask[12] = {0, 0, 0.2f, 0.1f, 0.4f, 0.25f, 0.6f, 0.65f, 0.8f, 1, 1, 0};
    const float grad[12] = {0,    0,
                            0.2f, 0.2f + 0.08f * I,
                            0.4f, 0.4f + 0.24f * I,
                            0.6f, 0.6f + 0.22f * I,
                            0.8f, 0.8f + 0.13f * I,
                            1,    1};
    KeyLadder(s, D, F, S, mask, grad);
    s.block.p[0][0] = 0.5f * B;
    s.Curve(1, kFlat);
    s.Layer(2, 0, 100);
    s.Run(MP_calcPixelColorTint, 3);
    return FinishStyle<SStyleHighKeyControls>(s, dst, params);
}

int32_t MP_calcPixelStyleLowKey(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(10);
    const float D = ctl.slider[1], F = ctl.slider[2], S = ctl.slider[3];
    // The mask is strongest toward the dark end. At I = 1 the gradation lowers 0.6 to 0.36.
    const float mask[12] = {0, 0, 0.2f, 1, 0.4f, 0.35f, 0.6f, 0.1f, 0.8f, 0.05f, 1, 0};
    const float grad[12] = {0,    0,
                            0.2f, 0.2f - 0.13f * I,
                            0.4f, 0.4f - 0.22f * I,
                            0.6f, 0.6f - 0.24f * I,
                            0.8f, 0.8f - 0.08f * I,
                            1,    1};
    KeyLadder(s, D, F, S, mask, grad);
    return FinishStyle<SStyleLowKeyControls>(s, dst, params);
}

int32_t MP_calcPixelStyleCross(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    // Built by hand: four steps give a share of 0.25, and slider 0 here is a channel value, not a
    // strength.
    SStyle s;
    if (!BeginStyle(s, w, h, src, sbpp, dbpp, params, 0.25f))
        return MP_OUTOFMEMORY;
    const SPhotoStyleControls ctl = MP_ReadPhotoStyleControls(params);
    // Each slider maps 0..1 to -0.5..0.5.
    const float r = (ctl.slider[0] * 2.0f - 1.0f) * 0.5f, g = (ctl.slider[1] * 2.0f - 1.0f) * 0.5f;
    const float b = (2.0f * ctl.slider[2] - 1.0f) * 0.5f;
    // Each channel's offset has a quarter of the other two taken away. For example, r = 0.5 and g
    // = b = 0 give {0.5, -0.125, -0.125}.
    const float d[3] = {r - (g + b) * 0.25f, g - (r + b) * 0.25f, b - (g + r) * 0.25f};
    // One curve per channel in rows 0..2. A positive d raises the point at 0.2 and lowers the
    // point at 0.8. With d = 0.5 they move to 0.2975 and 0.7025.
    for (int32_t ch = 0; ch < 3; ++ch)
        s.Curve(ch, {0, 0, 0.2f, 0.2f + 0.195f * d[ch], 0.4f, 0.4f + 0.095f * d[ch], 0.6f,
                     0.6f - 0.095f * d[ch], 0.8f, 0.8f - 0.195f * d[ch], 1, 1});
    s.Layer(3, 0, 100);
    s.Run(MP_calcPixelColorGradation, 4);
    DynamicLuminanceStep(s, ctl.slider[3]);
    GrainStep(s, ctl.slider[4]);
    const float V = ctl.slider[5];
    s.block.p[0][0] = 0.75f;
    s.block.p[1][0] = 0.05f;
    // Rows 2..5 all take slider 5.
    for (int32_t k = 2; k <= 5; ++k)
        s.block.p[k][0] = V;
    s.Curve(6, kFlat);
    s.Layer(7, 0, 100);
    s.Run(MP_calcPixelSoftBorderlight, 8);
    return FinishStyle<SStyleCrossControls>(s, dst, params);
}

int32_t MP_calcPixelStyleIndianSummer(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    MP_STYLE_BEGIN(3);
    // a is the strength. b = (Sa - 0.5) * 0.4 shifts saturation and c = (H - 0.5) * 0.4 shifts
    // brightness, each within -0.2..0.2.
    const float H = ctl.slider[1], Sa = ctl.slider[2], K = ctl.slider[3], Le = ctl.slider[4];
    // Writes straight from the source into the work image, outside Run. For that reason the first
    // flag is cleared and progress is advanced by hand.
    MP_calcPixelStyleIndianSummer_Colors(I, (Sa - 0.5f) * 2.0f * 0.2f, (H - 0.5f) * 2.0f * 0.2f, w,
                                         h, src, s.work);
    s.first = false;
    s.Advance();
    // A skipped step still advances once, so the three shares are always used.
    if (Le > 0.001f)
        BloomStep(s, 0.05f, 0.75f * Le, 0.34814799f,
                  {0, 0, 0.2f, 0.6f, 0.4f, 1, 0.6f, 1, 0.8f, 0.6f, 1, 0});
    else
        s.Advance();
    if (K > 0.001f) {
        s.block.p[0][0] = K;
        s.block.p[1][0] = 0.1f;
        // The step's own grain curve, 0.3 at both ends, in place of GrainStep's bell.
        s.Curve(2, {0, 0.3f, 0.2f, 0.8f, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 0.3f});
        s.Layer(3, 0, 100);
        s.Run(MP_calcPixelAddGrain, 4);
    } else {
        s.Advance();
    }
    return FinishStyle<SStyleIndianSummerControls>(s, dst, params);
}
