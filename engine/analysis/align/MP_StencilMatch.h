// Stencil matching: the edge-strength comparison image, the search for the
// source position whose ring best matches a stencil's target ring, and the
// drawing of the stencils' soft-edged copies.
//
// Stencils are parallel float arrays of fractions: x of the width, y of the
// height, radius of min(width, height); a value outside 0..1 marks an unset
// entry.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Comparison image of edge strength x (0..1) into `output` (same size as
// `image`; may be the image itself). Nothing for null or empty images or
// when the working plane cannot be allocated.
void MP_PrepareStencilMask(float strength, int32_t width, int32_t height, const uint16_t* image,
                           uint16_t* output);

// Best source position for stencil `index` on the comparison image.
// Returns 0 found; -1 out of memory; -2 a null array, image or output, or an
// index outside the stencils; -3 the stencil's target or radius lies outside
// 0..1 or no position qualifies (outputs -1).
int32_t MP_StencilFindBestMatch(float quality, int32_t count, int32_t index, const float* targetX,
                                const float* targetY, const float* radius, int32_t width,
                                int32_t height, const uint16_t* image, float* sourceX,
                                float* sourceY);

// Draws every stencil whose five values lie in 0..1; nothing for a null array.
void MP_DrawStencilMarks(int32_t count, const float* targetX, const float* targetY,
                         const float* radius, const float* sourceX, const float* sourceY,
                         int32_t width, int32_t height, uint16_t* destination,
                         const uint16_t* source);

// Copies the source disc onto the target disc, fading out towards the rim.
// Returns 0; -2 for a null buffer.
int32_t MP_DrawStencilMark(float targetX, float targetY, float radius, float sourceX, float sourceY,
                           int32_t width, int32_t height, uint16_t* destination,
                           const uint16_t* source);

// Sets the bytes of a disc in a mask of width x height to 1 (clipped).
// Returns 0; -2 for a null mask.
int32_t MP_DrawStencilDisc(float x, float y, float radius, int32_t width, int32_t height,
                           uint8_t* mask);
