// Device versions of the chrominance non-local means, the HD sharpen kernels
// and the colour-selective smoothing on the OpenCL CPU device (calculation
// mode 2), compared with the CPU kernels within the differences each device
// version is allowed, plus the properties both must share: flat images, the
// curve, the geometry rows and stripes that give the whole image's result.
#include "opencl/OpenCLManager.h"

#include "MP_State.h"
#include "opencl_denoise_test_support.h"
#include "opencl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace opencl_denoise_tests;

// Controls: strength and quality (non-local means); radius, sharpness and
// target colour (colour smoothing: k = 6 at the engine's unit multiplier
// 0.5, a target in the middle of the test ramp's colours).
void ChromaHD(MP_Params &p) {
  p.p[0][0] = 0.3f;
  p.p[1][0] = 0.223f; // q = 2: patch radius 2, search radius 3
}
void ChromaSharpen(MP_Params &p) {
  p.p[0][0] = 0.3f;
  p.p[1][0] = 0.0f; // q = 0: patch radius 1, search radius 1
}
void LumSharpen(MP_Params &p) {
  p.p[0][0] = 0.5f;
  p.p[1][0] = 0.34f; // q = 3: patch radius 2, search radius 4
}
void LumUHDSharpen(MP_Params &p) {
  p.p[0][0] = 0.5f;
  p.p[1][0] = 0.0f; // search radius 11
}
void ColorSmooth(MP_Params &p) {
  p.p[0][0] = 0.024f;
  p.p[1][0] = 0.5f;
  p.p[2][2] = 0.35f;
  p.p[2][3] = 0.42f;
  p.p[2][4] = 0.48f;
}

const SDeviceKernel kKernels[] = {
    {"MP_calcPixelDeNoiseHD", 2, 3, 4, ChromaHD},
    {"MP_calcPixelHDSharpen", 2, 3, 4, ChromaSharpen},
    {"MP_calcPixelHDLumSharpen", 2, 3, 4, LumSharpen},
    {"MP_calcPixelUHDLumSharpen", 2, 3, 4, LumUHDSharpen},
    {"MP_calcPixelColorSmooth", -1, 3, 4, ColorSmooth},
};

const SDeviceKernel &Kernel(const std::string &name) {
  return FindKernel(kKernels, name);
}

// ---------------------------------------------------------------------------
// Device against CPU on a noisy ramp
// ---------------------------------------------------------------------------

// Per kernel: how the device's controls and result are mapped onto the CPU
// kernel's, and the largest and mean difference then allowed, and why.
//
// The sharpen kernels' device versions use another factor in h (0.2 where
// the CPU has 0.27 or 0.09): the device runs with the strength scaled by
// sqrt(cpu factor / 0.2), which gives both the same h. The luminance
// sharpen kernels' device gain is 1.0 where the CPU has 1.2: every step
// after the estimate (curve mix, layer opacity, geometry blend) is linear
// in the gain, so the CPU result maps to the device's as
// c0 + (cpu - c0) / 1.2 wherever neither side was clamped.
struct SCompareCase {
  const char *kernel;
  float strengthScale; // device strength = CPU strength x this
  float cpuGain;       // CPU sharpening gain over the device's
  int maxDiff;
  double meanDiff;
  int maxDiffRow; // the one-row image
  double meanDiffRow;
  int roughness; // -1 the device result is smoother, +1 rougher
  const char *why;
};

const SCompareCase kCompareCases[] = {
    // Rounding-level only: weights exp(-D^2/h^2) computed directly instead
    // of from the table at trunc(65535 D), the curve from the spline, h from
    // the fast power function, the clamp before the store. One index step
    // moves a weight near D = h by up to 2 / (65535 h), well below one per
    // cent at these strengths: a unit or two of truncation, in each channel
    // on its own.
    {"MP_calcPixelDeNoiseHD", 1.0f, 1.0f, 3, 0.5, 3, 0.5, -1,
     "weight without the index table"},
    // The same estimate differences, passed on one to one by 2 c0 - m.
    {"MP_calcPixelHDSharpen", 1.1618950f, 1.0f, 3, 0.5, 3, 0.5, 1,
     "weight without the index table"},
    // The same again, the CPU side divided by 1.2 and rounded (one more
    // unit).
    {"MP_calcPixelHDLumSharpen", 0.67082039f, 1.2f, 4, 0.6, 4, 0.6, 1,
     "weight without the index table, gain"},
    {"MP_calcPixelUHDLumSharpen", 0.67082039f, 1.2f, 4, 0.6, 4, 0.6, 1,
     "weight without the index table, gain"},
    // The spatial weight exp(-r^2/k^2) instead of the table's
    // exp(-r^2/(2k^2)) with its floor shifts the weighted mean and the
    // detail share by a small part of the noise (+-2000 here), as for the
    // bilateral colour-noise kernels; the colour direction then moves the
    // 24th-power hue weight a little; luminances from the float colour, the
    // absolute difference in both weights (d = -1 reads d = 0 on the CPU).
    // In one row the footprint is that row alone and, near the ends, one
    // side of it: the wider CPU weight then reaches further down the ramp
    // (500 per pixel), up to about 250 units at the right end.
    {"MP_calcPixelColorSmooth", 1.0f, 1.0f, 150, 30.0, 300, 60.0, -1,
     "other spatial weight"},
};

void PrintTo(const SCompareCase &c, std::ostream *os) { *os << c.kernel; }

class DeNoise2DeviceCompare : public ::testing::TestWithParam<SCompareCase> {
public:
  static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// The CPU result mapped to the device's gain (see above); *clamped marks the
// samples where either side sits at 0 or 65535.
Image MapGain(const Image &src, const Image &cpu, const Image &dev, float gain,
              std::vector<bool> *clamped) {
  Image out(cpu.size());
  clamped->assign(cpu.size(), false);
  for (size_t i = 0; i < cpu.size(); ++i) {
    const double c0 = src[i];
    const double v = c0 + (double(cpu[i]) - c0) / gain;
    out[i] = uint16_t(std::clamp(std::lround(v), 0L, 65535L));
    (*clamped)[i] =
        cpu[i] == 0 || cpu[i] == 65535 || dev[i] == 0 || dev[i] == 65535;
  }
  return out;
}

// The ramp at 32 x 48, and one row high (the filters cut at the buffer).
// Each kernel runs with a flat curve, a plain layer at full opacity and full
// size (the CPU takes its workers without the final blend), and with a
// rising curve at 60 % opacity and a preview scale of 0.5 (the workers with
// the final blend).
TEST_P(DeNoise2DeviceCompare, NoisyRampMatchesTheCPUKernel) {
  MP_REQUIRE_OPENCL(m);
  OpenCLSettingsScope scope;
  UseDevice(1e9);
  const SCompareCase &c = GetParam();
  const SDeviceKernel &k = Kernel(c.kernel);
  const int w = kWidth;
  for (int h : {48, 1}) {
    const Image src = NoisyRamp(w, h, 2000, 21);
    for (int blend = 0; blend < 2; ++blend) {
      MP_Params p =
          blend ? Block(k, kRisingCurve, 60.0f) : Block(k, kFlatCurve);
      if (blend)
        p.previewscalingfactor = 0.5f;
      MP_Params pd = p;
      pd.p[0][0] = p.p[0][0] * c.strengthScale;
      const Image dev = RunDevice(m, k.name, w, h, src, pd);
      if (h > 2) {
        const double rs = Roughness(src, w, h), rd = Roughness(dev, w, h);
        if (c.roughness < 0) {
          EXPECT_LT(rd, 0.95 * rs) << k.name << " blend " << blend;
        } else {
          EXPECT_GT(rd, 1.05 * rs) << k.name << " blend " << blend;
        }
      }
      std::vector<bool> clamped;
      const Image cpu = MapGain(src, RunCPU(m, k.name, w, h, src, p), dev,
                                c.cpuGain, &clamped);
      const SDiff d =
          CompareWhere(dev, cpu, [&](size_t i) { return !clamped[i]; });
      EXPECT_GT(d.count, dev.size() / 2) << k.name;
      const int maxDiff = h > 1 ? c.maxDiff : c.maxDiffRow;
      const double meanDiff = h > 1 ? c.meanDiff : c.meanDiffRow;
      EXPECT_LE(d.max, maxDiff)
          << k.name << " " << w << "x" << h << " blend " << blend << " ("
          << c.why << "), mean " << d.mean;
      EXPECT_LE(d.mean, meanDiff)
          << k.name << " " << w << "x" << h << " blend " << blend << " ("
          << c.why << "), max " << d.max;
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<SCompareCase> &info) {
  return std::string(info.param.kernel).substr(std::strlen("MP_calcPixel"));
}

INSTANTIATE_TEST_SUITE_P(OpenCLDeNoise2, DeNoise2DeviceCompare,
                         ::testing::ValuesIn(kCompareCases), CaseName);

// ---------------------------------------------------------------------------
// Properties of the device results
// ---------------------------------------------------------------------------

class DeNoise2Device : public ::testing::Test {
protected:
  static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// A flat image: every estimate is the pixel itself, so the denoise returns
// it, the sharpen kernels return 2 c0 - c0 and the colour smoothing's mean
// is c0 with a detail share of 0; all up to the truncating store.
TEST_F(DeNoise2Device, FlatImageComesBackUnchanged) {
  MP_REQUIRE_OPENCL(m);
  OpenCLSettingsScope scope;
  UseDevice(1e9);
  const int w = kWidth, h = 16;
  const uint16_t rgb[3] = {30000, 24000, 18000};
  const Image src = Flat(w, h, rgb[0], rgb[1], rgb[2]);
  for (const auto &k : kKernels) {
    MP_Params p = Block(k, kFlatCurve);
    if (k.curveRow < 0) {
      // A target of the image's own colour direction: the smoothing
      // applies in full.
      p.p[2][2] = 0.46f;
      p.p[2][3] = 0.37f;
      p.p[2][4] = 0.27f;
    }
    const Image dev = RunDevice(m, k.name, w, h, src, p);
    for (size_t i = 0; i < dev.size(); ++i)
      ASSERT_NEAR(dev[i], rgb[i % 3], 1.0) << k.name << " at " << i / 3;
  }
}

// A curve that is 0 everywhere keeps the source (through float and back).
// The colour smoothing has no curve: a target far from every colour of the
// image ((1 - S / 3)^24 below 1e-9 here) does the same.
TEST_F(DeNoise2Device, ZeroCurveOrForeignTargetKeepsTheSource) {
  MP_REQUIRE_OPENCL(m);
  OpenCLSettingsScope scope;
  UseDevice(1e9);
  const int w = kWidth, h = 14;
  const Image src = NoisyRamp(w, h, 2000, 5);
  for (const auto &k : kKernels) {
    MP_Params p = Block(k, kZeroCurve);
    if (k.curveRow < 0) {
      p.p[2][2] = 1.0f;
      p.p[2][3] = 0.0f;
      p.p[2][4] = 0.0f;
    }
    const Image dev = RunDevice(m, k.name, w, h, src, p);
    EXPECT_LE(Compare(dev, src).max, 1) << k.name;
  }
}

// The right half lies outside the one additive geometry set of the
// kernel's geometry row: it keeps the source (the colour smoothing copies
// it, the others pass it through float); the set's centre is changed.
TEST_F(DeNoise2Device, PixelsOutsideTheGeometrySetsKeepTheSource) {
  MP_REQUIRE_OPENCL(m);
  OpenCLSettingsScope scope;
  UseDevice(1e9);
  const int w = kWidth, h = 24;
  const Image src = NoisyRamp(w, h, 2000, 9);
  for (const auto &k : kKernels) {
    MP_Params p = Block(k, kFlatCurve);
    std::copy(kLeftHalfSet, kLeftHalfSet + 8, p.p[k.geometryRow]);
    const Image dev = RunDevice(m, k.name, w, h, src, p);
    const bool copies = k.curveRow < 0;
    const SHalves d = CompareHalves(dev, src, w, h);
    EXPECT_LE(d.outside, copies ? 0 : 1) << k.name;
    EXPECT_GT(d.centreChanged, 20) << k.name;
  }
}

// The chrominance filter treats the channels separately: on an image flat
// in green and blue but noisy in red, green and blue come back as they are
// while red is filtered.
TEST_F(DeNoise2Device, ChromaFilterKeepsFlatChannels) {
  MP_REQUIRE_OPENCL(m);
  OpenCLSettingsScope scope;
  UseDevice(1e9);
  const int w = kWidth, h = 16;
  Image src = NoisyRamp(w, h, 3000, 13);
  for (size_t i = 0; i < src.size(); i += 3) {
    src[i + 1] = 20000;
    src[i + 2] = 15000;
  }
  const SDeviceKernel &k = Kernel("MP_calcPixelDeNoiseHD");
  MP_Params p = Block(k, kFlatCurve);
  p.p[0][0] = 1.0f;
  const Image dev = RunDevice(m, k.name, w, h, src, p);
  int redChanged = 0;
  for (size_t i = 0; i < dev.size(); i += 3) {
    ASSERT_NEAR(dev[i + 1], 20000, 1.0);
    ASSERT_NEAR(dev[i + 2], 15000, 1.0);
    redChanged += std::abs(int(dev[i]) - int(src[i])) > 100;
  }
  EXPECT_GT(redChanged, int(dev.size() / 3 / 2));
}

// ---------------------------------------------------------------------------
// Stripes
// ---------------------------------------------------------------------------

// A tall image whose whole size exceeds the device limit runs in stripes of
// 500 rows with an overlap of the kernel's radius; where the overlap covers
// the kernel's reach, the stripes give exactly the whole image's result.
TEST_F(DeNoise2Device, StripesGiveTheWholeImageResult) {
  MP_REQUIRE_OPENCL(m);
  OpenCLSettingsScope scope;
  MP_SetTimingLog(1);
  const int w = kWidth, h = 1050;
  const Image src = NoisyRamp(w, h, 2000, 17);
  // Radius 80 before the unit multiplier, an overlap of 40 rows: the
  // chrominance filter at q = 4 reaches K + L = 7 rows, the luminance
  // sharpen at q = 9 reaches 12.
  struct SStripeCase {
    const char *kernel;
    float p1;
  };
  const SStripeCase cases[] = {{"MP_calcPixelDeNoiseHD", 0.5f},
                               {"MP_calcPixelHDLumSharpen", 1.0f}};
  const int radius = 80;
  for (const auto &c : cases) {
    const SDeviceKernel &k = Kernel(c.kernel);
    MP_Params p = Block(k, kRisingCurve, 80.0f);
    p.p[1][0] = c.p1;
    ExpectStripesGiveTheWholeImage(m, k.name, w, h, src, p, radius);
  }
}

} // namespace
