// The entry frame of the kernels.
#include "MP_Frame.h"

#include "MP_Geometry.h"
#include "MP_Runner.h"

#include <cstring>

// Only the head is written. The method and opacity come from the layer row of the block through
// MP_GetBlendSetup, for this image size.
void MP_FrameFill(SJobContext& c, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                  MP_Params* params, int32_t layerRow)
{
    c.width = w;
    c.height = h;
    c.source = src;
    c.destination = dst;
    c.params = params;
    const MP_BlendSetup bs = MP_GetBlendSetup(params, layerRow, w, h);
    c.method = bs.method;
    c.opacity = bs.opacity;
}

MP_FrameStart MP_BeginFrame(SJobContext& c, const MP_FrameRows& rows, int32_t w, int32_t h,
                            uint16_t* src, uint16_t* dst, int32_t srcBpp, int32_t dstBpp,
                            MP_Params* params)
{
    // An empty image returns before the context is written or geometry is prepared.
    if (w <= 0 || h <= 0)
        return {false, MP_SUCCESS};
    // The size check comes before geometry preparation, so a rejected call leaves the block's
    // geometry sets unnormalised.
    if (rows.rgb48 && (srcBpp != 6 || dstBpp != 6))
        return {false, MP_OUTOFMEMORY};
    // Any failure of preparation, including MP_ZEROPOINTER for a null block, is reported as
    // MP_OUTOFMEMORY.
    if (rows.geometry >= 0 && MP_PrepareGeometry(w, h, rows.geometry, params) != MP_SUCCESS)
        return {false, MP_OUTOFMEMORY};
    MP_FrameFill(c, w, h, src, dst, params, rows.layer);
    return {true, MP_SUCCESS};
}

bool MP_FrameBlends(const SJobContext& c) { return MP_FrameBlendSetup(c, c.params).blends; }

void MP_FrameRunTable(MP_TaskFunc worker, SJobContext& c, int32_t entries)
{
    MP_RunTablePass(worker, MP_FrameRecord(c), entries);
}

void MP_FrameRunRows(MP_TaskFunc plain, MP_TaskFunc blend, SJobContext& c, int32_t progressEvery,
                     int32_t bandRows)
{
    // The worker is chosen once for the whole pass, not per band.
    MP_RunRowBands(MP_FrameBlends(c) ? blend : plain, MP_FrameRecord(c), c.width, c.height,
                   progressEvery, bandRows);
}

// Pixels are three uint16 channels, so a row is width x 3 elements. Where the geometry opacity is
// 0 or less, the original is stored unchanged; elsewhere the original and the effect are blended
// with that opacity.
void MP_FrameFinalBlend_Rows(TaskFuncParams t)
{
    const SJobContext& c = *t.context;
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, t.params);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * stride;
        const uint16_t* o16 = c.source + row;
        const uint16_t* e16 = c.third + row;
        uint16_t* d = c.destination + row;
        for (int32_t x = 0; x < c.width; ++x, o16 += 3, e16 += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(o16);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f)
                MP_StoreRGB(d, o);
            else
                MP_BlendStore(bs, o, MP_LoadRGB(e16), g, d);
        }
    }
}

void MP_FrameFinalBlend(SJobContext& c, int32_t progressEvery)
{
    if (MP_FrameBlends(c)) {
        MP_RunRowBands(MP_FrameFinalBlend_Rows, MP_FrameRecord(c), c.width, c.height,
                       progressEvery);
        return;
    }
    // Without blending, the effect in third becomes the output. memmove allows the two buffers to
    // overlap.
    if (c.third != c.destination)
        std::memmove(c.destination, c.third,
                     MP_PixelCount(c.width, c.height) * 3 * sizeof(uint16_t));
}
