/*
 * Lays out, draws and shrinks the pictures of an undo point. undoCanvasLayout sets the canvas size
 * and the image's fitted place. renderUndoCanvas fills the canvas with the background and scales
 * the image into it. undoThumbnailOf scales that finished canvas, so it needs the layout that the
 * canvas was drawn with.
 */
#include "UndoCanvas.h"

#include "CDocuments.h"

#include "engine/MP_State.h"
#include "engine/image/MP_Resample.h"

#include <cmath>

SUndoCanvas undoCanvasLayout(int screenWidth, int width, int height)
{
    SUndoCanvas c;
    // A 1920-pixel screen gives a 384 x 288 canvas.
    c.width = screenWidth / 5;
    c.height = c.width * 3 / 4;
    float w = float(width), h = float(height);
    // Both sides shrink by the same factor, so the aspect ratio stays. A 1000 x 750 image steps
    // down until it fits 384 x 288.
    while (w > float(c.width) || h > float(c.height)) {
        w *= 0.9999f;
        h *= 0.9999f;
    }
    c.imageWidth = int(std::floor(w + 0.5f));
    c.imageHeight = int(std::floor(h + 0.5f));
    // An odd remainder puts the extra pixel on the right or the bottom.
    c.left = (c.width - c.imageWidth) / 2;
    c.top = (c.height - c.imageHeight) / 2;
    return c;
}

std::vector<uint16_t> renderUndoCanvas(const SUndoCanvas& c, const uint16_t* image, int width, int height)
{
    std::vector<uint16_t> canvas(size_t(c.width) * c.height * 3);
    const uint32_t bg = uint32_t(MP_GetBackgroundColor());
    // Each 8-bit channel of the packed 0xRRGGBB value is scaled to 16 bits: 0x80 becomes 32768.
    const uint16_t rgb[3] = {uint16_t(((bg >> 16) & 0xff) * 256), uint16_t(((bg >> 8) & 0xff) * 256),
                             uint16_t((bg & 0xff) * 256)};
    for (size_t i = 0; i < canvas.size(); ++i) {
        canvas[i] = rgb[i % 3];
    }
    // A zero-sized image leaves the canvas plain background.
    if (c.imageWidth > 0 && c.imageHeight > 0) {
        // at points to pixel (left, top). Passing the canvas width as the row width lets the
        // scaled image be written into the wider canvas.
        uint16_t* at = canvas.data() + (size_t(c.top) * c.width + c.left) * 3;
        MP_UI_zoomPreviewPictureMT(float(c.imageWidth), float(c.imageHeight), float(c.width), float(width),
                                   float(height), 0.0f, 0.0f, float(width), float(height), image, at);
    }
    return canvas;
}

std::vector<uint16_t> undoThumbnailOf(const std::vector<uint16_t>& canvas, const SUndoCanvas& c)
{
    std::vector<uint16_t> thumb(size_t(kUndoThumbWidth) * kUndoThumbHeight * 3);
    MP_UI_zoomPreviewPictureMT(float(kUndoThumbWidth), float(kUndoThumbHeight), float(kUndoThumbWidth),
                               float(c.width), float(c.height), 0.0f, 0.0f, float(c.width), float(c.height),
                               canvas.data(), thumb.data());
    return thumb;
}
