// Artifact reduction and Floyd-Steinberg dithering: level counts, the
// no-diffusion ends of the controls, flat and one-pixel-wide images,
// geometry, thread counts and in-place use (both read the destination).
#include "small_kernel_fixture.h"

#include <cstdlib>
#include <set>

namespace test_contrast_dither {

using namespace small_kernels;

namespace {

constexpr const char* kArtifacts = "MP_calcPixelRemoveArtifacts";
constexpr const char* kDither = "MP_calcPixelDitherFS";

// Both kernels read the image from the destination: the destination starts
// as a copy of the image (inPlace passes the image as both arguments).
Image RunOnDestination(const char* name, int32_t w, int32_t h, const MP_Params& controls,
                       const Image& img, int32_t threads = 1, bool inPlace = false)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;
    Image src = img, dst = img;
    if (!inPlace)
        std::fill(src.begin(), src.end(), uint16_t(12345));
    uint16_t* out = inPlace ? src.data() : dst.data();
    EXPECT_EQ(MP_DispatchKernel(name, w, h, src.data(), out, 6, 6, &p, -1, 0.0f, 1.0f), MP_SUCCESS);
    MP_SetThreadCountInternal(1);
    return inPlace ? src : dst;
}

// Artifact controls: correction, spread, dither; layer row 3.
std::unique_ptr<MP_Params> Artifacts(float k, float spread, float dither)
{
    auto p = Block(-1, 3);
    p->p[0][0] = k;
    p->p[1][0] = spread;
    p->p[2][0] = dither;
    return p;
}

// Dither controls: intensity; layer row 1.
std::unique_ptr<MP_Params> Dither(float intensity)
{
    auto p = Block(-1, 1);
    p->p[0][0] = intensity;
    return p;
}

// The values trunc(65535 x trunc(v Q) / Q) a channel can take with Q levels.
std::set<uint16_t> Levels(float q)
{
    std::set<uint16_t> s;
    const float step = 1.0f / q;
    for (int32_t m = 0; m <= int32_t(q) + 1; ++m)
        s.insert(MP_StoreSample(float(m) * step));
    return s;
}

class ArtifactsDither : public ::testing::Test {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

TEST_F(ArtifactsDither, DitherAtZeroOnlyTruncatesEachChannel)
{
    const Image img = Noise(13, 7);
    auto p = Dither(0.0f);
    const Image out = RunOnDestination(kDither, 13, 7, *p, img);
    for (size_t i = 0; i < img.size(); ++i) {
        const float v = MP_SampleToFloat(img[i]);
        const float q = float(int32_t(v * 65535.0f)) * (1.0f / 65535.0f);
        ASSERT_EQ(out[i], MP_StoreSample(q)) << i;
    }
}

TEST_F(ArtifactsDither, DitherAtOneUsesThirtyTwoLevelsAndDiffuses)
{
    const Image img = Gray(24, 16, 30000);
    auto p = Dither(1.0f);
    const Image out = RunOnDestination(kDither, 24, 16, *p, img);
    const std::set<uint16_t> levels = Levels(32.0f);
    std::set<uint16_t> seen(out.begin(), out.end());
    for (uint16_t v : seen)
        EXPECT_TRUE(levels.count(v)) << v;
    // 30000 lies between levels 14 and 15: the diffused error makes both appear.
    EXPECT_TRUE(seen.count(MP_StoreSample(14.0f / 32.0f)));
    EXPECT_TRUE(seen.count(MP_StoreSample(15.0f / 32.0f)));
}

TEST_F(ArtifactsDither, DarkPixelsReceiveLessError)
{
    // The share a pixel receives scales with its own value: a black
    // neighbour receives nothing and keeps level 0.
    Image img = Gray(2, 1, 0);
    At(img, 2, 0, 0)[0] = 30000;
    auto p = Dither(1.0f);
    const Image out = RunOnDestination(kDither, 2, 1, *p, img);
    EXPECT_EQ(Get(out, 2, 1, 0), 0);
}

TEST_F(ArtifactsDither, ArtifactsOnFlatAndNarrowImages)
{
    struct Case {
        int32_t w, h;
    } cases[] = {{9, 7}, {1, 6}, {1, 1}};
    for (const Case& c : cases) {
        const Image flat = Flat(c.w, c.h, 5000, 30000, 60000);
        auto p = Artifacts(0.3f, 0.3f, 0.0f);
        const Image out = RunOnDestination(kArtifacts, c.w, c.h, *p, flat);
        for (size_t i = 0; i < flat.size(); ++i)
            ASSERT_NEAR(out[i], flat[i], 2) << c.w << "x" << c.h << " " << i;
    }
    // One pixel wide: only the pixel itself counts, whatever its neighbours.
    const Image column = Noise(1, 8);
    auto p = Artifacts(1.0f, 1.0f, 0.0f);
    const Image out = RunOnDestination(kArtifacts, 1, 8, *p, column);
    for (size_t i = 0; i < column.size(); ++i)
        ASSERT_NEAR(out[i], column[i], 2) << i;
}

TEST_F(ArtifactsDither, ArtifactsSmoothNoiseOnFlatAreas)
{
    // Seeded noise of +-1500 around a flat grey.
    Image img = Gray(32, 16, 30000);
    uint32_t seed = 12345;
    for (uint16_t& v : img) {
        seed = seed * 1103515245u + 12345u;
        v = uint16_t(28500 + int32_t((seed >> 16) % 3001));
    }
    auto p = Artifacts(1.0f, 1.0f, 0.0f);
    const Image out = RunOnDestination(kArtifacts, 32, 16, *p, img);
    auto spread = [](const Image& a) {
        int64_t s = 0;
        for (size_t i = 3; i < a.size(); i += 3)
            s += std::abs(int32_t(a[i]) - int32_t(a[i - 3]));
        return s;
    };
    EXPECT_LT(spread(out), spread(img) / 2);
    // Less correction keeps more of each pixel.
    auto q = Artifacts(0.1f, 1.0f, 0.0f);
    EXPECT_GT(spread(RunOnDestination(kArtifacts, 32, 16, *q, img)), spread(out));
}

TEST_F(ArtifactsDither, ArtifactsDitherToFourteenLevels)
{
    const Image img = Noise(20, 10);
    auto p = Artifacts(0.3f, 0.3f, 1.0f);
    const Image out = RunOnDestination(kArtifacts, 20, 10, *p, img);
    const std::set<uint16_t> levels = Levels(14.0f);
    for (uint16_t v : out)
        ASSERT_TRUE(levels.count(v)) << v;
}

TEST_F(ArtifactsDither, GeometryKeepsPixelsOutsideTheSetUntouched)
{
    const Image img = Noise(16, 12);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t geometryRow;
    } cases[] = {{kArtifacts, Artifacts(0.3f, 0.3f, 0.5f), 4}, {kDither, Dither(0.7f), 2}};
    for (Case& c : cases) {
        AddBlend(*c.p, c.geometryRow, -1);
        const Image out = RunOnDestination(c.name, 16, 12, *c.p, img);
        int32_t kept = 0, changed = 0;
        for (size_t i = 0; i < img.size(); ++i)
            (out[i] == img[i] ? kept : changed)++;
        EXPECT_GT(kept, 0) << c.name;
        EXPECT_GT(changed, 0) << c.name;
    }
}

TEST_F(ArtifactsDither, ThreadCountsAndInPlaceAgree)
{
    const Image img = Noise(29, 150);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
    } cases[] = {{kArtifacts, Artifacts(0.4f, 0.5f, 0.5f)}, {kDither, Dither(0.5f)}};
    for (Case& c : cases) {
        const Image one = RunOnDestination(c.name, 29, 150, *c.p, img, 1);
        EXPECT_NE(one, img) << c.name;
        EXPECT_EQ(RunOnDestination(c.name, 29, 150, *c.p, img, 3), one) << c.name;
        EXPECT_EQ(RunOnDestination(c.name, 29, 150, *c.p, img, 8), one) << c.name;
        EXPECT_EQ(RunOnDestination(c.name, 29, 150, *c.p, img, 3, true), one) << c.name;
    }
}

}  // namespace

}  // namespace test_contrast_dither
