/*
 * Computes the import size for a decoded bitmap and rescales it. importSize derives the target
 * from an explicit scale or the import options' percentage, then applies the 250.25-pixel minimum
 * side, the picture pixel limit and any fixed size. rescaleBitmap calls importSize and returns the
 * bitmap untouched when the size changes by less than a pixel. Otherwise it rescales with the
 * filter chosen in the import options, copies the metadata and frees the source.
 */
#include "ImportScaling.h"

#include "ModelHost.h"
#include "ModelTiming.h"
#include "PictureSizeLimit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

// Method 1, and any value not listed, selects bilinear.
FREE_IMAGE_FILTER filterOf(int method)
{
    switch (method) {
    case 0: return FILTER_BOX;
    case 2: return FILTER_BSPLINE;
    case 3: return FILTER_BICUBIC;
    case 4: return FILTER_CATMULLROM;
    case 5: return FILTER_LANCZOS3;
    default: return FILTER_BILINEAR;
    }
}

}  // namespace

void importSize(int width, int height, float scale, int fixedWidth, int fixedHeight, float* newWidth,
                float* newHeight, bool* limited)
{
    const int percent = modelHost().importOptions().scalePercent;
    // The percentage applies to the pixel count, so each side scales by its square root: 50 gives
    // sqrt(0.5) x 100 = 70.7, truncated to 70. An explicit scale of 0.5 gives 50.
    const int g = scale > 0.0f ? int(scale * 100.0f) : int(std::sqrt(double(percent) * 0.01) * 100.0);
    float nw = float(std::max<int64_t>(1, int64_t(g) * width / 100));
    float nh = float(std::max<int64_t>(1, int64_t(g) * height / 100));
    // Both sides are enlarged so that the smaller one reaches 250.25. For example, 4000 x 200
    // gives f = 200 / 250.25 = 0.799, so the size becomes about 5005 x 250.25.
    if (nw < 250.25f || nh < 250.25f) {
        const float f = std::min(nw / 250.25f, nh / 250.25f);
        nw = nw / f;
        nh = nh / f;
    }
    const double limit = double(maxPicturePixels());
    bool reduced = false;
    // Each step shrinks both sides by 0.5 percent, keeping the aspect ratio, until the pixel count
    // fits the limit.
    while (double(nw) * double(nh) > limit) {
        nw = nw * 0.995f;
        nh = nh * 0.995f;
        reduced = true;
    }
    // A fixed size replaces the computed one, and limited is then reported false.
    const bool fixed = fixedWidth > 0 && fixedHeight > 0;
    if (limited)
        *limited = reduced && !fixed;
    if (fixed) {
        nw = float(fixedWidth);
        nh = float(fixedHeight);
    }
    *newWidth = nw;
    *newHeight = nh;
}

FIBITMAP* rescaleBitmap(FIBITMAP* bitmap, float scale, int fixedWidth, int fixedHeight,
                        SPictureReduction* reduction)
{
    if (!bitmap)
        return nullptr;
    const int width = int(FreeImage_GetWidth(bitmap)), height = int(FreeImage_GetHeight(bitmap));
    float nw = 0.0f, nh = 0.0f;
    bool limited = false;
    importSize(width, height, scale, fixedWidth, fixedHeight, &nw, &nh, &limited);
    // Within one pixel on both sides, the same pointer comes back and nothing is rescaled.
    if (std::fabs(float(width) - nw) < 1.0f && std::fabs(float(height) - nh) < 1.0f)
        return bitmap;
    std::cout << "ReScaling Image: " << width << "," << height << " -> " << nw << "," << nh << std::endl;
    const CTimingLine timing;
    // The float size is truncated to whole pixels here.
    FIBITMAP* scaled = FreeImage_Rescale(bitmap, int(nw), int(nh), filterOf(modelHost().importOptions().scaleMethod));
    std::printf("ReScaling finsihed - %11.4f ms\n", timing.elapsedMs());
    // On failure the source is kept and returned, and reduction is left untouched.
    if (!scaled)
        return bitmap;
    const int sw = int(FreeImage_GetWidth(scaled)), sh = int(FreeImage_GetHeight(scaled));
    // The reduction is recorded only when the limit applied and the result really has fewer pixels
    // than the file.
    if (limited && reduction && int64_t(sw) * sh < int64_t(width) * height)
        *reduction = {width, height, sw, sh};
    std::cout << "Clone Metadata" << std::endl;
    FreeImage_CloneMetadata(scaled, bitmap);
    std::cout << "Unload Source Image" << std::endl;
    // The source is freed, so the caller must use only the returned pointer from here on.
    FreeImage_Unload(bitmap);
    return scaled;
}
