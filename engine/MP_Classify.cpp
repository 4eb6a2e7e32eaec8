/*
 * Answers per-kernel questions by kernel name: whether the current parameters leave a kernel
 * neutral, whether it needs the whole image, the original, or tone-mapping treatment, whether it
 * must run on the CPU, how far its neighbourhood reaches, and its loop-step factor. Set queries go
 * through MP_FindLastKernelMatch over name tables. Effect queries test every entry matched by
 * MP_KernelNameMatches. Device and radius queries first resolve the name through the dispatcher,
 * then read tables keyed by that result. CPU-only answers for some kernels depend on the
 * process-wide atomic flags set with MP_SetKernelCPUFlag, so a flag change alters later answers
 * without any other call.
 */
#include "MP_Classify.h"

#include "MP_Dispatcher.h"
#include "MP_NameMatch.h"
#include "MP_State.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// Wraps a bare name so a table of names can be handed to MP_FindLastKernelMatch.
struct SKernelName {
    const char* name;
};

// Turns whatever MP_FindLastKernelMatch returns into exactly 0 or 1 for the int32_t query
// functions.
template <size_t N>
int32_t inSet(const char* name, const SKernelName (&table)[N])
{
    return MP_FindLastKernelMatch(name, table) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Neutral controls
// ---------------------------------------------------------------------------
constexpr float kOff = 0.001f;

// Anything at or below 0.001 counts as off, negative values included; for example, -0.3 is off.
bool off(float v) { return v <= kOff; }
// Full means at least 0.999, so 1.0 and anything above it pass.
bool full(float v) { return v >= 0.999f; }
// Within 0.001 of 0.5; narrowMiddle below uses a band ten times tighter.
bool middle(float v) { return v >= 0.499f && v <= 0.501f; }
bool narrowMiddle(float v) { return v >= 0.4999f && v <= 0.5001f; }
// The difference is taken in double, so the float subtraction cannot round a value just outside
// the 0.001 tolerance into it.
bool near(float v, float target) { return std::fabs(double(v) - double(target)) <= double(kOff); }

// Only column 0 of a row is read by most tests; the whitebalance and gradation tests read further
// columns of row 0.
float p0(const MP_Params& b, int row) { return b.p[row][0]; }

// Checks rows 0 to rows-1 in order and stops at the first failure; rows of 0 gives true.
bool middleRows(const MP_Params& b, int rows, bool (*test)(float))
{
    for (int r = 0; r < rows; ++r) {
        if (!test(p0(b, r)))
            return false;
    }
    return true;
}

// Rows 0 and 2 off; row 1 is ignored, so any value there still counts as neutral.
bool neutralStrength(const MP_Params& b) { return off(p0(b, 0)) && off(p0(b, 2)); }
bool neutralLocalWhitebalance(const MP_Params& b) { return off(p0(b, 1)) && off(p0(b, 2)); }
// Row 0 must be exactly at or below zero here, not within the 0.001 tolerance; 0.0005 therefore
// counts as an effect.
bool neutralColorMix(const MP_Params& b) { return p0(b, 0) <= 0.0f && off(p0(b, 2)); }
bool neutralColorTemperature(const MP_Params& b)
{
    // Row 0 within 0.001 of the fixed value counts as neutral, together with row 2 off.
    return near(p0(b, 0), 0.35385185f) && off(p0(b, 2));
}
bool neutralManualBWPoint(const MP_Params& b)
{
    return off(p0(b, 0)) && full(p0(b, 1)) && off(p0(b, 2));
}
bool neutralLightShadow(const MP_Params& b)
{
    // All five rows 0 to 4 are tested; row 0 must be full, unlike the other tests.
    return full(p0(b, 0)) && off(p0(b, 1)) && middle(p0(b, 2)) && middle(p0(b, 3)) && off(p0(b, 4));
}
bool neutralColorLightShadow(const MP_Params& b)
{
    return middle(p0(b, 0)) && middle(p0(b, 1)) && off(p0(b, 2));
}
// Rows 1 and 3 only; rows 0 and 2 are not consulted.
bool neutralImageSmooth(const MP_Params& b) { return off(p0(b, 1)) && off(p0(b, 3)); }
// The three contrast tests differ only in the row-1 target (0.25, 0.5, 0.0); row 3 must be off in
// each.
bool neutralContrastQuarter(const MP_Params& b) { return near(p0(b, 1), 0.25f) && off(p0(b, 3)); }
bool neutralContrastHalf(const MP_Params& b) { return near(p0(b, 1), 0.5f) && off(p0(b, 3)); }
bool neutralContrastZero(const MP_Params& b) { return near(p0(b, 1), 0.0f) && off(p0(b, 3)); }
bool neutralImageBloom(const MP_Params& b) { return off(p0(b, 1)) && off(p0(b, 4)); }
bool neutralAddGrain(const MP_Params& b) { return off(p0(b, 0)) && off(p0(b, 3)); }
bool neutralRedEyes(const MP_Params& b) { return off(p0(b, 0)) && off(p0(b, 1)); }
bool neutralRadialBlur(const MP_Params& b)
{
    return off(p0(b, 0)) && middle(p0(b, 1)) && off(p0(b, 2));
}
// Rows 0 to 2 at the middle and row 4 off; row 3 is not checked. Also used for the HSL kernel.
bool neutralBasicTools(const MP_Params& b) { return middleRows(b, 3, middle) && off(p0(b, 4)); }
// Same middle rows as BasicTools, but the off row is 3 instead of 4.
bool neutralColorBalance(const MP_Params& b) { return middleRows(b, 3, middle) && off(p0(b, 3)); }
// Six middle rows (0 to 5) and row 6 off; shared by the hue-shift and hue-expose kernels.
bool neutralHueShift(const MP_Params& b) { return middleRows(b, 6, middle) && off(p0(b, 6)); }
bool neutralColorPalette(const MP_Params& b) { return middleRows(b, 8, middle) && off(p0(b, 8)); }
// Uses narrowMiddle, so 0.5008 fails here although it passes middle.
bool neutralBWCorrection(const MP_Params& b)
{
    return middleRows(b, 8, narrowMiddle) && off(p0(b, 8));
}
// The picked colour (red, green, blue in p[0][2..4]) is grey.
bool neutralWhitebalance(const MP_Params& b)
{
    // c points at columns 2 to 4 of row 0. All three pairs are compared because near is not
    // transitive: 0.500, 0.5009 and 0.5018 pass both adjacent checks but differ by 0.0018 end to
    // end.
    const float* c = &b.p[0][2];
    return near(c[0], c[1]) && near(c[0], c[2]) && near(c[1], c[2]) && off(p0(b, 1));
}
// Every curve point of row 0 lies on the diagonal.
bool neutralGradation(const MP_Params& b)
{
    // The six points occupy columns 0 to 11 of row 0 as (x, y) pairs, and each x must equal its y
    // within 0.001. Row 1 must also be off.
    for (int i = 0; i < 6; ++i) {
        if (!near(b.p[0][2 * i], b.p[0][2 * i + 1]))
            return false;
    }
    return off(p0(b, 1));
}

// Pairs a name, matched with MP_KernelNameMatches, with the test that says when its parameters
// have no visible effect.
struct SEffectEntry {
    const char* name;
    bool (*neutral)(const MP_Params&);
};

// Several names share one test. MP_KernelHasEffect scans the whole table without stopping, so the
// order of entries does not change the answer.
const SEffectEntry kEffectTable[] = {
    {"MP_calcPixelDeNoiseAverage", neutralStrength},
    {"MP_calcPixelDeNoiseMedian", neutralStrength},
    {"MP_calcPixelDeNoiseMinMax", neutralStrength},
    {"MP_calcPixelColorTint", neutralStrength},
    {"MP_calcPixelSharpen", neutralStrength},
    {"MP_calcPixelLocalWhitebalance", neutralLocalWhitebalance},
    {"MP_calcPixelColorMix", neutralColorMix},
    {"MP_calcPixelColorTemperature", neutralColorTemperature},
    {"MP_calcPixelmanualbwpoint", neutralManualBWPoint},
    {"MP_calcPixelLightShadow", neutralLightShadow},
    {"MP_calcPixelColorLightShadow", neutralColorLightShadow},
    {"MP_calcPixelImageSmooth", neutralImageSmooth},
    {"MP_calcPixelLocalContrast", neutralContrastQuarter},
    {"MP_calcPixelColorContrast", neutralContrastQuarter},
    {"MP_calcPixelLocalContour", neutralContrastHalf},
    {"MP_calcPixelSoftContrast", neutralContrastHalf},
    {"MP_calcPixelSoftDetail", neutralContrastHalf},
    {"MP_calcPixelSoftRGBContrast", neutralContrastZero},
    {"MP_calcPixelImageBloom", neutralImageBloom},
    {"MP_calcPixelAddGrain", neutralAddGrain},
    {"MP_calcPixelRedEyes", neutralRedEyes},
    {"MP_calcPixelRadialBlur", neutralRadialBlur},
    {"MP_calcPixelBasicTools", neutralBasicTools},
    {"MP_calcPixelHSL", neutralBasicTools},
    {"MP_calcPixelColorBalance", neutralColorBalance},
    {"MP_calcPixelHueShift", neutralHueShift},
    {"MP_calcPixelHueExpose", neutralHueShift},
    {"MP_calcPixelColorPalette", neutralColorPalette},
    {"MP_calcPixelColorSpectrum", neutralColorPalette},
    {"MP_calcPixelBWcorrection", neutralBWCorrection},
    {"MP_calcPixelWhitebalance", neutralWhitebalance},
    {"MP_calcPixelGradationLagrange", neutralGradation},
    {"MP_calcPixelLogGradationLagrange", neutralGradation},
};

// ---------------------------------------------------------------------------
// Name sets
// ---------------------------------------------------------------------------
const SKernelName kWholeImage[] = {
    {"MP_calcPixelRAWGeometry"},    {"MP_calcPixelLightPaint"},    {"MP_calcPixelGaussSmooth"},
    {"MP_calcPixelGaussAura"},      {"MP_calcPixelVignette"},      {"MP_calcPixelCenterLight"},
    {"MP_calcPixelLensCorrection"}, {"MP_calcPixelChromaticMove"}, {"MP_calcPixelFocus"},
    {"MP_calcPixelTiltShift"},      {"MP_calcPixelTiltFog"},       {"MP_calcPixelFlash"},
    {"MP_calcPixelTiltColor"},      {"MP_calcPixelTiltGamma"},     {"MP_calcPixelKirlian"},
    {"MP_calcPixelFire"},           {"MP_calcPixelSmoke"},         {"MP_calcPixelSoftKirlian"},
    {"MP_calcPixelFluidKirlian"},   {"MP_calcPixelOelbild"},       {"MP_calcPixelPaintbrush"},
    {"MP_calcPixelChalkPaint"},     {"MP_calcPixelUnderWater"},    {"MP_calcPixelMandelbrot"},
    {"MP_calcPixelAirbag"},         {"MP_calcPixelRotate"},        {"MP_calcPixelChromaticZoom"},
    {"MP_calcPixelKaleidoskop"},    {"MP_calcPixelAddFrame"},      {"MP_calcPixelTrapez"},
    {"MP_calcPixelPerspective"},    {"MP_calcPixelHorizon"},       {"MP_calcPixelPointilize"},
    {"MP_calcPixelDissolve"},       {"MP_calcPixelHorMirror"},     {"MP_calcPixelVerMirror"},
    {"MP_calcPixelTwirl"},          {"MP_calcPixelMagnet"},        {"MP_calcPixelWarp"},
    {"MP_calcPixelDirBlur"},        {"MP_calcPixelDirSharpen"},    {"MP_calcPixelGradientSharpen"},
    {"MP_calcPixelKernelSharpen"},  {"MP_calcPixelRadialBlur"},    {"MP_calcPixelWaveDistort"},
    {"MP_calcPixelBorder"},         {"MP_calcPixelPopart"},        {"MP_calcPixelFotoMosaik"},
    {"MP_calcPixelThemeMosaik"},
};
// Fixes the entry count, so adding or dropping a name fails to compile until this count is updated
// as well.
static_assert(sizeof(kWholeImage) / sizeof(kWholeImage[0]) == 49);

// Names answered by MP_KernelIsTonemapping. The loop-step set below is a subset of them.
const SKernelName kTonemapping[] = {
    {"MP_calcPixelTMmeandiff"},       {"MP_calcPixelTMmeanlog"},
    {"MP_calcPixelTMmeanlin"},        {"MP_calcPixelTMmeanexp"},
    {"MP_calcPixelTMfattal"},         {"MP_calcPixelTMgradlum"},
    {"MP_calcPixelTMconstgradlum"},   {"MP_calcPixelTMsigmoid"},
    {"MP_calcPixelTMlummeangrad"},    {"MP_calcPixelTMintense"},
    {"MP_calcPixelTMitercontrast"},   {"MP_calcPixelTMiterbrillance"},
    {"MP_calcPixelTMiterHDcontrast"}, {"MP_calcPixelTMiterHDbrillance"},
    {"MP_calcPixelRetinex"},          {"MP_calcPixelLumRetinex"},
};

// Names answered by MP_KernelNeedsOriginal.
const SKernelName kNeedsOriginal[] = {
    {"MP_calcPixelOriginalBlend"},
    {"MP_calcPixelDeNoiseRecover"},
};

// The tone-mapping names that get a 0.9 loop-step factor; TMsigmoid, TMintense and both Retinex
// kernels are left out and keep 1.0.
const SKernelName kLoopstep09[] = {
    {"MP_calcPixelTMmeandiff"},       {"MP_calcPixelTMmeanlog"},
    {"MP_calcPixelTMmeanlin"},        {"MP_calcPixelTMmeanexp"},
    {"MP_calcPixelTMfattal"},         {"MP_calcPixelTMgradlum"},
    {"MP_calcPixelTMconstgradlum"},   {"MP_calcPixelTMlummeangrad"},
    {"MP_calcPixelTMitercontrast"},   {"MP_calcPixelTMiterbrillance"},
    {"MP_calcPixelTMiterHDcontrast"}, {"MP_calcPixelTMiterHDbrillance"},
};

// ---------------------------------------------------------------------------
// Device rules, one per dispatcher kernel, from the kernel list's device
// column: a kernel may run on OpenCL, follows its CPU flag or the
// tone-mapping variant, or is CPU-only.
// ---------------------------------------------------------------------------
std::atomic<int32_t> g_cpuFlags[MP_CPUFLAG_COUNT] = {};

// Indexed by flag number: entry i names the kernel controlled by g_cpuFlags[i].
// MP_GetKernelCPUFlagKernel reads it.
const char* const kCPUFlagKernels[MP_CPUFLAG_COUNT] = {
    "MP_calcPixelReExposePicture",  "MP_calcPixelSyntheticExposePicture",
    "MP_calcPixelColorIntensity",   "MP_calcPixelDeNoiseMedian",
    "MP_calcPixelSharpen",          "MP_calcPixelColorSpaceConversion",
    "MP_calcPixelDeNoiseLumHD",     "MP_calcPixelHDLumSharpen",
    "MP_calcPixelHDRlumentropy",    "MP_calcPixelHDRlumrgb",
    "MP_calcPixelHDRlinear",        "MP_calcPixelHDRloglinear",
    "MP_calcPixelHDRquadriclinear", "MP_calcPixelHDRsatlig",
};

// kCPUOnly always answers 1 and kMayUseOpenCL always 0. kByCPUFlag returns the stored flag, and
// kByTMVariant answers 1 when MP_GetTMVariant is positive.
enum ECPURule : int32_t { kCPUOnly, kMayUseOpenCL, kByCPUFlag, kByTMVariant };

// flag holds an index into g_cpuFlags only for kByCPUFlag; the other rules carry -1.
struct SCPUEntry {
    ECPURule rule;
    int32_t flag;
};

// Each device-column token is pasted onto MP_DEVICE_RULE_. A column written speedcheck(n) thus
// becomes the function-like macro below and expands with its flag.
#define MP_DEVICE_RULE_cpu \
    {                      \
        kCPUOnly, -1       \
    }
#define MP_DEVICE_RULE_device \
    {                         \
        kMayUseOpenCL, -1     \
    }
#define MP_DEVICE_RULE_speedcheck(flag) \
    {                                   \
        kByCPUFlag, flag                \
    }
#define MP_DEVICE_RULE_tmvariant \
    {                            \
        kByTMVariant, -1         \
    }
// One entry per MP_KERNEL line of MP_KernelList.h, in list order. cpuOnlyOfKernel indexes it with
// the result of MP_FindDispatcherKernel, so the two must agree on that order.
const SCPUEntry kCPUTable[] = {
#define MP_KERNEL(name, state, device) MP_DEVICE_RULE_##device,
#include "MP_KernelList.h"
#undef MP_KERNEL
};
#undef MP_DEVICE_RULE_cpu
#undef MP_DEVICE_RULE_device
#undef MP_DEVICE_RULE_speedcheck
#undef MP_DEVICE_RULE_tmvariant

// An index outside the table, including a negative one from a failed lookup, answers 0 (not
// CPU-only). The trailing return 1 only covers a rule value outside the enum.
int32_t cpuOnlyOfKernel(int32_t index)
{
    if (index < 0 || index >= int32_t(std::size(kCPUTable)))
        return 0;
    const SCPUEntry& e = kCPUTable[index];
    switch (e.rule) {
    case kCPUOnly: return 1;
    case kMayUseOpenCL: return 0;
    case kByCPUFlag: return MP_GetKernelCPUFlag(e.flag);
    case kByTMVariant: return MP_GetTMVariant() > 0 ? 1 : 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Radius table: kernels listed here; every other dispatcher kernel has 0.
// Products are taken in double precision, left to right.
// ---------------------------------------------------------------------------
enum ERadiusRule : int32_t {
    kPScaled,       // p[0][0] x k x s
    kPThirdScaled,  // p[0][0] x k / 3 x s
    kPUnscaled,     // p[0][0]
    kSScaled,       // s x k
    kFixed          // k
};

// k is the multiplier or the fixed radius, depending on rule; kPUnscaled ignores it.
struct SRadiusEntry {
    const char* name;
    ERadiusRule rule;
    double k;
};

// Looked up by exact strcmp, and the first entry with the name wins, so a later duplicate would
// never be read.
const SRadiusEntry kRadiusTable[] = {
    // p[0][0] x 500 x s
    {"MP_calcPixelEnhance", kPScaled, 500.0},
    {"MP_calcPixelColorEnhance", kPScaled, 500.0},
    {"MP_calcPixelArtworkEnhance", kPScaled, 500.0},
    {"MP_calcPixelOilpaint", kPScaled, 500.0},
    {"MP_calcPixelTMmeandiff", kPScaled, 500.0},
    {"MP_calcPixelTMmeanlog", kPScaled, 500.0},
    {"MP_calcPixelTMmeanlin", kPScaled, 500.0},
    {"MP_calcPixelTMmeanexp", kPScaled, 500.0},
    {"MP_calcPixelTMfattal", kPScaled, 500.0},
    {"MP_calcPixelTMgradlum", kPScaled, 500.0},
    {"MP_calcPixelTMconstgradlum", kPScaled, 500.0},
    {"MP_calcPixelTMsigmoid", kPScaled, 500.0},
    {"MP_calcPixelTMlummeangrad", kPScaled, 500.0},
    {"MP_calcPixelTMintense", kPScaled, 500.0},
    {"MP_calcPixelTMitercontrast", kPScaled, 500.0},
    {"MP_calcPixelTMiterbrillance", kPScaled, 500.0},
    {"MP_calcPixelTMiterHDcontrast", kPScaled, 500.0},
    {"MP_calcPixelTMiterHDbrillance", kPScaled, 500.0},
    {"MP_calcPixelLocalWhitebalance", kPScaled, 500.0},
    {"MP_calcPixelPolfilter", kPScaled, 500.0},
    {"MP_calcPixelReduceFog", kPScaled, 500.0},
    {"MP_calcPixelChannelSmooth", kPScaled, 500.0},
    {"MP_calcPixelImageSmooth", kPScaled, 500.0},
    {"MP_calcPixelVeilingGlare", kPScaled, 500.0},
    {"MP_calcPixelLocalContrast", kPScaled, 500.0},
    {"MP_calcPixelMaskLocalContrast", kPScaled, 500.0},
    {"MP_calcPixelLocalContour", kPScaled, 500.0},
    {"MP_calcPixelColorContrast", kPScaled, 500.0},
    {"MP_calcPixelColorClouds", kPScaled, 500.0},
    {"MP_calcPixelDeNoiseBanding", kPScaled, 500.0},
    {"MP_calcPixelColorSmooth", kPScaled, 500.0},
    {"MP_calcPixelSkySmooth", kPScaled, 500.0},
    {"MP_calcPixelImageBloom", kPScaled, 500.0},
    {"MP_calcPixelFocus", kPScaled, 500.0},
    {"MP_calcPixelTiltShift", kPScaled, 500.0},
    {"MP_calcPixelWarp", kPScaled, 500.0},
    {"MP_calcPixelBlackWhite", kPScaled, 500.0},
    // p[0][0] x 200 x s
    {"MP_calcPixelRadialBlur", kPScaled, 200.0},
    // p[0][0] x 50 x s
    {"MP_calcPixelDeNoiseVariance", kPScaled, 50.0},
    {"MP_calcPixelDeNoiseIterative", kPScaled, 50.0},
    {"MP_calcPixelComicPaint", kPScaled, 50.0},
    {"MP_calcPixelDeNoiseFlatten", kPScaled, 50.0},
    {"MP_calcPixelDeNoiseRecover", kPScaled, 50.0},
    {"MP_calcPixelLightTuner", kPScaled, 50.0},
    {"MP_calcPixelWaxPaint", kPScaled, 50.0},
    {"MP_calcPixelGradientHDSharpen", kPScaled, 50.0},
    {"MP_calcPixelGradientSoften", kPScaled, 50.0},
    {"MP_calcPixelSoftRelief", kPScaled, 50.0},
    {"MP_calcPixelOelbild", kPScaled, 50.0},
    {"MP_calcPixelPlastics", kPScaled, 50.0},
    {"MP_calcPixelPolygonize", kPScaled, 50.0},
    {"MP_calcPixelHDRlumentropy", kPScaled, 50.0},
    {"MP_calcPixelHDRlumrgb", kPScaled, 50.0},
    {"MP_calcPixelHDRlinear", kPScaled, 50.0},
    {"MP_calcPixelHDRloglinear", kPScaled, 50.0},
    {"MP_calcPixelHDRquadriclinear", kPScaled, 50.0},
    {"MP_calcPixelHDRsatlig", kPScaled, 50.0},
    {"MP_calcPixelHDRdetail", kPScaled, 50.0},
    {"MP_calcPixelHDRrgbdetail", kPScaled, 50.0},
    {"MP_calcPixelHDRfocusstacklin", kPScaled, 50.0},
    {"MP_calcPixelHDRfocusstacklum", kPScaled, 50.0},
    {"MP_calcPixelHDRfocusstackrgb", kPScaled, 50.0},
    {"MP_calcPixelHDRfocusstackvar", kPScaled, 50.0},
    {"MP_calcPixelHDRfocusstackmse", kPScaled, 50.0},
    {"MP_calcPixelHDRfocusstackmce", kPScaled, 50.0},
    {"MP_calcPixelHDRfocusstackpyramidmse", kPScaled, 50.0},
    {"MP_calcPixelHDRfocusstackpyramidmce", kPScaled, 50.0},
    // p[0][0] x 50 / 3 x s
    {"MP_calcPixelDeNoiseColor", kPThirdScaled, 50.0},
    // p[0][0] x 30 x s
    {"MP_calcPixelChromaticAberration", kPScaled, 30.0},
    // p[0][0] (not scaled)
    {"MP_calcPixelHDRlinBlurHorVer", kPUnscaled, 1.0},
    // s x 500
    {"MP_calcPixelDirBlur", kSScaled, 500.0},
    {"MP_calcPixelDirSharpen", kSScaled, 500.0},
    {"MP_calcPixelStyleIndianSummer", kSScaled, 500.0},
    {"MP_calcPixelStyleDragan", kSScaled, 500.0},
    {"MP_calcPixelStyleLithPrint", kSScaled, 500.0},
    {"MP_calcPixelStyleInfrared", kSScaled, 500.0},
    {"MP_calcPixelStyleHighKey", kSScaled, 500.0},
    {"MP_calcPixelStyleLowKey", kSScaled, 500.0},
    {"MP_calcPixelStyleCross", kSScaled, 500.0},
    // s x 100
    {"MP_calcPixelStyleOrton", kSScaled, 100.0},
    {"MP_calcPixelStyleLomo", kSScaled, 100.0},
    // s x 80
    {"MP_calcPixelStyleHolga", kSScaled, 80.0},
    // s x 50
    {"MP_calcPixelStyleButtercream", kSScaled, 50.0},
    // s x 25
    {"MP_calcPixelPencilPaint", kSScaled, 25.0},
    {"MP_calcPixelColorPencilPaint", kSScaled, 25.0},
    {"MP_calcPixelKirlian", kSScaled, 25.0},
    {"MP_calcPixelFire", kSScaled, 25.0},
    {"MP_calcPixelSmoke", kSScaled, 25.0},
    {"MP_calcPixelSoftKirlian", kSScaled, 25.0},
    {"MP_calcPixelFluidKirlian", kSScaled, 25.0},
    {"MP_calcPixelAddReflector", kSScaled, 25.0},
    // s x 5
    {"MP_calcPixelPaintbrush", kSScaled, 5.0},
    // 256
    {"MP_calcPixelBokehBlur", kFixed, 256.0},
    {"MP_calcPixelBokehLight", kFixed, 256.0},
    // 80
    {"MP_calcPixelDeNoiseHD", kFixed, 80.0},
    {"MP_calcPixelDeNoiseLumHD", kFixed, 80.0},
    {"MP_calcPixelMaskDeNoiseLumHD", kFixed, 80.0},
    {"MP_calcPixelDeNoiseLumIterHD", kFixed, 80.0},
    {"MP_calcPixelDeNoiseLumUHD", kFixed, 80.0},
    {"MP_calcPixelHDSharpen", kFixed, 80.0},
    {"MP_calcPixelHDLumSharpen", kFixed, 80.0},
    {"MP_calcPixelMaskHDLumSharpen", kFixed, 80.0},
    {"MP_calcPixelUHDLumSharpen", kFixed, 80.0},
    // 25
    {"MP_calcPixelGradientSharpen", kFixed, 25.0},
    {"MP_calcPixelKernelSharpen", kFixed, 25.0},
    // 10
    {"MP_calcPixelErode", kFixed, 10.0},
    {"MP_calcPixelDilate", kFixed, 10.0},
    {"MP_calcPixelDoppler", kFixed, 10.0},
    // 2
    {"MP_calcPixelCombinedPrePass", kFixed, 2.0},
    {"MP_calcPixelDeNoiseAverage", kFixed, 2.0},
    {"MP_calcPixelSubDeNoiseAverage", kFixed, 2.0},
    // 1
    {"MP_calcPixelDeNoiseMedian", kFixed, 1.0},
    {"MP_calcPixelDeNoiseGapfill", kFixed, 1.0},
    {"MP_calcPixelDeNoiseMinMax", kFixed, 1.0},
    {"MP_calcPixelSharpen", kFixed, 1.0},
    {"MP_calcPixelSubSharpen", kFixed, 1.0},
};
// Guards the entry count, so an accidental deletion or duplication in the table above is caught at
// compile time.
static_assert(sizeof(kRadiusTable) / sizeof(kRadiusTable[0]) == 116);

// Truncation toward zero, saturated at the int32 range (NaN gives 0).
int32_t truncToInt32(double v)
{
    // Only NaN compares unequal to itself. Out-of-range values saturate (3e9 gives 2147483647),
    // and others truncate toward zero (-2.7 gives -2).
    if (!(v == v))
        return 0;
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

// With null params both p and s are 0, so every scaled rule yields 0 while kFixed still yields k.
// Example for Enhance with p 0.2 and s 0.5: 0.2f is about 0.200000003, times 500 is 100.0000015,
// times 0.5 is 50.00000075, truncated to 50.
int32_t radiusOfKernel(const char* kernel, const MP_Params* params)
{
    const double p = params ? double(params->p[0][0]) : 0.0;
    const double s = params ? double(params->previewscalingfactor) : 0.0;
    for (const SRadiusEntry& e : kRadiusTable) {
        if (std::strcmp(e.name, kernel) != 0)
            continue;
        switch (e.rule) {
        case kPScaled: return truncToInt32(p * e.k * s);
        // Divides after multiplying by k. For DeNoiseColor with p 0.3 and s 1: 0.3f times 50 is
        // about 15.0000006, divided by 3 is about 5.0000002, which gives 5.
        case kPThirdScaled: return truncToInt32(p * e.k / 3.0 * s);
        case kPUnscaled: return truncToInt32(p);
        case kSScaled: return truncToInt32(s * e.k);
        // Fixed radii are whole numbers, so the plain cast needs no saturation and params are not
        // read.
        case kFixed: return int32_t(e.k);
        }
    }
    // A resolved kernel that is not in the table has radius 0.
    return 0;
}

// The complete dispatcher name that decides for the given name, or null.
const char* decidingKernel(const char* name)
{
    return MP_GetDispatcherKernelName(MP_FindDispatcherKernel(name));
}

}  // namespace

// Null name or params count as having an effect. Otherwise the answer is 0 as soon as any entry
// matching the name finds the parameters neutral; the loop has no break, and the name length is
// measured once for all comparisons.
int32_t MP_KernelHasEffect(const char* name, const MP_Params* params)
{
    if (!name || !params)
        return 1;
    const size_t length = std::strlen(name);
    int32_t result = 1;
    for (const SEffectEntry& e : kEffectTable) {
        if (MP_KernelNameMatches(name, length, e.name) && e.neutral(*params))
            result = 0;
    }
    return result;
}

// Membership in kWholeImage decides the answer; no parameters are consulted.
int32_t MP_KernelNeedsWholeImage(const char* name) { return inSet(name, kWholeImage); }

// A name the dispatcher does not know gets an out-of-range index and so answers 0.
int32_t MP_KernelIsCPUOnly(const char* name)
{
    return cpuOnlyOfKernel(MP_FindDispatcherKernel(name));
}

int32_t MP_KernelIsTonemapping(const char* name) { return inSet(name, kTonemapping); }

int32_t MP_KernelNeedsOriginal(const char* name) { return inSet(name, kNeedsOriginal); }

// A name that does not resolve to a dispatcher kernel answers 500. A resolved one takes its radius
// from kRadiusTable, or 0 if it is absent there.
int32_t MP_GetKernelRadius(const char* name, const MP_Params* params)
{
    const char* kernel = decidingKernel(name);
    return kernel ? radiusOfKernel(kernel, params) : 500;
}

// Only names in kLoopstep09 get 0.9; every other name, unknown ones included, gets 1.0.
float MP_GetKernelLoopstepFactor(const char* name)
{
    return inSet(name, kLoopstep09) ? 0.9f : 1.0f;
}

// Out-of-range flags are silently ignored. Relaxed ordering makes the store atomic but orders
// nothing around it.
void MP_SetKernelCPUFlag(int32_t flag, int32_t value)
{
    if (flag >= 0 && flag < MP_CPUFLAG_COUNT)
        g_cpuFlags[flag].store(value, std::memory_order_relaxed);
}

// Out-of-range flags read as 0, the same as a flag that was never set.
int32_t MP_GetKernelCPUFlag(int32_t flag)
{
    if (flag < 0 || flag >= MP_CPUFLAG_COUNT)
        return 0;
    return g_cpuFlags[flag].load(std::memory_order_relaxed);
}

// Clears every flag, which sends each kByCPUFlag kernel back to answering 0 from cpuOnlyOfKernel.
void MP_ResetKernelCPUFlags()
{
    for (auto& f : g_cpuFlags)
        f.store(0, std::memory_order_relaxed);
}

// Returns the kernel name for a flag index, or nullptr outside 0 to MP_CPUFLAG_COUNT-1.
const char* MP_GetKernelCPUFlagKernel(int32_t flag)
{
    return flag >= 0 && flag < MP_CPUFLAG_COUNT ? kCPUFlagKernels[flag] : nullptr;
}
