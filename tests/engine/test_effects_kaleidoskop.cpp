// The kaleidoscope composite: n turned copies around the centre, the held
// sector count, flat images, threads and in place.
#include "colour_test_support.h"

namespace test_effects_kaleidoskop {

namespace {

using namespace colour_kernels;

constexpr const char* kKaleido = "MP_calcPixelKaleidoskop";

class Kaleidoskop : public ColourKernel {};

std::unique_ptr<MP_Params> KaleidoBlock(float corners, float twist = 0.5f)
{
    auto p = Block(-1, 5);
    p->p[0][0] = corners;
    p->p[1][0] = twist;
    p->p[2][0] = 0.0f;
    p->p[3][0] = 0.5f;
    p->p[4][0] = 0.5f;
    p->p[4][1] = 0.5f;
    p->previewscalingfactor = 1.0f;
    return p;
}

// A bright 3 x 3 block 8 pixels right of the centre of a dark 41 x 41 image.
Image Dot()
{
    Image img = Gray(41, 41, 3000);
    for (int32_t y = 19; y <= 21; ++y)
        for (int32_t x = 27; x <= 29; ++x)
            std::fill_n(At(img, 41, x, y), 3, uint16_t(60000));
    return img;
}

TEST_F(Kaleidoskop, FourSectorsCopyTheDotAroundTheCentre)
{
    // "Ecken" 0.077: n = trunc(0.077 x 13 + 3.051) = 4.
    const Image out = RunKernel(kKaleido, 41, 41, *KaleidoBlock(0.077f), Dot());
    const int32_t dark = Get(out, 41, 34, 34);
    for (const auto& [x, y] :
         {std::pair{28, 20}, std::pair{20, 28}, std::pair{12, 20}, std::pair{20, 12}})
        EXPECT_GT(Get(out, 41, x, y), dark + 20000) << x << "," << y;
}

TEST_F(Kaleidoskop, SectorCountHeldAndFlatImagesStayFlat)
{
    const Image dot = Dot();
    EXPECT_EQ(RunKernel(kKaleido, 41, 41, *KaleidoBlock(1e6f), dot),
              RunKernel(kKaleido, 41, 41, *KaleidoBlock(1.0f), dot));
    EXPECT_EQ(RunKernel(kKaleido, 41, 41, *KaleidoBlock(-7.0f), dot),
              RunKernel(kKaleido, 41, 41, *KaleidoBlock(0.0f), dot));
    const Image flat = RunKernel(kKaleido, 20, 15, *KaleidoBlock(0.25f), Gray(20, 15, 25000));
    EXPECT_EQ(flat, Gray(20, 15, flat[0]));
}

TEST_F(Kaleidoskop, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(40, 30);
    auto p = KaleidoBlock(0.25f, 0.7f);
    ExpectStableResult(kKaleido, 40, 30, *p, src);
    AddBlend(*p, 6, 5);
    ExpectStableResult(kKaleido, 40, 30, *p, src);
}

}  // namespace

}  // namespace test_effects_kaleidoskop
