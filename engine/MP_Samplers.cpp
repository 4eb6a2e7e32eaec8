// Samplers that read engine-wide state or need 64-bit indices, and the zoom
// weight table.
#include "MP_Samplers.h"

#include "MP_State.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Builds a 65,536-entry table of 14-bit weights that reshapes a fraction index/65535 along one of
// six curves. It also samples 16-bit RGB images bilinearly, either with those table weights or
// with 64-bit tap indices. MP_UI_CalcZoomTable must run before the zoom sampler reads the table;
// until then each weight is 0 and the sampler returns the top-left tap.
int32_t g_zoomTable[65536] = {};

// Weight 0..1 of the fraction v for one interpolation type.
float zoomWeight(int32_t type, float v)
{
    const float pi = 3.1415927f;
    const float dv = v - 0.5f;
    const float s = dv > 0.0f ? 1.0f : (dv < 0.0f ? -1.0f : 0.0f);
    // dv is the offset from the midpoint, s its sign and r its distance scaled to 0..1, so types
    // 2, 3, 5 and 6 bend the curve symmetrically about v = 0.5. Example, type 2 at v = 0.75: r =
    // 0.5, root ≈ 0.707, weight ≈ 0.854.
    const float r = 2.0f * std::fabs(dv);
    const float root = float(std::sqrt(double(r)));
    const float cube = float(std::pow(double(r), double(0.333f)));
    switch (type) {
    case 1: return v;
    case 2: return (s * root + 1.0f) * 0.5f;
    case 3: return (s * cube + 1.0f) * 0.5f;
    case 4: return (float(std::sin(double(dv * pi))) + 1.0f) * 0.5f;
    case 5: return (float(std::sin(double(s * root * 0.5f * pi))) + 1.0f) * 0.5f;
    case 6: return (float(std::sin(double(s * cube * 0.5f * pi))) + 1.0f) * 0.5f;
    default: return 0.0f;
    }
}

}  // namespace

void MP_UI_CalcZoomTable(int32_t type)
{
    for (int32_t i = 0; i < 65536; ++i) {
        // Index 65535 gives exactly 1.0, so for types 1 to 3 the last entry is 16384.
        const float v = float(double(i) / 65535.0);
        const float d = std::clamp(zoomWeight(type, v), 0.0f, 1.0f);
        g_zoomTable[i] = int32_t(d * 16384.0f);
    }
    if (MP_GetTimingLog())
        std::printf("MP_UI_CalcZoomTable: %d\r\n", type);
}

const int32_t* MP_GetZoomTable() { return g_zoomTable; }

void MP_tex2D16intBilinearZoom(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                               uint16_t* r, uint16_t* g, uint16_t* b)
{
    using namespace mp_sampler_detail;
    ClampAxis ax = clampAxis(x, w);
    ClampAxis ay = clampAxis(y, h);
    const int32_t ix = int32_t(x);
    const int32_t iy = int32_t(y);
    // The clamped taps are kept, but each linear weight is replaced by the table weight for the
    // fraction of the unclamped position; the mask keeps the index inside the table.
    ax.f = g_zoomTable[uint32_t(int32_t((double(x) - double(ix)) * 65535.0)) & 0xffffu];
    ay.f = g_zoomTable[uint32_t(int32_t((double(y) - double(iy)) * 65535.0)) & 0xffffu];
    const Taps t = taps(ax, ay, w);
    *r = uint16_t(channel<14>(img, t, 0));
    *g = uint16_t(channel<14>(img, t, 1));
    *b = uint16_t(channel<14>(img, t, 2));
}

void MP_tex2D16intBilinearLarge(float x, float y, int32_t w, int32_t h, const uint16_t* img,
                                int32_t* r, int32_t* g, int32_t* b)
{
    using namespace mp_sampler_detail;
    const int32_t ix = int32_t(x);
    const int32_t iy = int32_t(y);
    const uint64_t uw = uint64_t(w), uh = uint64_t(h);
    uint64_t x1 = uint64_t(int64_t(ix));
    uint64_t y1 = uint64_t(int64_t(iy));
    if (x1 >= uw)
        x1 = uw - 1;
    if (y1 >= uh)
        y1 = uh - 1;
    // At the last column or row both taps coincide, so the weight there has no effect.
    const uint64_t x2 = x1 + 1 >= uw ? uw - 1 : x1 + 1;
    const uint64_t y2 = y1 + 1 >= uh ? uh - 1 : y1 + 1;
    // Indices are formed in 64 bits: a 40000 x 20000 image reaches element 2.4e9, past the int32
    // range.
    const Taps t{int64_t((y1 * uw + x1) * 3),
                 int64_t((y2 * uw + x1) * 3),
                 int64_t((y1 * uw + x2) * 3),
                 int64_t((y2 * uw + x2) * 3),
                 int32_t((double(x) - double(ix)) * double(kOne)),
                 int32_t((double(y) - double(iy)) * double(kOne))};
    *r = channel<14>(img, t, 0);
    *g = channel<14>(img, t, 1);
    *b = channel<14>(img, t, 2);
}
