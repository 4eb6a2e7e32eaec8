// Natural cubic spline through six curve points and the engine-wide curve
// tables (gradation table, function table).
#include "MP_Curves.h"

#include "MP_Runner.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared gradation table of 65,536 entries; MP_FillGradationTable fills it, and each worker writes
// only its own begin..end range.
float g_gradation[MP_LUT_SIZE];
float g_function[MP_LUT_SIZE];

// Coefficients at indices 1..6 (index 0 unused).
struct SSpline {
    float a[7] = {};
    float b[7] = {};
    float c[7] = {};
    float d[7] = {};
    float xp[7] = {};
};

// Two knot positions closer than this count as equal and are pushed apart by kKnotSeparation,
// which keeps the interval widths away from zero.
constexpr float kMinKnotGap = 1e-6f;
constexpr float kKnotSeparation = 0.001f;

// Knot positions -0.01, x2..x5, 1.01; a position that coincides with the one
// before it is moved kKnotSeparation to its right.
void SetKnots(SSpline& s, const float* x)
{
    s.xp[1] = -0.01f;
    s.xp[2] = x[1];
    s.xp[3] = x[2];
    s.xp[4] = x[3];
    s.xp[5] = x[4];
    s.xp[6] = 1.01f;
    // Runs left to right, so each knot is compared with its already moved neighbour: x2 = x3 = x4
    // = 0.5 become 0.5, 0.501 and 0.502.
    for (int i = 2; i <= 6; ++i)
        if (std::fabs(s.xp[i] - s.xp[i - 1]) < kMinKnotGap)
            s.xp[i] = s.xp[i - 1] + kKnotSeparation;
}

// x and y hold the six points (x[0] = x1 ... x[5] = x6). Curve points come
// from preset and project files: a point that is NaN or infinite reads as
// its even position 0.2 i with value 0; finite points pass unchanged (the
// clamped evaluation below holds whatever they give).
SSpline Coefficients(const float* rawX, const float* rawY)
{
    float x[6], y[6];
    for (int i = 0; i < 6; ++i) {
        x[i] = std::isfinite(rawX[i]) ? rawX[i] : 0.2f * float(i);
        y[i] = std::isfinite(rawY[i]) ? rawY[i] : 0.0f;
    }
    SSpline s;
    SetKnots(s, x);
    const float* xp = s.xp;
    float* a = s.a;
    // The curve passes through y1 at -0.01 and y6 at 1.01, so x1 and x6 never reach the knots.
    for (int i = 1; i <= 6; ++i)
        a[i] = y[i - 1];
    float T[7] = {}, Ta[7] = {}, Tl[7] = {}, Tu[7] = {}, Tz[7] = {};
    // T[i] is the width of segment i; the five widths feed the tridiagonal system for the
    // second-order coefficients c.
    for (int i = 1; i <= 5; ++i)
        T[i] = xp[i + 1] - xp[i];
    for (int i = 2; i <= 5; ++i)
        Ta[i] = 3.0f * (a[i + 1] * T[i - 1] - a[i] * (xp[i + 1] - xp[i - 1]) + a[i - 1] * T[i]) /
                (T[i] * T[i - 1]);
    // Tl[1] = 1 with Tu[1] = Tz[1] = 0 and c[6] = 0 set below give the natural end conditions,
    // zero curvature at both outer knots.
    Tl[1] = 1.0f;
    for (int i = 2; i <= 5; ++i) {
        Tl[i] = 2.0f * (xp[i + 1] - xp[i - 1]) - T[i - 1] * Tu[i - 1];
        // A zero pivot is replaced by 0.001, so the division below stays finite.
        if (Tl[i] == 0.0f)
            Tl[i] = 0.001f;
        Tu[i] = T[i] / Tl[i];
        Tz[i] = (Ta[i] - T[i - 1] * Tz[i - 1]) / Tl[i];
    }
    s.c[6] = 0.0f;
    // Back substitution runs from c[5] down to c[1]; b and d of each segment then follow from c
    // and the interval width.
    for (int j = 5; j >= 1; --j) {
        s.c[j] = Tz[j] - Tu[j] * s.c[j + 1];
        if (T[j] == 0.0f)
            T[j] = 0.001f;
        s.b[j] = (a[j + 1] - a[j]) / T[j] - T[j] * (s.c[j + 1] + 2.0f * s.c[j]) / 3.0f;
        s.d[j] = (s.c[j + 1] - s.c[j]) / (3.0f * T[j]);
    }
    return s;
}

float Evaluate(const SSpline& s, float x, bool clamp)
{
    // Chooses the last knot at or below x. A NaN x or an x below -0.01 uses segment 1; x at or
    // above 1.01 uses segment 6, whose b, c and d stay 0, so the value there is y6.
    int i = 1;
    for (int k = 2; k <= 6; ++k)
        if (x >= s.xp[k])
            i = k;
    const float t = x - s.xp[i];
    const float v = ((s.d[i] * t + s.c[i]) * t + s.b[i]) * t + s.a[i];
    if (!clamp)
        return v;
    // NaN (from near-coincident knots) gives 0.
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : (v == v ? v : 0.0f));
}

void FillTable(const SSpline& s, int32_t begin, int32_t end, float* table)
{
    // Entry i is evaluated at i / 65535, so entry 65535 reads x = 1.0 and entry 0 reads x = 0.
    const float step = 1.0f / 65535.0f;
    // The range is cut to the table, and begin >= end writes nothing.
    begin = std::max(begin, 0);
    end = std::min(end, MP_LUT_SIZE);
    for (int32_t i = begin; i < end; ++i)
        table[i] = Evaluate(s, float(i) * step, true);
}

// Entries of the gradation table from the curve row in spare0.
void GradationRowsWorker(TaskFuncParams t)
{
    // A curve row holds the six points interleaved as x, y pairs in columns 0..11.
    const float* row = t.params->p[t.spare0];
    const float x[6] = {row[0], row[2], row[4], row[6], row[8], row[10]};
    const float y[6] = {row[1], row[3], row[5], row[7], row[9], row[11]};
    FillTable(Coefficients(x, y), t.begin, t.end, g_gradation);
}

// Fills every entry with 1, the full effect, when there is no usable curve row.
void UnitRowsWorker(TaskFuncParams t)
{
    std::fill(g_gradation + t.begin, g_gradation + t.end, 1.0f);
}

}  // namespace

float MP_cubicSpline(float x, float x1, float x2, float x3, float x4, float x5, float x6, float y1,
                     float y2, float y3, float y4, float y5, float y6, int32_t clamp)
{
    const float xs[6] = {x1, x2, x3, x4, x5, x6};
    const float ys[6] = {y1, y2, y3, y4, y5, y6};
    return Evaluate(Coefficients(xs, ys), x, clamp != 0);
}

void MP_CalcSplineCoefficients(float x1, float x2, float x3, float x4, float x5, float x6, float y1,
                               float y2, float y3, float y4, float y5, float y6, MP_Params* params)
{
    if (!params)
        return;
    const float xs[6] = {x1, x2, x3, x4, x5, x6};
    const float ys[6] = {y1, y2, y3, y4, y5, y6};
    const SSpline s = Coefficients(xs, ys);
    // Index 0 of each array then gets zero coefficients and a knot at -0.02 in front of -0.01, and
    // index 6 keeps only a and its knot, matching the segment search above.
    std::copy(s.a, s.a + 7, params->a);
    std::copy(s.b, s.b + 7, params->b);
    std::copy(s.c, s.c + 7, params->c);
    std::copy(s.d, s.d + 7, params->d);
    std::copy(s.xp, s.xp + 7, params->xp);
    params->a[0] = params->b[0] = params->c[0] = params->d[0] = 0.0f;
    params->b[6] = params->c[6] = params->d[6] = 0.0f;
    params->xp[0] = -0.02f;
}

void MP_FillSplineLut(int32_t begin, int32_t end, float* table, float x1, float x2, float x3,
                      float x4, float x5, float x6, float y1, float y2, float y3, float y4,
                      float y5, float y6)
{
    if (!table)
        return;
    const float xs[6] = {x1, x2, x3, x4, x5, x6};
    const float ys[6] = {y1, y2, y3, y4, y5, y6};
    FillTable(Coefficients(xs, ys), begin, end, table);
}

void MP_FillSplineLut_Rows(TaskFuncParams t)
{
    // Sets the curve row to 2 and overrides whatever spare0 the caller passed.
    t.spare0 = 2;
    GradationRowsWorker(t);
}

void MP_FillGradationTable(MP_Params* params, int32_t row)
{
    TaskFuncParams t;
    t.params = params;
    t.spare0 = row;
    // A null block or a row outside 0..10 fills the whole table with 1 rather than reading out of
    // range.
    const bool valid = params && row >= 0 && row < MP_MAX_PARAMETER;
    MP_RunTablePass(valid ? GradationRowsWorker : UnitRowsWorker, t, MP_LUT_SIZE);
}

float* MP_GetGradationTable() { return g_gradation; }
float* MP_GetFunctionTable() { return g_function; }

void MP_FillSineTable_Lut(TaskFuncParams t)
{
    // The angle is formed in double from a float pi and stored as float; entry 16384 lands near a
    // quarter turn.
    constexpr double kValueScale = 65537.0 / 4294967296.0;  // the single-precision 1/65535
    constexpr float kPi = 3.1415927f;
    // The range is cut to the table, as in FillTable.
    const int32_t end = std::min(MP_LUT_SIZE, t.end);
    for (int32_t i = std::max(0, t.begin); i < end; ++i)
        g_function[i] = float(std::sin(double(i) * kValueScale * 2.0 * double(kPi)));
}
