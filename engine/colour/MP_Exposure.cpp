// Exposure kernels: re-exposure through a 16-bit power table
// (ReExposePicture) and a simulated over- or under-exposure by a power of
// the pixel's luminance (SyntheticExposePicture). No layer, geometry or
// mask; one row pass of N tasks, no progress.
//
// ReExposePicture: row 0 the present exposure position u0, row 1 the wanted
// position u1. SyntheticExposePicture: row 0 the position u.
#include "MP_Exposure.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Maths.h"
#include "MP_Runner.h"
#include "colour/MP_ColourFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Shared by both exposure kernels and overwritten by each call.
SColourJobContext g_job;

// Each pass gets a fresh task record pointing at the same job context and its params.
TaskFuncParams Record(SColourJobContext& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

// Slots: f[0] 1/a, f[1] b; table = the 16-bit table.
void ReExpose_Lut(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    // The exponent is b / a, since f[0] holds 1/a. Present 0.5 gives a = 1; wanted 0.25 gives b =
    // 1.25^1.3, about 1.337, so the table darkens.
    const double e = double(c.f[1] * c.f[0]);
    // The context holds the table as a const pointer; it is the buffer the entry allocated, so
    // writing through it is intended.
    auto* table = static_cast<uint16_t*>(const_cast<void*>(c.table));
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i) {
        const float v = float(std::pow(double(float(i) * MP_INV65535), e));
        // Positions of 1.5 and more give no finite exponent: hold to 0..1.
        table[i] = MP_StoreSampleUnclamped(MP_Clamp01(v));
    }
}

void ReExpose_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    const auto* __restrict table = static_cast<const uint16_t*>(c.table);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        // Every one of the width x 3 samples of a row is looked up directly, so each channel gets
        // the same curve.
        for (size_t i = 0; i < stride; ++i)
            d[i] = table[s[i]];
    }
}

// Slots: f[0] exponent e, f[1] offset o.
void SyntheticExpose_Lut(TaskFuncParams t)
{
    // The table holds u^(e - 1), so v x k gives l^e for a grey pixel. For e = 3 and l = 0.5, k =
    // 0.25 and the result is 0.125.
    const double e = double(static_cast<const SColourJobContext*>(t.context)->f[0]) - 1.0;
    float* table = MP_GetColourPowerTable();
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i)
        table[i] = float(std::pow(double(float(i) * MP_INV65535), e));
}

void SyntheticExpose_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    const float* table = MP_GetColourPowerTable();
    const float lr = t.params->lumr, lg = t.params->lumg, lb = t.params->lumb, o = c.f[1];
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB v = MP_LoadRGB(s);
            // The 0.001 keeps l above zero for black pixels.
            const float l = lr * v.r + lg * v.g + lb * v.b + 0.001f;
            const float k = table[MP_ColourIndex(l)];
            // Weights that reach entry 0 (infinite for e < 1) give NaN: 0.
            d[0] = MP_StoreSampleUnclamped(MP_Clamp01(v.r * k + o));
            d[1] = MP_StoreSampleUnclamped(MP_Clamp01(v.g * k + o));
            d[2] = MP_StoreSampleUnclamped(MP_Clamp01(v.b * k + o));
        }
    }
}

}  // namespace

// Exported names of the workers, which are the ones handed to the runner passes.
void MP_calcPixelReExposePicture_Lut(TaskFuncParams t) { ReExpose_Lut(t); }
void MP_calcPixelReExposePicture_Rows(TaskFuncParams t) { ReExpose_Rows(t); }
void MP_calcPixelSyntheticExposePicture_Lut(TaskFuncParams t) { SyntheticExpose_Lut(t); }
void MP_calcPixelSyntheticExposePicture_Rows(TaskFuncParams t) { SyntheticExpose_Rows(t); }

SReExposePictureControls MP_ReadReExposePictureControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0]};
}

SSyntheticExposePictureControls MP_ReadSyntheticExposePictureControls(const MP_Params* params)
{
    return {params->p[0][0]};
}

int32_t MP_calcPixelReExposePicture(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    SColourJobContext& c = g_job;
    // No curve or geometry row. When start.run is false, start.result is returned without any
    // pass.
    const MP_FrameStart start = MP_ColourBeginFrame(c, {-1, -1}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    const SReExposePictureControls k = MP_ReadReExposePictureControls(params);
    // Position 0.5 gives a = 1^1.3 = 1.
    const float a = MP_Pow(1.5f - k.present, 1.3f);
    const float b = MP_Pow(1.5f - k.wanted, 1.3f);
    // A per-call table, freed before return; allocation failure returns before any pass runs.
    auto* table = static_cast<uint16_t*>(std::malloc(MP_LUT_SIZE * sizeof(uint16_t)));
    if (!table)
        return MP_OUTOFMEMORY;
    c.f[0] = 1.0f / a;
    c.f[1] = b;
    c.table = table;
    MP_RunTablePass(MP_calcPixelReExposePicture_Lut, Record(c));
    MP_RunRowPass(MP_calcPixelReExposePicture_Rows, Record(c), w, h);
    // Cleared before the free, so g_job keeps no pointer to freed memory.
    c.table = nullptr;
    std::free(table);
    return MP_SUCCESS;
}

int32_t MP_calcPixelSyntheticExposePicture(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                           int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    SColourJobContext& c = g_job;
    const MP_FrameStart start = MP_ColourBeginFrame(c, {-1, -1}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    const float u = MP_ReadSyntheticExposePictureControls(params).position;
    float e, o;
    // Above 0.5: e falls to 1/3 and o rises to 0.5 at u = 1, brightening. Below: e rises to 3 and
    // o falls to -0.125 at u = 0. u = 0.5 gives e = 1 and o = 0, an identity.
    if (u > 0.5f) {
        const float g = (u - 0.5f) * 2.0f;
        e = 1.0f / (1.0f + 2.0f * g);
        o = 0.5f * g;
    } else {
        const float g = (0.5f - u) * 2.0f;
        e = 1.0f + 2.0f * g;
        o = -0.125f * g;
    }
    c.f[0] = e;
    c.f[1] = o;
    // The power table must be filled before the row pass reads it.
    MP_RunTablePass(MP_calcPixelSyntheticExposePicture_Lut, Record(c));
    MP_RunRowPass(MP_calcPixelSyntheticExposePicture_Rows, Record(c), w, h);
    return MP_SUCCESS;
}
