// HDR merge weight maps: job context, the constant-weight kernel and the
// colour-mix kernel with its two float tables.
#include "MP_HDRWeights.h"

#include "MP_Kernels.h"
#include "MP_Runner.h"

// State of the running merge-weight kernel. MP_HDRBeginFrame replaces it whole at each kernel
// start.
SHDRJobContext g_hdrJob;
TaskFuncParams g_hdrTask;

namespace {

// Colour-mix tables with one float per 16-bit index; MP_calcPixelFastHDRrgrbgb points the context
// at them.
float s_mixPower[65536];
float s_mixDayNight[65536];

void HDRaverage_Rows(TaskFuncParams tfp)
{
    // Every output pixel gets the constant weight; the source plane is not read.
    const int64_t w = g_hdrJob.head.width;
    const uint16_t c = g_hdrJob.constantWeight;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        for (int64_t x = 0; x < w; ++x)
            out[x] = c;
    }
}

void FastHDRrgrbgb_Lut(TaskFuncParams tfp)
{
    const float W = g_hdrJob.W, dn = g_hdrJob.dn, bp = g_hdrJob.bp, g = g_hdrJob.g;
    for (int32_t i = tfp.begin; i < tfp.end; ++i) {
        const float l = MP_HDRLevel(i);
        // tableP weighs the colour contrast index, tableD = W(1 - |dn - l^g|) the luminance index.
        g_hdrJob.tableP[i] = MP_Pow(l, bp);
        const float d = 1.0f - MP_Fabs(dn - MP_Pow(l, g));
        g_hdrJob.tableD[i] = W * d;
    }
}

// Weighted sums can go below 0 with negative luminance controls or above 65535, so they are
// clamped here rather than masked as in the table kernels.
inline int32_t TableIndex(int64_t v) { return int32_t(v < 0 ? 0 : (v > 65535 ? 65535 : v)); }

void FastHDRrgrbgb_Rows(TaskFuncParams tfp)
{
    const MP_Params* p = g_hdrJob.head.params;
    const int64_t wr = MP_HDRFixedWeight(p->lumr, 16384.0f);
    const int64_t wg = MP_HDRFixedWeight(p->lumg, 16384.0f);
    const int64_t wb = MP_HDRFixedWeight(p->lumb, 16384.0f);
    const float* P = g_hdrJob.tableP;
    const float* D = g_hdrJob.tableD;
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        const uint16_t* in = g_hdrJob.head.source + int64_t(y) * w * 3;
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        for (int64_t x = 0; x < w; ++x) {
            const int64_t R = in[3 * x], G = in[3 * x + 1], B = in[3 * x + 2];
            const int64_t dRG = R > G ? R - G : G - R;
            const int64_t dRB = R > B ? R - B : B - R;
            const int64_t dGB = G > B ? G - B : B - G;
            // Each pairwise difference is weighted by the third channel's luminance weight.
            // Example: pure red (65535, 0, 0) gives dRG = dRB = 65535 and dGB = 0, so c = (65535
            // wb + 65535 wg) >> 14.
            const int32_t c = TableIndex((dRG * wb + dRB * wg + dGB * wr) >> 14);
            const int32_t L = TableIndex((R * wr + G * wg + B * wb) >> 14);
            const float v = P[c] * D[L];
            out[x] = MP_HDRStoreWeight(v);
        }
    }
}

}  // namespace

SHDRControls MP_ReadHDRControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0], params->p[2][0], params->p[3][0], params->p[5][0]};
}

// The context is built in a local and copied to g_hdrJob only after the frame checks pass. A fresh
// context also resets the table pointers and constantWeight, so callers set those after this
// returns.
MP_FrameStart MP_HDRBeginFrame(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p)
{
    SHDRJobContext c;
    const MP_FrameStart s = MP_BeginFrame(c.head, MP_FrameRows{}, w, h, src, dst, p);
    if (!s.run)
        return s;
    const SHDRControls controls = MP_ReadHDRControls(p);
    c.W = MP_HDRSeriesWeight(controls);
    // Power 0 gives bp = 1.991; power 1 gives 0.001.
    c.bp = (1.0f - controls.power) * 1.99f + 0.001f;
    c.dn = controls.dayNight;
    c.g = controls.exponent;
    g_hdrJob = c;
    // The task record is taken from the global head, after the assignment, not from the local.
    g_hdrTask = MP_FrameRecord(g_hdrJob.head);
    return s;
}

void MP_HDRRunRows(MP_TaskFunc worker, int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0)
        return;
    MP_RunRowBands(worker, g_hdrTask, w, h, -1);
}

int32_t MP_calcPixelHDRaverage(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                               MP_Params* p)
{
    const MP_FrameStart s = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!s.run)
        return s.result;
    // Example: weight 0.5 stores as trunc(0.5 * 65534 + 1) = 32768.
    g_hdrJob.constantWeight =
        MP_HDRStoreWeight(MP_ClampF(MP_ReadHDRControls(p).weight, 0.0f, 1.0f));
    MP_HDRRunRows(HDRaverage_Rows, w, h);
    return MP_SUCCESS;
}

int32_t MP_calcPixelFastHDRrgrbgb(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* p)
{
    const MP_FrameStart s = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!s.run)
        return s.result;
    // The pointers must be set before the table pass, which writes through them.
    g_hdrJob.tableP = s_mixPower;
    g_hdrJob.tableD = s_mixDayNight;
    MP_RunTablePass(FastHDRrgrbgb_Lut, g_hdrTask);
    MP_HDRRunRows(FastHDRrgrbgb_Rows, w, h);
    return MP_SUCCESS;
}
