// Display conversion and preview drawing: RGB48 images to ARGB32 (0xAARRGGBB,
// alpha always 0xFF, each channel the high byte of its 16-bit value) and
// packed RGB24, the scaled preview with optional display gamma, the pixel
// loupe, the panorama view, the crop view, the subtitle text shadow and the
// fit rectangle every fitted view shares. Strides are row lengths in pixels.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Plain conversions (row tasks); nothing for a null buffer or a size below 1.
void MP_RGB48ToARGB32(int32_t width, int32_t height, const uint16_t* source, uint32_t* destination);
void MP_RGB48ToRGB24(int32_t width, int32_t height, const uint16_t* source, uint8_t* destination);

// The display gamma table (65,536 entries, shared with the compare views and
// the difference view): entry v = trunc(float(pow(v / 65535, gamma)) x 65535).
uint32_t* MP_GetDisplayGammaTable();
// Rebuilds the table from the engine gamma (calling thread).
void MP_BuildDisplayGammaTable();

// Nearest-sample preview of the source rectangle (x0, y0)-(x1, y1) scaled to
// the output size. Source positions are clamped to the source (row length
// sourceStride; rows to sourceHeight when it is 1 or more).
void MP_UI_DrawPreviewImage(float outWidth, float outHeight, float destinationStride,
                            float sourceStride, float sourceHeight, float x0, float y0, float x1,
                            float y1, const uint16_t* source, uint32_t* destination,
                            int32_t gammaFlag);

// Magnifier: cellsAcross x cellsDown patch pixels as framed cells in W x H.
void MP_UI_DrawPixelLoupe(int32_t width, int32_t height, int32_t cellsAcross, int32_t cellsDown,
                          const uint32_t* patch, uint32_t* destination);

// Perspective view of an equirectangular panorama (row tasks in 32-row
// units; only whole 16- or 32-pixel tiles are drawn).
void MP_UI_DrawPanoramaView(float yaw, float pitch, float zoom, int32_t outWidth, int32_t outHeight,
                            int32_t outStride, int32_t sourceWidth, int32_t sourceHeight,
                            const uint16_t* source, uint32_t* destination);

// Crop window canvas: the fitted image, desaturated and darkened outside the
// crop (fractions of the image). With the left, top and right outputs given
// it only measures. Returns 1, or 0 (outputs -1) without a canvas or image.
int32_t MP_UI_DrawCropView(int32_t viewWidth, int32_t viewHeight, uint32_t* destination,
                           int32_t imageWidth, int32_t imageHeight, const uint16_t* image,
                           float cropLeft, float cropTop, float cropRight, float cropBottom,
                           float* left = nullptr, float* top = nullptr, float* right = nullptr,
                           float* bottom = nullptr);

// Darkens the image around the white pixels of a text mask (radius 5).
void MP_DrawTextShadow(uint16_t* image, const uint16_t* mask, int32_t imageWidth, int32_t maskWidth,
                       int32_t maskHeight, int32_t textLeft, int32_t textRight, int32_t textTop,
                       int32_t textBottom, int32_t areaLeft, int32_t areaRight, int32_t areaTop,
                       int32_t areaBottom);

// Fit rectangle of an image in a view (aspect kept, centred) in view pixels;
// an empty view or image gives the whole view.
void MP_CalcFitRectPixels(int32_t viewWidth, int32_t viewHeight, int32_t imageWidth,
                          int32_t imageHeight, int32_t* left, int32_t* top, int32_t* right,
                          int32_t* bottom);
// The same as fractions of the view; any output may be null. Returns 1.
int32_t MP_UI_CalcFitRect(int32_t viewWidth, int32_t viewHeight, int32_t imageWidth,
                          int32_t imageHeight, float* left, float* top, float* right,
                          float* bottom);
int32_t MP_UI_CalcFitRectF(int32_t viewWidth, int32_t viewHeight, int32_t imageWidth,
                           int32_t imageHeight, float* left, float* top, float* right,
                           float* bottom);

// Row workers (arguments in the owning file's job context).
void MP_RGB48ToARGB32_Rows(TaskFuncParams t);
void MP_RGB48ToRGB24_Rows(TaskFuncParams t);
void MP_UI_DrawPanoramaView_Rows(TaskFuncParams t);
void MP_UI_DrawCropView_Rows(TaskFuncParams t);
void MP_DrawTextShadow_Rows(TaskFuncParams t);

// An ARGB32 display pixel from three 8-bit channels.
inline uint32_t MP_ARGB(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}
