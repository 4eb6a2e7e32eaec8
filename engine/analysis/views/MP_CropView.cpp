// Crop window canvas: the image fitted into the view, with everything outside
// the crop frame desaturated and darkened.
#include "MP_Runner.h"
#include "analysis/MP_AnalysisDeps.h"
#include "analysis/views/MP_Display.h"

#include <algorithm>
#include <cmath>

namespace {

struct SCropJob : SJobContext {
    const uint16_t* image = nullptr;
    uint32_t* view = nullptr;
    int32_t viewWidth = 0;
    int32_t left = 0, top = 0, fitWidth = 1, fitHeight = 1;
    int32_t xl = 0, yt = 0, xr = 0, yb = 0;  // crop frame lines in view pixels
};

// The single shared job: MP_UI_DrawCropView fills every field before the pass starts, and the row
// worker reads g_job directly, not its task context.
SCropJob g_job;
TaskFuncParams g_tfp;

// Frame line of a crop edge: rounded half away from zero, moved one pixel
// outward on its own side of the middle so a zero-size crop keeps a pixel.
int32_t frameLine(int32_t origin, float fraction, int32_t extent, bool leading)
{
    // Example: origin 10, extent 101 and fraction 0.5 give p = 60. The leading line moves to 59
    // and the trailing line to 61, so a zero-size crop at the middle keeps column 60 inside.
    const int32_t p = origin + int32_t(std::round(fraction * float(extent - 1)));
    if (leading)
        return fraction >= 0.5f ? p - 1 : p;
    return fraction <= 0.5f ? p + 1 : p;
}

void fillView(uint32_t* view, int32_t vw, int32_t vh)
{
    // Alpha is forced to 0xFF, and only the low 24 bits of the engine background colour are kept.
    const uint32_t bg = 0xFF000000u | (uint32_t(MP_GetBackgroundColor()) & 0xFFFFFFu);
    std::fill(view, view + MP_PixelCount(vw, vh), bg);
}

}  // namespace

void MP_UI_DrawCropView_Rows(TaskFuncParams t)
{
    const SCropJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Nearest source row. With fitHeight 200 and an image 1000 rows high, view offset 199 maps
        // to row 995; the min keeps float rounding off the end of the image.
        const int32_t iy = std::min(
            int32_t(float(y - j.top) / float(j.fitHeight) * float(j.height)), j.height - 1);
        const uint16_t* srcRow = j.image + int64_t(iy) * j.width * 3;
        uint32_t* out = j.view + int64_t(y) * j.viewWidth;
        // Inside means strictly between the frame lines, so the lines themselves are drawn like
        // the outside pixels.
        const bool rowInside = y > j.yt && y < j.yb;
        for (int32_t x = j.left; x < j.left + j.fitWidth; ++x) {
            const int32_t ix = std::min(
                int32_t(float(x - j.left) / float(j.fitWidth) * float(j.width)), j.width - 1);
            const uint16_t* p = srcRow + int64_t(ix) * 3;
            const uint32_t r = p[0] >> 8, g = p[1] >> 8, b = p[2] >> 8;
            if (rowInside && x > j.xl && x < j.xr) {
                out[x] = MP_ARGB(r, g, b);
            } else {
                // Outside pixels use (r + 2g + b) / 4, then add 32 and halve. White becomes 143
                // and black 16, giving a desaturated, darker band.
                const uint32_t grey = (((r + 2 * g + b) >> 2) + 32) >> 1;
                out[x] = MP_ARGB(grey, grey, grey);
            }
        }
    }
}

int32_t MP_UI_DrawCropView(int32_t vw, int32_t vh, uint32_t* destination, int32_t iw, int32_t ih,
                           const uint16_t* image, float cropLeft, float cropTop, float cropRight,
                           float cropBottom, float* left, float* top, float* right, float* bottom)
{
    // Without a canvas or an image, every given output is set to -1 and nothing is drawn.
    if (!destination || !image || vw < 1 || vh < 1 || iw < 1 || ih < 1) {
        for (float* o : {left, top, right, bottom})
            if (o)
                *o = -1.0f;
        return 0;
    }
    int32_t l, tp, r, b;
    MP_CalcFitRectPixels(vw, vh, iw, ih, &l, &tp, &r, &b);
    const int32_t fw = r - l, fh = b - tp;
    // Drawing happens only when the left, top and right outputs are not all supplied and the fit
    // rectangle has area. A bottom output alone does not switch to measuring.
    if (!(left && top && right) && fw > 0 && fh > 0) {
        fillView(destination, vw, vh);
        g_job.image = image;
        g_job.view = destination;
        g_job.viewWidth = vw;
        g_job.width = iw;
        g_job.height = ih;
        g_job.left = l;
        g_job.top = tp;
        g_job.fitWidth = fw;
        g_job.fitHeight = fh;
        g_job.xl = frameLine(l, cropLeft, fw, true);
        g_job.yt = frameLine(tp, cropTop, fh, true);
        g_job.xr = frameLine(l, cropRight, fw, false);
        g_job.yb = frameLine(tp, cropBottom, fh, false);
        // The pass works on a copy of the task template, so the shared g_tfp stays unchanged; it
        // covers fh view rows starting at the fit top.
        TaskFuncParams t = g_tfp;
        t.context = &g_job;
        MP_RunColumnPass(MP_UI_DrawCropView_Rows, t, fh, tp);
    } else if (!(left && top && right)) {
        fillView(destination, vw, vh);
    }
    // The outputs are the fit rectangle as fractions of the view: left 100 in an 800-wide view
    // gives 0.125.
    const float fvw = float(vw), fvh = float(vh);
    if (left)
        *left = float(l) / fvw;
    if (top)
        *top = float(tp) / fvh;
    if (right)
        *right = float(r) / fvw;
    if (bottom)
        *bottom = float(b) / fvh;
    return 1;
}
