// The recursive Gaussian filter: coefficients, line filters and the 2-D
// blur with its grouped column pass.
#include "MP_Random.h"
#include "MP_State.h"
#include "tonemapping/MP_GaussIIR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace test_tonemapping_gauss_iir {

namespace {

TEST(TonemappingGaussIIR, CoefficientsMatchTheReferenceValues)
{
    // Reference B and b0 to b3 for each sigma. Each coefficient is checked to 1e-5 of its own
    // size, and b3 to 1e-4 because it is tiny at sigma 0.5.
    struct Case {
        float sigma, B, b0, b1, b2, b3;
    };
    const Case cases[] = {
        {0.5f, 0.840294f, 1.87821f, 0.32005f, -0.0207261f, 6.3828e-4f},
        {0.2f, 0.840294f, 1.87821f, 0.32005f, -0.0207261f, 6.3828e-4f},  // below 0.5: as 0.5
        {5.0f, 0.0261832f, 60.2832f, 134.163f, -101.921f, 26.4626f},
    };
    for (const Case& c : cases) {
        SGaussIIRCoefficients k;
        MP_CalcGaussIIRCoefficients(&k, c.sigma);
        EXPECT_NEAR(k.B, c.B, 2e-5f) << c.sigma;
        EXPECT_NEAR(k.b0, c.b0, std::fabs(c.b0) * 1e-5f) << c.sigma;
        EXPECT_NEAR(k.b1, c.b1, std::fabs(c.b1) * 1e-5f) << c.sigma;
        EXPECT_NEAR(k.b2, c.b2, std::fabs(c.b2) * 1e-5f) << c.sigma;
        EXPECT_NEAR(k.b3, c.b3, std::fabs(c.b3) * 1e-4f) << c.sigma;
    }
    // 2.5 takes the linear formula: q = 0.98711 x 2.5 - 0.9633.
    SGaussIIRCoefficients k;
    MP_CalcGaussIIRCoefficients(&k, 2.5f);
    // q is rounded through float to follow single-precision arithmetic. Worked: q ≈ 1.5045, so b3
    // ≈ 0.422205 x 3.4053 ≈ 1.4377.
    const double q = double(float(0.98711 * 2.5 - 0.9633));
    EXPECT_NEAR(k.b3, 0.422205 * q * q * q, 1e-5);
}

TEST(TonemappingGaussIIR, LinesKeepConstantsSingleSamplesAndSymmetry)
{
    SGaussIIRCoefficients k;
    MP_CalcGaussIIRCoefficients(&k, 5.0f);
    // Line buffers of 64 floats for a 61-sample line keep the same three-float margin the retinex
    // model gives its buffers.
    std::vector<float> fw(64), bw(64), out(61);
    const std::vector<float> flat(61, 3.5f);
    // A constant line must come back constant within 1e-4 at both ends as well as in the middle.
    MP_GaussIIRFilterLine(flat.data(), out.data(), fw.data(), bw.data(), 61, &k);
    for (float v : out)
        EXPECT_NEAR(v, 3.5f, 1e-4f);

    const float one = 7.25f;
    float single = 0.0f;
    // A one-sample line must return its only sample.
    MP_GaussIIRFilterLine(&one, &single, fw.data(), bw.data(), 1, &k);
    EXPECT_NEAR(single, one, 1e-4f);

    // An impulse at 30 must peak at 30, fall off equally on both sides for 12 samples, and
    // decrease with distance. This shows that the forward and backward passes carry equal weight.
    std::vector<float> impulse(61, 0.0f);
    impulse[30] = 1.0f;
    MP_CalcGaussIIRCoefficients(&k, 3.0f);
    MP_GaussIIRFilterLine(impulse.data(), out.data(), fw.data(), bw.data(), 61, &k);
    EXPECT_EQ(std::max_element(out.begin(), out.end()) - out.begin(), 30);
    for (int32_t d = 1; d <= 12; ++d)
        EXPECT_NEAR(out[30 - d], out[30 + d], 1e-6f) << d;
    EXPECT_GT(out[30 + 3], out[30 + 6]);
}

// The grouped column pass gives exactly the per-column strided filter, for
// any width and task count.
TEST(TonemappingGaussIIR, PlaneBlurEqualsTheLineFilters)
{
    for (int32_t w : {5, 8, 19}) {
        const int32_t h = 11;
        std::vector<float> plane(size_t(w) * h);
        MP_SetRandomSeed(99);
        // Seed 99 fixes the inputs; each value lies between 1.0 and 100.9.
        for (auto& v : plane)
            v = float(MP_Random() % 1000) / 10.0f + 1.0f;
        SGaussIIRCoefficients k;
        MP_CalcGaussIIRCoefficients(&k, 2.0f);

        std::vector<float> want(plane.size()), temp(plane.size());
        std::vector<float> fw(MP_GaussIIRLineBufferFloats(std::max(w, h)));
        std::vector<float> bw(fw.size());
        // Reference: every row through the line filter into temp, then every column through the
        // strided filter into want.
        for (int32_t y = 0; y < h; ++y)
            MP_GaussIIRFilterLine(&plane[size_t(y) * w], &temp[size_t(y) * w], fw.data(), bw.data(),
                                  w, &k);
        for (int32_t x = 0; x < w; ++x)
            MP_GaussIIRFilterLineStrided(&temp[x], &want[x], fw.data(), bw.data(), h, w, &k);

        for (int32_t tasks : {1, 3, 8}) {
            std::vector<std::vector<float>> buffers(2 * tasks, std::vector<float>(fw.size()));
            std::vector<float*> f, b;
            for (int32_t i = 0; i < tasks; ++i) {
                f.push_back(buffers[i].data());
                b.push_back(buffers[tasks + i].data());
            }
            // MP_GaussIIRBlurPlane works in place on got and uses temp as scratch. The comparison
            // is exact float equality, so the grouped column pass must do the same arithmetic as
            // the strided filter for every split into tasks.
            std::vector<float> got = plane;
            MP_GaussIIRBlurPlane(got.data(), temp.data(), w, h, &k, f.data(), b.data(), tasks);
            EXPECT_EQ(got, want) << w << " wide, " << tasks << " tasks";
        }
    }
}

}  // namespace

}  // namespace test_tonemapping_gauss_iir
