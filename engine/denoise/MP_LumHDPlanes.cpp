// Float planes and tables of the luminance non-local-means family.
#include "MP_LumHDPlanes.h"

#include "MP_Curves.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills entries [begin, end) of both tables, with the range cut to 0..MP_LUT_SIZE; an empty or
// inverted range writes nothing.
void FillTables(const TaskFuncParams& t, int32_t curveRow)
{
    const auto* c = static_cast<const SLumHDJobContext*>(t.context);
    const int32_t begin = std::max(0, t.begin);
    const int32_t end = std::min(MP_LUT_SIZE, t.end);
    if (begin >= end)
        return;
    float* fn = MP_GetFunctionTable();
    const float step = MP_INV65535;
    const float invH2 = 1.0f / (c->strength * c->strength);
    for (int32_t i = begin; i < end; ++i) {
        const float x = float(i) * step;
        // Entry i holds the similarity weight at distance x = i/65535; with strength h = 0.1,
        // index 6554 (x ≈ 0.1) gives about exp(-1).
        fn[i] = std::exp(-(x * x) * invH2);
    }
    // Holds the row index inside the parameter rows before it is read.
    curveRow = std::clamp(curveRow, 0, MP_MAX_PARAMETER - 1);
    const float* r = t.params->p[curveRow];
    // The curve row's even entries are passed first, then its odd ones.
    MP_FillSplineLut(begin, end, MP_GetGradationTable(), r[0], r[2], r[4], r[6], r[8], r[10], r[1],
                     r[3], r[5], r[7], r[9], r[11]);
}

}  // namespace

void MP_calcPixelHDLumSharpen_Rows7(TaskFuncParams t)
{
    const auto* c = static_cast<const SLumHDJobContext*>(t.context);
    const float wr = t.params->lumr, wg = t.params->lumg, wb = t.params->lumb;
    const size_t w = size_t(c->width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c->source + size_t(y) * w * 3;
        SLumHDPixel* d = c->planes + size_t(y) * w;
        for (size_t x = 0; x < w; ++x) {
            const float r = MP_SampleToFloat(s[3 * x]);
            const float g = MP_SampleToFloat(s[3 * x + 1]);
            const float b = MP_SampleToFloat(s[3 * x + 2]);
            // Each record keeps the colour in 0..1 and its luminance from the block's weights.
            d[x] = {r, g, b, wr * r + wg * g + wb * b};
        }
        // The luminance is copied into a contiguous plane so that neighbouring candidates load as
        // one vector.
        if (c->luma) {
            float* l = c->luma + size_t(y) * w;
            for (size_t x = 0; x < w; ++x)
                l[x] = d[x].l;
        }
    }
}

uint64_t MP_LumHDBlockRecords(uint64_t pixels)
{
    constexpr uint64_t kPerRecord = sizeof(SLumHDPixel) / sizeof(float);
    constexpr uint64_t kPadRecords = (MP_LUMHD_LUMA_PAD + kPerRecord - 1) / kPerRecord;
    // The block is about 5/4 of pixels records; this bound keeps its byte count within 64 bits.
    // Example: 100 pixels give 100 + 25 + 2 = 127 records.
    if (pixels > (UINT64_MAX / sizeof(SLumHDPixel) - kPadRecords - 1) / 5 * 4)
        return UINT64_MAX;
    return pixels + (pixels + kPerRecord - 1) / kPerRecord + kPadRecords;
}

void MP_calcPixelDeNoiseLumHD_Lut(TaskFuncParams t)
{
    FillTables(t, static_cast<const SLumHDJobContext*>(t.context)->curveRow);
}

void MP_calcPixelHDLumSharpen_Lut(TaskFuncParams t) { FillTables(t, 2); }

void MP_calcPixelMaskHDLumSharpen_Lut(TaskFuncParams t) { FillTables(t, 7); }
