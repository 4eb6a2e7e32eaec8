// Bilateral colour-noise kernels run by name through the dispatcher.
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_State.h"
#include "denoise/MP_DeNoiseBilateral.h"
#include "denoise/MP_DifferenceTables.h"

#include "byte_hash.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace test_denoise_bilateral {

namespace {

using Image = std::vector<uint16_t>;

struct Kernel {
    const char* name;
    double radiusScale;  // slider value 1 in pixels at full size
};

const Kernel kClouds = {"MP_calcPixelColorClouds", 500.0};
const Kernel kBanding = {"MP_calcPixelDeNoiseBanding", 500.0};
const Kernel kColour = {"MP_calcPixelDeNoiseColor", 50.0 / 3.0};
const Kernel kFlatten = {"MP_calcPixelDeNoiseFlatten", 50.0};
const Kernel kAll[] = {kClouds, kBanding, kColour, kFlatten};

// Luminance weights exact in 14-bit fixed point, so that the plane and the
// float luminance of a grey agree.
constexpr float kLum[3] = {0.25f, 0.5f, 0.25f};

// Operator block as the scheduler hands it over: full size, unit multiplier
// 1, loop step 1 with the default divisor, flat curve at 1, normal layer at
// 100 %, no geometry, and the footprint widths for the scheduler's radius.
MP_Params Controls(const Kernel& k, float radius, float strength)
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    p.loopstep = 1;
    p.lumr = kLum[0];
    p.lumg = kLum[1];
    p.lumb = kLum[2];
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 4.0f;
    p.cpu_loopstep_mulitplier = 11.375f;
    p.gpu_loopstep_mulitplier = 11.375f;
    p.p[0][0] = radius;
    p.p[1][0] = strength;
    for (int i = 0; i < 6; ++i) {
        p.p[2][2 * i] = 0.2f * float(i);
        p.p[2][2 * i + 1] = 1.0f;
    }
    p.p[3][0] = 0.0f;
    p.p[3][1] = 100.0f;
    const int32_t r = std::max(1, int32_t(double(radius) * k.radiusScale));
    MP_CalcKernelWidths(r, &p);
    return p;
}

Image RunKernel(const Kernel& k, int32_t w, int32_t h, const MP_Params& controls, const Image& src,
                int32_t threads = 1, bool inPlace = false)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;  // geometry is prepared in place
    Image s = src;
    Image d(src.size(), 0);
    uint16_t* out = inPlace ? s.data() : d.data();
    EXPECT_EQ(MP_DispatchKernel(k.name, w, h, s.data(), out, 6, 6, &p, -1, 0.0f, 1.0f), MP_SUCCESS)
        << k.name;
    MP_SetThreadCountInternal(1);
    return inPlace ? s : d;
}

Image Flat(int32_t w, int32_t h, uint16_t r, uint16_t g, uint16_t b)
{
    Image img(size_t(w) * h * 3);
    for (size_t i = 0; i < img.size(); i += 3) {
        img[i] = r;
        img[i + 1] = g;
        img[i + 2] = b;
    }
    return img;
}

uint16_t* At(Image& img, int32_t w, int32_t x, int32_t y)
{
    return img.data() + (size_t(y) * w + x) * 3;
}

// Horizontal grey ramp with seeded noise that moves red and blue in opposite
// directions (luminance unchanged under the 1:2:1 weights): pure chroma noise.
Image NoisyRamp(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    MP_SetRandomSeed(0x2468ace);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t grey = 12000 + x * 40000 / w;
            const int32_t n = int32_t(MP_Random() % 4001) - 2000;
            uint16_t* px = img.data() + (size_t(y) * w + x) * 3;
            px[0] = uint16_t(grey + n);
            px[1] = uint16_t(grey);
            px[2] = uint16_t(grey - n);
        }
    return img;
}

// Mean squared red-blue difference: the chroma noise of NoisyRamp.
double ChromaNoise(const Image& img)
{
    double sum = 0.0;
    for (size_t i = 0; i < img.size(); i += 3) {
        const double d = double(img[i]) - double(img[i + 2]);
        sum += d * d;
    }
    return sum / double(img.size() / 3);
}

void UseBlendingWorker(MP_Params& p) { p.p[3][0] = 2.0f; }  // darken: blend flag set

// Rows in which any pixel differs.
std::set<int32_t> ChangedRows(const Image& a, const Image& b, int32_t w)
{
    std::set<int32_t> rows;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            rows.insert(int32_t(i / 3 / size_t(w)));
    return rows;
}

class DeNoiseBilateral : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
    void SetUp() override
    {
        MP_SetPanoramaMode(0);
        MP_SetThreadCountInternal(1);
    }
    void TearDown() override { MP_SetPanoramaMode(0); }
};

}  // namespace

// A constant image: where a kernel divides on the 0..1 scale the grey comes
// back scaled by lum0 / (lum0 + 0.001) (Colour: s lum0 / (lum0 + 0.001) + 1 - s);
// in 16-bit units the 0.001 vanishes and the grey comes back but for truncation.
TEST_F(DeNoiseBilateral, ConstantImageWorkedNumbers)
{
    const uint16_t grey = 32768;
    const double l0 = grey / 65535.0;
    const double ratio = l0 / (l0 + 0.001);
    const double s = 0.6;
    struct Case {
        Kernel kernel;
        bool blend;
        double factor;
    };
    const Case cases[] = {
        {kClouds, false, 1.0},    {kClouds, true, ratio},  {kBanding, false, 1.0},
        {kBanding, true, 1.0},    {kColour, false, 1.0},   {kColour, true, s * ratio + 1.0 - s},
        {kFlatten, false, ratio}, {kFlatten, true, ratio},
    };
    const int32_t w = 40, h = 36;
    const Image src = Flat(w, h, grey, grey, grey);
    for (const Case& c : cases) {
        MP_Params p = Controls(c.kernel, 0.04f, float(s));
        if (c.blend)
            UseBlendingWorker(p);
        const Image out = RunKernel(c.kernel, w, h, p, src);
        const double expected = grey * c.factor;
        for (size_t i = 0; i < out.size(); ++i) {
            ASSERT_NEAR(double(out[i]), expected, 1.01)
                << c.kernel.name << (c.blend ? " blend" : " plain") << " sample " << i;
            ASSERT_LE(double(out[i]), expected + 0.01) << c.kernel.name << " never rounds up";
        }
    }
}

// Engine-wide tables as the kernels leave them.
TEST_F(DeNoiseBilateral, TablesHoldTheirWeights)
{
    const Image src = Flat(8, 8, 1000, 2000, 3000);
    RunKernel(kClouds, 8, 8, Controls(kClouds, 0.01f, 0.5f), src);
    const float* rcp = MP_GetReciprocalTable();
    // The offset is the single-precision value just above 0.01.
    EXPECT_FLOAT_EQ(rcp[0], 1.0f / 0.010000001f);
    EXPECT_LT(rcp[0], 100.0f);
    EXPECT_FLOAT_EQ(rcp[65535], 1.0f / 1.010000001f);
    const float* fn = MP_GetFunctionTable();
    const double e = 0.05 + 1.95 * 0.5;
    EXPECT_NEAR(fn[32768], std::pow(std::pow(32768 / 65535.0, e), 2.0), 1e-6);
    EXPECT_EQ(fn[0], 0.0f);

    RunKernel(kColour, 8, 8, Controls(kColour, 1.0f, 0.5f), src);
    const float* diff = MP_GetDifferenceReciprocalTable();
    EXPECT_NEAR(diff[0], 1000.0f, 0.01f);
    EXPECT_EQ(diff[-1], diff[0]);  // a negative difference reads |d| - 1
    EXPECT_EQ(diff[-101], diff[100]);
    EXPECT_EQ(diff[-65536], diff[65535]);
    EXPECT_NEAR(diff[65535], 1.0f / 1.001f, 1e-6f);

    RunKernel(kFlatten, 8, 8, Controls(kFlatten, 0.1f, 1.0f), src);
    EXPECT_NEAR(fn[16384], std::pow(16384 / 65535.0, 0.01 + 1.49), 1e-6);
    EXPECT_EQ(MP_GetGradationTable()[12345], 1.0f);
}

// A pixel of the background's luminance but another colour: the pixels whose
// footprint holds it change. Their rows show the kernel size k and the step n
// (rows y - k, y - k + n, ..., y + k).
TEST_F(DeNoiseBilateral, FootprintRowsFollowSizeAndStep)
{
    struct Case {
        Kernel kernel;
        float radius;
        int32_t k;
        int32_t n;
    };
    const Case cases[] = {
        {kColour, 1.0f, 16, 4},                             // worked example: p0 = 1 at full size
        {kColour, 0.5f, 8, 4},                              // the exposure series' setting
        {kColour, 0.05f, 1, 1},                             // k rounds to 0: k = 1, step 1
        {kBanding, 0.02f, 9, 1},                            // 0.02f x 500 lies just below 10
        {kBanding, 0.05f, 24, 3},                           // 25 cut to a multiple of 1 + 25 / 11
        {kClouds, 0.05f, 24, 3},  {kFlatten, 0.3f, 14, 2},  // 15 cut to a multiple of 1 + 15 / 11
    };
    const int32_t w = 61, h = 61, cx = 30, cy = 30;
    const Image flat = Flat(w, h, 30000, 30000, 30000);
    for (const Case& c : cases) {
        Image src = flat;
        uint16_t* px = At(src, w, cx, cy);
        if (c.kernel.radiusScale == 50.0) {  // flat-area kernel: a brighter pixel
            px[0] = px[1] = px[2] = 36000;
        } else {
            px[0] = 40000;
            px[2] = 20000;
        }
        const MP_Params p = Controls(c.kernel, c.radius, 1.0f);
        const Image base = RunKernel(c.kernel, w, h, p, flat);
        const Image out = RunKernel(c.kernel, w, h, p, src);
        std::set<int32_t> expected;
        for (int32_t dy = -c.k; dy <= c.k; dy += c.n)
            expected.insert(cy + dy);
        EXPECT_EQ(ChangedRows(base, out, w), expected) << c.kernel.name << " " << c.radius;
    }
}

// The first rows: in panorama mode every footprint that would leave the
// image starts at row 0; otherwise at the first row -k + m n inside it.
TEST_F(DeNoiseBilateral, FirstRowsInPanoramaMode)
{
    const int32_t w = 41, h = 40, k = 24, n = 3;
    const Image flat = Flat(w, h, 30000, 30000, 30000);
    Image src = flat;
    uint16_t* px = At(src, w, 20, 0);
    px[0] = 40000;
    px[2] = 20000;
    const MP_Params p = Controls(kBanding, 0.05f, 1.0f);
    std::set<int32_t> plain, panorama;
    for (int32_t y = 0; y <= k; y += n)
        plain.insert(y);
    for (int32_t y = 0; y <= k; ++y)
        panorama.insert(y);
    EXPECT_EQ(ChangedRows(RunKernel(kBanding, w, h, p, flat), RunKernel(kBanding, w, h, p, src), w),
              plain);
    MP_SetPanoramaMode(1);
    EXPECT_EQ(ChangedRows(RunKernel(kBanding, w, h, p, flat), RunKernel(kBanding, w, h, p, src), w),
              panorama);
}

// Panorama columns wrap, also when the footprint is wider than the image.
TEST_F(DeNoiseBilateral, PanoramaWrapsFootprintsWiderThanTheImage)
{
    // k = 4, step 4, centre row columns -5, -1 and 3: pixel (w - 3, 4) reaches
    // column 0 only through the wrap.
    const MP_Params p = Controls(kColour, 0.3f, 1.0f);
    for (int32_t w : {3, 7, 40}) {
        const int32_t h = 9;
        const Image flat = Flat(w, h, 30000, 30000, 30000);
        Image src = flat;
        uint16_t* px = At(src, w, 0, 4);
        px[0] = 40000;
        px[2] = 20000;
        MP_SetPanoramaMode(1);
        Image base = RunKernel(kColour, w, h, p, flat);
        Image out = RunKernel(kColour, w, h, p, src);
        EXPECT_NE(At(out, w, w - 3, 4)[0], At(base, w, w - 3, 4)[0]) << w;
        EXPECT_EQ(At(out, w, w - 3, 5)[0], At(base, w, w - 3, 5)[0]) << w;
        if (w > 5) {
            MP_SetPanoramaMode(0);
            base = RunKernel(kColour, w, h, p, flat);
            out = RunKernel(kColour, w, h, p, src);
            EXPECT_EQ(At(out, w, w - 3, 4)[0], At(base, w, w - 3, 4)[0]) << w;
        }
    }
}

// Colour noise on a ramp: ColorClouds, Banding and Colour lower it, the ramp
// (luminance) stays; Flatten lowers luminance noise on a flat area.
TEST_F(DeNoiseBilateral, ChromaNoiseFallsOnARamp)
{
    const int32_t w = 64, h = 48;
    const Image src = NoisyRamp(w, h);
    const double before = ChromaNoise(src);
    for (const Kernel& k : {kClouds, kBanding, kColour}) {
        for (bool blend : {false, true}) {
            MP_Params p = Controls(k, k.radiusScale > 100 ? 0.012f : 0.5f, 0.8f);
            if (blend)
                p.p[3][1] = 99.0f;
            const Image out = RunKernel(k, w, h, p, src);
            EXPECT_LT(ChromaNoise(out), before * 0.5) << k.name << " blend " << blend;
            for (int32_t x = 9; x < w - 9; x += 9) {
                const double grey = 12000 + x * 40000 / w;
                const uint16_t* q = out.data() + (size_t(h / 2) * w + x) * 3;
                EXPECT_NEAR(0.25 * q[0] + 0.5 * q[1] + 0.25 * q[2], grey, grey * 0.02) << k.name;
            }
        }
    }
    Image flat = Flat(w, h, 30000, 30000, 30000);
    MP_SetRandomSeed(77);
    for (auto& v : flat)
        v = uint16_t(v + int32_t(MP_Random() % 1001) - 500);
    auto lumNoise = [&](const Image& img) {
        double sum = 0.0, sq = 0.0;
        for (size_t i = 0; i < img.size(); i += 3) {
            const double l = 0.25 * img[i] + 0.5 * img[i + 1] + 0.25 * img[i + 2];
            sum += l;
            sq += l * l;
        }
        const double n = double(img.size() / 3);
        return sq / n - (sum / n) * (sum / n);
    };
    const Image out = RunKernel(kFlatten, w, h, Controls(kFlatten, 0.1f, 0.5f), flat);
    EXPECT_LT(lumNoise(out), lumNoise(flat) * 0.5);
}

// Source and destination as one buffer give the separate-buffer result, and
// 1, 3 and 8 threads give one result, on both worker kinds and in panorama mode.
TEST_F(DeNoiseBilateral, InPlaceAndThreadCountsGiveOneResult)
{
    const int32_t w = 53, h = 211;  // several bands, uneven slices
    const Image src = NoisyRamp(w, h);
    for (int32_t pano : {0, 1}) {
        MP_SetPanoramaMode(pano);
        for (const Kernel& k : kAll) {
            for (bool blend : {false, true}) {
                MP_Params p = Controls(k, k.radiusScale > 100 ? 0.02f : 0.4f, 0.7f);
                if (blend) {
                    p.p[3][0] = 4.0f;  // average
                    p.p[3][1] = 80.0f;
                }
                const Image one = RunKernel(k, w, h, p, src, 1);
                EXPECT_NE(one, src) << k.name;
                EXPECT_EQ(RunKernel(k, w, h, p, src, 1, true), one) << k.name << " in place";
                EXPECT_EQ(RunKernel(k, w, h, p, src, 3), one) << k.name << " 3 threads";
                EXPECT_EQ(RunKernel(k, w, h, p, src, 8), one) << k.name << " 8 threads";
                EXPECT_EQ(RunKernel(k, w, h, p, src, 8, true), one) << k.name << " 8 in place";
            }
        }
    }
}

// The luminance plane lies in the scratch buffer behind the scratch image:
// whatever an earlier kernel left there, or a smaller buffer that has to
// grow, gives the result of a fresh buffer.
TEST_F(DeNoiseBilateral, LeftoversInTheScratchBufferDoNotShow)
{
    const int32_t w = 61, h = 47;
    const Image src = NoisyRamp(w, h);
    for (const Kernel& k : {kClouds, kBanding, kColour}) {
        const MP_Params p = Controls(k, k.radiusScale > 100 ? 0.02f : 0.4f, 0.7f);
        MP_FreeScratchBuffer();
        const Image fresh = RunKernel(k, w, h, p, src, 3);
        const uint64_t bytes = uint64_t(w) * h * 8;
        std::memset(MP_GetScratchBuffer(bytes + 4096), 0xA5, bytes + 4096);
        EXPECT_EQ(RunKernel(k, w, h, p, src, 3), fresh) << k.name << " after leftovers";
        MP_FreeScratchBuffer();
        MP_GetScratchBuffer(uint64_t(w) * h * 6);  // the image fits, the plane not
        EXPECT_EQ(RunKernel(k, w, h, p, src, 3), fresh) << k.name << " after growing";
        EXPECT_GE(MP_GetScratchBufferCapacity(), bytes) << k.name;
    }
}

// A curve at 0 everywhere with the normal layer at 100 % leaves the image;
// pixels outside the geometry sets keep their source colour.
TEST_F(DeNoiseBilateral, ZeroCurveAndGeometryKeepTheSource)
{
    const int32_t w = 48, h = 40;
    const Image src = NoisyRamp(w, h);
    for (const Kernel& k : kAll) {
        MP_Params p = Controls(k, 0.3f, 1.0f);
        for (int i = 0; i < 6; ++i)
            p.p[2][2 * i + 1] = 0.0f;
        EXPECT_EQ(RunKernel(k, w, h, p, src), src) << k.name;

        MP_Params g = Controls(k, 0.3f, 1.0f);
        const float set[8] = {1, 0.3f, 0.2f, 0.5f, 0.5f, 1, 0.4f, 0.6f};
        std::memcpy(g.p[4], set, sizeof(set));
        MP_Params prepared = g;
        const Image out = RunKernel(k, w, h, g, src);
        // Rebuild the geometry tables of that run to read the opacities.
        ASSERT_EQ(MP_PrepareGeometry(w, h, 4, &prepared), MP_SUCCESS);
        int32_t outside = 0, inside = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const size_t i = (size_t(y) * w + x) * 3;
                const float o = MP_calcGeometryMethodOpacity(x, y, w, h, 4, &prepared);
                if (o <= 0.0f) {
                    ++outside;
                    EXPECT_TRUE(out[i] == src[i] && out[i + 1] == src[i + 1] &&
                                out[i + 2] == src[i + 2])
                        << k.name << " " << x << "," << y;
                } else {
                    inside += out[i] != src[i] || out[i + 2] != src[i + 2];
                }
            }
        EXPECT_GT(outside, 0) << k.name;
        EXPECT_GT(inside, 0) << k.name;
    }
}

// Controls from a preset file outside their ranges, footprint widths that do
// not fit the radius, a zero loop step and tiny images: every kernel runs and
// gives one picture for any thread count and in place; where a value is held
// to its range, exactly the picture of the held value.
TEST_F(DeNoiseBilateral, OutOfRangeControlsAndTinyImages)
{
    struct Values {
        float radius;
        float strength;
        int16_t width;  // forced footprint half-width, kOwn = the scheduler's
        int32_t loopstep;
        float divisor;
        float method;
    };
    struct Case {
        const char* what;
        Values hostile;
        std::optional<Values> held;
    };
    constexpr int16_t kOwn = INT16_MIN;
    const Case cases[] = {
        {"radius far above the slider", {40.0f, 0.5f, kOwn, 1, 11.375f, 0.0f}, {}},
        {"negative radius, strength above 1", {-3.0f, 7.0f, kOwn, 1, 11.375f, 0.0f}, {}},
        {"widths past the tables",
         {0.2f, 0.5f, 30000, 1, 11.375f, 0.0f},
         Values{0.2f, 0.5f, 500, 1, 11.375f, 0.0f}},
        {"negative widths",
         {0.2f, 0.5f, -7, 1, 11.375f, 0.0f},
         Values{0.2f, 0.5f, 0, 1, 11.375f, 0.0f}},
        {"no step", {0.2f, -2.0f, kOwn, 0, 0.0f, 0.0f}, {}},
        {"negative step and divisor", {0.2f, 0.5f, kOwn, -5, -1.0f, 0.0f}, {}},
        {"method past the blend table",
         {0.2f, 0.5f, kOwn, 1, 11.375f, 999.0f},
         Values{0.2f, 0.5f, kOwn, 1, 11.375f, 0.0f}},
        {"not a number", {NAN, NAN, kOwn, 1, 11.375f, NAN}, {}},
    };
    auto block = [](const Kernel& k, const Values& v) {
        MP_Params p = Controls(k, 0.1f, 0.5f);
        p.p[0][0] = v.radius;
        p.p[1][0] = v.strength;
        if (v.width != kOwn)
            std::fill(p.lx, p.lx + 2 * MP_MAX_KERNEL_HEIGHT + 1, v.width);
        p.loopstep = v.loopstep;
        p.cpu_loopstep_mulitplier = v.divisor;
        p.p[3][0] = v.method;
        return p;
    };
    for (int32_t pano : {0, 1}) {
        MP_SetPanoramaMode(pano);
        for (const Case& c : cases)
            for (const Kernel& k : kAll)
                for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {1, 3}, {5, 4}, {17, 9}}) {
                    const MP_Params p = block(k, c.hostile);
                    const Image src = NoisyRamp(w, h);
                    const Image one = RunKernel(k, w, h, p, src);
                    EXPECT_EQ(RunKernel(k, w, h, p, src, 3, true), one)
                        << c.what << " " << k.name << " " << w << "x" << h;
                    if (c.held)
                        EXPECT_EQ(RunKernel(k, w, h, block(k, *c.held), src), one)
                            << c.what << " " << k.name << " " << w << "x" << h;
                }
    }
}

// A footprint without samples (one row, step 2, k = 1) keeps the pixel
// instead of dividing by a zero weight.
TEST_F(DeNoiseBilateral, EmptyFootprintKeepsThePixel)
{
    for (const Kernel& k : {kClouds, kBanding, kFlatten}) {
        MP_Params p = Controls(k, 0.001f, 0.5f);
        p.loopstep = 2;  // k = 1 with step 2: rows -1 and 1 only
        const Image src = NoisyRamp(6, 1);
        EXPECT_EQ(RunKernel(k, 6, 1, p, src), src) << k.name;
    }
}

// Progress runs from the offset to offset + span.
TEST_F(DeNoiseBilateral, ProgressReachesTheEndOfItsSpan)
{
    static std::vector<float> seen;
    MP_SetProgressSink([](int32_t, float f) { seen.push_back(f); });
    const int32_t w = 16, h = 300;
    const Image src = NoisyRamp(w, h);
    for (const Kernel& k : kAll) {
        seen.clear();
        MP_Params p = Controls(k, 0.05f, 0.5f);
        Image s = src, d(src.size());
        MP_SetThreadCountInternal(1);  // 4 bands of 64 rows
        ASSERT_EQ(MP_DispatchKernel(k.name, w, h, s.data(), d.data(), 6, 6, &p, 2, 0.25f, 0.5f),
                  MP_SUCCESS);
        ASSERT_FALSE(seen.empty()) << k.name;
        EXPECT_FLOAT_EQ(seen.back(), 0.75f) << k.name;
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_GE(seen[i], seen[i - 1]) << k.name;
    }
    MP_SetProgressSink(nullptr);
}

// The kernels read and write 6 bytes per pixel: a destination declared with
// other bytes per pixel neither shrinks the scratch image nor widens the
// copy past the image.
TEST_F(DeNoiseBilateral, DestinationBytesPerPixelDoNotSizeTheCopy)
{
    const int32_t w = 20, h = 12;
    const Image src = NoisyRamp(w, h);
    const size_t samples = src.size();
    for (const Kernel& k : kAll) {
        const MP_Params controls = Controls(k, 0.1f, 0.5f);
        const Image expected = RunKernel(k, w, h, controls, src);
        for (int32_t dbpp : {2, 3, 8, 12}) {
            MP_Params p = controls;
            Image s = src;
            Image d(samples * 2, 0xABCD);  // guard behind the image
            ASSERT_EQ(
                MP_DispatchKernel(k.name, w, h, s.data(), d.data(), 6, dbpp, &p, -1, 0.0f, 1.0f),
                MP_SUCCESS);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), d.begin()))
                << k.name << " " << dbpp;
            EXPECT_TRUE(std::all_of(d.begin() + ptrdiff_t(samples), d.end(),
                                    [](uint16_t v) { return v == 0xABCD; }))
                << k.name << " " << dbpp;
        }
    }
}

// Buffers that cannot be had: -1 at once, the destination untouched.
TEST_F(DeNoiseBilateral, OutOfMemoryLeavesTheDestination)
{
    // 2^60 pixels; and 2^62 pixels, whose scratch size would wrap around 64 bits.
    for (const int32_t huge : {int32_t(1) << 30, INT32_MAX}) {
        for (const Kernel& k : kAll) {
            MP_Params p = Controls(k, 0.1f, 0.5f);
            Image s(30, 1000), d(30, 7);
            EXPECT_EQ(
                MP_DispatchKernel(k.name, huge, huge, s.data(), d.data(), 6, 6, &p, -1, 0.0f, 1.0f),
                MP_OUTOFMEMORY)
                << k.name;
            EXPECT_EQ(d, Image(30, 7)) << k.name;
        }
    }
}

// The banding kernel's 16-bit result against a plain sum over the footprint,
// pixel by pixel in the documented order: rows cut at the image, columns cut
// at the edges, weight Gauss x reciprocal, mix by the power of the mean
// distance. Covers the pixels summed in groups and those summed alone.
namespace {

// Footprint sums of the 16-bit workers, rows and columns in the kernels'
// order: weight W, weighted channels S[3], weighted |C - L| (or, for
// unweighted footprints, plain sums: N samples, S_L, S_D).
struct SSums {
    float w = 0, s[3] = {0, 0, 0}, d = 0;
    int64_t n = 0, sumL = 0, sumD = 0;
};

template <class Weight>
SSums FootprintSums(const Image& src, const std::vector<int32_t>& plane, const MP_Params& p,
                    int32_t w, int32_t h, int32_t x, int32_t y, int32_t k, int32_t n,
                    Weight&& weight)
{
    SSums r;
    const int32_t C = plane[size_t(y) * w + x];
    for (int32_t dy = -k; dy <= k; dy += n) {
        if (y + dy < 0 || y + dy > h - 1)
            continue;
        const int32_t l = p.lx[MP_MAX_KERNEL_HEIGHT + dy];
        for (int32_t dx = -l; dx <= l; dx += n) {
            if (x + dx < 0 || x + dx > w - 1)
                continue;
            const size_t i = size_t(y + dy) * w + size_t(x + dx);
            const int32_t L = plane[i];
            const float wt = weight(dx, dy, C, L);
            r.w += wt;
            for (int ch = 0; ch < 3; ++ch)
                r.s[ch] += wt * float(src[3 * i + ch]);
            r.d += wt * float(std::abs(C - L));
            ++r.n;
            r.sumL += L;
            r.sumD += std::abs(C - L);
        }
    }
    return r;
}

std::vector<int32_t> Plane(const Image& src)
{
    std::vector<int32_t> plane(src.size() / 3);
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = (4096 * src[3 * i] + 8192 * src[3 * i + 1] + 4096 * src[3 * i + 2]) >> 14;
    return plane;
}

float GaussWeight(int32_t k, int32_t dx, int32_t dy)
{
    const float factor = 65535.0f / float(2 * k * k);
    const float q = factor * float(dx * dx + dy * dy);
    return MP_GetExpTable()[q < 65535.0f ? int32_t(q) : 65535];
}

// ColorClouds' and Banding's weight: Gaussian times the reciprocal of the
// luminance difference (e = 0.01 in single precision).
auto ReciprocalWeight(int32_t k)
{
    return [k](int32_t dx, int32_t dy, int32_t C, int32_t L) {
        const float d = float(std::abs(C - L));
        return GaussWeight(k, dx, dy) * (1.0f / (d / 65535.0f + 0.010000001f));
    };
}

float Lum(const float (&c)[3]) { return kLum[0] * c[0] + kLum[1] * c[1] + kLum[2] * c[2]; }

int32_t Px(const Image& img, int32_t w, int32_t x, int32_t y, int ch)
{
    return img[(size_t(y) * w + x) * 3 + ch];
}

}  // namespace

TEST_F(DeNoiseBilateral, BandingMatchesAStraightforwardFootprintSum)
{
    const int32_t w = 64, h = 30;
    const Image src = NoisyRamp(w, h);
    const float s = 0.7f;
    const MP_Params p = Controls(kBanding, 0.03f, s);  // k = 15 cut to 14, step 2
    const Image out = RunKernel(kBanding, w, h, p, src);

    const int32_t k = 14, n = 2;
    const std::vector<int32_t> plane = Plane(src);
    const float e = 0.05f + 1.45f * s;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const SSums r = FootprintSums(src, plane, p, w, h, x, y, k, n, ReciprocalWeight(k));
            const float m = r.d / r.w * 32.0f;
            const float P =
                float(std::pow(double(m < 65535.0f ? int32_t(m) : 65535) / 65535.0, double(e)));
            const size_t o = (size_t(y) * w + x) * 3;
            for (int ch = 0; ch < 3; ++ch) {
                const float v = float(src[o + ch]) * P + r.s[ch] / r.w * (1.0f - P);
                ASSERT_EQ(out[o + ch], uint16_t(int32_t(v))) << x << "," << y << " ch " << ch;
            }
        }
}

// The colour-noise kernels' per-pixel formulas on a noisy ramp, against a
// straightforward evaluation (16-bit workers: plain layer, no geometry).
TEST_F(DeNoiseBilateral, ColourKernelsMatchTheirFormulas)
{
    const int32_t w = 40, h = 14;
    const Image src = NoisyRamp(w, h);
    const std::vector<int32_t> plane = Plane(src);
    const float s = 0.6f;

    // Color: k = trunc(0.9 x 50 / 3) = 15 cut to 12, step 4.
    {
        const MP_Params p = Controls(kColour, 0.9f, s);
        const Image out = RunKernel(kColour, w, h, p, src);
        const int32_t k = 12, n = 4;
        auto diff = [](int32_t d) {
            const int32_t a = d >= 0 ? d : -d - 1;  // a negative d reads |d| - 1
            return 1.0f / (float(a) / 65535.0f + 0.001f);
        };
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const SSums r = FootprintSums(src, plane, p, w, h, x, y, k, n,
                                              [&](int32_t dx, int32_t dy, int32_t C, int32_t L) {
                                                  return GaussWeight(k, dx, dy) * diff(L - C);
                                              });
                const float C = float(plane[size_t(y) * w + x]);
                const float a[3] = {r.s[0] / r.w, r.s[1] / r.w, r.s[2] / r.w};
                const float ratio = C / (Lum(a) + 0.001f);
                for (int ch = 0; ch < 3; ++ch) {
                    const float c0 = float(src[(size_t(y) * w + x) * 3 + ch]);
                    const float v = std::min(65535.0f, a[ch] * s * ratio + c0 * (1.0f - s));
                    ASSERT_NEAR(Px(out, w, x, y, ch), int32_t(v), 1) << "Color " << x << "," << y;
                }
            }
    }
    // ColorClouds: k = trunc(0.03 x 500) = 15 cut to 14, step 2.
    {
        const MP_Params p = Controls(kClouds, 0.03f, s);
        const Image out = RunKernel(kClouds, w, h, p, src);
        const int32_t k = 14, n = 2;
        const double e = double(0.05f + 1.95f * s);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const SSums r = FootprintSums(src, plane, p, w, h, x, y, k, n, ReciprocalWeight(k));
                const float m = r.d / r.w * 32.0f;
                const float q =
                    float(std::pow(double(m < 65535.0f ? int32_t(m) : 65535) / 65535.0, e));
                const float P = q * q;
                float cm[3];
                for (int ch = 0; ch < 3; ++ch)
                    cm[ch] =
                        float(src[(size_t(y) * w + x) * 3 + ch]) * P + r.s[ch] / r.w * (1.0f - P);
                const float ratio = float(plane[size_t(y) * w + x]) / (Lum(cm) + 0.001f);
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(Px(out, w, x, y, ch), int32_t(std::min(65535.0f, cm[ch] * ratio)),
                                1)
                        << "ColorClouds " << x << "," << y;
            }
    }
    // Flatten: k = trunc(0.1 x 50) = 5, step 1; every sample counts once.
    {
        const MP_Params p = Controls(kFlatten, 0.1f, s);
        const Image out = RunKernel(kFlatten, w, h, p, src);
        const int32_t k = 5, n = 1;
        const double e = double(0.01f + 1.49f * s);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const SSums r =
                    FootprintSums(src, plane, p, w, h, x, y, k, n,
                                  [](int32_t, int32_t, int32_t, int32_t) { return 1.0f; });
                const float dev = float(1.0 / 65535.0 / double(r.n));
                const float m = float(r.sumD) * dev * 1048560.0f;
                const float K =
                    float(std::pow(double(m < 65535.0f ? int32_t(m) : 65535) / 65535.0, e));
                const float lum0 = float(plane[size_t(y) * w + x]) / 65535.0f;
                const float q = K + (float(r.sumL) * dev) / (lum0 + 0.001f) * (1.0f - K);
                for (int ch = 0; ch < 3; ++ch) {
                    const float c0 = float(src[(size_t(y) * w + x) * 3 + ch]);
                    ASSERT_NEAR(Px(out, w, x, y, ch), int32_t(std::min(65535.0f, c0 * q)), 1)
                        << "Flatten " << x << "," << y;
                }
            }
    }
}

// The four kernels' bytes pinned (hashes taken before their row workers were
// reworked for speed), with and without the blending worker, with columns cut
// at the side edges and wrapped in panorama mode, at 1, 3 and 8 threads, on
// an image with several row bands at every count.
TEST_F(DeNoiseBilateral, OutputBytesArePinned)
{
    struct Case {
        const Kernel* kernel;
        float radius;
        bool blend;
        bool panorama;
        uint64_t hash;
    };
    const Case cases[] = {
        {&kClouds, 0.02f, false, false, 0xd84469d345116462},
        {&kClouds, 0.02f, true, false, 0xbfa860d547d2d1e9},
        {&kBanding, 0.02f, false, false, 0x708323a73cd29878},
        {&kBanding, 0.02f, true, false, 0x26ef959673deb8d0},
        {&kColour, 0.4f, false, false, 0xe82d0d5e9b0c5309},
        {&kColour, 0.4f, true, false, 0x760be71c5d82ece9},
        {&kFlatten, 0.4f, false, false, 0xc13d00a9be4688fa},
        {&kFlatten, 0.4f, true, false, 0x6a0336726df61a4f},
        {&kClouds, 0.02f, false, true, 0x795ea1fc59010fd5},
        {&kClouds, 0.02f, true, true, 0xd5963591a59b27ff},
        {&kColour, 0.4f, true, true, 0xf1ac5f31e18f7de8},
        {&kFlatten, 0.4f, false, true, 0xefe294c3667acb39},
    };
    const int32_t w = 61, h = 1100;
    const Image src = NoisyRamp(w, h);
    for (const Case& c : cases) {
        MP_Params p = Controls(*c.kernel, c.radius, 0.6f);
        if (c.blend)
            UseBlendingWorker(p);
        MP_SetPanoramaMode(c.panorama ? 1 : 0);
        for (int32_t threads : {1, 3, 8}) {
            const Image out = RunKernel(*c.kernel, w, h, p, src, threads);
            const uint64_t got = byteHash(out.data(), int64_t(out.size()));
            EXPECT_EQ(got, c.hash)
                << c.kernel->name << (c.blend ? " blend" : "") << (c.panorama ? " panorama" : "")
                << ", threads " << threads << std::hex << " 0x" << got;
        }
    }
}

}  // namespace test_denoise_bilateral
