// Erode, Dilate and Doppler: worked numbers on tiny images, flat images,
// the mask curve at 0, the final blend and thread-count stability.
#include "small_kernel_fixture.h"

#include <cmath>
#include <cstdlib>

namespace test_contrast_morphology {

using namespace small_kernels;

namespace {

constexpr const char* kErode = "MP_calcPixelErode";
constexpr const char* kDilate = "MP_calcPixelDilate";
constexpr const char* kDoppler = "MP_calcPixelDoppler";

// Quality q, sharpness s, curve row 2, layer row 3.
std::unique_ptr<MP_Params> Controls(float q, float s)
{
    auto p = Block(2, 3);
    p->p[0][0] = q;
    p->p[1][0] = s;
    return p;
}

int32_t MaxDiff(const Image& a, const Image& b)
{
    int32_t d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(int32_t(a[i]) - int32_t(b[i])));
    return d;
}

class Morphology : public ::testing::Test {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

TEST_F(Morphology, DilateSpreadsASingleBrightPixel)
{
    Image img = Gray(3, 3, 10000);
    At(img, 3, 1, 1)[0] = At(img, 3, 1, 1)[1] = At(img, 3, 1, 1)[2] = 60000;
    auto p = Controls(0.0f, 0.75f);
    const Image out = RunKernel(kDilate, 3, 3, *p, img);
    for (uint16_t v : out)
        EXPECT_NEAR(v, 60000, 1);
}

TEST_F(Morphology, ErodeMeanOfTheDarkerWindow)
{
    // The bright centre counts itself (its plane value lies below its own
    // luminance) and its eight darker neighbours with the Gaussian weights.
    Image img = Gray(5, 5, 10000);
    At(img, 5, 2, 2)[0] = At(img, 5, 2, 2)[1] = At(img, 5, 2, 2)[2] = 60000;
    auto p = Controls(0.0f, 0.75f);
    const Image out = RunKernel(kErode, 5, 5, *p, img);
    const double c = (2.0 * 0.98 * 0.75 + 1.0) * 0.5;
    const double edge = 4.0 * std::exp(-c), diag = 4.0 * std::exp(-2.0 * c);
    const double mean = (60000.0 + (edge + diag) * 10000.0) / (1.0 + edge + diag);
    EXPECT_NEAR(Get(out, 5, 2, 2), mean, 2.0);
    EXPECT_NEAR(Get(out, 5, 0, 0), 10000, 1);
}

TEST_F(Morphology, IterationCountFollowsQuality)
{
    // Each Dilate iteration spreads a bright pixel by one more pixel.
    struct Case {
        float q;
        int32_t reach;
    } cases[] = {{0.0f, 1}, {0.112f, 2}, {0.3f, 3}};
    for (const Case& c : cases) {
        Image img = Gray(9, 1, 10000);
        At(img, 9, 0, 0)[0] = At(img, 9, 0, 0)[1] = At(img, 9, 0, 0)[2] = 60000;
        auto p = Controls(c.q, 0.75f);
        const Image out = RunKernel(kDilate, 9, 1, *p, img);
        EXPECT_GT(Get(out, 9, c.reach, 0), 50000) << c.q;
        EXPECT_NEAR(Get(out, 9, c.reach + 1, 0), 10000, 1) << c.q;
    }
}

TEST_F(Morphology, FlatImagesStayWithinOneUnit)
{
    // One iteration (or one Doppler window) loses at most one unit.
    const Image img = Flat(7, 5, 20000, 35000, 50000);
    for (const char* name : {kErode, kDilate, kDoppler}) {
        auto p = Controls(0.0f, 0.5f);
        EXPECT_LE(MaxDiff(RunKernel(name, 7, 5, *p, img), img), 1) << name;
    }
}

TEST_F(Morphology, CurveAtZeroKeepsEveryPixel)
{
    const Image img = Noise(11, 9);
    for (const char* name : {kErode, kDilate}) {
        auto p = Controls(0.5f, 0.5f);
        SetCurve(*p, 2, 0.0f);
        EXPECT_EQ(RunKernel(name, 11, 9, *p, img), img) << name;
    }
    auto p = Controls(0.5f, 0.5f);
    SetCurve(*p, 2, 0.0f);
    const Image out = RunKernel(kDoppler, 11, 9, *p, img);
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_EQ(out[i], RoundTrip(img[i])) << i;
}

TEST_F(Morphology, OnePixelImage)
{
    const Image img = Flat(1, 1, 1000, 30000, 65535);
    for (const char* name : {kErode, kDilate, kDoppler}) {
        auto p = Controls(1.0f, 1.0f);
        EXPECT_LE(MaxDiff(RunKernel(name, 1, 1, *p, img), img), 1) << name;
    }
}

TEST_F(Morphology, GeometryBlendKeepsPixelsOutsideTheSet)
{
    const Image img = Noise(16, 12);
    for (const char* name : {kErode, kDilate, kDoppler}) {
        auto plain = Controls(0.2f, 0.4f);
        auto masked = Controls(0.2f, 0.4f);
        AddBlend(*masked, 4, -1);
        const Image a = RunKernel(name, 16, 12, *plain, img);
        const Image b = RunKernel(name, 16, 12, *masked, img);
        EXPECT_NE(a, b) << name;
        // Pixels outside the set keep their value (through float).
        int32_t kept = 0;
        for (size_t i = 0; i < img.size(); i += 3)
            if (b[i] == RoundTrip(img[i]) && b[i + 1] == RoundTrip(img[i + 1]) &&
                b[i + 2] == RoundTrip(img[i + 2]) && a[i] != b[i])
                ++kept;
        EXPECT_GT(kept, 0) << name;
    }
}

TEST_F(Morphology, ThreadCountsAndInPlaceAgree)
{
    const Image img = Noise(23, 70);
    for (const char* name : {kErode, kDilate, kDoppler}) {
        auto p = Controls(0.3f, 0.6f);
        ExpectStableResult(name, 23, 70, *p, img);
        auto b = Controls(0.3f, 0.6f);
        AddBlend(*b, 4, 3);
        ExpectStableResult(name, 23, 70, *b, img);
        PanoramaGuard pano(1);
        ExpectStableResult(name, 23, 70, *p, img);
    }
}

TEST_F(Morphology, OutOfRangeControlsRunAsTheirHeldValues)
{
    // "Qualität" is held to 1..10 steps for all three; Doppler's "Schärfe"
    // to 0..1 (Erode and Dilate take any sharpness: it only scales their
    // Gaussian exponent).
    const Image img = Noise(9, 9);
    struct Case {
        const char* name;
        float q, s, heldQ, heldS;
    };
    const Case cases[] = {
        {kErode, -5.0f, 0.4f, 0.0f, 0.4f},    {kErode, 50.0f, 0.4f, 1.0f, 0.4f},
        {kDilate, -5.0f, 0.4f, 0.0f, 0.4f},   {kDilate, 50.0f, 0.4f, 1.0f, 0.4f},
        {kDoppler, -5.0f, -5.0f, 0.0f, 0.0f}, {kDoppler, 50.0f, 50.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        int32_t r = 99;
        const Image out = RunKernel(c.name, 9, 9, *Controls(c.q, c.s), img, 3, false, &r);
        EXPECT_EQ(r, MP_SUCCESS) << c.name << " " << c.q;
        EXPECT_EQ(out, RunKernel(c.name, 9, 9, *Controls(c.heldQ, c.heldS), img))
            << c.name << " " << c.q;
    }
}

TEST_F(Morphology, DopplerTakesTheMeanOfTheUnlikeNeighbours)
{
    // Radius 1, "Schärfe" 0: a flat window. Rows clamp (one row: the same
    // row three times), columns clamp. Every pixel becomes the mean of its
    // window's unlike pixels weighted by their luminance difference:
    // centre (10000 x 10000 + 20000 x 40000) / 30000 = 30000; each end sees
    // only the centre. The pixel's own luminance, computed in float, may fall
    // one unit below its plane value: then its six copies count with a
    // difference of 1, which moves the mean by up to 4.
    Image img(3 * 3);
    const uint16_t values[3] = {10000, 20000, 40000};
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t c = 0; c < 3; ++c)
            At(img, 3, x, 0)[c] = values[x];
    Image out = RunKernel(kDoppler, 3, 1, *Controls(0.0f, 0.0f), img);
    const int32_t expected[3] = {20000, 30000, 20000};
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_NEAR(At(out, 3, x, 0)[c], expected[x], 4) << x;
}

}  // namespace

}  // namespace test_contrast_morphology
