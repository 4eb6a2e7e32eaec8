/*
 * Implements the kernel recorder and the bitmap makers shared by the model tests. The recorder's
 * constructor installs a kernel runner that runs nothing. For each call it stores the name and
 * size, whether source and destination are the same buffer, the panorama mode at call time, and
 * copies of the parameters and progress, then returns 0. The bitmaps are 24-bit FreeImage bitmaps
 * owned by Bitmap.
 */
#include "ModelTestSupport.h"

#include "MP_State.h"

namespace ModelTest {

KernelRecorder::KernelRecorder()
{
    setKernelRunner([this](const char* name, int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                           int32_t, MP_Params* params, const SKernelProgress& progress) {
        KernelCall call;
        call.name = name;
        call.width = w;
        call.height = h;
        call.inPlace = src == dst;
        call.panorama = MP_GetPanoramaMode();
        call.params = *params;
        call.progress = progress;
        calls.push_back(call);
        return 0;
    });
}

std::vector<std::string> KernelRecorder::names() const
{
    std::vector<std::string> list;
    for (const KernelCall& c : calls)
        list.push_back(c.name);
    return list;
}

Bitmap solidBitmap(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    Bitmap bitmap(FreeImage_Allocate(width, height, 24));
    RGBQUAD colour{b, g, r, 0};
    colour.rgbRed = r;
    colour.rgbGreen = g;
    colour.rgbBlue = b;
    FreeImage_FillBackground(bitmap.get(), &colour);
    return bitmap;
}

Bitmap gradientBitmap(int width, int height)
{
    Bitmap bitmap(FreeImage_Allocate(width, height, 24));
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(bitmap.get(), y);
        for (int x = 0; x < width; ++x) {
            // A width of 1 clamps the divisor to 1, giving red 0 instead of a division by zero;
            // with width 40, x=39 gives 39*255/39 = 255.
            line[x * 3 + FI_RGBA_RED] = BYTE(x * 255 / std::max(1, width - 1));
            line[x * 3 + FI_RGBA_GREEN] = BYTE(y * 255 / std::max(1, height - 1));
            line[x * 3 + FI_RGBA_BLUE] = BYTE((x + y) & 255);
        }
    }
    return bitmap;
}

}  // namespace ModelTest
