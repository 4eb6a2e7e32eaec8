// Mandelbrot fractal kernel.
//
// Controls: row 0 iterations, row 1 zoom, row 2 colour offset, row 3 centre
// position, row 4 tint colour, row 5 layer combo, row 6 geometry sets.
#include "MP_Mandelbrot.h"

#include "MP_Blend.h"
#include "MP_Maths.h"
#include "MP_Runner.h"

#include <cmath>

namespace {

constexpr int32_t kLayerRow = 5;
constexpr int32_t kGeometryRow = SMandelbrotControls::kGeometryRow;

struct SMandelbrotJob : SJobContext {
    int32_t iterations = 256;  // maximum iterations n
    float left = 0.0f;         // real value of column 0
    float top = 0.0f;          // imaginary value of row 0
    float stepRe = 0.0f;       // per column
    float stepIm = 0.0f;       // per row
    float colourOffset = 0.0f;
    MP_RGB tint = {1.0f, 1.0f, 1.0f};  // tint scaled so that its largest channel is 1
    int32_t srcStride = 3;             // samples per pixel
    int32_t dstStride = 3;
};

SMandelbrotJob g_job;
TaskFuncParams g_task;

// Escape brightness k = 1 - tri(fmod(o + j / 256, 2)), tri(v) = 2 - v above 1.
inline float EscapeLevel(float offset, int32_t j)
{
    const float v = std::fmod(offset + float(j) / 256.0f, 2.0f);
    return 1.0f - (v > 1.0f ? 2.0f - v : v);
}

// The colour of point (cr, ci): the tint times the escape level, or black
// for points that stay bounded (periodic orbit or n iterations).
inline MP_RGB FractalColour(const SMandelbrotJob& c, float cr, float ci)
{
    float zr = 0.0f, zi = 0.0f;
    float savedR = 1.0f, savedI = 1.0f;
    int32_t j = 0, counter = 0, interval = 1;
    for (;;) {
        if (zr * zr + zi * zi >= 4.0f) {
            const float k = EscapeLevel(c.colourOffset, j);
            return {c.tint.r * k, c.tint.g * k, c.tint.b * k};
        }
        const float nzi = ci + 2.0f * zr * zi;
        const float nzr = zr * zr - zi * zi + cr;
        zr = nzr;
        zi = nzi;
        if (std::fabs(zr - savedR) < 1e-8f && std::fabs(zi - savedI) < 1e-8f)
            return {0.0f, 0.0f, 0.0f};
        ++j;
        if (++counter == interval) {
            counter = 0;
            ++interval;
            savedR = zr;
            savedI = zi;
        }
        if (j >= c.iterations)
            return {0.0f, 0.0f, 0.0f};
    }
}

// Imaginary value of row y; the row nearest the real axis lies on it.
inline float RowIm(const SMandelbrotJob& c, int32_t y)
{
    const float ci = c.top + float(y) * c.stepIm;
    return std::fabs(ci) < 0.5f * c.stepIm ? 0.0f : ci;
}

// Fractal with the layer and geometry blend.
void MP_calcPixelMandelbrot_Rows1(TaskFuncParams t)
{
    const auto& c = *static_cast<const SMandelbrotJob*>(t.context);
    const MP_BlendSetup bs = MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const float ci = RowIm(c, y);
        const uint16_t* s = c.source + size_t(y) * size_t(c.width) * size_t(c.srcStride);
        uint16_t* d = c.destination + size_t(y) * size_t(c.width) * size_t(c.dstStride);
        for (int32_t x = t.x0; x < t.x1; ++x) {
            const uint16_t* sp = s + size_t(x) * size_t(c.srcStride);
            uint16_t* dp = d + size_t(x) * size_t(c.dstStride);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_CopyPixel(dp, sp);
                continue;
            }
            const MP_RGB o = MP_LoadRGB(sp);
            const MP_RGB e = FractalColour(c, c.left + float(x) * c.stepRe, ci);
            MP_BlendStore(bs, o, e, g, dp);
        }
    }
}

// Plain fractal.
void MP_calcPixelMandelbrot_Rows2(TaskFuncParams t)
{
    const auto& c = *static_cast<const SMandelbrotJob*>(t.context);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const float ci = RowIm(c, y);
        uint16_t* d = c.destination + size_t(y) * size_t(c.width) * size_t(c.dstStride);
        for (int32_t x = t.x0; x < t.x1; ++x)
            MP_StoreRGBUnclamped(d + size_t(x) * size_t(c.dstStride),
                                 FractalColour(c, c.left + float(x) * c.stepRe, ci));
    }
}

// Reads the controls into the job context.
void ReadControls(SMandelbrotJob& c, const MP_Params* p)
{
    const SMandelbrotControls k = MP_ReadMandelbrotControls(p);
    c.iterations = k.iterations;
    const float zoom = (k.zoom * 9900.0f + 100.0f) / 100.0f;
    c.colourOffset = k.colourOffset * 2.0f;
    const float cr0 = k.centre[0] * 3.3f - 2.3f;
    const float ci0 = k.centre[1] * 2.6f - 1.3f;
    const float left = cr0 - 1.65f / zoom, right = cr0 + 1.65f / zoom;
    const float top = ci0 - 1.3f / zoom, bottom = ci0 + 1.3f / zoom;
    c.left = left;
    c.top = top;
    c.stepRe = (right - left) / float(c.width);
    c.stepIm = (bottom - top) / float(c.height);

    const float r = k.tint[0] + 0.001f, g = k.tint[1] + 0.001f, b = k.tint[2] + 0.001f;
    float m = MP_FMax(MP_FMax(r, g), b);
    if (!(m > 0.0f))
        m = 0.001f;
    c.tint = {r / m, g / m, b / m};
}

}  // namespace

SMandelbrotControls MP_ReadMandelbrotControls(const MP_Params* params)
{
    // The "Iterationen" slider's range, 16..10000 (NaN: the low end).
    return {MP_FloatToIntClamped(params->p[0][0] * 9984.0f + 16.0f, 16, 10000, 16),
            params->p[1][0],
            params->p[2][0],
            {params->p[3][0], params->p[3][1]},
            {params->p[4][2], params->p[4][3], params->p[4][4]}};
}

int32_t MP_calcPixelMandelbrot(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    if (MP_PrepareGeometry(w, h, kGeometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    const bool blend = MP_KernelBlends(p, kLayerRow, w, h);

    SMandelbrotJob& c = g_job;
    c.width = w;
    c.height = h;
    c.params = p;
    c.source = src;
    c.destination = dst;
    c.srcStride = sbpp >= 6 ? sbpp / 2 : 3;
    c.dstStride = dbpp >= 6 ? dbpp / 2 : 3;
    ReadControls(c, p);

    g_task.params = p;
    g_task.context = &c;
    MP_RunRowBands(blend ? MP_calcPixelMandelbrot_Rows1 : MP_calcPixelMandelbrot_Rows2, g_task, w,
                   h);
    return MP_SUCCESS;
}
