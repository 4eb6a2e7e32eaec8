// Sequence strip: thumbnails through the region resampler, film border, and
// the conversion to the display format.
#include "MP_SequenceStrip.h"

#include "analysis/views/MP_Display.h"

#include "MP_Core.h"
#include "MP_Resample.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr uint16_t kFilmGrey = 11776;  // 0x2E00

struct SFree {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<uint16_t, SFree>;

Buffer allocatePixels(int32_t w, int32_t h)
{
    // Each pixel holds three 16-bit values, so six bytes per pixel; a failed allocation yields a
    // null buffer that the caller checks.
    return Buffer(static_cast<uint16_t*>(std::malloc(MP_PixelCount(w, h) * 6)));
}

// The whole frame is scaled to tw x th with rows packed tw wide, and the zoom picks copy, bilinear
// or box averaging from the reduction.
void thumbnailOf(const uint16_t* frame, int32_t fw, int32_t fh, int32_t tw, int32_t th,
                 uint16_t* out)
{
    MP_UI_zoomPreviewPictureMT(float(tw), float(th), float(tw), float(fw), float(fh), 0.0f, 0.0f,
                               float(fw), float(fh), frame, out);
}

// Copies the thumbnail's columns that fall inside the strip, from column x.
void place(const uint16_t* thumb, int32_t tw, int32_t x, uint16_t* strip, int32_t sw, int32_t sh)
{
    // Clips the thumbnail to the strip: with x = -5, tw = 20 and sw = 100, columns 5..19 are
    // copied to strip columns 0..14.
    const int32_t first = std::max(0, -x), last = std::min(tw, sw - x);
    for (int32_t y = 0; y < sh && first < last; ++y)
        std::copy(thumb + (int64_t(y) * tw + first) * 3, thumb + (int64_t(y) * tw + last) * 3,
                  strip + (int64_t(y) * sw + x + first) * 3);
}

// Seven-row bands at the top and bottom, grey except the perforation windows
// (rows 3..5 from either edge, columns with column mod 8 in 2..5).
void filmBorder(uint16_t* strip, int32_t sw, int32_t sh)
{
    // Each band writes row band and row sh - 1 - band; on strips shorter than fourteen rows the
    // bands overlap, and rows outside the strip are skipped.
    for (int32_t band = 0; band < 7; ++band)
        for (int32_t y : {band, sh - 1 - band}) {
            if (y < 0 || y >= sh)
                continue;
            const bool windows = band >= 3 && band <= 5;
            uint16_t* row = strip + int64_t(y) * sw * 3;
            for (int32_t x = 0; x < sw; ++x)
                if (!(windows && (x % 8) >= 2 && (x % 8) <= 5))
                    row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = kFilmGrey;
        }
}

const uint16_t* frameAt(const uint16_t* const* frames, int32_t count, int32_t i)
{
    // count must be positive; callers only reach this when frames were usable.
    return frames[std::clamp(i, 0, count - 1)];
}

}  // namespace

int32_t MP_CalcSequenceStrip(int32_t frameWidth, int32_t frameHeight, int32_t stripWidth,
                             int32_t stripHeight, int32_t frameCount, const uint16_t* const* frames,
                             uint32_t* output, int32_t crossFade)
{
    if (!output || stripWidth < 1 || stripHeight < 1)
        return MP_SUCCESS;
    const bool haveFrames = frames && frameCount > 0 && frameWidth > 0 && frameHeight > 0;
    // Thumbnail width keeps the frame's aspect at the strip height: a 1920 x 1080 frame on a
    // 90-row strip gives 160.
    const float twf = haveFrames ? float(stripHeight) * float(frameWidth) / float(frameHeight) : 0;
    const int32_t tw = (twf >= 1.0f && twf < 1.0e6f) ? int32_t(twf) : 0;
    Buffer strip = allocatePixels(stripWidth, stripHeight);
    // At least one pixel wide, so the buffers exist even without frames; nothing is written to
    // output if any allocation fails.
    Buffer first = allocatePixels(std::max(tw, 1), stripHeight);
    Buffer second = allocatePixels(std::max(tw, 1), stripHeight);
    if (!strip || !first || !second)
        return MP_OUTOFMEMORY;
    std::fill(strip.get(), strip.get() + MP_PixelCount(stripWidth, stripHeight) * 3, kFilmGrey);

    // As many thumbnails as fit, at least one: 1000 / 160 gives 6.
    const int32_t m = tw > 0 ? std::max(1, stripWidth / tw) : 0;
    const int64_t thumbValues = MP_PixelCount(tw, stripHeight) * 3;
    for (int32_t i = 0; i < m; ++i) {
        // Spreads thumbnails from 0 to stripWidth - tw: 840 * i / 5 gives 0, 168, ..., 840; a
        // single one sits at 0.
        const int32_t x = int32_t(int64_t(stripWidth - tw) * i / std::max(1, m - 1));
        if (!crossFade) {
            const uint16_t* f =
                frameAt(frames, frameCount, int32_t(int64_t(frameCount) * x / stripWidth));
            if (!f)
                continue;
            thumbnailOf(f, frameWidth, frameHeight, tw, stripHeight, first.get());
        } else {
            // With 50 frames at x = 840, u = 41.16, so frames 41 and 42 are blended with weight 40
            // of 256 on the second.
            const float u = float(std::max(1, frameCount - 1)) * float(x) / float(stripWidth);
            const int32_t i0 = int32_t(u);
            const uint16_t *f0 = frameAt(frames, frameCount, i0),
                           *f1 = frameAt(frames, frameCount, i0 + 1);
            if (!f0 || !f1)
                continue;
            thumbnailOf(f0, frameWidth, frameHeight, tw, stripHeight, first.get());
            thumbnailOf(f1, frameWidth, frameHeight, tw, stripHeight, second.get());
            const int32_t w = int32_t((u - float(i0)) * 256.0f);
            uint16_t* a = first.get();
            const uint16_t* b = second.get();
            for (int64_t k = 0; k < thumbValues; ++k)
                a[k] = uint16_t((w * b[k] + (256 - w) * a[k]) >> 8);
        }
        place(first.get(), tw, x, strip.get(), stripWidth, stripHeight);
    }
    // Drawn last so the bands cover the thumbnails' top and bottom rows.
    filmBorder(strip.get(), stripWidth, stripHeight);
    MP_RGB48ToARGB32(stripWidth, stripHeight, strip.get(), output);
    return MP_SUCCESS;
}
