// Display conversions, the display gamma table, the scaled preview, the pixel
// loupe and the fit rectangles.
#include "analysis/views/MP_Display.h"
#include "MP_Runner.h"
#include "analysis/MP_AnalysisDeps.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared job of both conversions: src plus argb or rgb, depending on which public function set it
// last.
struct SConvertJob : SJobContext {
    const uint16_t* src = nullptr;
    uint32_t* argb = nullptr;
    uint8_t* rgb = nullptr;
};

SConvertJob g_job;
TaskFuncParams g_tfp;
// 16-bit gamma-corrected values; previews use their high byte.
uint32_t g_gammaTable[65536];

// Sets the size, copies the task template and runs the row pass. The workers read g_job directly,
// so src and the destination must already be stored.
void runConversion(MP_TaskFunc worker, int32_t w, int32_t h)
{
    g_job.width = w;
    g_job.height = h;
    TaskFuncParams t = g_tfp;
    t.context = &g_job;
    MP_RunRowPass(worker, t, w, h);
}

// One preview row: fixed-point column stepping, nearest sample.
void previewRow(const uint16_t* srcRow, int64_t start, int64_t step, int64_t maxColumn,
                int32_t outWidth, const uint32_t* gamma, uint32_t* out)
{
    for (int32_t j = 0; j < outWidth; ++j) {
        // Fixed point with 14 fraction bits. Example: x0 = 10 and sx = 0.5 give start 163840 and
        // step 8192, so column j = 3 is (163840 + 24576) >> 14 = 11.
        const int64_t col = std::clamp<int64_t>((start + j * step) >> 14, 0, maxColumn);
        const uint16_t* p = srcRow + col * 3;
        // With a table, each 16-bit channel is mapped before its high byte is taken.
        out[j] = gamma ? MP_ARGB(gamma[p[0]] >> 8, gamma[p[1]] >> 8, gamma[p[2]] >> 8)
                       : MP_ARGB(p[0] >> 8, p[1] >> 8, p[2] >> 8);
    }
}

void loupeCell(int32_t cx, int32_t cy, int32_t cw, int32_t ch, int32_t W, int32_t H, bool centre,
               uint32_t colour, uint32_t* dst)
{
    const uint32_t white = MP_ARGB(255, 255, 255), grey = MP_ARGB(46, 46, 46);
    // Cells are cw x ch at whole multiples. Pixels beyond cellsAcross x cw or cellsDown x ch are
    // not written.
    const int32_t x0 = cx * cw, y0 = cy * ch;
    for (int32_t y = y0; y < y0 + ch; ++y) {
        uint32_t* row = dst + int64_t(y) * W;
        for (int32_t x = x0; x < x0 + cw; ++x) {
            const bool ring = x == x0 || x == x0 + cw - 1 || y == y0 || y == y0 + ch - 1;
            const bool outer = x == 0 || x == W - 1 || y == 0 || y == H - 1;
            // Cell borders are grey except on the outer edge of the whole view and around the
            // centre cell, where they are white.
            row[x] = !ring ? colour : (outer || centre) ? white : grey;
        }
    }
}

void storeFractions(float l, float t, float r, float b, int32_t vw, int32_t vh, float* left,
                    float* top, float* right, float* bottom)
{
    // For a view size below 1 the outputs fall back to 0 for left/top and 1 for right/bottom; the
    // max only avoids dividing by zero.
    const float fw = float(std::max(vw, 1)), fh = float(std::max(vh, 1));
    if (left)
        *left = vw > 0 ? l / fw : 0.0f;
    if (top)
        *top = vh > 0 ? t / fh : 0.0f;
    if (right)
        *right = vw > 0 ? r / fw : 1.0f;
    if (bottom)
        *bottom = vh > 0 ? b / fh : 1.0f;
}

}  // namespace

void MP_RGB48ToARGB32_Rows(TaskFuncParams t)
{
    const int64_t w = g_job.width;
    for (int32_t y = t.begin; y < t.end; ++y) {
        // w is int64_t, so the row offset y x w x 3 is computed in 64 bits.
        const uint16_t* p = g_job.src + y * w * 3;
        uint32_t* out = g_job.argb + y * w;
        for (int64_t x = 0; x < w; ++x, p += 3)
            out[x] = MP_ARGB(p[0] >> 8, p[1] >> 8, p[2] >> 8);
    }
}

void MP_RGB48ToRGB24_Rows(TaskFuncParams t)
{
    const int64_t w = g_job.width;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* p = g_job.src + y * w * 3;
        uint8_t* out = g_job.rgb + y * w * 3;
        for (int64_t i = 0; i < w * 3; ++i)
            out[i] = uint8_t(p[i] >> 8);
    }
}

void MP_RGB48ToARGB32(int32_t w, int32_t h, const uint16_t* source, uint32_t* destination)
{
    if (!source || !destination || w < 1 || h < 1)
        return;
    g_job.src = source;
    g_job.argb = destination;
    runConversion(MP_RGB48ToARGB32_Rows, w, h);
}

void MP_RGB48ToRGB24(int32_t w, int32_t h, const uint16_t* source, uint8_t* destination)
{
    if (!source || !destination || w < 1 || h < 1)
        return;
    g_job.src = source;
    g_job.rgb = destination;
    runConversion(MP_RGB48ToRGB24_Rows, w, h);
}

uint32_t* MP_GetDisplayGammaTable() { return g_gammaTable; }

void MP_BuildDisplayGammaTable()
{
    const double gamma = double(MP_GetGamma());
    for (int32_t v = 0; v < 65536; ++v) {
        // Example: gamma 2.2 maps v = 32768 to 0.5^2.2 ≈ 0.2176, stored as about 14,260.
        const float p = float(std::pow(double(v) / 65535.0, gamma));
        g_gammaTable[v] = uint32_t(p * 65535.0f);
    }
}

void MP_UI_DrawPreviewImage(float outWidth, float outHeight, float destinationStride,
                            float sourceStride, float sourceHeight, float x0, float y0, float x1,
                            float y1, const uint16_t* source, uint32_t* destination,
                            int32_t gammaFlag)
{
    // Sizes and strides arrive as floats and are truncated to whole pixels.
    const int64_t srcStride = int64_t(sourceStride), dstStride = int64_t(destinationStride);
    if (!source || !destination || !(outWidth > 0.0f) || !(outHeight > 0.0f) || srcStride < 1)
        return;
    const int32_t wo = int32_t(outWidth), ho = int32_t(outHeight);
    if (dstStride < wo)
        return;  // rows would overlap and the last one overrun the buffer
    // Source distance per output pixel on each axis; x is handled in fixed point by previewRow,
    // and y in float per row.
    const float sx = (x1 - x0) / outWidth, sy = (y1 - y0) / outHeight;
    const int64_t start = int64_t(x0 * 16384.0f), step = int64_t(sx * 16384.0f);
    // When sourceHeight is below 1, rows are only clamped at 0.
    const int64_t maxRow = sourceHeight >= 1.0f ? int64_t(sourceHeight) - 1 : INT64_MAX;
    // The table is rebuilt on every gamma call, on the calling thread, before any row is drawn.
    if (gammaFlag)
        MP_BuildDisplayGammaTable();
    const uint32_t* gamma = gammaFlag ? g_gammaTable : nullptr;
    for (int32_t i = 0; i < ho; ++i) {
        const int64_t row = std::clamp<int64_t>(int64_t(y0 + float(i) * sy), 0, maxRow);
        previewRow(source + row * srcStride * 3, start, step, srcStride - 1, wo, gamma,
                   destination + i * dstStride);
    }
}

void MP_UI_DrawPixelLoupe(int32_t W, int32_t H, int32_t cellsAcross, int32_t cellsDown,
                          const uint32_t* patch, uint32_t* destination)
{
    if (!patch || !destination || cellsAcross < 1 || cellsDown < 1 || W < 1 || H < 1)
        return;
    // Integer cell size; W 100 with 7 cells across gives cw 14, leaving 2 columns unwritten.
    const int32_t cw = W / cellsAcross, ch = H / cellsDown;
    for (int32_t cy = 0; cy < cellsDown; ++cy)
        for (int32_t cx = 0; cx < cellsAcross; ++cx)
            loupeCell(cx, cy, cw, ch, W, H, cx == cellsAcross / 2 && cy == cellsDown / 2,
                      patch[int64_t(cy) * cellsAcross + cx] | 0xFF000000u, destination);
}

void MP_CalcFitRectPixels(int32_t vw, int32_t vh, int32_t iw, int32_t ih, int32_t* left,
                          int32_t* top, int32_t* right, int32_t* bottom)
{
    int32_t l = 0, t = 0, r = vw, b = vh;
    if (iw >= 1 && ih >= 1) {
        // wf is the width the image would take at full view height. Example: view 800 x 600 and
        // image 4000 x 2000 give wf 1200, which is wider than the view.
        const int32_t wf = int32_t(float(iw) * float(vh) / float(ih));
        if (vw < wf) {
            // The image is then fitted to the view width: hf = 400, t = 100, b = 500, a letterbox.
            const int32_t hf = int32_t(float(ih) * float(vw) / float(iw));
            t = (vh - hf) / 2;
            b = t + hf;
        } else {
            l = (vw - wf) / 2;
            r = l + wf;
        }
    }
    // The clamp keeps every edge within the view, and a negative view size collapses to 0.
    const int32_t cw = std::max(vw, 0), chh = std::max(vh, 0);
    *left = std::clamp(l, 0, cw);
    *right = std::clamp(r, 0, cw);
    *top = std::clamp(t, 0, chh);
    *bottom = std::clamp(b, 0, chh);
}

int32_t MP_UI_CalcFitRect(int32_t vw, int32_t vh, int32_t iw, int32_t ih, float* left, float* top,
                          float* right, float* bottom)
{
    int32_t l, t, r, b;
    MP_CalcFitRectPixels(vw, vh, iw, ih, &l, &t, &r, &b);
    // Continuing the example: 0, 0.1667, 1, 0.8333.
    storeFractions(float(l), float(t), float(r), float(b), vw, vh, left, top, right, bottom);
    return 1;
}

int32_t MP_UI_CalcFitRectF(int32_t vw, int32_t vh, int32_t iw, int32_t ih, float* left, float* top,
                           float* right, float* bottom)
{
    const float fvw = float(std::max(vw, 0)), fvh = float(std::max(vh, 0));
    float l = 0.0f, t = 0.0f, r = fvw, b = fvh;
    if (iw >= 1 && ih >= 1) {
        // Float version without truncation. A tie (wf == vw) takes the full-height branch, which
        // gives the same rectangle.
        const float wf = float(iw) * float(vh) / float(ih);
        if (wf <= float(vw)) {
            l = (float(vw) - wf) * 0.5f;
            r = l + wf;
        } else {
            const float hf = float(ih) * float(vw) / float(iw);
            t = (float(vh) - hf) * 0.5f;
            b = t + hf;
        }
    }
    storeFractions(std::clamp(l, 0.0f, fvw), std::clamp(t, 0.0f, fvh), std::clamp(r, 0.0f, fvw),
                   std::clamp(b, 0.0f, fvh), vw, vh, left, top, right, bottom);
    return 1;
}
