// RAW geometry correction: neutral mapping, fit search, rotation and lens
// borders, degenerate sizes and controls, progress, thread counts and in
// place.
#include "MP_Progress.h"
#include "colour_test_support.h"

#include <cmath>
#include <limits>

namespace test_raw_geometry {

namespace {

using namespace colour_kernels;

constexpr const char* kName = "MP_calcPixelRAWGeometry";

// Every value neutral: 0.5, zoom offset 0, centre in the middle, no fit.
std::unique_ptr<MP_Params> Neutral()
{
    auto p = Block(-1, -1);
    for (int32_t r = 0; r <= 9; ++r)
        for (int32_t i = 0; i < 4; ++i)
            p->p[r][i] = 0.5f;
    p->p[4][0] = 0.0f;
    p->p[8][0] = 0.0f;
    return p;
}

// A horizontal ramp of 100 per column plus 1000, never black.
Image Ramp(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(img, w, x, y)[ch] = uint16_t(1000 + 100 * x + 7 * y * ch);
    return img;
}

int32_t BlackPixels(const Image& img)
{
    int32_t n = 0;
    for (size_t i = 0; i < img.size(); i += 3)
        n += img[i] == 0 && img[i + 1] == 0 && img[i + 2] == 0 ? 1 : 0;
    return n;
}

class RawGeometry : public ColourKernel {};

TEST_F(RawGeometry, NeutralValuesEnlargeBy1Over09995WithoutBorder)
{
    const int32_t w = 41, h = 31;
    const Image out = RunKernel(kName, w, h, *Neutral(), Ramp(w, h));
    EXPECT_EQ(BlackPixels(out), 0);
    const double cx = w / 2.0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double xs = cx + (x - cx) * 0.9995;
            ASSERT_NEAR(double(Get(out, w, x, y)), 1000.0 + 100.0 * xs, 2.0) << x << "," << y;
        }
    // A flat image stays flat through the bilinear sampler.
    const Image flat = RunKernel(kName, w, h, *Neutral(), Gray(w, h, 23456));
    for (uint16_t v : flat)
        ASSERT_NEAR(int32_t(v), 23456, 1);
}

TEST_F(RawGeometry, FitSearchEndsNearOneOnNeutralValues)
{
    const int32_t w = 64, h = 48;
    auto p = Neutral();
    p->p[8][0] = 1.0f;
    const Image src = Ramp(w, h);
    const Image out = RunKernel(kName, w, h, *p, src);
    EXPECT_EQ(BlackPixels(out), 0);
    // A zoom close to 1: every pixel samples within a pixel of itself.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w - 1; ++x)
            ASSERT_NEAR(int32_t(Get(out, w, x, y)), int32_t(Get(src, w, x, y)), 101) << x;
}

TEST_F(RawGeometry, RotationLeavesBlackCornersUnlessFitted)
{
    const int32_t w = 60, h = 40;
    for (float rho : {0.0f, 1.0f}) {
        auto p = Neutral();
        p->p[3][0] = rho;
        const Image plain = RunKernel(kName, w, h, *p, Ramp(w, h));
        EXPECT_GT(BlackPixels(plain), 0) << rho;
        EXPECT_EQ(Get(plain, w, 0, 0), 0) << rho;
        EXPECT_NE(Get(plain, w, w / 2, h / 2), 0) << rho;
        p->p[8][0] = 1.0f;
        const Image fitted = RunKernel(kName, w, h, *p, Ramp(w, h));
        EXPECT_EQ(BlackPixels(fitted), 0) << rho;
        // Enlarged: the middle row spans fewer source columns.
        const int32_t spanPlain = Get(plain, w, w - 10, h / 2) - Get(plain, w, 10, h / 2);
        const int32_t spanFitted = Get(fitted, w, w - 10, h / 2) - Get(fitted, w, 10, h / 2);
        EXPECT_LT(std::abs(spanFitted), std::abs(spanPlain)) << rho;
    }
}

TEST_F(RawGeometry, LensDrawsInwardsAboveHalfAndOutwardsBelow)
{
    const int32_t w = 40, h = 40;
    auto p = Neutral();
    p->p[0][0] = 0.0f;  // pushed outwards: the corners leave the image
    const Image out = RunKernel(kName, w, h, *p, Ramp(w, h));
    EXPECT_EQ(Get(out, w, 0, 0), 0);
    EXPECT_NE(Get(out, w, w / 2, h / 2), 0);
    p->p[0][0] = 1.0f;  // drawn inwards, the more the farther out
    const Image in = RunKernel(kName, w, h, *p, Ramp(w, h));
    // The corner samples about 3.8 columns in (factor 1.4 x 0.5 / sqrt(0.75)).
    EXPECT_NEAR(int32_t(Get(in, w, 0, 0)), 1000 + 384, 10);
}

TEST_F(RawGeometry, EveryCorrectionStableForThreadsAndInPlace)
{
    auto p = Neutral();
    p->p[0][0] = 0.62f;
    p->p[1][0] = 0.55f;
    p->p[2][0] = 0.45f;
    p->p[3][0] = 0.7f;
    p->p[4][0] = 0.02f;
    p->p[5][0] = 0.6f;
    p->p[6][0] = 0.52f;
    p->p[6][1] = 0.47f;
    p->p[7][0] = 0.45f;
    p->p[9][0] = 0.3f;
    p->p[9][1] = 0.65f;
    p->p[9][2] = 0.4f;
    p->p[9][3] = 0.6f;
    ExpectStableResult(kName, 37, 210, *p, Noise(37, 210, 20000));
    p->p[8][0] = 1.0f;
    ExpectStableResult(kName, 37, 210, *p, Noise(37, 210, 20000));
    p->p[9][0] = 0.8f;
    p->p[9][1] = 0.2f;
    p->p[9][2] = 0.6f;
    p->p[9][3] = 0.35f;
    ExpectStableResult(kName, 37, 210, *p, Noise(37, 210, 20000));
}

TEST_F(RawGeometry, DegenerateSizesAndControlsStayDefined)
{
    // One pixel wide or high: no position is inside, the image turns black,
    // also with the fit search.
    for (auto [w, h] : {std::pair{1, 9}, std::pair{9, 1}, std::pair{1, 1}}) {
        auto p = Neutral();
        for (float fit : {0.0f, 1.0f}) {
            p->p[8][0] = fit;
            const Image out = RunKernel(kName, w, h, *p, Gray(w, h, 5000));
            EXPECT_EQ(BlackPixels(out), w * h) << w << "x" << h;
        }
    }
    // Controls far outside 0..1 or not numbers: black or resampled, never
    // read outside the source.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float bad[] = {nan, 1e30f, -1e30f, 40.0f};
    for (float v : bad)
        for (int32_t row : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
            auto p = Neutral();
            p->p[row][0] = v;
            p->p[row][1] = v;
            int32_t r = 0;
            RunKernel(kName, 12, 10, *p, Ramp(12, 10), 3, false, &r);
            EXPECT_EQ(r, MP_SUCCESS) << row;
        }
}

std::vector<float> g_reports;
void Sink(int32_t, float f) { g_reports.push_back(f); }

TEST_F(RawGeometry, ReportsAfterEveryBandOfTheFinalPassOnly)
{
    MP_ProgressSink saved = MP_GetProgressSink();
    MP_SetProgressSink(Sink);
    auto p = Neutral();
    p->p[8][0] = 1.0f;
    const int32_t w = 8, h = 300;  // one thread: four bands of 75 rows
    Image src = Ramp(w, h), dst(src.size());
    g_reports.clear();
    MP_SetThreadCountInternal(1);
    EXPECT_EQ(MP_DispatchKernel(kName, w, h, src.data(), dst.data(), 6, 6, p.get(), 0, 0.2f, 0.5f),
              MP_SUCCESS);
    MP_SetProgressSink(saved);
    ASSERT_EQ(g_reports.size(), 4u);
    EXPECT_FLOAT_EQ(g_reports[0], 0.2f + 0.5f * 75.0f / 300.0f);
    EXPECT_FLOAT_EQ(g_reports[3], 0.7f);
}

}  // namespace

}  // namespace test_raw_geometry
