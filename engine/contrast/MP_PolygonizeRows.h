// Row workers of the Polygonize kernel: paint every cell with its colour,
// bring back the luminance structure of the original, draw the cell outlines
// and blend the result into the image. The kernel fills an
// SPolygonizeRowsContext before each step and runs the worker over row bands;
// every worker writes only the rows [begin, end) of its task.
#pragma once

#include "MP_Core.h"

struct SPolygonizeRowsContext : SJobContext {
    float strength = 0.0f;                  // outline strength (Rows2), structure weight (Rows4)
    float outline[3] = {0.0f, 0.0f, 0.0f};  // outline colour R, G, B in 0..1 (Rows2)
    const int32_t* cells = nullptr;         // w x h cell indices, row by row (Rows2, Rows3)
};

// Cell fill: source pixel = R, G, B of the cell colour table entry (four
// 16-bit values per cell, the table in the third-image field).
void MP_calcPixelPolygonize_Rows3(TaskFuncParams t);
// Luminance structure: scales the destination pixel (cell colour) towards the
// luminance of the source pixel (original) by the strength; in place.
void MP_calcPixelPolygonize_Rows4(TaskFuncParams t);
// Cell outlines: mixes the outline colour into the source pixels whose
// 4-neighbourhood holds another cell; in place.
void MP_calcPixelPolygonize_Rows2(TaskFuncParams t);
// Final blend of the third image (result) over the source (original) into the
// destination by the layer type and opacity and the geometry sets of row 9.
void MP_calcPixelPolygonize_Rows1(TaskFuncParams t);
