// Colour palette, colour spectrum and colour-space conversion kernels: each
// pixel recoloured from its own three channels.
//
// ColorPalette ("Farbpalette") and ColorSpectrum: rows 0..7 the band
// strengths red, orange, yellow, green, sky blue, royal blue, purple,
// magenta; layer row 8, geometry row 9. Both move the saturation of colours
// near each band's reference colour; the spectrum also moves the brightness
// the other way.
// ColorSpaceConversion: p[3][0..8] matrix A (into XYZ), p[4][0..8] matrix B
// (out of XYZ), in integer arithmetic with coefficients in units of 1/1024.
#include "MP_ColourPalette.h"

#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Runner.h"
#include "colour/MP_ColourFrame.h"
#include "colour/MP_HSV.h"
#include "effects/MP_EffectsFrame.h"

#include <cmath>

namespace {

constexpr int32_t kLayerRow = 8;
constexpr int32_t kGeometryRow = SColorPaletteControls::kGeometryRow;
constexpr int32_t kProgressEvery = 4;
// One band per control row 0..7, matching the eight strength slots f[0..7].
constexpr int32_t kBands = 8;

// Slots: f[0..7] band strengths s0..s7.
SColourJobContext g_job;

// The reference colour of a band, and the exponent n that sharpens its falloff.
struct SBand {
    float r, g, b;
    int32_t n;
};

// Entries with n = 12 fall through to the default case of BandPower, which gives x^12.
constexpr SBand kBandColours[kBands] = {
    {1.0f, 0.01f, 0.01f, 4}, {1.0f, 0.5f, 0.01f, 12}, {1.0f, 1.0f, 0.01f, 12},
    {0.01f, 1.0f, 0.01f, 3}, {0.01f, 1.0f, 1.0f, 7},  {0.01f, 0.01f, 1.0f, 2},
    {1.0f, 0.01f, 1.0f, 12}, {1.0f, 0.05f, 0.5f, 12},
};

// x^n by chained multiplications for the band exponents.
inline float BandPower(float x, int32_t n)
{
    // Exponents 2, 3, 4 and 7 have their own cases, and any other n gives x4 * x4 * x4.
    const float x2 = x * x;
    const float x4 = x2 * x2;
    switch (n) {
    case 2: return x2;
    case 3: return x2 * x;
    case 4: return x4;
    case 7: return x4 * x2 * x;
    default: return x4 * x4 * x4;
    }
}

// The palette effect of one pixel; Spectrum also moves the brightness.
template <bool Spectrum>
struct SPalette {
    float s[kBands];
    float ref[kBands][3];
    SPalette(const SColourJobContext& c, const MP_Params&)
    {
        for (int32_t k = 0; k < kBands; ++k) {
            s[k] = c.f[k];
            const MP_Float3 v =
                MP_Normalize3(kBandColours[k].r, kBandColours[k].g, kBandColours[k].b);
            ref[k][0] = v.x;
            ref[k][1] = v.y;
            ref[k][2] = v.z;
        }
    }
    float Weight(MP_RGB o) const
    {
        // The 0.001 offset keeps black from dividing by zero; black gives the equal direction
        // (0.577, 0.577, 0.577).
        const float rr = o.r + 0.001f, gg = o.g + 0.001f, bb = o.b + 0.001f;
        const float inv = 1.0f / std::sqrt(rr * rr + gg * gg + bb * bb);
        const float dr = rr * inv, dg = gg * inv, db = bb * inv;
        float W = 0.0f;
        for (int32_t k = 0; k < kBands; ++k) {
            // d is the L1 distance between the pixel direction and the band reference. 1 - d/3 is
            // 1 on a match.
            const float d =
                std::fabs(dr - ref[k][0]) + std::fabs(dg - ref[k][1]) + std::fabs(db - ref[k][2]);
            // Example: d = 0.3 gives 0.9, which becomes 0.28 for n = 12 but 0.81 for n = 2, so
            // bands with n = 12 reach less far. Each strength runs -1..1.
            W += s[k] * BandPower(1.0f - d * 0.3333f, kBandColours[k].n);
        }
        return W;
    }
    MP_RGB operator()(MP_RGB o) const
    {
        const float W = Weight(o);
        const MP_HSV c = MP_RGBToHSV(o);
        // The shift scales with the square root of the saturation: s = 0.25 and W = 0.4 give 0.45.
        // The lower bound of 0.001 keeps the saturation above zero.
        float S2 = c.s + std::sqrt(c.s) * W;
        S2 = S2 > 1.0f ? 1.0f : (S2 < 0.001f ? 0.001f : S2);
        float V2 = c.v;
        if constexpr (Spectrum) {
            // The brightness moves against the saturation: v = 0.8 and W = 0.4 give 0.6.
            V2 = c.v - 0.5f * W;
            V2 = V2 > 1.0f ? 1.0f : (V2 < 0.001f ? 0.001f : V2);
        }
        return MP_HSVSectorToRGB(c.h / 60.0f, S2, V2, o);
    }
};

void MP_calcPixelColorPalette_Rows1(TaskFuncParams t)
{
    MP_ColourPixelRows<SPalette<false>, true>(t);
}
void MP_calcPixelColorPalette_Rows2(TaskFuncParams t)
{
    MP_ColourPixelRows<SPalette<false>, false>(t);
}
void MP_calcPixelColorSpectrum_Rows1(TaskFuncParams t)
{
    MP_ColourPixelRows<SPalette<true>, true>(t);
}
void MP_calcPixelColorSpectrum_Rows2(TaskFuncParams t)
{
    MP_ColourPixelRows<SPalette<true>, false>(t);
}

// Shared by palette and spectrum: the geometry, then the job head, then the strengths, then the
// rows.
int32_t RunPalette(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params,
                   MP_TaskFunc plain, MP_TaskFunc blend)
{
    if (MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, kLayerRow);
    const SColorPaletteControls bands = MP_ReadColorPaletteControls(params);
    for (int32_t k = 0; k < kBands; ++k)
        c.f[k] = bands.band[k] * 2.0f - 1.0f;
    MP_ColourRunRows(plain, blend, c, kProgressEvery);
    return MP_SUCCESS;
}

// ---------------------------------------------------------------------------
// ColorSpaceConversion
// ---------------------------------------------------------------------------

// A matrix coefficient in units of 1/1024, truncated; held to +-2^24 (a
// factor of 16384) so that every sum fits in 64 bits.
inline int64_t Coefficient(float a)
{
    constexpr float kLimit = 16777216.0f;
    // Example: 0.4124 times 1024 is 422.3, which is truncated to 422.
    float v = a * 1024.0f;
    v = v > -kLimit ? v : -kLimit;  // NaN gives the lower limit
    v = v < kLimit ? v : kLimit;
    return int64_t(v);
}

void MP_calcPixelColorSpaceConversion_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    // The matrices are read again on every call, once per row band.
    const SColorSpaceConversionControls k = MP_ReadColorSpaceConversionControls(t.params);
    const int64_t* a = k.toXyz;
    const int64_t* b = k.fromXyz;
    const size_t n0 = size_t(t.begin) * c.width * 3, n1 = size_t(t.end) * c.width * 3;
    for (size_t i = n0; i < n1; i += 3) {
        const int64_t R = c.source[i], G = c.source[i + 1], B = c.source[i + 2];
        // Shifting by 8 leaves XYZ in units of a quarter sample. An identity matrix (1024 on the
        // diagonal) gives 4R.
        const int64_t xyz[3] = {(a[0] * R + a[1] * G + a[2] * B) >> 8,
                                (a[3] * R + a[4] * G + a[5] * B) >> 8,
                                (a[6] * R + a[7] * G + a[8] * B) >> 8};
        for (int32_t k = 0; k < 3; ++k) {
            // The second matrix multiplies by 1024 again: the identity gives s = 4096R, and
            // shifting by 12 returns R.
            const int64_t s = b[3 * k] * xyz[0] + b[3 * k + 1] * xyz[1] + b[3 * k + 2] * xyz[2];
            c.destination[i + k] =
                uint16_t(s < 0 ? 0 : (s >= (int64_t(1) << 28) ? 65535 : s >> 12));
        }
    }
}

}  // namespace

SColorPaletteControls MP_ReadColorPaletteControls(const MP_Params* params)
{
    SColorPaletteControls k;
    for (int32_t i = 0; i < kBands; ++i)
        k.band[i] = params->p[i][0];
    return k;
}

SColorSpaceConversionControls MP_ReadColorSpaceConversionControls(const MP_Params* params)
{
    SColorSpaceConversionControls k;
    for (int32_t i = 0; i < 9; ++i) {
        // Both matrices are read row by row from p[3] and p[4], nine coefficients each.
        k.toXyz[i] = Coefficient(params->p[3][i]);
        k.fromXyz[i] = Coefficient(params->p[4][i]);
    }
    return k;
}

int32_t MP_calcPixelColorPalette(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunPalette(w, h, src, dst, params, MP_calcPixelColorPalette_Rows2,
                      MP_calcPixelColorPalette_Rows1);
}

int32_t MP_calcPixelColorSpectrum(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunPalette(w, h, src, dst, params, MP_calcPixelColorSpectrum_Rows2,
                      MP_calcPixelColorSpectrum_Rows1);
}

int32_t MP_calcPixelColorSpaceConversion(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                         int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SColourJobContext& c = g_job;
    // The job head is reset with no layer or geometry set up, so each pixel is converted without
    // blending.
    c = SColourJobContext{};
    c.width = w;
    c.height = h;
    c.source = src;
    c.destination = dst;
    TaskFuncParams t;
    t.params = params;
    t.context = &c;
    MP_RunRowBands(MP_calcPixelColorSpaceConversion_Rows, t, w, h, -1);
    return MP_SUCCESS;
}
