// Chained composites: looks built from a fixed chain of other kernels run as
// steps on a private copy of the parameter block, each ending with the final
// blend of the colour-kernel frame.
//
// Yeartime: row 0 "Tag", 1 layer, 2 geometry. Polfilter: rows 0 "Details",
// 1 "Lichter", 2 "Farbe", 3 layer, 4 geometry. ReduceFog: row 0 "Stärke",
// 1 layer, 2 geometry. Kaleidoskop: rows 0 "Ecken", 1 "Twist", 2 "Zoom",
// 3 "Kontrast", 4 position "Zentrum", 5 layer, 6 geometry.
#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "colour/MP_ChainedComposites.h"
#include "geometry/MP_Kaleidoskop.h"
#include "image/MP_Statistics.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

// This context is used only by the closing MP_CompositeFinish of each composite.
SColourJobContext g_job;

// The flat curve of 1 and the mid-tone masks of the contrast steps.
constexpr float kFlatCurve[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
// The masks are read as six (position, value) pairs, as the flat curve's all-1 values suggest;
// they give a weight of 0 at both ends.
constexpr float kPolfilterMask[12] = {0, 0, 0.2f, 0.8f, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 0};
constexpr float kFogMask[12] = {0, 0, 0.2f, 0.5f, 0.4f, 0.8f, 0.6f, 0.8f, 0.8f, 0.5f, 1, 0};

// Season keys January, April, July, October, January of the fed controls.
enum ESeasonRow {
    kRed,
    kPurple,
    kOrange,
    kMagenta,
    kGreen,
    kTemperature,
    kRoyalBlue,
    kHighlights,
    kSkyBlue,
    kYellow,
    // kSeasonRows is the number of rows in kSeasons.
    kSeasonRows
};
// There are five keys per row, with the last repeating the first. Key 3 therefore blends toward
// the January value, and index k + 1 stays within the row.
constexpr float kSeasons[kSeasonRows][5] = {
    {0.25f, 0.5f, 0.5f, 0.95f, 0.25f},    // ColorPalette "Rot"
    {0.46f, 0.5f, 0.5f, 0.47f, 0.46f},    // ColorPalette "Lila"
    {0.28f, 0.55f, 0.57f, 0.92f, 0.28f},  // ColorPalette "Orange"
    {0.4f, 0.5f, 0.5f, 0.5f, 0.4f},       // ColorPalette "Magenta"
    {0.4f, 0.85f, 0.58f, 0.65f, 0.4f},    // ColorPalette "Grün"
    {0.28f, 0.5f, 0.5f, 0.39f, 0.28f},    // ColorTemperature "Temperatur"
    {0.5f, 0.5f, 0.5f, 0.42f, 0.5f},      // ColorPalette "Königsblau"
    {0.1f, 0.45f, 0.5f, 0.25f, 0.1f},     // LightShadow "Lichter anpassen"
    {0.5f, 0.55f, 0.5f, 0.43f, 0.5f},     // ColorPalette "Himmelblau"
    {0.3f, 0.8f, 0.62f, 0.8f, 0.3f},      // ColorPalette "Gelb"
};

// The deleter releases each malloc'd intermediate image on every return path.
struct SFree {
    void operator()(void* p) const { std::free(p); }
};
using ImageOnExit = std::unique_ptr<uint16_t, SFree>;

// Slider rows 0.. of a step: element 0 of each row.
void SetSliders(MP_Params& block, std::initializer_list<float> values)
{
    // Values go to rows 0, 1, … in order; rows beyond the list keep their contents.
    int32_t row = 0;
    for (float v : values)
        block.p[row++][0] = v;
}

// Step rows whose geometry row is the composite's own, as the caller gave it.
void StepRowsWithGeometry(MP_Params& block, int32_t layerRow, int32_t geometryRow,
                          const float* geometry)
{
    // The step rows are set first, then the geometry row is overwritten with the caller's saved
    // copy, so each step uses the composite's geometry.
    MP_CompositeStepRows(block, layerRow, geometryRow);
    std::memcpy(block.p[geometryRow], geometry, sizeof(block.p[geometryRow]));
}

}  // namespace

// The season phase 0..3.9996 of a "Tag" position; its key k and fraction f.
void MP_YeartimePhase(float day, int32_t* key, float* fraction)
{
    // For example, day = 0.6 gives phase 2.39976, key 2 and fraction 0.39976. Day 1 is capped at
    // 3.9996, giving key 3 and fraction 0.9996.
    float phase = day * 4.0f * 0.9999f;
    phase = phase > 0.0f ? phase : 0.0f;  // NaN gives 0
    phase = phase < 4.0f * 0.9999f ? phase : 4.0f * 0.9999f;
    const int32_t k = int32_t(phase);
    *key = k < 3 ? k : 3;
    *fraction = phase - float(*key);
}

SYeartimeControls MP_ReadYeartimeControls(const MP_Params* params) { return {params->p[0][0]}; }

SPolfilterControls MP_ReadPolfilterControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0], params->p[2][0]};
}

SReduceFogControls MP_ReadReduceFogControls(const MP_Params* params) { return {params->p[0][0]}; }

SKaleidoskopControls MP_ReadKaleidoskopControls(const MP_Params* params)
{
    SKaleidoskopControls c;
    // Sector counts: p = 0 gives 3, p = 0.5 gives 9, and p = 1 or more gives 16.
    c.sectors = int32_t(MP_ClampF(params->p[0][0] * 13.0f + 3.05f + 0.001f, 3.0f, 16.0f));
    c.twist = params->p[1][0];
    c.zoom = params->p[2][0];
    c.blackWhite = params->p[3][0];
    c.centre[0] = params->p[4][0];
    c.centre[1] = params->p[4][1];
    return c;
}

int32_t MP_calcPixelYeartime(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    // An empty image succeeds without any work.
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    int32_t k;
    float f;
    MP_YeartimePhase(MP_ReadYeartimeControls(params).day, &k, &f);
    float v[kSeasonRows];
    for (int32_t r = 0; r < kSeasonRows; ++r)
        v[r] = f * kSeasons[r][k + 1] + (1.0f - f) * kSeasons[r][k];

    ImageOnExit im(MP_CompositeAllocImage(w, h, dbpp));
    if (!im)
        return MP_OUTOFMEMORY;
    // The steps edit a private copy, so the caller's parameter block is never changed.
    MP_Params block = *params;
    float geometry[MP_MAX_PARAMETERSETS];
    // The geometry row is saved before the steps overwrite their rows.
    std::memcpy(geometry, params->p[SYeartimeControls::kGeometryRow], sizeof(geometry));

    // These are ColorPalette's slider rows 0..7 in their order: red, orange, yellow, green, sky
    // blue, royal blue, purple, magenta.
    SetSliders(block, {v[kRed], v[kOrange], v[kYellow], v[kGreen], v[kSkyBlue], v[kRoyalBlue],
                       v[kPurple], v[kMagenta]});
    StepRowsWithGeometry(block, 8, 9, geometry);
    // The first step reads the source; the later ones work in place on the intermediate image.
    int32_t r = MP_calcPixelColorPalette(w, h, src, im.get(), sbpp, dbpp, &block);
    if (r == MP_SUCCESS) {
        block.p[0][0] = v[kTemperature];
        // The flat curve in row 1 makes the temperature step act on all tones alike.
        MP_CompositeSetCurve(block, 1, kFlatCurve);
        StepRowsWithGeometry(block, 2, 3, geometry);
        r = MP_calcPixelColorTemperature(w, h, im.get(), im.get(), sbpp, dbpp, &block);
    }
    if (r == MP_SUCCESS) {
        SetSliders(block, {1.0f, 0.0f, v[kHighlights], 0.5f});
        StepRowsWithGeometry(block, 4, 5, geometry);
        r = MP_calcPixelLightShadow(w, h, im.get(), im.get(), sbpp, dbpp, &block);
    }
    // The caller's geometry row is prepared once, after the steps, so that
    // the final blend reads the tables of the composite's own block.
    if (r == MP_SUCCESS)
        r = MP_CompositeFinish(g_job, w, h, src, dst, im.get(), params, 1,
                               SYeartimeControls::kGeometryRow);
    return r;
}

int32_t MP_calcPixelPolfilter(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SPolfilterControls k = MP_ReadPolfilterControls(params);
    const float d = k.depth;
    const float light = k.light;
    const float colour = k.colour;
    ImageOnExit im(MP_CompositeAllocImage(w, h, dbpp));
    if (!im)
        return MP_OUTOFMEMORY;
    uint16_t* out = im.get();
    MP_Params block = *params;

    // Depth 0..1 becomes a local contrast amount of 0.25..1.
    SetSliders(block, {1.0f, d * 0.75f + 0.25f});
    MP_CompositeSetCurve(block, 2, kPolfilterMask);
    MP_CompositeStepRows(block, 3, 4);
    int32_t r = MP_calcPixelLocalContrast(w, h, src, out, sbpp, dbpp, &block);
    if (r == MP_SUCCESS) {
        // Soft contrast works on its destination in place.
        SetSliders(block, {1.0f, 0.5f - d * 0.15f});
        MP_CompositeSetCurve(block, 2, kPolfilterMask);
        MP_CompositeStepRows(block, 3, 4);
        r = MP_calcPixelSoftContrast(w, h, src, out, sbpp, dbpp, &block);
    }
    if (r == MP_SUCCESS) {
        SetSliders(block, {1.0f, 0.0f, light, 0.5f});
        MP_CompositeStepRows(block, 4, 5);
        r = MP_calcPixelLightShadow(w, h, out, out, sbpp, dbpp, &block);
    }
    if (r == MP_SUCCESS) {
        SetSliders(block, {colour, 0.5f});
        MP_CompositeStepRows(block, 2, 3);
        r = MP_calcPixelColorLightShadow(w, h, out, out, sbpp, dbpp, &block);
    }
    if (r == MP_SUCCESS) {
        // The darkening curve scales every interior value by m while keeping (0,0) and (1,1). With
        // light = 1, m = 0.6, so 0.2 maps to 0.12.
        const float m = 1.0f - light * 0.4f;
        const float darken[12] = {0,    0,        0.2f, 0.2f * m, 0.4f, 0.4f * m,
                                  0.6f, 0.6f * m, 0.8f, 0.8f * m, 1,    1};
        MP_CompositeSetCurve(block, 0, darken);
        MP_CompositeStepRows(block, 1, 2);
        r = MP_calcPixelGradationLagrange(w, h, out, out, sbpp, dbpp, &block);
    }
    if (r == MP_SUCCESS) {
        // The luminance range of the intermediate image is measured into the block before the
        // automatic black and white point step.
        MP_GetLuminanceRange(float(w), float(h), out, &block.lummin, &block.lummax);
        MP_CompositeStepRows(block, 0, 1);
        r = MP_calcPixelautomaticbwpoint(w, h, out, out, sbpp, dbpp, &block);
    }
    if (r == MP_SUCCESS)
        r = MP_CompositeFinish(g_job, w, h, src, dst, out, params, 3,
                               SPolfilterControls::kGeometryRow);
    return r;
}

int32_t MP_calcPixelReduceFog(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const float s = MP_ReadReduceFogControls(params).strength;
    ImageOnExit im(MP_CompositeAllocImage(w, h, dbpp));
    if (!im)
        return MP_OUTOFMEMORY;
    uint16_t* out = im.get();
    MP_Params block = *params;
    // The progress span is split into thirds. Each SetProgressTriple call moves the sub-range on
    // before the next step.
    const int32_t handle = MP_GetProgressHandle();
    const float span = MP_GetProgressSpan() / 3.0f;
    float offset = MP_GetProgressOffset();
    MP_SetProgressTriple(handle, offset, span);

    // With s = 1 the slider is 0.25, which the WeighedBW reader turns into a clip of about 0.0156.
    SetSliders(block, {s * 0.25f});
    MP_CompositeStepRows(block, 1, 2);
    // This value is sqrt(s) x 100, so s = 0.25 gives 50; a negative s gives 0.
    block.p[1][1] = std::sqrt(s > 0.0f ? s : 0.0f) * 100.0f;
    int32_t r = MP_calcPixelWeighedBW(w, h, src, out, sbpp, dbpp, &block);
    MP_SetProgressTriple(handle, offset += span, span);
    if (r == MP_SUCCESS) {
        SetSliders(block, {1.0f, 0.0f, 0.5f - 0.5f * s, 0.5f});
        MP_CompositeStepRows(block, 4, 5);
        r = MP_calcPixelLightShadow(w, h, out, out, sbpp, dbpp, &block);
        MP_SetProgressTriple(handle, offset += span, span);
    }
    // Local contrast runs only for s ≥ 0.001; a NaN s fails this test and skips it.
    if (r == MP_SUCCESS && s >= 0.001f) {
        float radius = block.previewscalingfactor * 250.0f * block.unit_kernel_multiplier;
        // The radius is held to 0..1e6 so the int conversion cannot overflow.
        radius = radius > 0.0f ? (radius < 1.0e6f ? radius : 1.0e6f) : 0.0f;  // NaN gives 0
        MP_CalcKernelWidths(int32_t(radius), &block);
        SetSliders(block, {0.5f, 0.5f * s + 0.25f});
        MP_CompositeSetCurve(block, 2, kFogMask);
        MP_CompositeStepRows(block, 3, 4);
        r = MP_calcPixelLocalContrast(w, h, out, out, sbpp, dbpp, &block);
    }
    if (r == MP_SUCCESS) {
        MP_SetProgressTriple(handle, offset += span, span);
        r = MP_CompositeFinish(g_job, w, h, src, dst, out, params, 1,
                               SReduceFogControls::kGeometryRow);
    }
    return r;
}

namespace {

SKaleidoskopJobContext g_kaleidoskop;

// The n mirror passes: pass 0 from the source into B, then odd passes B to
// A and even passes A to B, each keeping the lighter of a pixel and its
// turned copy. Returns the image the last pass wrote.
uint16_t* MirrorPasses(SKaleidoskopJobContext& c, int32_t n, uint16_t* src, uint16_t* a,
                       uint16_t* b)
{
    // The mirror passes fill progress 0..0.8 of the span, leaving the rest for the black and white
    // step and the blend.
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    uint16_t* last = b;
    for (int32_t j = 0; j < n; ++j) {
        // With n = 3 the passes write B, A, B, so the result is in B; an even n leaves it in A.
        c.source = j == 0 ? src : (j % 2 == 1 ? b : a);
        c.destination = last = j % 2 == 1 ? a : b;
        MP_RunRowBands(MP_calcPixelKaleidoskop_Rows, MP_FrameRecord(c), c.width, c.height, -1);
        MP_ReportProgress(handle, offset + float(j + 1) * 0.8f / float(n) * span);
    }
    return last;
}

}  // namespace

int32_t MP_calcPixelKaleidoskop(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SKaleidoskopControls k = MP_ReadKaleidoskopControls(params);
    const int32_t n = k.sectors;
    // A non-positive or NaN preview scale is treated as 1.
    const float psf = params->previewscalingfactor > 0.0f ? params->previewscalingfactor : 1.0f;
    ImageOnExit a(MP_CompositeAllocImage(w, h, dbpp));
    ImageOnExit b(MP_CompositeAllocImage(w, h, dbpp));
    if (!a || !b)
        return MP_OUTOFMEMORY;
    MP_Params block = *params;
    SKaleidoskopJobContext& c = g_kaleidoskop;
    // The context is reset so that no field from an earlier call carries over.
    c = SKaleidoskopJobContext{};
    MP_FrameFill(c, w, h, src, b.get(), &block, -1);
    // The sine table is filled before any mirror pass reads it.
    MP_FrameRunTable(MP_FillSineTableB_Lut, c);
    // For example, n = 4 gives an angle of -π, and n = 3 gives about -3.665.
    c.angle = (1.0f - (0.5f / float(n) * 2.0f + 0.5f) - 0.75f) * 2.0f * 3.1415927f;
    // Twist 0.5 means no twist; the step is divided by the preview scale.
    c.twist = (0.5f - k.twist) * 0.0007f / psf;
    // Zoom 0 gives 1 and zoom 1 gives 2.
    c.zoom = std::pow(k.zoom, 1.8f) + 1.0f;
    c.cx = k.centre[0] * float(w);
    c.cy = k.centre[1] * float(h);
    uint16_t* mirrored = MirrorPasses(c, n, src, a.get(), b.get());
    // Black-white 0..1 maps to a WeighedBW slider of 0.01..1.
    SetSliders(block, {k.blackWhite * 0.99f + 0.01f});
    MP_CompositeStepRows(block, 1, 2);
    int32_t r = MP_calcPixelWeighedBW(w, h, mirrored, a.get(), sbpp, dbpp, &block);
    MP_CompositeProgress(0.9f);
    if (r == MP_SUCCESS)
        r = MP_CompositeFinish(g_job, w, h, src, dst, a.get(), params, 5,
                               SKaleidoskopControls::kGeometryRow);
    // Progress reaches 1 whether or not the final blend succeeded.
    MP_CompositeProgress(1.0f);
    return r;
}
