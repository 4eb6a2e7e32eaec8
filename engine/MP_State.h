// Engine state and settings: file-level values behind MP_Get/MP_Set
// accessors, the progress value, the scratch buffer and the global tables
// built at start-up. The random generators, timers, maths helpers and the
// alignment quality preset have headers of their own, included here so that
// one include gives a kernel all of the engine state.
#pragma once

#include "MP_Core.h"
#include "MP_Maths.h"
#include "MP_Random.h"
#include "MP_Timer.h"
#include "analysis/align/MP_AlignQuality.h"

#include <cstdint>

// Restores every setting below to its start value (called by MP_Init).
// The thread count, the random seed and the timer start are not settings
// in this sense and are left alone.
void MP_ResetSettings();

// The settings and the noise grid as they are now, put back whole by
// restore(): calculations made for other pictures than the document's (the
// image browser's previews) leave the document's values as they found them.
// The live state stays as it is when restored: the calculation modes, the
// device limits, the busy, cancel and abort flags and the preset
// thumbnails' progress.
class MP_KeptState
{
public:
    MP_KeptState();
    ~MP_KeptState();
    MP_KeptState(const MP_KeptState&) = delete;
    MP_KeptState& operator=(const MP_KeptState&) = delete;
    void restore() const;

private:
    struct SKept;
    SKept* m_pKept;
};

// Thread count (slices per pass); set by MP_Init, at least 1.
int32_t MP_GetThreadCount();
void MP_SetThreadCountInternal(int32_t n);  // used by MP_Init only

// Calculation modes and allocation limits.
EMPCalcMode MP_UI_GetCalcMode();
void MP_UI_SetCalcMode(int32_t mode);
EMPCalcMode MP_UI_GetCalcForceMode();
void MP_UI_SetCalcForceMode(int32_t mode);
double MP_UI_GetMaxMemAllocSize(int32_t mode);
void MP_UI_SetMaxMemAllocSize(int32_t mode, double bytes);
double MP_UI_GetMaxPictureSize(int32_t mode);

// Kernel settings the scheduler copies into the block.
int32_t MP_GetLoopstep();
float MP_GetKernelExponent();
void MP_SetKernelExponent(float e);
float MP_GetUnitKernelMultiplier();
void MP_SetUnitKernelMultiplier(float m);
float MP_GetLoopstepMultiplier();
void MP_SetLoopstepMultiplier(float m);
float MP_GetAnimCount();
void MP_SetAnimCount(float c);
int32_t MP_GetPanoramaMode();
void MP_SetPanoramaMode(int32_t on);
void MP_SetTMEdgeProtect(float x);
float MP_GetTMEdgeProtectMul();
float MP_GetTMEdgeProtectExp();
int32_t MP_GetTMVariant();
void MP_SetTMVariant(int32_t v);
int32_t MP_GetTonemappingMultipleMode();
void MP_SetTonemappingMultipleMode(int32_t m);
void MP_GetLumWeights(float* r, float* g, float* b);
void MP_SetLumWeights(float r, float g, float b);
// Preset luminance weights: 1 equal, 2 Rec. 709, 3 Rec. 601; other types
// write nothing. Null out-pointers are skipped.
void MP_GetLumWeightPreset(int32_t type, float* r, float* g, float* b);
int32_t MP_GetMaxPixelPerKernelPack();
void MP_SetMaxPixelPerKernelPack(int32_t n);

// Preview sizes.
float MP_GetPreviewScalingFactor();
void MP_SetPreviewScalingFactor(float f);  // clamped to 0..1
float MP_GetPreviewMegapixels();
int32_t MP_GetPreviewReductionFactor();
// Halves w and h while a side exceeds 32767 or w*h exceeds 536,870,911.
// The reduction factor restarts at 1 and is tracked only when a side is
// above 249.
void MP_ReducePreviewSize(int32_t w, int32_t h, int32_t* outW, int32_t* outH);

// Exposure series and conversions.
float MP_GetLatitudeExponent();
float MP_GetGamma();
void MP_SetGamma(float g);  // clamped to 0.01..9.99
int32_t MP_GetTM3d();
void MP_SetTM3d(int32_t v);  // negative values become 0
int32_t MP_GetMergeMode();
void MP_SetMergeMode(int32_t m);
float MP_GetMergeParameter();
void MP_SetMergeParameter(float x);  // clamped to 0..31
int32_t MP_GetAlignRefine();
void MP_SetAlignRefine(int32_t on);
int32_t MP_GetDeGhostBitmapMode();
void MP_SetDeGhostBitmapMode(int32_t m);
int32_t MP_GetDeGhostLocalMethod();
void MP_SetDeGhostLocalMethod(int32_t m);  // always prints the new value

// Logging, files and program flags.
int32_t MP_GetTimingLog();
void MP_SetTimingLog(int32_t on);
int32_t MP_GetCompressionLevel();
void MP_SetCompressionLevel(int32_t level);  // clamped to 0..5
int32_t MP_GetSideFileCompression();
void MP_SetSideFileCompression(int32_t on);
int32_t MP_GetUndoSave();
void MP_SetUndoSave(int32_t on);
int32_t MP_GetRawDevelopmentMode();
void MP_SetRawDevelopmentMode(int32_t on);
int32_t MP_GetSavePrompt();
void MP_SetSavePrompt(int32_t on);
int32_t MP_GetMultithreading();
void MP_SetMultithreading(int32_t on);
int32_t MP_GetMultiFileLoad();
void MP_SetMultiFileLoad(int32_t on);
int32_t MP_GetFilmTypPrePost();
void MP_SetFilmTypPrePost(int32_t on);
int32_t MP_GetAnimMode();
void MP_SetAnimMode(int32_t on);
int32_t MP_GetUserAbort();
void MP_SetUserAbort(int32_t on);
int32_t MP_GetEditMode();
void MP_SetEditMode(int32_t on);
int32_t MP_GetBusy();
void MP_SetBusy(int32_t on);
int32_t MP_GetCancel();
void MP_SetCancel(int32_t on);
int32_t MP_GetBatchMode();
void MP_SetBatchMode(int32_t on);
int32_t MP_GetStencilActive();
void MP_SetStencilActive(int32_t on);
int32_t MP_GetPanoramaImage();
void MP_SetPanoramaImage(int32_t on);
int32_t MP_GetDeNoiseShow();
void MP_SetDeNoiseShow(int32_t on);
int32_t MP_GetDeNoiseAutoStep();
void MP_SetDeNoiseAutoStep(int32_t v);
int32_t MP_GetThumbnailMode();
void MP_SetThumbnailMode(int32_t m);
float MP_GetThumbnailProgress();
void MP_SetThumbnailProgress(float f);
float MP_GetThumbnailTime();
void MP_SetThumbnailTime(float t);

// Values read only by the analysis and rendering services.
int32_t MP_GetBrushShape();
void MP_SetBrushShape(int32_t shape);
int32_t MP_GetWeightTieRule();
void MP_SetWeightTieRule(int32_t rule);
int32_t MP_GetPreviewWarningMode();
void MP_SetPreviewWarningMode(int32_t mode);
int32_t MP_GetRotationSearch();
void MP_SetRotationSearch(int32_t on);

// Getters without setter: always 0.
int32_t MP_GetPreviewSmoothing();
int32_t MP_GetHeatmapMode();
int32_t MP_GetGhostOptimizationState();

// Setters the GUI calls whose values nothing reads.
void MP_SetRadiusDisplay(int32_t on);
void MP_SetFloatImageSource(int32_t on);
void MP_SetAnimSliderValue(float v);
void MP_SetSliderPixelValue(float v);
float MP_GetSliderPixelValue();
void MP_SetTextColor(int32_t rgb);
void MP_SetStyleShade(int32_t v);
void MP_SetStyleColorMid(int32_t rgb);
void MP_SetStyleColorDark(int32_t rgb);
void MP_ResetHdrFlag();
void MP_SetPostProcessingActive(int32_t on);

// View colours (0xRRGGBB) and the colours derived from them.
int32_t MP_GetBackgroundColor();
void MP_SetBackgroundColor(int32_t rgb);
int32_t MP_GetFrameColor(int32_t type);
void MP_SetFrameColor(int32_t rgb);
int32_t MP_GetHighlightColor();
int32_t MP_GetBackgroundShade(int32_t percent);
// The derivations on given colours (the getters above apply them to the
// engine's colours).
int32_t MP_DeriveFrameColor(int32_t frame, int32_t type);
int32_t MP_DeriveHighlightColor(int32_t background);
int32_t MP_DeriveBackgroundShade(int32_t background, int32_t percent);

// Free-disk query of the file system holding `path`: total and free size in
// GiB; -1 for both when the query fails.
void MP_GetDiskSpace(const char* path, double* totalGiB, double* freeGiB);

// Progress value 0..1 (only raised by MP_SetProgress).
void MP_SetProgress(float x);
void MP_ResetProgress();
float MP_GetProgress();

// Grow-only scratch buffer shared by the kernels of one run.
void* MP_GetScratchBuffer(uint64_t bytes);
uint64_t MP_GetScratchBufferCapacity();
void MP_FreeScratchBuffer();

// Global tables, filled once by MP_Init.
const float* MP_GetExpTable();         // 65,536: exp(-i / 65535)
const float* MP_GetSqrtTable();        // 65,536: sqrt(i / 65535)
const float* MP_GetLog2Table();        // 65,536: log2(1 + i / 65535), entry 0 = 0.001
const float* MP_GetFourthRootTable();  // 65,536: (i / 65535)^0.25
const int16_t* MP_GetClampTable();     // index -65536..65535 (pointer at index 0)
void MP_BuildGlobalTables();
