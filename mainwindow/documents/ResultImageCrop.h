// Cuts a result image to its crop frame and burns the crop setting's
// subtitle into the cut, on copies: the caller's image is never changed.
#pragma once

#include <cstdint>
#include <vector>

class IDocumentHost;
struct SCropData;

struct SCroppedImage
{
    std::vector<uint16_t> pixels;  // RGB48, width x height; empty: write uncropped
    int width = 0;
    int height = 0;
};

// Empty result for an empty frame or when memory runs out (then with a
// message on progress level 4).
SCroppedImage cropResultImage(const uint16_t* image, int width, int height, const SCropData& crop,
                              IDocumentHost* host);
