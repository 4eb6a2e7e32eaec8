// Smoothing kernels: entries, table workers and row workers.
#include "contrast/MP_Smoothing.h"

#include "MP_Blend.h"
#include "MP_BlendRows.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"
#include "denoise/MP_DeNoiseBilateralBuffers.h"
#include "denoise/MP_DeNoiseVariance.h"
#include "denoise/MP_DifferenceTables.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Used both for the overflow check in MP_GaussBlurBegin and for the copy size in MP_GaussBlurCopy.
constexpr uint64_t kPixelBytes = 6;  // the workers write RGB48 whatever the caller declares

// Parameter rows holding each kernel's layer method; kGaussFrameRows pairs the Gauss layer row
// with its geometry row for MP_BeginFrame.
constexpr int32_t kChannelLayerRow = 4;
constexpr int32_t kChannelGeometryRow = SChannelSmoothControls::kGeometryRow;
constexpr int32_t kImageLayerRow = 3;
constexpr int32_t kImageGeometryRow = SImageSmoothControls::kGeometryRow;
constexpr int32_t kGaussLayerRow = 1;
constexpr int32_t kGaussGeometryRow = SGaussSmoothControls::kGeometryRow;
constexpr MP_FrameRows kGaussFrameRows = {kGaussLayerRow, kGaussGeometryRow};

// Shared by channel and image smoothing; each entry resets it with SSmoothJob{} before filling it.
SSmoothJob g_job;

// Job of the Gauss smoothing: source, destination, blurred copy (third).
struct SGaussSmoothJob : SPostJobContext {};
SGaussSmoothJob g_gaussJob;

inline const SSmoothJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SSmoothJob*>(t.context);
}

// Holds v to 0..1; a NaN fails both comparisons and gives 0.
float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// trunc(v) of a value in 16-bit units, held to 0..65535 (a NaN gives 0).
inline uint16_t Store16(float v)
{
    // For example, 300.7 gives 300, 70000 gives 65535, and -1 gives 0.
    if (!(v > 0.0f))
        return 0;
    return v < 65535.0f ? uint16_t(int32_t(v)) : uint16_t(65535);
}

// ---------------------------------------------------------------------------
// ChannelSmooth
// ---------------------------------------------------------------------------
// Each channel mixed with its bilateral mean by its share; means of 0 for a
// window without samples.
inline MP_RGB ChannelMix(const SSmoothJob& c, const SFootprintSums& s, MP_RGB o)
{
    MP_RGB m = {0.0f, 0.0f, 0.0f};
    if (s.w > 0.0f)
        m = {s.r / s.w, s.g / s.w, s.b / s.w};
    // With share 0.25, a channel of 40000 and a mean of 20000: 0.75 x 40000 + 0.25 x 20000 =
    // 35000.
    return {o.r * (1.0f - c.share[0]) + c.share[0] * m.r,
            o.g * (1.0f - c.share[1]) + c.share[1] * m.g,
            o.b * (1.0f - c.share[2]) + c.share[2] * m.b};
}

// ---------------------------------------------------------------------------
// ImageSmooth
// ---------------------------------------------------------------------------
// m (t c + (1 - t) mean) + (1 - m) c with t = P / W; a window without
// samples keeps the pixel.
inline MP_RGB ImageMix(const SFootprintSums& s, MP_RGB o, float m)
{
    if (!(s.w > 0.0f))
        return o;
    // With t = 0.3, o = 10000 and mean 20000, e = 3000 + 14000 = 17000. The curve value m then
    // mixes e with o.
    const float t = s.p / s.w;
    const float u = 1.0f - t;
    const MP_RGB e = {t * o.r + u * (s.r / s.w), t * o.g + u * (s.g / s.w),
                      t * o.b + u * (s.b / s.w)};
    return MP_ApplyCurve(o, e, m);
}

// The row loop of both bilateral kernels: mix(c, sums, o, plane index)
// gives the processed colour in the units of o.
template <bool Blend, bool Power, class Mix>
void SmoothRows(const TaskFuncParams& t, int32_t layerRow, Mix&& mix)
{
    const SSmoothJob& c = Job(t);
    MP_BlendSetup bs;
    // Only the blending variant reads the layer and geometry setup.
    if constexpr (Blend)
        bs = MP_GetBlendSetup(t.params, layerRow, c.width, c.height);
    MP_FootprintRows<Blend, Power>(
        c, t, c.diffReciprocal, c.power,
        [&](int32_t x, int32_t y, size_t i, const SFootprintSums& s) {
            const uint16_t* sp = c.source + 3 * i;
            uint16_t* dp = c.destination + 3 * i;
            if constexpr (Blend) {
                const float g = MP_BlendGeometry(bs, x, y);
                // Pixels with no geometry weight are copied unchanged from the source.
                if (g <= 0.0f) {
                    MP_CopyPixel(dp, sp);
                    return;
                }
                const MP_RGB o = MP_LoadRGB(sp);
                MP_BlendStore(bs, o, mix(c, s, o, i), g, dp);
            } else {
                // The plain path works in raw 16-bit units and stores through Store16, which
                // truncates and clamps.
                const MP_RGB o = {float(sp[0]), float(sp[1]), float(sp[2])};
                const MP_RGB e = mix(c, s, o, i);
                dp[0] = Store16(e.r);
                dp[1] = Store16(e.g);
                dp[2] = Store16(e.b);
            }
        });
}

auto g_channelMix = [](const SSmoothJob& c, const SFootprintSums& s, MP_RGB o, size_t) {
    return ChannelMix(c, s, o);
};
// Looks up the mask curve by the luminance plane, which MP_SmoothRun fills before the row bands
// run.
auto g_imageMix = [](const SSmoothJob& c, const SFootprintSums& s, MP_RGB o, size_t i) {
    return ImageMix(s, o, c.mask[c.luminance[i]]);
};

// ---------------------------------------------------------------------------
// GaussSmooth
// ---------------------------------------------------------------------------
template <bool Blend>
void GaussRows(const TaskFuncParams& t)
{
    const auto& c = *static_cast<const SGaussSmoothJob*>(t.context);
    const size_t stride = size_t(c.width) * 3;
    MP_BlendRowsOf<Blend, EMPOutside::Copy>(
        t, c, kGaussLayerRow,
        [&](int32_t y, const uint16_t*, uint16_t* d) {
            // The plain path copies the blurred row as it stands; in the blending path the blurred
            // pixel is the processed colour.
            const uint16_t* b = c.third + size_t(y) * stride;
            for (size_t i = 0; i < stride; ++i)
                d[i] = MP_StoreSampleUnclamped(MP_SampleToFloat(b[i]));
        },
        [&](int32_t y, int32_t x, MP_RGB) {
            return MP_LoadRGB(c.third + size_t(y) * stride + size_t(x) * 3);
        });
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared machinery of the bilateral kernels
// ---------------------------------------------------------------------------
void MP_SmoothFillWindow(SBilateralJob& c, int32_t w, int32_t h, uint16_t* src, MP_Params* p)
{
    // Sets the footprint radius and loop step from the parameters, plus the shared tables the
    // workers read.
    const SBilateralSizeStep ks = MP_BilateralWideSizeStep(p);
    c.width = w;
    c.height = h;
    c.radius = ks.k;
    c.loopstep = ks.n;
    c.params = p;
    c.source = src;
    c.lumR = p->lumr;
    c.lumG = p->lumg;
    c.lumB = p->lumb;
    c.panorama = MP_GetPanoramaMode() != 0 ? 1 : 0;
    c.gauss = MP_GetGaussTable();
    c.diffReciprocal = MP_GetDifferenceReciprocalTable();
    MP_BilateralSetFootprint(c, p);
}

int32_t MP_SmoothRun(SBilateralJob& c, int32_t w, int32_t h, uint16_t* dst, MP_Params* p,
                     int32_t geometryRow, int32_t layerRow, MP_TaskFunc lut, MP_TaskFunc masked,
                     MP_TaskFunc plain)
{
    SBilateralBuffers buffers;
    // On failure the buffer status is returned before any table is filled.
    const int32_t prepared = MP_BilateralPrepareBuffers(c, buffers, geometryRow, p);
    if (prepared != MP_SUCCESS)
        return prepared;
    TaskFuncParams t;
    t.params = p;
    t.context = &c;
    // The table covers every column a footprint row reaches (odd widths of
    // the block can be one wider than the radius).
    MP_FillGaussTable(std::max(c.radius, c.reach), 65535.0f / float(2 * c.radius * c.radius));
    // Order matters: lookup tables, then the luminance plane, then the row bands that read both.
    MP_RunTablePass(lut, t, MP_LUT_SIZE);
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, t, w, h);
    const bool blend = MP_KernelBlends(p, layerRow, w, h);
    MP_RunRowBands(blend ? masked : plain, t, w, h, 1);
    MP_BilateralCopyOut(buffers, dst);
    return MP_SUCCESS;
}

MP_FrameStart MP_GaussBlurBegin(SJobContext& c, const MP_FrameRows& rows, int32_t w, int32_t h,
                                uint16_t* src, uint16_t* dst, MP_Params* p,
                                std::unique_ptr<uint16_t[]>& blurred)
{
    const MP_FrameStart start = MP_BeginFrame(c, rows, w, h, src, dst, p);
    if (!start.run)
        return start;
    const uint64_t pixels = uint64_t(MP_PixelCount(w, h));
    // Refuses images whose RGB48 size would not fit in a ptrdiff_t.
    if (pixels > uint64_t(PTRDIFF_MAX) / kPixelBytes)
        return {false, MP_OUTOFMEMORY};
    // Owned by the caller's unique_ptr and freed when the entry returns; c.third only borrows it.
    blurred.reset(new (std::nothrow) uint16_t[pixels * 3]);
    if (!blurred)
        return {false, MP_OUTOFMEMORY};
    c.radius = MP_GaussBlurRadius(p->p[0][0], w, h);
    c.third = blurred.get();
    return start;
}

void MP_GaussBlurCopy(const SJobContext& c)
{
    // The blur works on a copy, so the workers read the source and the blurred image side by side.
    std::memcpy(c.third, c.source, MP_PixelCount(c.width, c.height) * kPixelBytes);
    MP_BoxBlurRGB48(c.radius, 4, c.width, c.height, c.third, c.third, 6, 6);
}

int32_t MP_GaussBlurRadius(float p0, int32_t w, int32_t h)
{
    const int32_t side = std::min(w, h);
    // Float operands, product in double: 2000 x 0.48f gives 959, not the
    // 960 a single-precision product rounds to.
    const float a = float(std::pow(double(Unit(p0)), 1.3));
    const double r = double(a) * double(float(side)) * double(0.48f);
    if (!(r > 0.0))
        return 0;
    // With p0 = 0.5 and side 2000: 0.5^1.3 ≈ 0.4061, times 960 gives 389.9, so the radius is 389.
    // A NaN or negative p0 gives 0, and the result never exceeds side.
    return r < double(side) ? int32_t(r) : side;
}

// ---------------------------------------------------------------------------
// Workers
// ---------------------------------------------------------------------------
void MP_calcPixelChannelSmooth_Lut(TaskFuncParams t)
{
    float* range = MP_GetDifferenceReciprocalTable();
    const int32_t end = std::min(MP_LUT_SIZE, t.end);
    // Both range[i] and range[-i] are written, so the table is indexed around its centre. i = 0
    // gives 20; i = 65535 gives 1 / 1.05 ≈ 0.952.
    for (int32_t i = std::max(0, t.begin); i < end; ++i) {
        const float v = 1.0f / (float(i) / 65535.0f + 0.05f);
        range[i] = v;
        range[-i] = v;
    }
}

void MP_calcPixelChannelSmooth_Rows1(TaskFuncParams t)
{
    SmoothRows<true, false>(t, kChannelLayerRow, g_channelMix);
}
void MP_calcPixelChannelSmooth_Rows2(TaskFuncParams t)
{
    SmoothRows<false, false>(t, kChannelLayerRow, g_channelMix);
}
void MP_calcPixelImageSmooth_Rows1(TaskFuncParams t)
{
    SmoothRows<true, true>(t, kImageLayerRow, g_imageMix);
}
void MP_calcPixelImageSmooth_Rows2(TaskFuncParams t)
{
    SmoothRows<false, true>(t, kImageLayerRow, g_imageMix);
}
void MP_calcPixelGaussSmooth_Rows1(TaskFuncParams t) { GaussRows<true>(t); }
void MP_calcPixelGaussSmooth_Rows2(TaskFuncParams t) { GaussRows<false>(t); }

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------
SChannelSmoothControls MP_ReadChannelSmoothControls(const MP_Params* params)
{
    SChannelSmoothControls c;
    for (int32_t k = 0; k < 3; ++k)
        c.share[k] = Unit(params->p[1 + k][0]);
    return c;
}

SImageSmoothControls MP_ReadImageSmoothControls(const MP_Params* params)
{
    return {Unit(params->p[1][0])};
}

int32_t MP_calcPixelChannelSmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* p)
{
    // Null pointers are reported; an empty image succeeds without any work.
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    SSmoothJob& c = g_job;
    c = SSmoothJob{};
    MP_SmoothFillWindow(c, w, h, src, p);
    const SChannelSmoothControls k = MP_ReadChannelSmoothControls(p);
    std::copy(k.share, k.share + 3, c.share);
    return MP_SmoothRun(c, w, h, dst, p, kChannelGeometryRow, kChannelLayerRow,
                        MP_calcPixelChannelSmooth_Lut, MP_calcPixelChannelSmooth_Rows1,
                        MP_calcPixelChannelSmooth_Rows2);
}

int32_t MP_calcPixelImageSmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                int32_t, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    SSmoothJob& c = g_job;
    c = SSmoothJob{};
    MP_SmoothFillWindow(c, w, h, src, p);
    // The variance denoise's table worker fills the mask curve (its curve
    // row, the kernel's), the difference power and the range table with this
    // exponent.
    c.gammaExponent = (MP_ReadImageSmoothControls(p).sharpness * 0.999f + 0.001f) * 2.0f;
    c.power = MP_GetDifferencePowerTable();
    c.mask = MP_GetGradationTable();
    return MP_SmoothRun(c, w, h, dst, p, kImageGeometryRow, kImageLayerRow,
                        MP_calcPixelDeNoiseVariance_Lut, MP_calcPixelImageSmooth_Rows1,
                        MP_calcPixelImageSmooth_Rows2);
}

int32_t MP_calcPixelGaussSmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                int32_t, MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    SGaussSmoothJob& c = g_gaussJob;
    c = SGaussSmoothJob{};
    std::unique_ptr<uint16_t[]> blurred;
    const MP_FrameStart start = MP_GaussBlurBegin(c, kGaussFrameRows, w, h, src, dst, p, blurred);
    // MP_GaussBlurBegin has already reported size, overflow and allocation failures.
    if (!start.run)
        return start.result;
    MP_GaussBlurCopy(c);
    MP_FrameRunRows(MP_calcPixelGaussSmooth_Rows2, MP_calcPixelGaussSmooth_Rows1, c);
    return MP_SUCCESS;
}
