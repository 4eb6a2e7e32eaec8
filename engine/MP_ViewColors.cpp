// Colours of rendered views derived from the engine's background and frame
// colours (0xRRGGBB, integer arithmetic per channel).
#include "MP_State.h"

#include <algorithm>

namespace {

int32_t Channel(int32_t rgb, int shift) { return (rgb >> shift) & 0xff; }

int32_t Pack(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }

// Scales a channel by 3/2 (or 3) below the limit, else saturates.
int32_t Boost(int32_t c, int32_t num, int32_t den, int32_t limit)
{
    // For example, c = 100 with 3/2 gives 150. At or above the limit (171 for 3/2, 86 for 3/1) the
    // product would exceed 255, so 255 is returned directly.
    return c < limit ? std::min(255, c * num / den) : 255;
}

}  // namespace

int32_t MP_DeriveFrameColor(int32_t frame, int32_t type)
{
    const int32_t r = Channel(frame, 16), g = Channel(frame, 8), b = Channel(frame, 0);
    switch (type) {
    // Type 0 halves each channel, so 0x8f8f8f gives 0x474747; unknown types return the frame
    // colour unchanged.
    case 0: return Pack(r >> 1, g >> 1, b >> 1);
    case 2: return Pack(Boost(r, 48, 32, 171), Boost(g, 3, 2, 171), std::min(255, b * 150 / 100));
    case 3: return Pack(Boost(r, 3, 1, 86), Boost(g, 3, 1, 86), std::min(255, b * 3));
    default: return frame;
    }
}

int32_t MP_DeriveHighlightColor(int32_t background)
{
    const int32_t highlight = 0xff8528;
    int32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8)
        out |= ((7 * Channel(highlight, shift) + 3 * Channel(background, shift)) / 10) << shift;
    return out;
}

int32_t MP_DeriveBackgroundShade(int32_t background, int32_t percent)
{
    percent = std::clamp(percent, 0, 1000);
    int32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        // Takes half the channel plus 30, scaled by percent/100. For example, 0x2e gives 23 + 30 =
        // 53, so 100 percent yields 53 and 1000 percent caps at 255.
        const int32_t c = ((Channel(background, shift) >> 1) & 0x7f) + 30;
        out |= std::min(255, c * percent / 100) << shift;
    }
    return out;
}
