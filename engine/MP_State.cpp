// Engine state and settings: every setting with its start value, the
// calculation modes, the progress value and the scratch buffer.
#include "MP_State.h"

#include "analysis/noise/MP_NoiseEstimate.h"
#include "common/MP_LargeAlloc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// Every setting with its start value; MP_ResetSettings copies a fresh
// instance over the live one.
struct SEngineSettings {
    // Stays MP_CALCMODE_NONE until MP_UI_SetCalcMode receives a mode in its accepted range.
    // MP_KeptState::restore keeps the live value here rather than the kept one.
    EMPCalcMode calcMode = MP_CALCMODE_NONE;
    EMPCalcMode calcForceMode = MP_CALCMODE_NONE;
    // One allocation limit in bytes for each calculation mode value 0..3. A limit that is not
    // above 0 makes MP_UI_SetCalcMode step down from that OpenCL mode.
    double maxAlloc[4] = {0, 0, 0, 0};

    int32_t loopstep = 1;
    float kernelExponent = 4.0f;
    float unitKernelMultiplier = 0.5f;
    float loopstepMultiplier = 0.65f;
    float animCount = 0.0f;
    int32_t panoramaMode = 0;
    float tmEdgeMul = 0.0f;
    float tmEdgeExp = 1.0f;
    int32_t tmVariant = 0;
    int32_t tonemappingMultipleMode = 0;
    // The start weights sum to 1.0, which is the form MP_SetLumWeights gives any input with a
    // positive sum.
    float lum[3] = {0.3333f, 0.3334f, 0.3333f};
    int32_t maxPixelPerKernelPack = 8192;

    float previewScaling = 1.0f;
    float previewMegapixels = 1.0f;
    int32_t previewReduction = 1;

    float latitudeExponent = 1.7f;
    float gamma = 2.2f;
    int32_t tm3d = 0;
    int32_t mergeMode = 0;
    float mergeParameter = 1.0f;
    int32_t alignRefine = 0;
    int32_t deGhostBitmapMode = 1;
    int32_t deGhostLocalMethod = 0;

    int32_t timingLog = 1;
    int32_t compressionLevel = 1;
    int32_t sideFileCompression = 1;
    int32_t undoSave = 1;
    int32_t rawDevelopmentMode = 1;
    int32_t savePrompt = 1;
    int32_t multithreading = 1;
    int32_t multiFileLoad = 0;
    int32_t filmTypPrePost = 1;
    int32_t animMode = 0;
    // userAbort, busy and cancel describe the running work, as do the thumbnail fields below.
    // MP_KeptState::restore therefore leaves their live values in place.
    int32_t userAbort = 0;
    int32_t editMode = 0;
    int32_t busy = 0;
    int32_t cancel = 0;
    int32_t batchMode = 0;
    int32_t stencilActive = 1;
    int32_t panoramaImage = 0;
    int32_t deNoiseShow = 0;
    int32_t deNoiseAutoStep = 0;
    int32_t thumbnailMode = 0;
    float thumbnailProgress = 0.0f;
    float thumbnailTime = 0.0f;

    int32_t brushShape = 0;
    int32_t weightTieRule = 0;
    int32_t previewWarningMode = 0;
    int32_t rotationSearch = 1;

    int32_t radiusDisplay = 0;
    int32_t floatImageSource = 0;
    float animSliderValue = 0.0f;
    float sliderPixelValue = 0.0f;
    int32_t textColor = 0xffffff;
    int32_t styleShade = 0;
    int32_t styleColorMid = 0;
    int32_t styleColorDark = 0;
    int32_t hdrFlag = 0;
    int32_t postProcessingActive = 0;

    int32_t backgroundColor = 0x2e2e2e;
    int32_t frameColor = 0x8f8f8f;
};

// The one live settings instance, read and written by every accessor in this file.
// MP_ResetSettings and MP_KeptState::restore replace it whole.
SEngineSettings g_s;
// Kept outside SEngineSettings, so neither a settings reset nor a restore changes it.
int32_t g_threadCount = 1;
// Kept outside the settings for the same reason. It holds the highest value set since the last
// MP_ResetProgress.
float g_progress = 0.0f;
void* g_scratch = nullptr;
// Zero whenever g_scratch is null. Otherwise it is the byte count of the last successful
// allocation, which may exceed what later callers ask for.
uint64_t g_scratchCapacity = 0;

}  // namespace

// Getter and setter of a setting that is stored unchanged.
#define MP_STORED_SETTING(Name, Type, field)  \
    Type MP_Get##Name() { return g_s.field; } \
    void MP_Set##Name(Type v) { g_s.field = v; }

// Value-initialising a temporary applies every default member initializer above, so each setting
// returns to its start value in one assignment.
void MP_ResetSettings() { g_s = SEngineSettings{}; }

// Holds copies of the settings and the noise grid, taken by value at construction, so later
// changes to the live state do not reach them.
struct MP_KeptState::SKept {
    SEngineSettings settings;
    SNoiseGrid grid;
};

MP_KeptState::MP_KeptState()
    : m_pKept(new SKept{g_s, *MP_GetNoiseGrid()})
{
}

// The class deletes its copy operations, so exactly one object owns and deletes each SKept.
MP_KeptState::~MP_KeptState() { delete m_pKept; }

void MP_KeptState::restore() const
{
    // Starts from the kept copy, then copies the live run-state fields into it, so only the
    // remaining settings go back to their kept values.
    SEngineSettings kept = m_pKept->settings;
    kept.calcMode = g_s.calcMode;
    kept.calcForceMode = g_s.calcForceMode;
    std::copy(std::begin(g_s.maxAlloc), std::end(g_s.maxAlloc), std::begin(kept.maxAlloc));
    kept.userAbort = g_s.userAbort;
    kept.busy = g_s.busy;
    kept.cancel = g_s.cancel;
    kept.thumbnailMode = g_s.thumbnailMode;
    kept.thumbnailProgress = g_s.thumbnailProgress;
    kept.thumbnailTime = g_s.thumbnailTime;
    g_s = kept;
    // The noise grid is put back through its setter, from the copy taken at construction.
    MP_SetNoiseGrid(m_pKept->grid);
}

int32_t MP_GetThreadCount() { return g_threadCount; }
// Counts below 1 become 1; for example, 0 or -4 give 1, so a pass always has at least one slice.
void MP_SetThreadCountInternal(int32_t n) { g_threadCount = std::max(1, n); }

// ---------------------------------------------------------------------------
// Calculation modes
// ---------------------------------------------------------------------------
EMPCalcMode MP_UI_GetCalcMode() { return g_s.calcMode; }

void MP_UI_SetCalcMode(int32_t mode)
{
    // Requests outside the CPU..OpenCL-GPU range are ignored and leave the current mode as it was.
    if (mode < MP_CALCMODE_CPU || mode > MP_CALCMODE_OPENCL_GPU)
        return;
    // Falls back one step at a time, and the GPU check runs first. A GPU request with neither
    // limit above 0 becomes OpenCL CPU here, then CPU below. The test is written as !(x > 0), so a
    // NaN limit also counts as absent.
    if (mode == MP_CALCMODE_OPENCL_GPU && !(g_s.maxAlloc[MP_CALCMODE_OPENCL_GPU] > 0))
        mode = MP_CALCMODE_OPENCL_CPU;
    if (mode == MP_CALCMODE_OPENCL_CPU && !(g_s.maxAlloc[MP_CALCMODE_OPENCL_CPU] > 0))
        mode = MP_CALCMODE_CPU;
    g_s.calcMode = EMPCalcMode(mode);
}

EMPCalcMode MP_UI_GetCalcForceMode() { return g_s.calcForceMode; }
void MP_UI_SetCalcForceMode(int32_t mode) { g_s.calcForceMode = EMPCalcMode(mode); }

double MP_UI_GetMaxMemAllocSize(int32_t mode)
{
    // Indices outside 0..3 read as 0, the same as a mode with no limit set.
    return (mode >= 0 && mode <= 3) ? g_s.maxAlloc[mode] : 0.0;
}

void MP_UI_SetMaxMemAllocSize(int32_t mode, double bytes)
{
    if (mode >= 0 && mode <= 3)
        g_s.maxAlloc[mode] = bytes;
}

double MP_UI_GetMaxPictureSize(int32_t mode)
{
    // Divides the byte limit by 12 and then by one million; for example, 1.2e9 bytes gives 100.
    return MP_UI_GetMaxMemAllocSize(mode) / 12.0 / 1000000.0;
}

// ---------------------------------------------------------------------------
// Kernel settings
// ---------------------------------------------------------------------------
int32_t MP_GetLoopstep() { return g_s.loopstep; }
// Each line expands to a plain getter and setter with no checks on the value.
MP_STORED_SETTING(KernelExponent, float, kernelExponent)
MP_STORED_SETTING(UnitKernelMultiplier, float, unitKernelMultiplier)
MP_STORED_SETTING(LoopstepMultiplier, float, loopstepMultiplier)
MP_STORED_SETTING(AnimCount, float, animCount)
MP_STORED_SETTING(PanoramaMode, int32_t, panoramaMode)
MP_STORED_SETTING(TMVariant, int32_t, tmVariant)
MP_STORED_SETTING(TonemappingMultipleMode, int32_t, tonemappingMultipleMode)
MP_STORED_SETTING(MaxPixelPerKernelPack, int32_t, maxPixelPerKernelPack)

void MP_SetTMEdgeProtect(float x)
{
    g_s.tmEdgeMul = x;
    // The exponent falls as the multiplier rises: x = 0 gives 1.0, and x = 1 gives 1 - 0.7 = 0.3.
    g_s.tmEdgeExp = 1.0f - std::pow(x, 0.4f) * 0.7f;
}

float MP_GetTMEdgeProtectMul() { return g_s.tmEdgeMul; }
float MP_GetTMEdgeProtectExp() { return g_s.tmEdgeExp; }

void MP_GetLumWeights(float* r, float* g, float* b)
{
    if (r)
        *r = g_s.lum[0];
    if (g)
        *g = g_s.lum[1];
    if (b)
        *b = g_s.lum[2];
}

void MP_SetLumWeights(float r, float g, float b)
{
    // A positive sum is normalised to 1; for example, (2, 1, 1) is stored as (0.5, 0.25, 0.25). A
    // sum of zero or less stores the three values as given.
    const float sum = r + g + b;
    if (sum > 0.0f) {
        r /= sum;
        g /= sum;
        b /= sum;
    }
    g_s.lum[0] = r;
    g_s.lum[1] = g;
    g_s.lum[2] = b;
}

void MP_GetLumWeightPreset(int32_t type, float* r, float* g, float* b)
{
    static const float presets[3][3] = {
        {0.3333f, 0.3333f, 0.3333f}, {0.2125f, 0.7154f, 0.0721f}, {0.299f, 0.587f, 0.114f}};
    if (type < 1 || type > 3)
        return;
    // Types 1..3 map to rows 0..2 of the table above.
    const float* w = presets[type - 1];
    if (r)
        *r = w[0];
    if (g)
        *g = w[1];
    if (b)
        *b = w[2];
}

// ---------------------------------------------------------------------------
// Preview sizes
// ---------------------------------------------------------------------------
float MP_GetPreviewScalingFactor() { return g_s.previewScaling; }
void MP_SetPreviewScalingFactor(float f) { g_s.previewScaling = std::clamp(f, 0.0f, 1.0f); }
float MP_GetPreviewMegapixels() { return g_s.previewMegapixels; }
int32_t MP_GetPreviewReductionFactor() { return g_s.previewReduction; }

void MP_ReducePreviewSize(int32_t w, int32_t h, int32_t* outW, int32_t* outH)
{
    // When both sides are 249 or less, the reduction factor is left untouched and keeps its value
    // from the last larger preview.
    const bool tracked = w > 249 || h > 249;
    if (tracked)
        g_s.previewReduction = 1;
    // Halves both sides together until both fit the side and area limits. For example, 40000 x
    // 20000 becomes 20000 x 10000 (area 2e8) after one pass, with factor 2. Odd sides round down,
    // and the product is formed in 64 bits.
    while (w > 32767 || h > 32767 || int64_t(w) * int64_t(h) > 536870911) {
        w /= 2;
        h /= 2;
        if (tracked)
            g_s.previewReduction *= 2;
    }
    if (outW)
        *outW = w;
    if (outH)
        *outH = h;
}

// ---------------------------------------------------------------------------
// Exposure series and conversions
// ---------------------------------------------------------------------------
float MP_GetLatitudeExponent() { return g_s.latitudeExponent; }
float MP_GetGamma() { return g_s.gamma; }
void MP_SetGamma(float g) { g_s.gamma = std::clamp(g, 0.01f, 9.99f); }
int32_t MP_GetTM3d() { return g_s.tm3d; }
void MP_SetTM3d(int32_t v) { g_s.tm3d = std::max(0, v); }
MP_STORED_SETTING(MergeMode, int32_t, mergeMode)
float MP_GetMergeParameter() { return g_s.mergeParameter; }
void MP_SetMergeParameter(float x)
{
    g_s.mergeParameter = x < 0.0f ? 0.0f : (x > 31.0f ? 31.0f : x);
}
MP_STORED_SETTING(AlignRefine, int32_t, alignRefine)
MP_STORED_SETTING(DeGhostBitmapMode, int32_t, deGhostBitmapMode)
int32_t MP_GetDeGhostLocalMethod() { return g_s.deGhostLocalMethod; }

void MP_SetDeGhostLocalMethod(int32_t m)
{
    g_s.deGhostLocalMethod = m;
    std::printf("DeGhostLocalMethod: %d\n", m);
}

// ---------------------------------------------------------------------------
// Logging, files and program flags
// ---------------------------------------------------------------------------
MP_STORED_SETTING(TimingLog, int32_t, timingLog)
int32_t MP_GetCompressionLevel() { return g_s.compressionLevel; }
void MP_SetCompressionLevel(int32_t level) { g_s.compressionLevel = std::clamp(level, 0, 5); }
MP_STORED_SETTING(SideFileCompression, int32_t, sideFileCompression)
MP_STORED_SETTING(UndoSave, int32_t, undoSave)
MP_STORED_SETTING(RawDevelopmentMode, int32_t, rawDevelopmentMode)
MP_STORED_SETTING(SavePrompt, int32_t, savePrompt)
MP_STORED_SETTING(Multithreading, int32_t, multithreading)
MP_STORED_SETTING(MultiFileLoad, int32_t, multiFileLoad)
MP_STORED_SETTING(FilmTypPrePost, int32_t, filmTypPrePost)
MP_STORED_SETTING(AnimMode, int32_t, animMode)
MP_STORED_SETTING(UserAbort, int32_t, userAbort)
MP_STORED_SETTING(EditMode, int32_t, editMode)
MP_STORED_SETTING(Busy, int32_t, busy)
MP_STORED_SETTING(Cancel, int32_t, cancel)
MP_STORED_SETTING(BatchMode, int32_t, batchMode)
MP_STORED_SETTING(StencilActive, int32_t, stencilActive)
MP_STORED_SETTING(PanoramaImage, int32_t, panoramaImage)
MP_STORED_SETTING(DeNoiseShow, int32_t, deNoiseShow)
MP_STORED_SETTING(DeNoiseAutoStep, int32_t, deNoiseAutoStep)
MP_STORED_SETTING(ThumbnailMode, int32_t, thumbnailMode)
MP_STORED_SETTING(ThumbnailProgress, float, thumbnailProgress)
MP_STORED_SETTING(ThumbnailTime, float, thumbnailTime)

MP_STORED_SETTING(BrushShape, int32_t, brushShape)
MP_STORED_SETTING(WeightTieRule, int32_t, weightTieRule)
MP_STORED_SETTING(PreviewWarningMode, int32_t, previewWarningMode)
MP_STORED_SETTING(RotationSearch, int32_t, rotationSearch)

int32_t MP_GetPreviewSmoothing() { return 0; }
int32_t MP_GetHeatmapMode() { return 0; }
int32_t MP_GetGhostOptimizationState() { return 0; }

void MP_SetRadiusDisplay(int32_t on) { g_s.radiusDisplay = on; }
void MP_SetFloatImageSource(int32_t on) { g_s.floatImageSource = on; }
void MP_SetAnimSliderValue(float v) { g_s.animSliderValue = v; }
void MP_SetSliderPixelValue(float v) { g_s.sliderPixelValue = v; }
float MP_GetSliderPixelValue() { return g_s.sliderPixelValue; }
void MP_SetTextColor(int32_t rgb) { g_s.textColor = rgb; }
void MP_SetStyleShade(int32_t v) { g_s.styleShade = v; }
void MP_SetStyleColorMid(int32_t rgb) { g_s.styleColorMid = rgb; }
void MP_SetStyleColorDark(int32_t rgb) { g_s.styleColorDark = rgb; }
void MP_ResetHdrFlag() { g_s.hdrFlag = 0; }
void MP_SetPostProcessingActive(int32_t on) { g_s.postProcessingActive = on; }

// ---------------------------------------------------------------------------
// View colours
// ---------------------------------------------------------------------------
MP_STORED_SETTING(BackgroundColor, int32_t, backgroundColor)
void MP_SetFrameColor(int32_t rgb) { g_s.frameColor = rgb; }
// The stored frame colour goes through MP_DeriveFrameColor on every call; nothing derived is
// cached.
int32_t MP_GetFrameColor(int32_t type) { return MP_DeriveFrameColor(g_s.frameColor, type); }
int32_t MP_GetHighlightColor() { return MP_DeriveHighlightColor(g_s.backgroundColor); }
int32_t MP_GetBackgroundShade(int32_t percent)
{
    return MP_DeriveBackgroundShade(g_s.backgroundColor, percent);
}

// ---------------------------------------------------------------------------
// Progress value
// ---------------------------------------------------------------------------
void MP_SetProgress(float x)
{
    // Clamped first, then stored only when higher, so a later 0.4 after 0.6 leaves 0.6 until
    // MP_ResetProgress.
    x = std::clamp(x, 0.0f, 1.0f);
    if (x > g_progress)
        g_progress = x;
}

void MP_ResetProgress() { g_progress = 0.0f; }
float MP_GetProgress() { return std::clamp(g_progress, 0.0f, 1.0f); }

// ---------------------------------------------------------------------------
// Scratch buffer
// ---------------------------------------------------------------------------
void* MP_GetScratchBuffer(uint64_t bytes)
{
    // Reuses the existing block whenever it is large enough, so a request for fewer bytes, or zero
    // bytes, returns the larger block already held.
    if (g_scratch && g_scratchCapacity >= bytes)
        return g_scratch;
    // A block that is too small is freed before the new one is allocated, so its contents are not
    // carried over.
    MP_FreeScratchBuffer();
    // A zero request with no block held returns null. Sizes beyond size_t, which can occur where
    // size_t is 32 bits, also return null.
    if (bytes == 0 || bytes > uint64_t(SIZE_MAX))
        return nullptr;
    g_scratch = MP_AllocLarge(size_t(bytes));  // first touch in few faults
    // On failure the capacity stays 0, so the next call tries to allocate again.
    g_scratchCapacity = g_scratch ? bytes : 0;
    return g_scratch;
}

uint64_t MP_GetScratchBufferCapacity() { return g_scratchCapacity; }

void MP_FreeScratchBuffer()
{
    // std::free of null does nothing, so freeing twice, or before any allocation, only zeroes the
    // state again.
    std::free(g_scratch);
    g_scratch = nullptr;
    g_scratchCapacity = 0;
}
