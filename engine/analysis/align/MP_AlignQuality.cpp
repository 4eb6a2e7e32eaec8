// Alignment quality presets.
#include "analysis/align/MP_AlignQuality.h"

#include "MP_State.h"

#include <cstdio>

namespace {

// Fills SAlignQuality in member order, so reordering the struct's fields silently changes the
// presets. The one rate argument goes to the zoom, rotate and matcher sampling rates. The
// translation rate is fixed at 37, and the inner patience is set to the largest int32_t.
constexpr SAlignQuality MakePreset(int32_t q, float radius, int32_t patience, float zoomPercent,
                                   int32_t zoomSteps, int32_t zoomCenter, int32_t rate,
                                   float maxAngle, int32_t angleSteps, int32_t rotateCenter,
                                   int32_t meshPatience, int32_t passes)
{
    return SAlignQuality{q,         radius,       37,     patience,     0x7fffffff, zoomPercent,
                         zoomSteps, zoomCenter,   rate,   maxAngle,     angleSteps, rotateCenter,
                         rate,      meshPatience, passes, 0.002f,       1,          0.5f,
                         0.001f,    0.99f,        rate,   {0.0f, 0.0f}, 0.0f};
}

// Indexed by quality. Each later preset widens the radius, patience, zoom and angle range, step
// counts, centre grid, mesh patience and passes; only preset 0 samples at rate 80 instead of 100.
constexpr SAlignQuality kPresets[4] = {
    MakePreset(0, 0.06f, 20, 0.08f, 10, 2, 80, 4.0f, 8, 1, 20, 4),
    MakePreset(1, 0.1f, 30, 0.1f, 20, 3, 100, 5.0f, 10, 2, 30, 5),
    MakePreset(2, 0.16f, 40, 0.12f, 30, 4, 100, 6.0f, 12, 3, 60, 6),
    MakePreset(3, 0.24f, 50, 0.15f, 40, 5, 100, 7.0f, 14, 4, 90, 7),
};

// MP_GetAlignQuality returns a reference to this object, so a later MP_SetAlignQuality changes
// what earlier holders of the reference read.
SAlignQuality g_align = kPresets[1];

// Prints only the scroll, zoom and rotate fields; patience, mesh, pass and threshold values are
// not shown.
void PrintPreset(const SAlignQuality& a)
{
    std::printf("------------------------------------ \r\n");
    std::printf("Align Quality: %d\r\n", a.quality);
    std::printf("---------------- \r\n");
    std::printf("MP_align_scroll_radius: %f\r\n", a.scroll_radius);
    std::printf("MP_align_scroll_abtastrate: %d\r\n", a.scroll_abtastrate);
    std::printf("\r\n");
    std::printf("MP_align_zoom_percent: %f\r\n", a.zoom_percent);
    std::printf("MP_align_zoom_steps: %d\r\n", a.zoom_steps);
    std::printf("MP_align_zoom_centersteps: %d\r\n", a.zoom_centersteps);
    std::printf("MP_align_zoom_abtastrate: %d\r\n", a.zoom_abtastrate);
    std::printf("\r\n");
    std::printf("MP_align_rotate_maxangle: %f\r\n", a.rotate_maxangle);
    std::printf("MP_align_rotate_anglesteps: %d\r\n", a.rotate_anglesteps);
    std::printf("MP_align_rotate_centersteps: %d\r\n", a.rotate_centersteps);
    std::printf("MP_align_rotate_abtastrate: %d\r\n", a.rotate_abtastrate);
    std::printf("------------------------------------ \r\n");
}

}  // namespace

void MP_SetAlignQuality(int32_t q)
{
    // Any out-of-range value, e.g. 7 or -1, selects preset 1, the same as the default.
    if (q < 0 || q > 3)
        q = 1;
    g_align = kPresets[q];
    if (MP_GetTimingLog())
        PrintPreset(g_align);
}

const SAlignQuality& MP_GetAlignQuality() { return g_align; }
