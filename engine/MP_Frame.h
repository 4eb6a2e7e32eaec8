// The entry frame of the kernels: the start every entry makes (argument and
// size checks, geometry prepared, the head of its job context filled from
// the block) and its passes in the runner's order (table passes, row passes
// in bands with progress, the final blend through MP_Blend.h).
//
// An entry reads:
//
//     constexpr MP_FrameRows kRows = {kLayerRow, kGeometryRow};
//
//     int32_t MP_calcPixelMy(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
//                            int32_t sbpp, int32_t dbpp, MP_Params* params)
//     {
//         ... read the controls, take the buffers (MP_OUTOFMEMORY before any pass) ...
//         SMyJob& c = g_job;
//         c = SMyJob{};
//         const MP_FrameStart s = MP_BeginFrame(c, kRows, w, h, src, dst, sbpp, dbpp, params);
//         if (!s.run)
//             return s.result;
//         c.k = ...;                                          // the kernel's own fields
//         MP_FrameRunTable(MyTable_Lut, c);                   // table passes
//         MP_FrameRunRows(MyRows_Plain, MyRows_Blend, c);     // main pass in bands
//         return MP_SUCCESS;
//     }
//
// with the row workers written on the templates of MP_BlendRows.h.
#pragma once

#include "MP_Blend.h"
#include "MP_Core.h"

#include <cstdint>

// The rows of a kernel's block the frame reads: the layer combo (method in
// element 0, opacity in percent in element 1) and the geometry sets; -1 for
// a kernel without the row.
struct MP_FrameRows {
    int32_t layer = -1;
    int32_t geometry = -1;
    bool rgb48 = false;  // the workers read and write 6 bytes per pixel: other sizes fail
};

// What MP_BeginFrame decided: run the passes, or return `result` at once.
struct MP_FrameStart {
    bool run = false;
    int32_t result = MP_SUCCESS;
};

// Fills the head of a job context: width, height, source, destination,
// params, and the layer row's method (trunc of element 0; outside 0..31
// counts as 0) and opacity (element 1 x 0.01). Other fields are kept.
void MP_FrameFill(SJobContext& c, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                  MP_Params* params, int32_t layerRow);

// The start of an entry: an image without pixels returns MP_SUCCESS and
// touches nothing; bytes per pixel other than 6 return MP_OUTOFMEMORY for a
// kernel that says rgb48 (its intermediate images and final copy assume
// 6); geometry tables that cannot be had return MP_OUTOFMEMORY; otherwise
// the geometry of rows.geometry is prepared (when the kernel has the row),
// the head is filled (MP_FrameFill) and the passes may run.
MP_FrameStart MP_BeginFrame(SJobContext& c, const MP_FrameRows& rows, int32_t w, int32_t h,
                            uint16_t* src, uint16_t* dst, int32_t srcBpp, int32_t dstBpp,
                            MP_Params* params);

// The same for a kernel that does not look at the bytes per pixel.
inline MP_FrameStart MP_BeginFrame(SJobContext& c, const MP_FrameRows& rows, int32_t w, int32_t h,
                                   uint16_t* src, uint16_t* dst, MP_Params* params)
{
    return MP_BeginFrame(c, rows, w, h, src, dst, 6, 6, params);
}

// The task record of a context's passes: its params and the context.
inline TaskFuncParams MP_FrameRecord(SJobContext& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

// The blend values of a context for its workers: method and opacity from
// the head, geometry as prepared for the block and the context's size.
inline MP_BlendSetup MP_FrameBlendSetup(const SJobContext& c, const MP_Params* params)
{
    return MP_GetBlendSetupWith(params, c.width, c.height, c.method, c.opacity);
}

// Whether the blending worker is needed: method > 0, opacity < 1 or a
// geometry set prepared for this block and size.
bool MP_FrameBlends(const SJobContext& c);

// One table pass of `entries` entries in N tasks.
void MP_FrameRunTable(MP_TaskFunc worker, SJobContext& c, int32_t entries = 65536);

// The main pass in row bands: the blending worker when MP_FrameBlends, else
// the plain one; progress after every `progressEvery`-th band (negative:
// none), bands of `bandRows` rows per task.
void MP_FrameRunRows(MP_TaskFunc plain, MP_TaskFunc blend, SJobContext& c,
                     int32_t progressEvery = 1, int32_t bandRows = 64);

// Final-blend worker: original = source, effect = third, output =
// destination, rows [begin, end); the head's layer method and opacity and
// the prepared geometry mask. Geometry opacity 0 stores the original through
// the number format.
void MP_FrameFinalBlend_Rows(TaskFuncParams t);

// The final blend of a kernel that wrote its effect into c.third: the
// final-blend worker in bands when MP_FrameBlends, else a copy of third to
// the destination (when they differ).
void MP_FrameFinalBlend(SJobContext& c, int32_t progressEvery = -1);
