// The pictures of the generated texture files: deterministic (seeded from the
// file name, integer arithmetic only), in the layout each reader expects.
#pragma once

#include "TextureList.h"

#include <cstdint>
#include <vector>

// Fills width x height RGB48 pixels (row 0 first) for the entry.
void drawTexturePicture(const STextureEntry& entry, std::vector<uint16_t>& pixels);
