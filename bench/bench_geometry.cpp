// The geometry and lens kernels on a 6000 x 4000 RGB48 image with all
// threads, at their catalogue defaults, beside a memcpy of the image. When
// OpenCV is installed, Rotate is timed beside cv::warpAffine and the lens
// correction, airbag and twirl beside cv::remap (CV_16UC3, bilinear, black
// outside); the remap tables are built before the timing, from the
// kernels' own mappings at the same settings, so only the resampling is
// timed on that side.
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#if MP_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace
{

using mp_bench::kH;
using mp_bench::kW;

// Forwards the sliders and the layer argument to mp_bench::Controls with -1 as its middle
// argument; every default below starts from this block and then fills further rows by hand.
MP_Params Block(std::initializer_list<float> sliders, int32_t layer)
{
    return mp_bench::Controls(sliders, -1, layer);
}

// Puts the point in columns 0 and 1 of the row at (0.5, 0.5); the OpenCV comparisons use the
// matching image centre (kW / 2, kH / 2) = (3000, 2000).
void Position(MP_Params& p, int32_t row)
{
    p.p[row][0] = 0.5f;
    p.p[row][1] = 0.5f;
}

// Writes only columns 2 to 4, so columns 0 and 1 of the same row keep whatever they held before.
void Colour(MP_Params& p, int32_t row, float r, float g, float b)
{
    p.p[row][2] = r;
    p.p[row][3] = g;
    p.p[row][4] = b;
}

// Fills columns 0 to 11 of the row with six (x, y) pairs: x steps 0, 0.2, 0.4, 0.6, 0.8, 1.0 and
// every y is 1.0, so the row needs at least twelve columns.
void Curve(MP_Params& p, int32_t row)
{
    for (int32_t i = 0; i < 6; ++i) {
        p.p[row][2 * i] = float(i) / 5.0f;
        p.p[row][2 * i + 1] = 1.0f;
    }
}

MP_Params HueDefaults() { return Block({.5f, .5f, .5f, .5f, .5f, .5f}, 6); }
MP_Params BorderDefaults()
{
    MP_Params p = Block({.4f, .05f}, 3);
    Colour(p, 2, 1, 1, 1);
    return p;
}
MP_Params VignetteDefaults()
{
    MP_Params p = Block({.525f, 0.0f, 1.0f}, 5);
    Position(p, 3);
    Colour(p, 4, 1, 1, 1);
    return p;
}
MP_Params CenterLightDefaults()
{
    MP_Params p = Block({.6f, .4f, .5f}, 4);
    Position(p, 3);
    return p;
}
// The registrations call this with 0.5 and with 0.9, so the two lens-correction runs differ only
// in their first slider.
MP_Params LensDefaults(float strength)
{
    MP_Params p = Block({strength}, 2);
    Position(p, 1);
    return p;
}
MP_Params ChromaticMoveDefaults()
{
    MP_Params p = Block({.3f, 1.0f, 0.0f, 0.0f}, 5);
    Position(p, 4);
    return p;
}
MP_Params WhitebalanceDefaults()
{
    MP_Params p = Block({}, 1);
    Colour(p, 0, 1, 1, 1);
    return p;
}
MP_Params TiltColorDefaults()
{
    MP_Params p = Block({.5f, .5f}, 4);
    // Columns 0 to 3 of row 2 are set directly to 0.1, 0.4, 0.9, 0.6, in the same x1, y1, x2, y2
    // order that the blur bench's Line helper writes.
    p.p[2][0] = 0.1f;
    p.p[2][1] = 0.4f;
    p.p[2][2] = 0.9f;
    p.p[2][3] = 0.6f;
    Colour(p, 3, 0.9f, 0.8f, 0.45f);
    return p;
}
MP_Params TiltGammaDefaults()
{
    MP_Params p = Block({.25f, .5f}, 3);
    // These are the same columns as in the tilt colour block, with the two y values raised to 1.0.
    p.p[2][0] = 0.1f;
    p.p[2][1] = 1.0f;
    p.p[2][2] = 0.9f;
    p.p[2][3] = 1.0f;
    return p;
}
MP_Params BleachDefaults()
{
    MP_Params p = Block({.25f, .5f}, 3);
    Curve(p, 2);
    return p;
}
MP_Params RotateDefaults()
{
    // The third slider at 0 gives the unturned case that BM_OpenCVWarpAffine reproduces with angle
    // 0.0 and scale 1 / 0.9995.
    MP_Params p = Block({.5f, .5f, 0.0f}, 4);
    Position(p, 3);
    return p;
}
MP_Params ChromaticZoomDefaults()
{
    MP_Params p = Block({.5f, .5f, .5f, 0.0f}, 5);
    Position(p, 4);
    return p;
}
MP_Params WaveDefaults()
{
    MP_Params p = Block({.3f, .3f, .3f, .3f, 0.0f}, 6);
    Curve(p, 5);
    return p;
}
MP_Params AirbagDefaults()
{
    MP_Params p = Block({.25f, 0.0f}, 3);
    Position(p, 2);
    return p;
}
MP_Params CentredDefaults(std::initializer_list<float> sliders, int32_t positionRow, int32_t layer)
{
    MP_Params p = Block(sliders, layer);
    Position(p, positionRow);
    return p;
}

// controls arrives by value because BENCHMARK_CAPTURE binds the arguments at registration, so each
// registered kernel keeps its own copy of the parameter block.
void RunKernel(benchmark::State& state, const char* name, MP_Params controls)
{
    mp_bench::RunKernelOn(state, mp_bench::Ramp(), name, controls);
}

// This is the floor that the kernels are read against: a plain copy of the same Ramp buffer,
// reported per megapixel like the kernels.
void BM_Memcpy(benchmark::State& state)
{
    mp_bench::MemcpyOf(state, mp_bench::Ramp());
    mp_bench::PerMegapixel(state);
}

#if MP_HAVE_OPENCV
// The Mat wraps the Ramp buffer without copying it, so the buffer must stay alive and hold exactly
// kH x kW x 3 uint16 values with no row padding.
cv::Mat RampMat() { return cv::Mat(kH, kW, CV_16UC3, mp_bench::Ramp().data()); }

void BM_OpenCVWarpAffine(benchmark::State& state)
{
    // The thread count is matched to the kernels' count so that both sides run with the same
    // parallelism.
    cv::setNumThreads(mp_bench::ThreadCount());
    const cv::Mat src = RampMat();
    cv::Mat dst(kH, kW, CV_16UC3);
    // Rotate's defaults: the identity turn, enlarged by 1 / 0.9995 about the centre.
    const cv::Mat m = cv::getRotationMatrix2D(cv::Point2f(kW * 0.5f, kH * 0.5f), 0.0, 1.0 / 0.9995);
    for (auto _ : state)
        cv::warpAffine(src, dst, m, dst.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    mp_bench::PerMegapixel(state);
}

// The source position of every pixel, for cv::remap.
template <class Map>
void BM_OpenCVRemap(benchmark::State& state, Map map)
{
    cv::setNumThreads(mp_bench::ThreadCount());
    const cv::Mat src = RampMat();
    cv::Mat dst(kH, kW, CV_16UC3), mx(kH, kW, CV_32FC1), my(kH, kW, CV_32FC1);
    // The tables are filled once before the loop, one (X, Y) source position per destination
    // pixel, so the building cost never enters the timing.
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x)
            map(x, y, &mx.at<float>(y, x), &my.at<float>(y, x));
    for (auto _ : state)
        cv::remap(src, dst, mx, my, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    mp_bench::PerMegapixel(state);
}

// The default mappings of the lens correction (0.5 + a pincushion step, as
// the default is the identity), the airbag and the twirl.
void LensMap(int32_t x, int32_t y, float* X, float* Y)
{
    // m = H scales both offsets by the image height; with these constants C is about 0.761.
    const float W = kW, H = kH, m = H, C = 10.0f - 9.5f * std::pow(0.8f, 0.125f);
    // For 6000 x 4000, dx runs from -0.75 to 0.75 and dy from -0.5 to 0.5.
    const float dx = (x / W - 0.5f) * W / m, dy = (y / H - 0.5f) * H / m;
    // At the centre k = 1.16384. At pixel (0, 0), d^2 = 0.8125, so k is about 0.751 and the source
    // position is about (747, 498).
    const float k = C / std::sqrt(dx * dx + dy * dy + C * C) / (1.0f / (0.4096f * 0.4f + 1.0f));
    *X = W / 2 + (x - W / 2) * k;
    *Y = H / 2 + (y - H / 2) * k;
}
void AirbagMap(int32_t x, int32_t y, float* X, float* Y)
{
    // Each offset is divided by its own side, so dx and dy both run from -0.5 to 0.5 and the
    // corner radius is about 0.707.
    const float dx = (x - kW * 0.5f) / kW, dy = (y - kH * 0.5f) / kH;
    const float r = std::sqrt(dx * dx + dy * dy);
    // f behaves like r^0.125, and r = 0 gives f = 0, with the 0.0001 keeping the division away
    // from zero. At a corner, f is about 0.957, so pixel (0, 0) reads from about (127, 85).
    const float f = std::pow(r, 1.125f) / (r + 0.0001f);
    *X = f * dx * kW + kW * 0.5f;
    *Y = f * dy * kH + kH * 0.5f;
}
void TwirlMap(int32_t x, int32_t y, float* X, float* Y)
{
    // R = 0.5 x 4000 x 0.501 = 1002 pixels.
    const float cx = kW * 0.5f, cy = kH * 0.5f, R = 0.5f * kH * 0.501f, twist = -0.0005f;
    const float dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
    // Subtracting pi/2 here and then using -sin and cos below gives back the plain direction, so
    // outside R the map is only a 0.9995 scale about the centre.
    float t = std::atan2(dy, dx) - 1.5707964f;
    // The added angle is zero at r = 0 and at r = R, and it peaks near r = R / 3 = 334 at about
    // -0.074 rad.
    if (r < R)
        t += twist * r * (1 - r / R) * (1 - r / R);
    *X = cx - 0.9995f * r * std::sin(t);
    *Y = cy + 0.9995f * r * std::cos(t);
}
#endif

}  // namespace

// Real time is used because the kernels run on many threads; the default measure, main-thread CPU
// time, would not show wall-clock speed.
#define MP_GEOMETRY_KERNEL(label, name, controls)                                                  \
    BENCHMARK_CAPTURE(RunKernel, label, name, controls)                                            \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinTime(1.0)                                                                             \
        ->UseRealTime()

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
MP_GEOMETRY_KERNEL(HueShift, "MP_calcPixelHueShift", HueDefaults());
MP_GEOMETRY_KERNEL(HueExpose, "MP_calcPixelHueExpose", HueDefaults());
MP_GEOMETRY_KERNEL(Border, "MP_calcPixelBorder", BorderDefaults());
MP_GEOMETRY_KERNEL(Vignette, "MP_calcPixelVignette", VignetteDefaults());
MP_GEOMETRY_KERNEL(CenterLight, "MP_calcPixelCenterLight", CenterLightDefaults());
MP_GEOMETRY_KERNEL(LensCorrection, "MP_calcPixelLensCorrection", LensDefaults(0.5f));
// This entry uses the same kernel as the one above it with the pincushion setting, and it is the
// lens case that LensMap reproduces for cv::remap.
MP_GEOMETRY_KERNEL(LensCorrectionPincushion, "MP_calcPixelLensCorrection", LensDefaults(0.9f));
MP_GEOMETRY_KERNEL(ChromaticMove, "MP_calcPixelChromaticMove", ChromaticMoveDefaults());
MP_GEOMETRY_KERNEL(Whitebalance, "MP_calcPixelWhitebalance", WhitebalanceDefaults());
MP_GEOMETRY_KERNEL(TiltColor, "MP_calcPixelTiltColor", TiltColorDefaults());
MP_GEOMETRY_KERNEL(TiltGamma, "MP_calcPixelTiltGamma", TiltGammaDefaults());
MP_GEOMETRY_KERNEL(percentbwpoint, "MP_calcPixelpercentbwpoint", Block({0.0f, .5f, 1.0f}, 3));
MP_GEOMETRY_KERNEL(BleachBypass, "MP_calcPixelBleachBypass", BleachDefaults());
MP_GEOMETRY_KERNEL(Rotate, "MP_calcPixelRotate", RotateDefaults());
MP_GEOMETRY_KERNEL(ChromaticZoom, "MP_calcPixelChromaticZoom", ChromaticZoomDefaults());
MP_GEOMETRY_KERNEL(WaveDistort, "MP_calcPixelWaveDistort", WaveDefaults());
MP_GEOMETRY_KERNEL(Airbag, "MP_calcPixelAirbag", AirbagDefaults());
MP_GEOMETRY_KERNEL(AddFrame, "MP_calcPixelAddFrame", CentredDefaults({.9f}, 1, 2));
MP_GEOMETRY_KERNEL(Trapez, "MP_calcPixelTrapez", Block({.5f, .5f, .5f, .5f}, 4));
MP_GEOMETRY_KERNEL(Perspective, "MP_calcPixelPerspective", CentredDefaults({.5f, .5f, 0.0f}, 3, 4));
MP_GEOMETRY_KERNEL(Horizon, "MP_calcPixelHorizon", CentredDefaults({.5f, 0.0f}, 2, 3));
MP_GEOMETRY_KERNEL(HorMirror, "MP_calcPixelHorMirror", CentredDefaults({0.0f}, 1, 2));
MP_GEOMETRY_KERNEL(VerMirror, "MP_calcPixelVerMirror", CentredDefaults({1.0f}, 1, 2));
MP_GEOMETRY_KERNEL(Twirl, "MP_calcPixelTwirl", CentredDefaults({.5f, .55f, 0.0f}, 3, 4));
MP_GEOMETRY_KERNEL(Magnet, "MP_calcPixelMagnet", CentredDefaults({.25f, .5f, 0.0f}, 3, 4));

#if MP_HAVE_OPENCV
BENCHMARK(BM_OpenCVWarpAffine)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
// Only the pincushion setting gets a remap twin, because LensMap implements that mapping.
BENCHMARK_CAPTURE(BM_OpenCVRemap, LensCorrectionPincushion, LensMap)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenCVRemap, Airbag, AirbagMap)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenCVRemap, Twirl, TwirlMap)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
#endif

BENCHMARK_MAIN();
