// The 8-bit picture the variant browser shows for one rendering: the high
// byte of each 16-bit channel, every second pixel of every second row when
// many variants are shown.
#pragma once

#include <cstdint>
#include <vector>

// Fills picture (RGB8) from an RGB48 image of width x height and sets the
// picture's size; an empty picture and 0 x 0 without an image.
void makeVariantPicture(const uint16_t* pixels, int width, int height, bool half,
                        std::vector<uint8_t>& picture, int* pictureWidth, int* pictureHeight);
