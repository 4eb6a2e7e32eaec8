// Resampling of an image region to another size: unscaled copy, bilinear
// interpolation (reductions below 2) or box averaging, single-threaded or on
// the row tasks; the bilinear resampler of 16-bit planes; the fit ratio of two
// sizes.
//
// Region arguments, in this order: target width and height, destination row
// width (pixels per destination row, so a target can be written into a
// larger image), source width and height, the region x0, y0, x1, y1 in
// source pixels (x1, y1 exclusive), source, destination. Target pixel (i, j)
// maps to the source position x0 + i * sx, y0 + j * sy with
// sx = (x1 - x0) / target width and sy = (y1 - y0) / target height: the top
// left of its footprint.
#pragma once

#include <cstdint>

void MP_UI_zoomPreviewPicture(float targetWidth, float targetHeight, float destinationRowWidth,
                              float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                              float y1, const uint16_t* source, uint16_t* destination);
void MP_UI_zoomPreviewPictureMT(float targetWidth, float targetHeight, float destinationRowWidth,
                                float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                                float y1, const uint16_t* source, uint16_t* destination);
// Writes source row y (source width x 3 values, top row first) into `row`.
using MP_SourceRowFunc = void (*)(void* user, int32_t y, uint16_t* row);
// The single-threaded zoom of a source whose rows are made on demand: the
// same method and values as MP_UI_zoomPreviewPicture over the image those
// rows make up, without that image being held (each row is asked for about
// once, a few at a time). False when nothing was written (unusable
// arguments or no memory for the rows); true does not mean that every
// target pixel was written: a copy writes only the part of the region that
// lies inside the source.
bool MP_UI_zoomPreviewPictureFromRows(float targetWidth, float targetHeight,
                                      float destinationRowWidth, float sourceWidth,
                                      float sourceHeight, float x0, float y0, float x1, float y1,
                                      MP_SourceRowFunc makeRow, void* user, uint16_t* destination);
// Single 16-bit planes, bilinear, on the row tasks.
void MP_ResamplePlaneBilinearMT(float targetWidth, float targetHeight, float destinationRowWidth,
                                float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                                float y1, const uint16_t* source, uint16_t* destination);

// The three methods behind the choice (engine images, region arguments).
void MP_CopyRegion(float targetWidth, float targetHeight, float destinationRowWidth,
                   float sourceWidth, float sourceHeight, float x0, float y0, float x1, float y1,
                   const uint16_t* source, uint16_t* destination);
void MP_ResampleRegionBilinear(float targetWidth, float targetHeight, float destinationRowWidth,
                               float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                               float y1, const uint16_t* source, uint16_t* destination);
void MP_ResampleRegionBox(float targetWidth, float targetHeight, float destinationRowWidth,
                          float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                          float y1, const uint16_t* source, uint16_t* destination);
void MP_ResampleRegionBilinearMT(float targetWidth, float targetHeight, float destinationRowWidth,
                                 float sourceWidth, float sourceHeight, float x0, float y0,
                                 float x1, float y1, const uint16_t* source, uint16_t* destination);
void MP_ResampleRegionBoxMT(float targetWidth, float targetHeight, float destinationRowWidth,
                            float sourceWidth, float sourceHeight, float x0, float y0, float x1,
                            float y1, const uint16_t* source, uint16_t* destination);

// max(w2, h2) / max(w1, h1) as float; 0 when the first size is empty.
float MP_GetFitRatio(int32_t w1, int32_t h1, int32_t w2, int32_t h2);

// One row of the alignment zoom: output k reads the source at
// (startX + k * step, y) (the position grows by float addition) with the
// weights of the zoom weight table. `width` is both the source width and the
// number of outputs. The clamped form writes only outputs whose column lies
// inside the row and leaves the others as they were.
void MP_ResampleRowBilinear(float startX, float step, float y, int32_t width, int32_t height,
                            const uint16_t* source, uint16_t* destinationRow);
void MP_ResampleRowBilinearClamped(float startX, float step, float y, int32_t width, int32_t height,
                                   const uint16_t* source, uint16_t* destinationRow);
