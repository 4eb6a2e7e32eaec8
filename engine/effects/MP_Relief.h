// The relief family: an image lit as if its luminance were the height of a
// surface. The shared core (float luminance plane, footprint sums over the
// signed and absolute weight tables, light cosine), the power table worker
// and the float luminance plane worker, which the streak kernels use too.
#pragma once

#include "MP_Blend.h"
#include "MP_Core.h"

#include <cstdint>
#include <memory>

// Job context of the kernels that read a float luminance plane.
struct SFloatPlaneJobContext : SJobContext {
    float* plane = nullptr;  // width x height floats
};

// Rows [begin, end) of the float luminance plane from the context's source:
// ((wR R + wG G + wB B) >> 14) x (1/65535) with the 14-bit weights of
// t.params; only lumr, lumg and lumb of the block are read.
void MP_CalcLuminancePlaneFloat_Rows(TaskFuncParams t);

constexpr int32_t MP_RELIEF_MAX_RADIUS = 500;

// Job context of the relief kernels.
struct SReliefJobContext : SFloatPlaneJobContext {
    float light[3] = {0.0f, 0.0f, 0.1f};
    float lightLength = 0.1f;
    float exponent = 1.0f;          // e of the power table
    float slope = 1.0f;             // k
    float normalZ = 1.0f;           // z of the surface normal
    float tint = 0.0f;              // SoftRelief's tint amount
    float colour[3] = {};           // tint or reflector colour
    const int32_t* wrap = nullptr;  // panorama columns: wrap[x + kx + reach]
    int32_t reach = 0;              // widest footprint column offset
    MP_BlendSetup blend;            // layer method, opacity and geometry of the call
};

// Power table entries [begin, end) into the engine's power table:
// (1 + e/2) x float((i c)^e in double), e = the context's exponent.
void MP_CalcReliefPowerTable_Lut(TaskFuncParams t);
const float* MP_GetReliefPowerTable();

// Weight tables A (signed) and B = |A| for offsets -r..r, filled on the
// calling thread: Gaussian derivative sign(i) exp(-i²/r²) / (pi r²), or
// inverse distance sign(i) r / (|i| + 1).
enum class EReliefWeights { Gaussian, InverseDistance };
void MP_FillReliefWeights(int32_t r, EReliefWeights kind);

// Radius of a relief slider: trunc(u x 50 x previewscaling x unit
// multiplier), held to 1..500.
int32_t MP_ReliefRadius(float u, const MP_Params& p);

// Sets the light vector and its length.
void MP_SetReliefLight(SReliefJobContext& c, float x, float y, float z);

// The panorama column table of the context's footprint (null outside
// panorama mode): entries for x + kx in -reach .. width - 1 + reach, each
// the true modulo of the width. Allocated before the pass; false when it
// cannot be had.
bool MP_PrepareReliefWrap(SReliefJobContext& c, const MP_Params& p,
                          std::unique_ptr<int32_t[]>& wrap);

// Footprint slopes of pixel (x, y) around centre luminance L0 (slope factor
// of the context applied).
void MP_ReliefSlopes(const SReliefJobContext& c, const MP_Params& p, int32_t x, int32_t y, float L0,
                     float* gx, float* gy);

// |K| of the light against the normal (gx, gy, normalZ), held to 0..1.
float MP_ReliefCosine(const SReliefJobContext& c, float gx, float gy);

// The power table at |K|: index trunc(|K| 65535).
inline float MP_ReliefLightValue(float K)
{
    float k = K * 65535.0f;
    k = k > 0.0f ? k : 0.0f;
    k = k < 65535.0f ? k : 65535.0f;
    return MP_GetReliefPowerTable()[int32_t(k)];
}

// The light value of pixel (x, y) around centre luminance L0: slopes,
// cosine, power table.
inline float MP_ReliefLightAt(const SReliefJobContext& c, const MP_Params& p, int32_t x, int32_t y,
                              float L0)
{
    float gx, gy;
    MP_ReliefSlopes(c, p, x, y, L0, &gx, &gy);
    return MP_ReliefLightValue(MP_ReliefCosine(c, gx, gy));
}

// The float luminance plane pass of the context's source (T row tasks).
void MP_RunReliefPlane(SReliefJobContext& c);

// The relief row pass in bands with progress after every band: the
// blending worker when c.blend.blends, else the plain one.
void MP_RunReliefBands(SReliefJobContext& c, MP_TaskFunc plain, MP_TaskFunc blend);

// The start of every relief entry: the scratch plane, the geometry of
// `geometryRow`, the context head and blend set-up. MP_OUTOFMEMORY when the
// scratch buffer cannot be had.
int32_t MP_BeginRelief(SReliefJobContext& c, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                       MP_Params* params, int32_t layerRow, int32_t geometryRow);

// The relief kernels' controls, read once per run. A radius slider is not
// held here: MP_ReliefRadius holds the radius it gives to 1..500.

// LightTuner, WaxPaint and Plastics: radius, light sharpness and light
// position.
struct SReliefLightControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float radius;     // p[0][0], not held here
    float sharpness;  // p[1][0], not held
    float light[2];   // p[2][0], p[2][1], not held
};
SReliefLightControls MP_ReadReliefLightControls(const MP_Params* params);

// SoftRelief: relief against a smoothed luminance, tinted.
struct SSoftReliefControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 7;
    float radius;     // p[0][0], not held here
    float sharpness;  // p[1][0], not held
    float smoothing;  // p[2][0], not held
    float tint;       // p[3][0], not held
    float light[2];   // p[4][0], p[4][1], not held
    float colour[3];  // p[5][2], p[5][3], p[5][4], not held
};
SSoftReliefControls MP_ReadSoftReliefControls(const MP_Params* params);

// AddReflector: light position and reflector colour.
struct SAddReflectorControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    float light[2];   // p[0][0], p[0][1], not held
    float colour[3];  // p[1][2], p[1][3], p[1][4], not held
};
SAddReflectorControls MP_ReadAddReflectorControls(const MP_Params* params);
