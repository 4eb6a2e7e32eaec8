// The pictures of an undo point: the preview canvas (a fifth of the screen
// width, 4:3, the image fitted in the middle) and its 160 x 120 thumbnail.
#pragma once

#include <cstdint>
#include <vector>

struct SUndoCanvas
{
    int width = 0, height = 0;        // canvas W x H
    int imageWidth = 0, imageHeight = 0;  // the fitted image w x h
    int left = 0, top = 0;            // its place on the canvas
};

// The largest undo picture file: the canvas of a 16K screen (3072 x 2304)
// at 16 bits per channel, with room for the format's own bytes.
constexpr int64_t kMaxUndoPictureBytes = 64 * 1024 * 1024;

// W = screen / 5, H = W * 3 / 4; the image shrinks by 0.9999 steps until it
// fits, then rounds; a fitting image keeps its size.
SUndoCanvas undoCanvasLayout(int screenWidth, int width, int height);
// The canvas (RGB48) filled with the view background and the image placed.
std::vector<uint16_t> renderUndoCanvas(const SUndoCanvas& layout, const uint16_t* image, int width,
                                       int height);
// The whole canvas scaled to 160 x 120 RGB48 (115,200 bytes).
std::vector<uint16_t> undoThumbnailOf(const std::vector<uint16_t>& canvas, const SUndoCanvas& layout);
