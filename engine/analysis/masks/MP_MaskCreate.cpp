// One-click mask creation against the cached reference buffer.
#include "analysis/masks/MP_MaskCreate.h"

#include "MP_Runner.h"
#include "MP_State.h"
#include "analysis/MP_AnalysisCaches.h"
#include "analysis/masks/MP_MaskPaint.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Parameters of the row and table passes. jobParams passes its address as context, but the pass
// functions read g_job directly, so each field must be set before the pass that uses it.
struct SCreateJob : SJobContext {
    const uint16_t* image = nullptr;
    uint16_t* reference = nullptr;
    uint16_t* target = nullptr;
    int32_t kind = 0;  // 0 luminance, 1 colour
    int32_t replace = 1;
    // Number of falloff table entries; a distance at or above it leaves 0 in the mask.
    int32_t limit = 1;  // h
    // Mean reference colour around the clicked position.
    int32_t tr = 0, tg = 0, tb = 0;
};
SCreateJob g_job;

TaskFuncParams jobParams()
{
    TaskFuncParams t;
    t.context = &g_job;
    return t;
}

}  // namespace

void MP_GetAverageColorAt(int32_t x, int32_t y, int32_t width, int32_t height,
                          const uint16_t* image, int32_t n, int32_t* red, int32_t* green,
                          int32_t* blue)
{
    int64_t s[3] = {0, 0, 0};
    if (image && width > 0 && height > 0) {
        n = std::max(0, n);
        // Coordinates outside the image are clamped, so border pixels are counted more than once
        // while the divisor stays (2n + 1)^2. At (0, 0) with n = 1, the corner pixel counts four
        // times. A negative n is treated as 0.
        for (int64_t j = int64_t(y) - n; j <= int64_t(y) + n; ++j) {
            const int64_t cy = std::clamp<int64_t>(j, 0, height - 1);
            for (int64_t i = int64_t(x) - n; i <= int64_t(x) + n; ++i) {
                const int64_t cx = std::clamp<int64_t>(i, 0, width - 1);
                const uint16_t* p = image + (cy * width + cx) * 3;
                s[0] += p[0];
                s[1] += p[1];
                s[2] += p[2];
            }
        }
        const int64_t count = (2 * int64_t(n) + 1) * (2 * int64_t(n) + 1);
        for (auto& v : s)
            v /= count;
    }
    if (red)
        *red = int32_t(s[0]);
    if (green)
        *green = int32_t(s[1]);
    if (blue)
        *blue = int32_t(s[2]);
}

// ---------------------------------------------------------------------------
// Reference buffer
// ---------------------------------------------------------------------------
void MP_CreateMaskReference_Rows(TaskFuncParams t)
{
    const SCreateJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Row offset in uint16_t values, three per pixel.
        const int64_t row = int64_t(y) * j.width * 3;
        const uint16_t* src = j.image + row;
        uint16_t* dst = j.reference + row;
        if (j.kind == 0) {
            // Luminance mode keeps the raw RGB; width * 6 bytes is one row.
            std::memcpy(dst, src, size_t(j.width) * 6);
            continue;
        }
        for (int32_t x = 0; x < j.width * 3; x += 3) {
            const float r = float(src[x]) / 65535.0f, g = float(src[x + 1]) / 65535.0f,
                        b = float(src[x + 2]) / 65535.0f;
            // Colour mode squares each channel, adds 0.001 so that black keeps a direction, and
            // scales the vector to length 65535, which removes brightness. Mid grey and black both
            // give about 37836 in each channel.
            const float a = r * r + 0.001f, bb = g * g + 0.001f, c = b * b + 0.001f;
            const float k = 65535.0f / std::sqrt(a * a + bb * bb + c * c);
            dst[x] = uint16_t(int32_t(a * k));
            dst[x + 1] = uint16_t(int32_t(bb * k));
            dst[x + 2] = uint16_t(int32_t(c * k));
        }
    }
}

void MP_UI_ReleaseCreateMaskBuffer()
{
    SMaskBuffer& m = MP_GetMaskBuffer();
    std::free(m.image);
    m.image = nullptr;
    m.width = 0;
    // A null image marks that no buffer is cached, so the next allocation rebuilds it.
    m.height = -1;
    if (MP_GetTimingLog())
        std::printf("MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n");
}

uint16_t* MP_UI_AllocCreateMaskBuffer(int32_t width, int32_t height, const uint16_t* image,
                                      int32_t mode)
{
    SMaskBuffer& m = MP_GetMaskBuffer();
    // The cached buffer is reused when width, height and mode match. The image pointer is not
    // compared, so a different image of the same size gets the old reference.
    if (m.image && m.width == width && m.height == height && m.mode == mode)
        return m.image;
    // The old buffer is released first, so a failure below leaves no cached key.
    MP_UI_ReleaseCreateMaskBuffer();
    if (!image || width <= 0 || height <= 0)
        return nullptr;
    const uint64_t bytes = uint64_t(MP_PixelCount(width, height)) * 6;
    if (bytes > uint64_t(SIZE_MAX))
        return nullptr;
    auto* buffer = static_cast<uint16_t*>(std::malloc(size_t(bytes)));
    if (!buffer)
        return nullptr;
    g_job.image = image;
    g_job.reference = buffer;
    g_job.width = width;
    // Any mode other than 1 builds the luminance copy, but the given mode is what gets stored as
    // the key.
    g_job.kind = mode == 1 ? 1 : 0;
    MP_RunRowPass(MP_CreateMaskReference_Rows, jobParams(), width, height);
    const double mp = double(int64_t(width) * height) / 1000000.0;
    // The blur radius grows with image size: 2 under 3 megapixels, 4 under 18, otherwise 6. A
    // 12-megapixel image gets 4.
    const int32_t radius = mp < 3.0 ? 2 : (mp < 18.0 ? 4 : 6);
    if (MP_BoxBlurRGB48(radius, 2, width, height, buffer, buffer, 6, 6) < 0) {
        std::free(buffer);  // an unblurred reference would select differently
        return nullptr;
    }
    if (MP_GetTimingLog())
        std::printf("MP ---> MP_UI_AllocCreateMaskBuffer - Blursize: %d \r\n", radius);
    // The key is stored only after the reference is complete.
    m.image = buffer;
    m.width = width;
    m.height = height;
    m.mode = mode;
    return buffer;
}

// ---------------------------------------------------------------------------
// Masks from a position
// ---------------------------------------------------------------------------
void MP_CreateMaskFalloff_Rows(TaskFuncParams t)
{
    int32_t* f = MP_GetMaskSharedTable();
    const int64_t h = g_job.limit;
    // Linear falloff from 65535 at distance 0 towards 0 at limit. With limit 4 the entries are
    // 65535, 49151, 32767 and 16383.
    for (int32_t i = t.begin; i < t.end; ++i)
        f[i] = int32_t((h - i) * 65535 / h);
}

void MP_CreateMask_Rows(TaskFuncParams t)
{
    const SCreateJob& j = g_job;
    const int32_t* f = MP_GetMaskSharedTable();
    // Luminance of the target as (r + 2g + b) / 4.
    const int32_t lt = (j.tr + 2 * j.tg + j.tb) >> 2;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* p = j.reference + int64_t(y) * j.width * 3;
        uint16_t* m = j.target + int64_t(y) * j.width;
        for (int32_t x = 0; x < j.width; ++x, p += 3) {
            int32_t d;
            // Colour distance counts green twice and divides by 16; luminance distance divides the
            // difference by 4.
            if (j.kind == 1)
                d = (std::abs(p[0] - j.tr) + 2 * std::abs(p[1] - j.tg) + std::abs(p[2] - j.tb)) >>
                    4;
            else
                d = std::abs(((p[0] + 2 * p[1] + p[2]) >> 2) - lt) >> 2;
            // Replace writes every pixel, with 0 where the distance reaches the limit; otherwise a
            // pixel can only rise. Example: tolerance 0.5 gives limit 4095, and a green difference
            // of 1000 gives distance 125 and mask value 63534.
            if (j.replace)
                m[x] = d < j.limit ? uint16_t(f[d]) : 0;
            else if (d < j.limit && f[d] > m[x])
                m[x] = uint16_t(f[d]);
        }
    }
}

namespace {

int32_t createMask(const MP_CreateMaskParams* p, int32_t kind, const char* name)
{
    const double start = MP_GetPerfCounter();
    if (!p || !p->mask || !p->image || p->width <= 0 || p->height <= 0)
        return MP_ZEROPOINTER;
    // The scratch buffer is only checked for availability, so out of memory is returned before the
    // mask changes.
    if (!MP_GetScratchBuffer(uint64_t(MP_PixelCount(p->width, p->height)) * 6))
        return MP_OUTOFMEMORY;
    const float tol = std::isnan(p->tolerance) ? 0.0f : std::clamp(p->tolerance, 0.0f, 1.0f);
    // Tolerance is squared and scaled to 0..16383. The floor of 1 keeps the falloff division
    // valid, and tolerance 0 selects only distance 0.
    const int32_t h = std::max(1, int32_t(tol * tol * 16383.0f));
    uint16_t* ref = MP_UI_AllocCreateMaskBuffer(p->width, p->height, p->image, kind);
    if (!ref)
        return MP_OUTOFMEMORY;
    // limit must be set before the falloff pass reads it.
    g_job.limit = h;
    MP_RunTablePass(MP_CreateMaskFalloff_Rows, jobParams(), h);
    // The target colour is a 7 x 7 mean taken from the blurred reference, so in colour mode it is
    // a normalised colour too.
    MP_GetAverageColorAt(p->x, p->y, p->width, p->height, ref, 3, &g_job.tr, &g_job.tg, &g_job.tb);
    // MP_UI_AllocCreateMaskBuffer may have overwritten these fields while rebuilding, so they are
    // set again after it.
    g_job.reference = ref;
    g_job.target = p->mask;
    g_job.width = p->width;
    g_job.kind = kind;
    g_job.replace = p->replace;
    MP_RunRowPass(MP_CreateMask_Rows, jobParams(), p->width, p->height);
    if (MP_GetTimingLog())
        std::printf("%s %10.4f ms \r\n", name, MP_GetElapsedMs(start));
    return MP_SUCCESS;
}

}  // namespace

int32_t MP_UI_CreateMaskAtPosFromColor(const MP_CreateMaskParams* p)
{
    return createMask(p, 1, "MP_UI_CreateMaskAtPosFromColor");
}

int32_t MP_UI_CreateMaskAtPosFromLuminance(const MP_CreateMaskParams* p)
{
    return createMask(p, 0, "MP_UI_CreateMaskAtPosFromLuminance");
}

int32_t MP_UI_CreateMaskAtPos(int32_t kind, int32_t mode, int32_t x, int32_t y, int32_t width,
                              int32_t height, uint16_t* mask, const uint16_t* image,
                              float tolerance)
{
    MP_CreateMaskParams p;
    // Mode 1 adds to the mask; any other mode replaces it.
    p.replace = mode != 1;
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    p.mask = mask;
    p.image = image;
    p.tolerance = tolerance;
    if (kind == 0)
        return MP_UI_CreateMaskAtPosFromLuminance(&p);
    if (kind == 1)
        return MP_UI_CreateMaskAtPosFromColor(&p);
    return -99;
}
