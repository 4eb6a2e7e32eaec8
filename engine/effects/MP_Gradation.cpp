// Gradation curve kernels: the pixel's luminance through a curve, applied as
// a gain to its colour, so the ratios between the channels stay.
//
// GradationLagrange ("Gradationskurve") and LogGradationLagrange: row 0
// curve, layer row 1, geometry row 2. AdjustLuminance ("Tonwerte
// justieren"): rows 0..7 the curve at x = 1/9 .. 8/9, layer row 8, geometry
// row 9. ColorGradation and LogColorGradation: rows 0, 1, 2 the red, green
// and blue curves, layer row 3, geometry row 4. The logarithmic kernels
// square their curve points in the caller's block first.
//
// Gain table entry i = curve(i / 65535) / (i / 65535), entry 0 = 0, in the
// engine's scratch buffer (three tables back to back for the colour
// kernels).
#include "MP_Gradation.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "effects/MP_EffectsFrame.h"
#include "image/MP_CachedTables.h"
#include "image/MP_SplineLut.h"

#include <cstdlib>

namespace {

constexpr uint64_t kTableBytes = uint64_t(MP_LUT_SIZE) * sizeof(float);

// Slots: table = the gain tables (one, or red, green, blue back to back);
// n[0] = 1 when the three colour tables are used; `original` the chroma map
// or null.
SColourJobContext g_job;

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

inline float* Tables(const SColourJobContext& c)
{
    return static_cast<float*>(const_cast<void*>(c.table));
}

// Curve values of entries [begin, end) into their gains.
void CurveToGain(float* table, int32_t begin, int32_t end)
{
    for (int32_t i = begin; i < end; ++i)
        table[i] = i == 0 ? 0.0f : table[i] / (float(i) * MP_INV65535);
}

void FillGain(float* table, const float* row, int32_t begin, int32_t end)
{
    MP_FillSplineLut(begin, end, table, row[0], row[2], row[4], row[6], row[8], row[10], row[1],
                     row[3], row[5], row[7], row[9], row[11]);
    CurveToGain(table, begin, end);
}

// Entries of a table task, held inside the table.
inline int32_t First(const TaskFuncParams& t) { return t.begin > 0 ? t.begin : 0; }
inline int32_t Last(const TaskFuncParams& t) { return t.end < MP_LUT_SIZE ? t.end : MP_LUT_SIZE; }

void MP_calcPixelGradationLagrange_Lut(TaskFuncParams t)
{
    FillGain(Tables(Ctx(t)), t.params->p[SGradationLagrangeControls::kCurveRow], First(t), Last(t));
}

void MP_calcPixelColorGradation_Lut(TaskFuncParams t)
{
    float* tables = Tables(Ctx(t));
    for (int32_t k = 0; k < 3; ++k)
        FillGain(tables + size_t(k) * MP_LUT_SIZE,
                 t.params->p[SColorGradationControls::kCurveRow + k], First(t), Last(t));
}

// The luminance index on the scale `full` (65535 for raw values, 1 for
// values on 0..1): the plain weights, or the pixel's chroma weights.
inline int32_t GainIndex(const MP_Params& p, const uint16_t* chroma, MP_RGB v, float full)
{
    const float L = MP_ToneLuminance(p, chroma, v);
    return MP_Low16(full == 1.0f ? L * 65535.0f : L);
}

inline float MinF(float a, float b) { return a < b ? a : b; }

// Rows of the gain kernels: one gain for all channels, or one per channel
// from the three tables; the plain worker on raw values, the blended one on
// 0..1 through the blend rule.
template <bool Blend>
void GainRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float* red = Tables(c);
    const bool colour = c.n[0] != 0;
    const float* green = colour ? red + MP_LUT_SIZE : red;
    const float* blue = colour ? red + 2 * MP_LUT_SIZE : red;
    const auto* chroma = c.original;
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const float full = Blend ? 1.0f : 65535.0f;
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        const uint16_t* w = chroma ? chroma + size_t(y) * stride : nullptr;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB v = Blend ? MP_LoadRGB(s) : MP_RGB{float(s[0]), float(s[1]), float(s[2])};
            float g = 1.0f;
            if constexpr (Blend) {
                g = MP_BlendGeometry(bs, x, y);
                if (g <= 0.0f) {
                    MP_StoreRGB(d, v);
                    continue;
                }
            }
            const int32_t i = GainIndex(*t.params, w ? w + 3 * size_t(x) : nullptr, v, full);
            const MP_RGB e = {MinF(v.r * red[i], full), MinF(v.g * green[i], full),
                              MinF(v.b * blue[i], full)};
            if constexpr (Blend) {
                MP_BlendStore(bs, v, e, g, d);
            } else {
                d[0] = MP_StoreRaw(e.r);
                d[1] = MP_StoreRaw(e.g);
                d[2] = MP_StoreRaw(e.b);
            }
        }
    }
}

void MP_calcPixelGradationLagrange_Rows1(TaskFuncParams t) { GainRows<true>(t); }
void MP_calcPixelGradationLagrange_Rows2(TaskFuncParams t) { GainRows<false>(t); }
void MP_calcPixelAdjustLuminance_Rows1(TaskFuncParams t) { GainRows<true>(t); }
void MP_calcPixelAdjustLuminance_Rows2(TaskFuncParams t) { GainRows<false>(t); }
void MP_calcPixelColorGradation_Rows1(TaskFuncParams t) { GainRows<false>(t); }
void MP_calcPixelColorGradation_Rows2(TaskFuncParams t) { GainRows<true>(t); }

// The curve of AdjustLuminance: ten points at x = k / 9 through 0, the
// eight sliders and 1, on the calling thread.
void FillLuminanceCurve(float* table, const SAdjustLuminanceControls& p)
{
    float xs[10], ys[10];
    for (int32_t k = 0; k < 10; ++k)
        xs[k] = float(k) / 9.0f;
    ys[0] = 0.0f;
    for (int32_t k = 0; k < 8; ++k)
        ys[k + 1] = p.level[k];
    ys[9] = 1.0f;
    MP_CalcSplineLut(0.0f, 1.0f, MP_LUT_SIZE - 1, table, 10, xs, ys);
    CurveToGain(table, 0, MP_LUT_SIZE);
}

enum class ELumaCurve { Spline, Sliders };

// The luminance-gain kernels: gain table in the scratch buffer, chroma map
// when the tone-mapping variant asks for it, then the rows.
int32_t RunLumaGain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                    MP_Params* params, ELumaCurve curve, int32_t layerRow, int32_t geometryRow)
{
    auto* table = static_cast<float*>(MP_GetScratchBuffer(kTableBytes));
    bool useChroma = false;
    uint16_t* chroma = table ? MP_TakeChromaMap(src, w, h, sbpp, dbpp, &useChroma) : nullptr;
    if (!table || !chroma) {
        std::free(chroma);
        return MP_OUTOFMEMORY;
    }
    if (MP_PrepareGeometry(w, h, geometryRow, params) != MP_SUCCESS) {
        std::free(chroma);
        return MP_OUTOFMEMORY;
    }
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, layerRow);
    c.table = table;
    if (curve == ELumaCurve::Spline) {
        MP_ColourRunTable(MP_calcPixelGradationLagrange_Lut, c);
        c.original = useChroma ? chroma : nullptr;
        MP_ColourRunRows(MP_calcPixelGradationLagrange_Rows2, MP_calcPixelGradationLagrange_Rows1,
                         c);
    } else {
        FillLuminanceCurve(table, MP_ReadAdjustLuminanceControls(params));
        c.original = useChroma ? chroma : nullptr;
        MP_ColourRunRows(MP_calcPixelAdjustLuminance_Rows2, MP_calcPixelAdjustLuminance_Rows1, c);
    }
    std::free(chroma);
    return MP_SUCCESS;
}

int32_t RunColourGain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params)
{
    auto* tables = static_cast<float*>(MP_GetScratchBuffer(3 * kTableBytes));
    if (!tables)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, SColorGradationControls::kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, 3);
    c.table = tables;
    c.n[0] = 1;
    MP_ColourRunTable(MP_calcPixelColorGradation_Lut, c);
    MP_ColourRunRows(MP_calcPixelColorGradation_Rows1, MP_calcPixelColorGradation_Rows2, c);
    return MP_SUCCESS;
}

// The logarithmic kernels square the twelve point values of their curve
// rows in the caller's block.
void SquareCurveRows(MP_Params* params, int32_t first, int32_t rows)
{
    for (int32_t r = first; r < first + rows; ++r)
        for (int32_t i = 0; i < 12; ++i)
            params->p[r][i] *= params->p[r][i];
}

}  // namespace

SAdjustLuminanceControls MP_ReadAdjustLuminanceControls(const MP_Params* params)
{
    SAdjustLuminanceControls k;
    for (int32_t i = 0; i < 8; ++i)
        k.level[i] = params->p[i][0];
    return k;
}

int32_t MP_calcPixelGradationLagrange(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunLumaGain(w, h, src, dst, sbpp, dbpp, params, ELumaCurve::Spline, 1,
                       SGradationLagrangeControls::kGeometryRow);
}

int32_t MP_calcPixelLogGradationLagrange(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                         int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SquareCurveRows(params, SGradationLagrangeControls::kCurveRow, 1);
    return RunLumaGain(w, h, src, dst, sbpp, dbpp, params, ELumaCurve::Spline, 1,
                       SGradationLagrangeControls::kGeometryRow);
}

int32_t MP_calcPixelAdjustLuminance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunLumaGain(w, h, src, dst, sbpp, dbpp, params, ELumaCurve::Sliders, 8,
                       SAdjustLuminanceControls::kGeometryRow);
}

int32_t MP_calcPixelColorGradation(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    return RunColourGain(w, h, src, dst, params);
}

int32_t MP_calcPixelLogColorGradation(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SquareCurveRows(params, SColorGradationControls::kCurveRow,
                    SColorGradationControls::kCurveRows);
    return RunColourGain(w, h, src, dst, params);
}
