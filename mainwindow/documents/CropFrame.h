// The crop frame of a result image in pixels: fractions of the image cut to
// a fixed aspect ratio around the frame's centre and pushed back inside.
#pragma once

struct SCropPixels
{
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // half-open: columns x0..x1-1, rows y0..y1-1
    bool empty() const { return x1 - x0 <= 0 || y1 - y0 <= 0; }
};

// width, height: image size; left..bottom: the frame as fractions 0..1;
// ratio: width / height to keep, 0 or less for a free frame.
SCropPixels cropFramePixels(int width, int height, float left, float top, float right, float bottom,
                            float ratio);
