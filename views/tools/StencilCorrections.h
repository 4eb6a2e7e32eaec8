// Drawing the correction units into an image: the painter's display copy,
// and a chain's result, which carries the corrections into the preview and
// every saved file. No widget.
#pragma once

#include <cstdint>

struct SCompactStencils;

// Blends each unit's source patch from `source` onto its target place in
// `destination` (both RGB48, width x height), in slot order, so a later unit
// blends over an earlier one.
void drawStencils(const SCompactStencils& stencils, int width, int height, uint16_t* destination,
                  const uint16_t* source);

enum class EStencilsApplied { Nothing, Drawn, OutOfMemory };

// The units drawn over the image in place, every patch taken from the image
// as it was before the first unit, as the painter shows them. That needs a
// copy of the image: without memory for it the image is left as it was
// (reading the patches from the image being corrected would differ from the
// painter's picture wherever a source overlaps an earlier unit's target).
EStencilsApplied applyStencils(const SCompactStencils& stencils, uint16_t* image, int width,
                               int height);
