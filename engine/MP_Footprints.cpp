// Kernel footprints: superquadric widths, loop step, the Gaussian weight
// table and the work split of the non-local-means family.
#include "MP_Curves.h"

#include "MP_NameMatch.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>

namespace {

// The weights sit in a square array; g_gaussCentre points at entry (RADIUS, RADIUS), so a weight
// is read as g_gaussCentre[dy * STRIDE + dx] with signed offsets dy and dx.
float g_gauss[MP_GAUSS_TABLE_STRIDE * MP_GAUSS_TABLE_STRIDE];
float* const g_gaussCentre =
    g_gauss + MP_GAUSS_TABLE_RADIUS * MP_GAUSS_TABLE_STRIDE + MP_GAUSS_TABLE_RADIUS;

// Shared by every row task of one fill; it is filled before the tasks start and RunGaussRows waits
// for them, so it is not changed while they read it.
SGaussJobContext g_gaussCtx;

// Exponential table index of s x q, held to 0..65535 (also for a negative or
// huge product, where int() would be undefined).
int32_t GaussIndex(float s, int32_t q)
{
    const float v = s * float(q);
    if (v >= 65535.0f)
        return 65535;
    return v > 0.0f ? int32_t(v) : 0;
}

// Slices of a table-row pass over -r..r with inclusive ends.
void RunGaussRows(TaskFuncParams tfp, int32_t r)
{
    // Table rows are numbered 0..2r and each slice [begin, end) is turned into the inclusive
    // offsets begin - r .. end - 1 - r; with r = 2, a slice [0, 3) covers dy = -2..0.
    const int32_t n = std::max(1, MP_GetThreadCount());
    const int32_t total = 2 * r + 1;
    int32_t begin = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t end = MP_SliceEnd(i, n, total);
        // Empty slices start no task, and taking the maximum for begin keeps the slices from
        // overlapping.
        if (begin < end) {
            tfp.begin = begin - r;
            tfp.end = end - 1 - r;
            tfp.index = i - 1;
            MP_RunTask(MP_FillGaussTable_Rows, tfp);
        }
        begin = std::max(begin, end);
    }
    // Waiting here means the table is complete when MP_FillGaussTable returns.
    MP_WaitForTasks();
}

struct SWorkSplitName {
    const char* name;
    bool uhd;
};

// Names that have a work split; the uhd flag chooses UHDSplit over HDSplit. A name that matches no
// entry gets 0.
const SWorkSplitName kWorkSplitNames[] = {
    {"MP_calcPixelDeNoiseHD", false},        {"MP_calcPixelDeNoiseLumHD", false},
    {"MP_calcPixelDeNoiseLumIterHD", false}, {"MP_calcPixelHDSharpen", false},
    {"MP_calcPixelHDLumSharpen", false},     {"MP_calcPixelDeNoiseLumUHD", true},
    {"MP_calcPixelUHDLumSharpen", true},
};

// The split halves for every two steps of q: q = 5 gives 16, and q = 9 or more gives 4.
int32_t HDSplit(int32_t q)
{
    if (q <= 2)
        return 64;
    if (q <= 4)
        return 32;
    if (q <= 6)
        return 16;
    if (q <= 8)
        return 8;
    return 4;
}

// With radius = q + 11, any q of 0 or more gives radius 11 or more and a split of 2; q = -6 gives
// radius 5 and 2 x 3 = 6, and q = -8 gives radius 3 and 8.
int32_t UHDSplit(int32_t q)
{
    const int32_t radius = q + 11;
    int32_t split = radius <= 3 ? 8 : 2;
    if (radius >= 4 && radius <= 6)
        split *= 3;
    else if (radius >= 7 && radius <= 10)
        split *= 2;
    return split;
}

}  // namespace

// Each weight is expTable[GaussIndex(s, dx^2 + dy^2)]. The task's dy range is clamped to -r..r, so
// a slice reaching past the radius writes nothing outside it.
void MP_FillGaussTable_Rows(TaskFuncParams t)
{
    const auto* c = static_cast<const SGaussJobContext*>(t.context);
    const int32_t r = std::clamp(c->radius, 0, MP_GAUSS_TABLE_RADIUS);
    const float s = c->gaussFactor;
    const float* expTable = MP_GetExpTable();
    const int32_t first = std::max(t.begin, -r);
    const int32_t last = std::min(t.end, r);
    for (int32_t dy = first; dy <= last; ++dy) {
        float* row = g_gaussCentre + dy * MP_GAUSS_TABLE_STRIDE;
        for (int32_t dx = -r; dx <= r; ++dx)
            row[dx] = expTable[GaussIndex(s, dy * dy + dx * dx)];
    }
}

// Only rows and columns -r..r are rewritten; entries outside the new radius keep the values of an
// earlier fill.
void MP_FillGaussTable(int32_t r, float s)
{
    r = std::clamp(r, 0, MP_GAUSS_TABLE_RADIUS);
    g_gaussCtx.radius = r;
    g_gaussCtx.gaussFactor = s;
    TaskFuncParams t;
    t.context = &g_gaussCtx;
    RunGaussRows(t, r);
}

float* MP_GetGaussTable() { return g_gaussCentre; }

// Writes a width for each row offset i, both at lx[MAX + i] and lx[MAX - i], following w = r x (1
// - (i/r)^(2/e))^(e/2) and forced to be odd. For example, r = 5, e = 2, i = 3 gives 5 x (1 - 0.6)
// = 2, which becomes 3. For r = 0 the single row has width 1. For r above the maximum, every width
// is 0 and lx_max is MAX + 1.
void MP_CalcKernelWidths(int32_t r, MP_Params* params)
{
    if (!params)
        return;
    std::fill(params->lx, params->lx + 2 * MP_MAX_KERNEL_HEIGHT + 1, int16_t(0));
    if (r > MP_MAX_KERNEL_HEIGHT) {
        params->lx_max = MP_MAX_KERNEL_HEIGHT + 1;
        return;
    }
    if (r < 0) {
        params->lx_max = 0;
        return;
    }
    // In double precision, so that whole widths (2 at r = 5, e = 2, dy = 3)
    // are not truncated to the number below.
    const double e = params->kernel_exponent;
    const double rd = double(r);
    const double denom = double(std::max(r, 1));
    int32_t widest = 0;
    for (int32_t i = 0; i <= r; ++i) {
        const double inner = 1.0 - std::pow(double(i) / denom, 2.0 / e);
        const double v = rd * std::pow(inner, e / 2.0);
        int32_t w = v >= 0.0 && v <= rd ? int32_t(v) : 0;  // also for a degenerate exponent
        if (w % 2 == 0)
            ++w;
        params->lx[MP_MAX_KERNEL_HEIGHT + i] = int16_t(w);
        params->lx[MP_MAX_KERNEL_HEIGHT - i] = int16_t(w);
        widest = std::max(widest, w);
    }
    params->lx_max = int16_t(widest);
}

int32_t MP_calcLoopstep(int32_t loopstep, int32_t kernelsize, float divisor)
{
    // int(divisor) would be 0 (or negative, or undefined) below 1.
    const int32_t d = divisor >= 1.0f && divisor < 2147483648.0f ? int32_t(divisor) : 1;
    // For example, loopstep 1, kernelsize 9 and divisor 2.7 give 1 + 9 / 2 = 5.
    return loopstep + kernelsize / d;
}

int32_t MP_GetKernelWorkSplit(const char* name, const MP_Params* params)
{
    if (!params)
        return 0;
    const SWorkSplitName* entry = MP_FindLastKernelMatch(name, kWorkSplitNames);
    if (!entry)
        return 0;
    // q = trunc(p[1][0] x 9 + 0.1). A control of 0.5 gives 4.6, so q = 4 and the HD split is 32.
    // The 0.1 keeps a value such as 3/9, whose product lands just under 3, from being truncated to
    // 2. The range check keeps the int conversion defined.
    const float qf = params->p[1][0] * 9.0f + 0.1f;
    const int32_t q = qf > -1e6f && qf < 1e6f ? int32_t(qf) : 0;
    return entry->uhd ? UHDSplit(q) : HDSplit(q);
}
