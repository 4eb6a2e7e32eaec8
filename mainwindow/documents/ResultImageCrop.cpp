/*
 * Crops a copy of the result image and can burn a subtitle into it. result.pixels first holds the
 * text mask: paintTextMask paints it, findTextBox bounds it, then the shadow and the optional
 * darkening change the source copy. compose then turns the mask into output, keeping source pixels
 * where the mask is zero and blending white text elsewhere. This order matters because compose
 * reads the mask from the same buffer it overwrites.
 */
#include "ResultImageCrop.h"

#include "CropFrame.h"
#include "IDocumentHost.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
#include "engine/analysis/views/MP_Display.h"
#include "views/ViewTypes.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

struct STextBox
{
    // The box is in full-image coordinates.
    int minx, maxx, miny, maxy;
    bool found = false;
};

// Paints the subtitle at a size QImage can hold and samples it back into the
// dx x dy mask (white where any colour bit is set).
void paintTextMask(std::vector<uint16_t>& mask, int dx, int dy, const SCropData& crop,
                   IDocumentHost* host)
{
    int w = dx, h = dy, f = 1;
    // The painting surface is halved until it fits the limits tested here. For a 40000 x 1000 crop
    // the loop gives 20000 x 500 with f = 2.
    while (w > 32767 || h > 32767 || int64_t(w) * h > 536870911) {
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        f *= 2;
    }
    std::printf("QImage scaling Faktor: %d - %d,%d\n", f, w, h);
    QImage text(w, h, QImage::Format_RGB32);
    if (text.isNull() || !host) {
        return;
    }
    // The surface starts opaque black, so only pixels the subtitle paints have colour bits set.
    text.fill(0xff000000u);
    {
        QPainter painter(&text);
        host->paintSubtitle(&painter, &crop);
    }
    for (int y = 0; y < dy; ++y) {
        // When the surface was scaled down, each mask pixel takes the nearest sample at y * h /
        // dy.
        const int sy = f == 1 ? y : int(int64_t(y) * h / dy);
        const QRgb* line = reinterpret_cast<const QRgb*>(text.constScanLine(sy));
        uint16_t* out = mask.data() + int64_t(y) * dx * 3;
        for (int x = 0; x < dx; ++x) {
            const int sx = f == 1 ? x : int(int64_t(x) * w / dx);
            if (line[sx] & 0x00ffffffu) {
                out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = 65535;
            }
        }
    }
}

STextBox findTextBox(const std::vector<uint16_t>& mask, int dx, int dy, const SCropPixels& c)
{
    // The box starts inverted (min at the far edge, max at the near edge), so the first text pixel
    // found sets it.
    STextBox b{c.x1, c.x0, c.y1, c.y0};
    for (int y = 0; y < dy; ++y) {
        for (int x = 0; x < dx; ++x) {
            if (mask[(int64_t(y) * dx + x) * 3] != 0) {
                b.minx = std::min(b.minx, c.x0 + x);
                b.maxx = std::max(b.maxx, c.x0 + x);
                b.miny = std::min(b.miny, c.y0 + y);
                b.maxy = std::max(b.maxy, c.y0 + y);
                b.found = true;
            }
        }
    }
    return b;
}

// Four passes of x 240 >> 8 over a box that grows by one pixel per pass.
void darkenBackground(uint16_t* source, int width, STextBox b, const SCropPixels& c)
{
    // The margin grows with text height: a box 60 rows high gives int(10^0.8) + 1 = 7, and never
    // less than 2.
    int m = int(std::pow(float(b.maxy - b.miny) / 6.0f, 0.8f)) + 1;
    m = std::max(m, 2);
    b.minx -= m;
    b.maxx += m;
    b.miny -= m;
    b.maxy += m;
    for (int pass = 0; pass < 4; ++pass) {
        // Each pass clamps the grown box to the crop, so darkening never leaves it. Rows run from
        // miny to maxy - 1.
        b.minx = std::clamp(b.minx, c.x0, c.x1 - 1);
        b.maxx = std::clamp(b.maxx, c.x0, c.x1 - 1);
        b.miny = std::clamp(b.miny, c.y0, c.y1 - 1);
        b.maxy = std::clamp(b.maxy, c.y0, c.y1 - 1);
        for (int y = b.miny; y < b.maxy; ++y) {
            uint16_t* p = source + (int64_t(y) * width + b.minx) * 3;
            for (int i = 0; i < (b.maxx - b.minx) * 3; ++i) {
                // Each pass keeps 240/256 of the value. The innermost box gets all four passes
                // (about 77 %) and the outer rings fewer, which softens the edge.
                p[i] = uint16_t((uint32_t(p[i]) * 240) >> 8);
            }
        }
        --b.minx;
        ++b.maxx;
        --b.miny;
        ++b.maxy;
    }
}

// Source pixels where the mask is empty, else white text at ~70 %.
void compose(std::vector<uint16_t>& out, const uint16_t* source, int width, const SCropPixels& c)
{
    const int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
    for (int y = 0; y < dy; ++y) {
        uint16_t* o = out.data() + int64_t(y) * dx * 3;
        const uint16_t* s = source + (int64_t(c.y0 + y) * width + c.x0) * 3;
        for (int x = 0; x < dx * 3; x += 3) {
            // A zero first channel marks a pixel without text.
            if (o[x] == 0) {
                o[x] = s[x];
                o[x + 1] = s[x + 1];
                o[x + 2] = s[x + 2];
            } else {
                for (int k = 0; k < 3; ++k) {
                    // The weights add up to 256: the mask value gets 180/256 and the source
                    // 76/256.
                    o[x + k] = uint16_t((uint32_t(s[x + k]) * 76 + uint32_t(o[x + k]) * 180) >> 8);
                }
            }
        }
    }
}

void burnSubtitle(std::vector<uint16_t>& mask, uint16_t* source, int width, const SCropPixels& c,
                  const SCropData& crop, IDocumentHost* host)
{
    const int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
    paintTextMask(mask, dx, dy, crop, host);
    const STextBox b = findTextBox(mask, dx, dy, c);
    if (!b.found) {
        return;
    }
    std::printf("(%d,%d)-(%d,%d)\n", b.minx, b.miny, b.maxx, b.maxy);
    MP_DrawTextShadow(source, mask.data(), width, dx, dy, b.minx, b.maxx, b.miny, b.maxy, c.x0, c.x1,
                      c.y0, c.y1);
    // Darkening runs after the shadow is drawn into the same source copy.
    if (crop.bTextBackground) {
        darkenBackground(source, width, b, c);
    }
}

}  // namespace

SCroppedImage cropResultImage(const uint16_t* image, int width, int height, const SCropData& crop,
                              IDocumentHost* host)
{
    const SRangedRect& r = crop.rFrame;
    const SCropPixels c = cropFramePixels(width, height, r.p1.x.value, r.p1.y.value, r.p2.x.value,
                                          r.p2.y.value, crop.fAspectRatio);
    SCroppedImage result;
    // An empty frame leaves the result empty, and the caller then writes the image uncropped.
    if (c.empty()) {
        return result;
    }
    const int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
    std::printf("Crop Dimension: %d,%d to %d,%d\n", width, height, dx, dy);
    std::vector<uint16_t> source;
    try {
        // Both buffers are allocated inside the try. If either fails, the user gets a message and
        // the result is empty.
        result.pixels.assign(size_t(dx) * dy * 3, 0);
        // The whole image is copied so that the shadow and darkening change only the copy.
        source.assign(image, image + size_t(width) * height * 3);
    } catch (const std::bad_alloc&) {
        progressText(4,
                     QCoreApplication::translate(
                         "HDRMainWindow", "Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar."),
                     0);
        return SCroppedImage{};
    }
    // Without text the mask stays all zero, so compose copies the source unchanged.
    if (!crop.strText.isEmpty()) {
        burnSubtitle(result.pixels, source.data(), width, c, crop, host);
    }
    compose(result.pixels, source.data(), width, c);
    result.width = dx;
    result.height = dy;
    return result;
}
