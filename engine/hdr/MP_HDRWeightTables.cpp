// HDR merge weight maps looked up in a 65,536-entry table of merge weights:
// entropy, channel-maximum entropy, absolute distance (luminance and
// channel maximum) and distance.
#include "MP_HDRWeights.h"

#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"

namespace {

using Measure = float (*)(int32_t i);

// Entry i is (1 - |dn - m|) * g * W * |1 - m| with m = l(i)^g. At i = 65535 the level rounds to 1,
// so m is 1, the spread term is 0 and the entry stores as the floor value 1.
float EntropyMeasure(int32_t i)
{
    const float m = MP_Pow(MP_HDRLevel(i), g_hdrJob.g);
    const float dayNight = 1.0f - MP_Fabs(g_hdrJob.dn - m);
    const float gw = g_hdrJob.g * g_hdrJob.W;
    const float spread = gw * MP_Fabs(1.0f - m);
    return dayNight * spread;
}

float MaxEntropyMeasure(int32_t i)
{
    // The level maps onto about 0.001/65535 .. 0.999, so the base stays above 0 at i = 0 and the
    // log2 below stays finite.
    const float x = (float(i) * 0.999f + 0.001f) * MP_INV65535;
    const float m = MP_Pow(x, g_hdrJob.g);
    // The entropy term e = -m log2 m; the day/night factor is measured against e itself, not
    // against the level.
    const float e = -m * MP_Log2(m);
    const float dayNight = 1.0f - MP_Fabs(g_hdrJob.dn - e);
    const float ed = e * dayNight;
    return g_hdrJob.W * ed;
}

float AbsDistMeasure(int32_t i)
{
    // Example with dn = 0: centre is 1, so the entry is W(1 - l) * g(1 - l) = W g (1 - l)^2 for l
    // in 0..1.
    const float l = MP_HDRLevel(i);
    const float dn = g_hdrJob.dn;
    const float dayNight = g_hdrJob.W * (1.0f - MP_Fabs(dn - l));
    const float centre = dn * 0.5f + 1.0f;
    const float dist = g_hdrJob.g * MP_Fabs(centre - l);
    return dayNight * (dist / centre);
}

float DistanceMeasure(int32_t i)
{
    const float m = MP_Pow(MP_HDRLevel(i), g_hdrJob.g);
    // near runs from 1 at m = 0 or m = 1 to 2 at m = 0.5, so log2(near) runs 0..1 and peaks at the
    // mid level before it is raised to bp.
    const float near = (1.0f - 2.0f * MP_Fabs(0.5f - m)) + 1.0f;
    const float q = MP_Pow(MP_Log2(near), g_hdrJob.bp);
    const float dayNight = 1.0f - MP_Fabs(g_hdrJob.dn - q);
    const float qd = q * dayNight;
    return g_hdrJob.W * qd;
}

// Each table task fills only its own index range [begin, end) of the shared table. F reads g, W,
// dn and bp as MP_HDRBeginFrame set them.
template <Measure F>
void FillTable(TaskFuncParams tfp)
{
    uint16_t* T = g_hdrJob.table;
    for (int32_t i = tfp.begin; i < tfp.end; ++i)
        T[i] = MP_HDRStoreWeight(F(i));
}

// Table lookup by the 14-bit luminance index, taken modulo 65536.
void LuminanceLookup_Rows(TaskFuncParams tfp)
{
    const MP_Params* p = g_hdrJob.head.params;
    // The weights are 14-bit fixed point; the >> 14 below divides by 16384.
    const int64_t wr = MP_HDRFixedWeight(p->lumr, 16383.0f);
    const int64_t wg = MP_HDRFixedWeight(p->lumg, 16383.0f);
    const int64_t wb = MP_HDRFixedWeight(p->lumb, 16383.0f);
    const uint16_t* T = g_hdrJob.table;
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        const uint16_t* in = g_hdrJob.head.source + int64_t(y) * w * 3;
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        for (int64_t x = 0; x < w; ++x) {
            const int64_t s = in[3 * x] * wr + in[3 * x + 1] * wg + in[3 * x + 2] * wb;
            // With weights summing to about 1 the shift gives roughly the weighted level. The mask
            // wraps negative sums and sums past 65535 into the table instead of reading outside
            // it.
            out[x] = T[(s >> 14) & 0xFFFF];
        }
    }
}

// Shared table kernel: begin the frame, take the table from the scratch
// block, fill it with the measure, then look every pixel up.
int32_t RunTableKernel(MP_TaskFunc lut, MP_TaskFunc rows, int32_t w, int32_t h, uint16_t* src,
                       uint16_t* dst, MP_Params* p)
{
    // An image that the frame checks reject returns its result before any table memory is taken.
    const MP_FrameStart s = MP_HDRBeginFrame(w, h, src, dst, p);
    if (!s.run)
        return s.result;
    // One 16-bit entry for every 16-bit index, taken from the scratch block.
    g_hdrJob.table = static_cast<uint16_t*>(MP_GetScratchBuffer(65536 * sizeof(uint16_t)));
    if (!g_hdrJob.table)
        return MP_OUTOFMEMORY;
    // The table pass must finish before the row pass, because the lookups may read any entry.
    MP_RunTablePass(lut, g_hdrTask);
    MP_HDRRunRows(rows, w, h);
    return MP_SUCCESS;
}

}  // namespace

// Shared by the luminance and the channel-maximum absolute-distance kernels.
void MP_calcPixelFastHDRabsdist_Lut(TaskFuncParams tfp) { FillTable<AbsDistMeasure>(tfp); }

void MP_calcPixelFastHDRmaxentropy_Rows(TaskFuncParams tfp)
{
    const uint16_t* T = g_hdrJob.table;
    const int64_t w = g_hdrJob.head.width;
    for (int32_t y = tfp.begin; y < tfp.end; ++y) {
        const uint16_t* in = g_hdrJob.head.source + int64_t(y) * w * 3;
        uint16_t* out = g_hdrJob.head.destination + int64_t(y) * w;
        for (int64_t x = 0; x < w; ++x) {
            // The channel maximum is itself the table index, so no luminance weights are read.
            uint16_t m = in[3 * x] > in[3 * x + 1] ? in[3 * x] : in[3 * x + 1];
            m = m > in[3 * x + 2] ? m : in[3 * x + 2];
            out[x] = T[m];
        }
    }
}

int32_t MP_calcPixelFastHDRentropy(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                   int32_t, MP_Params* p)
{
    return RunTableKernel(FillTable<EntropyMeasure>, LuminanceLookup_Rows, w, h, src, dst, p);
}

int32_t MP_calcPixelFastHDRmaxentropy(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                      int32_t, MP_Params* p)
{
    return RunTableKernel(FillTable<MaxEntropyMeasure>, MP_calcPixelFastHDRmaxentropy_Rows, w, h,
                          src, dst, p);
}

int32_t MP_calcPixelFastHDRabsdist(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                   int32_t, MP_Params* p)
{
    return RunTableKernel(MP_calcPixelFastHDRabsdist_Lut, LuminanceLookup_Rows, w, h, src, dst, p);
}

int32_t MP_calcPixelFastHDRrgbabsdist(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                      int32_t, MP_Params* p)
{
    // The absdist table, looked up by each pixel's channel maximum instead of its weighted
    // luminance.
    return RunTableKernel(MP_calcPixelFastHDRabsdist_Lut, MP_calcPixelFastHDRmaxentropy_Rows, w, h,
                          src, dst, p);
}

int32_t MP_calcPixelFastHDRdistance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                    int32_t, MP_Params* p)
{
    return RunTableKernel(FillTable<DistanceMeasure>, LuminanceLookup_Rows, w, h, src, dst, p);
}
