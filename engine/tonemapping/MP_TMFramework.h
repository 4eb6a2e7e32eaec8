// Local tone mapping: the job context of the tone-mapping kernels, their
// tables, the window size rules, the luminance plane, tone compression and
// brightness damping, and the entry skeleton every windowed kernel runs.
//
// A windowed kernel compares each pixel's luminance with a bilateral mean of
// the luminance plane in a window around it. The kernel itself only supplies
// a mapping (MP_TMWorkers.h) and the settings of its entry (STMKernelSettings).
#pragma once

#include "MP_Blend.h"
#include "MP_Core.h"

#include <cstdint>

constexpr int32_t MP_TM_GEOMETRY_ROW = 7;
constexpr int32_t MP_TM_LAYER_ROW = 6;
constexpr int32_t MP_TM_CURVE_ROW = 5;
constexpr float MP_TM_DAMPING = 0.7f;
constexpr float MP_TM_EDGE_MIN = 0.001f;

// The controls of the windowed and iterated kernels, read once; each kernel
// maps the strength its own way.
struct STMControls {
    static constexpr int32_t kCurveRow = MP_TM_CURVE_ROW;
    static constexpr int32_t kGeometryRow = MP_TM_GEOMETRY_ROW;
    float radius;       // p[0][0], as given: MP_TMWindowSize holds the window to 1..500 (NaN: 1);
                        // also the chroma map's strength
    float strength;     // p[1][0], as given
    float compression;  // p[2][0] light compression, as given
};
STMControls MP_ReadTMControls(const MP_Params* params);

// The tone-mapping kernels' own job context (one kernel runs at a time).
struct STMJobContext : SJobContext {
    float strength = 0.0f;          // the kernel's mapping of p1
    float compression = 0.0f;       // light compression p2
    float weightFactor = 0.0f;      // factor of the weight table
    int32_t reach = 0;              // widest window row, |kx| <= reach
    bool variant = false;           // tone-mapping variant bits set: chroma image valid
    bool edgeProtect = false;       // tmedgeprotectmul >= 0.001
    uint16_t* chroma = nullptr;     // chroma image, 3 samples per pixel
    const int32_t* wrap = nullptr;  // panorama column table at column 0, else null
};

extern STMJobContext g_tmJob;
extern TaskFuncParams g_tmTask;

// Window radius K and loop step s of the block (K held to 1..500).
struct STMWindow {
    int32_t radius;
    int32_t step;
};
STMWindow MP_TMWindowSize(const MP_Params* params);

// Widest half-width of the rows -K..K of the block, held to K..500: the
// weight table and the panorama column table must reach that far.
int32_t MP_TMWindowReach(const MP_Params* params, int32_t radius);

// Engine tables of the tone-mapping file (65,536 floats each): reciprocal
// range weights R, square roots S, the mask curve C and the per-kernel table
// T (log-power, mean-gradient power or iteration gain).
const float* MP_TMRangeTable();
const float* MP_TMSqrtTable();
const float* MP_TMCurveTable();
float* MP_TMKernelTable();

// Table worker: entries [begin, end) of R, S and C (curve from row 5).
void MP_CalcTMTables_Lut(TaskFuncParams t);
// R, S, C and the mean-gradient power table Q (in the kernel table).
void MP_calcPixelTMlummeangrad_Lut(TaskFuncParams t);
// R, S, C and the log-power table T (in the kernel table).
void MP_calcPixelTMmeanlog_Lut(TaskFuncParams t);
// Single table steps for kernels that fill them in their own passes.
void MP_TMFillRange(int32_t begin, int32_t end);
void MP_TMFillCurve(int32_t begin, int32_t end, const MP_Params* params);

// Fills width, source, luminance plane and chroma image of the context and
// the plane itself: 14-bit weighted luminance, or the chroma-weighted form
// when the variant bits are set.
void MP_CalcTMLuminancePlane(int32_t w, int32_t h, const uint16_t* source, uint16_t* plane,
                             uint16_t* chroma, MP_Params* params);
void MP_CalcTMLuminancePlane_Rows(TaskFuncParams t);

// Stores K and f in the context and fills the weight table out to `reach`.
void MP_CalcTMGaussTable(int32_t radius, float factor, int32_t reach);

// Tone compression of the brightest pixels toward the power table.
MP_RGB MP_calcTMtonecompression(MP_RGB c, float lum0, float p2);
void MP_calcTMtonecompressionTo(const MP_RGB* c, MP_RGB* out, float lum0, float p2);

// Brightness damping by the result's luminance and dark/bright compression.
MP_RGB MP_calcTMdampdarkcompression(MP_RGB cb, MP_RGB ce, float lumr, float lumg, float lumb,
                                    float damping, float lum0);
void MP_calcTMdampdarkcompressionTo(const MP_RGB* cb, MP_RGB* ce, MP_RGB weights, float damping,
                                    float lum0);

// trunc(v) & 0xffff, defined for every float (a NaN counts as 0).
inline int32_t MP_TMWrapIndex(float v)
{
    if (!(v == v))
        return 0;
    v = v < -2147483520.0f ? -2147483520.0f : (v > 2147483520.0f ? 2147483520.0f : v);
    return int32_t(v) & 0xFFFF;
}

// trunc(v) held to 0..65535 (a NaN counts as 0).
inline int32_t MP_TMClampIndex(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : int32_t(v);
}

// trunc(weight x scale): a luminance weight in fixed point, bounded so the
// 64-bit sums stay defined (a NaN counts as 0).
inline int64_t MP_TMFixedWeight(float weight, float scale)
{
    float x = weight * scale;
    if (!(x == x))
        return 0;
    x = x < -1048576.0f ? -1048576.0f : (x > 1048576.0f ? 1048576.0f : x);
    return int64_t(x);
}

// Whether the chroma image holds a chroma map: the variant bits are set and
// one of them chooses a power (0x100..0x800), without which the map is not
// written and the plain luminance is used instead.
inline bool MP_TMChromaInUse(int32_t variant) { return variant > 0 && (variant & 0xF00) != 0; }

// Settings of one windowed kernel's entry.
struct STMKernelSettings {
    float strength = 0.0f;
    bool gaussian = false;       // f = 65535/(2K²), else 1/K²
    bool planeInScratch = true;  // luminance plane in the scratch block, else the chroma image
    bool workImage = false;      // write a scratch work image, copied at the end
    MP_TaskFunc tables[2] = {nullptr, nullptr};  // table passes in order
    MP_TaskFunc masked = nullptr;
    MP_TaskFunc plain = nullptr;
    MP_TaskFunc radius1 = nullptr;
};

// The entry skeleton: geometry, buffers, chroma map, luminance plane, weight
// table, table passes, power tables, row bands with progress after every
// band. -1 (destination untouched) for a missing buffer or an image that is
// not 6 bytes per pixel.
int32_t MP_RunTMKernel(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                       int32_t dstBpp, MP_Params* params, const STMKernelSettings& settings);

// The geometry, chroma, plane and table steps the entry and the iteration
// pass share; fills the context. Returns false when the panorama column
// table cannot be had (nothing written).
bool MP_PrepareTMPass(int32_t w, int32_t h, const uint16_t* src, uint16_t* dst, int32_t srcBpp,
                      int32_t dstBpp, MP_Params* params, uint16_t* plane, uint16_t* chroma,
                      float strength, bool gaussian, const MP_TaskFunc* tables, int32_t tableCount);

// Resets the context and task block and fills size, images, the block and
// the layer row (method held to 0..31, opacity p6[1] x 0.01).
void MP_StartTMJob(int32_t w, int32_t h, const uint16_t* src, uint16_t* dst, uint16_t* third,
                   MP_Params* params);

// The worker the framework chooses: masked, else radius 1 when K = 1, else
// plain.
MP_TaskFunc MP_ChooseTMWorker(const MP_Params* params, MP_TaskFunc masked, MP_TaskFunc plain,
                              MP_TaskFunc radius1);

// Releases the panorama column table of the last prepared pass.
void MP_ReleaseTMPass();
