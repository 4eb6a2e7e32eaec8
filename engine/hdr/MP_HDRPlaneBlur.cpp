// Box blur of a 16-bit plane (weight maps), along the rows and then along
// the columns, on the calling thread. Every pass reads the source plane.
#include "MP_HDRPlaneBlur.h"

#include "MP_Core.h"
#include "MP_Kernels.h"
#include "MP_State.h"

#include <cstdlib>
#include <cstring>

namespace {

// Above this radius 65536 / (2r) would be 0 and every value would come out 0.
constexpr int32_t kMaxBlurRadius = 32768;

// ((sum >> 8) x t) >> 8, the shift before the multiplication.
inline uint16_t BoxScale(int64_t sum, int64_t t) { return uint16_t(((sum >> 8) * t) >> 8); }

// Row of w values into out: the window of x is x - r + 1 .. x + r, ends clamped.
void BlurRowClamped(const uint16_t* s, uint16_t* out, int32_t w, int32_t r, int64_t t)
{
    int64_t sum = int64_t(r) * s[0];
    for (int32_t k = 0; k < r; ++k)
        sum += s[k];
    for (int32_t x = 0; x < w; ++x) {
        sum += s[x + r < w ? x + r : w - 1];
        sum -= s[x - r > 0 ? x - r : 0];
        out[x] = BoxScale(sum, t);
    }
}

// The same with positions wrapping around the row (r < w).
void BlurRowWrapped(const uint16_t* s, uint16_t* out, int32_t w, int32_t r, int64_t t)
{
    int64_t sum = 0;
    for (int32_t k = -r; k < r; ++k)
        sum += s[k < 0 ? k + w : k];
    for (int32_t x = 0; x < w; ++x) {
        const int32_t add = x + r, sub = x - r;
        sum += s[add >= w ? add - w : add];
        sum -= s[sub < 0 ? sub + w : sub];
        out[x] = BoxScale(sum, t);
    }
}

// Column pass from temp into dst, rows clamped; acc holds one sum per column.
void BlurColumns(const uint16_t* temp, uint16_t* dst, int64_t* acc, int32_t w, int32_t h, int32_t r,
                 int64_t t)
{
    for (int32_t x = 0; x < w; ++x)
        acc[x] = int64_t(r) * temp[x];
    // Rows 0 .. r - 1, those past the bottom counted as the last row.
    const int32_t inside = r < h ? r : h;
    for (int32_t k = 0; k < inside; ++k) {
        const uint16_t* row = temp + int64_t(k) * w;
        for (int32_t x = 0; x < w; ++x)
            acc[x] += row[x];
    }
    const int64_t beyond = int64_t(r) - inside;
    const uint16_t* last = temp + int64_t(h - 1) * w;
    for (int32_t x = 0; beyond > 0 && x < w; ++x)
        acc[x] += beyond * last[x];
    for (int32_t y = 0; y < h; ++y) {
        const uint16_t* add = temp + int64_t(y + r < h - 1 ? y + r : h - 1) * w;
        const uint16_t* sub = temp + int64_t(y - r > 0 ? y - r : 0) * w;
        uint16_t* out = dst + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x) {
            acc[x] += int64_t(add[x]) - int64_t(sub[x]);
            out[x] = BoxScale(acc[x], t);
        }
    }
}

// Whether another pass can change the result. Every pass reads the source:
// unless the blur runs in place, each further pass repeats the first one
// exactly; in place, a pass that changed nothing has reached a fixed point.
// Either way the result is that of all the passes asked for, and a pass
// count from a hostile block (up to a million) costs no more than it must.
bool StepAgain(const uint16_t* src, const uint16_t* dst, uint16_t* previous, size_t plane)
{
    if (src != dst || !previous || std::memcmp(previous, dst, plane) == 0)
        return false;
    std::memcpy(previous, dst, plane);
    return true;
}

// Radius trunc(extent / passes) and pass count; both 0 when no pass runs.
void ReadBlurControls(const MP_Params* p, int32_t* radius, int32_t* passes)
{
    const SHDRPlaneBlurControls c = MP_ReadHDRPlaneBlurControls(p);
    const float count = c.count;
    const float q = c.extent / count;
    *passes = count >= 1.0f ? int32_t(count < 1e6f ? count : 1e6f) : 0;
    *radius = (*passes > 0 && q >= 1.0f) ? int32_t(q < 2e9f ? q : 2e9f) : 0;
}

}  // namespace

SHDRPlaneBlurControls MP_ReadHDRPlaneBlurControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0]};
}

int32_t MP_calcPixelHDRlinBlurHorVer(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t dbpp, MP_Params* p)
{
    int32_t r = 0, passes = 0;
    ReadBlurControls(p, &r, &passes);
    if (w <= 0 || h <= 0 || r <= 0)
        return MP_SUCCESS;
    // The temporary plane holds 16-bit values whatever the argument says.
    const uint64_t bytesPerPixel = uint64_t(dbpp > 2 ? dbpp : 2);
    auto* acc = static_cast<int64_t*>(std::malloc(size_t(w) * sizeof(int64_t)));
    const uint64_t tempBytes = uint64_t(w) * uint64_t(h) * bytesPerPixel;
    auto* temp = static_cast<uint16_t*>(std::malloc(size_t(tempBytes)));
    // In place, a copy of the last pass's result finds the fixed point.
    const size_t plane = size_t(w) * size_t(h) * sizeof(uint16_t);
    auto* previous =
        static_cast<uint16_t*>(src == dst && passes > 1 ? std::malloc(plane) : nullptr);
    if (!acc || !temp || (src == dst && passes > 1 && !previous)) {
        std::free(acc);
        std::free(temp);
        std::free(previous);
        return MP_OUTOFMEMORY;
    }
    if (previous)
        std::memcpy(previous, dst, plane);
    const bool panorama = MP_GetPanoramaMode() != 0;
    for (int32_t pass = 0; pass < passes; ++pass) {
        if (r > kMaxBlurRadius)
            r = kMaxBlurRadius;
        if (r >= w)
            r = w - 1;
        if (r <= 0) {  // a plane one value wide: a window of nothing, keep the values
            std::memmove(dst, src, size_t(w) * size_t(h) * sizeof(uint16_t));
            break;
        }
        const int64_t t = 65536 / (2 * int64_t(r));
        for (int32_t y = 0; y < h; ++y) {
            const uint16_t* s = src + int64_t(y) * w;
            uint16_t* out = temp + int64_t(y) * w;
            if (panorama)
                BlurRowWrapped(s, out, w, r, t);
            else
                BlurRowClamped(s, out, w, r, t);
        }
        BlurColumns(temp, dst, acc, w, h, r, t);
        if (!StepAgain(src, dst, previous, plane))
            break;
    }
    std::free(previous);
    std::free(acc);
    std::free(temp);
    return MP_SUCCESS;
}
