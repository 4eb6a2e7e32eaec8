/*
 * Turns an RGB48 image into the variant browser's RGB8 picture by keeping each channel's high
 * byte. In half mode it keeps every second pixel of every second row. A null image or a
 * non-positive size gives an empty 0 x 0 picture.
 */
#include "VariantPicture.h"

void makeVariantPicture(const uint16_t* pixels, int width, int height, bool half,
                        std::vector<uint8_t>& picture, int* pictureWidth, int* pictureHeight)
{
    const int step = half ? 2 : 1;
    const bool valid = pixels && width > 0 && height > 0;
    const int w = valid ? width / step : 0;
    const int h = valid ? height / step : 0;
    picture.resize(size_t(w) * size_t(h) * 3u);
    for (int y = 0; y < h; ++y) {
        // Rows are y * step source rows apart, each width * 3 values long. In half mode an odd
        // width drops the last column: width 101 gives w = 50, and the last pixel read is at x =
        // 98.
        const uint16_t* row = pixels + size_t(y * step) * size_t(width) * 3u;
        uint8_t* out = picture.data() + size_t(y) * size_t(w) * 3u;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                out[size_t(x) * 3u + size_t(c)] =
                    uint8_t(row[size_t(x * step) * 3u + size_t(c)] >> 8);
    }
    *pictureWidth = w;
    *pictureHeight = h;
}
