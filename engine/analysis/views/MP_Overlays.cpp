// Overlay views: geometry view, texture thumbnail, sequence frame, weight-map
// thumbnail and benchmark picture.
#include "analysis/views/MP_Overlays.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_Textures.h"
#include "analysis/MP_AnalysisDeps.h"
#include "analysis/views/MP_Display.h"
#include "image/MP_CachedTables.h"

#include <algorithm>
#include <cstring>

namespace {

// Job state shared by the row functions in this file. Each entry point fills the fields its row
// function reads before it starts a pass, so two draws must not run at the same time over the one
// global g_job.
struct SOverlayJob : SJobContext {
    uint32_t* argb = nullptr;
    // vw is the view row pitch in pixels. left, right, top, fw and fh hold the fit rectangle from
    // fitAndClear: columns left to right - 1 and rows top to top + fh - 1, with fw = right - left.
    int32_t vw = 0, left = 0, right = 0, top = 0, fw = 0, fh = 0;
    // geometry view
    const uint16_t* image = nullptr;
    int32_t iw = 0, ih = 0;
    int32_t geometryMode = 0;  // 0 none, 1 values without sets, 2 sets in use
    // Overlay opacity on a 0..256 scale, where 256 stands for opacity 1.0.
    int32_t o256 = 0;
    // texture thumbnail
    const uint8_t* texture = nullptr;
    // flag picks how texturePixel decodes the slot. 0 is bilinear mono, 2 is signed values raised
    // to mid grey, 3 is the grey of r + g, and any other value is nearest RGB with a magenta key
    // drawn as a checkerboard.
    int32_t tw = 0, th = 0, flag = 0;
    bool eightBit = true;
    // sequence frame
    const uint16_t* img[2] = {nullptr, nullptr};
    const uint16_t* weight[2] = {nullptr, nullptr};
    const int16_t* corr[2] = {nullptr, nullptr};
    int32_t frameW = 0, frameH = 0, outW = 0, outH = 0;
    // d and o are the fade weights of frame B and frame A on a 0..256 scale and sum to 256. e and
    // t are the strength and its complement and also sum to 256.
    int32_t d = 0, o = 0, e = 0, t = 0, mode = 0;
    // The background colour per channel, widened to 16-bit scale, which shows through where the
    // weight is low.
    uint32_t checker[3] = {0, 0, 0};
};

SOverlayJob g_job;
TaskFuncParams g_tfp;
MP_Params g_geometryParams;

// Sets the alpha byte to 0xFF whatever MP_GetBackgroundColor returns in its top byte.
uint32_t backgroundPixel() { return 0xFF000000u | uint32_t(MP_GetBackgroundColor()); }

// Fits iw x ih into the view, fills the view outside the fit rectangle with
// the background and records the rectangle in the job.
void fitAndClear(uint32_t* d, int32_t vw, int32_t vh, int32_t iw, int32_t ih)
{
    int32_t l, t, r, b;
    MP_CalcFitRectPixels(vw, vh, iw, ih, &l, &t, &r, &b);
    const uint32_t bg = backgroundPixel();
    for (int32_t y = 0; y < vh; ++y) {
        uint32_t* row = d + int64_t(y) * vw;
        // Only the border around the fit rectangle is painted here. The rectangle itself is left
        // for the row function to overwrite.
        if (y < t || y >= b) {
            std::fill(row, row + vw, bg);
            continue;
        }
        std::fill(row, row + l, bg);
        std::fill(row + r, row + vw, bg);
    }
    // The row functions read these fields, so fitAndClear has to run before runFitRows.
    g_job.argb = d;
    g_job.vw = vw;
    g_job.left = l, g_job.right = r, g_job.top = t;
    g_job.fw = r - l, g_job.fh = b - t;
}

void runFitRows(MP_TaskFunc worker)
{
    // An empty fit rectangle starts no pass and leaves just the cleared background.
    if (g_job.fw < 1 || g_job.fh < 1)
        return;
    TaskFuncParams tp = g_tfp;
    tp.context = &g_job;
    // The row functions get absolute view rows and subtract top themselves, so the pass covers fh
    // rows starting at top.
    MP_RunColumnPass(worker, tp, g_job.fh, g_job.top);
}

// Turns a 16-bit channel into 8 bits for the geometry mode. Mode 0 is a plain >> 8. Mode 1 halves
// the value and scales it by 1 - opacity: c16 = 65535 and o256 = 128 give 65535*128 >> 17 = 63.
// Mode 2 blends mask m at the opacity with the picture, both halved: m = 1 and o256 = 256 give
// 127.
inline uint32_t geometryChannel(int32_t c16, int32_t mode, int32_t o256, float m)
{
    if (mode == 0)
        return uint32_t(c16) >> 8;
    if (mode == 1)
        return uint32_t((c16 * (256 - o256)) >> 17);
    return uint32_t((int32_t(m * 65535.0f) * o256 + (256 - o256) * c16) >> 17);
}

void MP_DrawGeometryView_Rows(TaskFuncParams t)
{
    const SOverlayJob& j = g_job;
    const MP_GeometryView& gv = MP_GetGeometryView();
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint32_t* out = j.argb + int64_t(y) * j.vw;
        // Dividing by fh + 1 keeps the last row inside the image. With fh = 100 and ih = 200, row
        // 99 samples at 99 / 101 * 200 ≈ 196.0.
        const float sy = float(y - j.top) / float(j.fh + 1) * float(j.ih);
        for (int32_t x = j.left; x < j.right; ++x) {
            int32_t c[3];
            MP_tex2D16intBilinearI(float(x - j.left) * float(j.iw) / float(j.fw + 1), sy, j.iw,
                                   j.ih, j.image, &c[0], &c[1], &c[2]);
            // The mask is looked up only in mode 2. Its coordinates are relative to the fit
            // rectangle, whose size is the one MP_PrepareGeometry was given.
            const float m =
                j.geometryMode == 2 ? MP_GeometryOpacityAt(gv, x - j.left, y - j.top) : 0.0f;
            out[x] = MP_ARGB(geometryChannel(c[0], j.geometryMode, j.o256, m),
                             geometryChannel(c[1], j.geometryMode, j.o256, m),
                             geometryChannel(c[2], j.geometryMode, j.o256, m));
        }
    }
}

inline uint32_t grey(uint32_t v) { return MP_ARGB(v, v, v); }

uint32_t texturePixel(const SOverlayJob& j, float sx, float sy, int32_t x, int32_t y)
{
    const uint16_t* t16 = reinterpret_cast<const uint16_t*>(j.texture);
    if (j.flag == 0) {
        const int32_t v = j.eightBit ? MP_tex2D8BilinearMono(sx, sy, j.tw, j.th, j.texture)
                                     : MP_tex2D16intBilinearIG(sx, sy, j.tw, j.th, t16);
        // Clamping before >> 8 keeps a sample result outside 0..65535 inside the byte range.
        return grey(uint32_t(std::clamp(v, 0, 65535)) >> 8);
    }
    int32_t r, g, b;
    if (j.eightBit)
        MP_SampleNearest8(sx, sy, j.tw, j.th, j.texture, &r, &g, &b);
    else
        MP_SampleNearest16(sx, sy, j.tw, j.th, t16, &r, &g, &b);
    // Flag 2 shifts signed channels up by 32767 and divides by 512, so 0 gives 63 and 32767 gives
    // 127.
    if (j.flag == 2)
        return MP_ARGB(uint32_t(r + 32767) >> 9, uint32_t(g + 32767) >> 9,
                       uint32_t(b + 32767) >> 9);
    if (j.flag == 3)
        return grey(uint32_t(r + g) >> 9);
    // Near-full red and blue with zero green is drawn as 8-pixel squares in two dark greys. The
    // lighter grey is used where bit 3 of x and bit 3 of y differ.
    if (r > 65279 && b > 65279 && g == 0)
        return grey(((x & 8) != 0) != ((y & 8) != 0) ? 0x4Fu : 0x2Fu);
    return MP_ARGB(uint32_t(r) >> 8, uint32_t(g) >> 8, uint32_t(b) >> 8);
}

void MP_DrawTextureThumbnail_Rows(TaskFuncParams t)
{
    const SOverlayJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint32_t* out = j.argb + int64_t(y) * j.vw;
        const float sy = float(y - j.top) / float(j.fh + 1) * float(j.th);
        for (int32_t x = j.left; x < j.right; ++x)
            out[x] = texturePixel(j, float(x - j.left) * float(j.tw) / float(j.fw + 1), sy, x, y);
    }
}

// Each frame's 16-bit weight gets twice the gain looked up by its correction. The + 32768 maps the
// int16 range onto indices 0..65535. The sum is floored at 0 and cross-faded, and >> 16 brings it
// to a 0..256 scale. For example, wa = 65535, wb = 0 and o = 192 give 192*65535 >> 16 = 191.
inline int32_t sequenceWeight(const SOverlayJob& j, const int16_t* gain, int64_t u)
{
    const int64_t wa =
        std::max<int64_t>(0, int64_t(j.weight[0][u]) + 2 * gain[j.corr[0][u] + 32768]);
    const int64_t wb =
        std::max<int64_t>(0, int64_t(j.weight[1][u]) + 2 * gain[j.corr[1][u] + 32768]);
    return int32_t((wb * j.d + j.o * wa) >> 16);
}

inline uint32_t clampByte(int64_t v) { return uint32_t(std::clamp<int64_t>(v, 0, 255)); }

void MP_DrawSequenceTimeline_Rows(TaskFuncParams t)
{
    const SOverlayJob& j = g_job;
    const int16_t* gain = MP_GainTable();
    for (int32_t i = t.begin; i < t.end; ++i) {
        // Nearest frame row for output row i. The min stops float rounding from reaching frameH.
        const int32_t fy =
            std::min(int32_t(float(i) / float(j.outH) * float(j.frameH)), j.frameH - 1);
        uint32_t* out = j.argb + int64_t(i) * j.outW;
        for (int32_t x = 0; x < j.outW; ++x) {
            const int32_t fx =
                std::min(int32_t(float(x) * float(j.frameW) / float(j.outW)), j.frameW - 1);
            const int64_t u = int64_t(j.frameW) * fy + fx;
            const int64_t W = sequenceWeight(j, gain, u);
            // Mode 0 shows weights over the whole frame and mode 2 only in the left half. Every
            // other mode shows the image brightened by its weight.
            const bool weightView = j.mode == 0 || (j.mode == 2 && x < j.outW / 2);
            // 8-pixel checker squares. Dark squares use half the background value.
            const bool dark = ((x & 8) != 0) != ((i & 8) != 0);
            uint32_t ch[3];
            for (int k = 0; k < 3; ++k) {
                // Cross-faded 16-bit channel. o and d sum to 256, so >> 8 returns to 16-bit scale.
                const int64_t c =
                    (int64_t(j.img[0][u * 3 + k]) * j.o + int64_t(j.img[1][u * 3 + k]) * j.d) >> 8;
                if (weightView) {
                    const int64_t kc = dark ? j.checker[k] >> 1 : j.checker[k];
                    // At W = 0 only the checker shows and at W = 256 only the image. mix >> 8 is
                    // on 16-bit scale again, and the t/e blend over 256 then >> 16 gives a byte.
                    const int64_t mix = (256 - W) * kc + W * c;
                    ch[k] = clampByte((j.t * c + j.e * (mix >> 8)) >> 16);
                } else {
                    // The image is brightened by 1.5 × W / 256. A v of 2^24 or more would pass 255
                    // after >> 16, so it saturates. For example, W = 256, c = 65535, e = 255 and t
                    // = 1 go far past 0x1000000 and give 255.
                    const int64_t w3 = (W * 3) >> 1;
                    const int64_t v = j.t * c + j.e * ((w3 * c) >> 8);
                    ch[k] = v >= 0x1000000 ? 255u : clampByte(v >> 16);
                }
            }
            out[x] = MP_ARGB(ch[0], ch[1], ch[2]);
        }
    }
}

}  // namespace

int32_t MP_UI_DrawGeometryView(int32_t vw, int32_t vh, uint32_t* destination, int32_t iw,
                               int32_t ih, const uint16_t* image, const float* geometry,
                               int32_t valueCount, float opacity)
{
    // Returns before touching destination while the engine is busy or an argument is empty.
    if (MP_GetBusy() || !destination || !image || vw < 1 || vh < 1 || iw < 1 || ih < 1)
        return 0;
    int32_t l, t, r, b;
    // The fit rectangle is needed first so the geometry is prepared at the fitted size.
    // fitAndClear later recomputes the same rectangle from the same arguments.
    MP_CalcFitRectPixels(vw, vh, iw, ih, &l, &t, &r, &b);
    g_job.geometryMode = 0;
    if (geometry && valueCount > 0) {
        // Clears values from an earlier call, so the slots beyond valueCount read as zero.
        std::memset(&g_geometryParams, 0, sizeof(g_geometryParams));
        // The copy is capped and the values are laid out one after another starting at p[0].
        const int32_t n = std::min(valueCount, MP_MAX_GEOMETRYSETS * 8);
        std::copy(geometry, geometry + n, g_geometryParams.p[0]);
        // If preparation fails, it returns 0 with destination left untouched.
        if (MP_PrepareGeometry(r - l, b - t, 0, &g_geometryParams) != MP_SUCCESS)
            return 0;
        g_job.geometryMode = g_geometryParams.geometry_needed > 0 ? 2 : 1;
    }
    fitAndClear(destination, vw, vh, iw, ih);
    const float o = std::clamp(opacity, 0.0f, 1.0f);
    // For example, opacity 0.5 gives o256 = 128.
    g_job.o256 = int32_t(o * 256.0f);
    g_job.image = image;
    g_job.iw = iw, g_job.ih = ih;
    runFitRows(MP_DrawGeometryView_Rows);
    return 1;
}

int32_t MP_UI_DrawTextureThumbnail(int32_t vw, int32_t vh, uint32_t* destination, int32_t slot)
{
    if (!destination || vw < 1 || vh < 1 || slot < 0 || slot >= MP_MAX_TEXTURES)
        return 0;
    const uint8_t* data = MP_GetTextureData(uint32_t(slot));
    const int32_t tw = MP_GetTextureWidth(uint32_t(slot)), th = MP_GetTextureHeight(uint32_t(slot));
    const int32_t bpp = MP_GetTextureBytesPerPixel(uint32_t(slot));
    // Accepts 3 bytes per pixel or 6 and more. Sizes 4 and 5 are rejected.
    if (!data || tw < 1 || th < 1 || (bpp != 3 && bpp < 6))
        return 0;
    fitAndClear(destination, vw, vh, tw, th);
    g_job.texture = data;
    g_job.tw = tw, g_job.th = th;
    g_job.flag = MP_GetTextureFlag(uint32_t(slot));
    // Any accepted size other than 3 is read as 16-bit samples through t16.
    g_job.eightBit = bpp == 3;
    runFitRows(MP_DrawTextureThumbnail_Rows);
    return 1;
}

int32_t MP_UI_DrawSequenceTimeline(int32_t frameWidth, int32_t frameHeight, const uint16_t* imageA,
                                   const uint16_t* weightA, const int16_t* correctionA,
                                   const uint16_t* imageB, const uint16_t* weightB,
                                   const int16_t* correctionB, int32_t outputWidth,
                                   int32_t outputHeight, uint32_t* destination, float fade,
                                   float strength, int32_t mode, int32_t smooth)
{
    if (!imageA || !weightA || !correctionA || !imageB || !weightB || !correctionB ||
        !destination || frameWidth < 1 || frameHeight < 1)
        return -2;
    // An empty output draws nothing yet returns 0, the same value as success.
    if (outputWidth < 1 || outputHeight < 1)
        return 0;
    fade = std::clamp(fade, 0.0f, 1.0f);
    // Without smooth the fade snaps: below 0.5 shows only frame A, otherwise only frame B.
    if (!smooth)
        fade = fade < 0.5f ? 0.0f : 1.0f;
    // For example, fade 0.25 gives d = 64 and o = 192.
    g_job.d = int32_t(fade * 256.0f);
    g_job.o = 256 - g_job.d;
    g_job.e = int32_t(std::clamp(strength, 0.0f, 1.0f) * 255.0f);
    g_job.t = 256 - g_job.e;
    g_job.mode = mode;
    const uint32_t bg = uint32_t(MP_GetBackgroundColor());
    for (int k = 0; k < 3; ++k)
        g_job.checker[k] = ((bg >> (16 - 8 * k)) & 0xFEu) << 8;
    g_job.img[0] = imageA, g_job.img[1] = imageB;
    g_job.weight[0] = weightA, g_job.weight[1] = weightB;
    g_job.corr[0] = correctionA, g_job.corr[1] = correctionB;
    g_job.frameW = frameWidth, g_job.frameH = frameHeight;
    g_job.outW = outputWidth, g_job.outH = outputHeight;
    g_job.argb = destination;
    TaskFuncParams tp = g_tfp;
    tp.context = &g_job;
    // outputHeight rows are drawn. Destination rows sit outputWidth pixels apart, since there is
    // no separate stride.
    MP_RunRowPass(MP_DrawSequenceTimeline_Rows, tp, outputWidth, outputHeight);
    return 0;
}

void MP_UI_DrawWeightMapThumbnail(float outWidth, float outHeight, float destinationStride,
                                  float sourceStride, float sourceHeight, float x0, float y0,
                                  float x1, float y1, const uint16_t* weight,
                                  const int16_t* correction, uint32_t* destination)
{
    // The strides arrive as floats and are truncated.
    const int64_t srcStride = int64_t(sourceStride), dstStride = int64_t(destinationStride);
    if (!weight || !correction || !destination || !(outWidth > 0.0f) || !(outHeight > 0.0f) ||
        srcStride < 1)
        return;
    const int32_t wo = int32_t(outWidth), ho = int32_t(outHeight);
    // Each destination row has to hold at least wo pixels.
    if (dstStride < wo)
        return;
    const float sx = (x1 - x0) / outWidth, sy = (y1 - y0) / outHeight;
    // Column positions use 14-bit fixed point. With x0 = 10, x1 = 110 and outWidth = 50, step is
    // 32768, and column j = 3 gives (163840 + 98304) >> 14 = 16.
    const int64_t start = int64_t(x0 * 16384.0f), step = int64_t(sx * 16384.0f);
    const int64_t maxRow = sourceHeight >= 1.0f ? int64_t(sourceHeight) - 1 : INT64_MAX;
    const int16_t* gain = MP_GainTable();
    for (int32_t i = 0; i < ho; ++i) {
        const int64_t row = std::clamp<int64_t>(int64_t(y0 + float(i) * sy), 0, maxRow);
        uint32_t* out = destination + i * dstStride;
        for (int32_t j = 0; j < wo; ++j) {
            // Columns are clamped to the source row width. Rows are clamped to maxRow above.
            const int64_t col = std::clamp<int64_t>((start + j * step) >> 14, 0, srcStride - 1);
            const int64_t at = row * srcStride + col;
            // >> 8 turns the 16-bit sum of weight and doubled gain into a grey byte.
            const int32_t v = (int32_t(weight[at]) + 2 * gain[correction[at] + 32768]) >> 8;
            out[j] = grey(uint32_t(std::clamp(v, 0, 255)));
        }
    }
}

void MP_UI_DrawBenchmarkView(float outWidth, float outHeight, float destinationStride,
                             float sourceStride, float sourceHeight, float x0, float y0, float x1,
                             float y1, const void* imageRecord, uint32_t* destination)
{
    if (!imageRecord)
        return;
    // Only the record's first member, read as the pixel pointer, is used.
    const uint16_t* source = *static_cast<const uint16_t* const*>(imageRecord);
    MP_UI_DrawPreviewImage(outWidth, outHeight, destinationStride, sourceStride, sourceHeight, x0,
                           y0, x1, y1, source, destination, 0);
}
