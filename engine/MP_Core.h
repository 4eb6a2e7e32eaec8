// Core types of the engine: the kernel parameter block, the job context, the
// row-task record, result codes, calculation modes and the sample helpers
// every kernel uses.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Constants of the parameter block layout
// ---------------------------------------------------------------------------
#define MP_MAX_PARAMETER 11
#define MP_MAX_PARAMETERSETS 256
#define MP_MAX_GEOMETRYSETS 32
#define MP_MAX_KERNEL_HEIGHT 500

#define MP_MAX_HDR_KERNELSIZE 50
#define MP_MAX_TM_KERNELSIZE 500
#define MP_MAX_EH_KERNELSIZE 500
#define MP_MAX_BL_KERNELSIZE 500
#define MP_MAX_WH_KERNELSIZE 500
#define MP_MAX_LT_KERNELSIZE 50
#define MP_MAX_PA_KERNELSIZE 50
#define MP_MAX_CA_KERNELSIZE 30
#define MP_MAX_DN_KERNELSIZE 50
#define MP_MAX_RB_KERNELSIZE 200
#define MP_MAX_WARP_KERNELSIZE 500

// ---------------------------------------------------------------------------
// Result codes and calculation modes
// ---------------------------------------------------------------------------
enum EMPResult : int32_t {
    MP_SUCCESS = 0,
    MP_OUTOFMEMORY = -1,
    MP_ZEROPOINTER = -2,
    MP_NOSTRUCTURE = -3,      // alignment: no structure to align on
    MP_ALREADYMATCHING = -4,  // alignment: images already match
    MP_NOIMPROVEMENT = -5,    // alignment: no improvement found
    MP_OPENCLFAILED = -6,     // scheduler: a failed OpenCL call (internal only)
    MP_NOTBUILT = -7          // a kernel name whose implementation is not in this build
};

enum EMPCalcMode : int32_t {
    MP_CALCMODE_NONE = 0,
    MP_CALCMODE_CPU = 1,
    MP_CALCMODE_OPENCL_CPU = 2,
    MP_CALCMODE_OPENCL_GPU = 3
};

// ---------------------------------------------------------------------------
// The kernel parameter block: 13,760 bytes, shared byte for byte with the
// OpenCL program's struct Params.
// ---------------------------------------------------------------------------
#pragma pack(push, 1)
struct MP_Params {
    int32_t loopstep;
    float lumr;
    float lumg;
    float lumb;
    float lummin;
    float lummax;
    float previewscalingfactor;
    float kernel_exponent;
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int32_t panoramamode;
    int32_t geometry_needed;
    int32_t geometry_addidx[MP_MAX_GEOMETRYSETS];
    int32_t geometry_addam;
    int32_t geometry_subidx[MP_MAX_GEOMETRYSETS];
    int32_t geometry_subam;
    int32_t width;
    int32_t height;
    int32_t y_offset;
    float a[7];
    float b[7];
    float c[7];
    float d[7];
    float xp[7];
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    int16_t lx[2 * MP_MAX_KERNEL_HEIGHT + 1];
    int16_t lx_max;
    int32_t depthmapwidth;
    int32_t depthmapheight;
    uint8_t depthmap[4];  // unused slot; keeps the block at 13,760 bytes
};
#pragma pack(pop)

static_assert(sizeof(MP_Params) == 13760, "MP_Params must be 13,760 bytes");
static_assert(offsetof(MP_Params, panoramamode) == 56);
static_assert(offsetof(MP_Params, geometry_addidx) == 64);
static_assert(offsetof(MP_Params, geometry_addam) == 192);
static_assert(offsetof(MP_Params, geometry_subidx) == 196);
static_assert(offsetof(MP_Params, geometry_subam) == 324);
static_assert(offsetof(MP_Params, width) == 328);
static_assert(offsetof(MP_Params, y_offset) == 336);
static_assert(offsetof(MP_Params, a) == 340);
static_assert(offsetof(MP_Params, xp) == 452);
static_assert(offsetof(MP_Params, p) == 480);
static_assert(offsetof(MP_Params, lx) == 11744);
static_assert(offsetof(MP_Params, lx_max) == 13746);
static_assert(offsetof(MP_Params, depthmapwidth) == 13748);
static_assert(offsetof(MP_Params, depthmap) == 13756);

// ---------------------------------------------------------------------------
// Job context: the common head of the record each engine source file keeps
// once. Kernel families derive their own record from it and add the scalars,
// tables and planes their workers read.
// ---------------------------------------------------------------------------
struct SJobContext {
    int32_t width = 0;
    int32_t height = 0;
    int32_t radius = 0;
    int32_t loopstep = 0;
    float opacity = 1.0f;
    int32_t method = 0;
    int32_t geometrySet = 0;
    int32_t geometryRow = 0;
    MP_Params* params = nullptr;
    uint16_t* source = nullptr;
    uint16_t* destination = nullptr;
    uint16_t* third = nullptr;
    uint16_t* luminance = nullptr;
    uint16_t* mask = nullptr;
    uint16_t* original = nullptr;
};

// ---------------------------------------------------------------------------
// Row-task record: handed by value to every row worker.
// ---------------------------------------------------------------------------
struct TaskFuncParams {
    int32_t x0 = 0;     // first column (or first column of an interleaved slice)
    int32_t x1 = 0;     // end column, exclusive
    int32_t begin = 0;  // first row, table entry or table row
    int32_t end = 0;    // end of the slice, exclusive (Gauss table rows: inclusive)
    int32_t index = 0;  // slice or stream number
    int32_t spare0 = 0;
    int32_t spare1 = 0;
    int32_t spare2 = 0;
    MP_Params* params = nullptr;     // the block, or another record the pass needs
    SJobContext* context = nullptr;  // the file's job context
};

using MP_TaskFunc = void (*)(TaskFuncParams);

// Kernel entry: width, height, source, destination, source and destination
// bytes per pixel, parameter block. Returns MP_SUCCESS or MP_OUTOFMEMORY.
using MP_KernelEntry = int32_t (*)(int32_t, int32_t, uint16_t*, uint16_t*, int32_t, int32_t,
                                   MP_Params*);

// ---------------------------------------------------------------------------
// Samples and stores.
//
// A 16-bit sample becomes a float by multiplying with the single-precision
// constant 1/65535 (MP_INV65535). A float goes back to a sample as
// trunc(v * 65535) with the product taken in single precision and truncated
// toward zero, never rounded; MP_StoreSample clamps v to 0..1 first, and
// MP_StoreSampleUnclamped is for values the kernel knows to be in 0..1
// (weighted means of source colours). A pixel that passes through float
// unchanged can therefore come out one unit lower. Every kernel uses these.
// ---------------------------------------------------------------------------
constexpr float MP_INV65535 = 1.0f / 65535.0f;

inline float MP_SampleToFloat(uint16_t s) { return float(s) * MP_INV65535; }

inline uint16_t MP_StoreSampleUnclamped(float v) { return uint16_t(int32_t(v * 65535.0f)); }

// NaN (from a hostile control) stores as 0.
inline uint16_t MP_StoreSample(float v)
{
    v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return uint16_t(int32_t(v * 65535.0f));
}

// ---------------------------------------------------------------------------
// Float to integer, defined for every input. A control or header value read
// from a preset or project file may be NaN, infinite or huge, and converting
// such a value with int32_t(v) is undefined. These give int32_t(v) (truncation
// toward zero) for every value in range, saturate beyond it and turn NaN into
// the given neutral value; the clamped form then holds the result to lo..hi
// (the slider range of a count, radius or iteration number).
// ---------------------------------------------------------------------------
inline int32_t MP_FloatToInt(double v, int32_t nanValue = 0)
{
    if (!(v == v))
        return nanValue;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return int32_t(v);
}

inline int32_t MP_FloatToInt(float v, int32_t nanValue = 0)
{
    return MP_FloatToInt(double(v), nanValue);
}

inline int32_t MP_FloatToIntClamped(double v, int32_t lo, int32_t hi, int32_t nanValue)
{
    const int32_t i = MP_FloatToInt(v, nanValue);
    return i < lo ? lo : (i > hi ? hi : i);
}

// Size of an image in samples or bytes, computed in 64 bits.
inline size_t MP_PixelCount(int32_t w, int32_t h) { return size_t(int64_t(w) * int64_t(h)); }
