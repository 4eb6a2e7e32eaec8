// Lookup-table workers of the bilateral colour-noise kernels: the gradation
// table from curve row 2, the reciprocal of a luminance difference and the
// power function of the strength.
#include "MP_DeNoiseBilateral.h"

#include "MP_Curves.h"
#include "denoise/MP_DifferenceTables.h"

#include <cmath>

namespace {

float g_reciprocal[MP_LUT_SIZE];

// The offset of the reciprocal range weight of the cloud and banding kernels
// (the single-precision value just above 0.01) and of the colour kernel.
constexpr float kCloudOffset = 0.010000001f;
constexpr float kColourOffset = 0.001f;

inline const SBilateralJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SBilateralJob*>(t.context);
}

inline float Reciprocal(int32_t d, float offset) { return 1.0f / (float(d) / 65535.0f + offset); }

// pow(i / 65535, e) in double precision, stored as float.
inline float Power(int32_t i, float e) { return float(std::pow(double(i) / 65535.0, double(e))); }

void FillReciprocal(int32_t begin, int32_t end)
{
    for (int32_t i = begin; i < end; ++i)
        g_reciprocal[i] = Reciprocal(i, kCloudOffset);
}

}  // namespace

float* MP_GetReciprocalTable() { return g_reciprocal; }

void MP_calcPixelColorClouds_Lut(TaskFuncParams t)
{
    MP_FillSplineLut_Rows(t);
    FillReciprocal(t.begin, t.end);
    const float e = 0.05f + 1.95f * Job(t).strength;
    float* fn = MP_GetFunctionTable();
    for (int32_t i = t.begin; i < t.end; ++i) {
        const float q = Power(i, e);
        fn[i] = q * q;
    }
}

void MP_calcPixelDeNoiseBanding_Lut(TaskFuncParams t)
{
    MP_FillSplineLut_Rows(t);
    FillReciprocal(t.begin, t.end);
    const float e = 0.05f + 1.45f * Job(t).strength;
    float* fn = MP_GetFunctionTable();
    for (int32_t i = t.begin; i < t.end; ++i)
        fn[i] = Power(i, e);
}

void MP_calcPixelDeNoiseColor_Lut(TaskFuncParams t)
{
    MP_FillSplineLut_Rows(t);
    float* table = MP_GetDifferenceReciprocalTable();
    for (int32_t i = t.begin; i < t.end; ++i)
        MP_SetDifferenceEntry(table, i, Reciprocal(i, kColourOffset));
}

void MP_calcPixelDeNoiseFlatten_Lut(TaskFuncParams t)
{
    MP_FillSplineLut_Rows(t);
    const float e = 0.01f + 1.49f * Job(t).strength;
    float* fn = MP_GetFunctionTable();
    for (int32_t i = t.begin; i < t.end; ++i)
        fn[i] = Power(i, e);
}
