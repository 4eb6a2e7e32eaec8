// HDR merge weight maps of single pixels, run by name through the dispatcher.
#include "MP_State.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace test_hdr_weights {

using namespace small_kernels;

namespace {

using Map = std::vector<uint16_t>;

// Runs the HDR merge weight kernels by name on 16-bit RGB images and compares each map with a
// double-precision model. Controls fills the parameter rows. RunWeights copies the block, sets the
// thread count, prefills the destination with 0xABCD, dispatches, and resets to one thread; it
// requires success unless the caller asks for the result. ModelIndex picks the table index of a
// pixel, either luminance or channel maximum, and ModelTable evaluates the matching measure there.
// ModelMix handles the colour-mix kernel, which has no single index. Stored turns a model value
// into the stored 1..65535 form.
const char* const kTableKernels[] = {
    "MP_calcPixelFastHDRentropy",    "MP_calcPixelFastHDRmaxentropy", "MP_calcPixelFastHDRabsdist",
    "MP_calcPixelFastHDRrgbabsdist", "MP_calcPixelFastHDRdistance",
};
// Adds the average and colour-mix kernels, which the per-index table model does not cover.
const char* const kAllKernels[] = {
    "MP_calcPixelHDRaverage",     "MP_calcPixelFastHDRentropy",    "MP_calcPixelFastHDRmaxentropy",
    "MP_calcPixelFastHDRabsdist", "MP_calcPixelFastHDRrgbabsdist", "MP_calcPixelFastHDRdistance",
    "MP_calcPixelFastHDRrgrbgb",
};

class HDRWeights : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

// Rows: smoothness 0.5, series weight, day/night, global exponent.
std::unique_ptr<MP_Params> Controls(float weight, float dayNight, float exponent)
{
    auto p = Block(-1, -1);
    // Smoothness 0.5 gives a bilateral power bp of 0.5 x 1.99 + 0.001 = 0.996 in the models below.
    p->p[1][0] = 0.5f;
    p->p[2][0] = weight;
    p->p[3][0] = dayNight;
    p->p[5][0] = exponent;
    return p;
}

// Runs a weight kernel; the map starts filled with 0xABCD.
Map RunWeights(const char* name, int32_t w, int32_t h, const MP_Params& controls, Image src,
               int32_t threads = 1, int32_t* result = nullptr)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;
    // The one-element floor keeps data() valid when a side is 0, and the marker shows unwritten
    // pixels.
    Map dst(std::max<size_t>(1, size_t(w) * h), 0xABCD);
    // An empty source gets one black pixel, so src.data() points at storage.
    if (src.empty())
        src.assign(3, 0);
    const int32_t r = MP_DispatchKernel(name, w, h, src.data(), dst.data(), 6, 2, &p, -1, 0, 1);
    MP_SetThreadCountInternal(1);
    // A caller that takes the result checks it itself; otherwise success is required.
    if (result)
        *result = r;
    else
        EXPECT_EQ(r, MP_SUCCESS) << name;
    return dst;
}

// The stored weight of a 1x1 image in one colour.
uint16_t Single(const char* name, const MP_Params& p, uint16_t r, uint16_t g, uint16_t b)
{
    return RunWeights(name, 1, 1, p, Flat(1, 1, r, g, b))[0];
}

// Double-precision model of each measure, for checks within a few levels.
double Stored(double v)
{
    // NaN counts as 0, so like any negative value it is stored as 1.
    v = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    // 0.5 is stored as trunc(32767 + 1) = 32768, and 1 as 65535.
    return std::trunc(v * 65534.0 + 1.0);
}

double ModelTable(const std::string& name, int32_t i, const MP_Params& p)
{
    // W is (2 x series weight)^3, so weight 0.5 gives W = 1 and weight 0 gives 0; dn is the
    // day/night value and g the global exponent.
    const double W = std::pow(2.0 * p.p[2][0], 3.0), dn = p.p[3][0], g = p.p[5][0];
    const double bp = (1.0 - p.p[1][0]) * 1.99 + 0.001;
    const double l = i / 65535.0;
    if (name == "MP_calcPixelFastHDRentropy") {
        const double m = std::pow(l, g);
        return (1 - std::fabs(dn - m)) * (g * W * std::fabs(1 - m));
    }
    if (name == "MP_calcPixelFastHDRmaxentropy") {
        // The index is squeezed into 0.001 .. 65535 so log2 never sees 0; for black, m is about
        // 1.5e-8 and the weight stores as 1.
        const double m = std::pow((i * 0.999 + 0.001) / 65535.0, g);
        const double e = -m * std::log2(m);
        return W * e * (1 - std::fabs(dn - e));
    }
    if (name == "MP_calcPixelFastHDRdistance") {
        const double m = std::pow(l, g);
        // log2(2 - 2|0.5 - m|) is 1 at mid-grey and 0 at black or white.
        const double q = std::pow(std::log2(2 - 2 * std::fabs(0.5 - m)), bp);
        return W * q * (1 - std::fabs(dn - q));
    }
    // Absolute distance: c = dn / 2 + 1. With dn 0.5, black gives 0.5 x 1.25 / 1.25 = 0.5, and
    // white gives 0.5 x 0.25 / 1.25 = 0.1, stored as 6554.
    const double c = dn * 0.5 + 1;
    return W * (1 - std::fabs(dn - l)) * g * std::fabs(c - l) / c;
}

int32_t ModelIndex(const std::string& name, const uint16_t* px, const MP_Params& p)
{
    // These two kernels index by the largest channel; the others use weighted luminance scaled by
    // 16383, shifted by 14 and masked to 16 bits.
    if (name == "MP_calcPixelFastHDRmaxentropy" || name == "MP_calcPixelFastHDRrgbabsdist")
        return std::max({px[0], px[1], px[2]});
    const int32_t wr = int32_t(p.lumr * 16383.0f), wg = int32_t(p.lumg * 16383.0f),
                  wb = int32_t(p.lumb * 16383.0f);
    return ((px[0] * wr + px[1] * wg + px[2] * wb) >> 14) & 0xFFFF;
}

// Chroma c weights each channel difference by the luminance weight of the third channel, scaled by
// 16384 rather than 16383; grey gives c = 0 and so a stored 1.
double ModelMix(const uint16_t* px, const MP_Params& p)
{
    const double W = std::pow(2.0 * p.p[2][0], 3.0), dn = p.p[3][0], g = p.p[5][0];
    const double bp = (1.0 - p.p[1][0]) * 1.99 + 0.001;
    const int32_t wr = int32_t(p.lumr * 16384.0f), wg = int32_t(p.lumg * 16384.0f),
                  wb = int32_t(p.lumb * 16384.0f);
    const int32_t R = px[0], G = px[1], B = px[2];
    const int32_t c = (std::abs(R - G) * wb + std::abs(R - B) * wg + std::abs(G - B) * wr) >> 14;
    const int32_t L = (R * wr + G * wg + B * wb) >> 14;
    return std::pow(c / 65535.0, bp) * W * (1 - std::fabs(dn - std::pow(L / 65535.0, g)));
}

// The map is the stored series weight itself: 0.5 gives 32768, values above 1 clamp to 65535, and
// negatives and NaN give 1.
TEST_F(HDRWeights, AverageWritesTheSeriesWeightEverywhere)
{
    struct Case {
        float weight;
        uint16_t expected;
    } cases[] = {{0.0f, 1}, {0.5f, 32768}, {1.0f, 65535}, {3.0f, 65535}, {-1.0f, 1}, {NAN, 1}};
    for (const Case& c : cases) {
        const Map m = RunWeights("MP_calcPixelHDRaverage", 5, 4, *Controls(c.weight, 0.5f, 1.0f),
                                 Noise(5, 4));
        for (uint16_t v : m)
            ASSERT_EQ(v, c.expected) << c.weight;
    }
}

TEST_F(HDRWeights, WorkedPixels)
{
    const auto p = Controls(0.5f, 0.5f, 1.0f);  // W = 1, dn = 0.5, g = 1
    // Entropy of black: (1 - 0.5) x 1 = 0.5.
    EXPECT_EQ(Single("MP_calcPixelFastHDRentropy", *p, 0, 0, 0), 32768);
    // Absolute distance of black: 0.5 x 1.25 / 1.25; of white (channel maximum): 0.5 x 0.2.
    EXPECT_EQ(Single("MP_calcPixelFastHDRabsdist", *p, 0, 0, 0), 32768);
    // The channel maximum makes pure green index like white: 0.1 stored is 6554.
    EXPECT_EQ(Single("MP_calcPixelFastHDRrgbabsdist", *p, 0, 65535, 0), 6554);
    // Distance of black: log2(1)^bp = 0.
    EXPECT_EQ(Single("MP_calcPixelFastHDRdistance", *p, 0, 0, 0), 1);
    // Colour mix of grey reads P[0] = 0.
    EXPECT_EQ(Single("MP_calcPixelFastHDRrgrbgb", *p, 30000, 30000, 30000), 1);
    // Channel-maximum entropy of black: the logarithm starts at 0.001/65535.
    EXPECT_EQ(Single("MP_calcPixelFastHDRmaxentropy", *Controls(1.0f, 0.5f, 1.0f), 0, 0, 0), 1);
}

TEST_F(HDRWeights, TableKernelsFollowTheirMeasures)
{
    const int32_t w = 61, h = 23;
    const Image src = Noise(w, h, 30000);
    for (const auto& controls : {Controls(0.5f, 0.3f, 0.8f), Controls(0.62f, 0.8f, 1.7f)}) {
        for (const char* name : kTableKernels) {
            const Map m = RunWeights(name, w, h, *controls, src);
            for (int32_t i = 0; i < w * h; ++i) {
                const int32_t k = ModelIndex(name, &src[3 * i], *controls);
                // Two levels of slack allow for table steps against the double model.
                ASSERT_NEAR(m[i], Stored(ModelTable(name, k, *controls)), 2.0) << name << " " << i;
            }
        }
        const Map mix = RunWeights("MP_calcPixelFastHDRrgrbgb", w, h, *controls, src);
        for (int32_t i = 0; i < w * h; ++i)
            ASSERT_NEAR(mix[i], Stored(ModelMix(&src[3 * i], *controls)), 2.0) << i;
    }
}

TEST_F(HDRWeights, VanishingMeasuresWriteOne)
{
    const Image src = Noise(17, 9, 30000);
    // Series weight 0 (W = 0) and global exponent 0 (m = 1) both give 1.
    for (const auto& controls : {Controls(0.0f, 0.5f, 1.0f), Controls(0.5f, 0.5f, 0.0f)})
        for (const char* name : kTableKernels)
            for (uint16_t v : RunWeights(name, 17, 9, *controls, src))
                ASSERT_EQ(v, 1) << name;
    // Only series weight 0 applies to the colour mix: exponent 0 makes its luminance term 1, which
    // leaves 1 - |0.5 - 1| = 0.5, not 0.
    for (uint16_t v :
         RunWeights("MP_calcPixelFastHDRrgrbgb", 17, 9, *Controls(0.0f, 0.5f, 1.0f), src))
        ASSERT_EQ(v, 1);
}

TEST_F(HDRWeights, SameResultForAnyThreadCount)
{
    const int32_t w = 37, h = 300;  // several bands at one thread
    const Image src = Noise(w, h, 20000);
    const auto controls = Controls(0.55f, 0.4f, 0.9f);
    for (const char* name : kAllKernels) {
        const Map one = RunWeights(name, w, h, *controls, src, 1);
        EXPECT_EQ(RunWeights(name, w, h, *controls, src, 3), one) << name;
        EXPECT_EQ(RunWeights(name, w, h, *controls, src, 8), one) << name;
    }
}

// Runs with controls a, then b, then a again on a fresh copy of the source; the third map must
// equal the first, so the b run cannot change a later result.
TEST_F(HDRWeights, IdenticalExposuresGiveIdenticalMapsAndNothingCarriesOver)
{
    const Image src = Noise(19, 11, 25000);
    const auto a = Controls(0.5f, 0.3f, 0.8f);
    const auto b = Controls(0.9f, 0.7f, 2.0f);
    for (const char* name : kAllKernels) {
        const Map first = RunWeights(name, 19, 11, *a, src);
        RunWeights(name, 19, 11, *b, src);
        EXPECT_EQ(RunWeights(name, 19, 11, *a, Image(src)), first) << name;
    }
    // A flat exposure gives a flat map.
    for (const char* name : kAllKernels) {
        const Map m = RunWeights(name, 7, 5, *a, Flat(7, 5, 40000, 20000, 9000));
        for (uint16_t v : m)
            ASSERT_EQ(v, m[0]) << name;
    }
}

// A zero width or zero height must succeed without writing, so the marker survives; 1x1 and 3x1
// images at 8 threads must be written completely.
TEST_F(HDRWeights, EmptyAndTinyImages)
{
    const auto controls = Controls(0.5f, 0.3f, 0.8f);
    for (const char* name : kAllKernels) {
        int32_t r = -99;
        EXPECT_EQ(RunWeights(name, 0, 4, *controls, Gray(1, 1, 5), 3, &r)[0], 0xABCD) << name;
        EXPECT_EQ(r, MP_SUCCESS);
        EXPECT_EQ(RunWeights(name, 4, 0, *controls, Gray(1, 1, 5), 3, &r)[0], 0xABCD) << name;
        EXPECT_EQ(r, MP_SUCCESS);
        const Map one = RunWeights(name, 1, 1, *controls, Flat(1, 1, 65535, 0, 12345), 8);
        EXPECT_NE(one[0], 0xABCD) << name;
        EXPECT_GE(one[0], 1) << name;
        const Map row = RunWeights(name, 3, 1, *controls, Noise(3, 1), 8);
        for (uint16_t v : row)
            EXPECT_NE(v, 0xABCD) << name;
    }
}

TEST_F(HDRWeights, OutOfRangeControlsStayInTheTableAndInRange)
{
    // Luminance weights far from adding up to 1, a day/night value that
    // zeroes the absolute-distance divisor, negative smoothness powers.
    auto controls = Controls(0.7f, -2.0f, 1.5f);
    controls->lumr = 3.0f;
    controls->lumg = -2.5f;
    controls->lumb = 1e9f;
    // Smoothness 4 gives bp = (1 - 4) x 1.99 + 0.001 = -5.969, and day/night -2 gives c = -2 x 0.5
    // + 1 = 0.
    controls->p[1][0] = 4.0f;
    const Image src = Noise(23, 13, 30000);
    for (const char* name : kAllKernels) {
        const Map m = RunWeights(name, 23, 13, *controls, src, 3);
        for (uint16_t v : m)
            ASSERT_GE(v, 1) << name;
    }
    // Colour mix with a day/night value that makes D negative: clamped at 0.
    const Map mix =
        RunWeights("MP_calcPixelFastHDRrgrbgb", 23, 13, *Controls(0.5f, 3.0f, 1.0f), src);
    // The luminance term is at most 1, so 1 - |3 - it| lies between -2 and -1; every weight clamps
    // to 0 and is stored as 1.
    for (uint16_t v : mix)
        ASSERT_EQ(v, 1);
}

}  // namespace

}  // namespace test_hdr_weights
