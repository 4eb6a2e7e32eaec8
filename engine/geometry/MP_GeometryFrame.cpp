// Frame of the geometry and lens kernels: entry checks, scratch output and
// copy-back.
#include "geometry/MP_GeometryFrame.h"

#include "MP_Frame.h"
#include "MP_State.h"

#include <cstring>

bool MP_GeometryAccepts(int32_t w, int32_t h, const uint16_t* src, const uint16_t* dst,
                        int32_t sbpp, int32_t dbpp, const MP_Params* params, int32_t* result)
{
    *result = MP_SUCCESS;
    // Null pointers are tested first, so a null image with a wrong pixel size still reports
    // MP_ZEROPOINTER.
    if (!src || !dst || !params)
        *result = MP_ZEROPOINTER;
    else if (sbpp != 6 || dbpp != 6)
        *result = MP_OUTOFMEMORY;
    else if (w >= 1 && h >= 1)
        return true;
    // An empty image (w or h below 1) ends here with MP_SUCCESS left in *result, so the entry
    // returns success having written nothing.
    return false;
}

SColourJobContext* MP_GeometryBeginJob(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src,
                                       uint16_t* dst, MP_Params* params, int32_t geometryRow,
                                       int32_t layerRow)
{
    // The context is reset in full because kernels reuse one static context across calls, so
    // nothing from the last job, such as a luminance plane pointer, carries over.
    c = SColourJobContext{};
    c.layerRow = layerRow;
    // The layout was checked by MP_GeometryAccepts before any work, so the
    // frame's own check is not asked for (the sizes it would read are 6).
    const MP_FrameRows rows = {layerRow, geometryRow, false};
    return MP_BeginFrame(c, rows, w, h, src, dst, 6, 6, params).run ? &c : nullptr;
}

uint16_t* MP_GetRemapScratch(int32_t w, int32_t h)
{
    // Six bytes per pixel, the size taken in 64 bits: a 40000 x 40000 image is 9.6e9 bytes, past
    // 32 bits.
    return static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 6));
}

void MP_RemapCopyBack(const uint16_t* scratch, uint16_t* dst, int32_t w, int32_t h)
{
    std::memcpy(dst, scratch, MP_PixelCount(w, h) * 6);
}

SColourJobContext* MP_GeometryBeginRemap(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src,
                                         MP_Params* params, int32_t geometryRow, int32_t layerRow)
{
    uint16_t* scratch = MP_GetRemapScratch(w, h);
    // Returns before the reset, so on failure the context keeps its old contents.
    if (!scratch)
        return nullptr;
    return MP_GeometryBeginJob(c, w, h, src, scratch, params, geometryRow, layerRow);
}

SColourJobContext* MP_GeometryEnter(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src,
                                    uint16_t* dst, int32_t sbpp, int32_t dbpp, MP_Params* params,
                                    int32_t geometryRow, int32_t layerRow, bool remap,
                                    int32_t* result)
{
    if (!MP_GeometryAccepts(w, h, src, dst, sbpp, dbpp, params, result))
        return nullptr;
    // A remap writes into the scratch buffer, and dst is touched only when MP_GeometryRunRemap
    // copies the result back.
    SColourJobContext* job =
        remap ? MP_GeometryBeginRemap(c, w, h, src, params, geometryRow, layerRow)
              : MP_GeometryBeginJob(c, w, h, src, dst, params, geometryRow, layerRow);
    // A missing scratch buffer and a failed frame both report MP_OUTOFMEMORY.
    if (!job)
        *result = MP_OUTOFMEMORY;
    return job;
}

int32_t MP_GeometryRunRemap(MP_TaskFunc plain, MP_TaskFunc blend, SColourJobContext& c,
                            uint16_t* dst, int32_t progressEvery)
{
    MP_ColourRunRows(plain, blend, c, progressEvery);
    // c.destination here is the scratch buffer that MP_GeometryBeginRemap placed in the context.
    MP_RemapCopyBack(c.destination, dst, c.width, c.height);
    return MP_SUCCESS;
}
